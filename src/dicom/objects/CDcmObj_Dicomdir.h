// CDcmObj_Dicomdir: a DICOMDIR as its main elements and the tree of its directory records (PS3.10 8.5, PS3.3 F).
#pragma once

#include "dicom/objects/CDcmObj_DdirRecord.h"
#include "dicom/objects/CDcmObj_DdirRecordList.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

class CDcmObj_Dicomdir {
public:
    CDcmObj_Dicomdir() = default;
    CDcmObj_Dicomdir(const CDcmObj_Dicomdir&) = delete;
    CDcmObj_Dicomdir& operator=(const CDcmObj_Dicomdir&) = delete;
    virtual ~CDcmObj_Dicomdir();

    // Builds the tree from a data set read from the DICOMDIR's first byte with position 0, so
    // that the record offsets are stream offsets. E_FAIL at the first broken link (a missing
    // offset or flag, an offset that matches no item, an item reached twice, records nested more
    // than ten levels); the records loaded before it stay.
    HRESULT Load(const CDcmObj_ItemList& dataSet);
    HRESULT Clear();
    // "DICOMDIR:", the main elements and the records, with CRLF line ends.
    HRESULT Dump(CString& out) const;

    int GetRecordCount() const { return records_.GetCount(); }
    CDcmObj_DdirRecord* GetFirstRecord(POSITION& position) const { return records_.GetFirst(position); }
    CDcmObj_DdirRecord* GetNextRecord(POSITION& position) const { return records_.GetNext(position); }
    CDcmObj_DdirRecord* AddRecord() { return records_.AddNew(); }

    CDcmObj_Item* AddItem() { return items_.AddNew(); }
    int GetItemCount() const { return items_.GetCount(); }
    CDcmObj_Item* GetFirstItem(POSITION& position) const { return items_.GetFirst(position); }
    CDcmObj_Item* GetNextItem(POSITION& position) const { return items_.GetNext(position); }
    CDcmObj_Item* FindItem(WORD group, WORD element, POSITION& position) const
    {
        return items_.Find(group, element, position);
    }

private:
    CDcmObj_ItemList items_;
    CDcmObj_DdirRecordList records_;
};

}  // namespace Dicom::DicomObjects
