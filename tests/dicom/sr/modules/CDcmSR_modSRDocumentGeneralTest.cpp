// The SR Document General module: write order and presence, the flags, the Instance Number, sequences
// kept when absent, the shared search position, extract and append modes, round trip and dump.
#include "dicom/sr/modules/CDcmSR_modSRDocumentGeneral.h"

#include "dicom/sr/modules/DcmSRModuleFields.h"

#include "ModuleTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;
using Module = CDcmSR_modSRDocumentGeneral;

// Tags of the elements the module writes, in ascending order; the write tests compare Tags(list)
// against sequences of these constants.
constexpr Tag kContentDate{0x0008, 0x0023};
constexpr Tag kContentTime{0x0008, 0x0033};
constexpr Tag kReferencedInstances{0x0008, 0x114A};
constexpr Tag kInstanceNumber{0x0020, 0x0013};
constexpr Tag kVerifyingObservers{0x0040, 0xA073};
constexpr Tag kAuthorObservers{0x0040, 0xA078};
constexpr Tag kParticipants{0x0040, 0xA07A};
constexpr Tag kCustodialOrganization{0x0040, 0xA07C};
constexpr Tag kPredecessorDocuments{0x0040, 0xA360};
constexpr Tag kReferencedRequests{0x0040, 0xA370};
constexpr Tag kPerformedProcedureCodes{0x0040, 0xA372};
constexpr Tag kCurrentEvidence{0x0040, 0xA375};
constexpr Tag kPertinentEvidence{0x0040, 0xA385};
constexpr Tag kCompletionFlag{0x0040, 0xA491};
constexpr Tag kCompletionDescription{0x0040, 0xA492};
constexpr Tag kVerificationFlag{0x0040, 0xA493};
constexpr Tag kPreliminaryFlag{0x0040, 0xA496};
constexpr Tag kIdenticalDocuments{0x0040, 0xA525};

// Appends an SQ element of undefined length with no items and returns it, so callers can fill it
// through AddSqItem.
CDcmObj_Item* AddSequence(CDcmObj_ItemList& list, WORD group, WORD element)
{
    CDcmObj_Item* sequence = list.AddNew();
    sequence->Set(group, element, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    return sequence;
}

// Appends the sequence (0040,element) with one item that holds only a Study Instance UID
// (0020,000D). It serves the four study-reference sequences, whose items the tests read back as
// studyInstanceUID.
void AddStudyReference(CDcmObj_ItemList& list, WORD element, const std::string& studyUID)
{
    AddText(*AddSequence(list, 0x0040, element)->AddSqItem(), 0x0020, 0x000D, DCMOBJ_VR_UI, studyUID);
}

// Every attribute of the module, in ascending tag order.
void AddFullDocument(CDcmObj_ItemList& list)
{
    // Elements go in ascending tag order because the reader shares one search position between
    // attributes (see SharesOneSearchPosition); in another order some searches would miss.
    AddText(list, 0x0008, 0x0023, DCMOBJ_VR_DA, "20150528");
    AddText(list, 0x0008, 0x0033, DCMOBJ_VR_TM, "103000");
    CDcmObj_SqItem* instance = AddSequence(list, 0x0008, 0x114A)->AddSqItem();
    AddText(*instance, 0x0008, 0x1150, DCMOBJ_VR_UI, "1.2.840.10008.5.1.4.1.1.1.1");
    AddText(*instance, 0x0008, 0x1155, DCMOBJ_VR_UI, "1.2.3.10");
    AddText(list, 0x0020, 0x0013, DCMOBJ_VR_IS, "3");
    CDcmObj_SqItem* verifier = AddSequence(list, 0x0040, 0xA073)->AddSqItem();
    AddText(*verifier, 0x0040, 0xA027, DCMOBJ_VR_LO, "Clinic");
    AddText(*verifier, 0x0040, 0xA030, DCMOBJ_VR_DT, "20150528110000");
    AddText(*verifier, 0x0040, 0xA075, DCMOBJ_VR_PN, "Doe^Jane");
    // The author observer item holds only a person name (0040,A123), which the read test finds
    // again as personName.
    AddText(*AddSequence(list, 0x0040, 0xA078)->AddSqItem(), 0x0040, 0xA123, DCMOBJ_VR_PN, "Roe^Rick");
    // The participation type "ENT" is read back as kParticipationEnterer.
    AddText(*AddSequence(list, 0x0040, 0xA07A)->AddSqItem(), 0x0040, 0xA080, DCMOBJ_VR_CS, "ENT");
    AddText(*AddSequence(list, 0x0040, 0xA07C)->AddSqItem(), 0x0008, 0x0080, DCMOBJ_VR_LO, "Hospital");
    AddStudyReference(list, 0xA360, "1.2.3.1");
    AddText(*AddSequence(list, 0x0040, 0xA370)->AddSqItem(), 0x0008, 0x0050, DCMOBJ_VR_SH, "ACC7");
    // A single code item with code value "P5", read back into performedProcedureCodes.
    AddCodeSequence(list, 0x0040, 0xA372, {"P5"});
    AddStudyReference(list, 0xA375, "1.2.3.2");
    AddStudyReference(list, 0xA385, "1.2.3.3");
    AddText(list, 0x0040, 0xA491, DCMOBJ_VR_CS, "COMPLETE");
    AddText(list, 0x0040, 0xA492, DCMOBJ_VR_LO, "All done");
    AddText(list, 0x0040, 0xA493, DCMOBJ_VR_CS, "VERIFIED");
    AddText(list, 0x0040, 0xA496, DCMOBJ_VR_CS, "FINAL");
    AddStudyReference(list, 0xA525, "1.2.3.4");
}

// Dumps the module through GetText. A result other than S_OK fails the calling test but does not
// stop it, and the text is still returned.
std::string TextOf(const Module& module)
{
    CString text;
    EXPECT_EQ(module.GetText(text), S_OK);
    return text.str();
}

// With extract flag 1, every element that was read is removed, so the list ends empty. The date
// "20150528" and the time "103000" combine into one contentDateTime, which formats as
// "20150528103000".
TEST(SRDocumentGeneralRead, ReadsEveryAttributeAndExtractsThem)
{
    CDcmObj_ItemList list;
    AddFullDocument(list);
    Module module;
    EXPECT_EQ(module.ReadDataset(&list, 1), S_OK);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(module.contentDateTime.Format("%Y%m%d%H%M%S").str(), "20150528103000");
    ASSERT_EQ(module.referencedInstances.GetItemCount(), 1);
    EXPECT_EQ(module.referencedInstances.GetAt(0)->sopInstanceReference.referencedSOPInstanceUID.str(), "1.2.3.10");
    EXPECT_EQ(module.instanceNumber, 3);
    ASSERT_EQ(module.verifyingObservers.GetItemCount(), 1);
    EXPECT_EQ(module.verifyingObservers.GetAt(0)->verifyingObserverName.str(), "Doe^Jane");
    ASSERT_EQ(module.authorObservers.GetItemCount(), 1);
    EXPECT_EQ(module.authorObservers.GetAt(0)->personName.str(), "Roe^Rick");
    ASSERT_EQ(module.participants.GetItemCount(), 1);
    EXPECT_EQ(module.participants.GetAt(0)->participationType, CDcmSR_ParticipantSqItem::kParticipationEnterer);
    ASSERT_EQ(module.custodialOrganization.GetItemCount(), 1);
    EXPECT_EQ(module.custodialOrganization.GetAt(0)->institutionName.str(), "Hospital");
    ASSERT_EQ(module.predecessorDocuments.GetItemCount(), 1);
    EXPECT_EQ(module.predecessorDocuments.GetAt(0)->studyInstanceUID.str(), "1.2.3.1");
    ASSERT_EQ(module.referencedRequests.GetItemCount(), 1);
    EXPECT_EQ(module.referencedRequests.GetAt(0)->accessionNumber.str(), "ACC7");
    ASSERT_EQ(module.performedProcedureCodes.GetItemCount(), 1);
    EXPECT_EQ(module.performedProcedureCodes.GetAt(0)->codeValue.str(), "P5");
    ASSERT_EQ(module.currentRequestedProcedureEvidence.GetItemCount(), 1);
    EXPECT_EQ(module.currentRequestedProcedureEvidence.GetAt(0)->studyInstanceUID.str(), "1.2.3.2");
    ASSERT_EQ(module.pertinentOtherEvidence.GetItemCount(), 1);
    EXPECT_EQ(module.pertinentOtherEvidence.GetAt(0)->studyInstanceUID.str(), "1.2.3.3");
    EXPECT_EQ(module.completionFlag, Module::kFlagSet);
    EXPECT_EQ(module.completionFlagDescription.str(), "All done");
    EXPECT_EQ(module.verificationFlag, Module::kFlagSet);
    EXPECT_EQ(module.preliminaryFlag, Module::kFlagSet);
    ASSERT_EQ(module.identicalDocuments.GetItemCount(), 1);
    EXPECT_EQ(module.identicalDocuments.GetAt(0)->studyInstanceUID.str(), "1.2.3.4");
}

// Only flag value 1 extracts. Both 0 and 2 read every attribute (instanceNumber becomes 3) and
// leave the tag list exactly as it was.
TEST(SRDocumentGeneralRead, WithoutExtractTheListIsUnchanged)
{
    CDcmObj_ItemList list;
    AddFullDocument(list);
    const std::vector<Tag> before = Tags(list);
    Module module;
    EXPECT_EQ(module.ReadDataset(&list, 0), S_OK);
    EXPECT_EQ(Tags(list), before);
    EXPECT_EQ(module.instanceNumber, 3);
    EXPECT_EQ(module.ReadDataset(&list, 2), S_OK) << "only 1 extracts";
    EXPECT_EQ(Tags(list), before);
    EXPECT_EQ(module.ReadDataset(nullptr, 1), E_INVALIDARG);
}

// One flag row. read is the int the flag member should hold afterwards: 1 for the first term, 0
// for the second, -1 when the value matches neither. written is the text written back, empty for
// -1. line is a substring the dump must contain.
struct FlagCase {
    const char* name;
    Tag tag;
    const char* value;
    int read;
    const char* written;
    const char* line;
};

// Maps a flag tag to a pointer to its int member, so one table can drive all three flags. Any tag
// other than the completion and verification flags falls through to preliminaryFlag.
int Module::*FlagMember(const Tag& tag)
{
    if (tag == kCompletionFlag)
        return &Module::completionFlag;
    if (tag == kVerificationFlag)
        return &Module::verificationFlag;
    return &Module::preliminaryFlag;
}

class SRDocumentGeneralFlagTable : public testing::TestWithParam<FlagCase> {};

TEST_P(SRDocumentGeneralFlagTable, ReadsTheTwoTermsCaseSensitiveAndWritesThemBack)
{
    const FlagCase& c = GetParam();
    CDcmObj_ItemList list;
    AddText(list, c.tag.first, c.tag.second, DCMOBJ_VR_CS, c.value);
    Module module;
    // The flag is preset to kFlagCleared + 7, a value neither term can produce. Each row therefore
    // proves that the read overwrote it, and an unmatched term stores -1 instead of keeping the
    // preset.
    module.*FlagMember(c.tag) = Module::kFlagCleared + 7;
    ASSERT_EQ(module.ReadDataset(&list, 1), S_OK);
    EXPECT_EQ(module.*FlagMember(c.tag), c.read);
    CDcmObj_ItemList written;
    // The write result is not checked; only the flag element's text is compared against the row's
    // written value.
    module.WriteDataset(&written, FALSE);
    EXPECT_EQ(ValueOf(written, c.tag.first, c.tag.second), c.written);
    EXPECT_NE(TextOf(module).find(c.line), std::string::npos) << TextOf(module);
}

// Matching is exact and case-sensitive. "complete" and "Verified" give -1, and a term that belongs
// to another flag ("FINAL" under the completion tag) is not accepted. The completion line always
// carries "Desc: " followed by the description, which is empty here.
INSTANTIATE_TEST_SUITE_P(
    Rows, SRDocumentGeneralFlagTable,
    testing::Values(
        FlagCase{"Complete", kCompletionFlag, "COMPLETE", 1, "COMPLETE", "Completion Flag: Complete Desc: \n"},
        FlagCase{"Partial", kCompletionFlag, "PARTIAL", 0, "PARTIAL", "Completion Flag: Partial Desc: \n"},
        FlagCase{"CompleteInLowerCase", kCompletionFlag, "complete", -1, "", "Completion Flag: Unknown Desc: \n"},
        FlagCase{"CompletionEmpty", kCompletionFlag, "", -1, "", "Completion Flag: Unknown Desc: \n"},
        FlagCase{"CompletionOfAnotherFlag", kCompletionFlag, "FINAL", -1, "", "Completion Flag: Unknown Desc: \n"},
        FlagCase{"Verified", kVerificationFlag, "VERIFIED", 1, "VERIFIED", "Verification Flag: Verified\n"},
        FlagCase{"Unverified", kVerificationFlag, "UNVERIFIED", 0, "UNVERIFIED", "Verification Flag: Unverified\n"},
        FlagCase{"VerificationOther", kVerificationFlag, "Verified", -1, "", "Verification Flag: Unknown\n"},
        FlagCase{"Final", kPreliminaryFlag, "FINAL", 1, "FINAL", "Preliminary Flag: Final\n"},
        FlagCase{"Preliminary", kPreliminaryFlag, "PRELIMINARY", 0, "PRELIMINARY", "Preliminary Flag: Preliminary\n"},
        FlagCase{"PreliminaryEmpty", kPreliminaryFlag, "", -1, "", "Preliminary Flag: Unknown\n"}),
    [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// One Instance Number row. read is the instanceNumber expected after the read, which starts from
// -5.
struct NumberCase {
    const char* name;
    const char* number;  // null: absent
    HRESULT result;
    int read;
};

class SRDocumentGeneralNumberTable : public testing::TestWithParam<NumberCase> {};

// The Instance Number sits between attributes read before it (content date, referenced instances)
// and the completion flag read after it. A failed parse ends the read, so the earlier fields are
// already set while the completion flag stays -1.
TEST_P(SRDocumentGeneralNumberTable, ScansALeadingDecimalNumber)
{
    const NumberCase& c = GetParam();
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0023, DCMOBJ_VR_DA, "20150528");
    AddSequence(list, 0x0008, 0x114A)->AddSqItem();
    if (c.number)
        AddText(list, 0x0020, 0x0013, DCMOBJ_VR_IS, c.number);
    AddText(list, 0x0040, 0xA491, DCMOBJ_VR_CS, "COMPLETE");
    Module module;
    // The -5 preset survives only when parsing fails (the Letter row); an empty or absent number
    // sets 0.
    module.instanceNumber = -5;
    EXPECT_EQ(module.ReadDataset(&list, 0), c.result);
    EXPECT_EQ(module.instanceNumber, c.read);
    EXPECT_FALSE(IsDateTimeAbsent(module.contentDateTime)) << "read before the number";
    EXPECT_EQ(module.referencedInstances.GetItemCount(), 1) << "read before the number";
    EXPECT_EQ(module.completionFlag, c.result == S_OK ? 1 : -1) << "a failure ends the read";
}

// Blanks are skipped, a sign and the leading decimal digits are read, and trailing text is
// ignored: "12ab" gives 12. "a1" has no leading digit and gives E_FAIL. An out-of-range value
// saturates: "99999999999" gives 2147483647. INT_MIN is spelled -2147483647 - 1 because 2147483648
// does not fit in an int literal.
INSTANTIATE_TEST_SUITE_P(
    Rows, SRDocumentGeneralNumberTable,
    testing::Values(NumberCase{"Plain", "12", S_OK, 12}, NumberCase{"Signed", "-3", S_OK, -3},
                    NumberCase{"LeadingBlank", " 8", S_OK, 8}, NumberCase{"DigitsThenLetters", "12ab", S_OK, 12},
                    NumberCase{"Empty", "", S_OK, 0}, NumberCase{"Absent", nullptr, S_OK, 0},
                    NumberCase{"Letter", "a1", E_FAIL, -5},
                    NumberCase{"AboveTheIntRangeIsClamped", "99999999999", S_OK, 2147483647},
                    NumberCase{"IntMinimum", "-2147483648", S_OK, -2147483647 - 1}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// One sequence of the module: how to give the module an item in it and how many it holds.
struct SequenceCase {
    // Name and tag of the sequence under test.
    const char* name;
    Tag tag;
    // addItem puts one empty item into the module's list for this sequence; count returns how many
    // items that list holds.
    void (*addItem)(Module&);
    int (*count)(const Module&);
};

class SRDocumentGeneralSequenceTable : public testing::TestWithParam<SequenceCase> {};

// Covers three read cases for each sequence. An absent sequence leaves the module's items alone. A
// present one of length 0 clears them and is extracted. A present one with two items replaces the
// content. The write then emits the two-item sequence with undefined length.
TEST_P(SRDocumentGeneralSequenceTable, AnAbsentSequenceKeepsTheListAPresentOneReplacesIt)
{
    const SequenceCase& c = GetParam();
    Module module;
    c.addItem(module);
    CDcmObj_ItemList absent;
    // The Instance Number is the only element, so the sequence tag is absent from this list.
    AddText(absent, 0x0020, 0x0013, DCMOBJ_VR_IS, "1");
    ASSERT_EQ(module.ReadDataset(&absent, 1), S_OK);
    EXPECT_EQ(c.count(module), 1) << "absent: unchanged";

    CDcmObj_ItemList empty;
    // Length 0 and no items: the sequence is present but empty.
    empty.AddNew()->Set(c.tag.first, c.tag.second, DCMOBJ_VR_SQ, 0, nullptr);
    ASSERT_EQ(module.ReadDataset(&empty, 1), S_OK);
    EXPECT_EQ(c.count(module), 0) << "present with length 0: emptied";
    EXPECT_TRUE(empty.IsEmpty());

    CDcmObj_ItemList two;
    CDcmObj_Item* sequence = AddSequence(two, c.tag.first, c.tag.second);
    sequence->AddSqItem();
    sequence->AddSqItem();
    // Extract flag 0 here; the read replaces the module's 0 items with the 2 in the list.
    ASSERT_EQ(module.ReadDataset(&two, 0), S_OK);
    EXPECT_EQ(c.count(module), 2);

    CDcmObj_ItemList written;
    module.WriteDataset(&written, FALSE);
    const CDcmObj_Item* element = FindTag(written, c.tag.first, c.tag.second);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetSqItemCount(), 2);
    EXPECT_EQ(element->GetLength(), CDcmObj_Item::kUndefinedLength);
}

// Builds a row from a member name. Both lambdas capture nothing, so they convert to the plain
// function pointers that SequenceCase holds.
#define SEQUENCE_ROW(rowName, rowTag, member)                                                                        \
    SequenceCase                                                                                                     \
    {                                                                                                                \
        rowName, rowTag, [](Module& module) { module.member.AddNew(); },                                             \
            [](const Module& module) { return module.member.GetItemCount(); }                                        \
    }

INSTANTIATE_TEST_SUITE_P(
    Rows, SRDocumentGeneralSequenceTable,
    testing::Values(SEQUENCE_ROW("ReferencedInstances", kReferencedInstances, referencedInstances),
                    SEQUENCE_ROW("VerifyingObservers", kVerifyingObservers, verifyingObservers),
                    SEQUENCE_ROW("AuthorObservers", kAuthorObservers, authorObservers),
                    SEQUENCE_ROW("Participants", kParticipants, participants),
                    SEQUENCE_ROW("CustodialOrganization", kCustodialOrganization, custodialOrganization),
                    SEQUENCE_ROW("PredecessorDocuments", kPredecessorDocuments, predecessorDocuments),
                    SEQUENCE_ROW("ReferencedRequests", kReferencedRequests, referencedRequests),
                    SEQUENCE_ROW("PerformedProcedureCodes", kPerformedProcedureCodes, performedProcedureCodes),
                    SEQUENCE_ROW("CurrentEvidence", kCurrentEvidence, currentRequestedProcedureEvidence),
                    SEQUENCE_ROW("PertinentEvidence", kPertinentEvidence, pertinentOtherEvidence),
                    SEQUENCE_ROW("IdenticalDocuments", kIdenticalDocuments, identicalDocuments)),
    [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

#undef SEQUENCE_ROW

// Reading an empty list leaves the three flags and the description as they were. instanceNumber is
// set to 0 and contentDateTime to absent, so these two do not survive a read that lacks them.
TEST(SRDocumentGeneralRead, AbsentFlagsAndDescriptionKeepTheirValues)
{
    Module module;
    module.completionFlag = Module::kFlagSet;
    module.completionFlagDescription = "kept";
    module.verificationFlag = Module::kFlagCleared;
    module.preliminaryFlag = Module::kFlagSet;
    module.instanceNumber = 9;
    module.contentDateTime = COleDateTime(2015, 5, 28, 10, 30, 0);
    CDcmObj_ItemList list;
    ASSERT_EQ(module.ReadDataset(&list, 1), S_OK);
    EXPECT_EQ(module.completionFlag, Module::kFlagSet);
    EXPECT_EQ(module.completionFlagDescription.str(), "kept");
    EXPECT_EQ(module.verificationFlag, Module::kFlagCleared);
    EXPECT_EQ(module.preliminaryFlag, Module::kFlagSet);
    EXPECT_EQ(module.instanceNumber, 0) << "an absent Instance Number is 0";
    EXPECT_TRUE(IsDateTimeAbsent(module.contentDateTime)) << "the content date-time is read afresh";

    // A description that is present but empty clears the stored text, unlike an absent one.
    AddText(list, 0x0040, 0xA492, DCMOBJ_VR_LO, "");
    ASSERT_EQ(module.ReadDataset(&list, 1), S_OK);
    EXPECT_TRUE(module.completionFlagDescription.IsEmpty()) << "a present empty description empties it";
}

TEST(SRDocumentGeneralRead, SharesOneSearchPosition)
{
    // (0040,A493) stands before the completion flag and its description: its search starts after
    // the description and misses; the preliminary flag's search starts at the head again.
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0xA493, DCMOBJ_VR_CS, "VERIFIED");
    AddText(list, 0x0040, 0xA491, DCMOBJ_VR_CS, "COMPLETE");
    AddText(list, 0x0040, 0xA492, DCMOBJ_VR_LO, "why");
    AddText(list, 0x0040, 0xA496, DCMOBJ_VR_CS, "FINAL");
    Module module;
    // Preset to cleared, so a missed search shows as the untouched value rather than as a read
    // result.
    module.verificationFlag = Module::kFlagCleared;
    ASSERT_EQ(module.ReadDataset(&list, 0), S_OK);
    EXPECT_EQ(module.completionFlag, Module::kFlagSet);
    EXPECT_EQ(module.completionFlagDescription.str(), "why");
    EXPECT_EQ(module.verificationFlag, Module::kFlagCleared) << "not found";
    EXPECT_EQ(module.preliminaryFlag, Module::kFlagSet);

    // Sorting puts the tags in ascending order (A491, A492, A493, A496), which matches the read
    // order. Every search then hits, and extract mode empties the list.
    ASSERT_EQ(list.Sort(), S_OK);
    ASSERT_EQ(module.ReadDataset(&list, 1), S_OK);
    EXPECT_EQ(module.verificationFlag, Module::kFlagSet) << "found in a sorted list";
    EXPECT_TRUE(list.IsEmpty());
}

// A default module writes every tag in ascending order except the completion description, which an
// empty description leaves out: 17 elements. Each has length 0 and each sequence has no items. The
// only exception is the Instance Number, written as "0" with length 1.
TEST(SRDocumentGeneralWrite, AResetModuleWritesEverySequenceEmptyAndEveryFlagEmpty)
{
    Module module;
    CDcmObj_ItemList list;
    ASSERT_EQ(module.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kContentDate, kContentTime, kReferencedInstances, kInstanceNumber,
                                            kVerifyingObservers, kAuthorObservers, kParticipants,
                                            kCustodialOrganization, kPredecessorDocuments, kReferencedRequests,
                                            kPerformedProcedureCodes, kCurrentEvidence, kPertinentEvidence,
                                            kCompletionFlag, kVerificationFlag, kPreliminaryFlag,
                                            kIdenticalDocuments}));
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = list.GetFirst(position); item; item = list.GetNext(position)) {
        if (item->GetVR() == DCMOBJ_VR_SQ) {
            EXPECT_EQ(item->GetSqItemCount(), 0);
        }
        // Of the written tags, only the Instance Number is in group 0x0020, so the group alone
        // picks it out.
        const bool number = item->GetGroup() == 0x0020;
        EXPECT_EQ(item->GetLength(), number ? 1u : 0u) << std::hex << item->GetGroup() << "," << item->GetElement();
    }
    EXPECT_EQ(ValueOf(list, 0x0020, 0x0013), "0");
    EXPECT_EQ(FindTag(list, 0x0008, 0x114A)->GetVR(), DCMOBJ_VR_SQ);
    EXPECT_EQ(FindTag(list, 0x0040, 0xA491)->GetVR(), DCMOBJ_VR_CS);
    EXPECT_EQ(FindTag(list, 0x0008, 0x0023)->GetVR(), DCMOBJ_VR_DA);
    EXPECT_EQ(FindTag(list, 0x0008, 0x0033)->GetVR(), DCMOBJ_VR_TM);
    EXPECT_EQ(module.WriteDataset(nullptr, TRUE), E_INVALIDARG);
}

// Append TRUE keeps the existing (0008,0016) at the head, with the module's 17 elements after it:
// 18 in all. Append FALSE empties the list first, which leaves 17 with the content date at the
// head.
TEST(SRDocumentGeneralWrite, AppendKeepsTheListAndWithoutItTheListIsEmptiedFirst)
{
    Module module;
    module.instanceNumber = 4;
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0016, DCMOBJ_VR_UI, "1.2");
    ASSERT_EQ(module.WriteDataset(&list, TRUE), S_OK);
    EXPECT_EQ(Tags(list).front(), (Tag{0x0008, 0x0016}));
    EXPECT_EQ(Tags(list).size(), 18u);
    ASSERT_EQ(module.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list).front(), kContentDate);
    EXPECT_EQ(Tags(list).size(), 17u);
    EXPECT_EQ(ValueOf(list, 0x0020, 0x0013), "4");
}

// A non-empty description is written as LO. The 13 tags before the completion flag take indices 0
// to 12 and the flag takes 13, so the description lands at 14. A midnight date-time still writes
// the time element, as "000000".
TEST(SRDocumentGeneralWrite, TheDescriptionAndTheDateTimeAreWrittenWhenSet)
{
    Module module;
    module.completionFlagDescription = "Reason";
    module.contentDateTime = COleDateTime(2015, 5, 28, 0, 0, 0);
    CDcmObj_ItemList list;
    ASSERT_EQ(module.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(ValueOf(list, 0x0040, 0xA492), "Reason");
    EXPECT_EQ(FindTag(list, 0x0040, 0xA492)->GetVR(), DCMOBJ_VR_LO);
    EXPECT_EQ(ValueOf(list, 0x0008, 0x0023), "20150528");
    EXPECT_EQ(ValueOf(list, 0x0008, 0x0033), "000000");
    const std::vector<Tag> tags = Tags(list);
    EXPECT_EQ(tags[14], kCompletionDescription) << "between the completion and the verification flags";
}

// The full document is read without extract and written back. The output has the source's tag
// order because both are ascending. A second module then reads and extracts everything, and the
// two dumps must match.
TEST(SRDocumentGeneralWrite, RoundTripKeepsEveryField)
{
    CDcmObj_ItemList source;
    AddFullDocument(source);
    Module module;
    ASSERT_EQ(module.ReadDataset(&source, 0), S_OK);
    CDcmObj_ItemList written;
    ASSERT_EQ(module.WriteDataset(&written, FALSE), S_OK);
    EXPECT_EQ(Tags(written), Tags(source));
    Module read;
    ASSERT_EQ(read.ReadDataset(&written, 1), S_OK);
    EXPECT_TRUE(written.IsEmpty());
    EXPECT_EQ(TextOf(read), TextOf(module));
    EXPECT_EQ(read.contentDateTime, module.contentDateTime);
    EXPECT_EQ(read.instanceNumber, 3);
    EXPECT_EQ(read.completionFlagDescription.str(), "All done");
    EXPECT_EQ(read.participants.GetAt(0)->participationType, CDcmSR_ParticipantSqItem::kParticipationEnterer);
    // After reading, the author sequence member still carries its own element, 0xA078.
    EXPECT_EQ(read.authorObservers.GetElement(), 0xA078);
}

// The dump follows its own line order rather than tag order: the flags appear as completion,
// preliminary, verification, then the sequences in a fixed order. The labels are compared
// verbatim.
TEST(SRDocumentGeneralText, ShowsEveryLine)
{
    Module module;
    EXPECT_EQ(TextOf(module), "Content Date Time:\nInstance N.: 0\nCompletion Flag: Unknown Desc: \n"
                              "Preliminary Flag: Unknown\nVerification Flag: Unknown\nVerifyng Observer: \n"
                              "Author Observer: \nParticipant: \nCustodial Organization: \n"
                              "Predecessor Documents: \nRef Instance: \nRef Request: \nPerformed Proc: \n"
                              "Current Req Proc Evidence: \nPertinent Other Evidence: \nIdentical Documents: \n");
    // The date-time is shown as dd.mm.yyyy hh:mm:ss, e.g. 28.05.2015 10:30:05, and a negative
    // Instance Number prints as is. Each sequence item adds its own text plus an extra newline, so
    // the two identical-document items give two blocks.
    module.contentDateTime = COleDateTime(2015, 5, 28, 10, 30, 5);
    module.instanceNumber = -2;
    module.completionFlag = Module::kFlagCleared;
    module.completionFlagDescription = "Half";
    module.preliminaryFlag = Module::kFlagCleared;
    module.verificationFlag = Module::kFlagSet;
    module.custodialOrganization.AddNew()->institutionName = "Hospital";
    module.predecessorDocuments.AddNew()->studyInstanceUID = "1.2.3";
    module.identicalDocuments.AddNew()->studyInstanceUID = "4.5";
    module.identicalDocuments.AddNew()->studyInstanceUID = "6.7";
    // A code item prints its value, meaning and designator, and its empty version shows as "<>".
    CDcmObj_CodeSequenceMc* code = module.performedProcedureCodes.AddNew();
    code->codeValue = "P5";
    code->codeMeaning = "Meaning P5";
    code->codingSchemeDesignator = "DCM";
    EXPECT_EQ(TextOf(module), "Content Date Time: 28.05.2015 10:30:05\nInstance N.: -2\n"
                              "Completion Flag: Partial Desc: Half\nPreliminary Flag: Preliminary\n"
                              "Verification Flag: Verified\nVerifyng Observer: \nAuthor Observer: \nParticipant: \n"
                              "Custodial Organization: Inst. Name: Hospital \n\n"
                              "Predecessor Documents: Ref Serie \nStudy Inst. UID: 1.2.3\n\n"
                              "Ref Instance: \nRef Request: \n"
                              "Performed Proc: Cd: P5 Mn: Meaning P5 Ds: DCM Vs: <>\n"
                              "Current Req Proc Evidence: \nPertinent Other Evidence: \n"
                              "Identical Documents: Ref Serie \nStudy Inst. UID: 4.5\n\nRef Serie \nStudy Inst. UID: 6.7\n\n");
}

// Reset after a full read must give the same dump as a new module and empty the study-reference
// lists. Each sequence member keeps its group and element, so later writes still emit the right
// tags.
TEST(SRDocumentGeneralReset, EmptiesEveryFieldAndRetagsTheTaggedLists)
{
    CDcmObj_ItemList list;
    AddFullDocument(list);
    Module module;
    ASSERT_EQ(module.ReadDataset(&list, 1), S_OK);
    module.Reset();
    EXPECT_EQ(TextOf(module), TextOf(Module()));
    EXPECT_TRUE(IsDateTimeAbsent(module.contentDateTime));
    EXPECT_EQ(module.completionFlag, Module::kFlagNone);
    for (const auto* tagged : {&module.predecessorDocuments, &module.currentRequestedProcedureEvidence,
                               &module.pertinentOtherEvidence, &module.identicalDocuments}) {
        EXPECT_TRUE(tagged->IsEmpty());
    }
    EXPECT_EQ(module.authorObservers.GetGroup(), 0x0040);
    EXPECT_EQ(module.authorObservers.GetElement(), 0xA078);
    EXPECT_EQ(module.predecessorDocuments.GetElement(), 0xA360);
    EXPECT_EQ(module.performedProcedureCodes.GetElement(), 0xA372);
    EXPECT_EQ(module.currentRequestedProcedureEvidence.GetElement(), 0xA375);
    EXPECT_EQ(module.pertinentOtherEvidence.GetElement(), 0xA385);
    EXPECT_EQ(module.identicalDocuments.GetElement(), 0xA525);
}

}  // namespace
}  // namespace Dicom::DicomSR
