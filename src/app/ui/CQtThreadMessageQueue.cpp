// CQtThreadMessageQueue: QCoreApplication::postEvent is thread-safe and returns at once.
#include "app/ui/CQtThreadMessageQueue.h"

#include <QCoreApplication>

namespace UI {

QEvent::Type CThreadMessageEvent::EventType()
{
    // The type is registered once, on first use, so every event of this kind carries the same
    // type.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool CQtThreadMessageQueue::Post(const ThreadMessage& message)
{
    QObject* receiver = receiver_.data();
    // The QPointer is null once the receiver is destroyed. The message is then dropped, and Post
    // reports false.
    if (!receiver)
        return false;
    QCoreApplication::postEvent(receiver, new CThreadMessageEvent(message));
    return true;
}

}  // namespace UI
