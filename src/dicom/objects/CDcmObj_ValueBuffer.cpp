// CDcmObj_ValueBuffer: short values in place, longer ones in a block of their own.
#include "dicom/objects/CDcmObj_ValueBuffer.h"

#include <cstring>

namespace Dicom::DicomObjects {

BYTE* CDcmObj_ValueBuffer::Allocate(std::size_t size)
{
    reset();
    if (size <= kInlineBytes) {
        std::memset(inline_, 0, sizeof inline_);
        bytes_ = inline_;
    } else {
        bytes_ = new BYTE[size]();
    }
    return bytes_;
}

void CDcmObj_ValueBuffer::reset()
{
    if (!IsInline())
        delete[] bytes_;
    bytes_ = nullptr;
}

}  // namespace Dicom::DicomObjects
