// CDcmSR_NumericMeasurement: the value of a NUM content item: measured values and a qualifier.
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/objects/DCMR_CODEDEF.h"
#include "dicom/sr/content/CDcmSR_MeasuredValueMc.h"
#include "platform/CString.h"
#include "platform/CTypedPtrList.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

// Owns the measured values, the items of the Measured Value Sequence (0040,A300).
class CDcmSR_NumericMeasurement : public CTypedPtrList<CDcmSR_MeasuredValueMc> {
public:
    CDcmSR_NumericMeasurement();
    ~CDcmSR_NumericMeasurement() override;

    // No measured values; the qualifier emptied and tagged (0040,A301).
    void Reset();
    // Replaces the measured values by the items of (0040,A300) and the qualifier by (0040,A301),
    // which is emptied when absent; extract takes both out of the data set. Always S_OK for a data set.
    HRESULT ReadDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int extract);
    // Appends (0040,A300) (length 0 without measured values) and (0040,A301) when a qualifier is set.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int append) const;

    // The first measured value (appended when there is none) takes the number and the one unit code;
    // a refused code deletes every measured value and gives E_FAIL.
    HRESULT SetNumeric(double value, const char* codeValue, const char* meaning, const char* designator,
                       const char* version);
    // The first measured value's number and the strings of its first unit (empty when it has none);
    // E_FAIL without measured values.
    HRESULT GetNumeric(double& value, CString& codeValue, CString& meaning, CString& designator,
                       CString& version) const;

    HRESULT SetQualifier(const char* codeValue, const char* meaning, const char* designator, const char* version);
    // E_FAIL for a null row.
    HRESULT SetQualifier(const Dicom::DicomObjects::DCMR_CODEDEF* row);
    void ClearQualifier();
    // The first qualifier code's strings, or four empty strings; always S_OK.
    HRESULT GetQualifier(CString& codeValue, CString& meaning, CString& designator, CString& version) const;
    bool HasQualifier() const { return !m_qualifier.IsEmpty(); }

    void RemoveAllMeasuredValues() { DeleteAll(); }

    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc> m_qualifier;
};

}  // namespace Dicom::DicomSR
