// The shared character set files: patient names after conversion to the system code page (UTF-8).
#include "dicom/locale/CDcmObj_Charset.h"
#include "dicom/objects/CDcmObj_ItemList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Dicom::Locale {
namespace {

using DicomObjects::CDcmObj_Item;
using DicomObjects::CDcmObj_ItemList;

// One row per shared file in the charset folder. patientName and characterSet are compared as raw
// bytes, so an empty characterSet matches both a missing (0008,0005) and one with no value.
struct NameCase {
    const char* file;
    // The names as pydicom decodes them; files it cannot convert keep their bytes and their (0008,0005).
    std::string patientName;
    std::string characterSet;
};

// The search starts from the head because position starts null. It copies exactly GetLength()
// bytes, so padding or escape bytes stay in the string, and a missing element or a null value
// gives "".
std::string Value(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    POSITION position = nullptr;
    const CDcmObj_Item* item = list.Find(group, element, position);
    return item && item->GetValue() ? std::string(reinterpret_cast<const char*>(item->GetValue()), item->GetLength())
                                    : std::string();
}

class CharsetFile : public testing::TestWithParam<NameCase> {};

TEST_P(CharsetFile, ConvertsThePatientNameToUtf8)
{
    const NameCase& c = GetParam();
    std::ifstream file(std::filesystem::path(VELTRASCOPE_TESTDATA) / "charset" / c.file, std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A missing or unreadable file yields an empty vector, which stops the case here instead of
    // parsing nothing.
    ASSERT_FALSE(bytes.empty());
    CDcmObj_ItemList list;
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    // The data set is parsed from byte 0 of the file. Cursor, position and remaining count are
    // passed by pointer so that Read can move them as it consumes bytes.
    ASSERT_EQ(list.Read(&cursor, &position, &remaining, 1, FALSE, FALSE), S_OK);

    CDcmObj_Charset systemDefault;
    // SetDefault makes this charset the system default, and SetCharset converts the list's text to
    // it. Converted files then expect an empty (0008,0005), while ISO_IR 192 and the terms outside
    // the table stay as they were.
    systemDefault.SetDefault();
    EXPECT_EQ(list.SetCharset(systemDefault), S_OK);
    EXPECT_EQ(Value(list, 0x0010, 0x0010), c.patientName);
    EXPECT_EQ(Value(list, 0x0008, 0x0005), c.characterSet);
}

INSTANTIATE_TEST_SUITE_P(
    SharedTestData, CharsetFile,
    testing::Values(
        NameCase{"chrArab.dcm", "\u0642\u0628\u0627\u0646\u064A^\u0644\u0646\u0632\u0627\u0631", ""},
        NameCase{"chrFren.dcm", "Buc^J\u00E9r\u00F4me", ""},
        NameCase{"chrFrenMulti.dcm", "Buc^J\u00E9r\u00F4me", ""},
        NameCase{"chrGerm.dcm", "\u00C4neas^R\u00FCdiger", ""},
        NameCase{"chrGreek.dcm", "\u0394\u03B9\u03BF\u03BD\u03C5\u03C3\u03B9\u03BF\u03C2", ""},
        NameCase{"chrHbrw.dcm", "\u05E9\u05E8\u05D5\u05DF^\u05D3\u05D1\u05D5\u05E8\u05D4", ""},
        NameCase{"chrRuss.dcm", "\u041B\u044E\u043A\u0063\u0065\u043C\u0431\u0079\u0070\u0433", ""},
        // Already UTF-8: nothing to convert, the term stays.
        NameCase{"chrX1.dcm", "Wang^XiaoDong=\u738B^\u5C0F\u6771=", "ISO_IR 192"},
        NameCase{"chrSQEncoding.dcm", "", "ISO_IR 192"},
        // Code extensions and terms outside the table are left as they are.
        NameCase{"chrH31.dcm",
                 "Yamada^Tarou=\x1b$B;3ED\x1b(B^\x1b$BB@O:\x1b(B=\x1b$B$d$^$@\x1b(B^\x1b$B$?$m$&\x1b(B",
                 "\\ISO 2022 IR 87"},
        NameCase{"chrX2.dcm", "Wang^XiaoDong=\xcd\xf5^\xd0\xa1\xb6\xab=", "GB18030"}),
    [](const testing::TestParamInfo<NameCase>& info) {
        // Names the case after the file up to its first dot, e.g. "chrFrenMulti.dcm" gives
        // "chrFrenMulti", because gtest parameter names may not hold a dot. Without a dot, find
        // returns npos and the whole name is kept.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
}  // namespace Dicom::Locale
