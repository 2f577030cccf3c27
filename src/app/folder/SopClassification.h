// The kind of a DICOM file by its Media Storage SOP Class UID (0002,0002).
#pragma once

#include "platform/WinTypes.h"

namespace FolderManagement {

enum DICOM_FILE_KIND {
    FILE_KIND_OTHER = 0,
    FILE_KIND_IMAGE = 1,
    FILE_KIND_DICOMDIR = 2,
    FILE_KIND_SR = 3,
};

// Sets *kind and answers TRUE for a UID of the image, DICOMDIR or structured-report tables
// (exact, case-sensitive comparison); FILE_KIND_OTHER and FALSE for null, "" or any other UID.
BOOL ClassifySopClass(const char* uid, int* kind);

}  // namespace FolderManagement
