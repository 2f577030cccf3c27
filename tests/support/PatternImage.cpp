// PatternImage: the frames' patterns, written native or JPEG lossless.
#include "support/PatternImage.h"

#include "support/SyntheticImage.h"

namespace TestSupport {

// Ramps across the rows that start where the frame, the image's width and its frame count put them.
std::vector<unsigned> PatternImage::Samples(unsigned frame) const
{
    // One sample per pixel, in rows of columns, with the product taken in size_t. Each value mixes
    // the index with the frame, the width and the frame count, and is kept below 0x10000 so it
    // fits the 16 bits written. With 64 columns and 6 frames, frame 0 starts at 64*7 + 6*131 =
    // 1234 and steps by 97.
    std::vector<unsigned> samples(std::size_t{columns} * rows);
    for (std::size_t index = 0; index < samples.size(); ++index)
        samples[index] = static_cast<unsigned>((index * 97 + frame * 9973 + columns * 7 + frames * 131) % 0x10000);
    return samples;
}

// A native file gets one little-endian 16-bit buffer per frame. A compressed one encodes each
// frame on its own and returns false at the first empty stream.
bool PatternImage::Write(const std::string& path) const
{
    SyntheticHeader header;
    header.part10 = true;
    header.rows = rows;
    header.columns = columns;
    if (!compressed) {
        std::vector<std::vector<BYTE>> frameBytes;
        for (unsigned frame = 0; frame < frames; ++frame)
            frameBytes.push_back(SampleBytes(Samples(frame), 16));
        return WriteNativeImage(path, header, frameBytes);
    }
    std::vector<std::vector<std::vector<BYTE>>> frameFragments;
    for (unsigned frame = 0; frame < frames; ++frame) {
        const std::vector<BYTE> stream = EncodeLosslessFrame(SampleBytes(Samples(frame), 16), columns, rows, 16);
        if (stream.empty())
            return false;
        // Frame frames / 2 (frame 3 of 6) is written as three fragments. Every other frame is
        // written as a single fragment.
        frameFragments.push_back(frame == frames / 2 ? SplitIntoFragments(stream, 3)
                                                     : std::vector<std::vector<BYTE>>{stream});
    }
    return WriteEncapsulatedImage(path, header, frameFragments);
}

// Keeps the high byte of each sample, as a window over the whole 16-bit range maps it: 1234 shows
// as 4.
std::vector<BYTE> PatternImage::Shown(unsigned frame) const
{
    std::vector<BYTE> shown;
    for (unsigned sample : Samples(frame))
        shown.push_back(static_cast<BYTE>(sample >> 8));
    return shown;
}

// The whole sample indexes the table, so windowTable needs an entry for every value up to 0xFFFF.
std::vector<BYTE> PatternImage::ShownThrough(unsigned frame, const BYTE* windowTable) const
{
    std::vector<BYTE> shown;
    for (unsigned sample : Samples(frame))
        shown.push_back(windowTable[sample]);
    return shown;
}

}  // namespace TestSupport
