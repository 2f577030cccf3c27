// CLockedResource: values copied in and out under the mutex; "locking error" when the mutex stays taken.
#include "app/utility/CLockedResource.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Lets the test hold the mutex as another thread would.
class CHeldResource : public Utility::CLockedResource<int> {
public:
    CHeldResource() : CLockedResource(10) {}
    CMutex& Mutex() { return mutex_; }
};

TEST(LockedResource, StartsAtZeroAndKeepsWhatIsSet)
{
    Utility::CLockedResource<int> resource;
    int value = -1;
    EXPECT_EQ(resource.Get(value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(resource.Set(1), S_OK);
    EXPECT_EQ(resource.Get(value), S_OK);
    EXPECT_EQ(value, 1);
}

TEST(LockedResource, GivesLockingErrorAndCopiesNothingWhileTheMutexIsHeld)
{
    CHeldResource resource;
    ASSERT_EQ(resource.Set(5), S_OK);
    ASSERT_TRUE(resource.Mutex().Lock());
    HRESULT got = S_OK;
    HRESULT set = S_OK;
    int value = -1;
    std::thread([&] {
        got = resource.Get(value);
        set = resource.Set(7);
    }).join();
    resource.Mutex().Unlock();
    EXPECT_EQ(got, static_cast<HRESULT>(0x80470013u));
    EXPECT_EQ(set, static_cast<HRESULT>(0x80470013u));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(resource.Get(value), S_OK);
    EXPECT_EQ(value, 5);
}

}  // namespace
