// CDcmSR_modPatient: reading, writing and dumping the patient's attributes.
#include "dicom/sr/modules/CDcmSR_modPatient.h"

#include "dicom/sr/modules/CDcmSR_ModuleReader.h"
#include "dicom/sr/modules/DcmSRModuleFields.h"

namespace Dicom::DicomSR {

using namespace DicomObjects;

CDcmSR_modPatient::CDcmSR_modPatient()
{
    // Leaves every text empty and the birth date absent.
    Reset();
}

CDcmSR_modPatient::~CDcmSR_modPatient() = default;

void CDcmSR_modPatient::Reset()
{
    patientsName.Empty();
    patientID.Empty();
    birthDate = NullDateTime();
    patientsSex.Empty();
    otherPatientIDs.Empty();
    otherPatientNames.Empty();
    ethnicGroup.Empty();
}

HRESULT CDcmSR_modPatient::ReadDataset(DicomObjects::CDcmObj_ItemList* list, int bExtract)
{
    if (!list)
        return E_INVALIDARG;
    // Only a bExtract of exactly 1 takes the elements out of the list.
    CDcmSR_ModuleReader reader(*list, bExtract == 1);
    reader.ReadText(0x0010, 0x0010, patientsName);
    reader.ReadText(0x0010, 0x0020, patientID);
    // Cleared first so that a missing birth date reads as absent; only the date element is read,
    // so no time of day is set.
    birthDate = NullDateTime();
    reader.ReadDate(0x0010, 0x0030, birthDate);
    reader.ReadText(0x0010, 0x0040, patientsSex);
    reader.ReadText(0x0010, 0x1000, otherPatientIDs);
    reader.ReadText(0x0010, 0x1001, otherPatientNames);
    reader.ReadText(0x0010, 0x2160, ethnicGroup);
    return S_OK;
}

HRESULT CDcmSR_modPatient::WriteDataset(DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    if (!bAppend)
        list->RemoveAll();
    // Name, ID, birth date and sex are appended even when empty, so a written module always holds
    // these four elements.
    AppendText(*list, 0x0010, 0x0010, DCMOBJ_VR_PN, patientsName);
    AppendText(*list, 0x0010, 0x0020, DCMOBJ_VR_LO, patientID);
    AppendText(*list, 0x0010, 0x0030, DCMOBJ_VR_DA, FormatDateTime(birthDate, "%Y%m%d"));
    AppendText(*list, 0x0010, 0x0040, DCMOBJ_VR_CS, patientsSex);
    // The other three are left out when empty.
    AppendTextIfSet(*list, 0x0010, 0x1000, DCMOBJ_VR_LO, otherPatientIDs);
    AppendTextIfSet(*list, 0x0010, 0x1001, DCMOBJ_VR_PN, otherPatientNames);
    AppendTextIfSet(*list, 0x0010, 0x2160, DCMOBJ_VR_SH, ethnicGroup);
    return S_OK;
}

HRESULT CDcmSR_modPatient::GetText(CString& text) const
{
    text.Empty();
    text.AppendFormat("Patient name: %s\nPatient ID: %s\n", patientsName, patientID);
    text += "Patient Birth Date: ";
    // The birth date prints as day.month.year, an absent one as nothing after the label.
    text += IsDateTimeAbsent(birthDate) ? CString("\n") : birthDate.Format("%d.%m.%Y\n");
    // The last line has no trailing newline, unlike the lines before it.
    text.AppendFormat("Patient Sex: %s\nOther Patient IDs: %s\nOther Patient Names: %s\nEthnic group: %s",
                      patientsSex, otherPatientIDs, otherPatientNames, ethnicGroup);
    return S_OK;
}

}  // namespace Dicom::DicomSR
