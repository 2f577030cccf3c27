// Stepping through a large folder of image files as the viewer does: 2,000 generated native 512 x 512
// 16-bit images (written by the project's writer), each selected in turn through the view manager with
// the header and image panes offscreen: the select-file command loads the header into the header window
// and renders frame 0 into the image view, which paints before the next selection. One iteration is one
// selection. Counters: the open descriptors of the process after the last selection minus after the
// first (all, and those naming regular files), the growth of the resident size from the 100th to the last
// selection, and how many selections showed no image. Peak memory is per process: run the benchmark in a
// process of its own.
#include "GeneratedImageFolder.h"
#include "OffscreenViewer.h"
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdSelectFile.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/view/CFrameViewCore.h"
#include "support/ProcessMemory.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFileCount = 2000;
constexpr unsigned kImageSize = 512;
// The resident size is first taken once this many files were shown, when the process has settled.
constexpr int kSettledSelections = 100;

// A 16-bit frame with a pattern of its own for each file.
std::vector<BYTE> Frame(int number)
{
    std::vector<unsigned> samples(std::size_t{kImageSize} * kImageSize);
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
TestSupport::SyntheticHeader ImageHeader()
{
    TestSupport::SyntheticHeader header;
    header.rows = kImageSize;
    header.columns = kImageSize;
    header.windowCenter = "32768";
    header.windowWidth = "40000";
    return header;
}

// The generated folder, written once and removed at exit.
const GeneratedImageFolder& Folder()
{
    static const GeneratedImageFolder folder("veltrascope_folder_walk_", kFileCount, ImageHeader(), FileName, Frame);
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
    Descriptors open;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        ++open.all;
        if (fs::is_regular_file(entry.path(), ignored))
            ++open.files;
    }
    return open;
}

void SelectImagesOneAfterAnother(benchmark::State& state)
{
    if (!Folder().Ok()) {
        state.SkipWithError("the generated folder cannot be written");
        return;
    }
    OffscreenViewer viewer;
    Command::CCmdOpenFolder open;
    open.folder = Folder().Path().c_str();
    if (FAILED(viewer.manager.ExecuteCommand(&open))) {
        state.SkipWithError("the generated folder does not open");
        return;
    }
    QApplication::processEvents();
    std::vector<FolderManagement::CDicomFileBase*> files;
    viewer.folders.GetFiles(files);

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

}  // namespace
