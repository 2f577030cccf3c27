// The image window without a display: wheel zoom, panning, window and level with the middle button,
// the ribbon's frame and cine commands on a multi-frame image, the ribbon's sliders moved as a user
// moves them (mouse drags, groove clicks, keys, wheel), and the cine toolbar.
#include "app/CMainFrame.h"
#include "app/CVeltrascopeApp.h"
#include "app/command/CommandIds.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CDicomImageFile.h"
#include "app/folder/CFolderDialog.h"
#include "app/ui/CCineLoopToolbarDlg.h"
#include "app/ui/CFrameView.h"
#include "app/ui/CRibbonBar.h"
#include "app/ui/CValueEdit.h"
#include "app/view/CCineLoopTimer.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CViewMgr.h"
#include "support/DicomPixelData.h"
#include "support/FileRewriter.h"
#include "support/RenderedFrame.h"
#include "support/SyntheticImage.h"
#include "platform/PlatformSinks.h"

#include <QFile>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kFrames = 10;
constexpr unsigned kSize = 256;

// Message boxes shown while the tests run.
int g_messageBoxes = 0;

// A JPEG lossless image whose frames are flat grey levels, one per frame.
bool WriteCine(const QString& path, int frameCount = kFrames, unsigned columns = kSize, unsigned rows = kSize,
               const char* windowCenter = "2048", const char* windowWidth = "2000")
{
    TestSupport::SyntheticHeader header;
    header.rows = rows;
    header.columns = columns;
    header.bitsStored = 12;
    header.windowCenter = windowCenter;
    header.windowWidth = windowWidth;
    std::vector<std::vector<std::vector<BYTE>>> frames;
    for (int frame = 0; frame < frameCount; ++frame) {
        const std::vector<BYTE> samples =
            TestSupport::SampleBytes(std::vector<unsigned>(columns * rows, 300u * static_cast<unsigned>(frame)), 16);
        frames.push_back({TestSupport::EncodeLosslessFrame(samples, columns, rows, 12)});
    }
    if (!TestSupport::WriteEncapsulatedImage(path.toStdString(), header, frames))
        return false;
    // The folder scan lists Part 10 files only: give the stream its preamble and "DICM".
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray stream = file.readAll();
    file.seek(0);
    file.write(QByteArray(128, '\0') + "DICM" + stream);
    return true;
}

void Wheel(QWidget* widget, int delta)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &event);
}

void Mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint point)
{
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The centre of a slider's handle, where a user grabs it.
QPoint HandleCentre(const QSlider* slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.state |= QStyle::State_Horizontal;
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.upsideDown = slider->invertedAppearance();
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

// The cine period of a speed slider position: 500 ms at 0, 20 ms at 100, truncated.
int PeriodOfSpeed(int position)
{
    return static_cast<int>(std::trunc(500.0 - position * 480.0 / 100.0));
}

class CancellingPicker : public FolderManagement::IFolderPicker {
public:
    int PickFolder(const std::string&, const std::string&, std::string&) override { return IDCANCEL; }
};

}  // namespace

class CFrameViewTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    CancellingPicker picker_;
    std::unique_ptr<CVeltrascopeApp> application_;
    UI::CFrameView* view_ = nullptr;
    ViewManagement::CFrameViewCore* core_ = nullptr;

    QString Status() const { return application_->GetMainFrame()->GetStatusInformation(); }

    void Click(UINT id)
    {
        auto* button = qobject_cast<QToolButton*>(application_->GetMainFrame()->GetRibbonBar()->ElementWidget(id));
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        button->click();
    }

    QSlider* Slider(UINT id) const
    {
        return qobject_cast<QSlider*>(application_->GetMainFrame()->GetRibbonBar()->ElementWidget(id));
    }

    QString EditText(UINT id) const
    {
        return QString::fromUtf8(application_->GetMainFrame()->GetRibbonBar()->GetEditText(id).GetString());
    }

    // The picture's window is the one the two sliders show, and so are the edit boxes and the status line.
    void ExpectWindowOfSliders() const
    {
        const int level = Slider(ID_LUT_LEVSLIDER)->value();
        const int width = Slider(ID_LUT_WINSLIDER)->value();
        int start = 0, coreWidth = 0;
        core_->GetCoreWindow(start, coreWidth);
        QCOMPARE(start, level);
        QCOMPARE(coreWidth, width);
        QCOMPARE(EditText(ID_LUT_LEVEDIT), QString::number(level));
        QCOMPARE(EditText(ID_LUT_WINEDIT), QString::number(width));
        QVERIFY2(Status().endsWith(QString("L: %1  W: %2").arg(level).arg(width)), qPrintable(Status()));
    }

    // The picture follows the slider: the window for the LUT sliders, the cine period for Speed.
    void ExpectPictureFollows(UINT id) const
    {
        if (id == ID_CINE_SPEED)
            QCOMPARE(core_->GetCinePeriod(), PeriodOfSpeed(Slider(ID_CINE_SPEED)->value()));
        else
            ExpectWindowOfSliders();
    }

    // Presses the handle, moves it by step pixels several times (checking that the handle stays under
    // the mouse, moves on and the picture follows at each move) and releases it.
    void DragHandle(UINT id, int step)
    {
        QSlider* slider = Slider(id);
        QVERIFY(slider && slider->isVisible() && slider->isEnabled());
        QPoint mouse = HandleCentre(slider);
        QTest::mousePress(slider, Qt::LeftButton, {}, mouse);
        QVERIFY(slider->isSliderDown());
        for (int move = 0; move < 4; ++move) {
            const int before = slider->value();
            mouse += QPoint(step, 0);
            QTest::mouseMove(slider, mouse);
            QVERIFY(slider->isSliderDown());
            QVERIFY2(step > 0 ? slider->value() > before : slider->value() < before, "the handle snapped back");
            QVERIFY(qAbs(HandleCentre(slider).x() - mouse.x()) <= 1);
            ExpectPictureFollows(id);
        }
        QTest::mouseRelease(slider, Qt::LeftButton, {}, mouse);
        QVERIFY(!slider->isSliderDown());
    }

    const FolderManagement::CDicomImageFile* CurrentImage() const
    {
        return dynamic_cast<FolderManagement::CDicomImageFile*>(application_->GetFolderManager()->GetCurrentFile());
    }

    // The core's picture is the current frame of the file as it is now, as a fresh load of it shows it through
    // the same window.
    void ExpectFrameAsShownByAFreshLoad(const QString& path) const
    {
        FolderManagement::CDicomImageFile::Window window;
        core_->GetCoreWindow(window.start, window.width);
        const std::vector<BYTE> fresh =
            TestSupport::ShownByAFreshLoad(path.toStdString(), static_cast<unsigned>(core_->GetCurrentFrame()), window);
        QVERIFY(!fresh.empty());
        QVERIFY(TestSupport::ShownPicture(*core_) == fresh);
    }

    int WindowWidth() const
    {
        int start = 0, width = 0;
        core_->GetCoreWindow(start, width);
        return width;
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
        qputenv("XDG_CACHE_HOME", folder_.path().toUtf8());
        PlatformSinks::SetMessageBoxSink([](const std::string&, UINT) {
            ++g_messageBoxes;
            return IDOK;
        });
        QVERIFY(WriteCine(folder_.path() + "/cine.dcm"));
        application_ = std::make_unique<CVeltrascopeApp>();
        QVERIFY(application_->InitInstance(("FL=" + folder_.path() + "/cine.dcm").toStdString()));
        FolderManagement::CFolderDialog::SetPicker(&picker_);
        application_->GetMainFrame()->resize(1366, 768);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        view_ = application_->GetMainFrame()->findChild<UI::CFrameView*>("FrameView");
        core_ = application_->GetViewManager()->GetFrameCore();
        QVERIFY(view_);
        QVERIFY(core_->IsImageShown());
        QVERIFY(Status().startsWith("cine.dcm   Frame: 1/10"));
    }

    void cleanupTestCase()
    {
        application_.reset();
        PlatformSinks::SetMessageBoxSink({});
    }

    void cleanup()
    {
        // A failed drag must not leave a slider held for the next test.
        for (UINT id : {ID_LUT_LEVSLIDER, ID_LUT_WINSLIDER, ID_CINE_SPEED})
            Slider(id)->setSliderDown(false);
    }

    void wheelZoomsOneStepPerNotchAndAddsUpSmallDeltas()
    {
        Click(ID_ZOOM_FILL);
        view_->repaint();
        const double fitZoom = core_->GetLayout().GetZoom();
        Wheel(view_, -120);
        QVERIFY(qAbs(core_->GetLayout().GetZoom() - fitZoom * 1.2) < 1e-9);
        Wheel(view_, -40);
        Wheel(view_, -40);
        QVERIFY(qAbs(core_->GetLayout().GetZoom() - fitZoom * 1.2) < 1e-9);
        Wheel(view_, -40);
        QVERIFY(qAbs(core_->GetLayout().GetZoom() - fitZoom * 1.44) < 1e-9);
        Wheel(view_, 240);
        QVERIFY(qAbs(core_->GetLayout().GetZoom() - fitZoom * 1.2) < 1e-9);
    }

    void leftDragPansTheZoomedFrame()
    {
        for (int step = 0; step < 3; ++step)
            Click(ID_ZOOM_MORE);  // until the frame is wider than the window
        view_->repaint();
        const double centreX = core_->GetLayout().GetCentreX();
        const QPoint start(view_->width() / 2, view_->height() / 2);
        Mouse(view_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
        Mouse(view_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + QPoint(40, 0));
        Mouse(view_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + QPoint(40, 0));
        QVERIFY(core_->GetLayout().GetCentreX() < centreX);
    }

    void middleDragSetsWindowAndDoubleClickResetsIt()
    {
        const int before = WindowWidth();
        const QPoint start(100, 100);
        Mouse(view_, QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, start);
        Mouse(view_, QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, start + QPoint(-10, 0));
        Mouse(view_, QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, start + QPoint(-10, 0));
        QVERIFY(WindowWidth() > before);
        QVERIFY(Status().endsWith(QString("W: %1").arg(WindowWidth())));
        Mouse(view_, QEvent::MouseButtonDblClick, Qt::MiddleButton, Qt::MiddleButton, start);
        QCOMPARE(WindowWidth(), before);
    }

    void draggingASliderMovesThePictureWithIt_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<int>("step");
        // From the default window (no clamping on the way): a lower start, a narrower window.
        QTest::newRow("Level") << ID_LUT_LEVSLIDER << -4;
        QTest::newRow("Window") << ID_LUT_WINSLIDER << -6;
        // Before the first play the speed only sets the period.
        QTest::newRow("Speed") << ID_CINE_SPEED << 8;
    }

    void draggingASliderMovesThePictureWithIt()
    {
        QFETCH(UINT, id);
        QFETCH(int, step);
        Click(ID_LUT_RESET);
        DragHandle(id, step);
        ExpectPictureFollows(id);
        ExpectWindowOfSliders();
    }

    void levelDraggedPastTheEndShowsTheClampedWindowOnRelease()
    {
        Click(ID_LUT_RESET);
        QSlider* level = Slider(ID_LUT_LEVSLIDER);
        const int width = Slider(ID_LUT_WINSLIDER)->value();
        QPoint mouse = HandleCentre(level);
        QTest::mousePress(level, Qt::LeftButton, {}, mouse);
        mouse.setX(level->width() - 2);
        QTest::mouseMove(level, mouse - QPoint(10, 0));
        QTest::mouseMove(level, mouse);
        // The window may not end past 65536: the picture has the highest start, the handle stays held.
        int start = 0, coreWidth = 0;
        core_->GetCoreWindow(start, coreWidth);
        QCOMPARE(coreWidth, width);
        QCOMPARE(start, 0x10000 - width);
        QVERIFY(level->value() > start);
        QVERIFY(Status().endsWith(QString("L: %1  W: %2").arg(start).arg(width)));
        QTest::mouseRelease(level, Qt::LeftButton, {}, mouse);
        QCOMPARE(level->value(), start);
        ExpectWindowOfSliders();
    }

    void everyOtherWayOfMovingASliderSetsTheWindow_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("click in the groove") << "groove";
        QTest::newRow("arrow key") << "arrow";
        QTest::newRow("page key") << "page";
        QTest::newRow("mouse wheel") << "wheel";
    }

    void everyOtherWayOfMovingASliderSetsTheWindow()
    {
        QFETCH(QString, way);
        Click(ID_LUT_RESET);
        QSlider* window = Slider(ID_LUT_WINSLIDER);
        const int before = window->value();
        if (way == "groove") {
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(3, window->height() / 2));
        } else if (way == "wheel") {
            Wheel(window, -120);
        } else {
            window->setFocus();
            QTest::keyClick(window, way == "arrow" ? Qt::Key_Left : Qt::Key_PageDown);
        }
        QVERIFY(window->value() < before);
        ExpectWindowOfSliders();
        // The next LUT command uses what the sliders show.
        QTest::keyClick(Slider(ID_LUT_LEVSLIDER), Qt::Key_Right);
        ExpectWindowOfSliders();
    }

    void ribbonStepsThroughTheFrames()
    {
        Click(ID_CINE_FIRST);
        QVERIFY(Status().startsWith("cine.dcm   Frame: 1/10"));
        Click(ID_CINE_NEXT);
        QCOMPARE(core_->GetCurrentFrame(), 1);
        QVERIFY(Status().startsWith("cine.dcm   Frame: 2/10"));
        Click(ID_CINE_LAST);
        QVERIFY(Status().startsWith("cine.dcm   Frame: 10/10"));
        Click(ID_CINE_PREV);
        QCOMPARE(core_->GetCurrentFrame(), 8);
        // The shown frame is that frame's grey level (frame 8: 2400 of 4095 with the full window).
        QVERIFY(!core_->GetBitmap().empty());
        const int grey = core_->GetBitmap()[0];
        Click(ID_CINE_FIRST);
        QVERIFY(core_->GetBitmap()[0] < grey);
    }

    void cinePlaysOnTheTimerThreadUntilStopped()
    {
        Click(ID_CINE_FIRST);
        Click(ID_CINE_PLAY);
        QTRY_VERIFY_WITH_TIMEOUT(core_->GetCurrentFrame() >= 2, 10000);
        Click(ID_CINE_STOP);
        QCoreApplication::processEvents();
        const int stoppedAt = core_->GetCurrentFrame();
        QTest::qWait(core_->GetCinePeriod() * 3);
        QCoreApplication::processEvents();
        QCOMPARE(core_->GetCurrentFrame(), stoppedAt);
    }

    void draggingSpeedWhilePlayingChangesThePeriodAndKeepsPlaying()
    {
        Click(ID_CINE_FIRST);
        Click(ID_CINE_PLAY);
        QTRY_VERIFY_WITH_TIMEOUT(core_->GetCurrentFrame() >= 1, 10000);
        Slider(ID_CINE_SPEED)->setValue(50);  // start mid-way so that the drag can go both ways
        DragHandle(ID_CINE_SPEED, 8);
        QCOMPARE(Slider(ID_CINE_SPEED)->value(), CCineLoopTimer::SpeedSliderPosition(core_->GetCinePeriod()));
        DragHandle(ID_CINE_SPEED, -8);
        QCOMPARE(Slider(ID_CINE_SPEED)->value(), CCineLoopTimer::SpeedSliderPosition(core_->GetCinePeriod()));
        // A new period restarts the timer: the cine goes on.
        const int frame = core_->GetCurrentFrame();
        QTRY_VERIFY_WITH_TIMEOUT(core_->GetCurrentFrame() != frame, 10000);
        Click(ID_CINE_STOP);
    }

    void toolbarDrivesTheCoreThroughItsOwner()
    {
        UI::CCineLoopToolbarDlg orphan;
        orphan.findChild<QToolButton*>("IDB_BRANGE")->click();  // no owner: nothing happens

        UI::CCineLoopToolbarDlg toolbar;
        toolbar.SetOwner(view_);
        Click(ID_CINE_FIRST);
        for (int i = 0; i < 3; ++i)
            Click(ID_CINE_NEXT);
        toolbar.findChild<QToolButton*>("IDB_BRANGE")->click();
        QCOMPARE(core_->GetLoopFirst(), 3);
        toolbar.findChild<QSlider*>("CineSpeed")->setValue(100);
        QCOMPARE(core_->GetCinePeriod(), 20);
        toolbar.findChild<QSlider*>("CineSpeed")->setValue(0);
        QCOMPARE(core_->GetCinePeriod(), 500);
        toolbar.findChild<QToolButton*>("IDB_STOP")->click();
    }

    // A cine playing over a file that another program cuts short loads it afresh at its next tick; cut behind
    // its third frame, the file's frames can no longer be laid out, so the cine stops: no picture, the status
    // bar says why, the LUT controls show no window. With the file whole again, the next step shows the
    // picture again.
    void cineOverAFileCutShortStopsWithTheReason()
    {
        const QString path = folder_.path() + "/cine.dcm";
        QFile file(path);
        const std::vector<BYTE> whole = codec_test::ReadFileBytes(path.toStdString());
        const FolderManagement::CDicomImageFile* image = CurrentImage();
        QVERIFY(!whole.empty() && image);
        Click(ID_CINE_FIRST);
        Click(ID_CINE_FRANGE);
        Slider(ID_CINE_SPEED)->setValue(100);  // the fastest period, 20 ms
        QVERIFY(file.resize(static_cast<qint64>(image->GetFrameOffsets()[3])));  // frames 4 to 10 are gone

        Click(ID_CINE_PLAY);
        QTRY_VERIFY_WITH_TIMEOUT(!core_->IsImageShown(), 10000);
        const QString status = Status();
        QCOMPARE(status, QString("cine.dcm   Picture cannot be shown: err in offset table"));
        QCOMPARE(core_->GetCurrentFrame(), -1);
        QVERIFY(!core_->Paint(view_->width(), view_->height()).copy);
        QCOMPARE(EditText(ID_LUT_LEVEDIT), QString());
        QCOMPARE(EditText(ID_LUT_WINEDIT), QString());
        QCOMPARE(Slider(ID_LUT_LEVSLIDER)->value(), 0);
        QCOMPARE(Slider(ID_LUT_WINSLIDER)->value(), 0);
        // The cine has stopped: no tick comes to try the next frame.
        QTest::qWait(core_->GetCinePeriod() * 10);
        QCOMPARE(core_->GetCurrentFrame(), -1);
        QCOMPARE(Status(), status);

        QVERIFY(TestSupport::FileRewriter::CopyOver(path.toStdString(), whole));  // the same file, written whole again
        Click(ID_CINE_NEXT);
        QCOMPARE(core_->GetCurrentFrame(), 0);
        QVERIFY(core_->IsImageShown());
        QVERIFY(core_->Paint(view_->width(), view_->height()).copy);
        QVERIFY2(Status().startsWith("cine.dcm   Frame: 1/10   L: "), qPrintable(Status()));
        ExpectWindowOfSliders();
    }

    // Another image (6 frames of 128 x 128) renamed over the file while its cine plays: the next tick loads it
    // afresh and the cine plays on through its frames, each shown as a viewer started on it shows it, without
    // a message box. Put back, the first image plays on the same way.
    void cinePlaysOnWithTheFramesOfAFileRenamedOverIt()
    {
        const QString path = folder_.path() + "/cine.dcm";
        const QString other = folder_.path() + "/other.part";
        QVERIFY(WriteCine(other, 6, 128, 128));
        QFile original(path);
        QVERIFY(original.copy(folder_.path() + "/original.part"));
        const int boxes = g_messageBoxes;
        Click(ID_CINE_FIRST);
        Slider(ID_CINE_SPEED)->setValue(100);
        Click(ID_CINE_PLAY);

        QCOMPARE(std::rename(other.toLocal8Bit(), path.toLocal8Bit()), 0);
        QTRY_VERIFY_WITH_TIMEOUT(core_->GetFrameCount() == 6u && core_->GetCurrentFrame() >= 3, 10000);
        QVERIFY2(Status().startsWith("cine.dcm   Frame: "), qPrintable(Status()));
        QVERIFY2(Status().contains("/6   L: "), qPrintable(Status()));
        QCOMPARE(core_->GetFrameWidth(), 128u);
        ExpectFrameAsShownByAFreshLoad(path);
        QCOMPARE(g_messageBoxes, boxes);

        QCOMPARE(std::rename((folder_.path() + "/original.part").toLocal8Bit(), path.toLocal8Bit()), 0);
        QTRY_VERIFY_WITH_TIMEOUT(core_->GetFrameCount() == 10u && core_->GetCurrentFrame() >= 3, 10000);
        QCOMPARE(core_->GetFrameWidth(), kSize);
        ExpectFrameAsShownByAFreshLoad(path);
        Click(ID_CINE_STOP);
        QCOMPARE(g_messageBoxes, boxes);
    }

    // The file cut short while its cine plays, then deleted and written again: the cine stops with the reason,
    // and Play loads the file afresh and plays its frames.
    void playShowsAFileCutShortDeletedAndWrittenAgain()
    {
        const QString path = folder_.path() + "/cine.dcm";
        QFile file(path);
        const std::vector<BYTE> whole = codec_test::ReadFileBytes(path.toStdString());
        const FolderManagement::CDicomImageFile* image = CurrentImage();
        QVERIFY(!whole.empty() && image);
        const int boxes = g_messageBoxes;
        Slider(ID_CINE_SPEED)->setValue(100);
        Click(ID_CINE_PLAY);
        QVERIFY(file.resize(static_cast<qint64>(image->GetFrameOffsets()[3])));
        QTRY_VERIFY_WITH_TIMEOUT(!core_->IsImageShown(), 10000);
        QCOMPARE(Status(), QString("cine.dcm   Picture cannot be shown: err in offset table"));

        QVERIFY(QFile::remove(path));
        QVERIFY(TestSupport::FileRewriter::CopyOver(path.toStdString(), whole));
        Click(ID_CINE_PLAY);
        QVERIFY(core_->IsImageShown());
        QTRY_VERIFY_WITH_TIMEOUT(core_->GetCurrentFrame() >= 4, 10000);
        QVERIFY2(Status().contains("/10   L: "), qPrintable(Status()));
        ExpectFrameAsShownByAFreshLoad(path);
        Click(ID_CINE_STOP);
        QCOMPARE(g_messageBoxes, boxes);
    }

    // The file is emptied while its cine plays, as cp does before it writes, and a moment later written whole as
    // another image of 300 x 200: the cine stops with the reason and Play stays enabled. Play then plays the new
    // image, each frame as a viewer started on it shows it; a single-frame image written instead is shown by the
    // next move of the window slider, or by Reset. The first image is put back at the end.
    void aFileFoundEmptyShowsTheImageWrittenIntoItAtTheNextRequest_data()
    {
        QTest::addColumn<int>("frames");
        QTest::addColumn<UINT>("request");
        QTest::newRow("10 frames, Play") << 10 << ID_CINE_PLAY;
        QTest::newRow("1 frame, window slider") << 1 << ID_LUT_WINSLIDER;
        QTest::newRow("1 frame, Reset") << 1 << ID_LUT_RESET;
    }

    void aFileFoundEmptyShowsTheImageWrittenIntoItAtTheNextRequest()
    {
        QFETCH(int, frames);
        QFETCH(UINT, request);
        const QString path = folder_.path() + "/cine.dcm";
        const std::vector<BYTE> first = codec_test::ReadFileBytes(path.toStdString());
        const QString other = folder_.path() + "/other.part";
        QVERIFY(WriteCine(other, frames, 300, 200));
        const int boxes = g_messageBoxes;
        Click(ID_CINE_FIRST);
        Slider(ID_CINE_SPEED)->setValue(100);
        Click(ID_CINE_PLAY);

        QVERIFY(QFile::resize(path, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!core_->IsImageShown(), 10000);
        QCOMPARE(Status(), QString("cine.dcm   Picture cannot be shown: dicom item not found"));
        QVERIFY(TestSupport::FileRewriter::CopyOver(path.toStdString(), codec_test::ReadFileBytes(other.toStdString())));
        if (request == ID_LUT_WINSLIDER)
            QTest::keyClick(Slider(ID_LUT_WINSLIDER), Qt::Key_Right);
        else
            Click(request);

        QVERIFY(core_->IsImageShown());
        QCOMPARE(core_->GetFrameWidth(), 300u);
        QCOMPARE(core_->GetFrameHeight(), 200u);
        QCOMPARE(core_->GetFrameCount(), static_cast<unsigned>(frames));
        if (frames > 1)
            QTRY_VERIFY_WITH_TIMEOUT(core_->GetCurrentFrame() >= 3, 10000);
        ExpectFrameAsShownByAFreshLoad(path);
        int start = 0, width = 0;
        QVERIFY(CurrentImage()->GetDefaultWindow(&start, &width) == S_OK);
        ExpectWindowOfSliders();
        QVERIFY2(Status().endsWith(QString("/%1   L: %2  W: %3").arg(frames).arg(start).arg(width)), qPrintable(Status()));
        if (frames > 1)
            Click(ID_CINE_STOP);
        QCOMPARE(g_messageBoxes, boxes);

        QVERIFY(TestSupport::FileRewriter::CopyOver(path.toStdString(), first));
        QTest::keyClick(Slider(ID_LUT_WINSLIDER), Qt::Key_Left);
        QCOMPARE(core_->GetFrameCount(), static_cast<unsigned>(kFrames));
    }

    // A file's window far wider than its samples, or far above them, as a file may give it: the status bar and
    // the edit boxes show its start and width, the boxes widened to show them whole, and back at their own width
    // once the first image is put back.
    void aFilesExtremeWindowShowsWholeInTheEditBoxes_data()
    {
        QTest::addColumn<QByteArray>("center");
        QTest::addColumn<QByteArray>("width");
        QTest::addColumn<QString>("level");
        QTest::newRow("40, 1e38 wide") << QByteArray("40") << QByteArray("1e38") << "-134217720";
        QTest::newRow("1e38, 1e38 wide") << QByteArray("1e38") << QByteArray("1e38") << "65536";
    }

    void aFilesExtremeWindowShowsWholeInTheEditBoxes()
    {
        QFETCH(QByteArray, center);
        QFETCH(QByteArray, width);
        QFETCH(QString, level);
        const QString path = folder_.path() + "/cine.dcm";
        const std::vector<BYTE> first = codec_test::ReadFileBytes(path.toStdString());
        const QString other = folder_.path() + "/other.part";
        QVERIFY(WriteCine(other, 2, kSize, kSize, center.constData(), width.constData()));
        QVERIFY(TestSupport::FileRewriter::CopyOver(path.toStdString(), codec_test::ReadFileBytes(other.toStdString())));
        Click(ID_LUT_RESET);
        QVERIFY(core_->IsImageShown());
        QCOMPARE(EditText(ID_LUT_LEVEDIT), level);
        QCOMPARE(EditText(ID_LUT_WINEDIT), QString("268435456"));
        QVERIFY2(Status().endsWith(QString("L: %1  W: 268435456").arg(level)), qPrintable(Status()));
        for (UINT id : {ID_LUT_LEVEDIT, ID_LUT_WINEDIT}) {
            const auto* edit = qobject_cast<QLineEdit*>(application_->GetMainFrame()->GetRibbonBar()->ElementWidget(id));
            QVERIFY(edit);
            QVERIFY2(UI::CValueEdit::WidthShowingWhole(*edit, edit->text()) <= edit->width(), qPrintable(edit->text()));
        }

        QVERIFY(TestSupport::FileRewriter::CopyOver(path.toStdString(), first));
        Click(ID_LUT_RESET);
        QCOMPARE(core_->GetFrameCount(), static_cast<unsigned>(kFrames));
        for (UINT id : {ID_LUT_LEVEDIT, ID_LUT_WINEDIT})
            QCOMPARE(application_->GetMainFrame()->GetRibbonBar()->ElementWidget(id)->width(), 50);
    }
};

QTEST_MAIN(CFrameViewTest)
#include "CFrameViewTest.moc"
