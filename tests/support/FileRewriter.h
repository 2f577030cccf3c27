// FileRewriter: changes a file the way other programs change files in a folder that is being viewed.
#pragma once

#include "platform/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

namespace TestSupport {

// Every round leaves the file whole after passing through one of: cut short and written again, copied over as
// cp does (truncated, then written in pieces), grown and cut back, replaced by a new file renamed over it, or
// deleted and written again. The rounds that write take the contents in turn (the first, the second, ..., then
// the first again); grown and cut back, the file keeps the bytes it held. Rounds run on the calling thread (the
// file is then whole between two rounds) or on a thread of their own until stopped.
class FileRewriter {
public:
    // Which changes the rounds make: all of them, or only those that write the file in place (cut short
    // and written again, copied over, grown and cut back), which a reader that holds the file open meets.
    enum class Changes { All, InPlace };

    FileRewriter(std::filesystem::path path, std::vector<BYTE> content, unsigned seed, Changes changes = Changes::All);
    FileRewriter(std::filesystem::path path, std::vector<std::vector<BYTE>> contents, unsigned seed,
                 Changes changes = Changes::All);
    ~FileRewriter();
    FileRewriter(const FileRewriter&) = delete;
    FileRewriter& operator=(const FileRewriter&) = delete;

    void RunRound();
    void Start();
    // Ends the thread started by Start; the file is whole afterwards, with the first content.
    void Stop();
    unsigned Rounds() const { return rounds_; }

    // Writes the whole content as cp does: truncate, then write in pieces. False when it cannot.
    static bool CopyOver(const std::filesystem::path& path, const std::vector<BYTE>& content);
    // Writes the content to a new file beside the path and renames it over the path, as exporters and sync
    // tools replace files. False when it cannot.
    static bool RenameOver(const std::filesystem::path& path, const std::vector<BYTE>& content);
    // Writes bytes over the file in place at offset and sets its modification time back, so that only its
    // bytes tell the change. False when it cannot.
    static bool OverwriteKeepingTimes(const std::filesystem::path& path, std::uint64_t offset,
                                      const std::vector<BYTE>& bytes);

private:
    // The content that the next round that writes writes.
    const std::vector<BYTE>& NextContent();
    void CutShortAndRewrite(const std::vector<BYTE>& content);
    void GrowAndCutBack();
    void ReplaceByRename(const std::vector<BYTE>& content);
    void DeleteAndRewrite(const std::vector<BYTE>& content);

    std::filesystem::path path_;
    std::vector<std::vector<BYTE>> contents_;
    std::mt19937 random_;
    Changes changes_;
    unsigned writes_ = 0;
    std::atomic<bool> running_{false};
    std::atomic<unsigned> rounds_{0};
    std::thread thread_;
};

}  // namespace TestSupport
