// ThreadMessageQueues: a registry of queues by thread id, guarded by one mutex.
#include "platform/ThreadMessageQueues.h"

#include <atomic>
#include <map>
#include <mutex>

namespace {

// Queues are held by shared_ptr so that a queue Find hands out stays alive after Remove, or a
// replacing Install, drops it from the map.
struct Registry {
    std::mutex mutex;
    std::map<DWORD, std::shared_ptr<IThreadMessageQueue>> queues;
};

// A function-local static is built on its first use, with thread-safe initialisation, whichever
// caller comes first.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

std::atomic<DWORD> g_lastThreadId{0};
// 0 marks a thread that has no id yet; CurrentThreadId gives it one on its first call.
thread_local DWORD t_currentThreadId = 0;

std::shared_ptr<IThreadMessageQueue> Find(DWORD threadId)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.queues.find(threadId);
    return found == registry.queues.end() ? nullptr : found->second;
}

}  // namespace

// The loop skips 0, which t_currentThreadId reserves: when the counter wraps from 0xFFFFFFFF to 0,
// the next pass takes 1.
DWORD ThreadMessageQueues::NewThreadId()
{
    DWORD id = 0;
    while (id == 0)
        id = ++g_lastThreadId;
    return id;
}

DWORD ThreadMessageQueues::CurrentThreadId()
{
    if (t_currentThreadId == 0)
        t_currentThreadId = NewThreadId();
    return t_currentThreadId;
}

void ThreadMessageQueues::SetCurrentThreadId(DWORD threadId)
{
    t_currentThreadId = threadId;
}

void ThreadMessageQueues::Install(DWORD threadId, std::shared_ptr<IThreadMessageQueue> queue)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // operator[] inserts or replaces; a replaced queue is let go here and lives on only in copies
    // taken by Find.
    registry.queues[threadId] = std::move(queue);
}

void ThreadMessageQueues::Remove(DWORD threadId)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.queues.erase(threadId);
}

BOOL ThreadMessageQueues::Post(DWORD threadId, const ThreadMessage& message)
{
    // The queue is posted to outside the registry's lock, so a slow queue holds up no other thread.
    const std::shared_ptr<IThreadMessageQueue> queue = Find(threadId);
    return queue && queue->Post(message) ? TRUE : FALSE;
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ThreadMessageQueues::Post(threadId, ThreadMessage{message, wParam, lParam});
}

DWORD GetCurrentThreadId()
{
    return ThreadMessageQueues::CurrentThreadId();
}
