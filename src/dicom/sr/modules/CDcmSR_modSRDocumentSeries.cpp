// CDcmSR_modSRDocumentSeries: reading, writing and dumping the series of a structured report.
#include "dicom/sr/modules/CDcmSR_modSRDocumentSeries.h"

#include "dicom/sr/modules/CDcmSR_ModuleReader.h"
#include "dicom/sr/modules/DcmSRModuleFields.h"

namespace Dicom::DicomSR {

using namespace DicomObjects;

// The two lists get their sequence tags here through Reset, so even a report that is never read
// writes its sequences under (0008,103F) and (0008,1111).
CDcmSR_modSRDocumentSeries::CDcmSR_modSRDocumentSeries()
{
    Reset();
}

CDcmSR_modSRDocumentSeries::~CDcmSR_modSRDocumentSeries() = default;

void CDcmSR_modSRDocumentSeries::Reset()
{
    seriesDateTime = NullDateTime();
    // Each list gets its tag again after its own Reset, because AppendSequence writes a list under
    // the tag the list holds.
    seriesDescriptionCodes.Reset();
    seriesDescriptionCodes.SetTag(0x0008, 0x103F);
    referencedPerformedProcedureSteps.Reset();
    referencedPerformedProcedureSteps.SetTag(0x0008, 0x1111);
    seriesNumber = 0;
    modality.Empty();
    seriesDescription.Empty();
    seriesInstanceUID.Empty();
}

HRESULT CDcmSR_modSRDocumentSeries::ReadDataset(CDcmObj_ItemList* list, int bExtract)
{
    if (!list)
        return E_INVALIDARG;
    // Extraction is asked for only when bExtract is exactly 1; any other value, 0 or not, reads
    // without it.
    CDcmSR_ModuleReader reader(*list, bExtract == 1);
    // Cleared first so that a data set without a series date does not keep the date-time of an
    // earlier read. The time is read after the date, into the same value.
    seriesDateTime = NullDateTime();
    reader.ReadDate(0x0008, 0x0021, seriesDateTime);
    reader.ReadTime(0x0008, 0x0031, seriesDateTime);
    // The Modality goes into a local first, so a missing or empty one fails with modality and
    // every field after it unchanged.
    CString readModality;
    if (!reader.ReadText(0x0008, 0x0060, readModality) || readModality.IsEmpty())
        return E_FAIL;
    modality = readModality;
    // Reading stops at a wrong Modality, so the description, sequences, UID and number keep their
    // earlier values.
    if (modality != kModality)
        return E_FAIL;
    reader.ReadText(0x0008, 0x103E, seriesDescription);
    reader.ReadSequence(0x0008, 0x103F, seriesDescriptionCodes);
    reader.ReadSequence(0x0008, 0x1111, referencedPerformedProcedureSteps);
    reader.ReadText(0x0020, 0x000E, seriesInstanceUID);
    CString number;
    // An absent or empty Series Number gives 0 and success. "12" gives 12, "abc" gives E_FAIL with
    // seriesNumber unchanged, and "99999999999" is clamped to INT_MAX.
    reader.ReadText(0x0020, 0x0011, number);
    if (number.IsEmpty()) {
        seriesNumber = 0;
        return S_OK;
    }
    return ScanInteger(number, seriesNumber) ? S_OK : E_FAIL;
}

HRESULT CDcmSR_modSRDocumentSeries::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    // Without bAppend the list is emptied first; with it, the elements go after those already
    // there.
    if (!bAppend)
        list->RemoveAll();
    // Date and time are both written or both left out, taken from the one value; the TM has whole
    // seconds only.
    if (!IsDateTimeAbsent(seriesDateTime)) {
        AppendText(*list, 0x0008, 0x0021, DCMOBJ_VR_DA, seriesDateTime.Format("%Y%m%d"));
        AppendText(*list, 0x0008, 0x0031, DCMOBJ_VR_TM, seriesDateTime.Format("%H%M%S"));
    }
    // The constant is written, not the modality field, so a stored value other than "SR" never
    // reaches the output.
    AppendText(*list, 0x0008, 0x0060, DCMOBJ_VR_CS, kModality);
    // The description is written even when empty, as an element of length 0; the description codes
    // only when there are some, while the procedure steps are always written.
    AppendText(*list, 0x0008, 0x103E, DCMOBJ_VR_LO, seriesDescription);
    AppendSequenceIfSet(*list, seriesDescriptionCodes);
    AppendSequence(*list, referencedPerformedProcedureSteps);
    AppendText(*list, 0x0020, 0x000E, DCMOBJ_VR_UI, seriesInstanceUID);
    CString number;
    // The number is written as decimal text, 0 included.
    number.Format("%d", seriesNumber);
    AppendText(*list, 0x0020, 0x0011, DCMOBJ_VR_IS, number);
    return S_OK;
}

HRESULT CDcmSR_modSRDocumentSeries::GetText(CString& text) const
{
    text.Empty();
    // An absent date-time still gives its label line, with nothing after it.
    if (IsDateTimeAbsent(seriesDateTime))
        text += "Series Date Time:\n";
    else
        text += seriesDateTime.Format("Series Date Time: %d.%m.%Y %H:%M:%S\n");
    text.AppendFormat("Series UID: %s\nSeries N.: %d\nSeries Desc: %s %s\nModality: %s\n",
                      seriesInstanceUID.GetString(), seriesNumber, seriesDescription, ListText(seriesDescriptionCodes),
                      modality);
    text.AppendFormat("Ref Performed Proc Step: %s\n", ListText(referencedPerformedProcedureSteps));
    return S_OK;
}

}  // namespace Dicom::DicomSR
