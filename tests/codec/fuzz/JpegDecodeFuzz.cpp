// Fuzz entry point: any bytes through the adapter's decoder, then the decoded image (if any) into a
// buffer of exactly the size the adapter asks for.
#include "codec/JpegDecodeApi.h"
#include "platform/PlatformSinks.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool sinksInstalled = [] {
        PlatformSinks::SetMessageBoxSink([](const std::string&, UINT) { return IDOK; });
        PlatformSinks::SetDebugSink([](const std::string&) {});
        return true;
    }();
    (void)sinksInstalled;
    if (size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return 0;
    }
    JpegImageInfo info{};
    if (InitDecodeImage(data, static_cast<int>(size), &info) != S_OK) {
        return 0;
    }
    std::vector<std::uint8_t> image(static_cast<std::size_t>(GetDecodedImageSize(info.rowStep)));
    GetDecodedImage(image.data(), info.rowStep, image.size());
    return 0;
}
