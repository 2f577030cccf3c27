// The main window without a display: ribbon content, its layout on narrow windows and the look of its
// disabled controls, status bar information, splitter and panes.
#include "app/CMainFrame.h"
#include "app/CMainSplitterWnd.h"
#include "app/CSplitterPane.h"
#include "app/command/CommandIds.h"
#include "app/ui/CBarMgr.h"
#include "app/ui/CRibbonBar.h"
#include "app/ui/CRibbonScrollArea.h"
#include "app/ui/DarkLook.h"

#include "ControlContrast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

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

        const auto inWindow = [&](const QWidget* widget) {
            return QRect(widget->mapTo(frame.get(), QPoint()), widget->size());
        };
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
            QVERIFY2(frame->rect().contains(inWindow(button)), qPrintable(name + " runs out of the window"));
            for (QWidget* other : shown) {
                QVERIFY2(other == button || !inWindow(other).intersects(inWindow(button)),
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
