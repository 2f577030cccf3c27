// A long session with the keyboard alone: a folder of many small images, written in shuffled order, walked
// file by file with F6 and Down under an open-file limit far below the number of files. Every image is
// shown in name order, and the descriptors the viewer holds do not grow with the files shown.
#include "app/CMainFrame.h"
#include "app/CVeltrascopeApp.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CFolderDialog.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CViewMgr.h"
#include "platform/PlatformSinks.h"
#include "support/OpenDescriptors.h"
#include "support/SyntheticImage.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 400;
// Descriptors allowed above those the viewer holds once it shows its first image.
constexpr rlim_t kSpareDescriptors = 48;
constexpr unsigned kSide = 8;

QString FileName(int index)
{
    return QString("img%1.dcm").arg(index, 5, 10, QChar('0'));
}

// An 8-bit image whose first two samples carry its index, so that the picture tells which file is shown.
bool WriteIndexedImage(const QString& path, int index)
{
    const TestSupport::SyntheticHeader header = TestSupport::EightBitSquareHeader(kSide);
    std::vector<BYTE> samples(kSide * kSide, 0x80);
    samples[0] = static_cast<BYTE>(index & 0xFF);
    samples[1] = static_cast<BYTE>(index >> 8);
    return TestSupport::WriteNativeImage(path.toStdString(), header, {samples});
}

}  // namespace

class FolderWalkTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir config_;
    std::vector<std::string> messages_;

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        qputenv("XDG_CACHE_HOME", config_.path().toUtf8());
        PlatformSinks::SetMessageBoxSink([this](const std::string& text, UINT) {
            messages_.push_back(text);
            return IDOK;
        });
    }

    void walksEveryFileInNameOrderUnderALowOpenFileLimit()
    {
        QTemporaryDir folder;
        std::vector<int> creationOrder(kFiles);
        for (int index = 0; index < kFiles; ++index)
            creationOrder[static_cast<std::size_t>(index)] = index;
        std::shuffle(creationOrder.begin(), creationOrder.end(), std::mt19937(24));
        for (int index : creationOrder)
            QVERIFY(WriteIndexedImage(folder.path() + "/" + FileName(index), index));

        auto application = std::make_unique<CVeltrascopeApp>();
        QVERIFY(application->InitInstance(("FL=" + folder.path()).toStdString()));
        CMainFrame* frame = application->GetMainFrame();
        frame->resize(1366, 768);
        frame->show();
        QApplication::setActiveWindow(frame);
        QVERIFY(QTest::qWaitForWindowActive(frame));
        auto* tree = frame->findChild<QTreeWidget*>("FolderTree");
        QVERIFY(tree);
        FolderManagement::CDicomFolderMgr* folderManager = application->GetFolderManager();
        ViewManagement::CFrameViewCore* frameCore = application->GetViewManager()->GetFrameCore();

        // F6 until the tree has the focus (an image's selection gives it to the image), then Down.
        const auto stepWithTheKeyboard = [&] {
            for (int press = 0; press < 4 && QApplication::focusWidget() != tree; ++press)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame, Qt::Key_F6);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tree));
            QTest::keyClick(tree, Qt::Key_Down);
        };
        const auto shownName = [&] {
            FolderManagement::CDicomFileBase* file = folderManager->GetCurrentFile();
            return file ? QString::fromStdString(file->GetName()) : QString();
        };

        // From the folder's root to its first file, which shows the first image.
        stepWithTheKeyboard();
        if (!folderManager->GetCurrentFile())
            stepWithTheKeyboard();
        QCOMPARE(shownName(), FileName(0));
        QVERIFY(frameCore->IsImageShown());

        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
        const rlimit low{static_cast<rlim_t>(TestSupport::OpenDescriptors()) + kSpareDescriptors, limit.rlim_max};
        QVERIFY(low.rlim_cur < static_cast<rlim_t>(kFiles));
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &low), 0);

        int descriptorsAfterFirstSteps = 0;
        for (int index = 1; index < kFiles; ++index) {
            stepWithTheKeyboard();
            if (QTest::currentTestFailed())
                break;
            QCOMPARE(shownName(), FileName(index));
            QVERIFY2(frameCore->IsImageShown(), qPrintable(FileName(index)));
            if (index == 20)
                descriptorsAfterFirstSteps = static_cast<int>(TestSupport::OpenFileDescriptors());
        }
        const int descriptorsAtEnd = static_cast<int>(TestSupport::OpenFileDescriptors());
        setrlimit(RLIMIT_NOFILE, &limit);
        if (QTest::currentTestFailed())
            return;

        // The last file's own picture, and its name with its frame in the status bar.
        const std::vector<unsigned char>& bitmap = frameCore->GetBitmap();
        QVERIFY(bitmap.size() >= 2);
        QCOMPARE(int(bitmap[0]) | int(bitmap[1]) << 8, kFiles - 1);
        QVERIFY(frame->GetStatusInformation().startsWith(FileName(kFiles - 1) + "   Frame: 1/1"));
        QCOMPARE(descriptorsAtEnd, descriptorsAfterFirstSteps);
        QVERIFY(messages_.empty());
    }
};

QTEST_MAIN(FolderWalkTest)
#include "FolderWalkTest.moc"
