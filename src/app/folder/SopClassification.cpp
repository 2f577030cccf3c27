// SOP class tables (PS3.4 Annex B storage classes, PS3.3 F.2.2 Media Storage Directory) and their lookup.
#include "app/folder/SopClassification.h"

#include <cstring>

namespace FolderManagement {

namespace {

constexpr const char* kImageClasses[] = {
    "1.2.840.10008.5.1.4.1.1.1",       // Computed Radiography Image Storage
    "1.2.840.10008.5.1.4.1.1.1.1",     // Digital X-Ray Image Storage - For Presentation
    "1.2.840.10008.5.1.4.1.1.1.1.1",   // Digital X-Ray Image Storage - For Processing
    "1.2.840.10008.5.1.4.1.1.1.2",     // Digital Mammography X-Ray Image Storage - For Presentation
    "1.2.840.10008.5.1.4.1.1.1.2.1",   // Digital Mammography X-Ray Image Storage - For Processing
    "1.2.840.10008.5.1.4.1.1.1.3",     // Digital Intra-Oral X-Ray Image Storage - For Presentation
    "1.2.840.10008.5.1.4.1.1.1.3.1",   // Digital Intra-Oral X-Ray Image Storage - For Processing
    "1.2.840.10008.5.1.4.1.1.2",       // CT Image Storage
    "1.2.840.10008.5.1.4.1.1.2.1",     // Enhanced CT Image Storage
    "1.2.840.10008.5.1.4.1.1.6.1",     // Ultrasound Image Storage
    "1.2.840.10008.5.1.4.1.1.3.1",     // Ultrasound Multi-frame Image Storage
    "1.2.840.10008.5.1.4.1.1.4",       // MR Image Storage
    "1.2.840.10008.5.1.4.1.1.4.1",     // Enhanced MR Image Storage
    "1.2.840.10008.5.1.4.1.1.7",       // Secondary Capture Image Storage
    "1.2.840.10008.5.1.4.1.1.12.1",    // X-Ray Angiographic Image Storage
    "1.2.840.10008.5.1.4.1.1.12.1.1",  // Enhanced XA Image Storage
    "1.2.840.10008.5.1.4.1.1.12.2",    // X-Ray Radiofluoroscopic Image Storage
    "1.2.840.10008.5.1.4.1.1.12.2.1",  // Enhanced XRF Image Storage
    "1.2.840.10008.5.1.4.1.1.20",      // Nuclear Medicine Image Storage
    nullptr,
};

constexpr const char* kDicomdirClasses[] = {
    "1.2.840.10008.1.3.10",  // Media Storage Directory Storage
    nullptr,
};

constexpr const char* kReportClasses[] = {
    "1.2.840.10008.5.1.4.1.1.88.11",  // Basic Text SR
    "1.2.840.10008.5.1.4.1.1.88.22",  // Enhanced SR
    "1.2.840.10008.5.1.4.1.1.88.33",  // Comprehensive SR
    "1.2.840.10008.5.1.4.1.1.88.67",  // X-Ray Radiation Dose SR
    nullptr,
};

bool IsInTable(const char* uid, const char* const* table)
{
    for (; *table; ++table) {
        if (std::strcmp(uid, *table) == 0)
            return true;
    }
    return false;
}

}  // namespace

BOOL ClassifySopClass(const char* uid, int* kind)
{
    int found = FILE_KIND_OTHER;
    if (uid && *uid) {
        if (IsInTable(uid, kImageClasses))
            found = FILE_KIND_IMAGE;
        else if (IsInTable(uid, kDicomdirClasses))
            found = FILE_KIND_DICOMDIR;
        else if (IsInTable(uid, kReportClasses))
            found = FILE_KIND_SR;
    }
    if (kind)
        *kind = found;
    return found != FILE_KIND_OTHER ? TRUE : FALSE;
}

}  // namespace FolderManagement
