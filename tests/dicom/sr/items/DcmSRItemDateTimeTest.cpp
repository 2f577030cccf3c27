// The date-time attributes of the sequence items: parsing DT values, writing them and the date line of a text.
#include "dicom/sr/items/DcmSRItemDateTime.h"

#include "SrItemsTestData.h"

#include <gtest/gtest.h>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// formatted is compared only for rows that parse. For the others, only the unchanged null status
// is checked.
struct ParseCase {
    const char* name;
    const char* text;
    bool parsed;
    const char* formatted;  // "%Y%m%d%H%M%S" of the result when parsed
};

class ItemDateTimeParseTable : public testing::TestWithParam<ParseCase> {};

// The value starts null, so a failed parse can be seen to leave it untouched. A successful parse
// must set the status to valid.
TEST_P(ItemDateTimeParseTable, TakesTheFirstFourteenCharacters)
{
    const ParseCase& c = GetParam();
    COleDateTime value;
    value.SetStatus(COleDateTime::null);
    EXPECT_EQ(ParseItemDateTime(c.text, value), c.parsed);
    if (c.parsed) {
        EXPECT_EQ(value.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(std::string(value.Format("%Y%m%d%H%M%S").GetString()), c.formatted);
    } else {
        EXPECT_EQ(value.GetStatus(), COleDateTime::null) << "a failed parse leaves the value alone";
    }
}

// Traced from the rows: the first fourteen characters must all be digits after one leading blank
// is skipped, and anything after them, such as a fraction or an offset, is ignored. Out-of-range
// fields carry over: month 13 of 2015 becomes January 2016, 30 February 2015 becomes 2 March, and
// hour 24 becomes the next day. Year 0 fails to parse.
INSTANTIATE_TEST_SUITE_P(
    Rows, ItemDateTimeParseTable,
    testing::Values(ParseCase{"Plain", "20150528103000", true, "20150528103000"},
                    ParseCase{"FractionAndOffsetIgnored", "20150528103000.123456+0100", true, "20150528103000"},
                    ParseCase{"DateOnly", "20150528", false, ""},
                    ParseCase{"ThirteenCharacters", "2015052810300", false, ""},
                    ParseCase{"NotNumbers", "2015XX28103000", false, ""},
                    ParseCase{"SignInTheMonth", "2015-528103000x", false, ""},
                    ParseCase{"BlankInTheMonth", "2015 528103000", false, ""},
                    ParseCase{"LeadingBlankSkipped", " 20150528103000", true, "20150528103000"},
                    ParseCase{"Empty", "", false, ""},
                    ParseCase{"MonthThirteenCarriesIntoTheYear", "20151328103000", true, "20160128103000"},
                    ParseCase{"ThirtiethOfFebruaryCarriesIntoMarch", "20150230000000", true, "20150302000000"},
                    ParseCase{"HourTwentyFourIsTheNextDay", "20151231240000", true, "20160101000000"},
                    ParseCase{"YearZeroCannotBeHeld", "00000101000000", false, ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// ReadItemDateTime sets the value to null before looking up the attribute. A miss therefore leaves
// null, even though the value started as 1 January 2001, and leaves the position unchanged.
TEST(ItemDateTimeRead, SetsNullBeforeTheLookupAndKeepsTheSearchPosition)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0040, 0xA027, DCMOBJ_VR_LO, "Org");
    AddText(list, 0x0040, 0xA030, DCMOBJ_VR_DT, "20150528103000");
    AddText(list, 0x0040, 0xA075, DCMOBJ_VR_PN, "Doe");
    COleDateTime value(2001, 1, 1, 0, 0, 0);
    POSITION position = nullptr;
    // (0040,A099) is not in the list, so the lookup misses and the position stays nullptr, the
    // start of the list.
    ReadItemDateTime(list, 0x0040, 0xA099, position, value);
    EXPECT_EQ(value.GetStatus(), COleDateTime::null) << "an absent attribute leaves the date-time null";
    EXPECT_EQ(position, nullptr);
    // A hit parses the DT value and advances the position past the found element. The next lookup
    // therefore starts at (0040,A075).
    ReadItemDateTime(list, 0x0040, 0xA030, position, value);
    EXPECT_EQ(value, COleDateTime(2015, 5, 28, 10, 30, 0));
    EXPECT_EQ(list.GetAt(position)->GetElement(), 0xA075) << "a hit leaves the position after the element";
}

// value is the date-time to write. written is the expected DT text, and line is the expected date
// line of the text form.
struct WriteCase {
    const char* name;
    COleDateTime value;
    const char* written;
    const char* line;
};

// Takes the value by copy and returns it with the given status, so the table rows can hold null
// and invalid values built in one expression.
COleDateTime WithStatus(COleDateTime value, COleDateTime::DateTimeStatus status)
{
    value.SetStatus(status);
    return value;
}

class ItemDateTimeWriteTable : public testing::TestWithParam<WriteCase> {};

// Appending always adds exactly one DT element. It holds fourteen digits for a valid value and is
// empty otherwise. The date line prints the label, a colon and, only for a valid value, the date
// and time.
TEST_P(ItemDateTimeWriteTable, WritesFourteenDigitsOrAnEmptyValueAndTheDateLine)
{
    const WriteCase& c = GetParam();
    CDcmObj_ItemList list;
    AppendItemDateTime(list, 0x0040, 0xA082, c.value);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead()->GetVR(), DCMOBJ_VR_DT);
    EXPECT_EQ(ValueOf(list, 0x0040, 0xA082), c.written);
    EXPECT_EQ(std::string(FormatItemDateLine("Participation date time", c.value).GetString()), c.line);
}

// A default-constructed COleDateTime is written and printed like null and invalid: an empty DT
// value and a label with nothing after the colon.
INSTANTIATE_TEST_SUITE_P(
    Rows, ItemDateTimeWriteTable,
    testing::Values(WriteCase{"Valid", COleDateTime(2015, 5, 28, 10, 30, 5), "20150528103005",
                              "Participation date time: 28.052015 10:30:05\n"},
                    WriteCase{"Null", WithStatus(COleDateTime(), COleDateTime::null), "",
                              "Participation date time:\n"},
                    WriteCase{"Invalid", WithStatus(COleDateTime(2015, 5, 28, 0, 0, 0), COleDateTime::invalid), "",
                              "Participation date time:\n"},
                    WriteCase{"ZeroCountsAsAbsent", COleDateTime(), "", "Participation date time:\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Dicom::DicomSR
