// CineImageFile: the frames' patterns, written native or JPEG lossless.
#include "support/CineImageFile.h"

#include "support/SyntheticImage.h"

namespace TestSupport {

namespace {

// Gives each frame its own pattern by offsetting with the frame number. The modulo keeps values
// within 16 bits; for example, frame 1, index 2 gives (194 + 9973) % 65536 = 10167.
unsigned Sample(unsigned frame, std::size_t index)
{
    return static_cast<unsigned>((index * 97 + frame * 9973) % 0x10000);
}

std::vector<unsigned> Samples(unsigned frame)
{
    // The frame holds kSize * kSize = 4096 samples, row after row.
    std::vector<unsigned> samples(std::size_t{CineImageFile::kSize} * CineImageFile::kSize);
    for (std::size_t index = 0; index < samples.size(); ++index)
        samples[index] = Sample(frame, index);
    return samples;
}

}  // namespace

bool CineImageFile::Write(const std::string& path, bool compressed)
{
    SyntheticHeader header;
    header.part10 = true;
    header.rows = kSize;
    header.columns = kSize;
    if (!compressed) {
        std::vector<std::vector<BYTE>> frames;
        for (unsigned frame = 0; frame < kFrames; ++frame)
            frames.push_back(SampleBytes(Samples(frame), 16));
        return WriteNativeImage(path, header, frames);
    }
    std::vector<std::vector<std::vector<BYTE>>> frames;
    for (unsigned frame = 0; frame < kFrames; ++frame) {
        // Each frame is encoded on its own at 16-bit precision. An empty stream means encoding
        // failed, and Write then returns false before writing anything.
        const std::vector<BYTE> stream = EncodeLosslessFrame(SampleBytes(Samples(frame), 16), kSize, kSize, 16);
        if (stream.empty())
            return false;
        // Only frame kFrames / 2, which is frame 3, is split into three fragments; every other
        // frame is a single fragment.
        frames.push_back(frame == kFrames / 2 ? SplitIntoFragments(stream, 3) : std::vector<std::vector<BYTE>>{stream});
    }
    return WriteEncapsulatedImage(path, header, frames);
}

std::vector<BYTE> CineImageFile::Shown(unsigned frame)
{
    std::vector<BYTE> shown;
    // Keeps the high byte of each 16-bit sample; for example, 10167 >> 8 = 39.
    for (unsigned sample : Samples(frame))
        shown.push_back(static_cast<BYTE>(sample >> 8));
    return shown;
}

}  // namespace TestSupport
