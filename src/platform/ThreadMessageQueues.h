// ThreadMessageQueues: the message queue of every thread by its id, and PostThreadMessage over them.
#pragma once

#include "platform/IThreadMessageQueue.h"

#include <memory>

class ThreadMessageQueues {
public:
    // A new thread id, never 0 and never handed out before.
    static DWORD NewThreadId();
    // The id of the calling thread: the one it was started with, else a new one on its first call.
    static DWORD CurrentThreadId();
    // Gives the calling thread a chosen id; used by threads the platform starts.
    static void SetCurrentThreadId(DWORD threadId);

    // Messages posted to threadId go to queue from now on (replacing any earlier one).
    static void Install(DWORD threadId, std::shared_ptr<IThreadMessageQueue> queue);
    // Posting to threadId fails from now on.
    static void Remove(DWORD threadId);

    // FALSE when the thread has no queue or its queue refused the message.
    static BOOL Post(DWORD threadId, const ThreadMessage& message);
};

// The names the rest of the program calls.
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
DWORD GetCurrentThreadId();
