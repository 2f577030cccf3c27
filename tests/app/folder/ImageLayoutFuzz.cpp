// Fuzz entry point: an image file object loads its header and frame layout from arbitrary file bytes.
#include "app/folder/CDicomImageFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The layout maps the file itself, so the input goes to a file of its own first.
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/image_layout_fuzz_XXXXXX";
    const int descriptor = ::mkstemp(path.data());
    if (descriptor < 0)
        return 0;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t count = ::write(descriptor, data + written, size - written);
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
    }
    ::close(descriptor);

    {
        FolderManagement::CDicomImageFile file;
        file.SetPath(path);
        file.SetName("fuzz.dcm");
        file.Load();
        double interval = 0.0;
        file.GetFrameInterval(&interval);
        CString text;
        file.GetFileInformation(text);
        file.Unload();
    }
    ::unlink(path.c_str());
    return 0;
}
