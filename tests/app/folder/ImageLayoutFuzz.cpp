// Fuzz entry point: an image file object loads its header and frame layout from arbitrary file bytes and
// renders its first and last frames, the first again through a narrow window.
#include "app/folder/CDicomImageFile.h"
#include "platform/PlatformSinks.h"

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

    // Streams that the codec rejects would each write a message box to stderr.
    static const bool quiet = (PlatformSinks::SetMessageBoxSink([](const std::string&, UINT) { return IDOK; }), true);
    (void)quiet;
    {
        FolderManagement::CDicomImageFile file;
        file.SetPath(path);
        file.SetName("fuzz.dcm");
        file.Load();
        double interval = 0.0;
        file.GetFrameInterval(&interval);
        CString text;
        file.GetFileInformation(text);
        const int last = static_cast<int>(file.GetFrameCount()) - 1;
        file.RenderFrame(0);
        file.RenderFrame(last);
        file.SetWindow(0x4000, 0x300);
        file.RenderFrame(0);
        file.Unload();
    }
    ::unlink(path.c_str());
    return 0;
}
