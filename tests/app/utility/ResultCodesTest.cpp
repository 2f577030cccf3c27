// Tests of the result code texts and of the failure message built from them.
#include "app/utility/ResultCodes.h"

#include "platform/CString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Utility::ResultCodeToText;

// One row of the table: name becomes the test's suffix, so it must be a distinct identifier; code
// is the raw 32-bit value and text the exact string expected back.
struct CodeTextRow {
    const char* name;
    unsigned code;
    const char* text;
};

// Value-parameterized fixture: each row of kCodeTexts becomes its own test instance, so one wrong
// text fails only its row.
class ResultCodeTextTest : public ::testing::TestWithParam<CodeTextRow> {};

TEST_P(ResultCodeTextTest, GivesTheFixedText)
{
    // The unsigned code is cast to HRESULT so values with the top bit set arrive as negative
    // failure codes; STREQ compares the characters, not the pointers.
    EXPECT_STREQ(ResultCodeToText(static_cast<HRESULT>(GetParam().code)), GetParam().text);
}

// Every code with its text, and the values just outside the viewer's block.
const CodeTextRow kCodeTexts[] = {
    {"Success", 0x00000000u, "Generic success"},
    {"GeneralFailure", 0x80004005u, "Generic fail"},
    {"InvalidArgument", 0x80070057u, "Invalid function argument"},
    {"FolderNotFound", 0x80470000u, "Folder not found"},
    {"NoDicomFiles", 0x80470001u, "No dicom files in folder"},
    {"CreatingView", 0x80470002u, "Err creating view"},
    {"UnsupportedUpdater", 0x80470003u, "Unsupported updater type"},
    {"InvalidFileId", 0x80470004u, "Invalid file ID"},
    {"FileNotFound", 0x80470005u, "File not found"},
    {"LoadingFile", 0x80470006u, "Err loading file"},
    {"DecodingHeader", 0x80470007u, "Err decoding header"},
    {"FrameParameters", 0x80470008u, "err getting frame parameters"},
    {"FileUnloaded", 0x80470009u, "file unloaded"},
    {"ItemNotFound", 0x8047000Au, "dicom item not found"},
    {"AbstractSyntax", 0x8047000Bu, "unsupported abstract syntax"},
    {"TransferSyntax", 0x8047000Cu, "unsupported transfer syntax"},
    {"OpeningFile", 0x8047000Du, "err opening file"},
    {"MappingFile", 0x8047000Eu, "err mapping file"},
    {"FileSize", 0x8047000Fu, "err getting file size"},
    {"OffsetTable", 0x80470010u, "err in offset table"},
    {"FrameDecoding", 0x80470011u, "err in frame decoding"},
    {"BuildingLut", 0x80470012u, "err building decoding lut"},
    {"Locking", 0x80470013u, "locking error"},
    {"CineThreadAbsent", 0x80470014u, "Cine loop timer thread absent"},
    {"NoUpdater", 0x80470015u, "No updater"},
    {"NoDicomdirRoot", 0x80470016u, "No dicomdir root record"},
    {"RecordNotFound", 0x80470017u, "record not found"},
    {"UnknownCommand", 0x80470018u, "unknown command"},
    {"OneAboveTheBlock", 0x80470019u, "Unknown fail code"},
    {"OneBelowTheBlock", 0x8046FFFFu, "Unknown fail code"},
    {"LowestNegative", 0x80000000u, "Unknown fail code"},
    {"OtherFacility", 0x80070005u, "Unknown fail code"},
    {"SFalse", 0x00000001u, "Unknown success code"},
    {"LargestPositive", 0x7FFFFFFFu, "Unknown success code"},
    {"PositiveWithViewerBits", 0x00470001u, "Unknown success code"},
};

// The lambda names each instance after its row, so a failure reads like
// AllCodes/ResultCodeTextTest.GivesTheFixedText/Locking; two rows with one name, or a name that is
// not an identifier, would break registration.
INSTANTIATE_TEST_SUITE_P(AllCodes, ResultCodeTextTest, ::testing::ValuesIn(kCodeTexts),
                         [](const ::testing::TestParamInfo<CodeTextRow>& info) { return info.param.name; });

// Checks the named constants at both ends of the block, 0x80470000 and 0x80470018, and two in
// between by their texts, so a renumbered constant fails here even while the raw-number table
// still passes.
TEST(ResultCodeConstantsTest, NameTheCodesOfTheirTexts)
{
    EXPECT_EQ(static_cast<unsigned>(Utility::E_FOLDER_NOT_FOUND), 0x80470000u);
    EXPECT_EQ(static_cast<unsigned>(Utility::E_UNKNOWN_COMMAND), 0x80470018u);
    EXPECT_STREQ(ResultCodeToText(Utility::E_OFFSET_TABLE), "err in offset table");
    EXPECT_STREQ(ResultCodeToText(Utility::E_NO_UPDATER), "No updater");
}

TEST(ResultCodeMessageTest, FailureMessageHasCodeLineAndTextLine)
{
    CString message;
    // %x prints lowercase hex with no padding, so E_NO_DICOM_FILES, 0x80470001, gives "Err
    // 0x80470001"; a newline and one space then lead into its text.
    message.Format("Err 0x%x\n %s", static_cast<unsigned>(Utility::E_NO_DICOM_FILES),
                   ResultCodeToText(Utility::E_NO_DICOM_FILES));
    EXPECT_EQ(message.str(), std::string("Err 0x80470001\n No dicom files in folder"));
}

}  // namespace
