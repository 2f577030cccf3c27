// CMutex, CSingleLock and CEvent: locks that give up after their time, events that let waiters through.
#include "platform/CEvent.h"
#include "platform/CMutex.h"
#include "platform/CSingleLock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Mutex, LockGivesUpWhileAnotherThreadHoldsIt)
{
    CMutex mutex;
    // The main thread takes the mutex first, so the 10 ms attempt from the second thread has to
    // time out and return false.
    ASSERT_TRUE(mutex.Lock());
    BOOL lockedElsewhere = TRUE;
    std::thread([&] { lockedElsewhere = mutex.Lock(10); }).join();
    EXPECT_FALSE(lockedElsewhere);
    mutex.Unlock();
    // After the Unlock, the same 10 ms attempt from another thread succeeds. That thread unlocks
    // before it ends, so no finished thread still owns the mutex when the test returns.
    std::thread([&] {
        lockedElsewhere = mutex.Lock(10);
        mutex.Unlock();
    }).join();
    EXPECT_TRUE(lockedElsewhere);
}

TEST(SingleLock, ReleasesTheMutexAtTheEndOfItsScope)
{
    CMutex mutex;
    {
        CSingleLock lock(&mutex);
        // Constructing the CSingleLock does not take the mutex; only Lock does.
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(lock.Lock(10));
        EXPECT_TRUE(lock.IsLocked());
    }
    // Lock(0) succeeds here only because the CSingleLock gave the mutex back when its scope
    // closed.
    EXPECT_TRUE(mutex.Lock(0));
    mutex.Unlock();
}

TEST(SingleLock, DoesNotReleaseWhatItFailedToLock)
{
    CMutex mutex;
    ASSERT_TRUE(mutex.Lock());
    std::thread([&] {
        CSingleLock lock(&mutex);
        // The lock fails while the main thread holds the mutex, so ending its scope must not
        // unlock that hold; the main thread's own Unlock afterwards relies on this.
        EXPECT_FALSE(lock.Lock(10));
        EXPECT_FALSE(lock.IsLocked());
    }).join();
    mutex.Unlock();
}

TEST(Event, AutoResetEventLetsOneWaitThroughPerSet)
{
    CEvent event;
    EXPECT_FALSE(event.Lock(0));
    event.SetEvent();
    // The successful wait uses up the signal, so the next zero-timeout wait fails until another
    // SetEvent.
    EXPECT_TRUE(event.Lock(0));
    EXPECT_FALSE(event.Lock(0));
}

TEST(Event, ManualResetEventStaysSetUntilReset)
{
    // This event is of the manual-reset kind the test names, so waits leave it set until
    // ResetEvent.
    CEvent event(FALSE, TRUE);
    event.SetEvent();
    EXPECT_TRUE(event.Lock(0));
    EXPECT_TRUE(event.Lock(0));
    event.ResetEvent();
    EXPECT_FALSE(event.Lock(0));
}

TEST(Event, WaiterWakesWhenAnotherThreadSetsIt)
{
    CEvent event;
    // The setter may run before or after the wait starts; in both orders Lock must return true,
    // because the event keeps the signal until a wait takes it.
    std::thread setter([&event] { event.SetEvent(); });
    EXPECT_TRUE(event.Lock(INFINITE));
    setter.join();
}

}  // namespace
