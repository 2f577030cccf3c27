// CDcmSR_modGeneralStudy: reading, writing and dumping the study's attributes and sequences.
#include "dicom/sr/modules/CDcmSR_modGeneralStudy.h"

#include "dicom/sr/modules/CDcmSR_ModuleReader.h"
#include "dicom/sr/modules/DcmSRModuleFields.h"

namespace Dicom::DicomSR {

using namespace DicomObjects;

namespace {

// Deletes every item and binds the list to its sequence tag; WriteDataset passes no tag to
// AppendSequenceIfSet, so it relies on the tag bound here.
template <class T>
void ResetList(CDcmObj_MacroList<T>& list, WORD group, WORD element)
{
    list.Reset();
    list.SetTag(group, element);
}

}  // namespace

CDcmSR_modGeneralStudy::CDcmSR_modGeneralStudy()
{
    // Leaves the module as Reset makes it: date-time absent, texts empty, lists empty under their
    // tags.
    Reset();
}

CDcmSR_modGeneralStudy::~CDcmSR_modGeneralStudy() = default;

void CDcmSR_modGeneralStudy::Reset()
{
    studyDateTime = NullDateTime();
    accessionNumber.Empty();
    referringPhysiciansName.Empty();
    studyDescription.Empty();
    physiciansOfRecord.Empty();
    physiciansReadingStudy.Empty();
    studyInstanceUID.Empty();
    studyID.Empty();
    // Each list gets the tag of its own sequence; a wrong tag here would put its items under
    // another element when written.
    ResetList(referringPhysicianIdentification, 0x0008, 0x0096);
    ResetList(procedureCodes, 0x0008, 0x1032);
    ResetList(physiciansOfRecordIdentification, 0x0008, 0x1049);
    ResetList(physiciansReadingStudyIdentification, 0x0008, 0x1062);
    ResetList(referencedStudies, 0x0008, 0x1110);
    ResetList(requestingServiceCodes, 0x0032, 0x1034);
    ResetList(reasonsForPerformedProcedure, 0x0040, 0x1012);
}

HRESULT CDcmSR_modGeneralStudy::ReadDataset(CDcmObj_ItemList* list, int bExtract)
{
    if (!list)
        return E_INVALIDARG;
    // Only a bExtract of exactly 1 takes the elements out of the list.
    CDcmSR_ModuleReader reader(*list, bExtract == 1);
    // Cleared first so that an absent date leaves the study date-time absent; the time is then
    // applied on the date's days, so ReadTime must follow ReadDate.
    studyDateTime = NullDateTime();
    reader.ReadDate(0x0008, 0x0020, studyDateTime);
    reader.ReadTime(0x0008, 0x0030, studyDateTime);
    reader.ReadText(0x0008, 0x0050, accessionNumber);
    reader.ReadText(0x0008, 0x0090, referringPhysiciansName);
    // A present sequence with a length other than 0 replaces the items and tag; an absent or empty
    // one deletes the items but keeps the tag set by Reset.
    reader.ReadSequence(0x0008, 0x0096, referringPhysicianIdentification);
    reader.ReadText(0x0008, 0x1030, studyDescription);
    reader.ReadSequence(0x0008, 0x1032, procedureCodes);
    reader.ReadText(0x0008, 0x1048, physiciansOfRecord);
    reader.ReadSequence(0x0008, 0x1049, physiciansOfRecordIdentification);
    reader.ReadText(0x0008, 0x1060, physiciansReadingStudy);
    reader.ReadSequence(0x0008, 0x1062, physiciansReadingStudyIdentification);
    reader.ReadSequence(0x0008, 0x1110, referencedStudies);
    // Group 0020 comes after group 0008, keeping the lookups in ascending tag order for the shared
    // search position.
    reader.ReadText(0x0020, 0x000D, studyInstanceUID);
    reader.ReadText(0x0020, 0x0010, studyID);
    reader.ReadSequence(0x0032, 0x1034, requestingServiceCodes);
    reader.ReadSequence(0x0040, 0x1012, reasonsForPerformedProcedure);
    return S_OK;
}

HRESULT CDcmSR_modGeneralStudy::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    if (!bAppend)
        list->RemoveAll();
    // Date and time are always appended, both taken from the one studyDateTime.
    AppendText(*list, 0x0008, 0x0020, DCMOBJ_VR_DA, FormatDateTime(studyDateTime, "%Y%m%d"));
    AppendText(*list, 0x0008, 0x0030, DCMOBJ_VR_TM, FormatDateTime(studyDateTime, "%H%M%S"));
    // Accession number and referring physician are appended even when empty.
    AppendText(*list, 0x0008, 0x0050, DCMOBJ_VR_SH, accessionNumber);
    AppendText(*list, 0x0008, 0x0090, DCMOBJ_VR_PN, referringPhysiciansName);
    // The sequence element takes its tag from the list, so only a list bound by Reset or
    // ReadSequence lands under the right tag.
    AppendSequenceIfSet(*list, referringPhysicianIdentification);
    AppendTextIfSet(*list, 0x0008, 0x1030, DCMOBJ_VR_LO, studyDescription);
    AppendSequenceIfSet(*list, procedureCodes);
    AppendTextIfSet(*list, 0x0008, 0x1048, DCMOBJ_VR_PN, physiciansOfRecord);
    AppendSequenceIfSet(*list, physiciansOfRecordIdentification);
    AppendTextIfSet(*list, 0x0008, 0x1060, DCMOBJ_VR_PN, physiciansReadingStudy);
    AppendSequenceIfSet(*list, physiciansReadingStudyIdentification);
    AppendSequenceIfSet(*list, referencedStudies);
    // Study UID and ID are always appended, even when empty.
    AppendText(*list, 0x0020, 0x000D, DCMOBJ_VR_UI, studyInstanceUID);
    AppendText(*list, 0x0020, 0x0010, DCMOBJ_VR_SH, studyID);
    AppendSequenceIfSet(*list, requestingServiceCodes);
    AppendSequenceIfSet(*list, reasonsForPerformedProcedure);
    return S_OK;
}

HRESULT CDcmSR_modGeneralStudy::GetText(CString& text) const
{
    text.Empty();
    // The UID goes to the format through GetString, while the CString members are passed as they
    // are.
    text.AppendFormat("Study UID: %s\nStudy ID: %s\n", studyInstanceUID.GetString(), studyID);
    text += "Study Date Time: ";
    // An absent date-time prints the label followed by an empty line end.
    text += IsDateTimeAbsent(studyDateTime) ? CString("\n") : studyDateTime.Format("%d.%m.%Y %H:%M:%S\n");
    text.AppendFormat("Accession. N.: %s\nStudy Desc.: %s\n", accessionNumber, studyDescription);
    text.AppendFormat("Procedure %s\n", ListText(procedureCodes));
    text.AppendFormat("Reason for Proc. %s\n", ListText(reasonsForPerformedProcedure));
    text.AppendFormat("Referring Phys.: %s\n%s\n", referringPhysiciansName, ListText(referringPhysicianIdentification));
    text.AppendFormat("Phys. of Record: %s\n%s\n", physiciansOfRecord, ListText(physiciansOfRecordIdentification));
    text.AppendFormat("Study Reading Phys.: %s\n%s\n", physiciansReadingStudy,
                      ListText(physiciansReadingStudyIdentification));
    text.AppendFormat("Ref. Study %s\n", ListText(referencedStudies));
    text.AppendFormat("Req. Service %s\n", ListText(requestingServiceCodes));
    return S_OK;
}

}  // namespace Dicom::DicomSR
