// CDcmObj_Dicomdir: loading the record tree of a DICOMDIR by its offsets, and its text dump.
#include "dicom/objects/CDcmObj_Dicomdir.h"

#include "dicom/objects/CDcmObj_DdirLinks.h"

namespace Dicom::DicomObjects {

namespace {

constexpr WORD kDirectoryGroup = 0x0004;
constexpr WORD kFirstRootRecordOffset = 0x1200;
constexpr WORD kRecordSequence = 0x1220;

}  // namespace

CDcmObj_Dicomdir::~CDcmObj_Dicomdir()
{
    records_.DeleteAll();
    items_.RemoveAll();
}

HRESULT CDcmObj_Dicomdir::Clear()
{
    items_.RemoveAll();
    records_.DeleteAll();
    return S_OK;
}

HRESULT CDcmObj_Dicomdir::Load(const CDcmObj_ItemList& dataSet)
{
    // Clearing first makes each Load replace any earlier elements and tree.
    Clear();
    // The record sequence is left out of the main elements; it lives on only as the record tree.
    CDcmObj_DdirRecord::CopyElements(dataSet, items_);

    POSITION position = nullptr;
    const CDcmObj_Item* sequence = dataSet.Find(kDirectoryGroup, kRecordSequence, position);
    // A data set without a record sequence counts as an empty DICOMDIR rather than an error, and
    // it keeps its main elements.
    if (!sequence)
        return S_OK;
    position = nullptr;
    const CDcmObj_Item* firstOffset = dataSet.Find(kDirectoryGroup, kFirstRootRecordOffset, position);
    // A record sequence without a First Root offset fails, though the main elements are already
    // copied.
    if (!firstOffset)
        return E_FAIL;
    const int offset = CDcmObj_DdirLinks::ReadOffset(*firstOffset);
    // Offset 0 means there are no root records.
    if (offset == 0)
        return S_OK;
    CDcmObj_DdirLinks links(*sequence);
    return records_.LoadChain(offset, links, 0);
}

HRESULT CDcmObj_Dicomdir::Dump(CString& out) const
{
    out = "DICOMDIR:";
    // Each heading is written only when its part has content.
    if (!items_.IsEmpty()) {
        out += "\r\n\r\nMain items:\r\n-----------\r\n";
        CDcmObj_DdirRecord::DumpElements(items_, out);
    }
    if (!records_.IsEmpty()) {
        out += "\r\n\r\nRecords:\r\n-----------\r\n\r\n";
        // A fresh path sits at depth 0, so roots are numbered 1, 2 and the first root's children
        // 1.1, 1.2.
        CDcmObj_DdirRecordId path;
        CString records;
        records_.Dump(path, records);
        out += records;
    }
    return S_OK;
}

}  // namespace Dicom::DicomObjects
