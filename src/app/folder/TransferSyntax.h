// The transfer syntaxes that image files name, and which of them the viewer shows.
#pragma once

#include "platform/WinTypes.h"

namespace FolderManagement {

enum TRANSFER_SYNTAX_INDEX {
    TS_IMPLICIT_LITTLE = 0,
    TS_EXPLICIT_LITTLE = 1,
    TS_EXPLICIT_BIG = 2,
    TS_JPEG_LOSSLESS_SV1 = 3,
    TS_JPEG_BASELINE = 4,
    TS_RLE_LOSSLESS = 5,
    TS_JPEG_2000 = 6,
    TS_UNKNOWN = 100,
};

// The index of the UID in the list above (exact comparison); TS_UNKNOWN for null, "" or any other UID.
int GetTransferSyntaxIndex(const char* uid);
// TRUE for the native little-endian syntaxes and JPEG lossless, first-order prediction.
BOOL IsSupportedTransferSyntax(int index);

}  // namespace FolderManagement
