// TemporaryFolder: a new folder of its own under the system's temporary folder, made with mkdtemp so
// that no other user can have placed or foreseen it, and removed with its contents when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

class TemporaryFolder {
public:
    // The folder's name is prefix followed by six random characters.
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace TestSupport
