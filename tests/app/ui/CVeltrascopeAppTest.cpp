// The whole viewer without a display: start-up on a folder, trees, header rows, tabs, status text,
// command enablers, the DICOMDIR tree, the error of a folder without DICOM files, RB and LP.
#include "app/CMainFrame.h"
#include "app/CMainSplitterWnd.h"
#include "app/CSplitterPane.h"
#include "app/CVeltrascopeApp.h"
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CommandIds.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CDicomImageFile.h"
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
#include "support/PatternImage.h"
#include "support/RenderedFrame.h"

#include "../view/CountingReportRunner.h"
#include "ControlContrast.h"
#include "KeyTipBadges.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// The geometry of the main window when it is first shown, the one its native window is made and mapped with,
// watched from the application for as long as it lives.
class FirstShownMainFrame : public QObject {
public:
    FirstShownMainFrame() { QCoreApplication::instance()->installEventFilter(this); }

    std::optional<QRect> geometry;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !geometry) {
            if (auto* frame = qobject_cast<CMainFrame*>(watched))
                geometry = frame->geometry();
        }
        return false;
    }
};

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

    QTemporaryDir config_;
    std::vector<std::string> messages_;
    CountingPicker picker_;

    // The start folder opens once the application's thread gets to its start-up message; reportRunner, when
    // given, runs the dose report dialog from the start on.
    std::unique_ptr<CVeltrascopeApp> Start(const QString& commandLine,
                                           ViewManagement::IDoseReportDialogRunner* reportRunner = nullptr)
    {
        return StartWith([&commandLine](CVeltrascopeApp& application) {
            return application.InitInstance(commandLine.toStdString());
        }, reportRunner);
    }

    // The same with the program's arguments, as the shell passes them.
    std::unique_ptr<CVeltrascopeApp> Start(const std::vector<std::string>& arguments)
    {
        return StartWith([&arguments](CVeltrascopeApp& application) { return application.InitInstance(arguments); });
    }

    std::unique_ptr<CVeltrascopeApp> StartWith(const std::function<bool(CVeltrascopeApp&)>& initInstance,
                                               ViewManagement::IDoseReportDialogRunner* reportRunner = nullptr)
    {
        auto application = std::make_unique<CVeltrascopeApp>();
        PlatformSinks::SetMessageBoxSink([this](const std::string& text, UINT) {
            messages_.push_back(text);
            return IDOK;
        });
        if (!initInstance(*application))
            return nullptr;
        FolderManagement::CFolderDialog::SetPicker(&picker_);
        if (reportRunner)
            ViewManagement::CHeaderViewCore::SetDoseReportDialogRunner(reportRunner);
        Pump();
        return application;
    }

    // The value shown in the header list for the first row of the tag.
    static QString HeaderValue(UI::CHeaderView& header, const QString& group, const QString& element)
    {
        const QAbstractItemModel* model = header.GetModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 1).data().toString() == group && model->index(row, 2).data().toString() == element)
                return model->index(row, 5).data().toString();
        }
        return {};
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

    // The command of a quick access toolbar's key tip.
    static UINT QuickAccessId(const QString& key)
    {
        for (const UI::RibbonMenuItemDef& item : UI::QuickAccessCommands()) {
            if (key == item.keyTip)
                return item.id;
        }
        return 0;
    }

    // Shows the frame at 1366 x 768 as the active window, as a user has it. False when it does not become
    // active.
    [[nodiscard]] static bool ShowActive(CMainFrame* frame)
    {
        frame->resize(1366, 768);
        frame->show();
        QApplication::setActiveWindow(frame);
        return QTest::qWaitForWindowActive(frame);
    }

    // The name of the folder manager's current file; empty when there is none.
    static QString CurrentFileName(CVeltrascopeApp& application)
    {
        const FolderManagement::CDicomFileBase* file = application.GetFolderManager()->GetCurrentFile();
        return file ? QString::fromStdString(file->GetName()) : QString();
    }

    // What the status bar shows of the information text: the text while its label is visible.
    static QString ShownStatus(CMainFrame* frame)
    {
        auto* label = frame->findChild<QLabel*>("StatusInformation");
        return label && label->isVisible() ? label->text() : QString();
    }

    // Opens the File menu of the active frame with open (a key or a click, which runs the menu's own event
    // loop) and, inside that loop, hands the open menu to work. False when no menu opened.
    static bool WorkInFileMenu(CMainFrame* frame, const std::function<void()>& open,
                               const std::function<void(QMenu*)>& work)
    {
        // The offscreen platform leaves a closed menu the active window, where a desktop gives the
        // activation back to the window the menu belongs to.
        QApplication::setActiveWindow(frame);
        if (!QTest::qWaitForWindowActive(frame))
            return false;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            opened = menu != nullptr;
            if (menu)
                work(menu);
        });
        open();
        Pump();
        return opened;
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

    // The program's arguments are kept whole: a folder whose name holds blanks and brackets opens, and the
    // file named in it is shown.
    void anArgumentWithBlanksAndBracketsNamesItsFile()
    {
        QTemporaryDir root;
        const QString folder = root.filePath("scan [1] copy");
        QVERIFY(QDir().mkpath(folder));
        CopyInto(folder, {"pydicom/CT_small.dcm", "pydicom/MR_small.dcm"});
        auto application = Start(std::vector<std::string>{("FL=" + folder + "/MR_small.dcm").toStdString(), "RB=H"});
        QVERIFY(application);
        QCOMPARE(CurrentFileName(*application), QString("MR_small.dcm"));
        QVERIFY(application->GetMainFrame()->GetRibbonBar()->IsMinimized());
        QVERIFY(picker_.titles.empty());
        QVERIFY(messages_.empty());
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
    // marks it and has the focus once the report's dialog is closed, as when the report is chosen there, and
    // with the keyboard alone Down goes on to the next name, each report opening the dialog once. Marking the
    // named file opens no second dialog.
    void theFileNamedOnTheCommandLineIsTheFilesTreesCurrentItem()
    {
        QTemporaryDir folder;
        for (const char* name : {"rep-d.dcm", "REP-B.dcm", "rep-a.dcm", "Rep-C.dcm"})
            QVERIFY(QFile::copy(kTestData + "/dose-reports/DX-RDSR-Canon_CXDI.dcm", folder.path() + "/" + name));
        TestSupport::CountingReportRunner runner;
        auto application = Start("FL=" + folder.path() + "/REP-B.dcm", &runner);
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QVERIFY(ShowActive(frame));
        QTreeWidget* files = Tree(*application, "FolderTree");
        QVERIFY(files);
        QCOMPARE(TopLevelTexts(files), QStringList({QFileInfo(folder.path()).fileName(), "  rep-a.dcm", "  REP-B.dcm",
                                                    "  Rep-C.dcm", "  rep-d.dcm"}));
        QCOMPARE(CurrentFileName(*application), QString("REP-B.dcm"));
        QCOMPARE(application->GetFolderManager()->GetCurrentFileId(), 2);
        QVERIFY(files->currentItem());
        QCOMPARE(files->currentItem()->text(0), QString("REP-B.dcm"));
        QCOMPARE(files->selectedItems(), QList<QTreeWidgetItem*>{files->currentItem()});
        QCOMPARE(runner.runs, 1);

        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(CurrentFileName(*application), QString("Rep-C.dcm"));
        QVERIFY(files->currentItem());
        QCOMPARE(files->currentItem()->text(0), QString("Rep-C.dcm"));
        QCOMPARE(frame->GetStatusInformation(), QString("Rep-C.dcm"));
        QCOMPARE(runner.runs, 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(CurrentFileName(*application), QString("rep-d.dcm"));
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
        QVERIFY(ShowActive(frame));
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
        QCOMPARE(CurrentFileName(*application), QString("CT0001"));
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
        QVERIFY(ShowActive(frame));
        QTreeWidget* files = Tree(*application, "FolderTree");
        QVERIFY(files);
        auto* header = frame->findChild<UI::CHeaderView*>("HeaderView");
        QVERIFY(header);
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
                QCOMPARE(CurrentFileName(*application), to->text(0));
        };

        QTest::keyClick(frame, Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
        downSelectsTheNextRow();
        if (!QTest::currentTestFailed() && !files->currentItem()->parent())
            downSelectsTheNextRow();  // from the folder's root node to its first file
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!CurrentFileName(*application).isEmpty());
        QCOMPARE(frame->GetStatusInformation(), CurrentFileName(*application));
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

    // The information text stays until the program sets another: opening the File menu with the keys or
    // the mouse, moving over its items and closing it with Escape leave it as it was, and so does Open...
    // cancelled in the folder browser.
    void statusTextOutlastsTheFileMenuAndACancelledOpen()
    {
        QTemporaryDir folder;
        CopyInto(folder.path(), {"pydicom/CT_small.dcm"});
        auto application = Start("FL=" + folder.path() + "/CT_small.dcm");
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QVERIFY(ShowActive(frame));
        const QString status = ShownStatus(frame);
        QVERIFY2(status.startsWith("CT_small.dcm   Frame: 1/1   L: "), qPrintable(status));
        QStringList seen;  // the status text at every step inside the menu
        const auto expectStatusWasKept = [&](const char* after) {
            for (const QString& text : seen)
                QVERIFY2(text == status, qPrintable(QString("inside the menu: \"%1\"").arg(text)));
            QVERIFY2(ShownStatus(frame) == status, qPrintable(QString("%1: \"%2\"").arg(after, ShownStatus(frame))));
            QCOMPARE(frame->GetStatusInformation(), status);
            seen.clear();
        };

        // Alt+F opens the menu; Down walks every item twice round; Escape closes it.
        const auto pressAltF = [frame] { QTest::keyClick(frame, Qt::Key_F, Qt::AltModifier); };
        QVERIFY(WorkInFileMenu(frame, pressAltF, [&](QMenu* menu) {
            for (int press = 0; press < 2 * menu->actions().size(); ++press) {
                QAction* before = menu->activeAction();
                QTest::keyClick(menu, Qt::Key_Down);
                if (menu->activeAction() == before)
                    seen << "Down did not move to another item";
                seen << ShownStatus(frame);
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        }));
        expectStatusWasKept("after the menu opened with Alt+F");

        // A click on the File button opens it; the mouse rests on each item in turn; Escape closes it.
        auto* fileButton = frame->findChild<QToolButton*>("ApplicationButton");
        QVERIFY(fileButton);
        const auto clickFile = [fileButton] { QTest::mouseClick(fileButton, Qt::LeftButton); };
        QVERIFY(WorkInFileMenu(frame, clickFile, [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->isSeparator() || !action->isEnabled())
                    continue;
                QTest::mouseMove(menu, menu->actionGeometry(action).center());
                if (menu->activeAction() != action)
                    seen << "the mouse did not reach " + action->text();
                seen << ShownStatus(frame);
            }
            QTest::keyClick(menu, Qt::Key_Escape);
        }));
        expectStatusWasKept("after the menu opened with a click");

        // Open... chosen with the keys; the folder browser is cancelled.
        QVERIFY(WorkInFileMenu(frame, pressAltF, [&](QMenu* menu) {
            while (menu->activeAction() == nullptr || menu->activeAction()->objectName() != "ID_FILE_OPEN")
                QTest::keyClick(menu, Qt::Key_Down);
            seen << ShownStatus(frame);
            QTest::keyClick(menu, Qt::Key_Return);
        }));
        QCOMPARE(picker_.titles, std::vector<std::string>{"Select Folder"});
        expectStatusWasKept("after Open... was cancelled");
        QVERIFY(application->GetViewManager()->GetFrameCore()->IsImageShown());
        QVERIFY(messages_.empty());
    }

    // Walking the "Files" tree with the keys, each file or picture that cannot be shown says why in the status
    // bar, and the LUT edit boxes and sliders show no window, whichever file was shown before it, also after the
    // user moved a slider; the image that can be shown shows its own. Files changed since the scan (deleted,
    // replaced by a folder or a FIFO, cut short) are among them; the FIFO does not block the viewer.
    void unshowableFilesSayWhyAndShowNoWindow()
    {
        QTemporaryDir folder;
        CopyInto(folder.path(), {"pydicom/CT_small.dcm", "jpeg-lossy/SC_rgb_jpeg_dcmtk.dcm",
                                 "pydicom/MR_small_bigendian.dcm", "jpeg-lossy/JPEG-lossy.dcm",
                                 "jpeg-lossless/JPEGLossless_1s_1f_u_16_12.dcm"});
        const QString changed[] = {"deleted.dcm", "folder.dcm", "fifo.dcm", "cut.dcm"};
        for (const QString& name : changed) {
            QVERIFY(QFile::copy(kTestData + "/pydicom/MR_small.dcm", folder.filePath(name)));
            QFile(folder.filePath(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        auto application = Start("FL=" + folder.path());
        QVERIFY(application);
        QVERIFY(QFile::remove(folder.filePath("deleted.dcm")));
        QVERIFY(QFile::remove(folder.filePath("folder.dcm")));
        QVERIFY(QDir(folder.path()).mkdir("folder.dcm"));
        QVERIFY(QFile::remove(folder.filePath("fifo.dcm")));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("fifo.dcm")).constData(), 0600), 0);
        QFile cut(folder.filePath("cut.dcm"));
        QVERIFY(cut.resize(cut.size() - 1000));

        const QString syntax = "   Picture cannot be shown: unsupported transfer syntax";
        const QString loading = "   File cannot be shown: Err loading file";
        const std::map<QString, QString> expected = {
            {"SC_rgb_jpeg_dcmtk.dcm", "SC_rgb_jpeg_dcmtk.dcm" + syntax},
            {"MR_small_bigendian.dcm", "MR_small_bigendian.dcm   File cannot be shown: Err decoding header"},
            {"JPEG-lossy.dcm", "JPEG-lossy.dcm" + syntax},
            {"JPEGLossless_1s_1f_u_16_12.dcm", "JPEGLossless_1s_1f_u_16_12.dcm" + syntax},
            {"deleted.dcm", "deleted.dcm" + loading},
            {"folder.dcm", "folder.dcm" + loading},
            {"fifo.dcm", "fifo.dcm" + loading},
            // Frame 0 runs past the end of the file, which the image view says in its own words.
            {"cut.dcm", "cut.dcm   Picture cannot be shown: frame runs past the end of the file"},
        };
        CMainFrame* frame = application->GetMainFrame();
        QVERIFY(ShowActive(frame));
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        const auto edit = [ribbon](UINT id) { return qobject_cast<QLineEdit*>(ribbon->ElementWidget(id))->text(); };
        const auto slider = [ribbon](UINT id) { return qobject_cast<QSlider*>(ribbon->ElementWidget(id))->value(); };
        QTreeWidget* files = Tree(*application, "FolderTree");
        QVERIFY(files);
        QTest::keyClick(frame, Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));

        // Down to the last file, then Up to the first: every file that cannot be shown comes after the
        // image in one of the two walks, with the image's window the last one the controls showed.
        int checked = 0;
        const auto checkCurrentFile = [&] {
            QTreeWidgetItem* item = files->currentItem();
            if (!item || !item->parent())
                return;
            const QString name = item->text(0);
            const QString status = ShownStatus(frame);
            ++checked;
            if (name == "CT_small.dcm") {
                QVERIFY2(status.startsWith("CT_small.dcm   Frame: 1/1   L: "), qPrintable(status));
                QVERIFY(application->GetViewManager()->GetFrameCore()->IsImageShown());
                QCOMPARE(edit(ID_LUT_LEVEDIT), QString::number(slider(ID_LUT_LEVSLIDER)));
                QCOMPARE(edit(ID_LUT_WINEDIT), QString::number(slider(ID_LUT_WINSLIDER)));
                QVERIFY(status.endsWith(QString("L: %1  W: %2").arg(edit(ID_LUT_LEVEDIT), edit(ID_LUT_WINEDIT))));
                return;
            }
            QVERIFY2(expected.count(name), qPrintable(name));
            QCOMPARE(status, expected.at(name));
            QVERIFY(!application->GetViewManager()->GetFrameCore()->IsImageShown());
            QCOMPARE(edit(ID_LUT_LEVEDIT), QString());
            QCOMPARE(edit(ID_LUT_WINEDIT), QString());
            QCOMPARE(slider(ID_LUT_LEVSLIDER), 0);
            QCOMPARE(slider(ID_LUT_WINSLIDER), 0);
            // A slider the user moves goes back to 0: there is no window to set.
            for (UINT id : {ID_LUT_LEVSLIDER, ID_LUT_WINSLIDER}) {
                qobject_cast<QSlider*>(ribbon->ElementWidget(id))->setValue(30000);
                QCOMPARE(slider(id), 0);
            }
            QCOMPARE(edit(ID_LUT_LEVEDIT), QString());
            QCOMPARE(edit(ID_LUT_WINEDIT), QString());
            QCOMPARE(status, ShownStatus(frame));
        };
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
            for (QTreeWidgetItem* from = nullptr; from != files->currentItem();) {
                from = files->currentItem();
                // An image's selection gives the image window the focus: F6 brings it back to the tree.
                for (int press = 0; press < 2 && QApplication::focusWidget() != files; ++press)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
                QTest::keyClick(files, key);
                if (files->currentItem() != from)
                    checkCurrentFile();
                if (QTest::currentTestFailed())
                    return;
            }
        }
        QCOMPARE(checked, 9 + 8);  // nine files down, eight up to the first
        QVERIFY(messages_.empty());
    }

    // The steps of a user who keeps the viewer open while an exporter replaces a file: a.dcm (512 x 512) is
    // shown, F6 and Down show b.dcm, a 700 x 600 image is renamed over a.dcm (or copied over it in place),
    // and F6 and Up show a.dcm again: the new image, exactly as a viewer started on it shows it, and its header.
    void aFileReplacedWhileAnotherIsShownShowsTheNewImage_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::newRow("renamed over") << true;
        QTest::newRow("copied over in place") << false;
    }

    void aFileReplacedWhileAnotherIsShownShowsTheNewImage()
    {
        QFETCH(bool, renamed);
        QTemporaryDir folder;
        const TestSupport::PatternImage first{512, 512, 1};
        const TestSupport::PatternImage replacement{700, 600, 1};
        QVERIFY(first.Write(folder.filePath("a.dcm").toStdString()));
        QVERIFY((TestSupport::PatternImage{256, 256, 1}.Write(folder.filePath("b.dcm").toStdString())));
        QVERIFY(replacement.Write(folder.filePath("new.part").toStdString()));
        auto application = Start("FL=" + folder.filePath("a.dcm"));
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        frame->resize(1366, 768);
        QVERIFY(ShowActive(frame));
        const ViewManagement::CFrameViewCore& core = *application->GetViewManager()->GetFrameCore();
        QCOMPARE(TestSupport::ShownPicture(core), first.Shown(0));
        QTreeWidget* files = Tree(*application, "FolderTree");
        QTest::keyClick(frame, Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
        QTest::keyClick(files, Qt::Key_Down);
        QCOMPARE(CurrentFileName(*application), QString("b.dcm"));

        if (renamed) {
            QCOMPARE(std::rename(QFile::encodeName(folder.filePath("new.part")).constData(),
                                 QFile::encodeName(folder.filePath("a.dcm")).constData()),
                     0);
        } else {
            QFile target(folder.filePath("a.dcm"));
            QFile source(folder.filePath("new.part"));
            QVERIFY(source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly | QIODevice::Truncate));
            const QByteArray bytes = source.readAll();
            QCOMPARE(target.write(bytes), bytes.size());
        }
        for (int press = 0; press < 2 && QApplication::focusWidget() != files; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
        QTest::keyClick(files, Qt::Key_Up);
        QCOMPARE(CurrentFileName(*application), QString("a.dcm"));

        QCOMPARE(ShownStatus(frame), QString("a.dcm   Frame: 1/1   L: 0  W: 65536"));
        QCOMPARE(core.GetFrameWidth(), 700u);
        QCOMPARE(core.GetFrameHeight(), 600u);
        QCOMPARE(TestSupport::ShownPicture(core), replacement.Shown(0));
        auto* header = frame->findChild<UI::CHeaderView*>("HeaderView");
        QVERIFY(header);
        QCOMPARE(HeaderValue(*header, "0028", "0010"), QString("600 [0258] "));
        QCOMPARE(HeaderValue(*header, "0028", "0011"), QString("700 [02BC] "));
        QVERIFY(messages_.empty());
    }

    // PS, SZ and AL place the whole window, its frame included (the offscreen platform draws a frame of 2
    // pixels on every side). A window asked to be smaller than it can be grows to its minimum size: from the
    // corner asked for, or, aligned, aligned at the size it takes (an 800 x 800 screen; the window's minimum
    // is larger than 160 x 160), also when RB shows a ribbon that the saved workspace had minimised. The window
    // is placed before it is first shown, so that it maps at its place and size (the offscreen platform knows
    // its frame by then).
    void theCommandLinePlacesTheWindowWithItsFrame_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("savedMinimized");
        QTest::addColumn<QRect>("asked");
        QTest::addColumn<int>("horizontalAlign");  // 0 left, 1 centre, 2 right; -1 not aligned
        QTest::addColumn<int>("verticalAlign");
        QTest::newRow("rectangle") << "PS=100,50,700,550" << false << QRect(100, 50, 600, 500) << -1 << -1;
        QTest::newRow("aligned bottom right") << "PS=0,0,600,500 AL=R,B" << false << QRect(0, 0, 600, 500) << 2 << 2;
        QTest::newRow("too small") << "PS=100,50,160,110" << false << QRect(100, 50, 60, 60) << -1 << -1;
        QTest::newRow("too small, bottom right") << "SZ=0.2,0.2 AL=R,B" << false << QRect(0, 0, 160, 160) << 2 << 2;
        QTest::newRow("too small, centred") << "SZ=0.2,0.2 AL=C,C" << false << QRect(0, 0, 160, 160) << 1 << 1;
        QTest::newRow("too small, top left") << "PS=100,50,160,110 AL=L,T" << false << QRect(100, 50, 60, 60) << 0 << 0;
        QTest::newRow("too small, right centre") << "PS=0,0,160,160 AL=R,C" << false << QRect(0, 0, 160, 160) << 2 << 1;
        QTest::newRow("too small, ribbon shown") << "SZ=0.2,0.2 AL=R,B RB=S" << true << QRect(0, 0, 160, 160) << 2 << 2;
    }

    void theCommandLinePlacesTheWindowWithItsFrame()
    {
        QFETCH(QString, options);
        QFETCH(bool, savedMinimized);
        QFETCH(QRect, asked);
        QFETCH(int, horizontalAlign);
        QFETCH(int, verticalAlign);
        QTemporaryDir folder;
        CopyInto(folder.path(), {"pydicom/CT_small.dcm"});
        QSettings workspace(CVeltrascopeApp::kRegistryKey, CVeltrascopeApp::kProfileName);
        workspace.setValue("Ribbon/minimized", savedMinimized);
        const FirstShownMainFrame shown;
        auto application = Start("FL=" + folder.path() + " " + options);
        workspace.remove("Ribbon/minimized");
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const QSize framed = frame->frameGeometry().size() - frame->geometry().size();
        QVERIFY(!framed.isEmpty());
        const QSize size = asked.size().expandedTo(frame->minimumSize() + framed);
        if (QByteArray(QTest::currentDataTag()).startsWith("too small"))
            QVERIFY2(size.width() > asked.width() && size.height() > asked.height(),
                     qPrintable(QString("minimum %1 x %2").arg(size.width()).arg(size.height())));
        const auto start = [](int align, int screenExtent, int extent, int askedStart) {
            return align < 0 ? askedStart : align * (screenExtent - extent) / 2;
        };
        const QRect outer(start(horizontalAlign, screen.width(), size.width(), asked.left()),
                          start(verticalAlign, screen.height(), size.height(), asked.top()), size.width(),
                          size.height());
        QTRY_COMPARE(frame->frameGeometry(), outer);
        QVERIFY(shown.geometry);
        QCOMPARE(*shown.geometry, frame->geometry());
    }

    // The "Status Bar" box shows whether the status bar is shown, whichever way it was toggled: the key tip
    // (Alt+H, then S) or a click on the box.
    void theStatusBarBoxFollowsTheStatusBar()
    {
        QTemporaryDir folder;
        CopyInto(folder.path(), {"pydicom/CT_small.dcm"});
        auto application = Start("FL=" + folder.path());
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QVERIFY(ShowActive(frame));
        auto* box = qobject_cast<QCheckBox*>(frame->GetRibbonBar()->ElementWidget(ID_VIEW_STATUS_BAR));
        QVERIFY(box);
        const auto keyTip = [frame] {
            QTest::keyClick(frame, Qt::Key_H, Qt::AltModifier);
            QTest::keyClick(frame, Qt::Key_S);
        };
        const auto click = [box] {
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
        };
        QVERIFY(frame->statusBar()->isVisible());
        QVERIFY(box->isChecked());
        const std::pair<const char*, std::function<void()>> toggles[] = {
            {"key tip", keyTip}, {"box", click}, {"box", click}, {"key tip", keyTip}, {"key tip", keyTip},
            {"box", click}};
        bool shown = true;
        for (const auto& [way, toggle] : toggles) {
            toggle();
            Pump();
            shown = !shown;
            QVERIFY2(frame->statusBar()->isVisible() == shown, way);
            QVERIFY2(box->isChecked() == shown, way);
        }
    }

    // The ribbon's key tips as a user meets them on a 3-frame cine, the focus in the "Files" tree: a tapped Alt
    // shows the top level's badges, dim for Save and Quick Print, whose keys do nothing; H shows "Home"'s, N steps a
    // frame and hides them, and after another tap and H, S hides the status bar. The tree keeps its row.
    void keyTipsRunTheViewersCommands()
    {
        QTemporaryDir folder;
        QVERIFY((TestSupport::PatternImage{64, 64, 3}.Write(folder.filePath("cine.dcm").toStdString())));
        auto application = Start("FL=" + folder.filePath("cine.dcm"));
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QVERIFY(ShowActive(frame));
        QTreeWidget* files = Tree(*application, "FolderTree");
        QTest::keyClick(frame, Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(files));
        QTreeWidgetItem* row = files->currentItem();
        QVERIFY(ShownStatus(frame).startsWith("cine.dcm   Frame: 1/3"));
        const QStringList top{"F", "1", "2", "3", "4", "H", "A"};
        Pump();  // the ribbon's layout settles at the window's new width

        TestSupport::TapAlt(files);
        QCOMPARE(TestSupport::ShownBadges(frame), top);
        for (const auto& [key, enabled] : {std::pair{"1", true}, {"2", true}, {"3", false}, {"4", false}}) {
            QCOMPARE(TestSupport::ShownBadge(frame, key)->isEnabled(), enabled);
            QCOMPARE(Enabled(*application, QuickAccessId(key)), enabled);
        }
        QTest::keyClick(files, Qt::Key_3);
        QTest::keyClick(files, Qt::Key_4);
        QCOMPARE(TestSupport::ShownBadges(frame), top);
        QTest::keyClick(files, Qt::Key_H);
        QCOMPARE(TestSupport::ShownBadges(frame), QStringList({"S", "+", "-", "1", "F", "P", "N"}));
        QTest::keyClick(files, Qt::Key_N);
        QVERIFY2(ShownStatus(frame).startsWith("cine.dcm   Frame: 2/3"), qPrintable(ShownStatus(frame)));
        QVERIFY(TestSupport::ShownBadges(frame).isEmpty());

        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        TestSupport::TapAlt(focus);
        QTest::keyClick(focus, Qt::Key_H);
        QTest::keyClick(focus, Qt::Key_S);
        Pump();
        QVERIFY(!frame->statusBar()->isVisible());
        QVERIFY(!qobject_cast<QCheckBox*>(frame->GetRibbonBar()->ElementWidget(ID_VIEW_STATUS_BAR))->isChecked());
        QVERIFY(TestSupport::ShownBadges(frame).isEmpty());
        QCOMPARE(files->currentItem(), row);
        QVERIFY(messages_.empty());
    }

    // Save and Quick Print of the quick access toolbar have no handler: disabled, drawn with at most half the ink of
    // the same button enabled, and a click sends nothing. New keeps its empty handler and Open its own: enabled.
    void quickAccessCommandsWithoutAHandlerAreDisabled()
    {
        QTemporaryDir folder;
        CopyInto(folder.path(), {"pydicom/CT_small.dcm"});
        auto application = Start("FL=" + folder.path() + "/CT_small.dcm");
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QVERIFY(ShowActive(frame));
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        const std::pair<UINT, bool> commands[] = {
            {ID_FILE_NEW, true}, {ID_FILE_OPEN, true}, {ID_FILE_SAVE, false}, {ID_FILE_PRINT_DIRECT, false}};
        for (const auto& [id, enabled] : commands) {
            auto* button = qobject_cast<QToolButton*>(ribbon->ElementWidget(id));
            QVERIFY(button);
            QVERIFY2(button->isVisible(), qPrintable(button->text()));
            QVERIFY2(button->isEnabled() == enabled, qPrintable(button->text()));
            if (enabled)
                continue;
            QSignalSpy sent(ribbon, &UI::CRibbonBar::commandTriggered);
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(sent.count(), 0);
            const int shown = TestSupport::ShownContrast(frame, button);
            ribbon->SetElementEnabled(id, true);
            const int inked = TestSupport::ShownContrast(frame, button);
            application->UpdateCommandUI();
            QVERIFY2(2 * shown <= inked,
                     qPrintable(QString("%1: %2, enabled %3").arg(button->text()).arg(shown).arg(inked)));
        }
        QVERIFY(messages_.empty());
    }

    // A native 40-frame 256 x 256 cine is shown, played and stopped, cut inside its first frame, and Next is
    // clicked: the view shows no picture while the file waits to be whole. Stop, the loop buttons and Speed have no
    // frames to act on and are drawn dim, their pictures standing out from their faces at most half as much as
    // while the cine was shown; Play and the frame steps stay enabled, as the way back.
    void aCineCutInsideItsFirstFrameDrawsStopTheLoopsAndSpeedDim()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("cine.dcm");
        QVERIFY((TestSupport::PatternImage{256, 256, 40}.Write(path.toStdString())));
        auto application = Start("FL=" + path);
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        QVERIFY(ShowActive(frame));
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        const auto contrast = [frame, ribbon](UINT id) {
            return TestSupport::ShownContrast(frame, ribbon->ElementWidget(id));
        };
        // Played and stopped: Play moves the Speed slider to the cine's speed, where its groove shows its fill.
        QTest::mouseClick(ribbon->ElementWidget(ID_CINE_PLAY), Qt::LeftButton);
        Pump();
        QTest::mouseClick(ribbon->ElementWidget(ID_CINE_STOP), Qt::LeftButton);
        Pump();
        QVERIFY(qobject_cast<QSlider*>(ribbon->ElementWidget(ID_CINE_SPEED))->value() > 0);
        const UINT cineBar[] = {ID_CINE_STOP, ID_CINE_LRANGE, ID_CINE_RRANGE, ID_CINE_FRANGE, ID_CINE_SPEED};
        std::map<UINT, int> shown;
        for (UINT id : cineBar) {
            QVERIFY(Enabled(*application, id));
            shown[id] = contrast(id);
        }

        const auto* image =
            dynamic_cast<const FolderManagement::CDicomImageFile*>(application->GetFolderManager()->GetCurrentFile());
        QVERIFY(image);
        QVERIFY(QFile(path).resize(static_cast<qint64>(image->GetFrameOffsets()[0] + image->GetFrameSizes()[0] / 2)));
        QTest::mouseClick(ribbon->ElementWidget(ID_CINE_NEXT), Qt::LeftButton);
        Pump();
        QCOMPARE(ShownStatus(frame),
                 QString("cine.dcm   Picture cannot be shown: frame runs past the end of the file"));
        for (UINT id : cineBar) {
            QVERIFY2(!Enabled(*application, id), qPrintable(QString::number(id)));
            const int waiting = contrast(id);
            QVERIFY2(2 * waiting <= shown[id],
                     qPrintable(QString("%1: shown %2, waiting %3").arg(id).arg(shown[id]).arg(waiting)));
        }
        for (UINT id : {ID_CINE_PLAY, ID_CINE_FIRST, ID_CINE_PREV, ID_CINE_NEXT, ID_CINE_LAST})
            QVERIFY2(Enabled(*application, id), qPrintable(QString::number(id)));
        QVERIFY(messages_.empty());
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
