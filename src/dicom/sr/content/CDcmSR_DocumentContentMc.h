// CDcmSR_DocumentContentMc: the document content part of a content item: value type, concept name, value.
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/objects/CDcmObj_SOPInstanceRefMc.h"
#include "dicom/sr/content/CDcmSR_ContainerMc.h"
#include "dicom/sr/content/CDcmSR_NumericMeasurement.h"
#include "dicom/sr/content/DcmSRContentTerms.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_DocumentContentMc {
public:
    using CodeList = Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc>;
    using SopList = Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_SOPInstanceRefMc>;

    CDcmSR_DocumentContentMc();
    virtual ~CDcmSR_DocumentContentMc();

    // No value type, no concept name, no value.
    void Reset();
    // True when the data set holds a Value Type that is not empty.
    static bool HoldsValueType(const Dicom::DicomObjects::CDcmObj_ItemList& dataset);
    // Value type, concept name (kept when absent) and the value of the value type's kind; extract takes
    // every attribute used out of the data set. E_FAIL for a missing or unknown value type or a refused
    // sequence; E_INVALIDARG for a null data set.
    HRESULT ReadDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int extract);
    // Appends value type, concept name and value; without append the data set is emptied first.
    // E_FAIL for a value type outside the table or a refused sequence.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int append) const;

    DCMSR_VALUETYPE m_valueType = DCMSR_VALUETYPE_NONE;
    CodeList m_conceptName;
    bool m_hasValue = false;
    CString m_textValue;
    COleDateTime m_dateTimeValue;
    CodeList m_conceptCode;
    SopList m_referencedSop;
    CDcmSR_NumericMeasurement m_numeric;
    CDcmSR_ContainerMc m_container;

private:
    HRESULT ReadValue(Dicom::DicomObjects::CDcmObj_ItemList& dataset, int extract, POSITION& position);
    HRESULT ReadTextValue(Dicom::DicomObjects::CDcmObj_ItemList& dataset, int extract, POSITION& position);
    HRESULT ReadDateTimeValue(Dicom::DicomObjects::CDcmObj_ItemList& dataset, int extract, POSITION& position);
    HRESULT ReadCodeValue(Dicom::DicomObjects::CDcmObj_ItemList& dataset, int extract, POSITION& position);
    HRESULT ReadSopValue(Dicom::DicomObjects::CDcmObj_ItemList& dataset, int extract);
    HRESULT WriteValue(Dicom::DicomObjects::CDcmObj_ItemList& dataset) const;
};

}  // namespace Dicom::DicomSR
