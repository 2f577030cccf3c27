// OffscreenViewer: the viewer's panes and view manager for the benchmarks that drive the windows.
#include "OffscreenViewer.h"

#include "app/CMainFrame.h"

OffscreenViewer::OffscreenViewer()
{
    rightPane.resize(900, 700);
    rightPane.show();
    manager.CreateFilePane(&leftPane);
    manager.CreateImagePane(&rightPane);
}

void OffscreenViewer::ShowFilePane()
{
    leftPane.resize(CMainFrame::kLeftColumnWidth, 700);
    leftPane.show();
}
