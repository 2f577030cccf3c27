// CLookupTable: the shared ramp and the table's own entries, made when it is first written.
#include "app/folder/CLookupTable.h"

#include <algorithm>
#include <array>

namespace FolderManagement {

namespace {

// Built once, on first use, as a function-local static. Entry v holds v >> 8, so 0x0000 to 0x00FF
// read 0, 0x1234 reads 0x12 and 0xFFFF reads 0xFF.
const std::array<BYTE, CLookupTable::kSize>& SharedRamp()
{
    static const std::array<BYTE, CLookupTable::kSize> ramp = [] {
        std::array<BYTE, CLookupTable::kSize> entries{};
        for (std::size_t value = 0; value < entries.size(); ++value)
            entries[value] = static_cast<BYTE>(value >> 8);
        return entries;
    }();
    return ramp;
}

}  // namespace

const BYTE* CLookupTable::data() const
{
    return entries_ ? entries_.get() : SharedRamp().data();
}

BYTE* CLookupTable::Writable()
{
    if (!entries_) {
        // The new bytes start uninitialised. The copy that follows fills all kSize of them, so the
        // first write starts from the ramp that the table read as before.
        entries_ = std::make_unique_for_overwrite<BYTE[]>(kSize);
        std::copy(SharedRamp().begin(), SharedRamp().end(), entries_.get());
    }
    return entries_.get();
}

void CLookupTable::CopyFrom(const CLookupTable& other)
{
    if (&other == this)
        return;
    // A source without entries reads as the ramp, so releasing makes this table read the same
    // without allocating.
    if (!other.HoldsEntries()) {
        Release();
        return;
    }
    // Writable allocates when needed, then all kSize entries are copied.
    std::copy(other.begin(), other.end(), Writable());
}

void CLookupTable::Release()
{
    entries_.reset();
}

}  // namespace FolderManagement
