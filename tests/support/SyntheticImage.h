// SyntheticImage: small and large grey image files, native or JPEG lossless, written with the project's writer.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <vector>

namespace TestSupport {

// The pixel description written into the header; high bit is bits stored - 1 unless set.
struct SyntheticHeader {
    // A DICOM file, PS3.10 (preamble, "DICM", file meta group), as the folder scan lists; else a bare data set.
    bool part10 = false;
    unsigned rows = 2;
    unsigned columns = 3;
    unsigned bitsAllocated = 16;
    unsigned bitsStored = 16;
    int highBit = -1;
    unsigned pixelRepresentation = 0;
    const char* photometric = "MONOCHROME2";
    const char* windowCenter = nullptr;
    const char* windowWidth = nullptr;
    // Frame Time (0018,1063) in milliseconds, with the Frame Increment Pointer at it, when set.
    const char* frameTime = nullptr;
    // A VOI LUT Sequence of one item when the descriptor (entries, first value, bits) is not empty.
    std::vector<unsigned> voiLutDescriptor;
    std::vector<unsigned> voiLutData;
};

// The header of a Part 10 file of 8-bit grey frames, side x side samples.
SyntheticHeader EightBitSquareHeader(unsigned side);

// One frame's samples as stored: a byte each up to 8 bits allocated, else an unsigned little-endian word.
std::vector<BYTE> SampleBytes(const std::vector<unsigned>& samples, unsigned bitsAllocated);

// A JPEG lossless stream of one grey frame, made by the codec adapter's encoder; empty when it fails.
std::vector<BYTE> EncodeLosslessFrame(const std::vector<BYTE>& samples, unsigned columns, unsigned rows,
                                      unsigned precision);

// Writes a Part 10 file with native pixel data: the frames one after the other. False when it cannot.
bool WriteNativeImage(const std::string& path, const SyntheticHeader& header,
                      const std::vector<std::vector<BYTE>>& frames);

// Writes a Part 10 file with encapsulated JPEG lossless pixel data, PS3.5 A.4: a Basic Offset Table
// pointing at each frame's first fragment, then each frame's fragments as given. False when it cannot.
bool WriteEncapsulatedImage(const std::string& path, const SyntheticHeader& header,
                            const std::vector<std::vector<std::vector<BYTE>>>& frameFragments);

// A frame's stream cut into count fragments of about equal length.
std::vector<std::vector<BYTE>> SplitIntoFragments(const std::vector<BYTE>& stream, std::size_t count);

}  // namespace TestSupport
