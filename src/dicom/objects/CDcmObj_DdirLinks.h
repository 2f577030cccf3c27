// CDcmObj_DdirLinks: the items of a Directory Record Sequence by stream offset, each taken at most once.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <unordered_map>
#include <unordered_set>

namespace Dicom::DicomObjects {

// Record offsets come from the file: taking every item once at most turns a cycle, a record
// that names itself as its lower level, or a record reached by two links into a failure instead
// of an endless walk. Looking offsets up in a table keeps large DICOMDIRs linear.
class CDcmObj_DdirLinks {
public:
    explicit CDcmObj_DdirLinks(const CDcmObj_Item& sequence);

    // The first item whose stream offset equals offset (as FindSqItem finds it); null when none
    // stands there, for offset 0, and when the item was taken before.
    const CDcmObj_SqItem* Take(int offset);

    // The offset held in the first four value bytes of a UL offset element, little endian;
    // a shorter value gives the value of the bytes present.
    static int ReadOffset(const CDcmObj_Item& offsetElement);

private:
    std::unordered_map<int, const CDcmObj_SqItem*> items_;
    std::unordered_set<int> taken_;
};

}  // namespace Dicom::DicomObjects
