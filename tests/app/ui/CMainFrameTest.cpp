// The main window without a display: ribbon content, status bar information, splitter and panes.
#include "app/CMainFrame.h"
#include "app/CMainSplitterWnd.h"
#include "app/CSplitterPane.h"
#include "app/command/CommandIds.h"
#include "app/ui/CBarMgr.h"
#include "app/ui/CRibbonBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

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

private slots:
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
