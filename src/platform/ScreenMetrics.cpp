// ScreenMetrics: the installed screen-size provider.
#include "platform/ScreenMetrics.h"

#include <mutex>

namespace {

struct ProviderSlot {
    std::mutex mutex;
    ScreenMetrics::Provider provider;
};

ProviderSlot& TheSlot()
{
    // A function-local static is built on first use, and its initialization is thread-safe.
    static ProviderSlot slot;
    return slot;
}

}  // namespace

ScreenMetrics::Provider ScreenMetrics::SetProvider(Provider provider)
{
    ProviderSlot& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    // Returns the old provider so a caller, such as a test, can restore it.
    Provider previous = std::move(slot.provider);
    slot.provider = std::move(provider);
    return previous;
}

CSize ScreenMetrics::GetPrimaryScreenSize()
{
    Provider provider;
    {
        ProviderSlot& slot = TheSlot();
        std::lock_guard lock(slot.mutex);
        // The provider is copied under the lock and called after it is released, so a provider may
        // call SetProvider without deadlock.
        provider = slot.provider;
    }
    return provider ? provider() : CSize{};
}

int GetSystemMetrics(int index)
{
    const CSize screen = ScreenMetrics::GetPrimaryScreenSize();
    if (index == SM_CXSCREEN)
        return screen.cx;
    if (index == SM_CYSCREEN)
        return screen.cy;
    return 0;
}
