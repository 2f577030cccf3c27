// CDcmSR_ReferencedRequestSqItem: write order and presence rules, reading with one search position, round trips and the text.
#include "dicom/sr/items/CDcmSR_ReferencedRequestSqItem.h"

#include "SrItemsTestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// The tags are listed in ascending order. That matches both the write order and the order in which
// ReadDataset searches the list.
constexpr Tag kAccession{0x0008, 0x0050};
constexpr Tag kIssuer{0x0008, 0x0051};
constexpr Tag kStudies{0x0008, 0x1110};
constexpr Tag kStudyUID{0x0020, 0x000D};
constexpr Tag kDescription{0x0032, 0x1060};
constexpr Tag kProcedureCodes{0x0032, 0x1064};
constexpr Tag kPlacerIdentifier{0x0040, 0x0026};
constexpr Tag kFillerIdentifier{0x0040, 0x0027};
constexpr Tag kProcedureID{0x0040, 0x1001};
constexpr Tag kReason{0x0040, 0x1002};
constexpr Tag kReasonCodes{0x0040, 0x100A};
constexpr Tag kPlacerNumber{0x0040, 0x2016};
constexpr Tag kFillerNumber{0x0040, 0x2017};

// Appends a new designator to the given list and sets its local namespace entity ID and universal
// entity ID type. The text test expects types 3, 0 and 4 to print as ISO, DNS and URI.
void AddDesignator(CDcmObj_MacroList<CDcmObj_HL7v2HrchDesignatorMc>& list, const char* id, int type)
{
    CDcmObj_HL7v2HrchDesignatorMc* designator = list.AddNew();
    designator->localNamespaceEntityID = id;
    designator->universalEntityIDType = type;
}

// Sets all thirteen attributes, the five optional ones included, with one item in each list. Only
// the reason codes carry a coding scheme version, so the text shows both "2" and "<>".
void FillRequest(CDcmSR_ReferencedRequestSqItem& request)
{
    request.accessionNumber = "A123";
    AddDesignator(request.issuerOfAccessionNumber, "RIS", 3);
    CDcmObj_SOPInstanceRefMc* study = request.referencedStudies.AddNew();
    study->referencedSOPClassUID = "1.2.840.10008.3.1.2.3.1";
    study->referencedSOPInstanceUID = "1.2.3.4";
    request.studyInstanceUID = "1.2.3";
    request.requestedProcedureDescription = "Coronary angiography";
    request.requestedProcedureCodes.SetSingle("P-1", "Angio", "99LOCAL", nullptr);
    AddDesignator(request.orderPlacerIdentifier, "HIS", 0);
    AddDesignator(request.orderFillerIdentifier, "PACS", 4);
    request.requestedProcedureID = "RP7";
    request.reasonForRequestedProcedure = "Chest pain";
    request.reasonCodes.SetSingle("R-1", "Pain", "99LOCAL", "2");
    request.placerOrderNumber = "PO-1";
    request.fillerOrderNumber = "FO-1";
}

// A new item writes eight attributes even when empty: accession, referenced studies, study UID,
// description, procedure codes, procedure ID, and the placer and filler order numbers. The two
// sequences get VR SQ with no items.
TEST(ReferencedRequestWrite, NewItemWritesTheEightAlwaysPresentAttributesEmpty)
{
    CDcmSR_ReferencedRequestSqItem request;
    CDcmObj_ItemList list;
    EXPECT_EQ(request.WriteDataset(&list, FALSE), S_OK);
    const std::vector<Tag> always{kAccession,       kStudies,     kStudyUID,     kDescription,
                                  kProcedureCodes, kProcedureID, kPlacerNumber, kFillerNumber};
    EXPECT_EQ(Tags(list), always);
    EXPECT_EQ(EmptyTags(list), always);
    EXPECT_EQ(FindElement(list, 0x0008, 0x1110)->GetVR(), DCMOBJ_VR_SQ);
    EXPECT_EQ(FindElement(list, 0x0032, 0x1064)->GetVR(), DCMOBJ_VR_SQ);
}

// Thirteen is the eight always-present attributes plus the five optional ones. The optional ones
// are interleaved in tag order, not appended at the end.
TEST(ReferencedRequestWrite, FullItemWritesThirteenAttributesInTagOrder)
{
    CDcmSR_ReferencedRequestSqItem request;
    FillRequest(request);
    CDcmObj_ItemList list;
    request.WriteDataset(&list, FALSE);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kAccession, kIssuer, kStudies, kStudyUID, kDescription, kProcedureCodes,
                                            kPlacerIdentifier, kFillerIdentifier, kProcedureID, kReason, kReasonCodes,
                                            kPlacerNumber, kFillerNumber}));
    EXPECT_EQ(ValueOf(list, 0x0040, 0x2017), "FO-1");
    // Placer order number is written as LO and study UID as UI, checked here because their VRs are
    // chosen by the item, not taken from the input.
    EXPECT_EQ(FindElement(list, 0x0040, 0x2016)->GetVR(), DCMOBJ_VR_LO);
    EXPECT_EQ(FindElement(list, 0x0020, 0x000D)->GetVR(), DCMOBJ_VR_UI);
}

// set makes exactly one optional attribute non-empty, and tag is the attribute it should bring
// into the write.
struct OptionalCase {
    const char* name;
    std::function<void(CDcmSR_ReferencedRequestSqItem&)> set;
    Tag tag;
};

class ReferencedRequestOptionalTable : public testing::TestWithParam<OptionalCase> {};

// Writes twice into the same list. The second, non-append write replaces the first, so the count
// is the eight always-present attributes plus the one optional attribute, that is 9, instead of
// accumulating.
TEST_P(ReferencedRequestOptionalTable, OptionalAttributeIsWrittenOnlyWhenSet)
{
    const OptionalCase& c = GetParam();
    CDcmSR_ReferencedRequestSqItem request;
    CDcmObj_ItemList list;
    request.WriteDataset(&list, FALSE);
    // A new item must leave the optional tag out entirely, not write it empty.
    EXPECT_EQ(FindElement(list, c.tag.first, c.tag.second), nullptr);
    c.set(request);
    request.WriteDataset(&list, FALSE);
    EXPECT_NE(FindElement(list, c.tag.first, c.tag.second), nullptr);
    EXPECT_EQ(list.GetCount(), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReferencedRequestOptionalTable,
    testing::Values(
        OptionalCase{"IssuerOfAccessionNumber",
                     [](CDcmSR_ReferencedRequestSqItem& r) { AddDesignator(r.issuerOfAccessionNumber, "RIS", 3); },
                     kIssuer},
        OptionalCase{"OrderPlacerIdentifier",
                     [](CDcmSR_ReferencedRequestSqItem& r) { AddDesignator(r.orderPlacerIdentifier, "HIS", 0); },
                     kPlacerIdentifier},
        OptionalCase{"OrderFillerIdentifier",
                     [](CDcmSR_ReferencedRequestSqItem& r) { AddDesignator(r.orderFillerIdentifier, "PACS", 1); },
                     kFillerIdentifier},
        OptionalCase{"Reason", [](CDcmSR_ReferencedRequestSqItem& r) { r.reasonForRequestedProcedure = "Pain"; },
                     kReason},
        OptionalCase{"ReasonCodes",
                     [](CDcmSR_ReferencedRequestSqItem& r) { r.reasonCodes.SetSingle("R", "Pain", "99L", nullptr); },
                     kReasonCodes}),
    [](const testing::TestParamInfo<OptionalCase>& info) { return std::string(info.param.name); });

// In append mode, the existing (0008,0005) stays at the head and the eight always-present
// attributes follow it: 1 + 8 = 9.
TEST(ReferencedRequestWrite, AppendKeepsThePresentElementsAndNullListIsRefused)
{
    CDcmSR_ReferencedRequestSqItem request;
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    request.WriteDataset(&list, TRUE);
    EXPECT_EQ(list.GetCount(), 9);
    EXPECT_EQ(Tags(list).front(), (Tag{0x0008, 0x0005}));
    EXPECT_EQ(request.WriteDataset(nullptr, FALSE), E_INVALIDARG);
    EXPECT_EQ(request.ReadDataset(nullptr), E_INVALIDARG);
}

// Comparing the two texts checks every field at once. The explicit checks then single out nested
// values and confirm that reason codes keep their tag (0040,100A) after reading.
TEST(ReferencedRequestRoundTrip, EveryFieldAndNestedItemSurvivesTheStream)
{
    CDcmSR_ReferencedRequestSqItem written;
    FillRequest(written);
    CDcmSR_ReferencedRequestSqItem read;
    RoundTripThroughStream(written, read);
    EXPECT_EQ(TextOf(read), TextOf(written));
    EXPECT_EQ(read.accessionNumber, "A123");
    EXPECT_EQ(read.studyInstanceUID, "1.2.3");
    EXPECT_EQ(read.requestedProcedureDescription, "Coronary angiography");
    EXPECT_EQ(read.requestedProcedureID, "RP7");
    EXPECT_EQ(read.reasonForRequestedProcedure, "Chest pain");
    EXPECT_EQ(read.placerOrderNumber, "PO-1");
    EXPECT_EQ(read.fillerOrderNumber, "FO-1");
    ASSERT_EQ(read.issuerOfAccessionNumber.GetItemCount(), 1);
    EXPECT_EQ(read.issuerOfAccessionNumber.GetAt(0)->localNamespaceEntityID, "RIS");
    EXPECT_EQ(read.issuerOfAccessionNumber.GetAt(0)->universalEntityIDType, 3);
    ASSERT_EQ(read.referencedStudies.GetItemCount(), 1);
    EXPECT_EQ(read.referencedStudies.GetAt(0)->referencedSOPInstanceUID, "1.2.3.4");
    ASSERT_EQ(read.requestedProcedureCodes.GetItemCount(), 1);
    EXPECT_EQ(read.requestedProcedureCodes.GetAt(0)->codeMeaning, "Angio");
    ASSERT_EQ(read.orderPlacerIdentifier.GetItemCount(), 1);
    EXPECT_EQ(read.orderPlacerIdentifier.GetAt(0)->localNamespaceEntityID, "HIS");
    ASSERT_EQ(read.orderFillerIdentifier.GetItemCount(), 1);
    EXPECT_EQ(read.orderFillerIdentifier.GetAt(0)->universalEntityIDType, 4);
    ASSERT_EQ(read.reasonCodes.GetItemCount(), 1);
    EXPECT_EQ(read.reasonCodes.GetAt(0)->codingSchemeVersion, "2");
    EXPECT_EQ(read.reasonCodes.GetGroup(), 0x0040);
    EXPECT_EQ(read.reasonCodes.GetElement(), 0x100A);
}

// Leading and trailing blanks and a tab are trimmed. Reading does not remove or consume elements
// from the list.
TEST(ReferencedRequestRead, TrimsTheStrings)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0050, DCMOBJ_VR_SH, "  A123 ");
    AddText(list, 0x0020, 0x000D, DCMOBJ_VR_UI, "1.2.3 ");
    AddText(list, 0x0040, 0x2016, DCMOBJ_VR_LO, "\tPO-1");
    CDcmSR_ReferencedRequestSqItem request;
    EXPECT_EQ(request.ReadDataset(&list), S_OK);
    EXPECT_EQ(request.accessionNumber, "A123");
    EXPECT_EQ(request.studyInstanceUID, "1.2.3");
    EXPECT_EQ(request.placerOrderNumber, "PO-1");
    EXPECT_EQ(list.GetCount(), 3) << "reading leaves the list as it was";
}

// Reading searches forward from one position that each hit advances. The list holds (0040,2016)
// before (0040,100A), but the item looks for 100A first. It finds 100A at index 1, so the later
// search for 2016 starts after index 1 and misses it. The search for 2017 then finds it at index
// 2.
TEST(ReferencedRequestRead, AnAttributeBeforeThePreviousHitIsNotFound)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0x2016, DCMOBJ_VR_LO, "PO-1");
    CDcmObj_Item* reasons = AddSequence(list, 0x0040, 0x100A);
    AddCode(*reasons->AddSqItem(), "R-1", "99LOCAL", "Pain");
    AddText(list, 0x0040, 0x2017, DCMOBJ_VR_LO, "FO-1");
    CDcmSR_ReferencedRequestSqItem request;
    request.ReadDataset(&list);
    EXPECT_EQ(request.reasonCodes.GetItemCount(), 1);
    EXPECT_EQ(request.fillerOrderNumber, "FO-1");
    EXPECT_TRUE(request.placerOrderNumber.IsEmpty());
}

// Attributes absent from the list keep their previous values, such as the filler number FO-1 and
// the single reason code. A list present in the input replaces the old one whole, so procedure
// codes go from one item to two, with P-2 first.
TEST(ReferencedRequestRead, AbsentAttributesKeepTheirContentAndListsAreReplaced)
{
    CDcmSR_ReferencedRequestSqItem request;
    FillRequest(request);
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0050, DCMOBJ_VR_SH, "B456");
    CDcmObj_Item* codes = AddSequence(list, 0x0032, 0x1064);
    AddCode(*codes->AddSqItem(), "P-2", "99LOCAL", "CT");
    AddCode(*codes->AddSqItem(), "P-3", "99LOCAL", "MR");
    request.ReadDataset(&list);
    EXPECT_EQ(request.accessionNumber, "B456");
    EXPECT_EQ(request.fillerOrderNumber, "FO-1");
    ASSERT_EQ(request.requestedProcedureCodes.GetItemCount(), 2);
    EXPECT_EQ(request.requestedProcedureCodes.GetAt(0)->codeValue, "P-2");
    EXPECT_EQ(request.reasonCodes.GetItemCount(), 1);
}

// Clobbering the reason codes' tag shows that Reset restores the fixed tags: (0040,100A),
// (0008,0051) for the issuer and (0040,0026) for the placer identifier.
TEST(ReferencedRequestReset, EmptiesEveryMemberAndRestoresTheListTags)
{
    CDcmSR_ReferencedRequestSqItem request;
    FillRequest(request);
    request.reasonCodes.SetTag(0, 0);
    request.Reset();
    EXPECT_TRUE(request.accessionNumber.IsEmpty());
    EXPECT_TRUE(request.fillerOrderNumber.IsEmpty());
    EXPECT_EQ(request.referencedStudies.GetItemCount(), 0);
    EXPECT_EQ(request.orderFillerIdentifier.GetItemCount(), 0);
    EXPECT_EQ(request.reasonCodes.GetElement(), 0x100A);
    EXPECT_EQ(request.issuerOfAccessionNumber.GetElement(), 0x0051);
    EXPECT_EQ(request.orderPlacerIdentifier.GetElement(), 0x0026);
}

// A new item prints every label with an empty value. The "Ref Study " and "Req Proc " lines keep
// their trailing blank when the nested list is empty.
TEST(ReferencedRequestText, NewItemShowsTheSixLabelsWithEmptyValues)
{
    CDcmSR_ReferencedRequestSqItem request;
    EXPECT_EQ(TextOf(request), "Study UID: \nAccession N.:  Issuer: \n"
                               "Ref Study \n"
                               "Req Proc \nReq Proc ID:  Desc: \n"
                               "Reason for Req Proc:  \n"
                               "Placer Order N.:  Placer: \n"
                               "Filler Order N.:  Filler: \n");
}

// Each nested text follows its label on the same line. The absent procedure code version prints as
// "<>", and the unset universal entity ID prints empty after "Un.ID: ".
TEST(ReferencedRequestText, FilledItemShowsValuesAndNestedTexts)
{
    CDcmSR_ReferencedRequestSqItem request;
    FillRequest(request);
    EXPECT_EQ(TextOf(request),
              "Study UID: 1.2.3\nAccession N.: A123 Issuer: Un.En.ID.Ty: ISO Loc.ID: RIS Un.ID: \n"
              "Ref Study SOP.Cl.UID: 1.2.840.10008.3.1.2.3.1 SOP.In.UID: 1.2.3.4\n"
              "Req Proc Cd: P-1 Mn: Angio Ds: 99LOCAL Vs: <>\nReq Proc ID: RP7 Desc: Coronary angiography\n"
              "Reason for Req Proc: Chest pain Cd: R-1 Mn: Pain Ds: 99LOCAL Vs: 2\n"
              "Placer Order N.: PO-1 Placer: Un.En.ID.Ty: DNS Loc.ID: HIS Un.ID: \n"
              "Filler Order N.: FO-1 Filler: Un.En.ID.Ty: URI Loc.ID: PACS Un.ID: \n");
}

}  // namespace
}  // namespace Dicom::DicomSR
