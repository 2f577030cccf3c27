// The texts of the viewer's result codes.
#include "app/utility/ResultCodes.h"

namespace Utility {

namespace {

// The texts of E_NO_DICOM_FILES .. E_UNKNOWN_COMMAND, in code order.
constexpr const char* kViewerTexts[] = {
    "No dicom files in folder",
    "Err creating view",
    "Unsupported updater type",
    "Invalid file ID",
    "File not found",
    "Err loading file",
    "Err decoding header",
    "err getting frame parameters",
    "file unloaded",
    "dicom item not found",
    "unsupported abstract syntax",
    "unsupported transfer syntax",
    "err opening file",
    "err mapping file",
    "err getting file size",
    "err in offset table",
    "err in frame decoding",
    "err building decoding lut",
    "locking error",
    "Cine loop timer thread absent",
    "No updater",
    "No dicomdir root record",
    "record not found",
    "unknown command",
};

// The count is 24, one text for each code from E_NO_DICOM_FILES (0x01) to E_UNKNOWN_COMMAND
// (0x18); a code added to the header without a text here falls through to the unknown texts.
constexpr int kViewerTextCount = static_cast<int>(sizeof kViewerTexts / sizeof kViewerTexts[0]);

}  // namespace

const char* ResultCodeToText(HRESULT code)
{
    if (code == S_OK)
        return "Generic success";
    if (code == E_FAIL)
        return "Generic fail";
    if (code == E_INVALIDARG)
        return "Invalid function argument";
    if (code == E_FOLDER_NOT_FOUND)
        return "Folder not found";
    // Widened to long long so that subtracting two 32-bit codes cannot overflow; E_LOCKING (low
    // bits 0x13) minus E_NO_DICOM_FILES (0x01) gives index 18, "locking error". E_FOLDER_NOT_FOUND
    // would give -1, so it has its own case above.
    const long long index = static_cast<long long>(code) - E_NO_DICOM_FILES;
    if (index >= 0 && index < kViewerTextCount)
        return kViewerTexts[index];
    // Any other code goes by its sign: a negative HRESULT has the failure bit set.
    return code < 0 ? "Unknown fail code" : "Unknown success code";
}

}  // namespace Utility
