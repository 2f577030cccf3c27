// FileRewriter: truncations, cp-style rewrites, renames and deletions of one file.
#include "support/FileRewriter.h"

#include <algorithm>
#include <chrono>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// cp writes in pieces; a smaller piece leaves the file part written for longer.
constexpr std::size_t kPiece = 4096;
constexpr std::chrono::microseconds kRest{300};

bool WriteAll(int descriptor, const BYTE* bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t written = ::write(descriptor, bytes + done, std::min(kPiece, count - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool WriteNew(const std::filesystem::path& path, const std::vector<BYTE>& content)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    const bool written = WriteAll(descriptor, content.data(), content.size());
    return ::close(descriptor) == 0 && written;
}

}  // namespace

FileRewriter::FileRewriter(std::filesystem::path path, std::vector<BYTE> content, unsigned seed, Changes changes)
    : FileRewriter(std::move(path), std::vector<std::vector<BYTE>>{std::move(content)}, seed, changes)
{
}

FileRewriter::FileRewriter(std::filesystem::path path, std::vector<std::vector<BYTE>> contents, unsigned seed,
                           Changes changes)
    : path_(std::move(path)), contents_(std::move(contents)), random_(seed), changes_(changes)
{
}

FileRewriter::~FileRewriter()
{
    Stop();
}

bool FileRewriter::CopyOver(const std::filesystem::path& path, const std::vector<BYTE>& content)
{
    return WriteNew(path, content);
}

bool FileRewriter::RenameOver(const std::filesystem::path& path, const std::vector<BYTE>& content)
{
    std::filesystem::path fresh = path;
    fresh += ".new";
    return WriteNew(fresh, content) && ::rename(fresh.c_str(), path.c_str()) == 0;
}

bool FileRewriter::OverwriteKeepingTimes(const std::filesystem::path& path, std::uint64_t offset,
                                         const std::vector<BYTE>& bytes)
{
    std::error_code error;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(path, error);
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (error || descriptor < 0)
        return false;
    const bool written = ::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
                         static_cast<ssize_t>(bytes.size());
    if (::close(descriptor) != 0 || !written)
        return false;
    std::filesystem::last_write_time(path, modified, error);
    return !error;
}

void FileRewriter::RunRound()
{
    switch (random_() % (changes_ == Changes::InPlace ? 3 : 5)) {
    case 0: CutShortAndRewrite(NextContent()); break;
    case 1: CopyOver(path_, NextContent()); break;
    case 2: GrowAndCutBack(); break;
    case 3: ReplaceByRename(NextContent()); break;
    default: DeleteAndRewrite(NextContent()); break;
    }
    ++rounds_;
}

const std::vector<BYTE>& FileRewriter::NextContent()
{
    return contents_[writes_++ % contents_.size()];
}

void FileRewriter::Start()
{
    running_ = true;
    // The file rests whole for a moment after each round, as between the saves of another program, so that a
    // reader also meets it whole and not only while it changes.
    thread_ = std::thread([this] {
        while (running_) {
            RunRound();
            std::this_thread::sleep_for(kRest);
        }
    });
}

void FileRewriter::Stop()
{
    if (!thread_.joinable())
        return;
    running_ = false;
    thread_.join();
    CopyOver(path_, contents_.front());
}

void FileRewriter::CutShortAndRewrite(const std::vector<BYTE>& content)
{
    const auto length = static_cast<off_t>(random_() % std::max<std::size_t>(content.size(), 1));
    if (::truncate(path_.c_str(), length) == 0)
        std::this_thread::yield();
    CopyOver(path_, content);
}

// The file keeps its bytes. Other bytes written over them in place, without the file being truncated first,
// would leave it in states that no reader can tell from a whole file by its attributes: between two writes its
// size and change time stay as they are.
void FileRewriter::GrowAndCutBack()
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    if (error)
        return;
    const auto longer = static_cast<off_t>(size + 1 + random_() % (1 << 20));
    if (::truncate(path_.c_str(), longer) == 0)
        std::this_thread::yield();
    ::truncate(path_.c_str(), static_cast<off_t>(size));
}

void FileRewriter::ReplaceByRename(const std::vector<BYTE>& content)
{
    RenameOver(path_, content);
}

void FileRewriter::DeleteAndRewrite(const std::vector<BYTE>& content)
{
    ::unlink(path_.c_str());
    std::this_thread::yield();
    WriteNew(path_, content);
}

}  // namespace TestSupport
