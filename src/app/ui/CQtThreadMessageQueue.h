// CQtThreadMessageQueue: the user-interface thread's message queue: each message becomes a posted Qt event.
#pragma once

#include "platform/IThreadMessageQueue.h"

#include <QEvent>
#include <QPointer>

class QObject;

namespace UI {

// A thread message on its way through the Qt event loop (modal loops included).
class CThreadMessageEvent : public QEvent {
public:
    static QEvent::Type EventType();
    explicit CThreadMessageEvent(const ThreadMessage& message) : QEvent(EventType()), message_(message) {}
    const ThreadMessage& GetMessage() const { return message_; }

private:
    ThreadMessage message_;
};

class CQtThreadMessageQueue : public IThreadMessageQueue {
public:
    explicit CQtThreadMessageQueue(QObject* receiver) : receiver_(receiver) {}
    // Posts an event to the receiver; safe from any thread, never waits.
    bool Post(const ThreadMessage& message) override;

private:
    QPointer<QObject> receiver_;
};

}  // namespace UI
