// The whole viewer without a display: start-up on a folder, trees, header rows, tabs, status text,
// command enablers, the DICOMDIR tree, the error of a folder without DICOM files, RB and LP.
#include "app/CMainFrame.h"
#include "app/CMainSplitterWnd.h"
#include "app/CSplitterPane.h"
#include "app/CVeltrascopeApp.h"
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CommandIds.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CFolderDialog.h"
#include "app/ui/CHeaderRowsModel.h"
#include "app/ui/CHeaderView.h"
#include "app/ui/CRibbonBar.h"
#include "app/ui/DarkLook.h"
#include "app/view/CFrameViewCore.h"
#include "app/view/CHeaderViewCore.h"
#include "app/view/IDoseReportDialogRunner.h"
#include "app/view/CViewMgr.h"
#include "platform/PlatformSinks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

const QString kTestData = QStringLiteral(VELTRASCOPE_TESTDATA);

void Pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Copies shared files into a folder of the test's own.
void CopyInto(const QString& folder, const QStringList& files)
{
    for (const QString& file : files)
        QFile::copy(kTestData + "/" + file, folder + "/" + QFileInfo(file).fileName());
}

QStringList TopLevelTexts(QTreeWidget* tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        texts << item->text(0);
        for (int child = 0; child < item->childCount(); ++child)
            texts << "  " + item->child(child)->text(0);
    }
    return texts;
}

}  // namespace

class CVeltrascopeAppTest : public QObject {
    Q_OBJECT

private:
    // Answers the "Select Folder" browser: cancelled, and counted.
    class CountingPicker : public FolderManagement::IFolderPicker {
    public:
        int PickFolder(const std::string& title, const std::string&, std::string&) override
        {
            titles.push_back(title);
            return IDCANCEL;
        }
        std::vector<std::string> titles;
    };

    // Counts the runs of the dose report dialog instead of showing it.
    class CountingReportRunner : public ViewManagement::IDoseReportDialogRunner {
    public:
        int RunDoseReportDialog(Dicom::DicomSR::CDcmSR_DoseReport*, bool, bool*) override
        {
            ++runs;
            return IDOK;
        }
        int runs = 0;
    };

    QTemporaryDir config_;
    std::vector<std::string> messages_;
    CountingPicker picker_;

    // The start folder opens once the application's thread gets to its start-up message; reportRunner, when
    // given, runs the dose report dialog from the start on.
    std::unique_ptr<CVeltrascopeApp> Start(const QString& commandLine,
                                           ViewManagement::IDoseReportDialogRunner* reportRunner = nullptr)
    {
        auto application = std::make_unique<CVeltrascopeApp>();
        PlatformSinks::SetMessageBoxSink([this](const std::string& text, UINT) {
            messages_.push_back(text);
            return IDOK;
        });
        if (!application->InitInstance(commandLine.toStdString()))
            return nullptr;
        FolderManagement::CFolderDialog::SetPicker(&picker_);
        if (reportRunner)
            ViewManagement::CHeaderViewCore::SetDoseReportDialogRunner(reportRunner);
        Pump();
        return application;
    }

    static QTreeWidget* Tree(CVeltrascopeApp& application, const char* name)
    {
        return application.GetMainFrame()->findChild<QTreeWidget*>(name);
    }

    static bool Enabled(CVeltrascopeApp& application, UINT id)
    {
        QWidget* widget = application.GetMainFrame()->GetRibbonBar()->ElementWidget(id);
        return widget && widget->isEnabled();
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        qputenv("XDG_CACHE_HOME", config_.path().toUtf8());
        UI::DarkLook::Apply(*qApp);
    }

    void init()
    {
        messages_.clear();
        picker_.titles.clear();
    }

    void opensTheFolderAndShowsAnImage()
    {
        QTemporaryDir folder;
        CopyInto(folder.path(), {"pydicom/CT_small.dcm", "pydicom/MR_small.dcm", "dose-reports/ESR_non-dose.dcm"});
        auto application = Start("FL=" + folder.path() + "/CT_small.dcm");
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QCOMPARE(frame->GetCategoryNames().size(), 1u);  // "Debug" removed at start
        // Without saved workspace state the window opens inside a screen smaller than its default size
        // (the offscreen screen is 800 x 800).
        QVERIFY(frame->screen()->availableGeometry().contains(frame->frameGeometry()));

        QTreeWidget* files = Tree(*application, "FolderTree");
        QVERIFY(files);
        const QStringList texts = TopLevelTexts(files);
        QCOMPARE(texts.size(), 4);
        QVERIFY(texts.contains("  CT_small.dcm"));
        QVERIFY(texts.contains("  ESR_non-dose.dcm"));

        // The named file is selected: its header rows, the "Image" tab, the status line.
        QCOMPARE(frame->GetRightPane()->GetTabControl()->currentIndex(), CViewMgr::kImageTab);
        QVERIFY(frame->GetStatusInformation().startsWith("CT_small.dcm   Frame: 1/1   L: "));
        auto* header = frame->findChild<UI::CHeaderView*>("HeaderView");
        QVERIFY(header);
        QVERIFY(header->GetModel()->rowCount() > 50);
        QCOMPARE(header->GetModel()->index(0, 1).data().toString(), QString("0002"));
        QCOMPARE(header->GetModel()->index(0, 6).data().toString(), QString("File Meta Information Version"));
        QVERIFY(application->GetViewManager()->GetFrameCore()->IsImageShown());

        // A single-frame image: zoom and LUT reset on, frame stepping and cine off, Info on.
        QVERIFY(Enabled(*application, ID_ZOOM_MORE));
        QVERIFY(Enabled(*application, ID_LUT_RESET));
        QVERIFY(!Enabled(*application, ID_CINE_NEXT));
        QVERIFY(!Enabled(*application, ID_CINE_PLAY));
        QVERIFY(Enabled(*application, ID_SHOW_INFO));
        QVERIFY(messages_.empty());

        const QString screenshot = QDir(QCoreApplication::applicationDirPath()).filePath("main-window.png");
        QVERIFY(frame->grab().save(screenshot));
    }

    void aReportShowsItsHeaderAndDisablesImageCommands()
    {
        QTemporaryDir folder;
        CopyInto(folder.path(), {"pydicom/CT_small.dcm", "dose-reports/ESR_non-dose.dcm"});
        auto application = Start("FL=" + folder.path() + "/ESR_non-dose.dcm");
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QCOMPARE(frame->GetRightPane()->GetTabControl()->currentIndex(), CViewMgr::kHeaderTab);
        QCOMPARE(frame->GetStatusInformation(), QString("ESR_non-dose.dcm"));
        QVERIFY(!Enabled(*application, ID_ZOOM_MORE));
        QVERIFY(!Enabled(*application, ID_LUT_RESET));
        QVERIFY(Enabled(*application, ID_SHOW_INFO));
    }

    void showsTheDicomdirTreeAndSelectsRecords()
    {
        auto application = Start("FL=" + kTestData + "/dicomdir/DICOMDIR");
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QCOMPARE(frame->GetLeftPane()->GetTabControl()->currentIndex(), CViewMgr::kDicomdirTab);
        QTreeWidget* tree = Tree(*application, "DicomdirTree");
        QVERIFY(tree);
        QVERIFY(tree->topLevelItemCount() > 0);
        QVERIFY(tree->topLevelItem(0)->text(0).size() > 0);
        // The records reference files that are not in the folder: no file becomes current.
        QCOMPARE(application->GetFolderManager()->GetCurrentFile(), nullptr);
        QVERIFY(!Enabled(*application, ID_SHOW_INFO));
    }

    void theSampleFolderOpensOnItsFirstDicomdirRecord()
    {
        QTemporaryDir folder;
        QCOMPARE(QProcess::execute(VELTRASCOPE_SAMPLE_TOOL, {folder.path()}), 0);
        auto application = Start("FL=" + folder.path());
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QCOMPARE(frame->GetLeftPane()->GetTabControl()->currentIndex(), CViewMgr::kDicomdirTab);
        QTreeWidget* records = Tree(*application, "DicomdirTree");
        QVERIFY(records);
        QCOMPARE(records->topLevelItemCount(), 1);
        QCOMPARE(records->topLevelItem(0)->text(0), QString("Sample^Patient"));
        // The first record resolves, depth first, to the cine of the first series.
        QVERIFY(frame->GetStatusInformation().startsWith("XACINE   Frame: 1/24"));
        QCOMPARE(records->currentItem()->text(0), QString("XACINE"));
        QVERIFY(Enabled(*application, ID_CINE_PLAY));
        QVERIFY(Enabled(*application, ID_CINE_NEXT));
        QTreeWidget* files = Tree(*application, "FolderTree");
        QVERIFY(files->currentItem());
        QCOMPARE(files->currentItem()->text(0), QString("XACINE"));

        // The DICOMDIR itself, chosen in the "Files" tree: its header, and no Info, zoom or cine.
        QTreeWidgetItem* dicomdir = nullptr;
        for (int i = 0; i < files->topLevelItem(0)->childCount(); ++i) {
            if (files->topLevelItem(0)->child(i)->text(0) == "DICOMDIR")
                dicomdir = files->topLevelItem(0)->child(i);
        }
        QVERIFY(dicomdir);
        files->setCurrentItem(dicomdir);
        Pump();
        QCOMPARE(frame->GetStatusInformation(), QString("DICOMDIR"));
        QCOMPARE(frame->GetRightPane()->GetTabControl()->currentIndex(), CViewMgr::kHeaderTab);
        QVERIFY(!Enabled(*application, ID_SHOW_INFO));
        QVERIFY(!Enabled(*application, ID_ZOOM_MORE));
        QVERIFY(!Enabled(*application, ID_CINE_PLAY));
    }

    // Dose reports written out of name order and the one in the middle named with FL=: the "Files" tree
    // marks it, and with the keyboard alone F6 then Down go on to the next name, each report opening the
    // dialog once. Marking the named file opens no second dialog.
    void theFileNamedOnTheCommandLineIsTheFilesTreesCurrentItem()
    {
        QTemporaryDir folder;
        for (const char* name : {"rep-d.dcm", "REP-B.dcm", "rep-a.dcm", "Rep-C.dcm"})
            QVERIFY(QFile::copy(kTestData + "/dose-reports/DX-RDSR-Canon_CXDI.dcm", folder.path() + "/" + name));
        CountingReportRunner runner;
        auto application = Start("FL=" + folder.path() + "/REP-B.dcm", &runner);
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        frame->resize(1366, 768);
        frame->show();
        QApplication::setActiveWindow(frame);
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTreeWidget* files = Tree(*application, "FolderTree");
        QVERIFY(files);
        QCOMPARE(TopLevelTexts(files), QStringList({QFileInfo(folder.path()).fileName(), "  rep-a.dcm", "  REP-B.dcm",
                                                    "  Rep-C.dcm", "  rep-d.dcm"}));
        const auto currentName = [&application] {
            FolderManagement::CDicomFileBase* file = application->GetFolderManager()->GetCurrentFile();
            return file ? QString::fromStdString(file->GetName()) : QString();
        };
        QCOMPARE(currentName(), QString("REP-B.dcm"));
        QCOMPARE(application->GetFolderManager()->GetCurrentFileId(), 2);
        QVERIFY(files->currentItem());
        QCOMPARE(files->currentItem()->text(0), QString("REP-B.dcm"));
        QCOMPARE(files->selectedItems(), QList<QTreeWidgetItem*>{files->currentItem()});
        QCOMPARE(runner.runs, 1);

        QTest::keyClick(frame, Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(currentName(), QString("Rep-C.dcm"));
        QVERIFY(files->currentItem());
        QCOMPARE(files->currentItem()->text(0), QString("Rep-C.dcm"));
        QCOMPARE(frame->GetStatusInformation(), QString("Rep-C.dcm"));
        QCOMPARE(runner.runs, 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(currentName(), QString("rep-d.dcm"));
        QCOMPARE(runner.runs, 3);
        QVERIFY(messages_.empty());
    }

    // Choosing a record of the DICOMDIR tree with the keyboard moves the "Files" tree to its file.
    void theFilesTreeFollowsTheDicomdirTree()
    {
        QTemporaryDir folder;
        QCOMPARE(QProcess::execute(VELTRASCOPE_SAMPLE_TOOL, {folder.path()}), 0);
        auto application = Start("FL=" + folder.path());
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        frame->resize(1366, 768);
        frame->show();
        QApplication::setActiveWindow(frame);
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTreeWidget* records = Tree(*application, "DicomdirTree");
        QTreeWidget* files = Tree(*application, "FolderTree");
        QVERIFY(records && files);
        QVERIFY(files->currentItem());
        QCOMPARE(files->currentItem()->text(0), QString("XACINE"));

        // From the XA cine's record Down reaches the CT series, which selects its image.
        QTest::keyClick(frame, Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(records));
        QTest::keyClick(records, Qt::Key_Down);
        QCOMPARE(records->currentItem()->text(0), QString("CT0001"));
        QCOMPARE(QString::fromStdString(application->GetFolderManager()->GetCurrentFile()->GetName()),
                 QString("CT0001"));
        QVERIFY(files->currentItem());
        QCOMPARE(files->currentItem()->text(0), QString("CT0001"));
        QCOMPARE(files->selectedItems(), QList<QTreeWidgetItem*>{files->currentItem()});
        QVERIFY(messages_.empty());
    }

    void aFolderWithoutDicomFilesLeadsToTheFolderBrowser()
    {
        QTemporaryDir folder;
        QFile text(folder.path() + "/notes.txt");
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not DICOM");
        text.close();
        auto application = Start("FL=" + folder.path());
        QVERIFY(application);
        // The start-up asks for another folder instead of showing the error.
        QVERIFY(messages_.empty());
        QCOMPARE(picker_.titles, std::vector<std::string>{"Select Folder"});
        Command::CCmdOpenFolder open;
        open.folder = folder.path().toUtf8().constData();
        application->GetViewManager()->PostCommand(&open);
        QCOMPARE(messages_.size(), 1u);
        QCOMPARE(QString::fromStdString(messages_[0]), QString("Err 0x80470001\n No dicom files in folder"));
    }

    // F6 and Shift+F6 with the keyboard alone reach the tree and the list of the panes' current tabs,
    // where the arrow keys then work, on a 1366 x 768 window. The files are reports, whose selection
    // leaves the focus where it is (an image's selection gives its window the focus).
    void f6ReachesTheTreeAndShiftF6TheHeaderList()
    {
        QTemporaryDir folder;
        for (const char* name : {"report-a.dcm", "report-b.dcm", "report-c.dcm"})
            QVERIFY(QFile::copy(kTestData + "/dose-reports/ESR_non-dose.dcm", folder.path() + "/" + name));
        auto application = Start("FL=" + folder.path());
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        frame->resize(1366, 768);
        frame->show();
        QApplication::setActiveWindow(frame);
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QTreeWidget* files = Tree(*application, "FolderTree");
        QVERIFY(files);
        auto* header = frame->findChild<UI::CHeaderView*>("HeaderView");
        QVERIFY(header);
        const auto currentName = [&application] {
            FolderManagement::CDicomFileBase* file = application->GetFolderManager()->GetCurrentFile();
            return file ? QString::fromStdString(file->GetName()) : QString();
        };
        // Down selects the row below the tree's current one, and the view manager shows that file.
        const auto downSelectsTheNextRow = [&] {
            QTreeWidgetItem* from = files->currentItem();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTreeWidgetItem* to = files->currentItem();
            QVERIFY(to && to != from);
            if (from)
                QCOMPARE(to, files->itemBelow(from));
            QCOMPARE(files->selectedItems(), QList<QTreeWidgetItem*>{to});
            if (to->parent())
                QCOMPARE(currentName(), to->text(0));
        };

        QTest::keyClick(frame, Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
        downSelectsTheNextRow();
        if (!QTest::currentTestFailed() && !files->currentItem()->parent())
            downSelectsTheNextRow();  // from the folder's root node to its first file
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!currentName().isEmpty());
        QCOMPARE(frame->GetStatusInformation(), currentName());
        QCOMPARE(frame->GetRightPane()->GetTabControl()->currentIndex(), CViewMgr::kHeaderTab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(header->GetList()));
        const int row = header->GetList()->currentIndex().row();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(header->GetList()->currentIndex().row(), row + 1);
        QVERIFY(header->GetList()->selectionModel()->isRowSelected(row + 1, QModelIndex()));

        // From the right pane both keys go round to the tree, which keeps its row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
        downSelectsTheNextRow();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(header->GetList()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
    }

    void ribbonAndLeftPaneOptions()
    {
        QTemporaryDir folder;
        CopyInto(folder.path(), {"pydicom/CT_small.dcm"});
        auto hidden = Start("FL=" + folder.path() + " RB=H LP=H");
        QVERIFY(hidden);
        QVERIFY(hidden->GetMainFrame()->GetRibbonBar()->IsMinimized());
        QCOMPARE(hidden->GetMainFrame()->GetSplitter()->sizes().at(0), 0);
        hidden.reset();

        auto shown = Start("FL=" + folder.path() + " RB=S");
        QVERIFY(shown);
        QVERIFY(!shown->GetMainFrame()->GetRibbonBar()->IsMinimized());
        QCOMPARE(shown->GetMainFrame()->GetSplitter()->sizes().at(0), CMainFrame::kLeftColumnWidth);
    }
};

QTEST_MAIN(CVeltrascopeAppTest)
#include "CVeltrascopeAppTest.moc"
