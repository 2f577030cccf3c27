// GeneratedImageFolder: a folder of generated PS3.10 image files, written by the project's writer into a
// new temporary folder for a benchmark and removed with the object.
#pragma once

#include "platform/WinTypes.h"
#include "support/SyntheticImage.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class GeneratedImageFolder {
public:
    using FileName = std::function<std::string(int number)>;
    using FrameSamples = std::function<std::vector<BYTE>(int number)>;

    // Writes fileCount single-frame native files with the given header (always PS3.10) into a new folder
    // whose name starts with prefix: file number n is named fileName(n) and holds frameSamples(n).
    GeneratedImageFolder(const std::string& prefix, int fileCount, TestSupport::SyntheticHeader header,
                         const FileName& fileName, const FrameSamples& frameSamples);

    // False when the folder or one of its files could not be written.
    bool Ok() const { return ok_; }
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    TestSupport::TemporaryFolder folder_;
    bool ok_ = false;
};
