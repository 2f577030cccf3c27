// QtBenchmarkMain: the main of the benchmarks that drive the viewer's windows, offscreen unless
// QT_QPA_PLATFORM says otherwise, with every message box written to standard error instead of waiting
// for a user.
#include "platform/PlatformSinks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    PlatformSinks::SetMessageBoxSink([](const std::string& text, UINT) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return 1;
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
