// GeneratedImageFolder: a folder of generated PS3.10 image files for a benchmark.
#include "GeneratedImageFolder.h"

GeneratedImageFolder::GeneratedImageFolder(const std::string& prefix, int fileCount,
                                           TestSupport::SyntheticHeader header, const FileName& fileName,
                                           const FrameSamples& frameSamples)
    : folder_(prefix)
{
    // An empty path means no folder was made, and ok_ stays false.
    if (folder_.Path().empty())
        return;
    // The header is a copy, so the caller's header keeps its own part10 setting.
    header.part10 = true;
    for (int number = 0; number < fileCount; ++number) {
        // Writing stops at the first failure, leaving ok_ false.
        if (!TestSupport::WriteNativeImage((folder_.Path() / fileName(number)).string(), header,
                                           {frameSamples(number)}))
            return;
    }
    ok_ = true;
}
