// Specific character sets: parsing (0008,0005), code-page conversion and converting whole data sets.
#include "dicom/locale/CDcmObj_Charset.h"
#include "dicom/locale/DcmObjCodePage.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Dicom::Locale {
namespace {

using DicomObjects::CDcmObj_Item;
using DicomObjects::CDcmObj_ItemList;

// Refused terms are expected to give id 0, an empty term and code page 0.
struct ParseCase {
    const char* label;
    const char* text;
    int id;
    const char* term;
    int codePage;
};

class CharsetParse : public testing::TestWithParam<ParseCase> {};

// Every case, refused ones included, expects Parse to return S_OK.
TEST_P(CharsetParse, GivesIdTermAndCodePage)
{
    const ParseCase& c = GetParam();
    CDcmObj_Charset charset;
    EXPECT_EQ(charset.Parse(c.text), S_OK);
    EXPECT_EQ(charset.GetId(), c.id);
    EXPECT_STREQ(charset.GetTerm(), c.term);
    EXPECT_EQ(charset.GetCodePage(), c.codePage);
}

// A blank between ISO and IR is accepted and gives the underscore form. ISO 2022 terms, several
// values, an unknown term, empty text and null are all refused.
INSTANTIATE_TEST_SUITE_P(
    Terms, CharsetParse,
    testing::Values(ParseCase{"Latin1", "ISO_IR 100", 1, "ISO_IR 100", 28591},
                    ParseCase{"Latin3", "ISO_IR 109", 3, "ISO_IR 109", 28593},
                    ParseCase{"Cyrillic", "ISO_IR 144", 5, "ISO_IR 144", 28595},
                    ParseCase{"Utf8", "ISO_IR 192", 30, "ISO_IR 192", 65001},
                    ParseCase{"BlankSeparator", "ISO IR 100", 1, "ISO_IR 100", 28591},
                    ParseCase{"Iso2022", "ISO 2022 IR 100", 0, "", 0},
                    ParseCase{"SeveralValues", "ISO_IR 100\\ISO 2022 IR 87", 0, "", 0},
                    ParseCase{"Unknown", "GB18030", 0, "", 0},
                    ParseCase{"Empty", "", 0, "", 0},
                    ParseCase{"Null", nullptr, 0, "", 0}),
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.label; });

// Id 10 resets the charset to id 0, an empty term and code page 0. A code page with no defined
// term (1252) keeps the code page with id 0. Two charsets set from the same code page compare
// equal, and the default uses code page 65001.
TEST(Charset, SetsByIdAndByCodePage)
{
    CDcmObj_Charset charset;
    charset.SetById(7);
    EXPECT_STREQ(charset.GetTerm(), "ISO_IR 126");
    EXPECT_EQ(charset.GetCodePage(), 28597);
    charset.SetById(10);
    EXPECT_EQ(charset.GetId(), 0);
    EXPECT_STREQ(charset.GetTerm(), "");
    EXPECT_EQ(charset.GetCodePage(), 0);
    charset.SetByCodePage(1252);
    EXPECT_EQ(charset.GetId(), 0);
    EXPECT_EQ(charset.GetCodePage(), 1252);
    charset.SetByCodePage(28599);
    EXPECT_STREQ(charset.GetTerm(), "ISO_IR 148");

    CDcmObj_Charset other;
    other.SetByCodePage(28599);
    EXPECT_TRUE(charset == other);
    other.SetDefault();
    EXPECT_FALSE(charset == other);
    EXPECT_EQ(other.GetCodePage(), 65001);
}

// UTF-16 output takes two bytes per character, low byte first, and the length is in bytes: 3
// characters give 6. Back in UTF-8, the two accented letters take 2 bytes each, so the length is
// 5.
TEST(ConvertCodePage, ConvertsThroughUtf16)
{
    char utf16[16] = {};
    UINT length = 99;
    EXPECT_EQ(ConvertCodePage(28591, "\xC4\xE9z", kUtf16CodePage, utf16, sizeof utf16, &length), S_OK);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(std::string(utf16, 6), std::string("\xC4\0\xE9\0z\0", 6));

    char utf8[16] = {};
    EXPECT_EQ(ConvertCodePage(kUtf16CodePage, utf16, 65001, utf8, sizeof utf8, &length), S_OK);
    EXPECT_STREQ(utf8, "\u00C4\u00E9z");
    EXPECT_EQ(length, 5u);

    char greek[8] = {};
    EXPECT_EQ(ConvertCodePage(65001, "\u03B1\u03B2", 28597, greek, sizeof greek, &length), S_OK);
    EXPECT_STREQ(greek, "\xE1\xE2");
}

// The first call fails because 3 Latin-1 letters need 6 UTF-8 bytes and the buffer holds 4.
TEST(ConvertCodePage, ReportsFailuresAndLengths)
{
    char small[4] = {};
    UINT length = 99;
    EXPECT_EQ(ConvertCodePage(28591, "\xC4\xC4\xC4", 65001, small, sizeof small, &length), E_FAIL);
    EXPECT_EQ(ConvertCodePage(28591, "abc", 932, small, sizeof small, &length), E_FAIL) << "unknown code page";
    EXPECT_EQ(ConvertCodePage(65001, "abcdef", 0, nullptr, 0, &length), S_OK);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(ConvertCodePage(65001, "abcdef", 0, small, 0, &length), S_OK);
    EXPECT_EQ(length, 6u) << "equal code pages and no room report the length";
    char latin[4] = {};
    EXPECT_EQ(ConvertCodePage(65001, "\u4E2D", 28591, latin, sizeof latin, &length), S_OK);
    EXPECT_STREQ(latin, "?") << "a character the code page lacks becomes the default character";
}

// Finds the first item with that tag. It gives an empty string both when the item is missing and
// when it has no value, and keeps embedded zero bytes because it uses GetLength.
std::string Value(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    POSITION position = nullptr;
    const CDcmObj_Item* item = list.Find(group, element, position);
    return item && item->GetValue() ? std::string(reinterpret_cast<const char*>(item->GetValue()), item->GetLength())
                                    : std::string();
}

void Add(CDcmObj_ItemList& list, WORD group, WORD element, DicomObjects::DCMOBJ_VR vr, const std::string& value)
{
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(value.size()), value.data());
}

// The default target, code page 65001 as SetCharsetTest checks.
CDcmObj_Charset Default()
{
    CDcmObj_Charset charset;
    charset.SetDefault();
    return charset;
}

// Only PN, LT and UT values change, including the one inside the sequence item. 20000 Latin-1
// bytes of 0xE9 become 40000 UTF-8 bytes. Five top-level items minus (0008,0005) leave 4.
TEST(SetCharset, ConvertsLatin1TextEverywhereAndRemovesTheCharacterSet)
{
    CDcmObj_ItemList list;
    Add(list, 0x0008, 0x0005, DicomObjects::DCMOBJ_VR_CS, "ISO_IR 100");
    Add(list, 0x0008, 0x0060, DicomObjects::DCMOBJ_VR_CS, "\xC4");
    Add(list, 0x0010, 0x0010, DicomObjects::DCMOBJ_VR_PN, "M\xFCller");
    Add(list, 0x0010, 0x4000, DicomObjects::DCMOBJ_VR_LT, std::string(20000, '\xE9'));
    CDcmObj_Item* sequence = list.AddNew();
    sequence->Set(0x0040, 0xA730, DicomObjects::DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    Add(*sequence->AddSqItem(), 0x0040, 0xA160, DicomObjects::DCMOBJ_VR_UT, "\xC5se");

    EXPECT_EQ(list.SetCharset(Default()), S_OK);
    EXPECT_EQ(Value(list, 0x0008, 0x0005), "") << "(0008,0005) is removed";
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(Value(list, 0x0008, 0x0060), "\xC4") << "CS values are not converted";
    EXPECT_EQ(Value(list, 0x0010, 0x0010), "M\u00FCller");
    EXPECT_EQ(Value(list, 0x0010, 0x4000).size(), 40000u) << "a long text is converted whole";
    POSITION position = nullptr;
    EXPECT_EQ(Value(*sequence->GetFirstSqItem(position), 0x0040, 0xA160), "\u00C5se");
}

// Without (0008,0005) the value stays byte for byte, even though 0xFF is not valid UTF-8.
TEST(SetCharset, DefaultTargetWithoutCharacterSetChangesNothing)
{
    CDcmObj_ItemList list;
    Add(list, 0x0010, 0x0010, DicomObjects::DCMOBJ_VR_PN, "Doe\xFF");
    EXPECT_EQ(list.SetCharset(Default()), S_OK);
    EXPECT_EQ(Value(list, 0x0010, 0x0010), "Doe\xFF");
}

// Starting without a character set, a Latin-1 target inserts (0008,0005) between (0008,0000) and
// (0008,0016). A later UTF-8 target converts the added LO value and replaces the term, giving 3 +
// 1 + 1 = 5 items.
TEST(SetCharset, Utf8TargetInsertsTheCharacterSetInTagOrder)
{
    CDcmObj_ItemList list;
    Add(list, 0x0008, 0x0000, DicomObjects::DCMOBJ_VR_UL, "abcd");
    Add(list, 0x0008, 0x0016, DicomObjects::DCMOBJ_VR_UI, "1.2");
    Add(list, 0x0010, 0x0010, DicomObjects::DCMOBJ_VR_PN, "Doe");
    CDcmObj_Charset latin1;
    latin1.Parse("ISO_IR 100");
    ASSERT_EQ(list.SetCharset(latin1), S_OK);
    EXPECT_EQ(Value(list, 0x0008, 0x0005), "ISO_IR 100");
    POSITION position = nullptr;
    list.GetFirst(position);
    const CDcmObj_Item* second = list.GetNext(position);
    EXPECT_EQ(second->GetElement(), 0x0005) << "inserted before the first element after (0008,0005)";
    EXPECT_EQ(second->GetVR(), DicomObjects::DCMOBJ_VR_CS);

    CDcmObj_Charset utf8;
    utf8.Parse("ISO_IR 192");
    Add(list, 0x0010, 0x0020, DicomObjects::DCMOBJ_VR_LO, "\xE9");
    ASSERT_EQ(list.SetCharset(utf8), S_OK);
    EXPECT_EQ(Value(list, 0x0008, 0x0005), "ISO_IR 192");
    EXPECT_EQ(Value(list, 0x0010, 0x0020), "\u00E9");
    EXPECT_EQ(list.GetCount(), 5);
}

// ISO 2022 terms, multi-valued terms, including one with an empty first value, and unknown terms
// all return S_OK and leave both the term and the text untouched.
TEST(SetCharset, LeavesCharacterSetsItCannotConvertAsTheyAre)
{
    for (const char* term : {"ISO 2022 IR 87", "\\ISO 2022 IR 87", "ISO_IR 100\\ISO_IR 144", "GB18030"}) {
        CDcmObj_ItemList list;
        Add(list, 0x0008, 0x0005, DicomObjects::DCMOBJ_VR_CS, term);
        Add(list, 0x0010, 0x0010, DicomObjects::DCMOBJ_VR_PN, "\x1b$B;3ED\x1b(B");
        EXPECT_EQ(list.SetCharset(Default()), S_OK) << term;
        EXPECT_EQ(Value(list, 0x0008, 0x0005), term);
        EXPECT_EQ(Value(list, 0x0010, 0x0010), "\x1b$B;3ED\x1b(B");
    }
}

// 0xE9 maps to the same byte in Windows-1252, but U+0080 has no place there and becomes '?'. A CS
// value keeps its length of 1 even when converted to UTF-8.
TEST(ConvertCharset, ReencodesTextVRsOnly)
{
    CDcmObj_Item name(0x0010, 0x0010, DicomObjects::DCMOBJ_VR_PN, 2, "\xE9\x80");
    EXPECT_EQ(name.ConvertCharset(28591, 1252), S_OK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name.GetValue()), name.GetLength()), "\xE9?")
        << "U+0080 has no place in Windows-1252";
    CDcmObj_Item code(0x0008, 0x0060, DicomObjects::DCMOBJ_VR_CS, 1, "\xE9");
    EXPECT_EQ(code.ConvertCharset(28591, 65001), S_OK);
    EXPECT_EQ(code.GetLength(), 1u);
    CDcmObj_Item unknown(0x0010, 0x0010, DicomObjects::DCMOBJ_VR_PN, 1, "a");
    EXPECT_EQ(unknown.ConvertCharset(28591, 932), E_FAIL);
    EXPECT_EQ(unknown.GetLength(), 1u) << "a failed conversion keeps the value";
}

}  // namespace
}  // namespace Dicom::Locale
