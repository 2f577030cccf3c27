// CDcmObj_UID: validity, the organisation root, unique tails and multi-valued strings.
#include "dicom/objects/CDcmObj_UID.h"

#include <gtest/gtest.h>

#include <string>

namespace Dicom::DicomObjects {
namespace {

// 2015-05-28 is OLE day 42152; noon is second 43200 of the day.
const COleDateTime kNoon(2015, 5, 28, 12, 0, 0);

// Restores the process-wide organisation root and counter after each test.
class UIDGeneration : public testing::Test {
protected:
    // SetUp saves the root and zeroes the shared counter, so each test's first tail ends in
    // 000000.
    void SetUp() override
    {
        savedRoot_ = CDcmObj_UID::GetOrganisationRoot();
        CDcmObj_UID::SetUniqueCounter(0);
    }
    // TearDown restores the saved root; the ASSERT fails if that root can no longer be set.
    void TearDown() override { ASSERT_EQ(CDcmObj_UID::SetOrganisationRoot(savedRoot_), S_OK); }

private:
    CString savedRoot_;
};

TEST_F(UIDGeneration, GenerateTakesFromTheSharedCounter)
{
    CDcmObj_UID generated;
    // Generate reads the current time, so only its counter digits are checked: it took value 0.
    ASSERT_EQ(generated.Generate("1.2.3", 8), S_OK);
    EXPECT_EQ(generated.Right(6).str(), "000000");
    CDcmObj_UID fixed;
    fixed = CString("1.2.3");
    ASSERT_EQ(fixed.AppendUnique(8, kNoon), S_OK);
    // The tail is the kind component (9 for type 8), then day 42152, then second 43200 padded to
    // 043200. The last part is the counter padded to six digits, here 1 because Generate took 0.
    EXPECT_EQ(fixed.str(), "1.2.3.9.42152043200000001");
}

TEST_F(UIDGeneration, CallsInTheSameSecondDifferInTheCounter)
{
    CDcmObj_UID first;
    first = CString("1.2.3");
    // The copy starts from the same text and time, so the two results differ only in the counter,
    // 0 then 1.
    CDcmObj_UID second(first);
    ASSERT_EQ(first.AppendUnique(8, kNoon), S_OK);
    ASSERT_EQ(second.AppendUnique(8, kNoon), S_OK);
    EXPECT_EQ(first.str(), "1.2.3.9.42152043200000000");
    EXPECT_EQ(second.str(), "1.2.3.9.42152043200000001");
}

TEST_F(UIDGeneration, CounterWrapsAfter499999)
{
    // The first call takes 499999, and the next one starts again at 000000.
    CDcmObj_UID::SetUniqueCounter(499999);
    CDcmObj_UID last;
    last = CString("1.2");
    CDcmObj_UID wrapped(last);
    ASSERT_EQ(last.AppendUnique(0, kNoon), S_OK);
    ASSERT_EQ(wrapped.AppendUnique(0, kNoon), S_OK);
    EXPECT_EQ(last.Right(6).str(), "499999");
    EXPECT_EQ(wrapped.Right(6).str(), "000000");
}

// Maps a type to the component AppendUnique puts between root and time digits.
struct KindCase {
    const char* name;
    int type;
    const char* suffix;
};

class UIDKindSuffix : public testing::TestWithParam<KindCase> {};

TEST_P(UIDKindSuffix, FollowsTheRoot)
{
    CDcmObj_UID::SetUniqueCounter(0);
    CDcmObj_UID uid;
    uid = CString("1.2");
    // Types 0 to 9 give type + 1; 10, 12 and negative types all give 100.
    ASSERT_EQ(uid.AppendUnique(GetParam().type, kNoon), S_OK);
    EXPECT_EQ(uid.str(), std::string("1.2") + GetParam().suffix + "42152043200000000");
}

INSTANTIATE_TEST_SUITE_P(Rows, UIDKindSuffix,
                         testing::Values(KindCase{"Type0", 0, ".1."}, KindCase{"Type3", 3, ".4."},
                                         KindCase{"Type8", 8, ".9."}, KindCase{"Type9", 9, ".10."},
                                         KindCase{"Type10", 10, ".100."}, KindCase{"Type12", 12, ".100."},
                                         KindCase{"Negative", -1, ".100."}),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(UIDGeneration, InvalidResultsAreRefusedAndLeaveTheText)
{
    CDcmObj_UID uid;
    uid = CString("1.2.3");
    // Each refusal leaves "1.2.3" in place. An empty root makes the result start with a dot, "02"
    // has a leading zero, and a 50-digit root plus the tail exceeds 64 characters.
    EXPECT_EQ(uid.Generate("", 8), E_FAIL) << "a UID may not begin with a dot";
    EXPECT_EQ(uid.Generate("1.02", 8), E_FAIL) << "no leading zero in a component";
    EXPECT_EQ(uid.Generate(CString('1', 50), 8), E_FAIL) << "longer than 64 characters";
    COleDateTime broken;
    broken.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(uid.AppendUnique(8, broken), E_FAIL) << "a failed clock gives day 0 and a leading zero";
    EXPECT_EQ(uid.str(), "1.2.3");
}

TEST_F(UIDGeneration, RootIsASettingWithADefault)
{
    // The root is process-wide state, which is why the fixture saves and restores it.
    ASSERT_EQ(CDcmObj_UID::SetOrganisationRoot("1.2.826.0.1.3680043.9.7"), S_OK);
    CDcmObj_UID root;
    root.SetRoot();
    EXPECT_EQ(root.str(), "1.2.826.0.1.3680043.9.7");
    // A component with a letter and a 33-character root are both refused, and the root set just
    // before stays.
    EXPECT_EQ(CDcmObj_UID::SetOrganisationRoot("1.2.x"), E_INVALIDARG);
    EXPECT_EQ(CDcmObj_UID::SetOrganisationRoot(CString("1.") + CString('2', 31)), E_INVALIDARG);
    EXPECT_EQ(CDcmObj_UID::GetOrganisationRoot().str(), "1.2.826.0.1.3680043.9.7");
    // The built-in default must itself pass the UID rules.
    EXPECT_TRUE(CDcmObj_UID::IsValidUID(CDcmObj_UID::kDefaultRoot));
}

TEST_F(UIDGeneration, LongestRootStillGivesValidUIDsInEveryForm)
{
    // "1." followed by nines gives a root of exactly kMaxRootLength characters.
    const CString root = CString("1.") + CString('9', CDcmObj_UID::kMaxRootLength - 2);
    ASSERT_EQ(CDcmObj_UID::SetOrganisationRoot(root), S_OK);
    // Two branches and types giving the components 4, 9 and 100 cover short and long tails. Every
    // combination must stay valid and within kMaxLength.
    for (const char* branch : {".1.1.5.2.1", ".100"}) {
        for (int type : {3, 8, 12}) {
            CDcmObj_UID uid;
            ASSERT_EQ(uid.Generate(root + branch, type), S_OK) << branch << " type " << type;
            EXPECT_TRUE(uid.IsValid()) << uid.str();
            EXPECT_LE(uid.GetLength(), CDcmObj_UID::kMaxLength);
        }
    }
}

TEST_F(UIDGeneration, PrivateAndIndexedRoots)
{
    ASSERT_EQ(CDcmObj_UID::SetOrganisationRoot("1.2.3"), S_OK);
    CDcmObj_UID uid;
    // Root 1.2.3 with 5 and 42 gives "1.2.3.1.5.1.1.42". A negative number fails and leaves that
    // text.
    ASSERT_EQ(uid.MakePrivateRoot(5, 42), S_OK);
    EXPECT_EQ(uid.str(), "1.2.3.1.5.1.1.42");
    EXPECT_EQ(uid.MakePrivateRoot(5, -1), E_FAIL) << "a negative number is no UID component";
    EXPECT_EQ(uid.str(), "1.2.3.1.5.1.1.42");
    // Only the first 17 characters are fixed: the root, the branch, index 7 and the kind component
    // 3 for type 2. The time digits follow.
    ASSERT_EQ(uid.GenerateIndexed(1, 7, 2), S_OK);
    EXPECT_EQ(uid.Left(17).str(), "1.2.3.1.1.5.2.7.3");
    EXPECT_TRUE(uid.IsValid());
}

TEST_F(UIDGeneration, CurrentTimeGivesAValidUID)
{
    CDcmObj_UID uid;
    ASSERT_EQ(uid.Generate(CDcmObj_UID::GetOrganisationRoot() + ".1.1.5.2.1", 8), S_OK);
    EXPECT_TRUE(uid.IsValid()) << uid.str();
}

struct AppendTypeCase {
    const char* name;
    int type;
    const char* expected;
};

class UIDAppendType : public testing::TestWithParam<AppendTypeCase> {};

TEST_P(UIDAppendType, AppendsTheKind)
{
    CDcmObj_UID uid;
    uid = CString("1");
    // AppendType keeps 1 to 13 as given and turns any other type into 1, unlike AppendUnique's
    // kind component.
    uid.AppendType(GetParam().type);
    EXPECT_EQ(uid.str(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, UIDAppendType,
                         testing::Values(AppendTypeCase{"One", 1, "1.1"}, AppendTypeCase{"Two", 2, "1.2"},
                                         AppendTypeCase{"Thirteen", 13, "1.13"},
                                         AppendTypeCase{"FourteenIsOne", 14, "1.1"},
                                         AppendTypeCase{"NegativeIsOne", -3, "1.1"}),
                         [](const testing::TestParamInfo<AppendTypeCase>& info) {
                             return std::string(info.param.name);
                         });

struct ValidityCase {
    const char* name;
    std::string text;
    BOOL valid;
};

class UIDValidity : public testing::TestWithParam<ValidityCase> {};

TEST_P(UIDValidity, FollowsTheUIDEncodingRules)
{
    CDcmObj_UID uid;
    uid = CString(GetParam().text);
    EXPECT_EQ(uid.IsValid(), GetParam().valid);
}

// Rows allow at most 64 characters, using only digits and dots. No component may be empty, the
// text may not start or end with a dot, and no component has a leading zero except a lone 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, UIDValidity,
    testing::Values(ValidityCase{"TransferSyntax", "1.2.840.10008.1.2", TRUE},
                    ValidityCase{"ZeroComponent", "1.0.2", TRUE},
                    ValidityCase{"SixtyFourCharacters", "1." + std::string(62, '2'), TRUE},
                    ValidityCase{"Empty", "", FALSE},
                    ValidityCase{"SixtyFiveCharacters", "1." + std::string(63, '2'), FALSE},
                    ValidityCase{"LeadingDot", ".1.2", FALSE}, ValidityCase{"TrailingDot", "1.2.", FALSE},
                    ValidityCase{"Letter", "1.2a.3", FALSE}, ValidityCase{"Blank", "1.2 .3", FALSE},
                    ValidityCase{"EmptyComponent", "1..2", FALSE},
                    ValidityCase{"LeadingZero", "1.02.3", FALSE}),
    [](const testing::TestParamInfo<ValidityCase>& info) { return std::string(info.param.name); });

struct MultiValueCase {
    const char* name;
    const char* values;
    const char* value;
    const char* expected;
};

class MultiValue : public testing::TestWithParam<MultiValueCase> {};

TEST_P(MultiValue, AddsOnlyNewValues)
{
    CString values(GetParam().values);
    // The value is appended after a backslash only if it is not already one of the
    // backslash-separated values, matched whole. An empty value is ignored.
    AddMultiValue(values, GetParam().value);
    EXPECT_EQ(values.str(), GetParam().expected);
}

// In the source, "A\\\\B" is A, an empty value and B; B is still found, so nothing is appended.
INSTANTIATE_TEST_SUITE_P(
    Rows, MultiValue,
    testing::Values(MultiValueCase{"PresentStays", "A\\B", "B", "A\\B"},
                    MultiValueCase{"FirstPresentStays", "A\\B", "A", "A\\B"},
                    MultiValueCase{"NewAppended", "A\\B", "C", "A\\B\\C"},
                    MultiValueCase{"IntoEmpty", "", "C", "C"},
                    MultiValueCase{"EmptyValueIgnored", "A", "", "A"},
                    MultiValueCase{"PrefixIsNoMatch", "AB", "A", "AB\\A"},
                    MultiValueCase{"EmptyValuesSkipped", "A\\\\B", "B", "A\\\\B"}),
    [](const testing::TestParamInfo<MultiValueCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Dicom::DicomObjects
