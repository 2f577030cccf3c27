// Tests of the command-line options: tokens, each option's parser, paths and window placement.
#include "app/CCmdLineOptions.h"

#include "platform/ScreenMetrics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Installs a 1920 x 1080 primary screen for the lifetime of a test.
class FullHdScreen {
public:
    // SetProvider returns the provider it replaces, which the destructor puts back so that later
    // tests see the screen they had.
    FullHdScreen() : previous_(ScreenMetrics::SetProvider([] { return CSize{1920, 1080}; })) {}
    ~FullHdScreen() { ScreenMetrics::SetProvider(previous_); }

private:
    ScreenMetrics::Provider previous_;
};

// One tokenizer case: name becomes the test's name, so it must be a valid identifier; tokens is
// the exact list expected, blanks included.
struct TokenRow {
    const char* name;
    const char* commandLine;
    std::vector<std::string> tokens;
};

class TokenizeTest : public ::testing::TestWithParam<TokenRow> {};

TEST_P(TokenizeTest, SplitsTheCommandLine)
{
    const CCmdLineOptions options(GetParam().commandLine);
    EXPECT_EQ(options.GetTokens(), GetParam().tokens);
}

// Only the blank separates tokens, and brackets group them: "[FL=/My Data]" keeps its blank and
// loses its brackets, an unclosed bracket drops the rest of the line, and a line without any '='
// stays one untouched token, its leading and trailing blanks kept.
const TokenRow kTokenRows[] = {
    {"Empty", "", {}},
    {"BarePathWithBlanksIsOneToken", "/My Data/Study", {"/My Data/Study"}},
    {"LineWithoutEqualsIsKeptWhole", "  just words  ", {"  just words  "}},
    {"BlankSeparatedOptions", "PS=0,0,800,600  RB=H", {"PS=0,0,800,600", "RB=H"}},
    {"BracketsKeepBlanksAndEquals", "[FL=/My Data] LP=S", {"FL=/My Data", "LP=S"}},
    {"WithoutBracketsBlankSplits", "FL=/My Data", {"FL=/My", "Data"}},
    {"UnclosedBracketEndsTheTokens", "PS=0,0,640,480 [SZ=1,1", {"PS=0,0,640,480"}},
    {"EmptyBracketsAreDropped", "[] RB=S", {"RB=S"}},
    {"TabIsNoBlank", "RB=S\tLP=H", {"RB=S\tLP=H"}},
    {"OnlyBlanksAfterAToken", "RB=S    ", {"RB=S"}},
    {"BracketTokenRunsIntoNext", "[RB=S]LP=H", {"RB=S", "LP=H"}},
};

INSTANTIATE_TEST_SUITE_P(CommandLines, TokenizeTest, ::testing::ValuesIn(kTokenRows),
                         [](const ::testing::TestParamInfo<TokenRow>& info) { return info.param.name; });

// Both alignments default to 1, the value between L's 0 and R's 2; with neither PS nor SZ there is
// nothing to place.
TEST(CmdLineOptionsTest, EmptyCommandLineLeavesEveryDefault)
{
    const CCmdLineOptions options("");
    EXPECT_TRUE(options.GetFolder().empty());
    EXPECT_TRUE(options.GetFile().empty());
    EXPECT_FALSE(options.IsRectGiven());
    EXPECT_FALSE(options.IsSizeGiven());
    EXPECT_FALSE(options.IsAlignGiven());
    EXPECT_EQ(options.GetHorizontalAlign(), 1);
    EXPECT_EQ(options.GetVerticalAlign(), 1);
    EXPECT_FALSE(options.IsRibbonGiven());
    EXPECT_EQ(options.GetRibbonHidden(), 0);
    EXPECT_FALSE(options.IsLeftPaneGiven());
    EXPECT_EQ(options.GetLeftPaneHidden(), 0);
    CRect rect;
    EXPECT_FALSE(options.ComputeWindowPlacement(1920, 1080, rect));
}

// A null pointer is read as an empty line: no tokens and an empty stored command line.
TEST(CmdLineOptionsTest, NullCommandLineIsEmpty)
{
    const CCmdLineOptions options(nullptr);
    EXPECT_TRUE(options.GetTokens().empty());
    EXPECT_TRUE(options.GetCommandLine().empty());
}

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Every row parses its command line on a 1920 x 1080 screen and checks the placement it gives.
struct PlacementRow {
    const char* name;
    const char* commandLine;
    // placed is what ComputeWindowPlacement returns; rect is checked only when it is true.
    bool placed;
    CRect rect;
};

// PS gives left, top, right and bottom and is kept only when both differences fit in an int; SZ
// gives fractions of the screen from 0.2 to 1, placed at 0,0 unless AL moves it, so 0.2 of 1920 is
// 384; PS wins over an earlier SZ.
class PlacementTest : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(PlacementTest, PlacesTheMainWindow)
{
    // The provider is swapped as well, though the size is passed in, so that any use of
    // ScreenMetrics inside the options sees the same 1920 x 1080.
    const FullHdScreen screen;
    const CCmdLineOptions options(GetParam().commandLine);
    CRect rect;
    EXPECT_EQ(options.ComputeWindowPlacement(1920, 1080, rect), GetParam().placed);
    if (GetParam().placed) {
        EXPECT_EQ(rect, GetParam().rect);
    }
}

// RightBottom puts an 800 x 600 window at 1920 - 800 = 1120 and 1080 - 600 = 480;
// HalfScreenCentred centres 960 x 540 at (1920 - 960) / 2 = 480 and (1080 - 540) / 2 = 270;
// OddCentringTruncates gives (1920 - 801) / 2 = 559.5, cut to 559, and (1080 - 601) / 2 = 239;
// LargestSizeAccepted has a width of -1 - INT_MIN = INT_MAX, while WidthBeyondTheIntsIgnored needs
// 0 - INT_MIN = 2^31.
const PlacementRow kPlacementRows[] = {
    {"Rect", "PS=0,0,800,600", true, {0, 0, 800, 600}},
    {"RectTrailingCharactersIgnored", "PS=10,20,30,40xyz", true, {10, 20, 30, 40}},
    {"RectWithThreeNumbersIgnored", "PS=10,20,30", false, {}},
    {"InvertedRectAccepted", "PS=100,100,50,50", true, {100, 100, 50, 50}},
    {"TrimmedBracketedKeyAndValue", "[ PS = 10,10,810,610 ]", true, {10, 10, 810, 610}},
    {"LowerCaseKeyIgnored", "ps=0,0,800,600", false, {}},
    {"LaterValidRectWins", "PS=0,0,1,1 PS=5,5,6,6", true, {5, 5, 6, 6}},
    {"LaterInvalidRectKeepsEarlier", "PS=0,0,1,1 PS=bad", true, {0, 0, 1, 1}},
    // Numbers whose differences, the width and the height, no int holds are as malformed as a missing one.
    {"SizeBeyondTheIntsIgnored", "PS=2147483647,2147483647,-2147483648,-2147483648", false, {}},
    {"SizeBeyondTheIntsAlignedIgnored", "PS=2147483647,2147483647,-2147483648,-2147483648 AL=R,B", false, {}},
    {"WidthBeyondTheIntsIgnored", "PS=-2147483648,0,0,600", false, {}},
    {"LaterSizeBeyondTheIntsKeepsEarlier", "PS=0,0,1,1 PS=-2,-2,2147483647,2147483647", true, {0, 0, 1, 1}},
    {"NumberBeyondTheIntsIgnored", "PS=0,0,2147483648,600", false, {}},
    {"LargestSizeAccepted", "PS=-2147483648,-2147483648,-1,-1", true, {kIntMin, kIntMin, -1, -1}},
    {"LargestSizeAlignedOnTheScreen", "PS=-2147483648,0,-1,600 AL=R,T", true, {1920 - kIntMax, 0, 1920, 600}},
    {"HalfScreenSize", "SZ=0.5,0.5", true, {0, 0, 960, 540}},
    {"HalfScreenCentred", "SZ=0.5,0.5 AL=C,C", true, {480, 270, 1440, 810}},
    {"SizeBelowAFifthIgnored", "SZ=0.1,0.5", false, {}},
    {"SizeAboveOneIgnored", "SZ=0.5,1.5", false, {}},
    {"SizeOfAFifthAccepted", "SZ=0.2,1", true, {0, 0, 384, 1080}},
    {"RectWinsOverSize", "SZ=0.5,0.5 PS=1,2,3,4", true, {1, 2, 3, 4}},
    {"AlignAloneDoesNotPlace", "AL=C,C", false, {}},
    {"RightBottom", "PS=0,0,800,600 AL=R,B", true, {1120, 480, 1920, 1080}},
    {"LeftTop", "PS=50,60,850,660 AL=L,T", true, {0, 0, 800, 600}},
    {"LowerCaseAlignIgnored", "PS=0,0,800,600 AL=r,b", true, {0, 0, 800, 600}},
    {"AlignWithoutCommaIgnored", "PS=0,0,800,600 AL=RxB", true, {0, 0, 800, 600}},
    {"OddCentringTruncates", "PS=0,0,801,601 AL=C,C", true, {559, 239, 1360, 840}},
};

INSTANTIATE_TEST_SUITE_P(Options, PlacementTest, ::testing::ValuesIn(kPlacementRows),
                         [](const ::testing::TestParamInfo<PlacementRow>& info) { return info.param.name; });

// A window that cannot be as small as asked (its smallest size given) on a 1366 x 768 screen: AL aligns the
// size it takes; without AL the rectangle stays as asked.
struct SmallestRow {
    const char* name;
    const char* commandLine;
    // smallest is the least size the window can take; it goes to ComputeWindowPlacement as its
    // last argument.
    CSize smallest;
    CRect rect;
};

class SmallestSizeTest : public ::testing::TestWithParam<SmallestRow> {};

TEST_P(SmallestSizeTest, AlignsTheSizeTheWindowTakes)
{
    const CCmdLineOptions options(GetParam().commandLine);
    CRect rect;
    // The screen size is passed directly; no provider is installed for these rows.
    ASSERT_TRUE(options.ComputeWindowPlacement(1366, 768, rect, GetParam().smallest));
    EXPECT_EQ(rect, GetParam().rect);
}

// RightBottom asks for 273 x 153 but takes 700 x 500, so it sits at 1366 - 700 = 666 and 768 - 500
// = 268; Centre puts it at (1366 - 700) / 2 = 333 and (768 - 500) / 2 = 134; WiderOnly keeps its
// height of 600 and only widens, so its top is 768 - 600 = 168.
const SmallestRow kSmallestRows[] = {
    {"RightBottom", "PS=0,0,273,153 AL=R,B", {700, 500}, {666, 268, 1366, 768}},
    {"Centre", "PS=0,0,273,153 AL=C,C", {700, 500}, {333, 134, 1033, 634}},
    {"LeftTop", "PS=10,10,283,163 AL=L,T", {700, 500}, {0, 0, 700, 500}},
    {"WiderOnly", "PS=0,0,273,600 AL=R,B", {700, 500}, {666, 168, 1366, 768}},
    {"LargerThanSmallest", "PS=0,0,800,600 AL=R,B", {700, 500}, {566, 168, 1366, 768}},
    {"NotAlignedStaysAsAsked", "PS=10,20,283,173", {700, 500}, {10, 20, 283, 173}},
};

INSTANTIATE_TEST_SUITE_P(Options, SmallestSizeTest, ::testing::ValuesIn(kSmallestRows),
                         [](const ::testing::TestParamInfo<SmallestRow>& info) { return info.param.name; });

// A failing ParseAlign still stores each letter that was valid, here R as 2, but marks the
// alignment given only when both are; more than one letter after the comma also fails.
TEST(CmdLineOptionsTest, AlignStoresEachValidLetter)
{
    CCmdLineOptions options;
    EXPECT_EQ(options.ParseAlign("R,x"), E_FAIL);
    EXPECT_EQ(options.GetHorizontalAlign(), 2);
    EXPECT_EQ(options.GetVerticalAlign(), 1);
    EXPECT_FALSE(options.IsAlignGiven());
    EXPECT_EQ(options.ParseAlign("L,B"), S_OK);
    EXPECT_EQ(options.GetHorizontalAlign(), 0);
    EXPECT_EQ(options.GetVerticalAlign(), 2);
    EXPECT_TRUE(options.IsAlignGiven());
    EXPECT_EQ(options.ParseAlign("C,CC"), E_FAIL);
}

struct ShownHiddenRow {
    const char* name;
    const char* commandLine;
    bool ribbonGiven;
    int ribbonHidden;
    bool leftPaneGiven;
    int leftPaneHidden;
};

class ShownHiddenTest : public ::testing::TestWithParam<ShownHiddenRow> {};

TEST_P(ShownHiddenTest, ParsesRibbonAndLeftPane)
{
    const CCmdLineOptions options(GetParam().commandLine);
    EXPECT_EQ(options.IsRibbonGiven(), GetParam().ribbonGiven);
    EXPECT_EQ(options.GetRibbonHidden(), GetParam().ribbonHidden);
    EXPECT_EQ(options.IsLeftPaneGiven(), GetParam().leftPaneGiven);
    EXPECT_EQ(options.GetLeftPaneHidden(), GetParam().leftPaneHidden);
}

// A value other than upper-case H or S is ignored and leaves the earlier setting; blanks around a
// bracketed value are trimmed.
const ShownHiddenRow kShownHiddenRows[] = {
    {"RibbonHidden", "RB=H", true, 1, false, 0},
    {"RibbonShown", "RB=S", true, 0, false, 0},
    {"LowerCaseIgnored", "RB=h LP=s", false, 0, false, 0},
    {"LeftPaneHidden", "LP=H", false, 0, true, 1},
    {"InvalidLaterKeepsEarlier", "LP=H LP=X", false, 0, true, 1},
    {"TrimmedValue", "[RB= H ]", true, 1, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Options, ShownHiddenTest, ::testing::ValuesIn(kShownHiddenRows),
                         [](const ::testing::TestParamInfo<ShownHiddenRow>& info) { return info.param.name; });

// A folder with one file in it, made for each test and removed after it.
class PathOptionTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes run side by side out of each other's
    // folders; "My Data" holds a blank, so paths must survive one.
    void SetUp() override
    {
        root = fs::path(::testing::TempDir()) / ("options_" + std::to_string(::getpid()));
        fs::create_directories(root / "My Data");
        // A one-byte file makes image.dcm exist as a regular file, so a path naming it can be
        // split into folder and file.
        std::ofstream(root / "My Data" / "image.dcm") << "x";
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Folder() const { return (root / "My Data").string(); }
    fs::path root;
};

// A whole line without '=' is one token and, naming a folder, sets the folder only.
TEST_F(PathOptionTest, BarePathIsTheFolder)
{
    const CCmdLineOptions options(Folder().c_str());
    EXPECT_EQ(options.GetFolder(), Folder());
    EXPECT_TRUE(options.GetFile().empty());
}

TEST_F(PathOptionTest, BarePathFirstThenOptions)
{
    const FullHdScreen screen;
    const std::string dataFolder = root.string();
    const CCmdLineOptions options((dataFolder + " PS=0,0,800,600").c_str());
    EXPECT_EQ(options.GetFolder(), dataFolder);
    EXPECT_TRUE(options.IsRectGiven());
}

// Once an option has come, a following bare path is not read as a path.
TEST_F(PathOptionTest, BarePathAfterAnOptionIsNoOption)
{
    const std::string dataFolder = root.string();
    const CCmdLineOptions options(("PS=0,0,800,600 " + dataFolder).c_str());
    EXPECT_TRUE(options.GetFolder().empty());
    EXPECT_TRUE(options.IsRectGiven());
}

// The program's arguments as the shell passes them, each one token as it is.
struct ArgumentTokensRow {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> tokens;
};

// Lets gtest print a row by its name instead of its bytes, as these rows hold vectors.
void PrintTo(const ArgumentTokensRow& row, std::ostream* os)
{
    *os << row.name;
}

class ArgumentTokensTest : public ::testing::TestWithParam<ArgumentTokensRow> {};

TEST_P(ArgumentTokensTest, EachArgumentIsOneToken)
{
    const CCmdLineOptions options(GetParam().arguments);
    EXPECT_EQ(options.GetTokens(), GetParam().tokens);
}

// A pair of brackets is removed only when it wraps a whole argument, inner blanks kept, and a lone
// '[' stays; when no argument holds '=', all of them are joined with blanks into one path, as an
// unquoted path with blanks arrives in pieces.
const ArgumentTokensRow kArgumentTokensRows[] = {
    {"NoArguments", {}, {}},
    {"BlanksAndBracketsInsideStay", {"FL=/a [1] b", "RB=H"}, {"FL=/a [1] b", "RB=H"}},
    {"BracketedArgumentLosesItsBrackets", {"[FL=/a b]", "[ RB = H ]"}, {"FL=/a b", " RB = H "}},
    {"BracketedArgumentKeepsBracketsInside", {"[FL=/a [1] b]"}, {"FL=/a [1] b"}},
    {"OpenBracketAloneStays", {"PS=0,0,640,480", "[SZ=1,1", "RB=S"}, {"PS=0,0,640,480", "[SZ=1,1", "RB=S"}},
    {"EqualsAndQuotationMarksStay", {"FL=/a=\"b c\""}, {"FL=/a=\"b c\""}},
    {"EmptyArgumentsAreDropped", {"", "[]", "LP=S"}, {"LP=S"}},
    {"WithoutEqualsTheArgumentsAreOnePath", {"/My", "Data", "[1]"}, {"/My Data [1]"}},
};

INSTANTIATE_TEST_SUITE_P(ShellForms, ArgumentTokensTest, ::testing::ValuesIn(kArgumentTokensRows),
                         [](const ::testing::TestParamInfo<ArgumentTokensRow>& info) { return info.param.name; });

// The program's arguments naming real folders; "{dir}" stands for the folder "My Data" and "{root}" for the
// folder that holds it and the other folders of ArgumentsTest.
struct ArgumentsRow {
    const char* name;
    std::vector<std::string> arguments;
    const char* folder;
    const char* file;
    bool ribbonGiven;
};

void PrintTo(const ArgumentsRow& row, std::ostream* os)
{
    *os << row.name;
}

class ArgumentsTest : public PathOptionTest, public ::testing::WithParamInterface<ArgumentsRow> {
protected:
    // Folders named with brackets, an equals sign, a lone closing bracket and quotation marks,
    // each holding a file, so that such paths name something real.
    void SetUp() override
    {
        PathOptionTest::SetUp();
        for (const char* name : {"scan [1] copy", "a=b", "x] y", "say \"hi\""}) {
            fs::create_directories(root / name);
            std::ofstream(root / name / "image.dcm") << "x";
        }
    }

    // Replaces every {dir} before any {root}, searching again from the start after each
    // replacement.
    std::string Expand(std::string text) const
    {
        for (const auto& [mark, path] : {std::pair{std::string("{dir}"), Folder()}, {"{root}", root.string()}}) {
            for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
                text.replace(at, mark.size(), path);
        }
        return text;
    }
};

TEST_P(ArgumentsTest, OpenTheFolderThatTheArgumentsName)
{
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(Expand(argument));
    const CCmdLineOptions options(arguments);
    // Only the folder is expanded: the file is a bare name and holds no marks.
    EXPECT_EQ(options.GetFolder(), Expand(GetParam().folder));
    EXPECT_EQ(options.GetFile(), GetParam().file);
    EXPECT_EQ(options.IsRibbonGiven(), GetParam().ribbonGiven);
}

// Rows where a blank ends an unquoted value, or splits a pair of brackets, name no folder, so
// folder and file stay empty.
INSTANTIATE_TEST_SUITE_P(
    ShellForms, ArgumentsTest,
    ::testing::Values(
        ArgumentsRow{"QuotedPath", {"{dir}"}, "{dir}", "", false},
        ArgumentsRow{"UnquotedPathWithBlank", {"{root}/My", "Data"}, "{dir}", "", false},
        ArgumentsRow{"QuotedOptionWithBlank", {"FL={dir}", "RB=H"}, "{dir}", "", true},
        // Unquoted, the blank ends the value: FL names {root}/My, which does not exist, and "Data" is no option.
        ArgumentsRow{"UnquotedOptionWithBlank", {"FL={root}/My", "Data", "RB=H"}, "", "", true},
        ArgumentsRow{"QuotedBracketedOption", {"[FL={dir}]"}, "{dir}", "", false},
        ArgumentsRow{"QuotedBracketedFileThenOption", {"[FL={dir}/image.dcm]", "RB=H"}, "{dir}", "image.dcm", true},
        // Unquoted, the brackets are in two arguments, and neither is an option.
        ArgumentsRow{"UnquotedBracketedOption", {"[FL={root}/My", "Data]"}, "", "", false},
        ArgumentsRow{"BracketedOptionWithBlanksAroundKey", {"[ RB = H ]", "[FL={dir}]"}, "{dir}", "", true},
        ArgumentsRow{"BracketsInTheValue", {"FL={root}/scan [1] copy"}, "{root}/scan [1] copy", "", false},
        ArgumentsRow{"BracketsInTheValueOfAFile", {"FL={root}/scan [1] copy/image.dcm", "RB=H"},
                     "{root}/scan [1] copy", "image.dcm", true},
        ArgumentsRow{"BracketedValueWithBracketsInside", {"[FL={root}/scan [1] copy]"}, "{root}/scan [1] copy", "",
                     false},
        ArgumentsRow{"EqualsInTheValue", {"FL={root}/a=b", "RB=H"}, "{root}/a=b", "", true},
        ArgumentsRow{"QuotationMarksInTheValue", {"FL={root}/say \"hi\"/image.dcm"}, "{root}/say \"hi\"",
                     "image.dcm", false},
        ArgumentsRow{"BarePathWithClosingBracket", {"{root}/x] y"}, "{root}/x] y", "", false},
        ArgumentsRow{"UnquotedBarePathWithBrackets", {"{root}/scan", "[1]", "copy"}, "{root}/scan [1] copy", "",
                     false},
        ArgumentsRow{"QuotedBarePathWithBracketsThenOption", {"{root}/scan [1] copy", "RB=H"}, "{root}/scan [1] copy",
                     "", true}),
    [](const ::testing::TestParamInfo<ArgumentsRow>& info) { return std::string(info.param.name); });

TEST_F(PathOptionTest, BracketedFolderWithBlank)
{
    const CCmdLineOptions options(("[FL=" + Folder() + "]").c_str());
    EXPECT_EQ(options.GetFolder(), Folder());
}

// Trailing separators are cut from the folder, leaving no empty file name.
TEST_F(PathOptionTest, TrailingSeparatorsAreRemoved)
{
    const CCmdLineOptions options(("[FL=" + Folder() + "//]").c_str());
    EXPECT_EQ(options.GetFolder(), Folder());
    EXPECT_TRUE(options.GetFile().empty());
}

TEST_F(PathOptionTest, FileIsSplitFromItsFolder)
{
    const CCmdLineOptions options(("[FL=" + Folder() + "/image.dcm]").c_str());
    EXPECT_EQ(options.GetFolder(), Folder());
    EXPECT_EQ(options.GetFile(), "image.dcm");
}

// A later FL that names nothing on disk clears both the folder and the file set by the earlier
// one.
TEST_F(PathOptionTest, PathThatNamesNothingCancelsEarlierPath)
{
    const CCmdLineOptions options(("[FL=" + Folder() + "] FL=" + root.string() + "/nothing/here").c_str());
    EXPECT_TRUE(options.GetFolder().empty());
    EXPECT_TRUE(options.GetFile().empty());
}

// Quotation marks are not stripped: the quoted path names nothing, so no folder is set.
TEST_F(PathOptionTest, QuotationMarksStayPartOfThePath)
{
    const CCmdLineOptions options(("\"" + Folder() + "\"").c_str());
    EXPECT_TRUE(options.GetFolder().empty());
}

// A bare name after a folder succeeds but changes nothing: the folder stays and no file is set.
TEST_F(PathOptionTest, NameWithoutSeparatorJoinsTheEarlierFolder)
{
    CCmdLineOptions options;
    options.ParsePath(Folder() + "/");
    EXPECT_EQ(options.ParsePath("image.dcm"), S_OK);
    EXPECT_EQ(options.GetFolder(), Folder());
    EXPECT_TRUE(options.GetFile().empty());
}

// The root folder keeps its only separator rather than becoming empty.
TEST(CmdLineRootPathTest, RootStaysRoot)
{
    const CCmdLineOptions options("FL=/");
    EXPECT_EQ(options.GetFolder(), "/");
    EXPECT_TRUE(options.GetFile().empty());
}

// /proc/version is a regular file on Linux, so the path exists; its folder is /proc, not the root.
TEST(CmdLineRootPathTest, FileInRootKeepsRootAsFolder)
{
    CCmdLineOptions options;
    options.ParsePath("/proc/version");
    EXPECT_EQ(options.GetFolder(), "/proc");
    EXPECT_EQ(options.GetFile(), "version");
}

}  // namespace
