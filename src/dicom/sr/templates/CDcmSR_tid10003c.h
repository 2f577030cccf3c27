// CDcmSR_tid10003c: the mechanical data of one irradiation event, of which nothing is kept (PS3.16 TID 10003C).
#pragma once

#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_tid10003c {
public:
    CDcmSR_tid10003c();
    virtual ~CDcmSR_tid10003c();

    void Reset() {}
    bool HasData() const { return false; }
    // Writes nothing.
    HRESULT WriteContent(CDcmSR_modSRContentItem& parent) const;
    // Keeps nothing and leaves the cursor where it is.
    HRESULT ReadContent(const CDcmSR_modSRContentItem& parent, POSITION& cursor);
};

}  // namespace Dicom::DicomSR
