// PatternImage: a grey image file of any size and frame count whose frames each show a pattern of their own.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <vector>

namespace TestSupport {

// 16-bit frames written as a Part 10 file: native, or JPEG lossless with the middle frame split over three
// fragments. An image of another width or frame count shows other patterns.
struct PatternImage {
    unsigned columns = 64;
    unsigned rows = 64;
    unsigned frames = 6;
    bool compressed = false;

    // False when the file cannot be written.
    bool Write(const std::string& path) const;
    // The frame as shown through the default full window: rows of columns bytes.
    std::vector<BYTE> Shown(unsigned frame) const;
    // The frame's samples, each looked up in a window table of 2^16 entries: rows of columns bytes.
    std::vector<BYTE> ShownThrough(unsigned frame, const BYTE* windowTable) const;

private:
    std::vector<unsigned> Samples(unsigned frame) const;
};

}  // namespace TestSupport
