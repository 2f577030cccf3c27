// The viewer once every descriptor below the process's limit is taken: it zooms the picture shown, also after a
// pause long enough for idle threads to end, and File > Open... says why the folder browser cannot be opened.
// Threads that Qt starts then cannot be given an event loop, and GLib aborts the process, so each test function
// runs in a child process of its own: an abort fails that test, not the whole program.
#include "app/CMainFrame.h"
#include "app/CVeltrascopeApp.h"
#include "app/command/CommandIds.h"
#include "app/ui/CFrameView.h"
#include "app/ui/CQtFolderPicker.h"
#include "app/ui/CRibbonBar.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CViewMgr.h"
#include "platform/PlatformSinks.h"
#include "support/DescriptorsUsedUp.h"
#include "support/SyntheticImage.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace {

// Set in the environment of the child process that runs a test function.
constexpr char kInChildProcess[] = "VELTRASCOPE_TEST_IN_CHILD_PROCESS";
constexpr unsigned kSide = 512;
constexpr BYTE kGrey = 0x80;

// An 8-bit image of one flat grey frame, large enough for Qt to share its scaling among the pool's threads.
bool WriteFlatImage(const QString& path)
{
    const TestSupport::SyntheticHeader header = TestSupport::EightBitSquareHeader(kSide);
    return TestSupport::WriteNativeImage(path.toStdString(), header, {std::vector<BYTE>(kSide * kSide, kGrey)});
}

void Pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

}  // namespace

class DescriptorsRunOutTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::vector<std::string> messages_;
    std::unique_ptr<CVeltrascopeApp> application_;

    // In the test program: runs the current test function in a child process and checks that it passed. False
    // there; true in the child, which goes on with the test.
    static bool InChildProcess()
    {
        if (qEnvironmentVariableIsSet(kInChildProcess))
            return true;
        RunInChildProcess();
        return false;
    }

    static void RunInChildProcess()
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kInChildProcess, "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QTest::currentTestFunction()});
        const bool finished = child.waitForFinished(120000);
        const QByteArray output = child.readAll();
        QVERIFY2(finished, output.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
    }

    // The viewer started on the image, its picture shown at the size of a 1366 x 768 screen, with its own folder
    // browser (not a test's) behind File > Open....
    void StartOnImage()
    {
        const QString path = folder_.path() + "/flat.dcm";
        QVERIFY(WriteFlatImage(path));
        application_ = std::make_unique<CVeltrascopeApp>();
        QVERIFY(application_->InitInstance(("FL=" + path).toStdString()));
        application_->GetMainFrame()->resize(1366, 768);
        Pump();
        QVERIFY(Core()->IsImageShown());
    }

    ViewManagement::CFrameViewCore* Core() const { return application_->GetViewManager()->GetFrameCore(); }
    UI::CFrameView* View() const { return application_->GetMainFrame()->findChild<UI::CFrameView*>("FrameView"); }

    void Click(UINT id)
    {
        auto* button = qobject_cast<QToolButton*>(application_->GetMainFrame()->GetRibbonBar()->ElementWidget(id));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The view's picture as drawn on the screen is the image's grey at the view's centre.
    void ExpectPictureDrawn() const
    {
        UI::CFrameView* view = View();
        const QImage drawn = view->grab().toImage();
        QCOMPARE(drawn.pixelColor(view->width() / 2, view->height() / 2), QColor(kGrey, kGrey, kGrey));
    }

    // Clicks File, chooses Open... with the keys and presses Escape in the folder browser if one opens; tells
    // whether one did.
    void ChooseOpen(bool* browserOpened)
    {
        CMainFrame* frame = application_->GetMainFrame();
        QApplication::setActiveWindow(frame);
        QVERIFY(QTest::qWaitForWindowActive(frame));
        // The browser opens inside the menu's handler, so each has a watch of its own: a timer does not fire
        // again while its handler runs.
        bool chosen = false;
        QTimer menuWatch;
        QObject::connect(&menuWatch, &QTimer::timeout, [&chosen] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || chosen)
                return;
            chosen = true;
            while (!menu->activeAction() || menu->activeAction()->objectName() != "ID_FILE_OPEN")
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        *browserOpened = false;
        QTimer browserWatch;
        QObject::connect(&browserWatch, &QTimer::timeout, [browserOpened] {
            if (auto* browser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                *browserOpened = true;
                QTest::keyClick(browser, Qt::Key_Escape);
            }
        });
        menuWatch.start(10);
        browserWatch.start(10);
        QTest::mouseClick(frame->findChild<QToolButton*>("ApplicationButton"), Qt::LeftButton);
        Pump();
        QVERIFY2(chosen, "the File menu did not open");
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
        qputenv("XDG_CACHE_HOME", folder_.path().toUtf8());
    }

    void init()
    {
        PlatformSinks::SetMessageBoxSink([this](const std::string& text, UINT) {
            messages_.push_back(text);
            return IDOK;
        });
    }

    void cleanup()
    {
        application_.reset();
        PlatformSinks::SetMessageBoxSink({});
    }

    // Zoom + with no descriptor to spare, after the picture was shown and a pause long enough for idle threads to
    // end (Qt's pool ends its threads after 30 s without work; here at once), draws the zoomed picture.
    void zoomAfterAPauseDrawsThePicture()
    {
        if (!InChildProcess())
            return;
        QThreadPool::globalInstance()->setExpiryTimeout(0);
        StartOnImage();
        // Zoomed in and out once while descriptors are to be had: the sanitizers' own checks need one the first
        // time they see a call.
        Click(ID_ZOOM_MORE);
        Click(ID_ZOOM_LESS);
        ExpectPictureDrawn();
        // The pause: the threads of the pool that draws the picture are idle, and those that may end have ended.
        QTest::qWait(200);

        const TestSupport::DescriptorsUsedUp usedUp;
        QVERIFY(usedUp.Holds());
        const double zoom = Core()->GetLayout().GetZoom();
        Click(ID_ZOOM_MORE);
        Click(ID_ZOOM_MORE);
        QVERIFY(Core()->GetLayout().GetZoom() > zoom * 1.4);
        ExpectPictureDrawn();
    }

    // File > Open... with no descriptor to spare: the browser, whose model starts a thread, does not open, and a
    // message says why; the picture stays. With descriptors to spare again, the browser opens.
    void openSaysWhyTheBrowserCannotBeOpened()
    {
        if (!InChildProcess())
            return;
        StartOnImage();
        bool browserOpened = false;
        ChooseOpen(&browserOpened);
        QVERIFY(browserOpened);
        QVERIFY(messages_.empty());
        {
            const TestSupport::DescriptorsUsedUp usedUp;
            QVERIFY(usedUp.Holds());
            ChooseOpen(&browserOpened);
            QVERIFY(!browserOpened);
            QCOMPARE(messages_, std::vector<std::string>{UI::CQtFolderPicker::kNoDescriptorsText});
            QVERIFY(Core()->IsImageShown());
            ExpectPictureDrawn();
        }
        ChooseOpen(&browserOpened);
        QVERIFY(browserOpened);
        QCOMPARE(messages_.size(), std::size_t{1});
    }
};

QTEST_MAIN(DescriptorsRunOutTest)
#include "DescriptorsRunOutTest.moc"
