// CDcmObj_Item: the VR table, storing values under their caps, copying them out and sequence items.
#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Dicom::DicomObjects {
namespace {

// Shorthand for the element's undefined-length marker. Both the parameter rows and the direct
// checks below compare lengths against it.
constexpr UINT kUndefined = CDcmObj_Item::kUndefinedLength;

// Walks codes 0 to kVRCount - 1 in both directions, so the names array must follow the table's
// exact order. That order is not strictly alphabetical: FL stands before FD.
TEST(DcmObjVR, NamesAndCodesRoundTripInTableOrder)
{
    const char* names[] = {"AE", "AS", "AT", "CS", "DA", "DS", "DT", "FL", "FD", "IS", "LO", "LT", "OB", "OF",
                           "OW", "PN", "SH", "SL", "SQ", "SS", "ST", "TM", "UI", "UL", "UN", "US", "UT"};
    for (int code = 0; code < kVRCount; ++code) {
        EXPECT_STREQ(CDcmObj_Item::GetVRName(code), names[code]);
        EXPECT_EQ(CDcmObj_Item::ParseVR(names[code]), code);
    }
}

TEST(DcmObjVR, CodesOutsideTheTableAreNamedUN)
{
    // The table holds 27 names, so -1, 27 and 1000 all fall outside it, and GetVRName answers UN
    // for each of them.
    for (int code : {-1, 27, 1000})
        EXPECT_STREQ(CDcmObj_Item::GetVRName(code), "UN") << code;
}

// A VR text as the reader finds it: the two bytes after the tag and a NUL, or any other text a caller gives.
struct VRTextCase {
    const char* label;
    const char* text;
    DCMOBJ_VR expected;
};

// Each row gives a text and the code ParseVR must return for it.
class ParseVRText : public testing::TestWithParam<VRTextCase> {};

// Only an exact two-byte upper-case name from the table maps to its code. Null, empty, one-byte,
// longer, padded, lower-case, swapped and non-letter texts all give UN. "\0AE" and "A\0E" end at
// their first NUL, so they reach ParseVR as "" and "A".
TEST_P(ParseVRText, NamesOnlyAnExactTwoLetterName)
{
    EXPECT_EQ(CDcmObj_Item::ParseVR(GetParam().text), GetParam().expected);
}

// The last argument turns each row's label into the test's name, so labels must stay unique and
// usable as identifiers.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseVRText,
    testing::Values(VRTextCase{"FirstName", "AE", DCMOBJ_VR_AE}, VRTextCase{"LastName", "UT", DCMOBJ_VR_UT},
                    VRTextCase{"FLBeforeFD", "FD", DCMOBJ_VR_FD}, VRTextCase{"Sequence", "SQ", DCMOBJ_VR_SQ},
                    VRTextCase{"UNItself", "UN", DCMOBJ_VR_UN}, VRTextCase{"Null", nullptr, DCMOBJ_VR_UN},
                    VRTextCase{"Empty", "", DCMOBJ_VR_UN}, VRTextCase{"OneLetter", "A", DCMOBJ_VR_UN},
                    VRTextCase{"OneLetterOfAName", "U", DCMOBJ_VR_UN},
                    VRTextCase{"NulBeforeAName", "\0AE", DCMOBJ_VR_UN},
                    VRTextCase{"NulBetweenTheLetters", "A\0E", DCMOBJ_VR_UN},
                    VRTextCase{"LowerCase", "ae", DCMOBJ_VR_UN}, VRTextCase{"FirstLetterLower", "aE", DCMOBJ_VR_UN},
                    VRTextCase{"SecondLetterLower", "Ae", DCMOBJ_VR_UN},
                    VRTextCase{"UnknownPair", "XX", DCMOBJ_VR_UN}, VRTextCase{"PairBeforeAll", "AA", DCMOBJ_VR_UN},
                    VRTextCase{"PairAfterAll", "ZZ", DCMOBJ_VR_UN},
                    VRTextCase{"LettersSwapped", "EA", DCMOBJ_VR_UN},
                    VRTextCase{"NewerStandardVR", "OD", DCMOBJ_VR_UN},
                    VRTextCase{"ByteBeforeA", "@E", DCMOBJ_VR_UN}, VRTextCase{"ByteAfterZ", "A[", DCMOBJ_VR_UN},
                    VRTextCase{"Digits", "12", DCMOBJ_VR_UN}, VRTextCase{"Blanks", "  ", DCMOBJ_VR_UN},
                    VRTextCase{"ControlBytes", "\x01\x02", DCMOBJ_VR_UN},
                    VRTextCase{"NonAsciiBytes", "\xC1\xC5", DCMOBJ_VR_UN},
                    VRTextCase{"NonAsciiSecondByte", "A\xC5", DCMOBJ_VR_UN},
                    VRTextCase{"HighBitOfALetter", "\xC1" "E", DCMOBJ_VR_UN},
                    VRTextCase{"AllBitsSet", "\xFF\xFF", DCMOBJ_VR_UN},
                    VRTextCase{"NameAndALetter", "AEX", DCMOBJ_VR_UN},
                    VRTextCase{"NameAndABlank", "AE ", DCMOBJ_VR_UN},
                    VRTextCase{"BlankAndAName", " AE", DCMOBJ_VR_UN},
                    VRTextCase{"BlankBetween", "U N", DCMOBJ_VR_UN}, VRTextCase{"TwoNames", "AEAS", DCMOBJ_VR_UN}),
    [](const testing::TestParamInfo<VRTextCase>& info) { return std::string(info.param.label); });

// Every text of one or two bytes names the VR of the table with exactly that name, and no other.
TEST(DcmObjVR, EveryTextOfUpToTwoBytesNamesTheVRWithThatName)
{
    // first starts at 1 because a leading NUL would make the empty text, which a row above covers.
    // second = 0 yields every one-byte text, so 255 × 256 = 65280 texts are checked.
    for (int first = 1; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const char text[3] = {static_cast<char>(first), static_cast<char>(second), '\0'};
            DCMOBJ_VR named = DCMOBJ_VR_UN;
            // The expected code comes from a plain scan for an exact string match and stays UN
            // when nothing matches. The check therefore does not depend on how ParseVR searches.
            for (int code = 0; code < kVRCount; ++code) {
                if (std::string(CDcmObj_Item::GetVRName(code)) == text)
                    named = static_cast<DCMOBJ_VR>(code);
            }
            // ASSERT stops at the first mismatch instead of reporting thousands, and the message
            // gives both byte values.
            ASSERT_EQ(CDcmObj_Item::ParseVR(text), named) << first << ' ' << second;
        }
    }
}

// One Set call: tag, a raw VR code that may lie outside the table, the length passed and whether a
// buffer comes with it. It also holds the length, value presence and VR expected back.
struct SetCase {
    const char* label;
    WORD group;
    WORD element;
    int vr;
    UINT length;
    bool withData;
    UINT expectedLength;
    bool expectValue;
    DCMOBJ_VR expectedVR;
};

class ItemSet : public testing::TestWithParam<SetCase> {};

TEST_P(ItemSet, StoresLengthVRAndValueByTheRules)
{
    const SetCase& c = GetParam();
    // With data the buffer holds at least one byte, so a zero length still passes a non-null
    // pointer. Without data it stays empty and Set gets null.
    const std::vector<BYTE> data(c.withData ? std::max<UINT>(c.length, 1) : 0, 'A');
    CDcmObj_Item item;
    // The int code is cast unchecked, so codes like 27 and -1 reach Set and must come back as UN.
    item.Set(c.group, c.element, static_cast<DCMOBJ_VR>(c.vr), c.length, c.withData ? data.data() : nullptr);
    EXPECT_EQ(item.GetLength(), c.expectedLength);
    EXPECT_EQ(item.GetValue() != nullptr, c.expectValue);
    EXPECT_EQ(item.GetVR(), c.expectedVR);
    EXPECT_STREQ(item.GetVRText(), CDcmObj_Item::GetVRName(c.expectedVR));
    EXPECT_EQ(item.GetGroup(), c.group);
    EXPECT_EQ(item.GetElement(), c.element);
}

// Item tags (FFFE,E000) without data become undefined length, and the delimiter (FFFE,E00D) gets
// 0. A sequence without data keeps only an undefined length. Values are cut to 102400 bytes for an
// LO, 8388608 in an item and 33554432 for pixel data (7FE0,0010). Pixel data alone keeps a defined
// length without a value. So 10 << 20 = 10485760 item bytes come back as 8388608.
INSTANTIATE_TEST_SUITE_P(
    Rules, ItemSet,
    testing::Values(
        SetCase{"CodeAboveTableIsUN", 0x0010, 0x0010, 27, 4, true, 4, true, DCMOBJ_VR_UN},
        SetCase{"NegativeCodeIsUN", 0x0010, 0x0010, -1, 4, true, 4, true, DCMOBJ_VR_UN},
        SetCase{"ItemTagIsAlwaysUndefined", 0xFFFE, 0xE000, DCMOBJ_VR_SQ, 10, false, kUndefined, false, DCMOBJ_VR_SQ},
        SetCase{"ItemDelimiterIsAlwaysEmpty", 0xFFFE, 0xE00D, DCMOBJ_VR_SQ, kUndefined, false, 0, false, DCMOBJ_VR_SQ},
        SetCase{"SequenceKeepsUndefinedLength", 0x0040, 0xA730, DCMOBJ_VR_SQ, kUndefined, false, kUndefined, false,
                DCMOBJ_VR_SQ},
        SetCase{"SequenceWithoutDataLosesDefinedLength", 0x0040, 0xA730, DCMOBJ_VR_SQ, 120, false, 0, false,
                DCMOBJ_VR_SQ},
        SetCase{"LongValueIsCutToItsCap", 0x0010, 0x0010, DCMOBJ_VR_LO, 200000, true, 102400, true, DCMOBJ_VR_LO},
        SetCase{"ItemValueIsCutToEightMiB", 0xFFFE, 0xE000, DCMOBJ_VR_OB, 10 << 20, true, 8388608, true,
                DCMOBJ_VR_OB},
        SetCase{"PixelDataIsCutTo32MiB", 0x7FE0, 0x0010, DCMOBJ_VR_OW, 40u << 20, true, 33554432, true, DCMOBJ_VR_OW},
        SetCase{"PixelDataHeaderWithoutValue", 0x7FE0, 0x0010, DCMOBJ_VR_OW, 524288, false, 524288, false,
                DCMOBJ_VR_OW},
        SetCase{"PixelDataOfUndefinedLength", 0x7FE0, 0x0010, DCMOBJ_VR_OB, kUndefined, false, kUndefined, false,
                DCMOBJ_VR_OB},
        SetCase{"EmptyValueWithDataHasNoValue", 0x0010, 0x0020, DCMOBJ_VR_LO, 0, true, 0, false, DCMOBJ_VR_LO},
        SetCase{"NoDataHasNoValue", 0x0010, 0x0020, DCMOBJ_VR_LO, 8, false, 0, false, DCMOBJ_VR_LO}),
    [](const testing::TestParamInfo<SetCase>& info) { return info.param.label; });

TEST(ItemSet, TextValuesEndInTwoNulBytesThatTheLengthDoesNotCount)
{
    // The stored value spans 7 bytes, the 5 given plus two NULs, while GetLength still reports 5.
    CDcmObj_Item item(0x0010, 0x0010, DCMOBJ_VR_PN, 5, "Doe^J");
    ASSERT_NE(item.GetValue(), nullptr);
    EXPECT_EQ(std::memcmp(item.GetValue(), "Doe^J\0\0", 7), 0);
}

// Short values are held inside the element, longer ones apart: lengths around the boundary, set one after
// another on the same element, each keep their bytes and their two NUL bytes (AddressSanitizer watches the
// edges of the separate blocks).
TEST(ItemSet, ValuesOnBothSidesOfTheInlineSizeKeepTheirBytes)
{
    const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    CDcmObj_Item item;
    // Lengths rise and fall again (16, then 14, then 1, then 26) on one element, so storage must
    // switch either way without leaving stale bytes.
    for (const UINT length : {13u, 14u, 15u, 16u, 14u, 1u, 26u, 2u}) {
        item.Set(0x0008, 0x0104, DCMOBJ_VR_LO, length, text.data());
        ASSERT_EQ(item.GetLength(), length);
        ASSERT_NE(item.GetValue(), nullptr);
        // The expected bytes are the first length letters followed by two NULs, compared over
        // length + 2 bytes.
        const std::string expected = text.substr(0, length) + std::string(2, '\0');
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(item.GetValue()), length + 2), expected) << length;
    }
    // A zero length with no data leaves no value at all, not an empty buffer.
    item.Set(0x0008, 0x0104, DCMOBJ_VR_LO, 0, nullptr);
    EXPECT_EQ(item.GetValue(), nullptr);
}

TEST(ItemSet, ReportsAValueCutToItsCap)
{
    // One byte more than kValueCap forces a cut.
    const std::vector<BYTE> big(CDcmObj_Item::kValueCap + 1, 'x');
    CDcmObj_Item item;
    // S_FALSE reports the cut. Exactly kValueCap bytes, or an empty sequence, are taken whole and
    // give S_OK.
    EXPECT_EQ(item.Set(0x0008, 0x1030, DCMOBJ_VR_LO, static_cast<UINT>(big.size()), big.data()), S_FALSE);
    EXPECT_EQ(item.Set(0x0008, 0x1030, DCMOBJ_VR_LO, CDcmObj_Item::kValueCap, big.data()), S_OK);
    EXPECT_EQ(item.Set(0x0008, 0x1030, DCMOBJ_VR_SQ, 0, nullptr), S_OK);
}

TEST(ItemSet, NeverReadsPastTheCallersBufferForAnItemTag)
{
    // An item tag takes an undefined length, but the caller's buffer holds only 4 bytes.
    const BYTE data[4] = {1, 2, 3, 4};
    CDcmObj_Item item;
    // Unlike the item-tag row without data, a buffer with a defined length of 4 keeps that length.
    // So only those 4 bytes are read.
    item.Set(0xFFFE, 0xE000, DCMOBJ_VR_SQ, sizeof data, data);
    EXPECT_EQ(item.GetLength(), 4u);
    ASSERT_NE(item.GetValue(), nullptr);
    EXPECT_EQ(std::memcmp(item.GetValue(), data, 4), 0);
}

TEST(ItemSet, ResettingAndSettingAgainFreeTheOldContent)
{
    CDcmObj_Item item(0x0040, 0xA730, DCMOBJ_VR_SQ, kUndefined, nullptr);
    // A nested item under the sequence lets the next Set show that it discards sequence content.
    item.AddSqItem()->AddNew()->Set(0x0008, 0x0100, DCMOBJ_VR_SH, 3, "abc");
    ASSERT_EQ(item.GetSqItemCount(), 1);
    // Setting another tag and VR on the same element drops the one sequence item.
    item.Set(0x0010, 0x0010, DCMOBJ_VR_PN, 3, "Doe");
    EXPECT_EQ(item.GetSqItemCount(), 0);
    // Reset returns the element to tag (0000,0000), length 0, no value and VR UN.
    item.Reset();
    EXPECT_EQ(item.GetGroup(), 0);
    EXPECT_EQ(item.GetElement(), 0);
    EXPECT_EQ(item.GetLength(), 0u);
    EXPECT_EQ(item.GetValue(), nullptr);
    EXPECT_EQ(item.GetVR(), DCMOBJ_VR_UN);
    EXPECT_STREQ(item.GetVRText(), "UN");
}

TEST(ItemCopyValue, DeliversAtMostMaxBytes)
{
    // The bytes 78 56 34 12 copied into a uint32 read as 0x12345678 on a little-endian host.
    const BYTE ul[4] = {0x78, 0x56, 0x34, 0x12};
    const CDcmObj_Item item(0x0004, 0x1400, DCMOBJ_VR_UL, 4, ul);
    std::uint32_t value = 0;
    UINT copied = 99;
    EXPECT_EQ(item.CopyValue(4, &copied, &value), S_OK);
    EXPECT_EQ(copied, 4u);
    EXPECT_EQ(value, 0x12345678u);

    const BYTE us[2] = {0x02, 0x01};
    const CDcmObj_Item shorter(0x0028, 0x0010, DCMOBJ_VR_US, 2, us);
    std::uint32_t wide = 0xAAAAAAAA;
    // Asking for 4 bytes of a 2-byte value copies 2 and reports 2. Only wide's low two bytes
    // change, giving 0xAAAA0102 on a little-endian host.
    EXPECT_EQ(shorter.CopyValue(4, &copied, &wide), S_OK);
    EXPECT_EQ(copied, 2u);
    EXPECT_EQ(wide, 0xAAAA0102u) << "the bytes past the value are left as they were";
}

TEST(ItemCopyValue, EmptyValueCopiesNothingAndNullArgumentsAreRefused)
{
    const CDcmObj_Item empty(0x0010, 0x0010, DCMOBJ_VR_PN, 0, nullptr);
    BYTE buffer[4] = {7, 7, 7, 7};
    UINT copied = 99;
    // An empty value is no error: S_OK with zero copied and the buffer untouched.
    EXPECT_EQ(empty.CopyValue(4, &copied, buffer), S_OK);
    EXPECT_EQ(copied, 0u);
    EXPECT_EQ(buffer[0], 7);

    copied = 99;
    // A null destination or null count is refused with E_INVALIDARG before anything is written, so
    // copied stays 99.
    EXPECT_EQ(empty.CopyValue(4, &copied, nullptr), E_INVALIDARG);
    EXPECT_EQ(copied, 99u);
    EXPECT_EQ(empty.CopyValue(4, nullptr, buffer), E_INVALIDARG);
}

TEST(ItemSequence, IteratesAndFindsItemsByStreamOffset)
{
    CDcmObj_Item sequence(0x0004, 0x1220, DCMOBJ_VR_SQ, kUndefined, nullptr);
    POSITION position = nullptr;
    // On an empty sequence the first-item call returns null and sets the position to null.
    EXPECT_EQ(sequence.GetFirstSqItem(position), nullptr);
    EXPECT_EQ(position, nullptr);

    CDcmObj_SqItem* first = sequence.AddSqItem();
    CDcmObj_SqItem* second = sequence.AddSqItem();
    // Only the second item gets an offset; the first keeps 0.
    second->SetStreamOffset(1234);
    EXPECT_EQ(sequence.GetSqItemCount(), 2);
    EXPECT_EQ(sequence.GetFirstSqItem(position), first);
    EXPECT_EQ(sequence.GetNextSqItem(position), second);
    // Once past the last item, the walk returns null.
    EXPECT_EQ(sequence.GetNextSqItem(position), nullptr);

    EXPECT_EQ(sequence.FindSqItem(1234), second);
    EXPECT_EQ(sequence.FindSqItem(99), nullptr);
    // Offset 0 means "no link", even though the first item has stream offset 0.
    EXPECT_EQ(first->GetStreamOffset(), 0);
    EXPECT_EQ(sequence.FindSqItem(0), nullptr);
}

}  // namespace
}  // namespace Dicom::DicomObjects
