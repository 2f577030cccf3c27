// The SR Document Series module: the Modality "SR", the Series Number, the series date-time,
// sequences, round trip and dump.
#include "dicom/sr/modules/CDcmSR_modSRDocumentSeries.h"

#include "ModuleTestData.h"

#include <gtest/gtest.h>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// Tags of the elements the series module writes, in ascending order; the write tests compare
// against these.
constexpr Tag kSeriesDate{0x0008, 0x0021};
constexpr Tag kSeriesTime{0x0008, 0x0031};
constexpr Tag kModality{0x0008, 0x0060};
constexpr Tag kDescription{0x0008, 0x103E};
constexpr Tag kDescriptionCodes{0x0008, 0x103F};
constexpr Tag kSteps{0x0008, 0x1111};
constexpr Tag kSeriesUID{0x0020, 0x000E};
constexpr Tag kSeriesNumber{0x0020, 0x0011};

// One element per attribute, in ascending tag order. The steps item holds only a referenced SOP
// Class UID (0008,1150), so the dump shows an empty SOP.In.UID.
void AddFullSeries(CDcmObj_ItemList& list)
{
    AddText(list, 0x0008, 0x0021, DCMOBJ_VR_DA, "20150528");
    AddText(list, 0x0008, 0x0031, DCMOBJ_VR_TM, "103000");
    AddText(list, 0x0008, 0x0060, DCMOBJ_VR_CS, "SR");
    AddText(list, 0x0008, 0x103E, DCMOBJ_VR_LO, "Dose");
    AddCodeSequence(list, 0x0008, 0x103F, {"DS"});
    CDcmObj_Item* steps = list.AddNew();
    steps->Set(0x0008, 0x1111, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    AddText(*steps->AddSqItem(), 0x0008, 0x1150, DCMOBJ_VR_UI, "1.2.840.10008.3.1.2.3.3");
    AddText(list, 0x0020, 0x000E, DCMOBJ_VR_UI, "1.2.3.4.6");
    AddText(list, 0x0020, 0x0011, DCMOBJ_VR_IS, "42");
}

// With extract flag 1, every attribute read is removed and the list ends empty. Date "20150528"
// and time "103000" combine into seriesDateTime. A null list gives E_INVALIDARG.
TEST(SRDocumentSeriesRead, ReadsEveryAttributeAndExtractsThem)
{
    CDcmObj_ItemList list;
    AddFullSeries(list);
    CDcmSR_modSRDocumentSeries module;
    EXPECT_EQ(module.ReadDataset(&list, 1), S_OK);
    EXPECT_EQ(module.seriesDateTime.Format("%Y%m%d%H%M%S").str(), "20150528103000");
    EXPECT_EQ(module.modality.str(), "SR");
    EXPECT_EQ(module.seriesDescription.str(), "Dose");
    ASSERT_EQ(module.seriesDescriptionCodes.GetItemCount(), 1);
    EXPECT_EQ(module.seriesDescriptionCodes.GetAt(0)->codeValue.str(), "DS");
    ASSERT_EQ(module.referencedPerformedProcedureSteps.GetItemCount(), 1);
    EXPECT_EQ(module.referencedPerformedProcedureSteps.GetAt(0)->referencedSOPClassUID.str(),
              "1.2.840.10008.3.1.2.3.3");
    EXPECT_EQ(module.seriesInstanceUID.str(), "1.2.3.4.6");
    EXPECT_EQ(module.seriesNumber, 42);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(module.ReadDataset(nullptr, 1), E_INVALIDARG);
}

// stored is the modality expected after the read. The module starts with "before", so a row can
// tell whether the element's value was taken.
struct ModalityCase {
    const char* name;
    const char* modality;  // null: absent
    HRESULT result;
    const char* stored;
};

class SRDocumentSeriesModalityTable : public testing::TestWithParam<ModalityCase> {};

// Only the exact value "SR" succeeds. A present non-SR value ("sr", "OT") is stored and then
// fails. An absent or empty value fails and leaves "before". Either failure ends the read before
// the Series Number, so seriesNumber stays 0 instead of 7.
TEST_P(SRDocumentSeriesModalityTable, OnlySRIsRead)
{
    const ModalityCase& c = GetParam();
    CDcmObj_ItemList list;
    if (c.modality)
        AddText(list, 0x0008, 0x0060, DCMOBJ_VR_CS, c.modality);
    AddText(list, 0x0020, 0x0011, DCMOBJ_VR_IS, "7");
    CDcmSR_modSRDocumentSeries module;
    module.modality = "before";
    EXPECT_EQ(module.ReadDataset(&list, 1), c.result);
    EXPECT_EQ(module.modality.str(), c.stored);
    EXPECT_EQ(module.seriesNumber, c.result == S_OK ? 7 : 0) << "a failure ends the read";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SRDocumentSeriesModalityTable,
    testing::Values(ModalityCase{"SR", "SR", S_OK, "SR"}, ModalityCase{"Absent", nullptr, E_FAIL, "before"},
                    ModalityCase{"Empty", "", E_FAIL, "before"}, ModalityCase{"LowerCase", "sr", E_FAIL, "sr"},
                    ModalityCase{"Other", "OT", E_FAIL, "OT"}),
    [](const testing::TestParamInfo<ModalityCase>& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* name;
    const char* number;  // null: absent
    HRESULT result;
    int read;
};

class SRDocumentSeriesNumberTable : public testing::TestWithParam<NumberCase> {};

// Modality "SR" comes first so the read goes on to the Series Number, which follows the same parse
// rules as the document module's Instance Number.
TEST_P(SRDocumentSeriesNumberTable, ScansALeadingDecimalNumber)
{
    const NumberCase& c = GetParam();
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0060, DCMOBJ_VR_CS, "SR");
    if (c.number)
        AddText(list, 0x0020, 0x0011, DCMOBJ_VR_IS, c.number);
    CDcmSR_modSRDocumentSeries module;
    // -5 survives only a failed parse; an absent or empty number sets 0.
    module.seriesNumber = -5;
    EXPECT_EQ(module.ReadDataset(&list, 0), c.result);
    EXPECT_EQ(module.seriesNumber, c.read);
}

// The number saturates at both ends: "-2147483649", one below the int minimum, gives the minimum,
// and "2147483647" is accepted exactly.
INSTANTIATE_TEST_SUITE_P(
    Rows, SRDocumentSeriesNumberTable,
    testing::Values(NumberCase{"Plain", "12", S_OK, 12}, NumberCase{"Signed", "-3", S_OK, -3},
                    NumberCase{"LeadingBlank", " 8", S_OK, 8}, NumberCase{"DigitsThenLetters", "12ab", S_OK, 12},
                    NumberCase{"Empty", "", S_OK, 0}, NumberCase{"Absent", nullptr, S_OK, 0},
                    NumberCase{"Letter", "a1", E_FAIL, -5},
                    NumberCase{"AboveTheIntRangeIsClamped", "99999999999", S_OK, 2147483647},
                    NumberCase{"BelowTheIntRangeIsClamped", "-2147483649", S_OK, -2147483647 - 1},
                    NumberCase{"IntMaximum", "2147483647", S_OK, 2147483647}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// tags lists every element expected in the output. time is the expected (0008,0031) text, empty
// when that element is not written.
struct SeriesWriteCase {
    const char* name;
    COleDateTime seriesDateTime;
    std::vector<Tag> tags;
    const char* time;
};

class SRDocumentSeriesWriteTable : public testing::TestWithParam<SeriesWriteCase> {};

// A null date-time omits both the date and the time element. A midnight value writes both, with
// the time "000000". With no description codes, (0008,103F) is left out in both rows.
TEST_P(SRDocumentSeriesWriteTable, WritesTheDateTimeOnlyWhenPresent)
{
    const SeriesWriteCase& c = GetParam();
    CDcmSR_modSRDocumentSeries module;
    module.seriesDateTime = c.seriesDateTime;
    CDcmObj_ItemList list;
    EXPECT_EQ(module.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), c.tags);
    EXPECT_EQ(ValueOf(list, 0x0008, 0x0031), c.time);
}

// The null status marks the series date-time as absent, which the write treats as "do not write
// date or time".
COleDateTime NullSeriesDateTime()
{
    COleDateTime dateTime;
    dateTime.SetStatus(COleDateTime::null);
    return dateTime;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SRDocumentSeriesWriteTable,
    testing::Values(SeriesWriteCase{"Absent",
                                    NullSeriesDateTime(),
                                    {kModality, kDescription, kSteps, kSeriesUID, kSeriesNumber},
                                    ""},
                    SeriesWriteCase{"Midnight",
                                    COleDateTime(2015, 5, 28, 0, 0, 0),
                                    {kSeriesDate, kSeriesTime, kModality, kDescription, kSteps, kSeriesUID,
                                     kSeriesNumber},
                                    "000000"}),
    [](const testing::TestParamInfo<SeriesWriteCase>& info) { return std::string(info.param.name); });

// Append TRUE keeps (0008,0016) at the head. A default module writes Modality "SR" even though its
// own modality field is empty, as the "Modality: " dump line shows. The description and series UID
// are written empty, the steps sequence empty with length 0, the Series Number as "0", and the
// description-code sequence not at all.
TEST(SRDocumentSeriesWrite, AResetModuleWritesSRAndAnEmptyStepSequence)
{
    CDcmSR_modSRDocumentSeries module;
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0016, DCMOBJ_VR_UI, "1.2");
    module.WriteDataset(&list, TRUE);
    EXPECT_EQ(list.GetHead()->GetGroup(), 0x0008);
    EXPECT_EQ(list.GetHead()->GetElement(), 0x0016);
    EXPECT_EQ(ValueOf(list, 0x0008, 0x0060), "SR");
    EXPECT_EQ(LengthOf(list, 0x0008, 0x103E), 0u);
    const CDcmObj_Item* steps = FindTag(list, 0x0008, 0x1111);
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->GetVR(), DCMOBJ_VR_SQ);
    EXPECT_EQ(steps->GetLength(), 0u);
    EXPECT_EQ(LengthOf(list, 0x0020, 0x000E), 0u);
    EXPECT_EQ(ValueOf(list, 0x0020, 0x0011), "0");
    EXPECT_FALSE(Has(list, 0x0008, 0x103F));
    CString text;
    module.GetText(text);
    EXPECT_NE(text.Find("Modality: \n"), -1) << text.str();
    EXPECT_EQ(module.WriteDataset(nullptr, TRUE), E_INVALIDARG);
}

// The round trip writes all eight elements in tag order. A second module reads and extracts them
// all, and the two dumps and date-times must match.
TEST(SRDocumentSeriesWrite, RoundTripKeepsEveryField)
{
    CDcmObj_ItemList source;
    AddFullSeries(source);
    CDcmSR_modSRDocumentSeries module;
    ASSERT_EQ(module.ReadDataset(&source, 0), S_OK);
    CDcmObj_ItemList written;
    ASSERT_EQ(module.WriteDataset(&written, FALSE), S_OK);
    EXPECT_EQ(Tags(written), (std::vector<Tag>{kSeriesDate, kSeriesTime, kModality, kDescription, kDescriptionCodes,
                                               kSteps, kSeriesUID, kSeriesNumber}));
    CDcmSR_modSRDocumentSeries read;
    ASSERT_EQ(read.ReadDataset(&written, 1), S_OK);
    EXPECT_TRUE(written.IsEmpty());
    CString expected;
    CString actual;
    module.GetText(expected);
    read.GetText(actual);
    EXPECT_EQ(actual.str(), expected.str());
    EXPECT_EQ(read.seriesDateTime, module.seriesDateTime);
    EXPECT_EQ(read.seriesNumber, 42);
}

// The dump order is date-time, series UID, number, description with its codes on the same line,
// modality, then the referenced steps. After Reset every value is empty, and the description line
// keeps two blanks before its newline.
TEST(SRDocumentSeriesText, ShowsEveryLine)
{
    CDcmObj_ItemList list;
    AddFullSeries(list);
    CDcmSR_modSRDocumentSeries module;
    module.ReadDataset(&list, 0);
    CString text;
    EXPECT_EQ(module.GetText(text), S_OK);
    EXPECT_EQ(text.str(), "Series Date Time: 28.05.2015 10:30:00\n"
                          "Series UID: 1.2.3.4.6\nSeries N.: 42\nSeries Desc: Dose Cd: DS Mn: Meaning DS Ds: DCM Vs: <>\n"
                          "Modality: SR\n"
                          "Ref Performed Proc Step: SOP.Cl.UID: 1.2.840.10008.3.1.2.3.3 SOP.In.UID: \n");
    module.Reset();
    module.GetText(text);
    EXPECT_EQ(text.str(), "Series Date Time:\nSeries UID: \nSeries N.: 0\nSeries Desc:  \nModality: \n"
                          "Ref Performed Proc Step: \n");
}

}  // namespace
}  // namespace Dicom::DicomSR
