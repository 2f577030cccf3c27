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

}  // namespace

int main(int argc, char** argv)
{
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
