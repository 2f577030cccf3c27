// CDcmObj_DdirRecord: one DICOMDIR directory record with its type, elements and lower-level records.
#pragma once

#include "dicom/objects/CDcmObj_DdirRecordId.h"
#include "dicom/objects/CDcmObj_DdirRecordList.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/DcmObjDdirRecordType.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

class CDcmObj_DdirLinks;

class CDcmObj_DdirRecord {
public:
    CDcmObj_DdirRecord() = default;
    CDcmObj_DdirRecord(const CDcmObj_DdirRecord&) = delete;
    CDcmObj_DdirRecord& operator=(const CDcmObj_DdirRecord&) = delete;
    ~CDcmObj_DdirRecord();

    // Fills the record from its item of the Directory Record Sequence and loads its children.
    HRESULT Load(const CDcmObj_ItemList& item, const CDcmObj_Item& sequence);
    // As Load, for a record at depth (0 for a root record) among links shared by the whole tree.
    // Children beyond the path's ten levels give E_FAIL.
    HRESULT Load(const CDcmObj_ItemList& item, CDcmObj_DdirLinks& links, int depth);

    DCMOBJ_DDIR_RECORD_TYPE GetType() const { return type_; }
    // The keyword of the type, "UNKNOWN" for 0 or a value outside 1 to 27.
    CString GetTypeName() const;
    // The type whose keyword equals keyword exactly; 0 for any other text and for null.
    static DCMOBJ_DDIR_RECORD_TYPE ParseType(const char* keyword);

    CDcmObj_Item* AddItem() { return elements_.AddNew(); }
    int GetItemCount() const { return elements_.GetCount(); }
    CDcmObj_Item* GetFirstItem(POSITION& position) const { return elements_.GetFirst(position); }
    CDcmObj_Item* GetNextItem(POSITION& position) const { return elements_.GetNext(position); }
    CDcmObj_Item* FindItem(WORD group, WORD element, POSITION& position) const
    {
        return elements_.Find(group, element, position);
    }

    int GetChildCount() const { return children_.GetCount(); }
    CDcmObj_DdirRecord* GetFirstChild(POSITION& position) const { return children_.GetFirst(position); }
    CDcmObj_DdirRecord* GetNextChild(POSITION& position) const { return children_.GetNext(position); }
    CDcmObj_DdirRecord* AddChild() { return children_.AddNew(); }

    // "Record type: %s - ID:%s", the element lines, then the children after a blank line. Children
    // below the path's last level are left out.
    HRESULT Dump(CDcmObj_DdirRecordId& path, CString& out) const;

    // Appends "\r\n%04X:%04X %s = %s" (tag, dictionary name, value text of at most 100 characters)
    // for every element but the Directory Record Sequence.
    static void DumpElements(const CDcmObj_ItemList& elements, CString& out);
    // Copies every element but the Directory Record Sequence: tag, VR, length and value, so that
    // sequences come over as headers without items.
    static void CopyElements(const CDcmObj_ItemList& source, CDcmObj_ItemList& target);

private:
    DCMOBJ_DDIR_RECORD_TYPE type_ = DCMOBJ_DDIR_UNKNOWN;
    CDcmObj_ItemList elements_;
    CDcmObj_DdirRecordList children_;
};

}  // namespace Dicom::DicomObjects
