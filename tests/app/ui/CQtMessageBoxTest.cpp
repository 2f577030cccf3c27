// The program's message box without a display: its answers, and its width against its title's.
#include "app/ui/CQtMessageBox.h"
#include "app/ui/DarkLook.h"
#include "platform/PlatformSinks.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Quoralt Veltrascope");

}  // namespace

class CQtMessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UI::DarkLook::Apply(*qApp); }

    // A window manager draws the title in a bold title font beside the buttons of its title bar; a box narrower
    // than that has its title cut in the middle.
    void theBoxIsAsWideAsItsTitleBarNeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<UINT>("style");
        QTest::newRow("a short error") << "Err 0x8047000d\n err opening file" << (MB_OK | MB_ICONERROR);
        QTest::newRow("one word") << "Done." << MB_OK;
        QTest::newRow("a question") << "Save?" << (MB_YESNO | MB_ICONQUESTION);
        QTest::newRow("a long text") << QString("Err 0x80470006\n Err loading file ").repeated(8) << MB_OK;
    }

    void theBoxIsAsWideAsItsTitleBarNeeds()
    {
        QFETCH(QString, text);
        QFETCH(UINT, style);
        UI::CQtMessageBox box(nullptr, kTitle, text.toStdString(), style);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCoreApplication::processEvents();
        QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        titleFont.setBold(true);
        const int title = QFontMetrics(titleFont).horizontalAdvance(kTitle);
        const int buttons = UI::CQtMessageBox::kTitleBarButtons * box.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        QVERIFY2(box.width() >= title + buttons,
                 qPrintable(QString("box %1, title %2, buttons %3").arg(box.width()).arg(title).arg(buttons)));
        // The box stays as wide once its layout is done again.
        box.adjustSize();
        QCoreApplication::processEvents();
        QVERIFY(box.width() >= title + buttons);
        box.close();
    }

    void answersAsTheCallerAsked_data()
    {
        QTest::addColumn<UINT>("style");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << MB_OK << int(QMessageBox::Ok) << IDOK;
        QTest::newRow("Yes") << MB_YESNO << int(QMessageBox::Yes) << IDYES;
        QTest::newRow("No") << MB_YESNO << int(QMessageBox::No) << IDNO;
    }

    void answersAsTheCallerAsked()
    {
        QFETCH(UINT, style);
        QFETCH(int, button);
        QFETCH(int, answer);
        UI::CQtMessageBox box(nullptr, kTitle, "Replace the file?", style);
        QTimer::singleShot(0, &box, [&] { box.button(static_cast<QMessageBox::StandardButton>(button))->click(); });
        QCOMPARE(box.Run(), answer);
    }
};

QTEST_MAIN(CQtMessageBoxTest)
#include "CQtMessageBoxTest.moc"
