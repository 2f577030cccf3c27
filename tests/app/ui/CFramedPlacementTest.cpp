// The outer rectangle of a top-level window, its frame included, on a 1366 x 768 offscreen screen whose
// windows get a frame of 2 pixels on every side once their native window is made.
#include "app/ui/CFramedPlacement.h"

#include <QEvent>
#include <QRect>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

CRect ToCRect(const QRect& rect)
{
    return CRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

// Asks for the window's native window without making it: the window then has a handle whose frame is not
// known until the window is shown, as under a window manager that frames a window only once it is shown.
void AskForNativeWindow(QWidget& window)
{
    window.setAttribute(Qt::WA_NativeWindow);
}

// The geometry of a widget when it is first shown: the one its native window is made and mapped with.
class FirstShownGeometry : public QObject {
public:
    explicit FirstShownGeometry(QWidget& widget) { widget.installEventFilter(this); }

    std::optional<QRect> geometry;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !geometry)
            geometry = static_cast<QWidget*>(watched)->geometry();
        return false;
    }
};

}  // namespace

class CFramedPlacementTest : public QObject {
    Q_OBJECT

private slots:
    // A window placed while its frame is not known yet is placed again once it is: its outer rectangle is the
    // one asked for.
    void aFrameKnownLaterPlacesTheWindowAgain_data()
    {
        QTest::addColumn<QRect>("outer");
        QTest::newRow("top left corner") << QRect(0, 0, 800, 600);
        QTest::newRow("bottom right corner") << QRect(566, 168, 800, 600);
        QTest::newRow("inside the screen") << QRect(100, 50, 640, 480);
    }

    void aFrameKnownLaterPlacesTheWindowAgain()
    {
        QFETCH(QRect, outer);
        QWidget window;
        AskForNativeWindow(window);
        QVERIFY(window.windowHandle());
        QCOMPARE(window.windowHandle()->frameMargins(), QMargins());
        new UI::CFramedPlacement(&window, [outer](CSize) { return ToCRect(outer); });
        QCOMPARE(window.geometry(), outer);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowHandle()->frameMargins(), QMargins(2, 2, 2, 2));
        QCOMPARE(window.frameGeometry(), outer);
    }

    // A window whose minimum size is larger than asked is placed at the rectangle asked for its smallest outer
    // size, its minimum size with its frame, whether the frame is known when it is placed or only later.
    void aWindowIsPlacedAtTheSizeItTakes_data()
    {
        QTest::addColumn<bool>("frameKnownLater");
        QTest::newRow("frame known at once") << false;
        QTest::newRow("frame known later") << true;
    }

    void aWindowIsPlacedAtTheSizeItTakes()
    {
        QFETCH(bool, frameKnownLater);
        QWidget window;
        window.setMinimumSize(700, 500);
        if (frameKnownLater) {
            AskForNativeWindow(window);
        } else {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // At the bottom right corner of the screen, 273 x 153 (a fifth of the screen each way) or larger.
        std::vector<QSize> asked;
        new UI::CFramedPlacement(&window, [&asked](CSize smallest) {
            asked.emplace_back(smallest.cx, smallest.cy);
            const int width = std::max(273, smallest.cx);
            const int height = std::max(153, smallest.cy);
            return CRect{1366 - width, 768 - height, 1366, 768};
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!asked.empty());
        QCOMPARE(asked.back(), QSize(704, 504));
        QCOMPARE(window.frameGeometry(), QRect(662, 264, 704, 504));
    }

    // A window placed before it is first shown, whose minimum size its layout gives it, is shown at once at
    // the place and size it keeps, aligned at its minimum size with its frame: the offscreen platform knows the
    // frame once the native window is made, just before the window is shown. (A window manager that frames the
    // window later moves it once more.)
    void aWindowPlacedBeforeItIsShownIsShownWhereItIsPlaced()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* content = new QWidget;
        content->setMinimumSize(700, 500);
        layout->addWidget(content);
        const FirstShownGeometry shown(window);
        QVERIFY(!window.windowHandle());
        new UI::CFramedPlacement(&window, [](CSize smallest) {
            const int width = std::max(273, smallest.cx);
            const int height = std::max(153, smallest.cy);
            return CRect{1366 - width, 768 - height, 1366, 768};
        });
        const QSize minimum = window.minimumSize();
        QVERIFY2(minimum.width() >= 700 && minimum.height() >= 500,
                 qPrintable(QString("minimum %1 x %2").arg(minimum.width()).arg(minimum.height())));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.minimumSize(), minimum);
        const QSize framed = minimum + QSize(4, 4);
        QCOMPARE(window.frameGeometry(), QRect(QPoint(1366 - framed.width(), 768 - framed.height()), framed));
        QVERIFY(shown.geometry);
        QCOMPARE(*shown.geometry, window.geometry());
    }
};

QTEST_MAIN(CFramedPlacementTest)
#include "CFramedPlacementTest.moc"
