// CDcmSR_MeasuredValueMc: one item of a Measured Value Sequence: the units and the number.
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_MeasuredValueMc {
public:
    CDcmSR_MeasuredValueMc();
    virtual ~CDcmSR_MeasuredValueMc();

    // No units, tagged (0040,08EA), and the number 0.0.
    void Reset();
    // Units from (0040,08EA) when present (a refused read is ignored) and the number from
    // (0040,A30A) when present, converted as atof does in the C locale. E_INVALIDARG for a null data set.
    HRESULT ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* dataset);
    // Appends (0040,08EA) and then (0040,A30A) DS; without append the data set is emptied first.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int append) const;

    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc> m_units;
    double m_numericValue = 0.0;
};

}  // namespace Dicom::DicomSR
