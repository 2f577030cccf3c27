// StatusTexts: what the status bar says when a file, its picture, one of its frames or its dose report
// cannot be shown. Each starts with the file name, then says why: for a file, with the text of the load's result
// code; for a picture or a frame, with the text of the frame layout's or the render's result code, or with one of
// the image view's own reasons below, which no result code words.
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <string>

namespace ViewManagement::StatusTexts {

// The file's header cannot be loaded: the name and the text of the load's code.
CString FileNotShown(const std::string& name, HRESULT loaded);
// The header loaded, but the frame layout or the render of the first frame failed: the name and why.
CString PictureNotShown(const std::string& name, const char* reason);
// A frame stepped to, played or shown in a new window cannot be shown: the name, the frame's number counted from 1
// as in "Frame: %d/%d", and why.
CString FrameNotShown(const std::string& name, int frameNumber, const char* reason);

// The reason of a picture or frame whose file changed again on disk while it was loaded afresh.
constexpr const char* kChangedOnDisk = "file changed on disk";
// The reason of a picture or frame whose bytes lie, wholly or in part, past the end of the file: the file was cut
// short, or is still being written.
constexpr const char* kPastEndOfFile = "frame runs past the end of the file";
// The reason of a picture or frame that is compressed into fragments that hold no byte.
constexpr const char* kEmptyFrame = "frame holds no data";

// A dose report that the dose report dialog cannot show: the name and one of the reasons below.
constexpr const char* kDoseReportNotShown = "%s   Dose report cannot be shown: %s";
constexpr const char* kUnreadableReportDocument = "the SR document cannot be read";
constexpr const char* kOtherReportTemplate = "it follows TID %d, not TID 10001 Projection X-Ray Radiation Dose";
constexpr const char* kUnreadableContentTree =
    "its content tree cannot be read as TID 10001 Projection X-Ray Radiation Dose";

}  // namespace ViewManagement::StatusTexts
