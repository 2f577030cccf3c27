// FileRewriter: truncations, cp-style rewrites, renames and deletions of one file.
#include "support/FileRewriter.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// cp writes in pieces; a smaller piece leaves the file part written for longer.
constexpr std::size_t kPiece = 4096;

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

FileRewriter::FileRewriter(std::filesystem::path path, std::vector<BYTE> content, unsigned seed)
    : path_(std::move(path)), content_(std::move(content)), random_(seed)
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

void FileRewriter::RunRound()
{
    switch (random_() % 5) {
    case 0: CutShortAndRewrite(); break;
    case 1: CopyOver(path_, content_); break;
    case 2: GrowAndCutBack(); break;
    case 3: ReplaceByRename(); break;
    default: DeleteAndRewrite(); break;
    }
    ++rounds_;
}

void FileRewriter::Start()
{
    running_ = true;
    thread_ = std::thread([this] {
        while (running_)
            RunRound();
    });
}

void FileRewriter::Stop()
{
    if (!thread_.joinable())
        return;
    running_ = false;
    thread_.join();
    CopyOver(path_, content_);
}

void FileRewriter::CutShortAndRewrite()
{
    const auto length = static_cast<off_t>(random_() % std::max<std::size_t>(content_.size(), 1));
    if (::truncate(path_.c_str(), length) == 0)
        std::this_thread::yield();
    CopyOver(path_, content_);
}

void FileRewriter::GrowAndCutBack()
{
    const auto longer = static_cast<off_t>(content_.size() + 1 + random_() % (1 << 20));
    if (::truncate(path_.c_str(), longer) == 0)
        std::this_thread::yield();
    ::truncate(path_.c_str(), static_cast<off_t>(content_.size()));
}

void FileRewriter::ReplaceByRename()
{
    std::filesystem::path fresh = path_;
    fresh += ".new";
    if (WriteNew(fresh, content_))
        ::rename(fresh.c_str(), path_.c_str());
}

void FileRewriter::DeleteAndRewrite()
{
    ::unlink(path_.c_str());
    std::this_thread::yield();
    WriteNew(path_, content_);
}

}  // namespace TestSupport
