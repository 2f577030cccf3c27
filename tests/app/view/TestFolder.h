// TestFolder: a temporary folder for view core tests, with its own cache folder for DICOMDIR dumps.
#pragma once

#include "../folder/DicomFileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace TestSupport {

class TestFolder {
public:
    explicit TestFolder(const std::string& name)
        : root_(std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(root_ / "data");
        const char* previous = std::getenv("XDG_CACHE_HOME");
        hadCache_ = previous != nullptr;
        previousCache_ = previous ? previous : "";
        ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
    }
    ~TestFolder()
    {
        if (hadCache_)
            ::setenv("XDG_CACHE_HOME", previousCache_.c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(root_);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::filesystem::path Path() const { return root_ / "data"; }
    void Write(const std::string& name, const DicomFileBytes& bytes) const { bytes.WriteTo(Path() / name); }

    // A CT image file of at least the 400 bytes of the folder scan's probe.
    static DicomFileBytes Image()
    {
        DicomFileBytes bytes;
        bytes.FileMeta("1.2.840.10008.5.1.4.1.1.2", "1.2.840.10008.1.2.1").Text(0x0010, 0x0010, "PN", "Doe^Jane");
        bytes.Long(0x0029, 0x1010, "OB", std::string(400, '\0'));
        return bytes;
    }

private:
    std::filesystem::path root_;
    bool hadCache_ = false;
    std::string previousCache_;
};

}  // namespace TestSupport
