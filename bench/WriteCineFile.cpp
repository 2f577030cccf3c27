// write_cine_file: writes the cine that bench/cine_repaint_rate.sh plays, with the project's writer: a native
// 8-bit grey image of 30 frames of 1024 x 1024 at a frame time of 20 ms, a bright band that moves down frame by
// frame over a ramp.
#include "support/SyntheticImage.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr unsigned kSide = 1024;
constexpr unsigned kFrames = 30;
constexpr unsigned kBand = 64;

std::vector<BYTE> Frame(unsigned index)
{
    std::vector<BYTE> samples(kSide * kSide);
    const unsigned bandTop = index * (kSide - kBand) / (kFrames - 1);
    for (unsigned y = 0; y < kSide; ++y) {
        const bool inBand = y >= bandTop && y < bandTop + kBand;
        for (unsigned x = 0; x < kSide; ++x)
            samples[y * kSide + x] = inBand ? BYTE{240} : static_cast<BYTE>((x + y) / 16);
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_cine_file FILE\n");
        return 2;
    }
    TestSupport::SyntheticHeader header = TestSupport::EightBitSquareHeader(kSide);
    header.frameTime = "20";
    std::vector<std::vector<BYTE>> frames;
    for (unsigned index = 0; index < kFrames; ++index)
        frames.push_back(Frame(index));
    if (!TestSupport::WriteNativeImage(argv[1], header, frames)) {
        std::fprintf(stderr, "write_cine_file: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
