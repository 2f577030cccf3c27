// CDcmSR_modSRDocumentGeneral: reading, writing and dumping the document's general attributes and sequences.
#include "dicom/sr/modules/CDcmSR_modSRDocumentGeneral.h"

#include "dicom/sr/items/DcmSRTaggedLists.h"
#include "dicom/sr/modules/CDcmSR_ModuleReader.h"
#include "dicom/sr/modules/DcmSRModuleFields.h"

namespace Dicom::DicomSR {

using namespace DicomObjects;

namespace {

// The two terms (or dump names) of a flag: the first stands for kFlagSet, the second for kFlagCleared.
struct FlagTerms {
    const char* set;
    const char* cleared;
};

// The coded strings read from and written to the CS flag elements; the Names triples below are
// only for the dump.
constexpr FlagTerms kCompletionTerms{"COMPLETE", "PARTIAL"};
constexpr FlagTerms kVerificationTerms{"VERIFIED", "UNVERIFIED"};
constexpr FlagTerms kPreliminaryTerms{"FINAL", "PRELIMINARY"};
constexpr FlagTerms kCompletionNames{"Complete", "Partial"};
constexpr FlagTerms kVerificationNames{"Verified", "Unverified"};
constexpr FlagTerms kPreliminaryNames{"Final", "Preliminary"};

// Maps kFlagSet to the first term and kFlagCleared to the second; any other flag, kFlagNone
// included, gives null. For example, kFlagCleared with kCompletionTerms gives "PARTIAL".
const char* FlagTerm(const FlagTerms& terms, int flag)
{
    if (flag == CDcmSR_modSRDocumentGeneral::kFlagSet)
        return terms.set;
    if (flag == CDcmSR_modSRDocumentGeneral::kFlagCleared)
        return terms.cleared;
    return nullptr;
}

// A present flag becomes its term's value (case-sensitive), none for any other value; an absent one is kept.
void ReadFlag(CDcmSR_ModuleReader& reader, WORD element, const FlagTerms& terms, int& flag)
{
    CString value;
    if (!reader.ReadText(0x0040, element, value))
        return;
    // The comparison is exact, so "complete" or "COMPLETE " becomes kFlagNone.
    if (value == terms.set)
        flag = CDcmSR_modSRDocumentGeneral::kFlagSet;
    else if (value == terms.cleared)
        flag = CDcmSR_modSRDocumentGeneral::kFlagCleared;
    else
        flag = CDcmSR_modSRDocumentGeneral::kFlagNone;
}

void AppendFlag(CDcmObj_ItemList& list, WORD element, const FlagTerms& terms, int flag)
{
    const char* term = FlagTerm(terms, flag);
    // A flag without a term still appends the element, with an empty value.
    AppendText(list, 0x0040, element, DCMOBJ_VR_CS, term ? term : "");
}

// The flag's name in the dump: "Unknown" for none.
const char* FlagName(const FlagTerms& names, int flag)
{
    const char* name = FlagTerm(names, flag);
    // "Unknown" covers kFlagNone and any other value that is neither set nor cleared.
    return name ? name : "Unknown";
}

// Appends the list as a sequence element, also when it is empty.
template <class List>
HRESULT AppendListSequence(CDcmObj_ItemList& list, const List& items)
{
    // AddNew appends the element before WriteSequence fills it, so even an empty list adds an
    // element; the result is the WriteSequence HRESULT.
    return items.WriteSequence(list.AddNew());
}

template <class List>
CString TextOfList(const List& items)
{
    CString text;
    items.GetText(text);
    return text;
}

}  // namespace

CDcmSR_modSRDocumentGeneral::CDcmSR_modSRDocumentGeneral()
{
    Reset();
}

CDcmSR_modSRDocumentGeneral::~CDcmSR_modSRDocumentGeneral() = default;

// The six tagged lists are bound again to their sequence tags; the other five are only reset.
void CDcmSR_modSRDocumentGeneral::Reset()
{
    contentDateTime = NullDateTime();
    instanceNumber = 0;
    referencedInstances.Reset();
    verifyingObservers.Reset();
    participants.Reset();
    custodialOrganization.Reset();
    referencedRequests.Reset();
    ResetTaggedList(authorObservers, 0x0040, 0xA078);
    ResetTaggedList(predecessorDocuments, 0x0040, 0xA360);
    ResetTaggedList(performedProcedureCodes, 0x0040, 0xA372);
    ResetTaggedList(currentRequestedProcedureEvidence, 0x0040, 0xA375);
    ResetTaggedList(pertinentOtherEvidence, 0x0040, 0xA385);
    ResetTaggedList(identicalDocuments, 0x0040, 0xA525);
    completionFlag = kFlagNone;
    verificationFlag = kFlagNone;
    preliminaryFlag = kFlagNone;
    completionFlagDescription.Empty();
}

HRESULT CDcmSR_modSRDocumentGeneral::ReadDataset(CDcmObj_ItemList* list, int bExtract)
{
    if (!list)
        return E_INVALIDARG;
    CDcmSR_ModuleReader reader(*list, bExtract == 1);
    // Cleared first so that a missing content date leaves the date-time absent; the time is then
    // set on the date's days.
    contentDateTime = NullDateTime();
    reader.ReadDate(0x0008, 0x0023, contentDateTime);
    reader.ReadTime(0x0008, 0x0033, contentDateTime);
    // An absent sequence leaves the list as it was, so items from before stay unless Reset ran
    // first.
    reader.ReadPresentSequence(0x0008, 0x114A, referencedInstances);
    CString number;
    // An absent or empty number gives 0; text that ScanInteger does not accept returns E_FAIL at
    // once, leaving later attributes unread while earlier ones are already set or extracted.
    reader.ReadText(0x0020, 0x0013, number);
    if (number.IsEmpty())
        instanceNumber = 0;
    else if (!ScanInteger(number, instanceNumber))
        return E_FAIL;
    reader.ReadPresentSequence(0x0040, 0xA073, verifyingObservers);
    reader.ReadPresentSequence(0x0040, 0xA078, authorObservers);
    reader.ReadPresentSequence(0x0040, 0xA07A, participants);
    reader.ReadPresentSequence(0x0040, 0xA07C, custodialOrganization);
    reader.ReadPresentSequence(0x0040, 0xA360, predecessorDocuments);
    reader.ReadPresentSequence(0x0040, 0xA370, referencedRequests);
    reader.ReadPresentSequence(0x0040, 0xA372, performedProcedureCodes);
    reader.ReadPresentSequence(0x0040, 0xA375, currentRequestedProcedureEvidence);
    reader.ReadPresentSequence(0x0040, 0xA385, pertinentOtherEvidence);
    // An absent flag keeps its current value; any value other than the two terms becomes
    // kFlagNone.
    ReadFlag(reader, 0xA491, kCompletionTerms, completionFlag);
    CString description;
    // The description changes only when the element is present, and then it becomes the text read,
    // empty or not.
    if (reader.ReadText(0x0040, 0xA492, description))
        completionFlagDescription = description;
    ReadFlag(reader, 0xA493, kVerificationTerms, verificationFlag);
    ReadFlag(reader, 0xA496, kPreliminaryTerms, preliminaryFlag);
    reader.ReadPresentSequence(0x0040, 0xA525, identicalDocuments);
    return S_OK;
}

HRESULT CDcmSR_modSRDocumentGeneral::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    if (!bAppend)
        list->RemoveAll();
    // Date and time are always appended, both from contentDateTime.
    AppendText(*list, 0x0008, 0x0023, DCMOBJ_VR_DA, FormatDateTime(contentDateTime, "%Y%m%d"));
    AppendText(*list, 0x0008, 0x0033, DCMOBJ_VR_TM, FormatDateTime(contentDateTime, "%H%M%S"));
    // result starts with the first sequence's HRESULT and collects failures from the sequences
    // after it.
    HRESULT result = AppendListSequence(*list, referencedInstances);
    CString number;
    // The instance number is always written, 0 as "0".
    number.Format("%d", instanceNumber);
    AppendText(*list, 0x0020, 0x0013, DCMOBJ_VR_IS, number);
    // The elements of a braced initializer list are evaluated left to right, so the nine sequences
    // are appended in this tag order, each one even after a failure; result ends as the last
    // failing HRESULT.
    for (const HRESULT sequence :
         {AppendListSequence(*list, verifyingObservers), AppendListSequence(*list, authorObservers),
          AppendListSequence(*list, participants), AppendListSequence(*list, custodialOrganization),
          AppendListSequence(*list, predecessorDocuments), AppendListSequence(*list, referencedRequests),
          AppendListSequence(*list, performedProcedureCodes),
          AppendListSequence(*list, currentRequestedProcedureEvidence),
          AppendListSequence(*list, pertinentOtherEvidence)})
        if (FAILED(sequence))
            result = sequence;
    // Each flag element is always appended, with an empty value for a flag without a term.
    AppendFlag(*list, 0xA491, kCompletionTerms, completionFlag);
    AppendTextIfSet(*list, 0x0040, 0xA492, DCMOBJ_VR_LO, completionFlagDescription);
    AppendFlag(*list, 0xA493, kVerificationTerms, verificationFlag);
    AppendFlag(*list, 0xA496, kPreliminaryTerms, preliminaryFlag);
    const HRESULT identical = AppendListSequence(*list, identicalDocuments);
    // An earlier failure takes precedence; otherwise the identical documents' HRESULT is returned.
    return FAILED(result) ? result : identical;
}

HRESULT CDcmSR_modSRDocumentGeneral::GetText(CString& text) const
{
    text.Empty();
    // An absent date-time prints only its label.
    if (IsDateTimeAbsent(contentDateTime))
        text += "Content Date Time:\n";
    else
        text += contentDateTime.Format("Content Date Time: %d.%m.%Y %H:%M:%S\n");
    text.AppendFormat("Instance N.: %d\n", instanceNumber);
    // A flag without a name prints as "Unknown".
    text.AppendFormat("Completion Flag: %s Desc: %s\n", FlagName(kCompletionNames, completionFlag),
                      completionFlagDescription);
    text.AppendFormat("Preliminary Flag: %s\n", FlagName(kPreliminaryNames, preliminaryFlag));
    text.AppendFormat("Verification Flag: %s\n", FlagName(kVerificationNames, verificationFlag));
    // Each list is dumped through its own GetText, read into a CString.
    text.AppendFormat("Verifyng Observer: %s\n", TextOfList(verifyingObservers));
    text.AppendFormat("Author Observer: %s\n", TextOfList(authorObservers));
    text.AppendFormat("Participant: %s\n", TextOfList(participants));
    text.AppendFormat("Custodial Organization: %s\n", TextOfList(custodialOrganization));
    text.AppendFormat("Predecessor Documents: %s\n", TextOfList(predecessorDocuments));
    text.AppendFormat("Ref Instance: %s\n", TextOfList(referencedInstances));
    text.AppendFormat("Ref Request: %s\n", TextOfList(referencedRequests));
    text.AppendFormat("Performed Proc: %s\n", TextOfList(performedProcedureCodes));
    text.AppendFormat("Current Req Proc Evidence: %s\n", TextOfList(currentRequestedProcedureEvidence));
    text.AppendFormat("Pertinent Other Evidence: %s\n", TextOfList(pertinentOtherEvidence));
    text.AppendFormat("Identical Documents: %s\n", TextOfList(identicalDocuments));
    return S_OK;
}

}  // namespace Dicom::DicomSR
