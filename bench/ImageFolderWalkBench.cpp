// Stepping through a large folder of image files as the viewer does, and dragging a window slider over a large image.
//
// SelectImagesOneAfterAnother: 2,000 generated native 512 x 512 16-bit images (written by the project's
// writer), each selected in turn through the view manager with the header and image panes offscreen: the
// select-file command loads the header into the header window and renders frame 0 into the image view,
// which paints before the next selection. One iteration is one selection. Counters: the open descriptors
// of the process after the last selection minus after the first (all, and those naming regular files),
// the growth of the resident size from the 100th to the last selection, and how many selections showed no
// image. Peak memory is per process: run the benchmark in a process of its own.
//
// SelectImagesFrom: a folder of 20,000 small images, with the "Files" tree shown as well, which marks
// each selected file and scrolls to it. One iteration is one selection, of the files from the given place
// on (the 100th to the 199th, or the 19,900th to the 19,999th), so that the two places compare the cost of
// a step at the beginning and near the end of the folder.
//
// StartToIdle: the viewer's main window, started offscreen on the same 20,000 files with FL= the first or
// the last of them, from the creation of the application until its event loop has nothing left to do
// (the folder scanned, both trees filled, the file shown and painted). The generated folders are written
// once per process and shared by the cases that use them.
//
// LevelDrag: one 2048 x 2048 16-bit image shown at its own full window in the image window, and a handle of
// a window slider dragged by one step 200 times, each step sent as the ribbon sends a slider move (a window
// request with the positions of both sliders). Dragging the L handle changes nothing, as every start clamps
// to 0 under the full window; dragging the W handle narrows the window at each step, which renders the
// frame again and paints it. One iteration is one drag of 200 steps from the full window; compare the CPU
// time of the two.
#include "GeneratedImageFolder.h"
#include "OffscreenViewer.h"
#include "app/CVeltrascopeApp.h"
#include "app/command/CCmdLut.h"
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdSelectFile.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/ui/DarkLook.h"
#include "app/view/CFrameViewCore.h"
#include "support/OpenDescriptors.h"
#include "support/ProcessMemory.h"
#include "support/TemporaryFolder.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFileCount = 2000;
constexpr unsigned kImageSize = 512;
// The resident size is first taken once this many files were shown, when the process has settled.
constexpr int kSettledSelections = 100;

constexpr int kLargeFileCount = 20000;
constexpr unsigned kSmallImageSize = 32;
// The selections timed from each place: the files from the place on.
constexpr int kStepsFromPlace = 100;

constexpr unsigned kDragImageSize = 2048;
constexpr int kDragSteps = 200;
constexpr int kFullWindowWidth = 0x10000;

// A 16-bit frame of size x size samples with a pattern of its own for each file.
std::vector<BYTE> Frame(unsigned size, int number)
{
    std::vector<unsigned> samples(std::size_t{size} * size);
    for (std::size_t index = 0; index < samples.size(); ++index)
        samples[index] = static_cast<unsigned>((index * 13 + static_cast<std::size_t>(number) * 101) & 0xFFFF);
    return TestSupport::SampleBytes(samples, 16);
}

// The name of file number: img00000.dcm and on.
std::string FileName(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "img%05d.dcm", number);
    return name;
}

// Each file's pixel description, with a window over all of the 16-bit samples.
TestSupport::SyntheticHeader ImageHeader(unsigned size)
{
    TestSupport::SyntheticHeader header;
    header.rows = size;
    header.columns = size;
    header.windowCenter = "32768";
    header.windowWidth = "40000";
    return header;
}

// The generated folders, each written once and removed at exit.
const GeneratedImageFolder& Folder()
{
    static const GeneratedImageFolder folder("veltrascope_folder_walk_", kFileCount, ImageHeader(kImageSize),
                                             FileName, [](int number) { return Frame(kImageSize, number); });
    return folder;
}

// One large image without a window of its own: it is shown at the full window.
const GeneratedImageFolder& DragFolder()
{
    TestSupport::SyntheticHeader header;
    header.rows = kDragImageSize;
    header.columns = kDragImageSize;
    static const GeneratedImageFolder folder("veltrascope_level_drag_", 1, header, FileName,
                                             [](int number) { return Frame(kDragImageSize, number); });
    return folder;
}

const GeneratedImageFolder& LargeFolder()
{
    static const GeneratedImageFolder folder("veltrascope_large_folder_", kLargeFileCount,
                                             ImageHeader(kSmallImageSize), FileName,
                                             [](int number) { return Frame(kSmallImageSize, number); });
    return folder;
}

// The open descriptors of the process: all of them, and those that name a regular file. Qt opens a few
// descriptors of its own (event file descriptors of its threads) while the panes paint.
struct Descriptors {
    double all = 0;
    double files = 0;
};

Descriptors OpenDescriptors()
{
    return {static_cast<double>(TestSupport::OpenDescriptors()),
            static_cast<double>(TestSupport::OpenFileDescriptors())};
}

// Opens the generated folder through the view manager and lists its files; false, with the benchmark skipped
// and the reason given, when the folder cannot be written or opened.
bool OpenFolder(benchmark::State& state, const GeneratedImageFolder& folder, OffscreenViewer& viewer,
                std::vector<FolderManagement::CDicomFileBase*>& files)
{
    if (!folder.Ok()) {
        state.SkipWithError("the generated folder cannot be written");
        return false;
    }
    Command::CCmdOpenFolder open;
    open.folder = folder.Path().c_str();
    if (FAILED(viewer.manager.ExecuteCommand(&open))) {
        state.SkipWithError("the generated folder does not open");
        return false;
    }
    QApplication::processEvents();
    viewer.folders.GetFiles(files);
    return true;
}

void SelectImagesOneAfterAnother(benchmark::State& state)
{
    OffscreenViewer viewer;
    std::vector<FolderManagement::CDicomFileBase*> files;
    if (!OpenFolder(state, Folder(), viewer, files))
        return;

    std::size_t selections = 0;
    int notShown = 0;
    Descriptors atFirst;
    double residentSettled = 0.0;
    for (auto _ : state) {
        Command::CCmdSelectFile select;
        select.fileId = files[selections % files.size()]->GetId();
        const Clock::time_point start = Clock::now();
        viewer.manager.ExecuteCommand(&select);
        QApplication::processEvents();  // the header list and the image view paint
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        ++selections;
        if (!viewer.manager.GetFrameCore()->IsImageShown())
            ++notShown;
        if (selections == 1)
            atFirst = OpenDescriptors();
        if (selections == static_cast<std::size_t>(kSettledSelections))
            residentSettled = TestSupport::ResidentMegabytes();
    }
    const Descriptors atLast = OpenDescriptors();
    state.counters["fd_growth"] = atLast.all - atFirst.all;
    state.counters["file_fd_growth"] = atLast.files - atFirst.files;
    state.counters["rss_growth_MB"] = TestSupport::ResidentMegabytes() - residentSettled;
    state.counters["peak_rss_MB"] = TestSupport::PeakResidentMegabytes();
    state.counters["not_shown"] = notShown;
    state.counters["selections"] = static_cast<double>(selections);
}

BENCHMARK(SelectImagesOneAfterAnother)
    ->Name("SelectImagesOneAfterAnother/2000x512x512")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFileCount);

void SelectImagesFrom(benchmark::State& state)
{
    UI::DarkLook::Apply(*qApp);  // the viewer's own look, in whose style the tree's rows are measured
    OffscreenViewer viewer;
    viewer.ShowFilePane();
    std::vector<FolderManagement::CDicomFileBase*> files;
    if (!OpenFolder(state, LargeFolder(), viewer, files))
        return;
    const auto first = static_cast<std::size_t>(state.range(0) - 1);
    if (files.size() != static_cast<std::size_t>(kLargeFileCount) || first + kStepsFromPlace > files.size()) {
        state.SkipWithError("the folder does not list every generated file");
        return;
    }

    std::size_t step = 0;
    int notShown = 0;
    for (auto _ : state) {
        Command::CCmdSelectFile select;
        select.fileId = files[first + step % kStepsFromPlace]->GetId();
        const Clock::time_point start = Clock::now();
        viewer.manager.ExecuteCommand(&select);
        QApplication::processEvents();  // the tree, the header list and the image view paint
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        ++step;
        if (!viewer.manager.GetFrameCore()->IsImageShown())
            ++notShown;
    }
    state.counters["not_shown"] = notShown;
}

BENCHMARK(SelectImagesFrom)
    ->Name("SelectImagesFrom/20000x32x32")
    ->ArgName("place")
    ->Arg(100)
    ->Arg(19900)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kStepsFromPlace);

enum class DragHandle { Level, Width };

HRESULT SetWindow(CViewMgr& manager, int level, int width)
{
    Command::CCmdLut command;
    command.operation = Command::CCmdLut::kSet;
    command.level = level;
    command.width = width;
    return manager.ExecuteCommand(&command);
}

void LevelDrag(benchmark::State& state, DragHandle handle)
{
    OffscreenViewer viewer;
    std::vector<FolderManagement::CDicomFileBase*> files;
    if (!OpenFolder(state, DragFolder(), viewer, files))
        return;
    Command::CCmdSelectFile select;
    select.fileId = files.front()->GetId();
    viewer.manager.ExecuteCommand(&select);
    QApplication::processEvents();
    const ViewManagement::CFrameViewCore& core = *viewer.manager.GetFrameCore();
    if (!core.IsImageShown()) {
        state.SkipWithError("the image is not shown");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        SetWindow(viewer.manager, 0, kFullWindowWidth);
        QApplication::processEvents();
        state.ResumeTiming();
        for (int step = 1; step <= kDragSteps; ++step) {
            const HRESULT set = handle == DragHandle::Level ? SetWindow(viewer.manager, step, kFullWindowWidth)
                                                            : SetWindow(viewer.manager, 0, kFullWindowWidth - step);
            if (FAILED(set) || !core.IsImageShown()) {
                state.SkipWithError("a window request fails");
                return;
            }
        }
        QApplication::processEvents();
    }
}

BENCHMARK_CAPTURE(LevelDrag, LHandle_NothingChanges_2048x2048, DragHandle::Level)
    ->MeasureProcessCPUTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelDrag, WHandle_WindowChanges_2048x2048, DragHandle::Width)
    ->MeasureProcessCPUTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// Runs the event loop until it would wait for something to happen.
void RunUntilIdle()
{
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    loop.exec();
}

void StartToIdle(benchmark::State& state)
{
    UI::DarkLook::Apply(*qApp);  // as the viewer's main applies it
    if (!LargeFolder().Ok()) {
        state.SkipWithError("the generated folder cannot be written");
        return;
    }
    // No saved workspace state of the user's places the window: every start is the same.
    static const TestSupport::TemporaryFolder settings("veltrascope_start_bench_");
    ::setenv("XDG_CONFIG_HOME", settings.Path().c_str(), 1);
    const std::string name = FileName(static_cast<int>(state.range(0)) - 1);
    const std::string commandLine = "FL=" + (LargeFolder().Path() / name).string();

    int notShown = 0;
    for (auto _ : state) {
        auto application = std::make_unique<CVeltrascopeApp>();
        application->InitInstance(commandLine);
        RunUntilIdle();
        state.PauseTiming();
        const FolderManagement::CDicomFileBase* shown = application->GetFolderManager()->GetCurrentFile();
        if (!shown || shown->GetName() != name || !application->GetViewManager()->GetFrameCore()->IsImageShown())
            ++notShown;
        application.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["not_shown"] = notShown;
}

BENCHMARK(StartToIdle)
    ->Name("StartToIdle/20000x32x32")
    ->ArgName("file")
    ->Arg(1)
    ->Arg(kLargeFileCount)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
