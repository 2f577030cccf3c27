// IThreadMessageQueue: where the messages posted to one thread go; the GUI's event loop or a plain queue.
#pragma once

#include "platform/ThreadMessage.h"

class IThreadMessageQueue {
public:
    virtual ~IThreadMessageQueue() = default;

    // Appends a message. Never waits for the receiver and may be called from any thread;
    // false when the queue takes no more messages.
    virtual bool Post(const ThreadMessage& message) = 0;
};
