// OffscreenViewer: the viewer's two panes and its view manager over a folder manager, as the benchmarks
// that drive the windows use them: the left pane holds the trees, the right pane (header and image
// windows) is shown at 900 x 700 on the offscreen screen.
#pragma once

#include "app/CSplitterPane.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/view/CViewMgr.h"

struct OffscreenViewer {
    OffscreenViewer();

    // Shows the left pane too, at the main frame's left column width and 700 high, so that the trees lay
    // out, scroll to the current file and paint as in the viewer.
    void ShowFilePane();

    // The panes outlive the view manager, whose cores let their windows go when they are deleted.
    CSplitterPane leftPane;
    CSplitterPane rightPane;
    FolderManagement::CDicomFolderMgr folders;
    CViewMgr manager{&folders};
};
