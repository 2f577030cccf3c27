// CDcmObj_DdirRecordList: following a chain of directory records and dumping them with their paths.
#include "dicom/objects/CDcmObj_DdirRecordList.h"

#include "dicom/objects/CDcmObj_DdirLinks.h"
#include "dicom/objects/CDcmObj_DdirRecord.h"

#include <memory>

namespace Dicom::DicomObjects {

namespace {

constexpr WORD kDirectoryGroup = 0x0004;
constexpr WORD kNextRecordOffset = 0x1400;
constexpr WORD kInUseFlag = 0x1410;

// Record In-use Flag (0004,1410): 0000H marks an inactive record (PS3.3 F.3.2.2).
bool IsInUse(const CDcmObj_Item& flag)
{
    // The bytes are zero-filled, so a flag with an empty value reads as 0000H and marks the record
    // as not in use.
    BYTE bytes[2] = {0, 0};
    UINT copied = 0;
    flag.CopyValue(sizeof bytes, &copied, bytes);
    // Any nonzero byte, for example FFFFH, marks the record as in use.
    return bytes[0] != 0 || bytes[1] != 0;
}

}  // namespace

CDcmObj_DdirRecordList::CDcmObj_DdirRecordList() = default;

CDcmObj_DdirRecordList::~CDcmObj_DdirRecordList() = default;

CDcmObj_DdirRecord* CDcmObj_DdirRecordList::AddNew()
{
    // The list takes ownership of the record; the pointer returned stays valid while the record
    // remains in the list.
    auto record = std::make_unique<CDcmObj_DdirRecord>();
    CDcmObj_DdirRecord* added = record.get();
    AddTail(std::move(record));
    return added;
}

CDcmObj_DdirRecord* CDcmObj_DdirRecordList::GetFirst(POSITION& position) const
{
    position = GetHeadPosition();
    return GetNext(position);
}

HRESULT CDcmObj_DdirRecordList::Dump(CDcmObj_DdirRecordId& path, CString& out) const
{
    out.Empty();
    if (IsEmpty())
        return S_OK;
    // Numbering starts at 1 at the path's current depth, so roots get 1, 2, 3. Each record's Dump
    // returns the path to this depth before NextSibling is called.
    path.SetLevel(1);
    bool first = true;
    for (POSITION position = GetHeadPosition(); position;) {
        if (!first)
            out += "\r\n\r\n";
        first = false;
        CString record;
        GetNext(position)->Dump(path, record);
        out += record;
        path.NextSibling();
    }
    return S_OK;
}

HRESULT CDcmObj_DdirRecordList::LoadChain(int offset, CDcmObj_DdirLinks& links, int depth)
{
    while (offset != 0) {
        // A null item, from an offset that matches no item or one already taken, ends the whole
        // chain with E_FAIL.
        const CDcmObj_SqItem* item = links.Take(offset);
        if (!item)
            return E_FAIL;
        POSITION position = nullptr;
        const CDcmObj_Item* flag = item->Find(kDirectoryGroup, kInUseFlag, position);
        if (!flag)
            return E_FAIL;
        // An inactive record is skipped together with its lower level, but its Next offset is
        // still followed below. A child whose Load fails stays appended to the list.
        if (IsInUse(*flag) && FAILED(AddNew()->Load(*item, links, depth)))
            return E_FAIL;
        position = nullptr;
        const CDcmObj_Item* next = item->Find(kDirectoryGroup, kNextRecordOffset, position);
        if (!next)
            return E_FAIL;
        // A next offset of 0 ends the loop.
        offset = CDcmObj_DdirLinks::ReadOffset(*next);
    }
    return S_OK;
}

}  // namespace Dicom::DicomObjects
