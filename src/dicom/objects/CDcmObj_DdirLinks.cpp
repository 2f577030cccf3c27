// CDcmObj_DdirLinks: following DICOMDIR record offsets (PS3.3 F.3.2.1) without revisiting an item.
#include "dicom/objects/CDcmObj_DdirLinks.h"

namespace Dicom::DicomObjects {

CDcmObj_DdirLinks::CDcmObj_DdirLinks(const CDcmObj_Item& sequence)
{
    POSITION position = nullptr;
    for (const CDcmObj_SqItem* item = sequence.GetFirstSqItem(position); item;
         item = sequence.GetNextSqItem(position)) {
        // Offset 0 is skipped because Take treats it as no link. emplace does not overwrite, so
        // the first item at a repeated offset is the one kept.
        if (item->GetStreamOffset() != 0)
            items_.emplace(item->GetStreamOffset(), item);
    }
}

const CDcmObj_SqItem* CDcmObj_DdirLinks::Take(int offset)
{
    const auto found = items_.find(offset);
    if (offset == 0 || found == items_.end())
        return nullptr;
    // A second Take of the same offset fails, which ends any cycle.
    if (!taken_.insert(offset).second)
        return nullptr;
    return found->second;
}

int CDcmObj_DdirLinks::ReadOffset(const CDcmObj_Item& offsetElement)
{
    // Zero-initialised, so a value shorter than four bytes leaves the high bytes 0.
    BYTE bytes[4] = {0, 0, 0, 0};
    UINT copied = 0;
    offsetElement.CopyValue(sizeof bytes, &copied, bytes);
    // Little endian: bytes 10 02 00 00 give 0x0210, which is 528. Values of 2^31 or more come out
    // negative once converted to int.
    const UINT value = static_cast<UINT>(bytes[0]) | (static_cast<UINT>(bytes[1]) << 8) |
                       (static_cast<UINT>(bytes[2]) << 16) | (static_cast<UINT>(bytes[3]) << 24);
    return static_cast<int>(value);
}

}  // namespace Dicom::DicomObjects
