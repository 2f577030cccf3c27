// ImageReplacements: renames, copies, folders, FIFOs and deletions in place of an image file.
#include "support/ImageReplacements.h"

#include "support/DicomPixelData.h"
#include "support/FileRewriter.h"

#include "app/utility/ResultCodes.h"

#include <string>

#include <sys/stat.h>

namespace TestSupport {

namespace {

namespace fs = std::filesystem;

// Writes the image beside the path; empty when it cannot.
std::vector<BYTE> Written(const fs::path& path, PatternImage image, bool compressed)
{
    image.compressed = compressed;
    const fs::path written = path.string() + ".written";
    return image.Write(written.string()) ? codec_test::ReadFileBytes(written.string()) : std::vector<BYTE>{};
}

bool RenameOverWith(const fs::path& path, PatternImage image, bool compressed)
{
    const std::vector<BYTE> bytes = Written(path, image, compressed);
    return !bytes.empty() && FileRewriter::RenameOver(path, bytes);
}

constexpr const char* kLoadingFails = "a.dcm   File cannot be shown: Err loading file";

}  // namespace

const std::vector<ImageReplacement>& ImageReplacements()
{
    static const std::vector<ImageReplacement> replacements = {
        {"RenamedOverByALargerImage",
         [](const fs::path& path, bool compressed) { return RenameOverWith(path, {96, 80, 6}, compressed); }, S_OK,
         {96, 80, 6}, nullptr},
        {"RenamedOverByASmallerImage",
         [](const fs::path& path, bool compressed) { return RenameOverWith(path, {40, 48, 6}, compressed); }, S_OK,
         {40, 48, 6}, nullptr},
        {"RenamedOverWithMoreFrames",
         [](const fs::path& path, bool compressed) { return RenameOverWith(path, {64, 64, 9}, compressed); }, S_OK,
         {64, 64, 9}, nullptr},
        {"RenamedOverWithFewerFrames",
         [](const fs::path& path, bool compressed) { return RenameOverWith(path, {64, 64, 2}, compressed); }, S_OK,
         {64, 64, 2}, nullptr},
        {"CopiedOverInPlace",
         [](const fs::path& path, bool compressed) {
             const std::vector<BYTE> bytes = Written(path, {96, 80, 3}, compressed);
             return !bytes.empty() && FileRewriter::CopyOver(path, bytes);
         },
         S_OK, {96, 80, 3}, nullptr},
        {"ReplacedAndPutBack",
         [](const fs::path& path, bool compressed) {
             const std::vector<BYTE> original = codec_test::ReadFileBytes(path.string());
             return RenameOverWith(path, {96, 80, 6}, compressed) && FileRewriter::RenameOver(path, original);
         },
         S_OK, kFirstImage, nullptr},
        {"ReplacedByANonDicomFile",
         [](const fs::path& path, bool) {
             const std::string text = "not a DICOM file\n";
             return FileRewriter::RenameOver(path, std::vector<BYTE>(text.begin(), text.end()));
         },
         Utility::E_DECODING_HEADER, {}, "a.dcm   File cannot be shown: Err decoding header"},
        {"ReplacedByAFolder", [](const fs::path& path, bool) { return fs::remove(path) && fs::create_directory(path); },
         Utility::E_LOADING_FILE, {}, kLoadingFails},
        {"ReplacedByAFifo",
         [](const fs::path& path, bool) { return fs::remove(path) && ::mkfifo(path.c_str(), 0600) == 0; },
         Utility::E_LOADING_FILE, {}, kLoadingFails},
        {"Deleted", [](const fs::path& path, bool) { return fs::remove(path); }, Utility::E_LOADING_FILE, {},
         kLoadingFails},
    };
    return replacements;
}

}  // namespace TestSupport
