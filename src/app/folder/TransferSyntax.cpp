// Transfer syntax UIDs of PS3.5 Section 10 and Annex A, in the viewer's index order.
#include "app/folder/TransferSyntax.h"

#include <cstring>

namespace FolderManagement {

namespace {

constexpr const char* kTransferSyntaxes[] = {
    "1.2.840.10008.1.2",       // Implicit VR Little Endian
    "1.2.840.10008.1.2.1",     // Explicit VR Little Endian
    "1.2.840.10008.1.2.2",     // Explicit VR Big Endian
    "1.2.840.10008.1.2.4.70",  // JPEG Lossless, Non-Hierarchical, First-Order Prediction
    "1.2.840.10008.1.2.4.50",  // JPEG Baseline (Process 1)
    "1.2.840.10008.1.2.5",     // RLE Lossless
    "1.2.840.10008.1.2.4.91",  // JPEG 2000 Image Compression
};

}  // namespace

int GetTransferSyntaxIndex(const char* uid)
{
    if (!uid || !*uid)
        return TS_UNKNOWN;
    const int count = static_cast<int>(sizeof kTransferSyntaxes / sizeof kTransferSyntaxes[0]);
    for (int index = 0; index < count; ++index) {
        if (std::strcmp(uid, kTransferSyntaxes[index]) == 0)
            return index;
    }
    return TS_UNKNOWN;
}

BOOL IsSupportedTransferSyntax(int index)
{
    return index == TS_IMPLICIT_LITTLE || index == TS_EXPLICIT_LITTLE || index == TS_JPEG_LOSSLESS_SV1 ? TRUE
                                                                                                         : FALSE;
}

}  // namespace FolderManagement
