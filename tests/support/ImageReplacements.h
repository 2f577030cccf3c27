// ImageReplacements: the ways another program puts something else in an image file's place while a viewer
// holds it, with what loading the file again gives.
#pragma once

#include "support/PatternImage.h"

#include "platform/WinTypes.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace TestSupport {

struct ImageReplacement {
    const char* name;
    // Puts something else in place of the file, which holds kFirstImage; compressed says how the images that
    // it writes are stored. False when it cannot.
    bool (*replace)(const std::filesystem::path& path, bool compressed);
    // What loading the file again gives, and the image it then shows when that succeeds.
    HRESULT load;
    PatternImage shows;
    // What the status bar says of a file named a.dcm that cannot be loaded; null when it can.
    const char* status;
};

// The image that stands in the file at first.
inline constexpr PatternImage kFirstImage{64, 64, 6};
// An image of another layout whose file, padded, is as large as the first one's.
inline constexpr PatternImage kSameSizeImage{48, 56, 5};

// Renamed over by larger and smaller images and by images of more and fewer frames, copied over in place,
// replaced and put back, overwritten by an image of another layout with the file's size and modification time
// kept (in place, and deleted and written again on the inode number it freed), replaced by a file that is no
// DICOM file, by a folder or by a FIFO, and deleted.
const std::vector<ImageReplacement>& ImageReplacements();

inline void PrintTo(const ImageReplacement& replacement, std::ostream* out)
{
    *out << replacement.name;
}

}  // namespace TestSupport
