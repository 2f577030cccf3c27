// CThreadUiWrapper: the ready signal of a message-loop thread and its ending.
#include "app/utility/CThreadUiWrapper.h"

namespace Utility {

BOOL CThreadUiWrapper::PumpMessage()
{
    if (!ready_) {
        readyEvent_.SetEvent();
        ready_ = true;
    }
    return CWinThread::PumpMessage();
}

BOOL CThreadUiWrapper::WaitReady(DWORD milliseconds)
{
    return readyEvent_.Lock(milliseconds);
}

BOOL CThreadUiWrapper::QuitThread(DWORD milliseconds)
{
    PostThreadMessage(WM_QUIT, 0, 0);
    return Join(milliseconds);
}

}  // namespace Utility
