// CQtPoolThreads: the threads of Qt's global thread pool, all started once at start-up and kept until the end.
#pragma once

namespace UI {

class CQtPoolThreads {
public:
    // Starts every thread that the global pool may run and has each wait for work without ever expiring; returns
    // once all of them run.
    //
    // Qt splits the conversion, scaling and smooth drawing of large images over the global pool (the picture is
    // drawn so at every paint), and a thread that Qt starts creates an event dispatcher of its own, whose wake-up
    // needs a new descriptor (an eventfd or a pipe): GLib aborts the process when it gets none. By default the
    // pool starts threads as jobs come and ends those idle for 30 s, so a paint after a pause could start threads
    // while the viewer has no descriptor to spare. A pool whose threads are all started and never end starts no
    // other.
    static void StartAll();
};

}  // namespace UI
