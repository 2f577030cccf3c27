// The main window without a display: ribbon content, its layout on narrow windows and the look of its
// disabled controls, its key tips, its minimised state, status bar information, splitter and panes.
#include "app/CMainFrame.h"
#include "app/CMainSplitterWnd.h"
#include "app/CSplitterPane.h"
#include "app/command/CommandIds.h"
#include "app/ui/CBarMgr.h"
#include "app/ui/CRibbonBar.h"
#include "app/ui/CRibbonScrollArea.h"
#include "app/ui/DarkLook.h"

#include "ControlContrast.h"
#include "KeyTipBadges.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using TestSupport::InWindow;
using TestSupport::IsBeside;
using TestSupport::ShownBadge;
using TestSupport::ShownBadges;
using TestSupport::TapAlt;
using Level = ViewManagement::CKeyTipNavigator::Level;

void Pump()
{
    for (int i = 0; i < 5; ++i)  // the layout settles over a few rounds of posted layout requests
        QCoreApplication::processEvents();
}

QString Screenshot(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// Counts the layout requests that reach a widget.
class LayoutRequestCounter : public QObject {
public:
    explicit LayoutRequestCounter(QWidget* widget) { widget->installEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

}  // namespace

class CMainFrameTest : public QObject {
    Q_OBJECT

private:
    static std::unique_ptr<CMainFrame> MakeFrame(bool leftPaneHidden = false)
    {
        auto frame = std::make_unique<CMainFrame>(leftPaneHidden, [](CSplitterPane* left, CSplitterPane* right) {
            left->CreateTabs()->addTab(new QWidget, "Files");
            right->CreateTabs()->addTab(new QWidget, "Header");
        });
        frame->resize(1000, 700);
        frame->show();
        QCoreApplication::processEvents();
        return frame;
    }

    // The controls a user sees and works in the ribbon: buttons, check boxes, edit boxes, sliders,
    // labels and separators.
    static std::vector<QWidget*> RibbonControls(QWidget* ribbon)
    {
        std::vector<QWidget*> controls;
        for (QWidget* widget : ribbon->findChildren<QWidget*>()) {
            auto* frame = qobject_cast<QFrame*>(widget);
            const bool separator = frame && frame->frameShape() == QFrame::VLine;
            const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                                 qobject_cast<QSlider*>(widget) || qobject_cast<QLabel*>(widget) || separator;
            if (control && widget->isVisible())
                controls.push_back(widget);
        }
        return controls;
    }

    // The size a layout owes a control: its size hint within its own minimum and maximum size.
    static QSize OwedSize(const QWidget* control)
    {
        return control->sizeHint().expandedTo(control->minimumSize()).boundedTo(control->maximumSize());
    }

    // A frame as a user has it: shown and active at the width given and 768 pixels high, "Debug" removed, a line
    // edit in each pane and the keyboard focus in the left one; its ribbon minimised before it first shows when
    // asked, as RB=H does. Null when it does not become active.
    static std::unique_ptr<CMainFrame> MakeActiveFrame(int width = 1366, bool minimised = false)
    {
        auto frame = std::make_unique<CMainFrame>(false, [](CSplitterPane* left, CSplitterPane* right) {
            left->CreateTabs()->addTab(new QLineEdit, "Files");
            right->CreateTabs()->addTab(new QLineEdit, "Header");
        });
        UI::CBarMgr::RemoveDebugCategory();
        if (minimised)
            frame->GetRibbonBar()->ToggleMinimizeState();
        frame->resize(width, 768);
        frame->show();
        QApplication::setActiveWindow(frame.get());
        if (!QTest::qWaitForWindowActive(frame.get()))
            return nullptr;
        frame->GetLeftPane()->GetTabControl()->currentWidget()->setFocus();
        Pump();
        return frame;
    }

    static QLineEdit* LeftEdit(CMainFrame* frame)
    {
        return qobject_cast<QLineEdit*>(frame->GetLeftPane()->GetTabControl()->currentWidget());
    }

    static QTabBar* CategoryTabs(CMainFrame* frame)
    {
        return frame->GetRibbonBar()->findChild<QTabWidget*>("RibbonCategories")->tabBar();
    }

    // The badge of each key stands beside its element (a rectangle in the window).
    static void ExpectBadgesBeside(CMainFrame* frame, const std::vector<std::pair<QString, QRect>>& places)
    {
        for (const auto& [key, element] : places) {
            const UI::CKeyTipBadge* badge = ShownBadge(frame, key);
            QVERIFY2(badge, qPrintable("no badge " + key));
            QVERIFY2(IsBeside(badge, element), qPrintable(QString("badge %1 at %2,%3 %4x%5, its element at %6,%7 %8x%9")
                                                             .arg(key)
                                                             .arg(badge->x())
                                                             .arg(badge->y())
                                                             .arg(badge->width())
                                                             .arg(badge->height())
                                                             .arg(element.x())
                                                             .arg(element.y())
                                                             .arg(element.width())
                                                             .arg(element.height())));
        }
    }

    static std::vector<std::pair<QString, QRect>> HomePlaces(CMainFrame* frame)
    {
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        std::vector<std::pair<QString, QRect>> places;
        const std::pair<const char*, UINT> elements[] = {{"S", ID_VIEW_STATUS_BAR}, {"+", ID_ZOOM_MORE},
                                                         {"-", ID_ZOOM_LESS},       {"1", ID_ZOOM_1TO1},
                                                         {"F", ID_ZOOM_FILL},       {"P", ID_CINE_PREV},
                                                         {"N", ID_CINE_NEXT}};
        for (const auto& [key, id] : elements)
            places.emplace_back(key, InWindow(ribbon->ElementWidget(id)));
        return places;
    }

    static QString Geometry(const QWidget* widget)
    {
        return QString("%1,%2 %3x%4").arg(widget->x()).arg(widget->y()).arg(widget->width()).arg(widget->height());
    }

    // A menu item as the menu shows it: the menu opens, its picture is taken and it closes.
    static QImage MenuItemPicture(QMenu* menu, QAction* action, const QPoint& where)
    {
        menu->popup(where);
        Pump();
        const QImage item = menu->grab().toImage().copy(menu->actionGeometry(action));
        menu->close();
        Pump();
        return item;
    }

    // The lightest pixel of a picture: the brightest ink of a menu item's text on the dark menu.
    static int LightestInk(const QImage& image)
    {
        int lightest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                lightest = std::max(lightest, QColor::fromRgb(image.pixel(x, y)).lightness());
        }
        return lightest;
    }

    static const QStringList& HomeKeys()
    {
        static const QStringList keys{"S", "+", "-", "1", "F", "P", "N"};
        return keys;
    }

    static const QStringList& TopKeys()
    {
        static const QStringList keys{"F", "1", "2", "3", "4", "H", "A"};
        return keys;
    }

private slots:
    void initTestCase()
    {
        UI::DarkLook::Apply(*qApp);  // the viewer's own look, whose panel frames take room too
    }

    void narrowWindowsKeepEveryRibbonControlWholeAndReachable_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("800 pixels") << 800 << true;
        QTest::newRow("1024 pixels") << 1024 << true;
        QTest::newRow("1366 pixels, all panels fit") << 1366 << false;
    }

    void narrowWindowsKeepEveryRibbonControlWholeAndReachable()
    {
        QFETCH(int, width);
        QFETCH(bool, scrolls);
        auto frame = MakeFrame();
        UI::CBarMgr::RemoveDebugCategory();
        frame->resize(width, 768);
        QTRY_COMPARE(frame->width(), width);
        for (int i = 0; i < 5; ++i)  // the layout settles over a few rounds of posted layout requests
            QCoreApplication::processEvents();
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        auto* home = ribbon->findChild<UI::CRibbonScrollArea*>("Category_Home");
        QVERIFY(home);
        QCOMPARE(home->horizontalScrollBar()->isVisible(), scrolls);
        const QString screenshot =
            QDir(QCoreApplication::applicationDirPath()).filePath(QString("ribbon-%1.png").arg(width));
        QVERIFY(frame->grab().save(screenshot));

        const std::vector<QWidget*> controls = RibbonControls(ribbon);
        QVERIFY(controls.size() > 25);
        const auto name = [](const QWidget* control) {
            return QString("%1 %2").arg(control->objectName(), control->metaObject()->className());
        };
        for (QWidget* control : controls) {
            QVERIFY2(control->width() >= OwedSize(control).width(), qPrintable(name(control) + " is squeezed"));
            QVERIFY2(control->height() >= OwedSize(control).height(), qPrintable(name(control) + " is squeezed"));
            const QRect area(control->mapTo(ribbon, QPoint()), control->size());
            for (QWidget* other : controls) {
                const QRect otherArea(other->mapTo(ribbon, QPoint()), other->size());
                QVERIFY2(other == control || !area.intersects(otherArea),
                         qPrintable(name(control) + " overlaps " + name(other)));
            }
        }
        // Each control can be brought into view, whole, by scrolling the category.
        for (QWidget* control : controls) {
            const bool inCategory = home->isAncestorOf(control);
            QWidget* viewport = inCategory ? home->viewport() : static_cast<QWidget*>(frame.get());
            if (inCategory)
                home->ensureWidgetVisible(control, 0, 0);
            const QRect shown(control->mapTo(viewport, QPoint()), control->size());
            QVERIFY2(viewport->rect().contains(shown), qPrintable(name(control) + " cannot be brought into view"));
        }
        // With the keyboard alone: Tab from the first panel to the speed slider scrolls it into view.
        home->horizontalScrollBar()->setValue(0);
        auto* speed = ribbon->findChild<QSlider*>("ID_CINE_SPEED");
        ribbon->findChild<QLineEdit*>("ID_LUT_LEVEDIT")->setFocus();
        for (int press = 0; press < 20 && QApplication::focusWidget() != speed; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), speed);
        const QRect shown(speed->mapTo(home->viewport(), QPoint()), speed->size());
        QVERIFY(home->viewport()->rect().contains(shown));
    }

    // Every ribbon control the command enablers can disable: a disabled control is plainly dimmed, its
    // picture standing out from its face at most half as much as when enabled. A slider is told apart at any
    // position of its handle: at the start of its range, where the groove shows no fill, as in the middle.
    void disabledRibbonControlsAreDrawnDim_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::addColumn<int>("sliderPercent");  // where a slider's handle stands, in percent of its range
        const std::pair<const char*, UINT> controls[] = {
            {"Info", ID_SHOW_INFO},         {"Zoom in", ID_ZOOM_MORE},     {"Zoom out", ID_ZOOM_LESS},
            {"1:1", ID_ZOOM_1TO1},          {"Fit", ID_ZOOM_FILL},         {"LUT Reset", ID_LUT_RESET},
            {"First", ID_CINE_FIRST},       {"Previous", ID_CINE_PREV},    {"Next", ID_CINE_NEXT},
            {"Last", ID_CINE_LAST},         {"Play", ID_CINE_PLAY},        {"Stop", ID_CINE_STOP},
            {"Loop start", ID_CINE_LRANGE}, {"Loop end", ID_CINE_RRANGE},  {"Full loop", ID_CINE_FRANGE},
            {"Quick access Save", ID_FILE_SAVE}, {"Quick access Quick Print", ID_FILE_PRINT_DIRECT}};
        for (const auto& [name, id] : controls)
            QTest::newRow(name) << id << 0;
        QTest::newRow("Speed in the middle") << ID_CINE_SPEED << 50;
        QTest::newRow("Speed at 0") << ID_CINE_SPEED << 0;
        QTest::newRow("Speed at 100") << ID_CINE_SPEED << 100;
    }

    void disabledRibbonControlsAreDrawnDim()
    {
        QFETCH(UINT, id);
        QFETCH(int, sliderPercent);
        auto frame = MakeFrame();
        frame->resize(1366, 768);
        QCoreApplication::processEvents();
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        QWidget* control = ribbon->ElementWidget(id);
        if (auto* slider = qobject_cast<QSlider*>(control))
            slider->setValue(slider->minimum() + (slider->maximum() - slider->minimum()) * sliderPercent / 100);
        const auto contrast = [&](bool enabled) {
            ribbon->SetElementEnabled(id, enabled);
            return TestSupport::ShownContrast(frame.get(), control);
        };
        const int enabled = contrast(true);
        const int disabled = contrast(false);
        QVERIFY2(2 * disabled <= enabled, qPrintable(QString("enabled %1, disabled %2").arg(enabled).arg(disabled)));
    }

    // On a narrow window the quick access toolbar's overflow menu lists the buttons it has no room for, each enabled
    // or disabled as its button is. A disabled item is drawn as the disabled button is, in the dim ink: its text
    // stands out from the menu at most half as much as when enabled, and no pixel of it is lighter than that ink.
    void disabledItemsOfTheOverflowMenuAreDrawnDim_data()
    {
        QTest::addColumn<UINT>("id");
        QTest::newRow("Save") << ID_FILE_SAVE;
        QTest::newRow("Quick Print") << ID_FILE_PRINT_DIRECT;
    }

    void disabledItemsOfTheOverflowMenuAreDrawnDim()
    {
        QFETCH(UINT, id);
        auto frame = MakeFrame();
        UI::CBarMgr::RemoveDebugCategory();
        frame->resize(240, 600);
        Pump();
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        auto* overflow = ribbon->findChild<QToolButton*>("QuickAccessOverflow");
        QVERIFY(overflow && overflow->isVisible());
        const QString text = qobject_cast<QToolButton*>(ribbon->ElementWidget(id))->text();
        QAction* item = nullptr;
        for (QAction* action : overflow->menu()->actions()) {
            if (action->text() == text)
                item = action;
        }
        QVERIFY2(item, qPrintable(text + " is not in the overflow menu"));
        const auto picture = [&](bool enabled) {
            ribbon->SetElementEnabled(id, enabled);
            return MenuItemPicture(overflow->menu(), item, overflow->mapToGlobal(QPoint(0, overflow->height())));
        };
        const QImage enabled = picture(true);
        QVERIFY(item->isEnabled());
        const QImage disabled = picture(false);
        QVERIFY(!item->isEnabled());
        QVERIFY(disabled.save(Screenshot(QString("overflow-menu-disabled-%1.png").arg(text))));
        const int enabledInk = TestSupport::Contrast(enabled);
        const int disabledInk = TestSupport::Contrast(disabled);
        QVERIFY2(2 * disabledInk <= enabledInk,
                 qPrintable(QString("enabled %1, disabled %2").arg(enabledInk).arg(disabledInk)));
        QVERIFY2(LightestInk(disabled) <= UI::DarkLook::kDisabledInk.lightness(),
                 qPrintable(QString("lightest pixel %1").arg(LightestInk(disabled))));
    }

    // Any menu of the dark look draws a disabled item the same way.
    void disabledMenuItemsAreDrawnDim()
    {
        QMenu menu;
        QAction* enabledItem = menu.addAction("Quick Print");
        QAction* disabledItem = menu.addAction("Quick Print");
        disabledItem->setEnabled(false);
        const QImage enabled = MenuItemPicture(&menu, enabledItem, QPoint(100, 100));
        const QImage disabled = MenuItemPicture(&menu, disabledItem, QPoint(100, 100));
        const int enabledInk = TestSupport::Contrast(enabled);
        const int disabledInk = TestSupport::Contrast(disabled);
        QVERIFY2(2 * disabledInk <= enabledInk,
                 qPrintable(QString("enabled %1, disabled %2").arg(enabledInk).arg(disabledInk)));
        QVERIFY2(LightestInk(disabled) <= UI::DarkLook::kDisabledInk.lightness(),
                 qPrintable(QString("lightest pixel %1").arg(LightestInk(disabled))));
    }

    void ribbonShowsHomeAndDebugUntilDebugIsRemoved()
    {
        auto frame = MakeFrame();
        QCOMPARE(frame->GetCategoryNames().size(), 2u);
        QCOMPARE(frame->GetCategoryNames()[1], CString("Debug"));
        QVERIFY(UI::CBarMgr::FindRibbonElement(ID_DBG2));
        QCOMPARE(UI::CBarMgr::RemoveDebugCategory(), TRUE);
        const std::vector<CString> names = frame->GetCategoryNames();
        QCOMPARE(names.size(), 1u);
        QCOMPARE(names[0], CString("Home"));
        QVERIFY(!UI::CBarMgr::FindRibbonElement(ID_DBG2));
        QCOMPARE(UI::CBarMgr::RemoveDebugCategory(), FALSE);
    }

    void findsRibbonElementsByCommandId()
    {
        auto frame = MakeFrame();
        const UI::CRibbonElementRef speed = UI::CBarMgr::FindRibbonElement(ID_CINE_SPEED);
        QVERIFY(speed.IsSlider());
        speed.SetPos(40);
        QCOMPARE(speed.GetPos(), 40);
        auto* slider = frame->findChild<QSlider*>("ID_CINE_SPEED");
        QVERIFY(slider);
        QCOMPARE(slider->maximum(), 100);
        QCOMPARE(slider->value(), 40);

        const UI::CRibbonElementRef level = UI::CBarMgr::FindRibbonElement(ID_LUT_LEVEDIT);
        QVERIFY(level.IsEditBox());
        level.SetEditText("2048");
        QCOMPARE(level.GetEditText(), CString("2048"));
        QVERIFY(UI::CBarMgr::FindRibbonElement(ID_FILE_PRINT_DIRECT));  // the quick access toolbar counts
        QVERIFY(!UI::CBarMgr::FindRibbonElement(12345));
    }

    void buttonsCarryTheirStringTableTooltips()
    {
        auto frame = MakeFrame();
        auto* fill = frame->findChild<QToolButton*>("ID_ZOOM_FILL");
        QVERIFY(fill);
        QCOMPARE(fill->toolTip(), QString("<b>Fill View</b><br>Adjust zoom factor to fill view with the image"));
        auto* oneToOne = frame->findChild<QToolButton*>("ID_ZOOM_1TO1");
        QVERIFY(oneToOne->toolTip().contains("Ajust zoom factor"));
    }

    void statusInformationStandsInPlaceOfThePanes()
    {
        auto frame = MakeFrame();
        QVERIFY(UI::CBarMgr::SetStatusInformation("CT_small.dcm") == S_OK);
        QCOMPARE(frame->GetStatusInformation(), QString("CT_small.dcm"));
        QVERIFY(!frame->findChild<QLabel*>("StatusPane120")->isVisible());
        UI::CBarMgr::SetStatusInformation(nullptr);
        QCOMPARE(frame->GetStatusInformation(), QString());
        QVERIFY(frame->findChild<QLabel*>("StatusPane120")->isVisible());
        UI::CBarMgr::SetStatusText("extended");
        QCOMPARE(frame->GetPaneText(CMainFrame::kExtendedPane), QString("extended"));
    }

    // The image view sets the information at every frame of a cine; the same text again neither lays the
    // status bar out nor shows or hides a pane, also while a status tip has hidden the panes.
    void unchangedStatusInformationLeavesTheStatusBarAlone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("statusTip");
        QTest::newRow("file name") << "CT_small.dcm   Frame: 3/24" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("file name under a status tip") << "CT_small.dcm   Frame: 3/24" << true;
        QTest::newRow("empty under a status tip") << "" << true;
    }

    void unchangedStatusInformationLeavesTheStatusBarAlone()
    {
        QFETCH(QString, text);
        QFETCH(bool, statusTip);
        auto frame = MakeFrame();
        const QByteArray bytes = text.toUtf8();
        UI::CBarMgr::SetStatusInformation(bytes.constData());
        if (statusTip) {
            QStatusTipEvent tip("Open a folder");
            QCoreApplication::sendEvent(frame.get(), &tip);
        }
        QCoreApplication::processEvents();
        const QLabel* pane = frame->findChild<QLabel*>("StatusPane120");
        const bool paneShown = pane->isVisible();

        LayoutRequestCounter layouts(frame->statusBar());
        UI::CBarMgr::SetStatusInformation(bytes.constData());
        QCoreApplication::processEvents();
        QCOMPARE(layouts.count, 0);
        QCOMPARE(pane->isVisible(), paneShown);
        QCOMPARE(frame->GetStatusInformation(), text);
    }

    void leftColumnReturnsToItsWidthOnEveryResize()
    {
        auto frame = MakeFrame();
        frame->GetSplitter()->setSizes({400, 600});
        frame->resize(1200, 800);
        QCoreApplication::processEvents();
        QCOMPARE(frame->GetSplitter()->sizes().at(0), CMainFrame::kLeftColumnWidth);

        auto hidden = MakeFrame(true);
        QCOMPARE(hidden->GetSplitter()->sizes().at(0), 0);
        hidden->resize(900, 600);
        QCoreApplication::processEvents();
        QCOMPARE(hidden->GetSplitter()->sizes().at(0), 0);
    }

    void tabControlsFillTheirPanes()
    {
        auto frame = MakeFrame();
        for (CSplitterPane* pane : {frame->GetLeftPane(), frame->GetRightPane()}) {
            QVERIFY(pane->GetTabControl());
            QCOMPARE(pane->GetTabControl()->geometry(), pane->rect());
            QCOMPARE(pane->GetTabControl()->tabPosition(), QTabWidget::South);
        }
        QCOMPARE(frame->windowTitle(), QString("Quoralt Veltrascope"));
    }

    void acceleratorsMoveBetweenPanesAndPassOnCtrlN()
    {
        CMainFrame frame(false, [](CSplitterPane* left, CSplitterPane* right) {
            left->CreateTabs()->addTab(new QLineEdit, "Files");
            right->CreateTabs()->addTab(new QLineEdit, "Header");
        });
        frame.resize(1000, 700);
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QWidget* files = frame.GetLeftPane()->GetTabControl()->currentWidget();
        QWidget* header = frame.GetRightPane()->GetTabControl()->currentWidget();
        files->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), files);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), header);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), files);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), header);

        QSignalSpy commands(&frame, &CMainFrame::commandTriggered);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.at(0).at(0).value<UINT>(), ID_FILE_NEW);
    }

    void hiddenLeftPaneIsSkippedByF6()
    {
        CMainFrame frame(true, [](CSplitterPane* left, CSplitterPane* right) {
            left->CreateTabs()->addTab(new QLineEdit, "Files");
            right->CreateTabs()->addTab(new QLineEdit, "Header");
        });
        frame.show();
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QWidget* header = frame.GetRightPane()->GetTabControl()->currentWidget();
        header->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), header);
        frame.ActivateNextPane(1);
        QCOMPARE(QApplication::focusWidget(), header);
    }

    // Alt pressed and released alone shows a badge with its key beside each element of the top level; H shows
    // those of "Home"'s elements in their place; Escape goes back one level at a time. Meanwhile the keys do not
    // reach the pane that has the focus, and afterwards they do again.
    void tappedAltShowsTheTopLevelsKeyTipsAndHShowsHomes()
    {
        auto frame = MakeActiveFrame();
        QVERIFY(frame);
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        QLineEdit* edit = LeftEdit(frame.get());
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(ShownBadges(frame.get()).isEmpty());

        TapAlt(edit);
        QCOMPARE(ShownBadges(frame.get()), TopKeys());
        QTabBar* tabs = CategoryTabs(frame.get());
        ExpectBadgesBeside(frame.get(),
                           {{"F", InWindow(ribbon->findChild<QToolButton*>("ApplicationButton"))},
                            {"1", InWindow(ribbon->ElementWidget(ID_FILE_NEW))},
                            {"2", InWindow(ribbon->ElementWidget(ID_FILE_OPEN))},
                            {"3", InWindow(ribbon->ElementWidget(ID_FILE_SAVE))},
                            {"4", InWindow(ribbon->ElementWidget(ID_FILE_PRINT_DIRECT))},
                            {"H", InWindow(tabs, tabs->tabRect(0))},
                            {"A", InWindow(ribbon->ElementWidget(ID_APP_ABOUT))}});
        QVERIFY(frame->grab().save(Screenshot("key-tips-top.png")));

        QTest::keyClick(edit, Qt::Key_H);
        QCOMPARE(ShownBadges(frame.get()), HomeKeys());
        ExpectBadgesBeside(frame.get(), HomePlaces(frame.get()));
        QVERIFY(frame->grab().save(Screenshot("key-tips-home.png")));

        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(ShownBadges(frame.get()), TopKeys());
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(ShownBadges(frame.get()).isEmpty());
        QCOMPARE(ribbon->GetKeyTipLevel(), Level::Hidden);
        QCOMPARE(edit->text(), QString());
        QTest::keyClick(edit, Qt::Key_H);
        QCOMPARE(edit->text(), QString("h"));
        QVERIFY(ShownBadges(frame.get()).isEmpty());
    }

    // A disabled element's badge is drawn dim, and its key leaves the badges as they are; an enabled element's
    // key sends its command and hides them.
    void anElementsKeyRunsItOnlyWhenEnabled()
    {
        auto frame = MakeActiveFrame();
        QVERIFY(frame);
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        QSignalSpy commands(ribbon, &UI::CRibbonBar::commandTriggered);
        ribbon->SetElementEnabled(ID_CINE_NEXT, false);
        QWidget* focus = QApplication::focusWidget();
        TapAlt(focus);
        QTest::keyClick(focus, Qt::Key_H);
        QCOMPARE(ShownBadges(frame.get()), HomeKeys());
        QVERIFY(!ShownBadge(frame.get(), "N")->isEnabled());
        QVERIFY(ShownBadge(frame.get(), "P")->isEnabled());
        const int enabledInk = TestSupport::ShownContrast(frame.get(), ShownBadge(frame.get(), "P"));
        const int disabledInk = TestSupport::ShownContrast(frame.get(), ShownBadge(frame.get(), "N"));
        QVERIFY2(2 * disabledInk <= enabledInk, qPrintable(QString("%1 against %2").arg(disabledInk).arg(enabledInk)));
        QTest::keyClick(focus, Qt::Key_N);
        QCOMPARE(commands.count(), 0);
        QCOMPARE(ShownBadges(frame.get()), HomeKeys());

        ribbon->SetElementEnabled(ID_CINE_NEXT, true);
        QTest::keyClick(focus, Qt::Key_N);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.at(0).at(0).value<UINT>(), ID_CINE_NEXT);
        QVERIFY(ShownBadges(frame.get()).isEmpty());
        QCOMPARE(ribbon->GetKeyTipLevel(), Level::Hidden);
    }

    // Held Alt and a key act as at the top level, as before the badges: Alt+H, then N (which shows "Home"'s
    // badges in between), Alt+A, Alt+1. A key that only "Home" has does nothing at the top level.
    void heldAltWithAKeyActsAtTheTopLevel_data()
    {
        QTest::addColumn<QList<int>>("altKeys");  // pressed with Alt held
        QTest::addColumn<QList<int>>("keys");     // pressed after them
        QTest::addColumn<UINT>("command");        // 0: none
        QTest::addColumn<QStringList>("badges");  // shown at the end
        QTest::newRow("Alt+H, then N") << QList<int>{Qt::Key_H} << QList<int>{Qt::Key_N} << ID_CINE_NEXT
                                       << QStringList();
        QTest::newRow("Alt+H") << QList<int>{Qt::Key_H} << QList<int>{} << 0u << HomeKeys();
        QTest::newRow("Alt+H, then Alt+N") << QList<int>{Qt::Key_H, Qt::Key_N} << QList<int>{} << ID_CINE_NEXT
                                           << QStringList();
        QTest::newRow("Alt+A") << QList<int>{Qt::Key_A} << QList<int>{} << ID_APP_ABOUT << QStringList();
        QTest::newRow("Alt+1") << QList<int>{Qt::Key_1} << QList<int>{} << ID_FILE_NEW << QStringList();
        QTest::newRow("Alt+N") << QList<int>{Qt::Key_N} << QList<int>{} << 0u << QStringList();
    }

    void heldAltWithAKeyActsAtTheTopLevel()
    {
        QFETCH(QList<int>, altKeys);
        QFETCH(QList<int>, keys);
        QFETCH(UINT, command);
        QFETCH(QStringList, badges);
        auto frame = MakeActiveFrame();
        QVERIFY(frame);
        QSignalSpy commands(frame->GetRibbonBar(), &UI::CRibbonBar::commandTriggered);
        QWidget* focus = QApplication::focusWidget();
        for (int key : altKeys)
            QTest::keyClick(focus, static_cast<Qt::Key>(key), Qt::AltModifier);
        for (int key : keys)
            QTest::keyClick(focus, static_cast<Qt::Key>(key));
        QCOMPARE(commands.count(), command ? 1 : 0);
        if (command)
            QCOMPARE(commands.at(0).at(0).value<UINT>(), command);
        QCOMPARE(ShownBadges(frame.get()), badges);
        if (command)
            QCOMPARE(LeftEdit(frame.get())->text(), QString());
    }

    // F of the key tips opens the File menu, the badges gone before it shows; Escape closes the menu.
    void theKeyTipFOpensTheFileMenu()
    {
        auto frame = MakeActiveFrame();
        QVERIFY(frame);
        QWidget* focus = QApplication::focusWidget();
        TapAlt(focus);
        QStringList badgesInMenu{"not opened"};
        QString menuItems;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            badgesInMenu = ShownBadges(frame.get());
            for (QAction* action : menu->actions())
                menuItems += action->text() + ";";
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::keyClick(focus, Qt::Key_F);
        Pump();
        QCOMPARE(badgesInMenu, QStringList());
        QVERIFY2(menuItems.startsWith("&Open...;E&xit;"), qPrintable(menuItems));
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(frame->GetRibbonBar()->GetKeyTipLevel(), Level::Hidden);
    }

    // The badges go whichever way the user leaves them, from either level.
    void keyTipsHide_data()
    {
        QTest::addColumn<int>("showKey");  // Alt tapped, or F10
        QTest::addColumn<bool>("home");    // H pressed after it
        QTest::addColumn<QString>("way");
        for (const auto& [show, showName] : {std::pair{int(Qt::Key_Alt), "Alt"}, std::pair{int(Qt::Key_F10), "F10"}}) {
            for (bool home : {false, true}) {
                const QString level = QString(showName) + (home ? ", H: " : ": ");
                for (const char* way : {"Escape", "Alt", "F10", "a click in the pane", "a click on the ribbon",
                                        "another window", "Ctrl+N", "F6", "End"})
                    QTest::newRow(qPrintable(level + way)) << show << home << QString(way);
            }
        }
    }

    void keyTipsHide()
    {
        QFETCH(int, showKey);
        QFETCH(bool, home);
        QFETCH(QString, way);
        auto frame = MakeActiveFrame();
        QVERIFY(frame);
        QLineEdit* edit = LeftEdit(frame.get());
        QTest::keyClick(edit, static_cast<Qt::Key>(showKey));
        QCOMPARE(ShownBadges(frame.get()), TopKeys());
        if (home) {
            QTest::keyClick(edit, Qt::Key_H);
            QCOMPARE(ShownBadges(frame.get()), HomeKeys());
        }
        QWidget other;
        if (way == "Escape") {
            QTest::keyClick(edit, Qt::Key_Escape);
            if (home) {
                QCOMPARE(ShownBadges(frame.get()), TopKeys());
                QTest::keyClick(edit, Qt::Key_Escape);
            }
        } else if (way == "Alt") {
            TapAlt(edit);
        } else if (way == "F10") {
            QTest::keyClick(edit, Qt::Key_F10);
        } else if (way == "a click in the pane") {
            QTest::mouseClick(edit, Qt::LeftButton);
        } else if (way == "a click on the ribbon") {
            QTest::mouseClick(frame->GetRibbonBar()->ElementWidget(ID_LUT_LEVEDIT), Qt::LeftButton);
        } else if (way == "another window") {
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else if (way == "Ctrl+N") {
            QSignalSpy commands(frame.get(), &CMainFrame::commandTriggered);
            QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
            QCOMPARE(commands.count(), 1);  // the window's own shortcut
        } else if (way == "F6") {
            QTest::keyClick(edit, Qt::Key_F6);
            QCOMPARE(QApplication::focusWidget(), frame->GetRightPane()->GetTabControl()->currentWidget());
        } else if (way == "End") {
            edit->setText("text");
            edit->setCursorPosition(0);
            QTest::keyClick(edit, Qt::Key_End);
            QCOMPARE(edit->cursorPosition(), 4);  // the focus's own key
        }
        QVERIFY(ShownBadges(frame.get()).isEmpty());
        QCOMPARE(frame->GetRibbonBar()->GetKeyTipLevel(), Level::Hidden);
    }

    // On a window too narrow for all of "Home", a panel's key tip shows while the panel is not wholly in view:
    // its key scrolls the panel into view, where its elements' badges then stand.
    void aPanelsKeyTipBringsThePanelIntoView()
    {
        auto frame = MakeActiveFrame(800);
        QVERIFY(frame);
        auto* home = frame->findChild<UI::CRibbonScrollArea*>("Category_Home");
        QVERIFY(home && home->IsScrolling());
        home->horizontalScrollBar()->setValue(home->horizontalScrollBar()->maximum());
        Pump();
        QWidget* focus = QApplication::focusWidget();
        TapAlt(focus);
        QTest::keyClick(focus, Qt::Key_H);
        QStringList badges = ShownBadges(frame.get());
        QVERIFY2(badges.contains("V") && !badges.contains("S"), qPrintable(badges.join(' ')));
        QVERIFY(InWindow(home->viewport()).intersects(QRect(ShownBadge(frame.get(), "V")->geometry())));

        QTest::keyClick(focus, Qt::Key_V);
        auto* view = home->findChild<QWidget*>("Panel_View");
        QVERIFY(view);
        QVERIFY(InWindow(home->viewport()).contains(InWindow(view)));
        badges = ShownBadges(frame.get());
        QVERIFY2(!badges.contains("V") && badges.contains("S"), qPrintable(badges.join(' ')));
        ExpectBadgesBeside(frame.get(), {{"S", InWindow(frame->GetRibbonBar()->ElementWidget(ID_VIEW_STATUS_BAR))}});
        QCOMPARE(frame->GetRibbonBar()->GetKeyTipLevel(), Level::Category);
    }

    // Panels scrolled wholly out of view on the same side have their badges side by side at that edge of the
    // category, in the panels' order, none over another; so has a panel with only its last pixels in view beside
    // one out of view.
    void badgesOfPanelsOutOfViewStandSideBySide_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("zoomPixelsInView");  // 0: the category scrolled to its right end
        QTest::newRow("700 pixels, scrolled to the right end") << 700 << 0;
        QTest::newRow("800 pixels, the last 6 pixels of Zoom in view") << 800 << 6;
    }

    void badgesOfPanelsOutOfViewStandSideBySide()
    {
        QFETCH(int, width);
        QFETCH(int, zoomPixelsInView);
        auto frame = MakeActiveFrame(width);
        QVERIFY(frame);
        auto* home = frame->findChild<UI::CRibbonScrollArea*>("Category_Home");
        QVERIFY(home && home->IsScrolling());
        QWidget* zoom = home->findChild<QWidget*>("Panel_Zoom");
        QScrollBar* scroll = home->horizontalScrollBar();
        scroll->setValue(zoomPixelsInView ? zoom->geometry().right() + 1 - zoomPixelsInView : scroll->maximum());
        Pump();
        const QRect category = InWindow(home->viewport());
        QCOMPARE((InWindow(zoom) & category).width(), zoomPixelsInView);
        QWidget* focus = QApplication::focusWidget();
        TapAlt(focus);
        QTest::keyClick(focus, Qt::Key_H);
        const UI::CKeyTipBadge* view = ShownBadge(frame.get(), "V");
        const UI::CKeyTipBadge* zoomBadge = ShownBadge(frame.get(), "Z");
        QVERIFY2(view && zoomBadge, qPrintable(ShownBadges(frame.get()).join(' ')));
        QVERIFY(frame->grab().save(Screenshot(QString("key-tips-panels-out-of-view-%1.png").arg(width))));
        const QString where = QString("V at %1, Z at %2").arg(Geometry(view), Geometry(zoomBadge));
        QVERIFY2(view->geometry().right() < zoomBadge->x(), qPrintable(where));
        QVERIFY2(view->x() == category.left(), qPrintable(where));
        for (const UI::CKeyTipBadge* badge : {view, zoomBadge}) {
            QVERIFY2(badge->x() >= category.left() && badge->geometry().right() <= category.right() &&
                         badge->geometry().intersects(category),
                     qPrintable(where));
        }
    }

    // Badges of one row stand side by side in the order given, inside the window, each moved as little as that takes:
    // those placed at the same edge line up from it, one kSpacing after the other; one over no other keeps its place.
    void badgesOfOneRowStandSideBySide_data()
    {
        QTest::addColumn<QList<int>>("elements");  // the middle of each badge's element, left to right
        QTest::newRow("two at the left edge") << QList<int>{0, 0};
        QTest::newRow("two at the right edge") << QList<int>{299, 299};
        QTest::newRow("three at the right edge") << QList<int>{299, 299, 299};
        QTest::newRow("two at each edge") << QList<int>{0, 0, 299, 299};
        QTest::newRow("one at the left edge, one just beside it") << QList<int>{0, 3};
        QTest::newRow("two apart") << QList<int>{50, 150};
    }

    void badgesOfOneRowStandSideBySide()
    {
        QFETCH(QList<int>, elements);
        QWidget window;
        window.resize(300, 100);
        std::vector<UI::CKeyTipBadge*> row;
        std::vector<QRect> placed;
        for (int element : elements) {
            row.push_back(new UI::CKeyTipBadge(QString("VZ").at(row.size() % 2), &window));
            row.back()->PlaceBeside(QRect(element, 40, 1, 20));
            placed.push_back(row.back()->geometry());
        }
        UI::CKeyTipBadge::KeepApart(row);
        for (size_t index = 0; index < row.size(); ++index) {
            const QString where = QString("badge %1 at %2").arg(index).arg(Geometry(row[index]));
            QVERIFY2(window.rect().contains(row[index]->geometry()), qPrintable(where));
            QCOMPARE(row[index]->size(), placed[index].size());
            QCOMPARE(row[index]->y(), placed[index].y());
            const bool overlapped = std::any_of(placed.begin(), placed.end(), [&](const QRect& other) {
                return &other != &placed[index] && other.intersects(placed[index]);
            });
            if (!overlapped)
                QCOMPARE(row[index]->pos(), placed[index].topLeft());
            if (index == 0)
                continue;
            const int gap = row[index]->x() - (row[index - 1]->geometry().right() + 1);
            QVERIFY2(gap >= UI::CKeyTipBadge::kSpacing, qPrintable(where));
            if (placed[index].intersects(placed[index - 1]))
                QCOMPARE(gap, UI::CKeyTipBadge::kSpacing);
        }
    }

    // At outer window widths of 260 to 300 pixels the top row has no room for the whole quick access toolbar:
    // each of its buttons is shown whole or not at all, a button not shown is in the overflow menu, and File and
    // About always show.
    void theTopRowShowsEachButtonWholeOrInTheOverflowMenu_data()
    {
        QTest::addColumn<int>("outerWidth");
        QTest::addColumn<bool>("overflows");
        for (int width = 260; width <= 300; width += 10)
            QTest::newRow(qPrintable(QString("%1 pixels").arg(width))) << width << true;
        QTest::newRow("1366 pixels") << 1366 << false;
    }

    void theTopRowShowsEachButtonWholeOrInTheOverflowMenu()
    {
        QFETCH(int, outerWidth);
        QFETCH(bool, overflows);
        auto frame = MakeFrame();
        UI::CBarMgr::RemoveDebugCategory();
        // The offscreen platform's frame is 2 pixels wide on each side; the window keeps its minimum width.
        const int borders = frame->frameGeometry().width() - frame->width();
        frame->resize(outerWidth - borders, 600);
        Pump();
        QCOMPARE(frame->frameGeometry().width(), std::max(outerWidth, frame->minimumWidth() + borders));
        QVERIFY(frame->grab().save(Screenshot(QString("top-row-%1.png").arg(outerWidth))));
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        auto* overflow = ribbon->findChild<QToolButton*>("QuickAccessOverflow");
        QVERIFY(overflow && overflow->menu());

        std::vector<QWidget*> shown;
        QStringList notShown;
        for (const char* name : {"ApplicationButton", "QuickAccess_ID_FILE_NEW", "QuickAccess_ID_FILE_OPEN",
                                 "QuickAccess_ID_FILE_SAVE", "QuickAccess_ID_FILE_PRINT_DIRECT", "ID_APP_ABOUT",
                                 "QuickAccessOverflow"}) {
            auto* button = ribbon->findChild<QToolButton*>(name);
            QVERIFY2(button, name);
            if (button->isVisible())
                shown.push_back(button);
            else if (button != overflow)
                notShown << button->text();
        }
        for (QWidget* button : shown) {
            const QString name = button->objectName();
            QVERIFY2(button->size().expandedTo(button->sizeHint()) == button->size(), qPrintable(name + " is cut"));
            QVERIFY2(frame->rect().contains(InWindow(button)), qPrintable(name + " runs out of the window"));
            for (QWidget* other : shown) {
                QVERIFY2(other == button || !InWindow(other).intersects(InWindow(button)),
                         qPrintable(name + " overlaps " + other->objectName()));
            }
        }
        QVERIFY(ribbon->findChild<QToolButton*>("ApplicationButton")->isVisible());
        QVERIFY(ribbon->ElementWidget(ID_APP_ABOUT)->isVisible());
        QCOMPARE(overflow->isVisible(), overflows);
        QCOMPARE(!notShown.isEmpty(), overflows);
        QStringList listed;
        for (QAction* action : overflow->menu()->actions())
            listed << action->text();
        QCOMPARE(listed, notShown);

        // A command of the overflow menu is the button's own.
        if (overflows) {
            QSignalSpy commands(ribbon, &UI::CRibbonBar::commandTriggered);
            overflow->menu()->actions().last()->trigger();
            QCOMPARE(commands.count(), 1);
            QCOMPARE(commands.at(0).at(0).value<UINT>(), ID_FILE_PRINT_DIRECT);
        }
    }

    // A single click on "Home" of a minimised ribbon shows its panels over the window, below the tabs, without
    // moving the window's content; moving a slider there keeps them, a command chosen closes them.
    void aClickOnAMinimisedRibbonsTabShowsTheCategoryOverTheWindow()
    {
        auto frame = MakeActiveFrame();
        QVERIFY(frame);
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        ribbon->ToggleMinimizeState();
        Pump();
        const QRect content = InWindow(frame->GetSplitter());
        auto* home = frame->findChild<UI::CRibbonScrollArea*>("Category_Home");
        QVERIFY(!home->isVisible());
        QTabBar* tabs = CategoryTabs(frame.get());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        Pump();
        QVERIFY(ribbon->IsCategoryPopupOpen());
        QVERIFY(ribbon->IsMinimized());
        auto* popup = frame->findChild<QWidget*>("CategoryPopup");
        QVERIFY(popup && popup->isVisible());
        QVERIFY(popup->isAncestorOf(home) && home->isVisible());
        QCOMPARE(InWindow(frame->GetSplitter()), content);
        QVERIFY(InWindow(popup).top() >= InWindow(tabs).bottom());
        QVERIFY(InWindow(popup).intersects(content));
        for (UINT id : {ID_VIEW_STATUS_BAR, ID_ZOOM_MORE, ID_LUT_LEVSLIDER, ID_CINE_NEXT})
            QVERIFY2(InWindow(popup).contains(InWindow(ribbon->ElementWidget(id))), qPrintable(QString::number(id)));
        QVERIFY(frame->grab().save(Screenshot("minimised-ribbon-popup.png")));

        QSignalSpy commands(ribbon, &UI::CRibbonBar::commandTriggered);
        QWidget* level = ribbon->ElementWidget(ID_LUT_LEVSLIDER);
        level->setFocus();
        QTest::keyClick(level, Qt::Key_PageUp);
        QCOMPARE(commands.count(), 1);
        QVERIFY(ribbon->IsCategoryPopupOpen());

        QTest::mouseClick(ribbon->ElementWidget(ID_ZOOM_MORE), Qt::LeftButton);
        QCOMPARE(commands.count(), 2);
        QCOMPARE(commands.at(1).at(0).value<UINT>(), ID_ZOOM_MORE);
        QVERIFY(!ribbon->IsCategoryPopupOpen());
        QVERIFY(!popup->isVisible() && !home->isVisible());
        QVERIFY(ribbon->IsMinimized());
        QCOMPARE(InWindow(frame->GetSplitter()), content);
    }

    void theMinimisedRibbonsCategoryCloses_data()
    {
        QTest::addColumn<QString>("way");
        for (const char* way : {"Escape", "a click in the pane", "a click on Home", "another window", "a command"})
            QTest::newRow(way) << QString(way);
    }

    void theMinimisedRibbonsCategoryCloses()
    {
        QFETCH(QString, way);
        auto frame = MakeActiveFrame();
        QVERIFY(frame);
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        ribbon->ToggleMinimizeState();
        QTabBar* tabs = CategoryTabs(frame.get());
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        QVERIFY(ribbon->IsCategoryPopupOpen());
        QSignalSpy commands(ribbon, &UI::CRibbonBar::commandTriggered);
        QWidget other;
        if (way == "Escape") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (way == "a click in the pane") {
            QTest::mouseClick(LeftEdit(frame.get()), Qt::LeftButton);
        } else if (way == "a click on Home") {
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        } else if (way == "another window") {
            other.show();
            QApplication::setActiveWindow(&other);
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else if (way == "a command") {
            QTest::mouseClick(ribbon->ElementWidget(ID_VIEW_STATUS_BAR), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
            QCOMPARE(commands.count(), 1);
        }
        Pump();
        QVERIFY(!ribbon->IsCategoryPopupOpen());
        QVERIFY(!frame->findChild<UI::CRibbonScrollArea*>("Category_Home")->isVisible());
        QVERIFY(ribbon->IsMinimized());
        // The page is back on its tab: a click shows it again.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        QVERIFY(ribbon->IsCategoryPopupOpen());
        QVERIFY(frame->findChild<UI::CRibbonScrollArea*>("Category_Home")->isVisible());
    }

    // A double click (which starts as a single click) minimises the ribbon, which then shows nothing over the
    // window and lets the content move up, and restores it, which pushes the content down again.
    void aDoubleClickOnATabMinimisesAndRestoresTheRibbon()
    {
        auto frame = MakeActiveFrame();
        QVERIFY(frame);
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        auto* home = frame->findChild<UI::CRibbonScrollArea*>("Category_Home");
        QTabBar* tabs = CategoryTabs(frame.get());
        const auto doubleClick = [tabs] {
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
            QTest::mouseDClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
            Pump();
        };
        const int restoredTop = InWindow(frame->GetSplitter()).top();
        doubleClick();
        QVERIFY(ribbon->IsMinimized());
        QVERIFY(!ribbon->IsCategoryPopupOpen());
        QVERIFY(!home->isVisible());
        const int minimisedTop = InWindow(frame->GetSplitter()).top();
        QVERIFY(minimisedTop < restoredTop);

        doubleClick();
        QVERIFY(!ribbon->IsMinimized());
        QVERIFY(!ribbon->IsCategoryPopupOpen());
        QVERIFY(ribbon->isAncestorOf(home) && home->isVisible());
        QCOMPARE(InWindow(frame->GetSplitter()).top(), restoredTop);
    }

    // With the ribbon minimised, H shows "Home" over the window as a click does, with its badges; Escape closes it
    // and goes back to the top level; an element's key runs it and closes it.
    void keyTipsOfAMinimisedRibbonShowHomeOverTheWindow()
    {
        auto frame = MakeActiveFrame();
        QVERIFY(frame);
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        ribbon->ToggleMinimizeState();
        Pump();
        const QRect content = InWindow(frame->GetSplitter());
        QWidget* focus = QApplication::focusWidget();
        TapAlt(focus);
        QCOMPARE(ShownBadges(frame.get()), TopKeys());
        QTest::keyClick(focus, Qt::Key_H);
        QVERIFY(ribbon->IsCategoryPopupOpen());
        QCOMPARE(ShownBadges(frame.get()), HomeKeys());
        ExpectBadgesBeside(frame.get(), HomePlaces(frame.get()));
        QCOMPARE(InWindow(frame->GetSplitter()), content);
        QVERIFY(frame->grab().save(Screenshot("minimised-ribbon-key-tips.png")));

        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!ribbon->IsCategoryPopupOpen());
        QCOMPARE(ShownBadges(frame.get()), TopKeys());

        QSignalSpy commands(ribbon, &UI::CRibbonBar::commandTriggered);
        QTest::keyClick(focus, Qt::Key_H);
        QVERIFY(ribbon->IsCategoryPopupOpen());
        QTest::keyClick(focus, Qt::Key_N);
        QCOMPARE(commands.count(), 1);
        QCOMPARE(commands.at(0).at(0).value<UINT>(), ID_CINE_NEXT);
        QVERIFY(!ribbon->IsCategoryPopupOpen());
        QVERIFY(ShownBadges(frame.get()).isEmpty());
        QVERIFY(ribbon->IsMinimized());
    }

    // The minimised ribbon's category over the window shows all of "Home" at this width: its elements' badges stand
    // beside them, and the View and Zoom panels, wholly in view, have none. So it is when H opens the category of a
    // ribbon minimised before the window first showed (as with RB=H), and when a click on "Home" has just opened it.
    void aMinimisedRibbonsCategoryInViewHasNoPanelBadges_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("Alt, H") << false;
        QTest::newRow("a click on Home, Alt, H") << true;
    }

    void aMinimisedRibbonsCategoryInViewHasNoPanelBadges()
    {
        QFETCH(bool, click);
        auto frame = MakeActiveFrame(1366, true);
        QVERIFY(frame);
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        QVERIFY(ribbon->IsMinimized());
        QWidget* focus = QApplication::focusWidget();
        if (click) {
            QTabBar* tabs = CategoryTabs(frame.get());
            QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        }
        TapAlt(focus);
        QTest::keyClick(focus, Qt::Key_H);
        // A window destroyed with the category open over it and its badges shown would take the test program down.
        const auto closeCategory = qScopeGuard([ribbon] { ribbon->CloseCategoryPopup(); });
        QVERIFY(ribbon->IsCategoryPopupOpen());
        auto* home = frame->findChild<UI::CRibbonScrollArea*>("Category_Home");
        QVERIFY(frame->grab().save(Screenshot(QString("minimised-ribbon-key-tips-%1.png").arg(click ? "click" : "h"))));
        QCOMPARE(ShownBadges(frame.get()), HomeKeys());
        ExpectBadgesBeside(frame.get(), HomePlaces(frame.get()));
        for (const char* panel : {"Panel_View", "Panel_Zoom", "Panel_Cine"})
            QVERIFY2(InWindow(home->viewport()).contains(InWindow(home->findChild<QWidget*>(panel))), panel);
        QTest::keyClick(focus, Qt::Key_Escape);
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY(!ribbon->IsCategoryPopupOpen());
        QVERIFY(ShownBadges(frame.get()).isEmpty());
    }

    void minimizeStateToggles()
    {
        auto frame = MakeFrame();
        UI::CRibbonBar* ribbon = frame->GetRibbonBar();
        QVERIFY(!ribbon->IsMinimized());
        ribbon->ToggleMinimizeState();
        QVERIFY(ribbon->IsMinimized());
        ribbon->ToggleMinimizeState();
        QVERIFY(!ribbon->IsMinimized());
    }
};

QTEST_MAIN(CMainFrameTest)
#include "CMainFrameTest.moc"
