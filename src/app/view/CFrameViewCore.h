// CFrameViewCore: shows the frames of the selected image file: bitmap, window and level, frames and cine.
#pragma once

#include "app/view/CFrameViewLayout.h"
#include "app/view/CViewCoreBase.h"
#include "app/view/CWheelZoom.h"
#include "app/view/IFrameViewCommands.h"
#include "platform/CPoint.h"

#include <memory>
#include <optional>
#include <vector>

class CCineLoopTimer;

namespace FolderManagement {
class CDicomImageFile;
}

namespace ViewManagement {

class IFrameViewWindow;

class CFrameViewCore : public CViewCoreBase, public IFrameViewCommands {
public:
    static constexpr int kDefaultCinePeriod = 200;
    static constexpr int kMinimumCinePeriod = 20;
    static constexpr int kMaximumCinePeriod = 500;
    static constexpr unsigned kMaximumWindow = 0x10000;

    // Creates the program's cine loop controller.
    CFrameViewCore();
    // Takes the given cine loop controller (tests give one with a thread of their own).
    explicit CFrameViewCore(std::unique_ptr<CCineLoopTimer> cine);
    ~CFrameViewCore() override;

    // The image window; it belongs to its parent widget, the core only refers to it.
    void SetWindow(IFrameViewWindow* window) { window_ = window; }
    IFrameViewWindow* GetWindow() const { return window_; }

    HRESULT Update(CViewUpdater* updater) override;
    HRESULT Activate() override;
    HRESULT Clear(bool redraw) override;

    HRESULT ShowFrame(unsigned int index);
    HRESULT BuildDib();
    void Redraw();
    HRESULT SetupCine();

    HRESULT OnZoom(const Command::CCmdZoom* command) override;
    HRESULT OnCine(const Command::CCmdCine* command) override;
    HRESULT OnLut(const Command::CCmdLut* command) override;
    HRESULT OnCineToolbar(int operation, int position);

    HRESULT ResetLut();
    // Clamps the window and sets it on the picture shown; while the image attached shows no picture it sets
    // nothing (S_FALSE).
    HRESULT ApplyLut(unsigned int start, unsigned int width, bool updateControls);
    HRESULT SetLut(int start, int width);

    // The middle-button drag: window width by horizontal motion, start by vertical motion.
    HRESULT BeginWindowLevel(UINT flags, int x, int y);
    HRESULT WindowLevelTo(int x, int y);
    HRESULT EndWindowLevel(int x, int y);
    HRESULT MoveWindowLevel(UINT flags, int x, int y);

    HRESULT UpdateStatusText();
    HRESULT UpdateLutControls();

    // Layout, zoom and panning of the window.
    HRESULT OnSize(int cx, int cy);
    HRESULT OnMouseWheel(int delta);
    HRESULT BeginPan(UINT flags, int x, int y);
    HRESULT PanTo(int x, int y);
    HRESULT MovePan(UINT flags, int x, int y);
    HRESULT EndPan(int x, int y);
    CFramePaintPlan Paint(int width, int height);

    bool IsImageShown() const { return imageShown_; }
    int GetCurrentFrame() const { return currentFrame_; }
    unsigned GetFrameCount() const { return frameCount_; }
    // The frames that the view can show: those of the image whose picture it shows; 0 while it shows none.
    unsigned GetFramesShown() const { return imageShown_ ? frameCount_ : 0; }
    int GetLoopFirst() const { return loopFirst_; }
    int GetLoopLast() const { return loopLast_; }
    int GetCinePeriod() const { return cinePeriod_; }
    void GetCoreWindow(int& start, int& width) const
    {
        start = coreStart_;
        width = coreWidth_;
    }
    // The 8-bit grey bitmap: rows of GetBitmapWidth bytes, GetBitmapHeight rows; frame width columns shown.
    const std::vector<unsigned char>& GetBitmap() const { return bitmap_; }
    int GetBitmapWidth() const { return bitmapWidth_; }
    int GetBitmapHeight() const { return bitmapHeight_; }
    unsigned GetFrameWidth() const { return frameWidth_; }
    unsigned GetFrameHeight() const { return frameHeight_; }
    const CFrameViewLayout& GetLayout() const { return layout_; }
    CCineLoopTimer* GetCineTimer() const { return cine_.get(); }

private:
    // The attached source when it is exactly an image file; E_FAIL without one, E_UNSUPPORTED_UPDATER else.
    HRESULT AttachedImage(FolderManagement::CDicomImageFile** image) const;
    HRESULT FetchFrame(FolderManagement::CDicomImageFile& image, unsigned int index);
    // Frame 0 of the image at the file's own window, fitted to the view, as a newly selected file shows it; or no
    // picture, and the status bar says why. kChangedOnDisk shows nothing: the caller loads the file afresh.
    HRESULT ShowFirstFrame(FolderManagement::CDicomImageFile& image);
    // No picture (the window paints black), no frames to step to, the cine bar hidden, no window in the controls.
    void ShowNoPicture();
    void ShowAndRedraw();
    // The status bar says why the loaded image's picture cannot be shown (at an update that failed).
    void ShowWhyPictureIsNotShown(const FolderManagement::CDicomImageFile& image, HRESULT result);
    // A frame that cannot be read: no picture, the cine stopped, the status bar says which frame and why.
    void ShowFrameNotShown(const FolderManagement::CDicomImageFile& image, unsigned int index, HRESULT result);
    // The file on disk is no longer the version whose header was loaded: it is loaded afresh and every view of it
    // shows it as it is now, this core its first frame with the new layout and window, or the status bar says
    // why it cannot. Once per request, so that a file that changes again meanwhile ends in a reason, not in a
    // loop. A cine that was playing plays on through the new frames; with fewer than two it stops.
    HRESULT ShowChangedFile(FolderManagement::CDicomImageFile& image);
    // Looks at the attached image file once (one stat of its path): a file that changed on disk since it was loaded
    // is shown afresh as ShowChangedFile does. S_FALSE when it is unchanged, or when no image is attached.
    HRESULT ShowFileAfreshWhenChanged();
    // No picture is shown and the file changed on disk since (it was being written, cut short or replaced when
    // it was last read): it is loaded afresh as ShowChangedFile does. S_FALSE when there is nothing to retry.
    // While a picture is shown, a request looks at the file through the render of the frame it shows, or, when it
    // changes nothing, through ShowFileAfreshWhenChanged.
    HRESULT RetryChangedFile();
    // What a cine command does after RetryChangedFile showed the file afresh: Play plays its frames, a tick is
    // acknowledged, a frame step stays on the first frame. The file is read no further, so that one request loads
    // it at most once.
    void AnswerWithFileShownAfresh(int operation);
    // The frame that a frame step (Previous, Next, First, Last) goes to; none for any other cine command.
    std::optional<int> SteppedFrame(int operation) const;
    // A cine command other than a frame step: Play, Stop, the speed, a tick and the loop ends.
    void RunCineCommand(const Command::CCmdCine& command);
    void StopCine();

    IFrameViewWindow* window_ = nullptr;
    std::unique_ptr<CCineLoopTimer> cine_;
    CFrameViewLayout layout_;
    CWheelZoom wheel_;

    unsigned frameWidth_ = 0;
    unsigned frameHeight_ = 0;
    int frameStep_ = 0;
    // The fetched frame's pixels while they are copied into the bitmap; null otherwise.
    const BYTE* framePixels_ = nullptr;
    bool imageShown_ = false;
    std::vector<unsigned char> bitmap_;
    int bitmapWidth_ = 0;
    int bitmapHeight_ = 0;

    int dragStart_ = 0;
    int dragWidth_ = 64000;
    int coreStart_ = 0;
    int coreWidth_ = static_cast<int>(kMaximumWindow);
    int minimumWidth_ = 300;
    CPoint lastDragPoint_;

    unsigned frameCount_ = 0;
    int loopFirst_ = 0;
    int loopLast_ = 0;
    int currentFrame_ = -1;
    int cinePeriod_ = kDefaultCinePeriod;
};

}  // namespace ViewManagement
