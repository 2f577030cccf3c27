// The two trees of the left pane without a display: contents, colours, tool tip and what each click selects.
#include "app/ui/CDicomdirView.h"
#include "app/ui/CFolderView.h"
#include "app/ui/CTreeControl.h"

#include "../view/DicomdirBytes.h"
#include "../view/RecordingCommandTarget.h"
#include "app/command/CCmdSelectDdirRecord.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/FileId.h"
#include "app/view/CDicomdirViewCore.h"
#include "app/view/CFolderViewCore.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

using FolderManagement::kNoFileId;
using TestSupport::DdirRecordLayout;

namespace {

// A CT image file of at least the 400 bytes of the folder scan's probe.
TestSupport::DicomFileBytes ImageFile()
{
    // The bytes start with file meta for the SOP class and transfer syntax given, then one long OB
    // element of 400 zero bytes pads the file past the probe's length.
    TestSupport::DicomFileBytes bytes;
    bytes.FileMeta("1.2.840.10008.5.1.4.1.1.2", "1.2.840.10008.1.2.1");
    bytes.Long(0x0029, 0x1010, "OB", std::string(400, '\0'));
    return bytes;
}

// An IMAGE record carries its text as a CS element, which the tree shows as its label (for example
// "IM1" or "SUB\\IM9"); any other record carries it as a PN element, as the patient's "Doe^Jane".
// An empty text adds no element, so a study or series without one is labelled by the view's own
// wording.
DdirRecordLayout Record(std::string type, std::string tagText, std::vector<DdirRecordLayout> children = {})
{
    const bool leaf = type == "IMAGE";
    DdirRecordLayout record{std::move(type), {}, std::move(children)};
    if (!tagText.empty())
        record.elements.push_back({leaf ? WORD(0x0004) : WORD(0x0010), leaf ? WORD(0x1500) : WORD(0x0010),
                                   leaf ? "CS" : "PN", tagText});
    return record;
}

QTreeWidgetItem* FindLabel(QTreeWidget* tree, const QString& label)
{
    // The match is exact and searches every level; when several items share a label the first
    // found is used, and nullptr means none.
    const QList<QTreeWidgetItem*> found = tree->findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Clicks the item with the label, or the empty area below the last item for an empty label;
// a label that starts with "ctrl:" is clicked with the Control key held.
void Click(QTreeWidget* tree, QString label)
{
    // The five characters of the "ctrl:" prefix are stripped before the label is looked up, so
    // "ctrl:IM2" clicks IM2 with Control held.
    const bool control = label.startsWith("ctrl:");
    label.remove(0, control ? 5 : 0);
    // Without a label the click lands mid-width, three pixels above the viewport's bottom, which
    // lies below the last row as long as the rows do not fill the viewport.
    QPoint at(tree->viewport()->width() / 2, tree->viewport()->height() - 3);
    if (!label.isEmpty()) {
        QTreeWidgetItem* item = FindLabel(tree, label);
        // A missing label fails the test with the label as its message instead of clicking an
        // arbitrary point.
        QVERIFY2(item, qPrintable(label));
        at = tree->visualItemRect(item).center();
    }
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, control ? Qt::ControlModifier : Qt::NoModifier, at);
}

// The tree's rows as the folder view core hands them over: ids 1 to count in row order, or, as the window
// may be given, ids that do not follow the rows.
enum class IdOrder { FollowsRows, Gaps, Reversed };

// Names are "img0.dcm", "img1.dcm" and on; ids depend on the order. For 1000 rows with Gaps, row
// 100 gets 3*100+1 = 301 and no row gets 302; with Reversed, row 999 gets 1000-999 = 1.
std::vector<ViewManagement::CFolderFileEntry> Files(int count, IdOrder order)
{
    std::vector<ViewManagement::CFolderFileEntry> files;
    for (int row = 0; row < count; ++row) {
        const int id = order == IdOrder::FollowsRows ? row + 1 : order == IdOrder::Gaps ? 3 * row + 1 : count - row;
        files.push_back({"img" + std::to_string(row) + ".dcm", id});
    }
    return files;
}

// A delegate that counts how often the tree asks it for an item's size, that is, measures a row.
class CountingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Each call is one row measured; the count lets a test see how many rows a scroll asked the
    // delegate about.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }

    // Mutable because sizeHint is const yet has to count.
    mutable int measured = 0;
};

// Long file names of one series, alike up to their last characters.
const QString kLongNames[] = {"JPEGLosslessP14SV1_1s_1f_8b_long_series_name_a.dcm",
                              "JPEGLosslessP14SV1_1s_1f_8b_long_series_name_b.dcm",
                              "JPEGLosslessP14SV1_1s_1f_8b_long_series_name_c.dcm",
                              "JPEGLosslessP14SV1_1s_1f_8b_long_series_name_d.dcm"};

// Whether the tree shows the item's text cut short: its column leaves the item less room than the text needs.
bool IsElided(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // The option carries the tree's own font so the delegate measures the text as the tree draws
    // it; the text is cut when the on-screen rectangle is narrower than that measured width.
    const QModelIndex index = tree->indexFromItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.font = tree->font();
    const int needed = tree->itemDelegateForIndex(index)->sizeHint(option, index).width();
    return tree->visualItemRect(item).width() < needed;
}

bool ShowsColour(QWidget* widget, const QColor& colour)
{
    // The widget is rendered to an image and every pixel compared exactly with the colour, so a
    // shade that differs by one step does not count; the first match ends the scan.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

}  // namespace

// Each test builds its own views and fixtures, so no tree carries state into the next; only the
// temporary directory and the folder counter live across tests.
class CTreeViewsTest : public QObject {
    Q_OBJECT

private:
    // A folder with a DICOMDIR (a patient, its study and series, images IM1 and IM2, and an image elsewhere)
    // and the files IM1 and IM2, shown by a DICOMDIR view and its core.
    struct DicomdirFixture {
        // The DICOMDIR holds one patient with a study and a series beneath it, whose images are
        // SUB\IM9, IM1 and IM2 in that order; only IM1 and IM2 are written as files when asked,
        // and SUB\IM9 never is.
        DicomdirFixture(const QString& folder, bool withFiles)
        {
            const std::filesystem::path path = folder.toStdString();
            TestSupport::DicomdirBytes::Build(
                {Record("PATIENT", "Doe^Jane",
                        {Record("STUDY", "", {Record("SERIES", "", {Record("IMAGE", "SUB\\IM9"), Record("IMAGE", "IM1"),
                                                                    Record("IMAGE", "IM2")})})})})
                .WriteTo(path / "DICOMDIR");
            if (withFiles) {
                ImageFile().WriteTo(path / "IM1");
                ImageFile().WriteTo(path / "IM2");
            }
            // The folder is opened after the files are written so the manager's scan sees them and
            // gives them ids.
            manager.OpenFolder(folder.toUtf8().constData());
            Link();
        }
        // Opens a folder that already exists on disk, as the test data, without writing anything
        // into it.
        explicit DicomdirFixture(const char* folder)
        {
            manager.OpenFolder(folder);
            Link();
        }
        // The core and the view are linked both ways and the view shown before Update, so the core
        // fills a shown tree; the events are then processed so its layout is done when a test
        // starts.
        void Link()
        {
            core.SetWindow(&view);
            core.SetCommandTarget(&target);
            view.SetCore(&core);
            view.resize(300, 400);
            view.show();
            core.Update(&manager);
            QCoreApplication::processEvents();
        }
        // A linear search of the manager's files by name; 0 when no file has the name.
        int IdOf(const char* name) const
        {
            std::vector<FolderManagement::CDicomFileBase*> files;
            manager.GetFiles(files);
            for (const FolderManagement::CDicomFileBase* file : files) {
                if (file->GetName() == name)
                    return file->GetId();
            }
            return 0;
        }
        // The label of the first selected item, or an empty string when nothing is selected.
        QString Selected() const
        {
            const QList<QTreeWidgetItem*> selected = view.GetTree()->selectedItems();
            return selected.isEmpty() ? QString() : selected.front()->text(0);
        }

        // Members are destroyed in reverse order, so the view goes before the core, the core
        // before the target and the manager last.
        FolderManagement::CDicomFolderMgr manager;
        TestSupport::RecordingCommandTarget target;
        ViewManagement::CDicomdirViewCore core;
        UI::CDicomdirView view;
    };

    // A "Files" tree view at 300 x 400 and its core, whose select-file commands a target keeps.
    struct FolderFixture {
        FolderFixture()
        {
            core.SetWindow(&view);
            core.SetCommandTarget(&target);
            view.SetCore(&core);
            view.resize(300, 400);
            view.show();
        }

        // Here the reverse order destroys the target first, then the core, then the view, so the
        // view outlives its core.
        UI::CFolderView view;
        ViewManagement::CFolderViewCore core;
        TestSupport::RecordingCommandTarget target;
    };

    // Holds every folder the tests make and the cache directory; it is removed with the test
    // object.
    QTemporaryDir temporary_;
    int folderCount_ = 0;

    QString NewFolder()
    {
        // The counter numbers folders folder1, folder2 and on, so no two tests share files.
        const QString folder = temporary_.filePath(QString("folder%1").arg(++folderCount_));
        QDir().mkpath(folder);
        return folder;
    }

    // One of the left-pane trees: the DICOMDIR tree of a new folder, or a "Files" tree.
    struct EitherTree {
        // Set only for the DICOMDIR tree; the "Files" view is always built but then left empty and
        // not shown.
        std::unique_ptr<DicomdirFixture> dicomdir;
        UI::CFolderView files;
        QTreeWidget* tree = nullptr;
    };

    // Shows the DICOMDIR tree of a new folder, or the "Files" tree of the files given, at the width given. False
    // when it is not exposed.
    [[nodiscard]] bool ShowTree(EitherTree& shown, bool dicomdir, int width,
                                const std::vector<ViewManagement::CFolderFileEntry>& files)
    {
        // The DICOMDIR fixture has already shown its view at 300 x 400; the resize below gives
        // either view the width asked for and a height of 300.
        QWidget* view = &shown.files;
        if (dicomdir) {
            shown.dicomdir = std::make_unique<DicomdirFixture>(NewFolder(), true);
            view = &shown.dicomdir->view;
            shown.tree = shown.dicomdir->view.GetTree();
        } else {
            // The files given are used only for the "Files" tree; the DICOMDIR tree always shows
            // the records of its own new folder.
            shown.files.FillTree({"data", kNoFileId}, files);
            shown.tree = shown.files.GetTree();
        }
        view->resize(width, 300);
        view->show();
        return QTest::qWaitForWindowExposed(view);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(temporary_.isValid());
        // The cache location is pointed into the temporary directory before any view is made, so
        // whatever follows XDG_CACHE_HOME is written there and not under the user's home.
        qputenv("XDG_CACHE_HOME", temporary_.filePath("cache").toUtf8());
    }

    void folderTreeShowsTheFolderAndItsFilesExpanded()
    {
        UI::CFolderView view;
        view.FillTree({"data", kNoFileId}, {{"b.dcm", 1}, {"a.dcm", 2}, {"c.dcm", 3}});
        QTreeWidget* tree = view.GetTree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QString("data"));
        // The folder's root item carries kNoFileId as its data, so a click on it selects no file.
        QCOMPARE(root->data(0, Qt::UserRole).toInt(), kNoFileId);
        QVERIFY(root->isExpanded());
        QCOMPARE(root->childCount(), 3);
        // The second child is a.dcm: the files keep the order they were given in (b, a, c) and are
        // not sorted.
        QCOMPARE(root->child(1)->text(0), QString("a.dcm"));
        QCOMPARE(root->child(1)->data(0, Qt::UserRole).toInt(), 2);
    }

    void folderTreeWithoutFilesShowsTheRootCollapsed()
    {
        UI::CFolderView view;
        view.FillTree({"data", kNoFileId}, {});
        QCOMPARE(view.GetTree()->topLevelItemCount(), 1);
        QCOMPARE(view.GetTree()->topLevelItem(0)->childCount(), 0);
        // A root with no children stays collapsed, and ClearTree removes even the root.
        QVERIFY(!view.GetTree()->topLevelItem(0)->isExpanded());
        view.ClearTree();
        QCOMPARE(view.GetTree()->topLevelItemCount(), 0);
    }

    void folderTreeClicksSelectFiles_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QList<int>>("selected");
        // Each click on a file sends one select command, also on a file already selected; a click
        // on empty space sends none and leaves the selection as it was; the folder's root sends
        // kNoFileId.
        QTest::newRow("new file once") << QStringList{"a.dcm"} << QList<int>{1};
        QTest::newRow("selected file again") << QStringList{"a.dcm", "a.dcm"} << QList<int>{1, 1};
        QTest::newRow("another file once") << QStringList{"a.dcm", "b.dcm"} << QList<int>{1, 2};
        QTest::newRow("elsewhere nothing") << QStringList{"a.dcm", ""} << QList<int>{1};
        QTest::newRow("folder node no file") << QStringList{"data"} << QList<int>{kNoFileId};
    }

    void folderTreeClicksSelectFiles()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QList<int>, selected);
        FolderFixture fixture;
        fixture.view.FillTree({"data", kNoFileId}, {{"a.dcm", 1}, {"b.dcm", 2}});
        for (const QString& label : clicks)
            Click(fixture.view.GetTree(), label);
        // The ids the target recorded are compared in the order the clicks sent them.
        QCOMPARE(QList<int>(fixture.target.selectedIds.begin(), fixture.target.selectedIds.end()), selected);
        QCOMPARE(fixture.view.GetTree()->selectedItems().size(), 1);
    }

    // The file that the program made current is the tree's current item, selected, without a command of its
    // own; the keyboard goes on from it, and a click on it chooses it again.
    void folderTreeMarksTheCurrentFileWithoutChoosingIt()
    {
        FolderFixture fixture;
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
        fixture.view.FillTree({"data", kNoFileId}, {{"a.dcm", 1}, {"b.dcm", 2}, {"c.dcm", 3}});
        QTreeWidget* tree = fixture.view.GetTree();

        // ShowCurrentFile marks b.dcm without sending a command; marking it again also sends none.
        fixture.core.ShowCurrentFile(2);
        QCOMPARE(tree->currentItem()->text(0), QString("b.dcm"));
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->currentItem()});
        QCOMPARE(fixture.target.commands, 0);
        fixture.core.ShowCurrentFile(2);
        QCOMPARE(fixture.target.commands, 0);

        tree->setFocus();
        // Down from the current b.dcm moves to c.dcm and sends a command for its id 3, which shows
        // the keyboard starts from the marked item.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(fixture.target.selectedIds, std::vector<int>{3});
        fixture.core.ShowCurrentFile(3);
        // Once c.dcm is marked current, a click on it sends its id again, giving 3 twice.
        Click(tree, "c.dcm");
        QCOMPARE(fixture.target.selectedIds, (std::vector<int>{3, 3}));

        // kNoFileId marks the folder's root current and selected.
        fixture.core.ShowCurrentFile(kNoFileId);
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->topLevelItem(0)});
        fixture.view.ClearTree();
        // After ClearTree there is no item to mark, so none is current and no further command is
        // sent, leaving the two ids from before.
        fixture.core.ShowCurrentFile(1);
        QCOMPARE(tree->currentItem(), nullptr);
        QCOMPARE(fixture.target.selectedIds.size(), 2u);
    }

    // The file made current is found in a large folder, by its place when the ids follow the rows and by a
    // walk when they do not; an id that no row carries leaves no item current.
    void folderTreeMarksTheCurrentFileOfALargeFolder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<IdOrder>("order");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("row");
        // With ids that follow the rows, id n sits at row n-1, so 19900 is at row 19899; 20001 is
        // beyond the last and finds nothing.
        QTest::newRow("first of 20000") << 20000 << IdOrder::FollowsRows << 1 << 0;
        QTest::newRow("100th of 20000") << 20000 << IdOrder::FollowsRows << 100 << 99;
        QTest::newRow("19900th of 20000") << 20000 << IdOrder::FollowsRows << 19900 << 19899;
        QTest::newRow("last of 20000") << 20000 << IdOrder::FollowsRows << 20000 << 19999;
        QTest::newRow("beyond the last") << 20000 << IdOrder::FollowsRows << 20001 << -1;
        // With gaps the ids run 1, 4, 7 and on, so 301 is at row 100 and 302 at none; reversed, id
        // 1 is at the last row, 999.
        QTest::newRow("ids with gaps") << 1000 << IdOrder::Gaps << 301 << 100;
        QTest::newRow("id in a gap") << 1000 << IdOrder::Gaps << 302 << -1;
        QTest::newRow("ids in reverse order") << 1000 << IdOrder::Reversed << 1 << 999;
    }

    void folderTreeMarksTheCurrentFileOfALargeFolder()
    {
        QFETCH(int, count);
        QFETCH(IdOrder, order);
        QFETCH(int, id);
        QFETCH(int, row);
        FolderFixture fixture;
        fixture.view.FillTree({"data", kNoFileId}, Files(count, order));
        QTreeWidget* tree = fixture.view.GetTree();
        fixture.core.ShowCurrentFile(id);
        // A row of -1 means no item is expected to be current.
        QTreeWidgetItem* expected = row < 0 ? nullptr : tree->topLevelItem(0)->child(row);
        QCOMPARE(tree->currentItem(), expected);
        // Marking a large folder's file sends no command either.
        QCOMPARE(fixture.target.commands, 0);
    }

    // Marking the last file of a large folder scrolls to it without measuring the rows above it.
    void folderTreeScrollsToTheLastFileWithoutMeasuringEveryRow()
    {
        constexpr int kCount = 2000;
        FolderFixture fixture;
        QTreeWidget* tree = fixture.view.GetTree();
        // The delegate is installed before the tree is filled so every row's measurement passes
        // through it; the tree owns it as its parent.
        auto* delegate = new CountingDelegate(tree);
        tree->setItemDelegate(delegate);
        fixture.view.FillTree({"data", kNoFileId}, Files(kCount, IdOrder::FollowsRows));
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
        // Measurements made while filling and first showing the tree are dropped, so only those
        // caused by marking the last file are counted.
        delegate->measured = 0;

        fixture.core.ShowCurrentFile(kCount);
        QCoreApplication::processEvents();
        QTreeWidgetItem* last = tree->topLevelItem(0)->child(kCount - 1);
        QCOMPARE(tree->currentItem(), last);
        QVERIFY(tree->viewport()->rect().contains(tree->visualItemRect(last)));
        // The rows that fit in the viewport plus one for a row cut at the edge; say a viewport of
        // 380 pixels with 19-pixel rows allows 380/19+1 = 21 measurements, far below the 2000
        // rows.
        const int rowsShown = tree->viewport()->height() / tree->visualItemRect(last).height() + 1;
        QVERIFY2(delegate->measured <= rowsShown, qPrintable(QString("%1 rows measured").arg(delegate->measured)));
    }

    void folderTreeFromTheFolderManager()
    {
        const QString folder = NewFolder();
        ImageFile().WriteTo(std::filesystem::path(folder.toStdString()) / "IM1");
        FolderManagement::CDicomFolderMgr manager;
        // The folder holds one image, IM1, so the tree has exactly one child.
        QCOMPARE(manager.OpenFolder(folder.toUtf8().constData()), S_OK);
        UI::CFolderView view;
        ViewManagement::CFolderViewCore core;
        core.SetWindow(&view);
        view.SetCore(&core);
        QCOMPARE(core.Update(&manager), S_OK);
        // The root is labelled with the folder's last path component, such as "folder3", not its
        // full path.
        QCOMPARE(view.GetTree()->topLevelItem(0)->text(0), QFileInfo(folder).fileName());
        QCOMPARE(view.GetTree()->topLevelItem(0)->child(0)->text(0), QString("IM1"));
    }

    void treesHaveTheirColours_data()
    {
        QTest::addColumn<bool>("dicomdir");
        QTest::addColumn<QColor>("background");
        // COLORREF 0x00BBGGRR: 0x5A5A5A and 0x325023 backgrounds, 0xE6E696 lines, 0xFFFFFF text.
        QTest::newRow("files") << false << QColor(0x5A, 0x5A, 0x5A);
        QTest::newRow("dicomdir") << true << QColor(0x23, 0x50, 0x32);
    }

    void treesHaveTheirColours()
    {
        QFETCH(bool, dicomdir);
        QFETCH(QColor, background);
        const QString folder = NewFolder();
        // Both trees are built whatever the row asks for, and the row picks which one is checked.
        DicomdirFixture fixture(folder, true);
        UI::CFolderView folderView;
        folderView.FillTree({"data", kNoFileId}, {{"a.dcm", 1}, {"b.dcm", 2}});
        folderView.resize(300, 400);
        folderView.show();
        // The cast gives both branches the one type QWidget*, since the two views have different
        // classes.
        QWidget* view = dicomdir ? static_cast<QWidget*>(&fixture.view) : &folderView;
        UI::CTreeControl* tree = dicomdir ? fixture.view.GetTree() : folderView.GetTree();
        QCOMPARE(tree->palette().color(QPalette::Base), background);
        QCOMPARE(tree->palette().color(QPalette::Text), QColor(0xFF, 0xFF, 0xFF));
        // The line colour is the COLORREF 0xE6E696 read as red 0x96, green 0xE6, blue 0xE6.
        QCOMPARE(tree->GetLineColor(), QColor(0x96, 0xE6, 0xE6));
        // Checking painted pixels as well as the palette shows the colours reach the screen, not
        // only the widget's settings.
        QVERIFY(ShowsColour(tree, background));
        QVERIFY(ShowsColour(tree, QColor(0x96, 0xE6, 0xE6)));
        // The tree sits one pixel inside its view on every side, leaving a one-pixel border around
        // it.
        QCOMPARE(tree->geometry(), view->rect().adjusted(1, 1, -1, -1));
    }

    void dicomdirTreeShowsEveryRecordExpanded()
    {
        DicomdirFixture fixture(NewFolder(), true);
        QTreeWidget* tree = fixture.view.GetTree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* patient = tree->topLevelItem(0);
        QCOMPARE(patient->text(0), QString("Doe^Jane"));
        QTreeWidgetItem* series = patient->child(0)->child(0);
        // A study without a description is labelled "Study: unknown desc" and a series without one
        // "Series".
        QCOMPARE(patient->child(0)->text(0), QString("Study: unknown desc"));
        QCOMPARE(series->text(0), QString("Series"));
        QVERIFY(patient->isExpanded() && patient->child(0)->isExpanded() && series->isExpanded());
        // IM2 is the third image, after SUB\IM9 and IM1, since records keep the DICOMDIR's order.
        QCOMPARE(series->child(2)->text(0), QString("IM2"));
        // Walks the core's nodes from the patient through study and series to the third image;
        // FindItem must map that node's tree handle back to the same widget item.
        const auto& node = *fixture.core.GetRootNodes().front()->children.front()->children.front()->children.at(2);
        QCOMPARE(fixture.view.FindItem(node.treeItem), series->child(2));
    }

    void dicomdirTreeClicksSelectFiles_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QStringList>("selectedFiles");
        QTest::addColumn<QString>("selection");
        // A click on the patient moves to its first image that has a file, IM1, passing over
        // SUB\IM9, which has none, and the tree's selection moves there too.
        QTest::newRow("patient moves to its first file") << QStringList{"Doe^Jane"} << QStringList{"IM1"} << "IM1";
        QTest::newRow("image once") << QStringList{"IM2"} << QStringList{"IM2"} << "IM2";
        QTest::newRow("selected image again") << QStringList{"IM2", "IM2"} << QStringList{"IM2", "IM2"} << "IM2";
        // Clicking Series selects IM1 through the same move, and clicking IM1 afterwards sends IM1
        // again.
        QTest::newRow("resolved leaf again") << QStringList{"Series", "IM1"} << QStringList{"IM1", "IM1"} << "IM1";
        // An image record whose file was not found sends kNoFileId while the record itself stays
        // selected.
        QTest::newRow("image elsewhere no file") << QStringList{"SUB\\IM9"} << QStringList{""} << "SUB\\IM9";
        QTest::newRow("elsewhere nothing") << QStringList{"IM2", ""} << QStringList{"IM2"} << "IM2";
        // A Control click on the selected image does not clear its selection and still sends it
        // again.
        QTest::newRow("ctrl click keeps the selection") << QStringList{"IM2", "ctrl:IM2"} << QStringList{"IM2", "IM2"}
                                                        << "IM2";
    }

    void dicomdirTreeClicksSelectFiles()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QStringList, selectedFiles);
        QFETCH(QString, selection);
        DicomdirFixture fixture(NewFolder(), true);
        for (const QString& label : clicks)
            Click(fixture.view.GetTree(), label);
        QList<int> expected;
        for (const QString& name : selectedFiles)
            expected.append(name.isEmpty() ? kNoFileId : fixture.IdOf(name.toUtf8().constData()));
        QCOMPARE(QList<int>(fixture.target.selectedIds.begin(), fixture.target.selectedIds.end()), expected);
        QCOMPARE(fixture.Selected(), selection);
    }

    void firstRecordCommandSelectsOnce_data()
    {
        QTest::addColumn<bool>("withFiles");
        QTest::addColumn<QString>("selection");
        QTest::newRow("resolved") << true << "IM1";
        QTest::newRow("unresolved") << false << "Doe^Jane";
    }

    void firstRecordCommandSelectsOnce()
    {
        QFETCH(bool, withFiles);
        QFETCH(QString, selection);
        const QString folder = NewFolder();
        // In the unresolved case the folder holds one image, but under a name no record names, so
        // no record finds a file.
        if (!withFiles)
            ImageFile().WriteTo(std::filesystem::path(folder.toStdString()) / "OTHER");
        DicomdirFixture fixture(folder, withFiles);
        Command::CCmdSelectDdirRecord command;
        command.operation = Command::CCmdSelectDdirRecord::kFirstRoot;
        // kFirstRoot must send exactly one command: IM1's id when it resolves, otherwise kNoFileId
        // with the patient left selected.
        QCOMPARE(fixture.core.OnSelectDdirRecord(&command), S_OK);
        QCOMPARE(fixture.target.selectedIds.size(), 1u);
        QCOMPARE(fixture.target.selectedIds.front(), withFiles ? fixture.IdOf("IM1") : kNoFileId);
        QCOMPARE(fixture.Selected(), selection);
    }

    void dicomdirTreeOfTinyAlphaResolvesNothing()
    {
        // VELTRASCOPE_TESTDATA is the directory of the test data; the folder is opened as it is on
        // disk.
        DicomdirFixture fixture(VELTRASCOPE_TESTDATA "/dicomdir/TINY_ALPHA");
        QTreeWidget* tree = fixture.view.GetTree();
        // One top-level item per root node of the core, and at least one.
        QCOMPARE(tree->topLevelItemCount(), static_cast<int>(fixture.core.GetRootNodes().size()));
        QVERIFY(tree->topLevelItemCount() > 0);
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        Command::CCmdSelectDdirRecord command;
        command.operation = Command::CCmdSelectDdirRecord::kFirstRoot;
        QCOMPARE(fixture.core.OnSelectDdirRecord(&command), S_OK);
        // None of that DICOMDIR's records resolves to a file, so the first-root command sends only
        // kNoFileId and selects the first root.
        QCOMPARE(fixture.target.selectedIds, std::vector<int>{kNoFileId});
        QCOMPARE(fixture.Selected(), tree->topLevelItem(0)->text(0));
    }

    void dicomdirTreeShowsItsToolTip()
    {
        DicomdirFixture fixture(NewFolder(), true);
        QTreeWidget* tree = fixture.view.GetTree();
        QCOMPARE(tree->toolTip(), QString("This is tooltip"));
        const QPoint at = tree->visualItemRect(tree->topLevelItem(0)).center();
        // A tool tip event is sent straight to the viewport at the item's centre, as a hover would
        // send it.
        QHelpEvent hover(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &hover);
        // The tool tip may appear only after the event loop runs, so the text is polled until it
        // matches or the wait times out.
        QTRY_COMPARE(QToolTip::text(), QString("This is tooltip"));
    }

    // A name that runs out of the pane shows whole in a tooltip, in either tree; over an item that fits the
    // "Files" tree shows none and the DICOMDIR tree its own.
    void cutItemsShowTheirWholeTextInATooltip_data()
    {
        QTest::addColumn<bool>("dicomdir");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tooltip");
        const QString longName = "CT.1.2.840.113619.2.55.3.604688119.971.1234567890.123.dcm";
        QTest::newRow("long file name in a narrow pane") << false << 160 << longName << longName;
        QTest::newRow("long file name in a wide pane") << false << 900 << longName << QString();
        QTest::newRow("short file name") << false << 160 << "a.dcm" << QString();
        QTest::newRow("cut record") << true << 120 << "Study: unknown desc" << "Study: unknown desc";
        // IM1 fits at 120 pixels, so the DICOMDIR tree shows its own tool tip text instead of the
        // item's.
        QTest::newRow("record that fits") << true << 120 << "IM1" << "This is tooltip";
    }

    void cutItemsShowTheirWholeTextInATooltip()
    {
        QFETCH(bool, dicomdir);
        QFETCH(int, width);
        QFETCH(QString, label);
        QFETCH(QString, tooltip);
        // Any tool tip left from an earlier row is hidden first, and the test waits until it is
        // gone, so it cannot pass for this row's.
        QToolTip::hideText();
        QTRY_COMPARE(QToolTip::text(), QString());
        const QString longName = "CT.1.2.840.113619.2.55.3.604688119.971.1234567890.123.dcm";
        EitherTree shown;
        QVERIFY(ShowTree(shown, dicomdir, width, {{"a.dcm", 1}, {longName.toStdString(), 2}}));
        QTreeWidget* tree = shown.tree;
        QTreeWidgetItem* item = FindLabel(tree, label);
        QVERIFY(item);
        const QPoint at = tree->visualItemRect(item).center();
        QHelpEvent hover(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(tree->viewport(), &hover);
        // Absence cannot be polled for, so the events are processed once and the tool tip must
        // then still be empty.
        if (tooltip.isEmpty()) {
            QCoreApplication::processEvents();
            QCOMPARE(QToolTip::text(), QString());
        } else {
            QTRY_COMPARE(QToolTip::text(), tooltip);
        }
    }

    // Names are shown whole in either tree: an item wider than the pane makes the tree scroll sideways, and
    // scrolled to the right the item's end is in view; a tree whose items fit has no horizontal scroll bar. Four
    // long names that differ only at their end stay told apart.
    void longNamesScrollSidewaysInsteadOfBeingCut_data()
    {
        QTest::addColumn<bool>("dicomdir");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("long file name in a narrow pane") << false << 160 << kLongNames[3] << true;
        QTest::newRow("long file name in a wide pane") << false << 900 << kLongNames[3] << false;
        QTest::newRow("long record in a narrow pane") << true << 100 << "Study: unknown desc" << true;
        QTest::newRow("records in a wide pane") << true << 400 << "Study: unknown desc" << false;
    }

    void longNamesScrollSidewaysInsteadOfBeingCut()
    {
        QFETCH(bool, dicomdir);
        QFETCH(int, width);
        QFETCH(QString, label);
        QFETCH(bool, scrolls);
        std::vector<ViewManagement::CFolderFileEntry> entries{{"a.dcm", 1}};
        // The size is read before each push, so a.dcm has id 1 and the four long names ids 2 to 5.
        for (const QString& name : kLongNames)
            entries.push_back({name.toStdString(), static_cast<int>(entries.size()) + 1});
        EitherTree shown;
        QVERIFY(ShowTree(shown, dicomdir, width, entries));
        QTreeWidget* tree = shown.tree;
        QTreeWidgetItem* item = FindLabel(tree, label);
        QVERIFY(item);
        // The scroll bar appears only when some item is wider than the pane; in both cases the
        // item must not be cut.
        QTRY_COMPARE(tree->horizontalScrollBar()->isVisible(), scrolls);
        QVERIFY(!IsElided(tree, item));
        // Scrolled fully right, the item's right edge has to lie inside the viewport, so its last
        // characters, the only ones that tell the four names apart, are in view.
        tree->horizontalScrollBar()->setValue(tree->horizontalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QVERIFY(tree->visualItemRect(item).right() < tree->viewport()->width());
    }

    // The tree widens to a long name further down when it is scrolled into view, and a tree filled again with
    // short names fits its pane again.
    void aLongNameFurtherDownWidensTheTreeWhenItIsShown()
    {
        FolderFixture fixture;
        fixture.view.resize(160, 300);
        std::vector<ViewManagement::CFolderFileEntry> entries = Files(2000, IdOrder::FollowsRows);
        // Row 1500 gets id 1501, since the ids follow the rows, and it is the only long name.
        entries[1500].name = kLongNames[0].toStdString();
        fixture.view.FillTree({"data", kNoFileId}, entries);
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.view));
        QTreeWidget* tree = fixture.view.GetTree();
        // At first no scroll bar: the long name lies far below the rows in view, so the tree is
        // only as wide as the short names shown.
        QTRY_VERIFY(!tree->horizontalScrollBar()->isVisible());

        // Marking the long name scrolls it into view, and only then does the tree widen to it and
        // show the scroll bar.
        fixture.core.ShowCurrentFile(1501);
        QTreeWidgetItem* item = tree->currentItem();
        QVERIFY(item);
        QCOMPARE(item->text(0), kLongNames[0]);
        QTRY_VERIFY(tree->horizontalScrollBar()->isVisible());
        QVERIFY(!IsElided(tree, item));

        // Filled again with three short names, the tree has to drop the width it took for the long
        // one.
        fixture.view.FillTree({"data", kNoFileId}, Files(3, IdOrder::FollowsRows));
        QTRY_VERIFY(!tree->horizontalScrollBar()->isVisible());
    }

    void windowsForgetTheirCoreWhenItIsDestroyed()
    {
        UI::CFolderView view;
        view.FillTree({"data", kNoFileId}, {{"a.dcm", 1}});
        view.resize(300, 400);
        view.show();
        {
            // The core is linked both ways and then destroyed at the end of this block, before the
            // click below.
            ViewManagement::CFolderViewCore core;
            core.SetWindow(&view);
            view.SetCore(&core);
        }
        // The click must not reach the destroyed core, yet the tree still selects the item it was
        // clicked on.
        Click(view.GetTree(), "a.dcm");
        QCOMPARE(view.GetTree()->selectedItems().size(), 1);
    }
};

// QTEST_MAIN makes a QApplication here, as the views are widgets.
QTEST_MAIN(CTreeViewsTest)
#include "CTreeViewsTest.moc"
