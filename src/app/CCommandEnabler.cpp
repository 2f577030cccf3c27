// CCommandEnabler: zoom and LUT reset need an image, Info anything but a DICOMDIR; Play and the frame steps two frames
// laid out, or an image that waits to be read whole again; Stop, the loop buttons and Speed two frames that the
// image view can show. Save and Quick Print have no handler.
#include "app/CCommandEnabler.h"

#include "app/command/CommandIds.h"
#include "app/folder/CDicomImageFile.h"
#include "app/folder/CDicomdirFile.h"

#include <typeinfo>

namespace {

// Never: no handler carries the command out, and the command interface disables a command without a handler.
enum class Needs { Nothing, Never, Image, NotDicomdir, FramesToStepTo, FramesShown };

Needs NeedsOf(UINT id)
{
    switch (id) {
    case ID_FILE_SAVE:
    case ID_FILE_PRINT_DIRECT:
        return Needs::Never;
    case ID_ZOOM_FILL:
    case ID_ZOOM_1TO1:
    case ID_ZOOM_MORE:
    case ID_ZOOM_LESS:
    case ID_LUT_RESET:
        return Needs::Image;
    case ID_SHOW_INFO:
        return Needs::NotDicomdir;
    case ID_CINE_PREV:
    case ID_CINE_NEXT:
    case ID_CINE_LAST:
    case ID_CINE_FIRST:
    case ID_CINE_PLAY:
        return Needs::FramesToStepTo;
    case ID_CINE_STOP:
    case ID_CINE_LRANGE:
    case ID_CINE_RRANGE:
    case ID_CINE_FRANGE:
    case ID_CINE_SPEED:
        return Needs::FramesShown;
    default:
        return Needs::Nothing;
    }
}

// Two frames or more to step through; or, while a file that changed on disk waits to be read whole, Play and the
// frame steps are the way back to its picture.
bool ShowsOrAwaitsFrames(const FolderManagement::CDicomImageFile& image)
{
    return image.GetFrameCount() >= 2 || image.IsWaitingToBeWhole();
}

}  // namespace

bool CCommandEnabler::IsEnabled(UINT id, const FolderManagement::CDicomFileBase* currentFile, unsigned framesShown)
{
    const Needs needs = NeedsOf(id);
    if (needs == Needs::Nothing)
        return true;
    if (needs == Needs::Never || !currentFile)
        return false;
    const bool image = typeid(*currentFile) == typeid(FolderManagement::CDicomImageFile);
    switch (needs) {
    case Needs::Image:
        return image;
    case Needs::NotDicomdir:
        return typeid(*currentFile) != typeid(FolderManagement::CDicomdirFile);
    case Needs::FramesToStepTo:
        return image && ShowsOrAwaitsFrames(static_cast<const FolderManagement::CDicomImageFile&>(*currentFile));
    case Needs::FramesShown:
        // Not the frames that the header counts: a file that waits to be read whole shows none of them.
        return image && framesShown >= 2;
    case Needs::Nothing:
    case Needs::Never:
        break;
    }
    return true;
}
