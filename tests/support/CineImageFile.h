// CineImageFile: a multi-frame image file for tests that play it while something else changes it.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <vector>

namespace TestSupport {

// Frames of 64 x 64 16-bit samples, each frame with its own pattern, written as a Part 10 file: native, or
// JPEG lossless with the middle frame split over three fragments.
struct CineImageFile {
    static constexpr unsigned kSize = 64;
    static constexpr unsigned kFrames = 6;

    // False when the file cannot be written.
    static bool Write(const std::string& path, bool compressed);
    // The frame as shown through the default full window: rows of kSize bytes.
    static std::vector<BYTE> Shown(unsigned frame);
};

}  // namespace TestSupport
