// CQtPoolThreads: the threads of Qt's global thread pool, a few started once at start-up and kept until the end.
#pragma once

#include <chrono>

class QThreadPool;

namespace UI {

class CQtPoolThreads {
public:
    // The most threads the pool keeps, whatever the number of cores. Qt 6.4 draws a scaled picture in batches of
    // up to 256 rows and shares each batch among (rows + 32) / 64 jobs, so no more than four run at once; an
    // unscaled picture is converted in one job per 64 K pixels, as many at once as the pool runs, which takes
    // under a millisecond for 1024 x 1024 pixels on two threads. On 8 cores, bench/cine_repaint_rate.sh repaints
    // its cine 50 times a second with four threads as with eight, 45 to 50 with two and 26 with one.
    static constexpr int kMostThreads = 4;
    // Threads left unasked for the threads that the viewer starts later: the cine's timer thread, started at the
    // first Play. The pool has them only when it would have none otherwise, as it draws every large picture.
    static constexpr int kSpareThreads = 1;
    // How long start-up waits for a further thread to run its job before it goes on without it.
    static constexpr std::chrono::milliseconds kPatience{200};

    // Starts the threads that the global pool may run, up to kMostThreads and no more than the pool would by
    // itself, and has each wait for work without ever expiring; returns once those that could be started run.
    //
    // Qt splits the conversion, scaling and smooth drawing of large images over the global pool (the picture is
    // drawn so at every paint), and a thread that Qt starts creates an event dispatcher of its own, whose wake-up
    // needs a new descriptor (an eventfd or a pipe): GLib aborts the process when it gets none. By default the
    // pool starts threads as jobs come and ends those idle for 30 s, so a paint after a pause could start threads
    // while the viewer has no descriptor to spare. A pool whose threads are all started and never end starts no
    // other.
    //
    // A thread may not be had at all, under a limit of processes and threads (RLIMIT_NPROC, a container's task
    // limit). A job that Qt hands to a thread that then fails to start is lost, and Qt's image code waits for
    // it for ever; such a thread also counts as busy for good, so the pool never ends (and Qt's end of the
    // application waits for it for ever). So the pool is asked only for as many threads as the process can start
    // at that moment, less kSpareThreads, and the pool keeps that number as its most, so that it never tries to
    // start another.
    static void StartAll();

    // The same on the pool, for at most the given number of threads: returns the number of them that ran a job
    // here. Waits until all run, or until none more did for the patience; then lets every job go, also one that
    // runs later (a job queued while the pool's threads were busy), so that none is left holding a thread.
    static int StartAll(QThreadPool& pool, int threads, std::chrono::milliseconds patience);
};

}  // namespace UI
