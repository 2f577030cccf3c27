// veltrascope: the viewer's entry point.
#include "app/CVeltrascopeApp.h"
#include "app/CMainFrame.h"
#include "app/ui/CQtMessageBox.h"
#include "app/ui/DarkLook.h"
#include "platform/PlatformSinks.h"
#include "platform/ScreenMetrics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <clocale>
#include <string>
#include <vector>

namespace {

void InstallSinks(CVeltrascopeApp& application)
{
    PlatformSinks::SetMessageBoxSink([&application](const std::string& text, UINT style) {
        UI::CQtMessageBox box(application.GetMainFrame(), CVeltrascopeApp::kProfileName, text, style);
        return box.Run();
    });
    PlatformSinks::SetBeepSink([](UINT) { QApplication::beep(); });
    ScreenMetrics::SetProvider([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? CSize{screen->geometry().width(), screen->geometry().height()} : CSize{};
    });
}

// On X11 Qt keeps the pixels of a new or grown window in shared memory that the X server hands over as a
// descriptor on the connection; with none to spare the descriptor is lost, and the connection with it, so the
// viewer would hang at the next window it opens (a message box, a menu). The pixels are sent over the connection
// instead.
void SendWindowPixelsOverTheConnection()
{
    qputenv("QT_XCB_NO_MITSHM", "1");
}

}  // namespace

int main(int argc, char** argv)
{
    SendWindowPixelsOverTheConnection();
    QApplication qtApplication(argc, argv);
    // Numbers are formatted and parsed in the C locale whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    UI::DarkLook::Apply(qtApplication);

    CVeltrascopeApp application;
    InstallSinks(application);
    // Each argument is kept whole, as the shell passed it.
    if (!application.InitInstance(std::vector<std::string>(argv + 1, argv + argc)))
        return 1;
    const int result = qtApplication.exec();
    PlatformSinks::SetMessageBoxSink({});
    return result;
}
