// CDcmSR_ContainerMc: the value of a CONTAINER content item: continuity of content and template.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_ContainerMc {
public:
    static constexpr int kSeparate = 0;
    static constexpr int kContinuous = 1;
    static constexpr int kOtherContinuity = -1;
    static constexpr int kNoTemplate = -1;

    CDcmSR_ContainerMc();
    virtual ~CDcmSR_ContainerMc();

    // Continuity "SEPARATE" and no template.
    void Reset();
    // Continuity Of Content (0040,A050) when present, and the template identifier of the first item of
    // (0040,A504), or none. The shared search position goes on from the caller's. Always S_OK for a data set.
    HRESULT ReadDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int extract, POSITION& position);
    HRESULT ReadDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int extract);
    // Appends (0040,A050) and, with a template, (0040,A504) holding "DCMR" and the identifier.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int append) const;

    int m_continuity = kSeparate;
    int m_templateId = kNoTemplate;
};

}  // namespace Dicom::DicomSR
