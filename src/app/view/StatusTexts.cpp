// StatusTexts: the status texts of a file, a picture or a frame that cannot be shown.
#include "app/view/StatusTexts.h"

#include "app/utility/ResultCodes.h"

namespace ViewManagement::StatusTexts {

namespace {

constexpr const char* kFileNotShown = "%s   File cannot be shown: %s";
constexpr const char* kPictureNotShown = "%s   Picture cannot be shown: %s";
constexpr const char* kFrameNotShown = "%s   Frame %d cannot be shown: %s";

}  // namespace

CString FileNotShown(const std::string& name, HRESULT loaded)
{
    CString text;
    text.Format(kFileNotShown, name.c_str(), Utility::ResultCodeToText(loaded));
    return text;
}

CString PictureNotShown(const std::string& name, const char* reason)
{
    CString text;
    text.Format(kPictureNotShown, name.c_str(), reason);
    return text;
}

CString FrameNotShown(const std::string& name, int frameNumber, const char* reason)
{
    CString text;
    text.Format(kFrameNotShown, name.c_str(), frameNumber, reason);
    return text;
}

}  // namespace ViewManagement::StatusTexts
