// CFrameViewCore: frame display, window and level, frame stepping, the cine loop and the status line.
#include "app/view/CFrameViewCore.h"

#include "app/command/CCmdCine.h"
#include "app/command/CCmdLut.h"
#include "app/command/CCmdZoom.h"
#include "app/command/CommandIds.h"
#include "app/folder/CDicomImageFile.h"
#include "app/ui/CBarMgr.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CCineLoopTimer.h"
#include "app/view/ICineSpeedSlider.h"
#include "app/view/IFrameViewWindow.h"
#include "app/view/StatusTexts.h"
#include "platform/CString.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <typeinfo>

namespace ViewManagement {

namespace {

// The ribbon's speed slider, reached through the main frame's bars.
class RibbonSpeedSlider : public ICineSpeedSlider {
public:
    void SetSpeedSliderPos(int position) override { UI::CBarMgr::FindRibbonElement(ID_CINE_SPEED).SetPos(position); }
};

RibbonSpeedSlider g_ribbonSpeedSlider;

// Why the frames of the image cannot be shown, as the status bar says it: a frame layout that failed at load
// gives the cause, which every render then only reports as E_FRAME_PARAMETERS. A render of a frame that the
// layout holds answers E_INVALIDARG only where the frame's bytes run past the end of the file: the range checks
// refuse an empty range too, but a frame is never one, as a compressed frame of empty fragments is refused with
// kEmptyFrame before its bytes are looked for.
const char* WhyNotRendered(const FolderManagement::CDicomImageFile& image, HRESULT rendered)
{
    if (rendered == FolderManagement::CDicomImageFile::kChangedOnDisk)
        return StatusTexts::kChangedOnDisk;
    if (rendered == FolderManagement::CDicomImageFile::kEmptyFrame)
        return StatusTexts::kEmptyFrame;
    const HRESULT layout = image.GetLayoutResult();
    if (FAILED(layout))
        return Utility::ResultCodeToText(layout);
    return rendered == E_INVALIDARG ? StatusTexts::kPastEndOfFile : Utility::ResultCodeToText(rendered);
}

}  // namespace

CFrameViewCore::CFrameViewCore() : CFrameViewCore(nullptr) {}

CFrameViewCore::CFrameViewCore(std::unique_ptr<CCineLoopTimer> cine) : cine_(std::move(cine))
{
    if (!cine_)
        cine_ = std::make_unique<CCineLoopTimer>(this);
    cine_->SetSpeedSlider(&g_ribbonSpeedSlider);
    g_cineLoopTimer = cine_.get();
}

CFrameViewCore::~CFrameViewCore()
{
    g_cineLoopTimer = nullptr;
    cine_.reset();  // stops the cine and ends its thread
}

HRESULT CFrameViewCore::AttachedImage(FolderManagement::CDicomImageFile** image) const
{
    *image = nullptr;
    CViewUpdater* source = GetUpdater();
    if (!source)
        return E_FAIL;
    if (typeid(*source) != typeid(FolderManagement::CDicomImageFile))
        return Utility::E_UNSUPPORTED_UPDATER;
    *image = static_cast<FolderManagement::CDicomImageFile*>(source);
    return S_OK;
}

HRESULT CFrameViewCore::FetchFrame(FolderManagement::CDicomImageFile& image, unsigned int index)
{
    unsigned width = 0, height = 0, count = 0;
    int step = 0;
    BYTE* pixels = nullptr;
    const HRESULT fetched = image.GetFrameBuffer(static_cast<int>(index), &width, &height, &step, &pixels, &count);
    if (FAILED(fetched))
        return fetched;
    frameWidth_ = width;
    frameHeight_ = height;
    frameStep_ = step;
    framePixels_ = pixels;
    frameCount_ = count;
    const HRESULT built = BuildDib();
    // The pixels are the image file's, valid only until its next render or until it is released.
    framePixels_ = nullptr;
    return built;
}

HRESULT CFrameViewCore::Update(CViewUpdater* updater)
{
    CViewUpdater* source = ResolveUpdater(updater);
    if (source && typeid(*source) == typeid(FolderManagement::CDicomImageFile)) {
        auto& image = static_cast<FolderManagement::CDicomImageFile&>(*source);
        const HRESULT shown = ShowFirstFrame(image);
        return shown == FolderManagement::CDicomImageFile::kChangedOnDisk ? ShowChangedFile(image) : shown;
    }
    ShowNoPicture();
    return source ? Utility::E_UNSUPPORTED_UPDATER : E_FAIL;
}

HRESULT CFrameViewCore::ShowFirstFrame(FolderManagement::CDicomImageFile& image)
{
    currentFrame_ = -1;
    const HRESULT fetched = FetchFrame(image, 0);
    if (fetched == FolderManagement::CDicomImageFile::kChangedOnDisk)
        return fetched;
    if (FAILED(fetched)) {
        ShowNoPicture();
        ShowWhyPictureIsNotShown(image, fetched);
        return fetched;
    }
    layout_.SetFrameSize(static_cast<int>(frameWidth_), static_cast<int>(frameHeight_));
    layout_.Reset();
    wheel_.Reset();
    currentFrame_ = 0;
    // The core's window starts as the file's, so a later request is compared with a set value.
    int minimum = 0;
    if (FAILED(image.GetWindow(&coreStart_, &coreWidth_, &minimum))) {
        coreStart_ = 0;
        coreWidth_ = static_cast<int>(kMaximumWindow);
    }
    SetupCine();
    imageShown_ = true;
    UpdateStatusText();
    UpdateLutControls();
    ShowAndRedraw();
    return S_OK;
}

void CFrameViewCore::ShowNoPicture()
{
    imageShown_ = false;
    // No frame of this file is known: no step or tick reaches one of the file shown before.
    frameCount_ = 0;
    currentFrame_ = -1;
    if (window_)
        window_->HideCineBar();
    UpdateLutControls();
    ShowAndRedraw();
}

void CFrameViewCore::ShowAndRedraw()
{
    if (!window_)
        return;
    window_->ShowWindow();
    Redraw();
}

HRESULT CFrameViewCore::ShowChangedFile(FolderManagement::CDicomImageFile& image)
{
    const bool playing = cine_ && cine_->IsPlaying();
    const HRESULT loaded = image.Load();
    HRESULT shown = loaded;
    if (image.IsLoaded()) {
        for (CViewCoreBase* view : image.GetAttachedViews()) {
            if (view != this)
                view->Update(&image);
        }
        // A file that changed again meanwhile is not loaded once more: it waits for the next request.
        shown = ShowFirstFrame(image);
        if (shown == FolderManagement::CDicomImageFile::kChangedOnDisk) {
            ShowNoPicture();
            ShowWhyPictureIsNotShown(image, shown);
        }
    } else {
        ShowNoPicture();
        UI::CBarMgr::SetStatusInformation(StatusTexts::FileNotShown(image.GetName(), loaded));
    }
    if (playing && frameCount_ >= 2)
        cine_->Play(cinePeriod_);
    else
        StopCine();
    return shown;
}

HRESULT CFrameViewCore::ShowFileAfreshWhenChanged()
{
    FolderManagement::CDicomImageFile* image = nullptr;
    if (FAILED(AttachedImage(&image)) || !image->HasChangedOnDisk())
        return S_FALSE;
    return ShowChangedFile(*image);
}

HRESULT CFrameViewCore::RetryChangedFile()
{
    return imageShown_ ? S_FALSE : ShowFileAfreshWhenChanged();
}

HRESULT CFrameViewCore::Activate()
{
    if (!window_)
        return E_FAIL;
    window_->ShowWindow();
    window_->TakeFocus();
    return S_OK;
}

HRESULT CFrameViewCore::Clear(bool redraw)
{
    imageShown_ = false;
    UpdateLutControls();
    if (redraw)
        Redraw();
    return S_OK;
}

HRESULT CFrameViewCore::ShowFrame(unsigned int index)
{
    if (index >= frameCount_)
        return E_INVALIDARG;
    FolderManagement::CDicomImageFile* image = nullptr;
    const HRESULT attached = AttachedImage(&image);
    if (FAILED(attached))
        return attached;
    const HRESULT fetched = FetchFrame(*image, index);
    if (fetched == FolderManagement::CDicomImageFile::kChangedOnDisk)
        return ShowChangedFile(*image);
    if (FAILED(fetched)) {
        ShowFrameNotShown(*image, index, fetched);
        return fetched;
    }
    imageShown_ = true;
    UpdateStatusText();
    UpdateLutControls();
    ShowAndRedraw();
    return S_OK;
}

void CFrameViewCore::ShowWhyPictureIsNotShown(const FolderManagement::CDicomImageFile& image, HRESULT result)
{
    // Only an image whose header loaded: a file that cannot be loaded is the file selection's to report.
    if (!image.IsLoaded())
        return;
    UI::CBarMgr::SetStatusInformation(StatusTexts::PictureNotShown(image.GetName(), WhyNotRendered(image, result)));
}

void CFrameViewCore::ShowFrameNotShown(const FolderManagement::CDicomImageFile& image, unsigned int index,
                                       HRESULT result)
{
    // No stale frame stays on the screen, and a cine does not run on past a frame that cannot be read.
    imageShown_ = false;
    StopCine();
    UI::CBarMgr::SetStatusInformation(
        StatusTexts::FrameNotShown(image.GetName(), static_cast<int>(index) + 1, WhyNotRendered(image, result)));
    UpdateLutControls();
    Redraw();
}

HRESULT CFrameViewCore::BuildDib()
{
    if (!framePixels_ || frameWidth_ == 0 || frameHeight_ == 0 || frameStep_ < static_cast<int>(frameWidth_))
        return E_FAIL;
    const int width = static_cast<int>((frameWidth_ + 7) / 8 * 8);
    const int height = static_cast<int>(frameHeight_);
    if (width != bitmapWidth_ || height != bitmapHeight_) {
        bitmap_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        bitmapWidth_ = width;
        bitmapHeight_ = height;
    }
    for (int row = 0; row < height; ++row)
        std::memcpy(bitmap_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                    framePixels_ + static_cast<std::size_t>(row) * static_cast<std::size_t>(frameStep_), frameWidth_);
    return S_OK;
}

void CFrameViewCore::Redraw()
{
    if (window_)
        window_->Redraw();
}

HRESULT CFrameViewCore::SetupCine()
{
    if (!window_)
        return S_OK;
    if (frameCount_ < 2) {
        window_->HideCineBar();
        return S_OK;
    }
    window_->ShowCineBar();
    double interval = kDefaultCinePeriod;
    FolderManagement::CDicomImageFile* image = nullptr;
    if (FAILED(AttachedImage(&image)) || FAILED(image->GetFrameInterval(&interval)) || !std::isfinite(interval))
        interval = kDefaultCinePeriod;
    const double period = std::trunc(interval);
    cinePeriod_ = period < kMinimumCinePeriod   ? (period < 0 ? kMaximumCinePeriod : kMinimumCinePeriod)
                  : period > kMaximumCinePeriod ? kMaximumCinePeriod
                                                : static_cast<int>(period);
    window_->SetCineSpeedPos((kMaximumCinePeriod - cinePeriod_) * 100 / 480);
    loopFirst_ = 0;
    loopLast_ = static_cast<int>(frameCount_) - 1;
    StopCine();
    return S_OK;
}

void CFrameViewCore::StopCine()
{
    if (cine_)
        cine_->Stop();
}

std::optional<int> CFrameViewCore::SteppedFrame(int operation) const
{
    const int count = static_cast<int>(frameCount_);
    switch (operation) {
    case Command::CCmdCine::kPrevious: return currentFrame_ <= 0 ? count - 1 : currentFrame_ - 1;
    case Command::CCmdCine::kNext: return currentFrame_ >= 0 && currentFrame_ < count - 1 ? currentFrame_ + 1 : 0;
    case Command::CCmdCine::kFirst: return 0;
    case Command::CCmdCine::kLast: return count - 1;
    default: return std::nullopt;
    }
}

HRESULT CFrameViewCore::OnCine(const Command::CCmdCine* command)
{
    if (!command)
        return E_FAIL;
    if (const HRESULT retried = RetryChangedFile(); retried != S_FALSE) {
        if (SUCCEEDED(retried))
            AnswerWithFileShownAfresh(command->operation);
        return retried;
    }
    if (bitmap_.empty())
        return E_FAIL;
    if (frameCount_ < 2)
        return S_OK;
    const int old = currentFrame_;
    const std::optional<int> stepped = SteppedFrame(command->operation);
    if (stepped) {
        currentFrame_ = *stepped;
        StopCine();
    } else {
        RunCineCommand(*command);
    }

    // A frame step and Play look at the file also when the frame shown stays (First on the first frame, Last on
    // the last, Play while playing), so that a file changed on disk is shown afresh; an unchanged file is then
    // neither read nor painted again.
    const bool looksAtFile = stepped || command->operation == Command::CCmdCine::kPlay;
    HRESULT shown = S_OK;
    if (currentFrame_ >= 0 && (currentFrame_ != old || (looksAtFile && !imageShown_)))
        shown = ShowFrame(static_cast<unsigned>(currentFrame_));
    else if (currentFrame_ >= 0 && looksAtFile)
        shown = ShowFileAfreshWhenChanged();
    if (FAILED(shown)) {
        // One failure stops the cine: no further tick is acknowledged, so no message per tick.
        currentFrame_ = -1;
        StopCine();
        return shown;
    }
    if (command->operation == Command::CCmdCine::kTick && cine_)
        cine_->Ack();
    return S_OK;
}

void CFrameViewCore::RunCineCommand(const Command::CCmdCine& command)
{
    const int count = static_cast<int>(frameCount_);
    switch (command.operation) {
    case Command::CCmdCine::kPlay:
        if (cine_)
            cine_->Play(cinePeriod_);
        break;
    case Command::CCmdCine::kStop:
        StopCine();
        break;
    case Command::CCmdCine::kSetPeriod:
        cinePeriod_ = command.value;
        if (cine_)
            cine_->SetPeriod(command.value);
        break;
    case Command::CCmdCine::kTick:
        if (currentFrame_ < 0 || currentFrame_ < loopFirst_)
            currentFrame_ = loopFirst_;
        else
            currentFrame_ = currentFrame_ + 1 >= count || currentFrame_ + 1 > loopLast_ ? loopFirst_ : currentFrame_ + 1;
        break;
    case Command::CCmdCine::kLoopStart:
        loopFirst_ = currentFrame_;
        if (static_cast<unsigned>(loopLast_) <= static_cast<unsigned>(loopFirst_))
            loopLast_ = loopFirst_ + 1;
        if (static_cast<unsigned>(loopLast_) >= frameCount_) {
            loopLast_ = count - 1;
            loopFirst_ = count - 2;
        }
        break;
    case Command::CCmdCine::kLoopEnd:
        loopLast_ = currentFrame_;
        if (static_cast<unsigned>(loopFirst_) >= static_cast<unsigned>(loopLast_)) {
            if (loopLast_ == 0) {
                loopFirst_ = 0;
                loopLast_ = 1;
            } else {
                loopFirst_ = loopLast_ - 1;
            }
        }
        break;
    case Command::CCmdCine::kLoopAll:
        loopFirst_ = 0;
        loopLast_ = count - 1;
        break;
    default:
        StopCine();
        break;
    }
}

void CFrameViewCore::AnswerWithFileShownAfresh(int operation)
{
    if (operation == Command::CCmdCine::kPlay && frameCount_ >= 2 && cine_)
        cine_->Play(cinePeriod_);
    if (operation == Command::CCmdCine::kTick && cine_)
        cine_->Ack();
}

HRESULT CFrameViewCore::OnCineToolbar(int operation, int position)
{
    Command::CCmdCine command;
    command.operation = operation;
    command.value = position < 0 ? 200 : static_cast<int>(std::trunc(500.0 - position * 480.0 / 100.0));
    return OnCine(&command);
}

HRESULT CFrameViewCore::OnZoom(const Command::CCmdZoom* command)
{
    if (!command || bitmap_.empty())
        return E_FAIL;
    layout_.OnZoom(command->operation);
    Redraw();
    return S_OK;
}

HRESULT CFrameViewCore::OnLut(const Command::CCmdLut* command)
{
    if (!command)
        return E_FAIL;
    const bool reset = command->operation == Command::CCmdLut::kReset;
    // A file shown afresh shows its own window, as when it is selected, not the one asked for.
    if (reset || command->operation == Command::CCmdLut::kSet) {
        if (const HRESULT retried = RetryChangedFile(); retried != S_FALSE)
            return reset ? S_OK : retried;
    }
    if (reset) {
        ResetLut();
        return S_OK;
    }
    if (command->operation != Command::CCmdLut::kSet)
        return S_OK;
    const HRESULT applied =
        ApplyLut(static_cast<unsigned>(command->level), static_cast<unsigned>(command->width), true);
    // Sliders moved while no picture is shown set no window and do not stay where they were put: the controls
    // show no window.
    if (!imageShown_)
        UpdateLutControls();
    return applied;
}

HRESULT CFrameViewCore::ResetLut()
{
    FolderManagement::CDicomImageFile* image = nullptr;
    const HRESULT attached = AttachedImage(&image);
    if (FAILED(attached))
        return attached;
    int start = 0, width = 0;
    HRESULT result = image->GetDefaultWindow(&start, &width);
    if (SUCCEEDED(result))
        result = image->SetWindow(start, width);
    if (FAILED(result))
        return result;
    coreStart_ = start;
    coreWidth_ = width;
    return ShowFrame(static_cast<unsigned>(currentFrame_));
}

HRESULT CFrameViewCore::ApplyLut(unsigned int start, unsigned int width, bool updateControls)
{
    width = std::min(width, kMaximumWindow);
    width = std::max(width, static_cast<unsigned>(minimumWidth_));
    if (start + width > kMaximumWindow || start > kMaximumWindow)
        start = kMaximumWindow - width;
    if (start == static_cast<unsigned>(coreStart_) && width == static_cast<unsigned>(coreWidth_)) {
        if (!updateControls)
            return S_OK;
        // A slider set to the window shown still looks at the file, as every window request does; an unchanged
        // file is neither read nor painted again, and only the sliders go back to the window shown.
        if (imageShown_) {
            if (const HRESULT afresh = ShowFileAfreshWhenChanged(); afresh != S_FALSE)
                return afresh;
        }
        UpdateLutControls();
        return S_OK;
    }
    FolderManagement::CDicomImageFile* image = nullptr;
    const HRESULT attached = AttachedImage(&image);
    if (FAILED(attached))
        return attached;
    // While no picture is shown the controls show no window, and a window set now would first be seen on the
    // next picture, which shows the window it had: nothing is set.
    if (!imageShown_)
        return S_FALSE;
    const HRESULT set = image->SetWindow(static_cast<int>(start), static_cast<int>(width));
    if (FAILED(set))
        return set;
    coreStart_ = static_cast<int>(start);
    coreWidth_ = static_cast<int>(width);
    return ShowFrame(static_cast<unsigned>(currentFrame_));
}

HRESULT CFrameViewCore::SetLut(int start, int width)
{
    FolderManagement::CDicomImageFile* image = nullptr;
    int currentStart = 0, currentWidth = 0, minimum = 300;
    if (FAILED(AttachedImage(&image)) || FAILED(image->GetWindow(&currentStart, &currentWidth, &minimum)))
        minimum = 300;
    minimumWidth_ = minimum;
    return ApplyLut(static_cast<unsigned>(start), static_cast<unsigned>(width), true);
}

HRESULT CFrameViewCore::BeginWindowLevel(UINT, int x, int y)
{
    dragWidth_ = 0;
    FolderManagement::CDicomImageFile* image = nullptr;
    const HRESULT attached = AttachedImage(&image);
    if (FAILED(attached))
        return attached;
    const HRESULT read = image->GetWindow(&dragStart_, &dragWidth_, &minimumWidth_);
    if (FAILED(read)) {
        dragWidth_ = 0;
        return read;
    }
    coreStart_ = dragStart_;
    coreWidth_ = dragWidth_;
    lastDragPoint_ = CPoint{x, y};
    return S_OK;
}

HRESULT CFrameViewCore::WindowLevelTo(int x, int y)
{
    if (dragWidth_ == 0)
        return E_FAIL;
    FolderManagement::CDicomImageFile* image = nullptr;
    const HRESULT attached = AttachedImage(&image);
    if (FAILED(attached))
        return attached;
    const double factor = std::clamp(coreWidth_ * 0.01, 3.0, 50.0);
    const int widthChange = static_cast<int>(std::trunc((lastDragPoint_.x - x) * factor));
    const int startChange = static_cast<int>(std::trunc((y - lastDragPoint_.y) * 5.0));
    lastDragPoint_ = CPoint{x, y};
    const int start = std::max(coreStart_ + startChange, 0);
    const int width = std::max(coreWidth_ + widthChange, 1);
    return ApplyLut(static_cast<unsigned>(start), static_cast<unsigned>(width), false);
}

HRESULT CFrameViewCore::EndWindowLevel(int x, int y)
{
    return WindowLevelTo(x, y);
}

HRESULT CFrameViewCore::MoveWindowLevel(UINT, int x, int y)
{
    return WindowLevelTo(x, y);
}

HRESULT CFrameViewCore::UpdateStatusText()
{
    CViewUpdater* source = GetUpdater();
    if (!source)
        return UI::CBarMgr::SetStatusInformation(nullptr);
    CString text;
    if (auto* file = dynamic_cast<FolderManagement::CDicomFileBase*>(source))
        text.Format("%s", file->GetName().c_str());
    FolderManagement::CDicomImageFile* image = nullptr;
    int start = 0, width = 0, minimum = 0;
    if (SUCCEEDED(AttachedImage(&image)) && SUCCEEDED(image->GetWindow(&start, &width, &minimum)))
        text.AppendFormat("   Frame: %d/%d   L: %d  W: %d", currentFrame_ + 1, static_cast<int>(frameCount_), start,
                          width);
    return UI::CBarMgr::SetStatusInformation(text);
}

HRESULT CFrameViewCore::UpdateLutControls()
{
    // Without a picture the controls show no window: empty edit boxes and both sliders at 0, so that the
    // window of another file, or of a frame no longer shown, is never left in them.
    int start = 0, width = 0, minimum = 0;
    FolderManagement::CDicomImageFile* image = nullptr;
    CString levelText, widthText;
    if (imageShown_ && SUCCEEDED(AttachedImage(&image)) && SUCCEEDED(image->GetWindow(&start, &width, &minimum))) {
        levelText.Format("%d", start);
        widthText.Format("%d", width);
    } else {
        start = 0;
        width = 0;
    }
    UI::CBarMgr::FindRibbonElement(ID_LUT_LEVEDIT).SetEditText(levelText);
    UI::CBarMgr::FindRibbonElement(ID_LUT_WINEDIT).SetEditText(widthText);
    // The file's own window may lie beyond what the sliders reach: they show their nearest position, and the
    // edit boxes and the status bar the window itself.
    const int highest = static_cast<int>(kMaximumWindow);
    UI::CBarMgr::FindRibbonElement(ID_LUT_LEVSLIDER).SetPos(std::clamp(start, 0, highest));
    UI::CBarMgr::FindRibbonElement(ID_LUT_WINSLIDER).SetPos(std::clamp(width, 0, highest));
    return S_OK;
}

HRESULT CFrameViewCore::OnSize(int cx, int cy)
{
    if (bitmap_.empty())
        return S_OK;
    layout_.OnSize(cx, cy);
    Redraw();
    return S_OK;
}

HRESULT CFrameViewCore::OnMouseWheel(int delta)
{
    const int operation = wheel_.OnWheel(delta);
    if (operation == CWheelZoom::kNoStep)
        return S_OK;
    Command::CCmdZoom zoom;
    zoom.operation = operation;
    return OnZoom(&zoom);
}

HRESULT CFrameViewCore::BeginPan(UINT, int x, int y)
{
    layout_.BeginPan(x, y);
    return S_OK;
}

HRESULT CFrameViewCore::PanTo(int x, int y)
{
    if (layout_.PanTo(x, y))
        Redraw();
    return S_OK;
}

HRESULT CFrameViewCore::MovePan(UINT, int x, int y)
{
    return PanTo(x, y);
}

HRESULT CFrameViewCore::EndPan(int x, int y)
{
    return PanTo(x, y);
}

CFramePaintPlan CFrameViewCore::Paint(int width, int height)
{
    return layout_.Paint(imageShown_ && !bitmap_.empty(), width, height);
}

}  // namespace ViewManagement
