// Tests of the default window and the base lookup table taken from the header.
#include "app/folder/CDicomImageFile.h"

#include "TestImageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Dicom::DicomObjects::CDcmObj_Item;
using TestSupport::TestImageFile;
using Header = TestImageFile::Header;

struct WindowRow {
    const char* name;
    unsigned bitsStored;
    unsigned highBit;
    const char* center;
    const char* width;
    int start;
    int windowWidth;
};

class DefaultWindowTest : public ::testing::TestWithParam<WindowRow> {};

TEST_P(DefaultWindowTest, ScalesTheHeaderWindow)
{
    TestImageFile file;
    Header header;
    header.bitsStored = GetParam().bitsStored;
    header.highBit = GetParam().highBit;
    header.windowCenter = GetParam().center;
    header.windowWidth = GetParam().width;
    file.Build(header);
    ASSERT_EQ(file.ParseImageParameters(), S_OK);
    int start = -1;
    int width = -1;
    file.GetDefaultWindow(&start, &width);
    EXPECT_EQ(start, GetParam().start);
    EXPECT_EQ(width, GetParam().windowWidth);
    int minWidth = 0;
    file.GetWindow(&start, &width, &minWidth);
    EXPECT_EQ(start, GetParam().start);
    EXPECT_EQ(width, GetParam().windowWidth);
    EXPECT_TRUE(file.IsLinearBase());
    EXPECT_EQ(file.GetBaseLut()[0x1234], 0x12);
}

const WindowRow kWindows[] = {
    {"NoWindow", 16, 15, nullptr, nullptr, 0, 0x10000},
    {"TwelveBitFullRange", 12, 11, "2048", "4096", 0, 0x10000},
    // The file's window keeps its width down to one sample value (2^(15 - high bit)), below that it is widened
    // about its centre; it keeps its place when it reaches below stored 0 or past the top of the domain.
    {"NarrowWidthIsKept", 8, 7, "100", "1", 25472, 256},
    {"WidthBelowOneSampleValueIsWidenedAboutItsCentre", 8, 7, "100", "0.25", 25472, 256},
    {"NarrowSixteenBitWidthIsKept", 16, 15, "1000", "80", 960, 80},
    {"WindowPastTheTopIsKept", 16, 15, "65000", "2000", 64000, 2000},
    {"StartBelowZeroIsKept", 16, 15, "100", "1000", -400, 1000},
    {"WindowAboveTheSamplesStartsAtTheirEnd", 16, 15, "70000", "400", 65536, 400},
    {"FirstOfSeveralValues", 12, 11, "100\\200", "50\\60", 1200, 800},
    {"PaddedValues", 12, 11, " 100 ", " 50 ", 1200, 800},
    {"NegativeCenterIsFullWindow", 16, 15, "-5", "100", 0, 0x10000},
    {"MissingWidthIsFullWindow", 16, 15, "100", nullptr, 0, 0x10000},
    {"EmptyCenterIsFullWindow", 16, 15, "", "100", 0, 0x10000},
    {"TextCenterIsFullWindow", 16, 15, "abc", "100", 0, 0x10000},
    {"NaNWidthIsFullWindow", 16, 15, "100", "nan", 0, 0x10000},
    // Wider than 2^28 the window is narrowed about the domain's 0, which keeps its grey, and one wholly above the
    // samples starts at their end.
    {"HugeValuesStayInRange", 16, 15, "1e30", "1e30", 65536, 1 << 28},
    {"HugeWidthAboutTheMiddle", 16, 15, "32768", "1e12", -134217719, 1 << 28},
    {"InfiniteWidth", 16, 15, "100", "inf", 0, 0x10000},
};

INSTANTIATE_TEST_SUITE_P(Headers, DefaultWindowTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowRow>& info) { return info.param.name; });

// The header's window in the rescaled unit of its Rescale Slope and Intercept, PS3.3 C.11.2.1.2. Expected values
// worked by hand: the window's first sample, where the rescaled value is c - w / 2 (c + w / 2 - 1 with a negative
// slope), and its width (w - 1) / |slope| + 1 in stored samples, the first moved by 2^high bit for signed samples,
// both times 2^(15 - high bit), then limited as the file's window always is; and the shown value of stored samples
// (as the words in the file) through that window.
// The header of samples high bit + 1 bits wide, signed or not, with the rescale given (each text may be absent).
Header RescaledHeader(unsigned highBit, unsigned pixelRepresentation, const char* intercept, const char* slope)
{
    Header header;
    header.bitsStored = highBit + 1;
    header.highBit = highBit;
    header.pixelRepresentation = pixelRepresentation;
    header.rescaleIntercept = intercept;
    header.rescaleSlope = slope;
    return header;
}

// The header with the window given (each text may be absent).
Header WindowedHeader(unsigned highBit, unsigned pixelRepresentation, const char* intercept, const char* slope,
                      const char* center, const char* width)
{
    Header header = RescaledHeader(highBit, pixelRepresentation, intercept, slope);
    header.windowCenter = center;
    header.windowWidth = width;
    return header;
}

// The file's own window once its header is parsed, with the window table built for it.
FolderManagement::CDicomImageFile::Window BuildOwnWindowTable(TestImageFile& file)
{
    EXPECT_EQ(file.ParseImageParameters(), S_OK);
    FolderManagement::CDicomImageFile::Window window;
    file.GetDefaultWindow(&window.start, &window.width);
    EXPECT_EQ(file.BuildWindowLut(file.GetBitsStored(), file.GetHighBit(), window.start, window.width), S_OK);
    return window;
}

struct RescaledWindowRow {
    const char* name;
    unsigned highBit;
    unsigned pixelRepresentation;
    const char* center;
    const char* width;
    const char* intercept;
    const char* slope;
    int start;
    int windowWidth;
    std::vector<std::pair<unsigned, BYTE>> shown;
};

void PrintTo(const RescaledWindowRow& row, std::ostream* out)
{
    *out << row.name;
}

class RescaledWindowTest : public ::testing::TestWithParam<RescaledWindowRow> {};

TEST_P(RescaledWindowTest, TakesTheWindowToStoredSamples)
{
    const RescaledWindowRow& row = GetParam();
    TestImageFile file;
    file.Build(WindowedHeader(row.highBit, row.pixelRepresentation, row.intercept, row.slope, row.center, row.width));
    const FolderManagement::CDicomImageFile::Window window = BuildOwnWindowTable(file);
    EXPECT_EQ(window.start, row.start);
    EXPECT_EQ(window.width, row.windowWidth);
    for (const auto& [sample, shown] : row.shown)
        EXPECT_EQ(file.GetWindowLut()[sample], shown) << "sample " << sample;
}

// Stored 1064 is 40 in Hounsfield units with the intercept -1024; a window 400 wide over it shows stored 864 black,
// 1064 mid grey and 1263 white.
const RescaledWindowRow kRescaledWindows[] = {
    {"SlopeOneInterceptZero", 11, 0, "1064", "400", "0", "1", 13824, 6400, {{864, 0}, {1064, 128}, {1263, 255}}},
    {"InterceptMinus1024", 11, 0, "40", "400", "-1024", "1", 13824, 6400, {{864, 0}, {1064, 128}, {1263, 255}}},
    {"SlopeTwo", 11, 0, "40", "800", "-1024", "2", 5312, 6408, {{332, 0}, {532, 128}, {731, 255}}},
    {"SlopeTwoInterceptZero", 11, 0, "1064", "800", "0", "2", 5312, 6408, {{332, 0}, {532, 128}, {731, 255}}},
    {"FractionalSlope", 15, 0, "2000", "1000", "0", "0.5", 3000, 1999, {{3000, 0}, {4000, 128}, {4999, 255}}},
    {"SignedInterceptMinus1024", 15, 1, "40", "400", "-1024", "1", 33632, 400,
     {{864, 0}, {1064, 128}, {1263, 255}, {0xFFFF, 0}}},
    {"SignedSlopeTwo", 15, 1, "40", "800", "-1024", "2", 33100, 401, {{332, 0}, {532, 127}, {731, 255}}},
    {"SignedTwelveBits", 11, 1, "40", "400", "-1024", "1", 46592, 6400, {{864, 0}, {1064, 128}, {1263, 255}}},
    // Below the stored samples the centre is negative, which keeps the full window; above them the window is
    // held at the top of the domain at its narrowest.
    {"WindowBelowTheSamplesIsTheFullWindow", 11, 0, "-2000", "400", "-1024", "1", 0, 0x10000, {{2048, 128}}},
    {"SignedWindowBelowTheSamplesIsTheFullWindow", 15, 1, "40", "400", "34000", "1", 0, 0x10000,
     {{0, 128}, {0x8000, 0}}},
    {"WindowAboveTheSamplesShowsThemBlack", 11, 0, "40", "400", "-5000", "1", 65536, 6400, {{4000, 0}, {4095, 0}}},
    // A negative slope: stored 1064 is 40 again, and the higher stored samples are the lower rescaled values.
    {"NegativeSlopeRunsTheOtherWay", 11, 0, "-40", "400", "1024", "-1", 13840, 6400,
     {{864, 255}, {1064, 128}, {1263, 0}}},
    // No usable slope: the window is taken as stored samples, as without rescale elements.
    {"MissingSlopeIsNoRescale", 11, 0, "1064", "400", "-1024", nullptr, 13824, 6400, {{1064, 128}}},
    {"ZeroSlopeIsNoRescale", 11, 0, "1064", "400", "-1024", "0", 13824, 6400, {{1064, 128}}},
    {"UnreadableSlopeIsNoRescale", 11, 0, "1064", "400", "-1024", "abc", 13824, 6400, {{1064, 128}}},
    {"UnreadableInterceptIsNoRescale", 11, 0, "1064", "400", "abc", "2", 13824, 6400, {{1064, 128}}},
    {"MissingInterceptIsZero", 11, 0, "1064", "800", nullptr, "2", 5312, 6408, {{532, 128}}},
};

INSTANTIATE_TEST_SUITE_P(Headers, RescaledWindowTest, ::testing::ValuesIn(kRescaledWindows),
                         [](const ::testing::TestParamInfo<RescaledWindowRow>& info) { return info.param.name; });

// Appends a VOI LUT Sequence with one item holding the descriptor and the table, and optionally a
// Presentation LUT Shape, to a header without window elements.
void AddVoiLut(TestImageFile& file, std::vector<unsigned> descriptor, const std::vector<unsigned>& data,
               const char* shape = nullptr)
{
    using namespace Dicom::DicomObjects;
    CDcmObj_Item* sequence = file.Dataset().AddNew();
    sequence->Set(0x0028, 0x3010, DCMOBJ_VR_SQ, 0xFFFFFFFF, nullptr);
    CDcmObj_SqItem* item = sequence->AddSqItem();
    TestSupport::AddWords(*item, 0x0028, 0x3002, descriptor);
    TestSupport::AddWords(*item, 0x0028, 0x3006, data);
    if (shape)
        TestSupport::AddText(file.Dataset(), 0x2050, 0x0020, DCMOBJ_VR_CS, shape);
}

std::vector<unsigned> Ramp(unsigned count, unsigned step)
{
    std::vector<unsigned> values;
    for (unsigned index = 0; index < count; ++index)
        values.push_back(index * step);
    return values;
}

class VoiLutTest : public ::testing::Test {
protected:
    void BuildTwelveBit()
    {
        Header header;
        header.bitsStored = 12;
        header.highBit = 11;
        file.Build(header);
    }
    TestImageFile file;
    int start = -1;
    int width = -1;
};

TEST_F(VoiLutTest, TwelveBitTableOverTheStoredRange)
{
    BuildTwelveBit();
    // 4096 entries from first value 0, 12 bits: entry k = k, so the base is the linear ramp p >> 8.
    AddVoiLut(file, {4096, 0, 12}, Ramp(4096, 1));
    EXPECT_EQ(file.BuildBaseLut(12, 11, &start, &width), S_OK);
    EXPECT_FALSE(file.IsLinearBase());
    EXPECT_EQ(start, 0);
    EXPECT_EQ(width, 0x10000);
    EXPECT_EQ(file.GetBaseLut()[0], 0);
    EXPECT_EQ(file.GetBaseLut()[0x8000], 128);
    EXPECT_EQ(file.GetBaseLut()[0xFFFF], 255);
}

TEST_F(VoiLutTest, PartialTableGivesItsWindow)
{
    BuildTwelveBit();
    AddVoiLut(file, {1024, 1024, 12}, Ramp(1024, 4));
    EXPECT_EQ(file.BuildBaseLut(12, 11, &start, &width), S_OK);
    EXPECT_EQ(start, 1024 * 16);
    EXPECT_EQ(width, 1024 * 16);
}

TEST_F(VoiLutTest, EightBitEntriesAreIgnored)
{
    BuildTwelveBit();
    AddVoiLut(file, {256, 0, 8}, Ramp(256, 1));
    EXPECT_EQ(file.BuildBaseLut(12, 11, &start, &width), S_OK);
    EXPECT_TRUE(file.IsLinearBase());
    EXPECT_EQ(start, 0);
    EXPECT_EQ(width, 0x10000);
}

TEST_F(VoiLutTest, TableThatEndsPastTheStoredRangeIsPlacedWhereItStarts)
{
    BuildTwelveBit();
    AddVoiLut(file, {4096, 1, 12}, Ramp(4096, 1));
    EXPECT_EQ(file.BuildBaseLut(12, 11, &start, &width), S_OK);
    EXPECT_FALSE(file.IsLinearBase());
    EXPECT_EQ(start, 16);
    EXPECT_EQ(width, 0x10000);
}

TEST_F(VoiLutTest, DataOfTheWrongLengthIsIgnored)
{
    BuildTwelveBit();
    AddVoiLut(file, {4096, 0, 12}, Ramp(4095, 1));
    EXPECT_EQ(file.BuildBaseLut(12, 11, &start, &width), S_OK);
    EXPECT_TRUE(file.IsLinearBase());
}

TEST_F(VoiLutTest, EntriesAboveTheirBitsSaturate)
{
    BuildTwelveBit();
    AddVoiLut(file, {2, 0, 12}, {0xFFFF, 0xFFFF});
    EXPECT_EQ(file.BuildBaseLut(12, 11, &start, &width), S_OK);
    EXPECT_EQ(file.GetBaseLut()[0], 255);
    EXPECT_EQ(file.GetBaseLut()[0x7FFF], 255);
    EXPECT_EQ(file.GetBaseLut()[0xFFFF], 255);
}

TEST_F(VoiLutTest, InversePresentationInvertsTheTable)
{
    BuildTwelveBit();
    AddVoiLut(file, {4096, 0, 12}, Ramp(4096, 1), "INVERSE ");
    EXPECT_EQ(file.BuildBaseLut(12, 11, &start, &width), S_OK);
    EXPECT_EQ(file.GetBaseLut()[0], 255);
    EXPECT_EQ(file.GetBaseLut()[0xFFFF], 0);
}

// The VOI LUT's first value mapped in the rescaled unit, PS3.3 C.11.2.1.1, read as SS when the rescaled samples
// can be negative. The table's 12-bit entries rise from 0: its first entry shows black, its last white.
struct RescaledVoiLutRow {
    const char* name;
    unsigned highBit;
    unsigned pixelRepresentation;
    const char* intercept;
    const char* slope;
    std::vector<unsigned> descriptor;
    int start;
    int width;
    bool linear;
    BYTE shownAtTheWindowStart;
};

void PrintTo(const RescaledVoiLutRow& row, std::ostream* out)
{
    *out << row.name;
}

class RescaledVoiLutTest : public ::testing::TestWithParam<RescaledVoiLutRow> {};

TEST_P(RescaledVoiLutTest, PlacesTheTableOverTheStoredSamples)
{
    const RescaledVoiLutRow& row = GetParam();
    TestImageFile file;
    file.Build(RescaledHeader(row.highBit, row.pixelRepresentation, row.intercept, row.slope));
    const unsigned entries = row.descriptor[0];
    AddVoiLut(file, row.descriptor, Ramp(entries, 4096 / entries));
    ASSERT_EQ(file.ParseImageParameters(), S_OK);
    int start = -1;
    int width = -1;
    file.GetDefaultWindow(&start, &width);
    EXPECT_EQ(start, row.start);
    EXPECT_EQ(width, row.width);
    EXPECT_EQ(file.IsLinearBase(), row.linear);
    EXPECT_EQ(file.GetBaseLut()[0], row.shownAtTheWindowStart);
}

const RescaledVoiLutRow kRescaledVoiLuts[] = {
    // First value -24 (SS): stored 1000, the 1024 entries 1024 samples wide, times 16.
    {"FirstValueInHounsfieldUnits", 11, 0, "-1024", "1", {1024, 0xFFE8, 12}, 16000, 16384, false, 0},
    {"SlopeTwo", 11, 0, "-1024", "2", {1024, 0xFFE8, 12}, 8000, 8200, false, 0},
    {"SignedSamples", 15, 1, "-1024", "1", {4096, 0xF800, 12}, 31744, 4096, false, 0},
    // The last value mapped, 999, is the lowest stored sample, 25: the table runs from its last entry there.
    {"NegativeSlopeRunsTheOtherWay", 11, 0, "1024", "-1", {1024, 0xFFE8, 12}, 400, 16384, false, 255},
    // Rescaled samples 100 and above: the first value 40,100 is unsigned, stored 40,000.
    {"UnsignedFirstValueWhileTheRescaledSamplesStayPositive", 15, 0, "100", "1", {1024, 40100, 12}, 40000, 1024,
     false, 0},
    // Stored -3000 is far below the samples: every sample shows the last entry, the window just below them.
    {"TableBelowTheStoredSamplesShowsItsLastEntry", 11, 0, "3000", "1", {1024, 0, 12}, -16384, 16384, false, 0},
    // Stored -24: the table starts below the samples and its entries over them are kept in place.
    {"TableStartingBelowTheStoredSamples", 11, 0, "-1000", "1", {1024, 0xFC00, 12}, -384, 16384, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Tables, RescaledVoiLutTest, ::testing::ValuesIn(kRescaledVoiLuts),
                         [](const ::testing::TestParamInfo<RescaledVoiLutRow>& info) { return info.param.name; });

// One way of storing rescaled values (Hounsfield units for a CT): the bits, the sign and the rescale.
struct Storage {
    unsigned highBit;
    unsigned pixelRepresentation;
    int intercept;
    int slope;
};

// The file's window over the same rescaled values stored two ways, which must show them alike.
struct StoredTwoWaysRow {
    const char* name;
    const char* center;
    const char* width;
    Storage first;
    Storage second;
    int lowest;
    int highest;
};

void PrintTo(const StoredTwoWaysRow& row, std::ostream* out)
{
    *out << row.name;
}

class StoredTwoWaysTest : public ::testing::TestWithParam<StoredTwoWaysRow> {
protected:
    // The file's window table for the storage.
    static std::vector<BYTE> WindowTable(const Storage& storage)
    {
        TestImageFile file;
        const std::string intercept = std::to_string(storage.intercept);
        const std::string slope = std::to_string(storage.slope);
        file.Build(WindowedHeader(storage.highBit, storage.pixelRepresentation, intercept.c_str(), slope.c_str(),
                                  GetParam().center, GetParam().width));
        BuildOwnWindowTable(file);
        return {file.GetWindowLut().begin(), file.GetWindowLut().end()};
    }

    // The word in the file that holds the value: two's complement for signed samples.
    static unsigned Word(const Storage& storage, int value)
    {
        const int stored = (value - storage.intercept) / storage.slope;
        return static_cast<unsigned>(stored) & 0xFFFF;
    }
};

TEST_P(StoredTwoWaysTest, ShowsTheSameValuesAlike)
{
    const StoredTwoWaysRow& row = GetParam();
    const std::vector<BYTE> first = WindowTable(row.first);
    const std::vector<BYTE> second = WindowTable(row.second);
    const int step = std::max(row.first.slope, row.second.slope);
    int mostApart = 0;
    int where = row.lowest;
    for (int value = row.lowest; value <= row.highest; value += step) {
        const int apart = std::abs(first[Word(row.first, value)] - second[Word(row.second, value)]);
        if (apart > mostApart) {
            mostApart = apart;
            where = value;
        }
    }
    EXPECT_LE(mostApart, 1) << "at " << where;
}

// CT values -1024 .. 2071 or 3071: 12 bits stored with intercept -1024 put a lung window below stored 0 and a wide
// window past both ends, where 12 bits with intercept -2024 or 16 signed bits hold it inside; 16 bits put a brain
// window, and slope 2 a soft tissue window, below the sliders' minimum width, where 12 bits at slope 1 do not.
const Storage kTwelveBits{11, 0, -1024, 1};
const StoredTwoWaysRow kStoredTwoWays[] = {
    {"LungWindowBelowStoredZero", "-600", "1500", kTwelveBits, {11, 0, -2024, 1}, -1024, 2071},
    {"WideWindowPastBothEnds", "1000", "5000", kTwelveBits, {15, 1, 0, 1}, -1024, 3071},
    {"BrainWindowOfSixteenBits", "40", "80", {15, 1, -1024, 1}, kTwelveBits, -1024, 3071},
    {"SlopeTwo", "40", "400", {15, 1, -1024, 2}, kTwelveBits, -1024, 3070},
};

INSTANTIATE_TEST_SUITE_P(Windows, StoredTwoWaysTest, ::testing::ValuesIn(kStoredTwoWays),
                         [](const ::testing::TestParamInfo<StoredTwoWaysRow>& info) { return info.param.name; });

// Windows and VOI LUTs, most of extreme but finite values, compared over every stored sample with DICOM's functions
// worked out here in long double, whose exponent range holds the sums, products and quotients of any doubles:
// the rescale (PS3.3 C.11.1.1.2), then the linear window function (C.11.2.1.2) or a VOI LUT whose 12-bit entries
// rise by 4 from 0 (C.11.2.1.1). A window far wider than the samples shows them mid grey, one wholly above them
// black, one wholly below them white.
struct DicomWindowRow {
    const char* name;
    unsigned highBit;
    unsigned pixelRepresentation;
    const char* intercept;
    const char* slope;
    const char* center;  // no centre: the VOI LUT of voiLutFirst
    const char* width;
    int voiLutFirst;
};

void PrintTo(const DicomWindowRow& row, std::ostream* out)
{
    *out << row.name;
}

constexpr unsigned kRampLutEntries = 1024;

long double DicomGrey(const DicomWindowRow& row, long double rescaled)
{
    if (!row.center) {
        const long double index = std::clamp(rescaled - row.voiLutFirst, 0.0L, kRampLutEntries - 1.0L);
        return index * 4 / 16;
    }
    const long double center = std::strtold(row.center, nullptr);
    const long double width = std::strtold(row.width, nullptr);
    if (rescaled <= center - 0.5L - (width - 1) / 2)
        return 0;
    if (rescaled > center - 0.5L + (width - 1) / 2)
        return 255;
    return ((rescaled - (center - 0.5L)) / (width - 1) + 0.5L) * 255;
}

class DicomWindowFunctionTest : public ::testing::TestWithParam<DicomWindowRow> {};

TEST_P(DicomWindowFunctionTest, ShowsEverySampleAsDicomDoes)
{
    const DicomWindowRow& row = GetParam();
    TestImageFile file;
    file.Build(WindowedHeader(row.highBit, row.pixelRepresentation, row.intercept, row.slope, row.center, row.width));
    if (!row.center)
        AddVoiLut(file, {kRampLutEntries, static_cast<unsigned>(row.voiLutFirst) & 0xFFFF, 12},
                  Ramp(kRampLutEntries, 4));
    const FolderManagement::CDicomImageFile::Window window = BuildOwnWindowTable(file);
    const long double slope = std::strtold(row.slope, nullptr);
    const long double intercept = std::strtold(row.intercept, nullptr);
    const int lowest = row.pixelRepresentation == 1 ? -(1 << row.highBit) : 0;
    const int highest = lowest + (1 << (row.highBit + 1)) - 1;
    long double mostApart = 0;
    int where = lowest;
    for (int stored = lowest; stored <= highest; ++stored) {
        const BYTE shown = file.GetWindowLut()[static_cast<unsigned>(stored) & 0xFFFF];
        const long double apart = std::fabs(shown - DicomGrey(row, slope * stored + intercept));
        if (apart > mostApart) {
            mostApart = apart;
            where = stored;
        }
    }
    EXPECT_LE(mostApart, 1.0L) << "stored " << where << ", window " << window.start << "/" << window.width;
}

const DicomWindowRow kDicomWindows[] = {
    {"WidthOf1e38OverACt", 11, 0, "-1024", "1", "40", "1e38", 0},
    {"WidthOf3e37OverACt", 11, 0, "-1024", "1", "40", "3e37", 0},
    {"CentreAndWidthOf1e38AboveTheSamples", 11, 0, "0", "1", "1e38", "1e38", 0},
    {"WindowWhollyBelowTheSamplesUnderANegativeSlope", 11, 0, "0", "-1", "-1e38", "1e37", 0},
    {"LargestDoublesAboveSignedSamples", 15, 1, "-1e308", "1", "1.7976931348623157e308", "1.7976931348623157e308",
     0},
    {"WindowWhollyBelowAnInterceptOf1e308", 15, 0, "1e308", "-1", "-1.7976931348623157e308", "1e308", 0},
    {"TinySlopeAtAHugeIntercept", 15, 0, "1e308", "1e-300", "1e308", "1e308", 0},
    {"HugeSlopeRampsOverTheSamples", 11, 0, "0", "1e300", "2.048e303", "4.096e303", 0},
    {"HugeNegativeSlopeRampsOverSignedSamples", 15, 1, "0", "-1e300", "0", "6.5536e304", 0},
    // Not extreme, but the ramp of a narrow window is (w - 1) / slope samples long, 9,000 here, not w / slope.
    {"NarrowWindowUnderASmallSlope", 15, 0, "0", "0.001", "30", "10", 0},
    {"SixteenDigits", 15, 1, "-1024.000000000001", "0.9999999999999999", "40.00000000000001", "400.0000000000001", 0},
    {"VoiLutUnderATinySlope", 11, 0, "100", "1e-300", nullptr, nullptr, 0},
    {"VoiLutFarBelowTheSamples", 15, 0, "1e308", "1", nullptr, nullptr, 0},
    {"VoiLutFarAboveSignedSamples", 15, 1, "-1e308", "1", nullptr, nullptr, -100},
    {"VoiLutStepUnderAHugeNegativeSlope", 11, 0, "2.00005e303", "-1e300", nullptr, nullptr, 0},
    {"VoiLutStepUnderAHugeSlope", 11, 0, "-1.00005e303", "1e300", nullptr, nullptr, -1000},
};

INSTANTIATE_TEST_SUITE_P(Windows, DicomWindowFunctionTest, ::testing::ValuesIn(kDicomWindows),
                         [](const ::testing::TestParamInfo<DicomWindowRow>& info) { return info.param.name; });

TEST(InverseWithoutVoiLutTest, ChangesNothing)
{
    TestImageFile file;
    file.Build(Header{});
    TestSupport::AddText(file.Dataset(), 0x2050, 0x0020, Dicom::DicomObjects::DCMOBJ_VR_CS, "INVERSE");
    int start = -1;
    int width = -1;
    EXPECT_EQ(file.BuildBaseLut(16, 15, &start, &width), S_OK);
    EXPECT_TRUE(file.IsLinearBase());
    EXPECT_EQ(file.GetBaseLut()[0], 0);
    EXPECT_EQ(file.GetBaseLut()[0xFFFF], 255);
}

// The direct window table from the header alone: expected entries worked out from the window formula
// (black below c - w/2, a ramp of (j - lo) x 255 / (hi - lo), white from c + w/2) or the VOI LUT entries.
struct DirectRow {
    const char* name;
    unsigned highBit;
    unsigned pixelRepresentation;
    const char* center;
    const char* width;
    std::vector<std::pair<unsigned, BYTE>> entries;
};

class DirectWindowLutTest : public ::testing::TestWithParam<DirectRow> {};

TEST_P(DirectWindowLutTest, FillsTheTableFromTheHeader)
{
    TestImageFile file;
    Header header;
    header.bitsStored = GetParam().highBit + 1;
    header.highBit = GetParam().highBit;
    header.bitsAllocated = GetParam().highBit < 8 ? 8 : 16;
    header.pixelRepresentation = GetParam().pixelRepresentation;
    header.windowCenter = GetParam().center;
    header.windowWidth = GetParam().width;
    file.Build(header);
    ASSERT_EQ(file.ParseImageParameters(), S_OK);  // reads the pixel representation
    ASSERT_EQ(file.BuildDirectWindowLut(GetParam().highBit), S_OK);
    for (const auto& [sample, shown] : GetParam().entries)
        EXPECT_EQ(file.GetWindowLut()[sample], shown) << "sample " << sample;
}

const DirectRow kDirectRows[] = {
    {"EightBitFullRangeIsIdentity", 7, 0, "128", "256", {{0, 0}, {200, 200}, {255, 255}}},
    {"TwelveBitFullRangeIsScaled", 11, 0, "2048", "4096", {{0, 0}, {2048, 128}, {4095, 255}}},
    {"NarrowWindowRamp", 11, 0, "1000", "200", {{899, 0}, {900, 0}, {1000, 127}, {1099, 253}, {1100, 255}}},
    {"WideWindowRampReachesWhite", 15, 0, "32768", "60000", {{2767, 0}, {32768, 127}, {62767, 254}, {62768, 255}}},
    {"FourBitFullRange", 3, 0, "8", "16", {{0, 0}, {8, 128}, {15, 240}}},
    {"SignedSamplesCentredOnZero", 11, 1, "0", "4096", {{0x800, 0}, {0, 128}, {0x7FF, 255}}},
};

INSTANTIATE_TEST_SUITE_P(Windows, DirectWindowLutTest, ::testing::ValuesIn(kDirectRows),
                         [](const ::testing::TestParamInfo<DirectRow>& info) { return info.param.name; });

TEST_F(VoiLutTest, DirectTableTakesTheVoiLutEntriesAndInverse)
{
    BuildTwelveBit();
    AddVoiLut(file, {4, 10, 12}, {0, 256, 4096, 8192}, "INVERSE");
    ASSERT_EQ(file.BuildDirectWindowLut(11), S_OK);
    const FolderManagement::CLookupTable& table = file.GetWindowLut();
    EXPECT_EQ(table[9], 255);   // black below the first mapped value, inverted
    EXPECT_EQ(table[11], 255 - (256 >> 4));
    EXPECT_EQ(table[12], 0);    // 4096 >> 4 saturates at 255, inverted
    EXPECT_EQ(table[14], 0);    // white above the entries, inverted
}

TEST(DirectWindowLutFailureTest, FailsWithoutAUsableWindowOrVoiLut)
{
    const std::pair<const char*, const char*> windows[] = {
        {nullptr, nullptr}, {"100", nullptr}, {"-5", "100"}, {"abc", "100"}};
    for (const auto& [center, width] : windows) {
        TestImageFile file;
        Header header;
        header.windowCenter = center;
        header.windowWidth = width;
        file.Build(header);
        EXPECT_EQ(file.BuildDirectWindowLut(15), E_FAIL) << (center ? center : "no centre");
    }
}

struct DefaultLutRow {
    const char* name;
    unsigned bitsStored;
    unsigned highBit;
    unsigned sample;
    BYTE shown;
};

class DefaultLutTest : public ::testing::TestWithParam<DefaultLutRow> {};

TEST_P(DefaultLutTest, ShowsSamplesLinearlyOverTheStoredRange)
{
    FolderManagement::CDicomImageFile file;
    EXPECT_EQ(file.BuildDefaultLut(GetParam().bitsStored, GetParam().highBit), S_OK);
    EXPECT_EQ(file.GetWindowLut()[GetParam().sample], GetParam().shown);
}

const DefaultLutRow kDefaultLuts[] = {
    {"SixteenBitTop", 16, 15, 0xFFFF, 255},     {"SixteenBitMiddle", 16, 15, 0x8000, 128},
    {"TwelveBitTop", 12, 11, 4095, 255},        {"TwelveBitMiddle", 12, 11, 2048, 128},
    {"TwelveBitAboveRange", 12, 11, 4096, 255}, {"EightBitIdentity", 8, 7, 200, 200},
    {"EightBitAboveRange", 8, 7, 256, 255},     {"FewBitsTakenAsEight", 4, 3, 100, 100},
    {"HighBitBelowBitsStoredRaised", 12, 3, 2048, 128},
};

INSTANTIATE_TEST_SUITE_P(Tables, DefaultLutTest, ::testing::ValuesIn(kDefaultLuts),
                         [](const ::testing::TestParamInfo<DefaultLutRow>& info) { return info.param.name; });

}  // namespace
