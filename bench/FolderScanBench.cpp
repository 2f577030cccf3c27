// Opening a large folder as the viewer does: the folder manager's one-level scan of 20,000 small image
// files, each becoming an image file object. Reported: the scan time, the process's peak resident size
// (getrusage ru_maxrss) and the heap that the scanned folder's file objects hold (mallinfo2).
#include "GeneratedImageFolder.h"
#include "app/folder/CDicomFolderMgr.h"
#include "support/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

namespace {

constexpr int kFileCount = 20000;
constexpr unsigned kImageSize = 32;
constexpr double kMegabyte = 1024.0 * 1024.0;

// One frame of 32 x 32 16-bit samples, different for each file.
std::vector<BYTE> Frame(int number)
{
    std::vector<BYTE> pixels(std::size_t{kImageSize} * kImageSize * 2);
    for (std::size_t index = 0; index < pixels.size(); ++index)
        pixels[index] = static_cast<BYTE>((index * 7 + static_cast<std::size_t>(number)) & 0xFF);
    return pixels;
}

// The name of file number: ct0.dcm and on.
std::string FileName(int number)
{
    return "ct" + std::to_string(number) + ".dcm";
}

TestSupport::SyntheticHeader ImageHeader()
{
    TestSupport::SyntheticHeader header;
    header.rows = kImageSize;
    header.columns = kImageSize;
    return header;
}

// The folder of generated image files, made once and removed at exit.
const GeneratedImageFolder& Folder()
{
    static const GeneratedImageFolder folder("veltrascope_folder_scan_", kFileCount, ImageHeader(), FileName, Frame);
    return folder;
}

// Bytes in use from the heap, small blocks and mapped ones.
double HeapInUseMegabytes()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / kMegabyte;
}

void OpenLargeFolder(benchmark::State& state)
{
    if (!Folder().Ok()) {
        state.SkipWithError("the generated folder cannot be written");
        return;
    }
    double heldByFolder = 0.0;
    std::size_t listed = 0;
    for (auto _ : state) {
        const double heapBefore = HeapInUseMegabytes();
        auto manager = std::make_unique<FolderManagement::CDicomFolderMgr>();
        const HRESULT opened = manager->OpenFolder(Folder().Path().c_str());
        state.PauseTiming();
        std::vector<FolderManagement::CDicomFileBase*> files;
        manager->GetFiles(files);
        listed = files.size();
        heldByFolder = std::max(heldByFolder, HeapInUseMegabytes() - heapBefore);
        manager->CloseFolder();
        manager.reset();
        state.ResumeTiming();
        if (opened != S_OK || listed != static_cast<std::size_t>(kFileCount)) {
            state.SkipWithError("the folder scan does not list every generated file");
            return;
        }
    }
    state.counters["files"] = static_cast<double>(listed);
    state.counters["folder_heap_MB"] = heldByFolder;
    state.counters["peak_rss_MB"] = TestSupport::PeakResidentMegabytes();
}

}  // namespace

BENCHMARK(OpenLargeFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
