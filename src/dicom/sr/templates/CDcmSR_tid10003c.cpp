// CDcmSR_tid10003c: the mechanical data, which writes and keeps nothing.
#include "dicom/sr/templates/CDcmSR_tid10003c.h"

namespace Dicom::DicomSR {

CDcmSR_tid10003c::CDcmSR_tid10003c() = default;

CDcmSR_tid10003c::~CDcmSR_tid10003c() = default;

HRESULT CDcmSR_tid10003c::WriteContent(CDcmSR_modSRContentItem&) const
{
    return S_OK;
}

HRESULT CDcmSR_tid10003c::ReadContent(const CDcmSR_modSRContentItem&, POSITION&)
{
    return S_OK;
}

}  // namespace Dicom::DicomSR
