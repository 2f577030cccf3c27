// Content trees for the template tests: a root container, written to a data set and read back.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/content/DcmSRCodedConceptTables.h"

#include <memory>

namespace Dicom::DicomSR::TestData {

inline std::unique_ptr<CDcmSR_modSRContentItem> MakeRoot()
{
    auto root = std::make_unique<CDcmSR_modSRContentItem>();
    root->m_isRoot = true;
    root->SetContainerTemplate(1, 10001);
    root->SetConceptName("113701", "X-Ray Radiation Dose Report", "DCM", nullptr);
    return root;
}

// The tree as a data set holds it: written and read into a new root; null when either step fails.
inline std::unique_ptr<CDcmSR_modSRContentItem> ThroughDataset(const CDcmSR_modSRContentItem& root)
{
    Dicom::DicomObjects::CDcmObj_ItemList dataset;
    if (FAILED(root.WriteDataset(&dataset, FALSE)))
        return nullptr;
    auto read = std::make_unique<CDcmSR_modSRContentItem>();
    read->m_isRoot = true;
    if (FAILED(read->ReadDataset(&dataset, TRUE)))
        return nullptr;
    return read;
}

// A child with a conceptCode name and a code value given by their code values.
inline CDcmSR_modSRContentItem* AddCodedChild(CDcmSR_modSRContentItem& parent, const char* conceptCode,
                                              const char* code)
{
    CDcmSR_modSRContentItem* item = parent.AddChild();
    item->SetRelationshipType(DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT);
    item->SetConceptName(conceptCode, "Concept", "DCM", nullptr);
    item->SetCodeValue(code, "Code", "DCM", nullptr);
    return item;
}

inline CDcmSR_modSRContentItem* AddTextChild(CDcmSR_modSRContentItem& parent, const char* conceptCode,
                                             const char* text)
{
    CDcmSR_modSRContentItem* item = parent.AddChild();
    item->SetRelationshipType(DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT);
    item->SetConceptName(conceptCode, "Concept", "DCM", nullptr);
    item->SetTextValue(DCMSR_VALUETYPE_TEXT, text);
    return item;
}

}  // namespace Dicom::DicomSR::TestData
