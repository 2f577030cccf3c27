// ImageReplacements: renames, copies, folders, FIFOs and deletions in place of an image file.
#include "support/ImageReplacements.h"

#include "support/DicomPixelData.h"
#include "support/FileRewriter.h"

#include "app/utility/ResultCodes.h"

#include <cstdint>
#include <iterator>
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

// Appends Data Set Trailing Padding (FFFC,FFFC), PS3.10 7.2, so that the file holds exactly size bytes; false
// when the padding element does not fit.
bool PadTo(std::vector<BYTE>& bytes, std::size_t size)
{
    constexpr std::size_t kElementHeader = 12;
    if (bytes.size() + kElementHeader > size)
        return false;
    const auto length = static_cast<std::uint32_t>(size - bytes.size() - kElementHeader);
    const BYTE header[kElementHeader] = {0xFC, 0xFF, 0xFC, 0xFF, 'O', 'B', 0, 0,
                                         static_cast<BYTE>(length), static_cast<BYTE>(length >> 8),
                                         static_cast<BYTE>(length >> 16), static_cast<BYTE>(length >> 24)};
    bytes.insert(bytes.end(), std::begin(header), std::end(header));
    bytes.resize(size, 0);
    return true;
}

// The image of another layout as a file of the same size as the one at the path, as a tool that restores an
// archive's entries or writes a fixed layout leaves it.
std::vector<BYTE> WrittenToTheSameSize(const fs::path& path, bool compressed)
{
    std::vector<BYTE> bytes = Written(path, kSameSizeImage, compressed);
    return PadTo(bytes, static_cast<std::size_t>(fs::file_size(path))) ? bytes : std::vector<BYTE>{};
}

// Deletes the file and writes the bytes as a new file in its place, which the file system gives the inode number
// that the old one freed, then sets its modification time back to the old one's: only its change time tells.
bool DeleteAndWriteAgainKeepingTheTime(const fs::path& path, const std::vector<BYTE>& bytes)
{
    std::error_code error;
    const fs::file_time_type modified = fs::last_write_time(path, error);
    if (error || !fs::remove(path) || !FileRewriter::CopyOver(path, bytes))
        return false;
    fs::last_write_time(path, modified, error);
    return !error;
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
        {"OverwrittenKeepingSizeAndTime",
         [](const fs::path& path, bool compressed) {
             const std::vector<BYTE> bytes = WrittenToTheSameSize(path, compressed);
             return !bytes.empty() && FileRewriter::OverwriteKeepingTimes(path, 0, bytes);
         },
         S_OK, kSameSizeImage, nullptr},
        {"DeletedAndWrittenAgainOnItsInodeKeepingSizeAndTime",
         [](const fs::path& path, bool compressed) {
             const std::vector<BYTE> bytes = WrittenToTheSameSize(path, compressed);
             return !bytes.empty() && DeleteAndWriteAgainKeepingTheTime(path, bytes);
         },
         S_OK, kSameSizeImage, nullptr},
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
