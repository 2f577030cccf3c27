// CDcmObj_DdirRecordList: an owning list of DICOMDIR records, in the order of their chain.
#pragma once

#include "dicom/objects/CDcmObj_DdirRecordId.h"
#include "platform/CString.h"
#include "platform/CTypedPtrList.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

class CDcmObj_DdirLinks;
class CDcmObj_DdirRecord;

class CDcmObj_DdirRecordList : public CTypedPtrList<CDcmObj_DdirRecord> {
public:
    CDcmObj_DdirRecordList();
    ~CDcmObj_DdirRecordList() override;

    // Appends a new record of type 0 and returns it.
    CDcmObj_DdirRecord* AddNew();
    // The first record, with position set to the node after it; null and a null position when empty.
    CDcmObj_DdirRecord* GetFirst(POSITION& position) const;

    // The records' dumps, numbered from 1 at the path's depth and separated by a blank line;
    // empty without records.
    HRESULT Dump(CDcmObj_DdirRecordId& path, CString& out) const;

    // Follows a chain of Next Directory Record Offsets from offset, appending every record in use
    // at the given depth (0 for root records). E_FAIL at the first broken link.
    HRESULT LoadChain(int offset, CDcmObj_DdirLinks& links, int depth);
};

}  // namespace Dicom::DicomObjects
