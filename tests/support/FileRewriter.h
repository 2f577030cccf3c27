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

// Every round leaves the file with its full content again, after passing through one of: cut short and
// written again, copied over as cp does (truncated, then written in pieces), grown and cut back, replaced
// by a new file renamed over it, or deleted and written again. Rounds run on the calling thread (the file
// is then whole between two rounds) or on a thread of their own until stopped.
class FileRewriter {
public:
    FileRewriter(std::filesystem::path path, std::vector<BYTE> content, unsigned seed);
    ~FileRewriter();
    FileRewriter(const FileRewriter&) = delete;
    FileRewriter& operator=(const FileRewriter&) = delete;

    void RunRound();
    void Start();
    // Ends the thread started by Start; the file is whole afterwards.
    void Stop();
    unsigned Rounds() const { return rounds_; }

    // Writes the whole content as cp does: truncate, then write in pieces. False when it cannot.
    static bool CopyOver(const std::filesystem::path& path, const std::vector<BYTE>& content);

private:
    void CutShortAndRewrite();
    void GrowAndCutBack();
    void ReplaceByRename();
    void DeleteAndRewrite();

    std::filesystem::path path_;
    std::vector<BYTE> content_;
    std::mt19937 random_;
    std::atomic<bool> running_{false};
    std::atomic<unsigned> rounds_{0};
    std::thread thread_;
};

}  // namespace TestSupport
