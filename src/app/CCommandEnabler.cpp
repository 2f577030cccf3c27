// CCommandEnabler: zoom and LUT reset need an image, Info anything but a DICOMDIR, frame and cine commands two frames.
#include "app/CCommandEnabler.h"

#include "app/folder/CDicomImageFile.h"
#include "app/folder/CDicomdirFile.h"

#include <typeinfo>

namespace {

enum class Needs { Nothing, Image, NotDicomdir, MultiFrameImage };

Needs NeedsOf(UINT id)
{
    switch (id) {
    case 32773:  // ID_ZOOM_FILL
    case 32774:  // ID_ZOOM_1TO1
    case 32776:  // ID_ZOOM_MORE
    case 32777:  // ID_ZOOM_LESS
    case 32787:  // ID_LUT_RESET
        return Needs::Image;
    case 32795:  // ID_SHOW_INFO
        return Needs::NotDicomdir;
    case 32778:  // ID_CINE_PREV
    case 32779:  // ID_CINE_NEXT
    case 32793:  // ID_CINE_LAST
    case 32794:  // ID_CINE_FIRST
    case 32797:  // ID_CINE_STOP
    case 32798:  // ID_CINE_PLAY
    case 32799:  // ID_CINE_LRANGE
    case 32800:  // ID_CINE_RRANGE
    case 32801:  // ID_CINE_FRANGE
    case 32802:  // ID_CINE_SPEED
        return Needs::MultiFrameImage;
    default:
        return Needs::Nothing;
    }
}

}  // namespace

bool CCommandEnabler::IsEnabled(UINT id, const FolderManagement::CDicomFileBase* currentFile)
{
    const Needs needs = NeedsOf(id);
    if (needs == Needs::Nothing)
        return true;
    if (!currentFile)
        return false;
    const bool image = typeid(*currentFile) == typeid(FolderManagement::CDicomImageFile);
    switch (needs) {
    case Needs::Image:
        return image;
    case Needs::NotDicomdir:
        return typeid(*currentFile) != typeid(FolderManagement::CDicomdirFile);
    case Needs::MultiFrameImage:
        return image && static_cast<const FolderManagement::CDicomImageFile*>(currentFile)->GetFrameCount() >= 2;
    case Needs::Nothing:
        break;
    }
    return true;
}
