// The 12-bit DCT decoder on damaged and hostile streams: each fails with the codec's result code
// for what is wrong, without reading or writing out of bounds (run under the sanitizer build).
// The streams are small dcmcjpeg and pvrg-jpeg streams from dct12/ with one thing changed.
#include "codec/t81/JpegDecoder.h"

#include "support/EngineDecode.h"
#include "support/DicomPixelData.h"
#include "codec/t81/JpegCodecError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Stream = std::vector<std::uint8_t>;

constexpr std::uint8_t kSos = 0xDA;
constexpr std::uint8_t kDqt = 0xDB;
constexpr std::uint8_t kDht = 0xC4;

Stream StreamOf(const std::string& name)
{
    return codec_test::PixelDataOf(codec_test::ReadFileBytes(std::string(VELTRASCOPE_DCT12_STREAMS) + "/" + name + ".dcm"));
}

int SegmentLength(const Stream& stream, std::size_t at)
{
    return (stream[at + 2] << 8) | stream[at + 3];
}

// Offset of the n-th segment with the marker, walking the segments from SOI (T.81 B.1.1.4).
std::size_t FindSegment(const Stream& stream, std::uint8_t marker, int n = 0)
{
    std::size_t at = 2;
    while (at + 4 <= stream.size() && stream[at] == 0xFF) {
        if (stream[at + 1] == marker && n-- == 0) {
            return at;
        }
        if (stream[at + 1] == kSos) {
            // Skip the entropy-coded data to the next marker that is not a restart marker.
            at += 2 + static_cast<std::size_t>(SegmentLength(stream, at));
            while (at + 1 < stream.size() &&
                   !(stream[at] == 0xFF && stream[at + 1] != 0x00 && (stream[at + 1] < 0xD0 || stream[at + 1] > 0xD7))) {
                ++at;
            }
            continue;
        }
        at += 2 + static_cast<std::size_t>(SegmentLength(stream, at));
    }
    ADD_FAILURE() << "no segment with marker " << int{marker};
    return 0;
}

// Calls change for every Huffman table of the class: its code counts and its symbols.
void ForEachHuffmanTable(Stream& stream, int tableClass, const std::function<void(std::uint8_t* bits, std::uint8_t* values, int count)>& change)
{
    for (int n = 0;; ++n) {
        std::size_t at = 2;
        int left = n;
        bool found = false;
        while (at + 4 <= stream.size() && stream[at] == 0xFF && stream[at + 1] != kSos) {
            if (stream[at + 1] == kDht && left-- == 0) {
                found = true;
                break;
            }
            at += 2 + static_cast<std::size_t>(SegmentLength(stream, at));
        }
        if (!found) {
            return;
        }
        const std::size_t end = at + 2 + static_cast<std::size_t>(SegmentLength(stream, at));
        std::size_t table = at + 4;
        while (table + 17 <= end) {
            int count = 0;
            for (int i = 1; i <= 16; ++i) {
                count += stream[table + static_cast<std::size_t>(i)];
            }
            if ((stream[table] >> 4) == tableClass) {
                change(&stream[table + 1], &stream[table + 17], count);
            }
            table += 17 + static_cast<std::size_t>(count);
        }
    }
}

void SetSymbols(Stream& stream, int tableClass, std::uint8_t symbol)
{
    ForEachHuffmanTable(stream, tableClass, [symbol](std::uint8_t*, std::uint8_t* values, int count) {
        std::fill(values, values + count, symbol);
    });
}

int DecodeResult(Stream stream)
{
    return codec_test::DecodeWithEngine(std::move(stream), {16, false}).result;
}

struct HostileCase {
    const char* name;
    const char* base;
    std::function<void(Stream&)> damage;
    int expected;
};

class DctHostileStream : public testing::TestWithParam<HostileCase> {};

TEST_P(DctHostileStream, FailsWithTheCodecsResultCode)
{
    const HostileCase& c = GetParam();
    Stream stream = StreamOf(c.base);
    ASSERT_EQ(DecodeResult(stream), t81::kJpegOk) << "the undamaged stream";
    c.damage(stream);
    const int result = DecodeResult(stream);
    EXPECT_EQ(result, c.expected) << t81::JpegErrorText(result);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DctHostileStream,
    testing::Values(
        HostileCase{"TruncatedInScan", "extended-grey", [](Stream& s) { s.resize(s.size() * 2 / 3); }, t81::kJpegErrBadData},
        HostileCase{"ScanRunsOutAtEndOfImage", "extended-grey",
                    [](Stream& s) {
                        const std::size_t sos = FindSegment(s, kSos);
                        s.resize(sos + 2 + static_cast<std::size_t>(SegmentLength(s, sos)));
                        s.insert(s.end(), {0xFF, 0xD9});
                    },
                    t81::kJpegErrBadData},
        HostileCase{"ProgressiveTruncatedInRefinement", "progressive-grey", [](Stream& s) { s.resize(s.size() - 300); }, t81::kJpegErrBadData},
        // More codes of length 1 than there are 1-bit codes (T.81 C.2).
        HostileCase{"OverfullHuffmanTable", "extended-grey",
                    [](Stream& s) { ForEachHuffmanTable(s, 0, [](std::uint8_t* bits, std::uint8_t*, int) { bits[0] = 3; }); },
                    t81::kJpegErrHuffmanTable},
        // DC difference categories stop at 15 for 12 bits (T.81 F.1.2.1.1).
        HostileCase{"DcCategoryAboveFifteen", "extended-grey", [](Stream& s) { SetSymbols(s, 0, 16); }, t81::kJpegErrBadData},
        // AC magnitude categories stop at 14 for 12 bits (T.81 F.1.2.2.1).
        HostileCase{"AcSizeAboveFourteen", "extended-grey", [](Stream& s) { SetSymbols(s, 1, 0x0F); }, t81::kJpegErrBadData},
        // Runs of 14 zeros and a coefficient: the fifth lands past coefficient 63.
        HostileCase{"AcRunPastEndOfBlock", "extended-grey", [](Stream& s) { SetSymbols(s, 1, 0xE1); }, t81::kJpegErrBadData},
        HostileCase{"ProgressiveCoefficientAboveRange", "progressive-grey", [](Stream& s) { SetSymbols(s, 0, 15); }, t81::kJpegErrBadData},
        HostileCase{"FrameUsesUndefinedQuantTable", "extended-grey",
                    [](Stream& s) { s[FindSegment(s, kDqt) + 4] = 0x02; }, t81::kJpegErrQuantTable},
        HostileCase{"QuantTableOfUnknownPrecision", "extended-grey",
                    [](Stream& s) { s[FindSegment(s, kDqt) + 4] = 0x20; }, t81::kJpegErrQuantTable},
        HostileCase{"MalformedQuantTableBeforeAGoodOne", "extended-grey",
                    [](Stream& s) {
                        const std::size_t dqt = FindSegment(s, kDqt);
                        s.insert(s.begin() + static_cast<std::ptrdiff_t>(dqt), {0xFF, kDqt, 0x00, 0x03, 0x00});
                    },
                    t81::kJpegErrQuantTable},
        HostileCase{"WrongRestartMarker", "restarts-grey",
                    [](Stream& s) {
                        for (std::size_t at = FindSegment(s, kSos); at + 1 < s.size(); ++at) {
                            if (s[at] == 0xFF && s[at + 1] == 0xD0) {
                                s[at + 1] = 0xD3;
                                return;
                            }
                        }
                        ADD_FAILURE() << "no RST0";
                    },
                    t81::kJpegErrRestart},
        // T.81 G.1.1.1.1: the DC scan comes first, and a refinement follows a first scan.
        HostileCase{"AcScanBeforeDcScan", "progressive-grey",
                    [](Stream& s) {
                        const std::size_t sos = FindSegment(s, kSos);
                        s[sos + 7] = 1;  // Ss
                        s[sos + 8] = 5;  // Se
                    },
                    t81::kJpegErrScan},
        HostileCase{"RefinementWithoutFirstScan", "progressive-grey",
                    [](Stream& s) { s[FindSegment(s, kSos) + 9] = 0x10; }, t81::kJpegErrScan}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

}  // namespace
