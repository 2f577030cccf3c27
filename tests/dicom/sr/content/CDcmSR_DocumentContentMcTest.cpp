// Tests of the document content part: value types, values of every kind, numbers and containers.
#include "dicom/sr/content/CDcmSR_DocumentContentMc.h"

#include "DcmSRContentTestData.h"

#include <gtest/gtest.h>

#include <string>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;
using Dicom::DicomObjects::DCMOBJ_VR_CS;
using Dicom::DicomObjects::DCMOBJ_VR_DA;
using Dicom::DicomObjects::DCMOBJ_VR_DS;
using Dicom::DicomObjects::DCMOBJ_VR_DT;
using Dicom::DicomObjects::DCMOBJ_VR_PN;
using Dicom::DicomObjects::DCMOBJ_VR_TM;
using Dicom::DicomObjects::DCMOBJ_VR_UI;
using Dicom::DicomObjects::DCMOBJ_VR_UT;

// One row of the value-type table: the term put into the data set, the result ReadDataset must
// return, and the value type it must set. The value type is checked only when the result is S_OK.
struct ValueTypeCase {
    const char* name;
    const char* term;
    HRESULT result;
    DCMSR_VALUETYPE valueType;
};

class ValueTypeTermTest : public testing::TestWithParam<ValueTypeCase> {};

// Each data set holds nothing but the value type term, so the result depends on the term alone.
TEST_P(ValueTypeTermTest, ReadsTheTermTrimmedAndExactly)
{
    const ValueTypeCase& c = GetParam();
    CDcmObj_ItemList dataset;
    AddValueType(dataset, c.term);
    CDcmSR_DocumentContentMc content;
    // The second argument 0 is the non-extract mode; the extract tests further down pass 1, which
    // removes what was read.
    EXPECT_EQ(content.ReadDataset(&dataset, 0), c.result);
    // The failing rows carry 0 as their value type, which is never compared, because m_valueType
    // is checked only after a successful read.
    if (c.result == S_OK) {
        EXPECT_EQ(content.m_valueType, c.valueType);
    }
}

// The term is matched after blanks are trimmed (" CODE " reads as CODE), but the match is
// case-sensitive ("code" fails). An unknown term such as WAVEFORM and an empty term both give
// E_FAIL.
INSTANTIATE_TEST_SUITE_P(
    Terms, ValueTypeTermTest,
    testing::Values(ValueTypeCase{"Text", "TEXT", S_OK, DCMSR_VALUETYPE_TEXT},
                    ValueTypeCase{"Num", "NUM", S_OK, DCMSR_VALUETYPE_NUM},
                    ValueTypeCase{"CodeWithBlanks", " CODE ", S_OK, DCMSR_VALUETYPE_CODE},
                    ValueTypeCase{"DateTime", "DATETIME", S_OK, DCMSR_VALUETYPE_DATETIME},
                    ValueTypeCase{"Date", "DATE", S_OK, DCMSR_VALUETYPE_DATE},
                    ValueTypeCase{"Time", "TIME", S_OK, DCMSR_VALUETYPE_TIME},
                    ValueTypeCase{"UidRef", "UIDREF", S_OK, DCMSR_VALUETYPE_UIDREF},
                    ValueTypeCase{"PName", "PNAME", S_OK, DCMSR_VALUETYPE_PNAME},
                    ValueTypeCase{"Composite", "COMPOSITE", S_OK, DCMSR_VALUETYPE_COMPOSITE},
                    ValueTypeCase{"Image", "IMAGE", S_OK, DCMSR_VALUETYPE_IMAGE},
                    ValueTypeCase{"Container", "CONTAINER", S_OK, DCMSR_VALUETYPE_CONTAINER},
                    ValueTypeCase{"LowerCase", "code", E_FAIL, 0},
                    ValueTypeCase{"Unknown", "WAVEFORM", E_FAIL, 0},
                    ValueTypeCase{"Empty", "", E_FAIL, 0}),
    [](const testing::TestParamInfo<ValueTypeCase>& info) { return std::string(info.param.name); });

// A concept name alone is not enough, because the read fails when the value type is missing. A
// null data set gives E_INVALIDARG rather than E_FAIL, so the two failures can be told apart.
TEST(DocumentContentRead, FailsWithoutValueType)
{
    CDcmObj_ItemList dataset;
    AddCode(dataset, 0x0040, 0xA043, "113701", "DCM", "X-Ray Radiation Dose Report");
    CDcmSR_DocumentContentMc content;
    EXPECT_EQ(content.ReadDataset(&dataset, 0), E_FAIL);
    EXPECT_EQ(content.ReadDataset(nullptr, 0), E_INVALIDARG);
}

// An absent concept name leaves the one already set in place instead of clearing it. A TEXT item
// without its value element still reads with S_OK, but m_hasValue stays false.
TEST(DocumentContentRead, KeepsTheConceptNameWhenAbsent)
{
    CDcmSR_DocumentContentMc content;
    content.m_conceptName.SetSingle("121058", "Procedure Reported", "DCM", "01");
    CDcmObj_ItemList dataset;
    AddValueType(dataset, "TEXT");
    ASSERT_EQ(content.ReadDataset(&dataset, 0), S_OK);
    ASSERT_EQ(content.m_conceptName.GetCount(), 1);
    EXPECT_STREQ(content.m_conceptName.GetHead()->codeValue, "121058");
    EXPECT_FALSE(content.m_hasValue);
}

// One date case: the value type term, the element the text goes to, and whether a value must be
// taken. When it must, the last six fields give the expected year through second.
struct DateCase {
    const char* name;
    const char* term;
    WORD element;
    const char* text;
    bool hasValue;
    int year, month, day, hour, minute, second;
};

class DateValueReadTest : public testing::TestWithParam<DateCase> {};

TEST_P(DateValueReadTest, ScansTheFields)
{
    const DateCase& c = GetParam();
    CDcmObj_ItemList dataset;
    AddValueType(dataset, c.term);
    // The value is always added with VR DT whatever the kind, so the read picks the element by tag
    // and value type, not by the VR.
    AddText(dataset, 0x0040, c.element, DCMOBJ_VR_DT, c.text);
    CDcmSR_DocumentContentMc content;
    ASSERT_EQ(content.ReadDataset(&dataset, 0), S_OK);
    EXPECT_EQ(content.m_hasValue, c.hasValue);
    // A text that does not scan still reads with S_OK. Only m_hasValue shows the value was
    // dropped, so there are no fields to check.
    if (!c.hasValue)
        return;
    const COleDateTime& value = content.m_dateTimeValue;
    EXPECT_EQ(value.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(value.GetYear(), c.year);
    EXPECT_EQ(value.GetMonth(), c.month);
    EXPECT_EQ(value.GetDay(), c.day);
    EXPECT_EQ(value.GetHour(), c.hour);
    EXPECT_EQ(value.GetMinute(), c.minute);
    EXPECT_EQ(value.GetSecond(), c.second);
}

// Worked cases: the 7-digit date "2015052" takes its last digit as the day, giving 2015-05-02. A
// time alone lands on COleDateTime's zero date, 30 Dec 1899. The DT "201708" stops before the day,
// so no value is taken. Month 13 in "20151340" and hour 25 in "256000" are rejected rather than
// rolled over.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateValueReadTest,
    testing::Values(DateCase{"DateTime", "DATETIME", 0xA120, "20150528103000", true, 2015, 5, 28, 10, 30, 0},
                    DateCase{"Date", "DATE", 0xA121, "20150528", true, 2015, 5, 28, 0, 0, 0},
                    DateCase{"DateOfSevenDigitsTakesLastDigitAsDay", "DATE", 0xA121, "2015052", true, 2015, 5, 2,
                             0, 0, 0},
                    DateCase{"Time", "TIME", 0xA122, "103015", true, 1899, 12, 30, 10, 30, 15},
                    // DT may stop after any field from the day on; the missing ones are 0.
                    DateCase{"DateTimeToTheHour", "DATETIME", 0xA120, "2015052810", true, 2015, 5, 28, 10, 0, 0},
                    DateCase{"DateTimeOfADate", "DATETIME", 0xA120, "20170816", true, 2017, 8, 16, 0, 0, 0},
                    DateCase{"DateTimeOfAMonth", "DATETIME", 0xA120, "201708", false, 0, 0, 0, 0, 0, 0},
                    DateCase{"NotANumber", "DATE", 0xA121, "yesterday", false, 0, 0, 0, 0, 0, 0},
                    DateCase{"ImpossibleMonth", "DATE", 0xA121, "20151340", false, 0, 0, 0, 0, 0, 0},
                    DateCase{"ImpossibleHour", "TIME", 0xA122, "256000", false, 0, 0, 0, 0, 0, 0}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// Text kinds keep their value exactly as stored, blanks included, unlike the value type term,
// which is trimmed.
TEST(DocumentContentRead, TextKindsCopyTheValueUntrimmed)
{
    CDcmObj_ItemList dataset;
    AddValueType(dataset, "PNAME");
    AddText(dataset, 0x0040, 0xA123, DCMOBJ_VR_PN, " Doe^Jane ");
    CDcmSR_DocumentContentMc content;
    ASSERT_EQ(content.ReadDataset(&dataset, 0), S_OK);
    EXPECT_TRUE(content.m_hasValue);
    EXPECT_STREQ(content.m_textValue, " Doe^Jane ");
}

// A missing UIDREF value is not an error: the read returns S_OK and only m_hasValue is false.
TEST(DocumentContentRead, MissingValueIsNoFailure)
{
    CDcmObj_ItemList dataset;
    AddValueType(dataset, "UIDREF");
    CDcmSR_DocumentContentMc content;
    EXPECT_EQ(content.ReadDataset(&dataset, 0), S_OK);
    EXPECT_FALSE(content.m_hasValue);
}

// The referenced SOP sequence comes before the value type in the list, so the read must find
// attributes by tag, not by position. Of the two UIDs in the item, the one at 0x1155 is taken as
// the instance UID.
TEST(DocumentContentRead, ImageFindsItsReferenceBeforeTheValueType)
{
    CDcmObj_ItemList dataset;
    CDcmObj_SqItem* reference = AddSequence(dataset, 0x0008, 0x1199)->AddSqItem();
    AddText(*reference, 0x0008, 0x1150, DCMOBJ_VR_UI, "1.2.3");
    AddText(*reference, 0x0008, 0x1155, DCMOBJ_VR_UI, "4.5.6");
    AddValueType(dataset, "IMAGE");
    AddCode(dataset, 0x0040, 0xA043, "113795", "DCM", "Acquired Image");
    CDcmSR_DocumentContentMc content;
    ASSERT_EQ(content.ReadDataset(&dataset, 0), S_OK);
    EXPECT_TRUE(content.m_hasValue);
    ASSERT_EQ(content.m_referencedSop.GetCount(), 1);
    EXPECT_STREQ(content.m_referencedSop.GetHead()->referencedSOPInstanceUID, "4.5.6");
    EXPECT_EQ(content.m_conceptName.GetCount(), 1);
}

// In extract mode (1), every attribute the read uses is removed from the data set: the value type,
// the concept name and the concept code. The character set element 0x0005, which it does not use,
// is left as the only item.
TEST(DocumentContentRead, ExtractTakesWhatItReadsAndLeavesTheRest)
{
    CDcmObj_ItemList dataset;
    AddText(dataset, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    AddValueType(dataset, "CODE");
    AddCode(dataset, 0x0040, 0xA043, "113705", "DCM", "Scope of Accumulation");
    AddCode(dataset, 0x0040, 0xA168, "113014", "DCM", "Study");
    CDcmSR_DocumentContentMc content;
    ASSERT_EQ(content.ReadDataset(&dataset, 1), S_OK);
    EXPECT_TRUE(content.m_hasValue);
    EXPECT_STREQ(content.m_conceptCode.GetHead()->codeValue, "113014");
    ASSERT_EQ(dataset.GetCount(), 1);
    EXPECT_EQ(dataset.GetHead()->GetElement(), 0x0005);
}

// With mode 0 the data set keeps both of its items after the read.
TEST(DocumentContentRead, NonExtractLeavesTheDatasetWhole)
{
    CDcmObj_ItemList dataset;
    AddValueType(dataset, "CODE");
    AddCode(dataset, 0x0040, 0xA168, "113014", "DCM", "Study");
    CDcmSR_DocumentContentMc content;
    ASSERT_EQ(content.ReadDataset(&dataset, 0), S_OK);
    EXPECT_EQ(dataset.GetCount(), 2);
}

// A measured value sequence of length 0 with no items still counts as a value: m_hasValue is true
// and the numeric list is empty. The qualifier is read alongside it.
TEST(NumericRead, EmptyMeasuredValuesWithQualifier)
{
    CDcmObj_ItemList dataset;
    AddValueType(dataset, "NUM");
    dataset.AddNew()->Set(0x0040, 0xA300, Dicom::DicomObjects::DCMOBJ_VR_SQ, 0, nullptr);
    AddCode(dataset, 0x0040, 0xA301, "114010", "DCM", "Value unknown");
    CDcmSR_DocumentContentMc content;
    ASSERT_EQ(content.ReadDataset(&dataset, 0), S_OK);
    EXPECT_TRUE(content.m_hasValue);
    EXPECT_TRUE(content.m_numeric.IsEmpty());
    EXPECT_STREQ(content.m_numeric.m_qualifier.GetHead()->codeValue, "114010");
}

struct NumberCase {
    const char* name;
    const char* text;
    double value;
};

class NumericValueReadTest : public testing::TestWithParam<NumberCase> {};

// Each case builds one measured value item holding a UCUM unit and a DS number. No qualifier is
// added, so the qualifier list must stay empty.
TEST_P(NumericValueReadTest, ConvertsAsAtofInTheCLocale)
{
    const NumberCase& c = GetParam();
    CDcmObj_ItemList dataset;
    AddValueType(dataset, "NUM");
    CDcmObj_SqItem* measured = AddSequence(dataset, 0x0040, 0xA300)->AddSqItem();
    AddCode(*measured, 0x0040, 0x08EA, "Gy", "UCUM", "Gy");
    AddText(*measured, 0x0040, 0xA30A, DCMOBJ_VR_DS, c.text);
    CDcmSR_DocumentContentMc content;
    ASSERT_EQ(content.ReadDataset(&dataset, 0), S_OK);
    ASSERT_EQ(content.m_numeric.GetCount(), 1);
    EXPECT_DOUBLE_EQ(content.m_numeric.GetHead()->m_numericValue, c.value);
    EXPECT_STREQ(content.m_numeric.GetHead()->m_units.GetHead()->codeValue, "Gy");
    EXPECT_TRUE(content.m_numeric.m_qualifier.IsEmpty());
}

// Worked cases: leading blanks are skipped and "3e-2" gives 0.03. The conversion stops at the
// first character that cannot continue a number, so "4,75" gives 4.0, not 4.75. Text with no
// leading number, and the empty text, give 0.0.
INSTANTIATE_TEST_SUITE_P(Numbers, NumericValueReadTest,
                         testing::Values(NumberCase{"Plain", "1.5", 1.5}, NumberCase{"LeadingBlanks", "  2.25", 2.25},
                                         NumberCase{"Exponent", "3e-2", 0.03},
                                         NumberCase{"StopsAtComma", "4,75", 4.0},
                                         NumberCase{"Garbage", "abc", 0.0}, NumberCase{"Empty", "", 0.0}),
                         [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

// One container case: the input terms, the values read into m_continuity and m_templateId (-1
// means none), and the texts expected after writing back.
struct ContainerCase {
    const char* name;
    const char* continuity;  // null: absent
    const char* templateId;  // null: no Content Template Sequence
    int readContinuity;
    int readTemplate;
    const char* writtenContinuity;
    const char* writtenTemplate;  // "<absent>" when no sequence is written
};

class ContainerRoundTripTest : public testing::TestWithParam<ContainerCase> {};

TEST_P(ContainerRoundTripTest, ReadsAndWritesBack)
{
    const ContainerCase& c = GetParam();
    CDcmObj_ItemList dataset;
    AddValueType(dataset, "CONTAINER");
    // The continuity element is added only when the case gives one, which exercises the default
    // for an absent element.
    if (c.continuity)
        AddText(dataset, 0x0040, 0xA050, DCMOBJ_VR_CS, c.continuity);
    if (c.templateId) {
        CDcmObj_SqItem* item = AddSequence(dataset, 0x0040, 0xA504)->AddSqItem();
        AddText(*item, 0x0008, 0x0105, DCMOBJ_VR_CS, "DCMR");
        AddText(*item, 0x0040, 0xDB00, DCMOBJ_VR_CS, c.templateId);
    }
    CDcmSR_DocumentContentMc content;
    ASSERT_EQ(content.ReadDataset(&dataset, 0), S_OK);
    EXPECT_TRUE(content.m_hasValue);
    EXPECT_EQ(content.m_container.m_continuity, c.readContinuity);
    EXPECT_EQ(content.m_container.m_templateId, c.readTemplate);

    CDcmObj_ItemList written;
    ASSERT_EQ(content.WriteDataset(&written, 0), S_OK);
    // The continuity text is compared even for the Partial case, whose expected text is empty.
    EXPECT_EQ(TextOf(written, 0x0040, 0xA050), c.writtenContinuity);
    const CDcmObj_Item* sequence = FindElement(written, 0x0040, 0xA504);
    // The "<absent>" sentinel marks cases where no template sequence may be written at all.
    if (std::string(c.writtenTemplate) == "<absent>") {
        EXPECT_EQ(sequence, nullptr);
        return;
    }
    ASSERT_NE(sequence, nullptr);
    POSITION position = nullptr;
    const CDcmObj_SqItem* item = sequence->GetFirstSqItem(position);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(TextOf(*item, 0x0008, 0x0105), "DCMR");
    EXPECT_EQ(TextOf(*item, 0x0040, 0xDB00), c.writtenTemplate);
}

// SEPARATE reads as 0 and CONTINUOUS as 1. Any other term reads as -1 and is written back as empty
// text. An absent continuity reads as 0 and is written as SEPARATE. A template id is kept only if
// it parses as a non-negative int; otherwise it reads as -1 and no template sequence is written.
// Template 0 still counts as present.
INSTANTIATE_TEST_SUITE_P(
    Containers, ContainerRoundTripTest,
    testing::Values(ContainerCase{"Separate", "SEPARATE", "10001", 0, 10001, "SEPARATE", "10001"},
                    ContainerCase{"Continuous", "CONTINUOUS", nullptr, 1, -1, "CONTINUOUS", "<absent>"},
                    ContainerCase{"Partial", "PARTIAL", nullptr, -1, -1, "", "<absent>"},
                    ContainerCase{"AbsentKeepsSeparate", nullptr, "0", 0, 0, "SEPARATE", "0"},
                    ContainerCase{"NegativeTemplate", "SEPARATE", "-5", 0, -1, "SEPARATE", "<absent>"},
                    ContainerCase{"TemplateNotANumber", "SEPARATE", "TID", 0, -1, "SEPARATE", "<absent>"},
                    // 2^32 + 10001: an identifier no int holds is none, not the TID its low bits name.
                    ContainerCase{"TemplateBeyondTheInts", "SEPARATE", "4294977297", 0, -1, "SEPARATE", "<absent>"}),
    [](const testing::TestParamInfo<ContainerCase>& info) { return std::string(info.param.name); });

// One write case: the value type to write, and the element, VR and text the value must come out
// as.
struct WriteCase {
    const char* name;
    DCMSR_VALUETYPE valueType;
    WORD element;
    DCMOBJ_VR vr;
    const char* text;  // expected value text
};

class DateValueWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(DateValueWriteTest, FormatsTheDateTime)
{
    const WriteCase& c = GetParam();
    CDcmSR_DocumentContentMc content;
    content.m_valueType = c.valueType;
    // A stamp with a nonzero second, so the time formats must carry seconds rather than truncate
    // to minutes.
    content.m_dateTimeValue = COleDateTime(2015, 5, 28, 10, 30, 5);
    CDcmObj_ItemList dataset;
    ASSERT_EQ(content.WriteDataset(&dataset, 0), S_OK);
    const CDcmObj_Item* value = FindElement(dataset, 0x0040, c.element);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetVR(), c.vr);
    EXPECT_EQ(TextOf(dataset, 0x0040, c.element), c.text);
}

// The same stamp, 2015-05-28 10:30:05, becomes 14 DT digits for DATETIME, the 8-digit date in DA
// for DATE, and the 6-digit time in TM for TIME.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DateValueWriteTest,
    testing::Values(WriteCase{"DateTime", DCMSR_VALUETYPE_DATETIME, 0xA120, DCMOBJ_VR_DT, "20150528103005"},
                    WriteCase{"Date", DCMSR_VALUETYPE_DATE, 0xA121, DCMOBJ_VR_DA, "20150528"},
                    WriteCase{"Time", DCMSR_VALUETYPE_TIME, 0xA122, DCMOBJ_VR_TM, "103005"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// A default-constructed date-time is not skipped: its element is still written, with length 0.
TEST(DocumentContentWrite, NullDateTimeWritesAnEmptyValue)
{
    CDcmSR_DocumentContentMc content;
    content.m_valueType = DCMSR_VALUETYPE_DATETIME;
    CDcmObj_ItemList dataset;
    ASSERT_EQ(content.WriteDataset(&dataset, 0), S_OK);
    const CDcmObj_Item* value = FindElement(dataset, 0x0040, 0xA120);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetLength(), 0u);
}

// Each text kind writes its own element and VR even when its text is empty, so the VR is chosen by
// value type, not by content.
TEST(DocumentContentWrite, TextKindsWriteTheirVrAlsoWhenEmpty)
{
    const struct {
        DCMSR_VALUETYPE valueType;
        WORD element;
        DCMOBJ_VR vr;
    } kinds[] = {{DCMSR_VALUETYPE_TEXT, 0xA160, DCMOBJ_VR_UT},
                 {DCMSR_VALUETYPE_UIDREF, 0xA124, DCMOBJ_VR_UI},
                 {DCMSR_VALUETYPE_PNAME, 0xA123, DCMOBJ_VR_PN}};
    for (const auto& kind : kinds) {
        CDcmSR_DocumentContentMc content;
        content.m_valueType = kind.valueType;
        CDcmObj_ItemList dataset;
        ASSERT_EQ(content.WriteDataset(&dataset, 0), S_OK);
        // Three elements: the value type, the concept name, and the value element at the tail.
        ASSERT_EQ(dataset.GetCount(), 3);
        const CDcmObj_Item* value = dataset.GetTail();
        EXPECT_EQ(value->GetElement(), kind.element);
        EXPECT_EQ(value->GetVR(), kind.vr);
        EXPECT_EQ(value->GetLength(), 0u);
    }
}

TEST(DocumentContentWrite, WritesValueTypeThenConceptNameThenValue)
{
    CDcmSR_DocumentContentMc content;
    content.m_valueType = DCMSR_VALUETYPE_CODE;
    content.m_conceptName.SetSingle("113705", "Scope of Accumulation", "DCM", "01");
    content.m_conceptCode.SetSingle("113014", "Study", "DCM", "01");
    CDcmObj_ItemList dataset;
    AddText(dataset, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    // With mode 1 the existing character set item stays first, and the written items are appended
    // after it.
    ASSERT_EQ(content.WriteDataset(&dataset, 1), S_OK);
    // Four items in this order: the character set, then the value type (0xA040), the concept name
    // (0xA043) and the concept code (0xA168).
    ASSERT_EQ(dataset.GetCount(), 4);
    POSITION position = dataset.GetHeadPosition();
    EXPECT_EQ(dataset.GetNext(position)->GetElement(), 0x0005);
    EXPECT_EQ(dataset.GetNext(position)->GetElement(), 0xA040);
    EXPECT_EQ(dataset.GetNext(position)->GetElement(), 0xA043);
    EXPECT_EQ(dataset.GetNext(position)->GetElement(), 0xA168);
    EXPECT_EQ(TextOf(dataset, 0x0040, 0xA040), "CODE");
}

// An empty concept name is still written, as a sequence of length 0 with no items.
TEST(DocumentContentWrite, EmptyConceptNameIsAnEmptySequence)
{
    CDcmSR_DocumentContentMc content;
    content.m_valueType = DCMSR_VALUETYPE_CONTAINER;
    CDcmObj_ItemList dataset;
    ASSERT_EQ(content.WriteDataset(&dataset, 0), S_OK);
    const CDcmObj_Item* name = FindElement(dataset, 0x0040, 0xA043);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetLength(), 0u);
    EXPECT_EQ(name->GetSqItemCount(), 0);
}

TEST(DocumentContentWrite, ValueTypeOutsideTheTableFails)
{
    // Each of these value types lies outside the table WriteDataset knows.
    for (const DCMSR_VALUETYPE valueType : {DCMSR_VALUETYPE_NONE, 10, 13, 15}) {
        CDcmSR_DocumentContentMc content;
        content.m_valueType = valueType;
        CDcmObj_ItemList dataset;
        EXPECT_EQ(content.WriteDataset(&dataset, 0), E_FAIL) << valueType;
        // A count of 0 shows the value type is checked before anything is appended, so a failed
        // write leaves the data set unchanged.
        EXPECT_EQ(dataset.GetCount(), 0) << valueType;
    }
}

TEST(NumericWrite, MeasuredValueAndQualifier)
{
    CDcmSR_DocumentContentMc content;
    content.m_valueType = DCMSR_VALUETYPE_NUM;
    ASSERT_EQ(content.m_numeric.SetNumeric(2.5, "Gy", "Gy", "UCUM", nullptr), S_OK);
    ASSERT_EQ(content.m_numeric.SetQualifier("114010", "Value unknown", "DCM", "01"), S_OK);
    CDcmObj_ItemList dataset;
    ASSERT_EQ(content.WriteDataset(&dataset, 0), S_OK);
    const CDcmObj_Item* sequence = FindElement(dataset, 0x0040, 0xA300);
    ASSERT_NE(sequence, nullptr);
    // A sequence that has items is written with undefined length, while the empty sequences in
    // other tests have length 0.
    EXPECT_EQ(sequence->GetLength(), CDcmObj_Item::kUndefinedLength);
    POSITION position = nullptr;
    const CDcmObj_SqItem* item = sequence->GetFirstSqItem(position);
    ASSERT_NE(item, nullptr);
    // The measured value item holds exactly two elements: the units code first and the DS number
    // last.
    ASSERT_EQ(item->GetCount(), 2);
    EXPECT_EQ(item->GetHead()->GetElement(), 0x08EA);
    EXPECT_EQ(item->GetTail()->GetVR(), DCMOBJ_VR_DS);
    // The value 2.5 is written as the shortest text "2.5", not with padded digits.
    EXPECT_EQ(TextOf(*item, 0x0040, 0xA30A), "2.5");
    EXPECT_NE(FindElement(dataset, 0x0040, 0xA301), nullptr);
}

// With no measured value the sequence is still written, with length 0, but an empty qualifier is
// left out entirely.
TEST(NumericWrite, NoMeasuredValueIsAnEmptySequenceAndNoQualifierIsLeftOut)
{
    CDcmSR_DocumentContentMc content;
    content.m_valueType = DCMSR_VALUETYPE_NUM;
    CDcmObj_ItemList dataset;
    ASSERT_EQ(content.WriteDataset(&dataset, 0), S_OK);
    const CDcmObj_Item* sequence = FindElement(dataset, 0x0040, 0xA300);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->GetLength(), 0u);
    EXPECT_EQ(FindElement(dataset, 0x0040, 0xA301), nullptr);
}

// A SetNumeric call with an empty code value fails and also clears the measured value stored by
// the earlier call, so GetNumeric then fails on the empty list.
TEST(NumericMeasurement, RefusedUnitDeletesEveryMeasuredValue)
{
    CDcmSR_NumericMeasurement numeric;
    ASSERT_EQ(numeric.SetNumeric(1.0, "Gy", "Gy", "UCUM", nullptr), S_OK);
    EXPECT_EQ(numeric.SetNumeric(2.0, "", "Gy", "UCUM", nullptr), E_FAIL);
    EXPECT_TRUE(numeric.IsEmpty());
    double value = 7.0;
    CString code, meaning, designator, version;
    EXPECT_EQ(numeric.GetNumeric(value, code, meaning, designator, version), E_FAIL);
}

// Without a qualifier, GetQualifier still returns S_OK and empties all four strings instead of
// leaving the old text. SetQualifier(nullptr) returns E_FAIL.
TEST(NumericMeasurement, GetQualifierGivesEmptyStringsWithoutOne)
{
    CDcmSR_NumericMeasurement numeric;
    CString code = "x", meaning = "x", designator = "x", version = "x";
    EXPECT_EQ(numeric.GetQualifier(code, meaning, designator, version), S_OK);
    EXPECT_TRUE(code.IsEmpty() && meaning.IsEmpty() && designator.IsEmpty() && version.IsEmpty());
    EXPECT_EQ(numeric.SetQualifier(nullptr), E_FAIL);
}

TEST(DocumentContentReset, EmptiesEverything)
{
    CDcmSR_DocumentContentMc content;
    content.m_valueType = DCMSR_VALUETYPE_NUM;
    content.m_hasValue = true;
    content.m_textValue = "x";
    content.m_dateTimeValue = COleDateTime(2015, 5, 28, 0, 0, 0);
    content.m_numeric.SetNumeric(1.0, "Gy", "Gy", "UCUM", nullptr);
    content.m_container.m_templateId = 5;
    // Reset must clear every value and also keep or restore each code list's element tag, as the
    // last four checks show.
    content.Reset();
    EXPECT_EQ(content.m_valueType, DCMSR_VALUETYPE_NONE);
    EXPECT_FALSE(content.m_hasValue);
    EXPECT_TRUE(content.m_textValue.IsEmpty());
    EXPECT_EQ(content.m_dateTimeValue.GetStatus(), COleDateTime::null);
    // The date-time must be null with an OLE date of exactly 0, not merely marked null.
    EXPECT_EQ(content.m_dateTimeValue.GetOleDate(), 0.0);
    EXPECT_TRUE(content.m_numeric.IsEmpty());
    // After Reset the template id is -1, the same "none" value that a read gives when there is no
    // template.
    EXPECT_EQ(content.m_container.m_templateId, -1);
    EXPECT_EQ(content.m_conceptName.GetElement(), 0xA043);
    EXPECT_EQ(content.m_conceptCode.GetElement(), 0xA168);
    EXPECT_EQ(content.m_referencedSop.GetElement(), 0x1199);
    EXPECT_EQ(content.m_numeric.m_qualifier.GetElement(), 0xA301);
}

}  // namespace
}  // namespace Dicom::DicomSR
