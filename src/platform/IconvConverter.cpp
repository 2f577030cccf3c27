// IconvConverter: the iconv calls, with a bounded output buffer and replacement of what does not convert.
#include "platform/IconvConverter.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// iconv_open returns (iconv_t)-1 when it fails.
const iconv_t kInvalidHandle = reinterpret_cast<iconv_t>(-1);

}  // namespace

struct IconvConverter::Descriptor {
    iconv_t handle;
};

IconvConverter::IconvConverter(const char* to, const char* from)
    : descriptor_(std::make_unique<Descriptor>(Descriptor{iconv_open(to, from)}))
{
}

IconvConverter::~IconvConverter()
{
    // Closes only a descriptor that iconv_open actually opened.
    if (Valid())
        iconv_close(descriptor_->handle);
}

bool IconvConverter::Valid() const
{
    return descriptor_->handle != kInvalidHandle;
}

void IconvConverter::Convert(std::string_view input, std::string& output, std::string_view replacement,
                             std::size_t unitSize)
{
    const iconv_t handle = descriptor_->handle;
    // A call with null input returns the descriptor to its initial shift state.
    iconv(handle, nullptr, nullptr, nullptr, nullptr);
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        // iconv advances in and out and lowers inLeft and outLeft as it goes.
        const std::size_t result = iconv(handle, &in, &inLeft, &out, &outLeft);
        const int stop = result == static_cast<std::size_t>(-1) ? errno : 0;
        // Whatever was converted before a stop is kept, even on an error.
        output.append(buffer, static_cast<std::size_t>(out - buffer));
        // E2BIG only means the buffer is full, so the loop goes on with an empty buffer. Other
        // errors (EILSEQ, EINVAL) are replaced and skipped.
        if (stop == 0 || stop == E2BIG)
            continue;
        output.append(replacement);
        // Capped at inLeft: with unitSize 2 and one byte left, only 1 byte is skipped.
        const std::size_t skip = std::min(unitSize, inLeft);
        in += skip;
        inLeft -= skip;
    }
}
