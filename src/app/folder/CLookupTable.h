// CLookupTable: a 65,536-entry table of 8-bit output values that holds memory only once it is written.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <memory>

namespace FolderManagement {

// Until it is first written the table reads as the ramp v >> 8, one table shared by every file object:
// an image file whose frames were never shown holds no entries of its own. That ramp is also what the
// linear base table and the default window table of 16-bit samples hold, so they never take memory.
class CLookupTable {
public:
    static constexpr std::size_t kSize = 0x10000;

    CLookupTable() = default;
    CLookupTable(const CLookupTable&) = delete;
    CLookupTable& operator=(const CLookupTable&) = delete;

    BYTE operator[](std::size_t index) const { return data()[index]; }
    const BYTE* data() const;
    static constexpr std::size_t size() { return kSize; }
    const BYTE* begin() const { return data(); }
    const BYTE* end() const { return data() + kSize; }

    // The table's own entries for writing, made on first use from what the table reads as until then.
    BYTE* Writable();
    // Copies every entry of another table; a table that holds no entries is copied by releasing.
    void CopyFrom(const CLookupTable& other);
    // Frees the table's own entries: it reads as the shared ramp again.
    void Release();
    bool HoldsEntries() const { return entries_ != nullptr; }

private:
    std::unique_ptr<BYTE[]> entries_;
};

}  // namespace FolderManagement
