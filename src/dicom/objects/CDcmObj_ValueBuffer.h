// CDcmObj_ValueBuffer: the owned bytes of one data element's value. Values of up to kInlineBytes bytes
// (terminating NUL bytes included) are held in the object itself: most values of a data set are short
// codes, numbers and flags, and a data set of millions of elements then needs no allocation for them.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

namespace Dicom::DicomObjects {

class CDcmObj_ValueBuffer {
public:
    static constexpr std::size_t kInlineBytes = 16;

    CDcmObj_ValueBuffer() = default;
    ~CDcmObj_ValueBuffer() { reset(); }
    // The bytes may lie inside the object, which therefore stays where it was made.
    CDcmObj_ValueBuffer(const CDcmObj_ValueBuffer&) = delete;
    CDcmObj_ValueBuffer& operator=(const CDcmObj_ValueBuffer&) = delete;

    // get, reset and the test for a value are named as std::unique_ptr's, which the buffer replaces.
    // Replaces the value by size zero bytes and returns them.
    BYTE* Allocate(std::size_t size);
    void reset();

    // The value's bytes; null when there is no value.
    BYTE* get() const { return bytes_; }
    explicit operator bool() const { return bytes_ != nullptr; }

private:
    bool IsInline() const { return bytes_ == inline_; }

    BYTE* bytes_ = nullptr;  // inline_, an allocated block, or null
    BYTE inline_[kInlineBytes];
};

}  // namespace Dicom::DicomObjects
