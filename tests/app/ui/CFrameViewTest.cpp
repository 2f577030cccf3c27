// The image window without a display: wheel zoom, panning, window and level with the middle button,
// the ribbon's frame and cine commands on a multi-frame image, and the cine toolbar.
#include "app/CMainFrame.h"
#include "app/CVeltrascopeApp.h"
#include "app/command/CommandIds.h"
#include "app/folder/CFolderDialog.h"
#include "app/ui/CCineLoopToolbarDlg.h"
#include "app/ui/CFrameView.h"
#include "app/ui/CRibbonBar.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CViewMgr.h"
#include "support/SyntheticImage.h"
#include "platform/PlatformSinks.h"

#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

namespace {

constexpr int kFrames = 10;
constexpr unsigned kSize = 256;

// A JPEG lossless image whose frames are flat grey levels, one per frame.
bool WriteCine(const QString& path)
{
    TestSupport::SyntheticHeader header;
    header.rows = kSize;
    header.columns = kSize;
    header.bitsStored = 12;
    header.windowCenter = "2048";
    header.windowWidth = "2000";
    std::vector<std::vector<std::vector<BYTE>>> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::vector<BYTE> samples =
            TestSupport::SampleBytes(std::vector<unsigned>(kSize * kSize, 300u * static_cast<unsigned>(frame)), 16);
        frames.push_back({TestSupport::EncodeLosslessFrame(samples, kSize, kSize, 12)});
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
        PlatformSinks::SetMessageBoxSink([](const std::string&, UINT) { return IDOK; });
        QVERIFY(WriteCine(folder_.path() + "/cine.dcm"));
        application_ = std::make_unique<CVeltrascopeApp>();
        QVERIFY(application_->InitInstance(("FL=" + folder_.path() + "/cine.dcm").toStdString()));
        FolderManagement::CFolderDialog::SetPicker(&picker_);
        application_->GetMainFrame()->resize(1000, 700);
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
};

QTEST_MAIN(CFrameViewTest)
#include "CFrameViewTest.moc"
