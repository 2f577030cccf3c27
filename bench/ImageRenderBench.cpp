// Rendering speed of image frames from file to 8-bit output: a synthetic multi-frame 1024 x 1024, 16-bit
// image, JPEG lossless and native, each frame mapped (and decoded) anew; reported in ms per frame. Also one
// cine step of the image view end to end, and a window change: the window table built again and the shown
// frame mapped through it, for a window inside the scaled domain (a slider drag) and for a file's window that
// reaches below stored 0 (a CT's lung window).
#include "support/SyntheticImage.h"
#include "app/command/CCmdCine.h"
#include "app/folder/CDicomImageFile.h"
#include "app/view/CFrameViewCore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSize = 1024;
constexpr unsigned kFrames = 8;

// A smooth 16-bit frame with noise of about eight bits that moves from frame to frame.
std::vector<BYTE> SyntheticFrame(unsigned frame)
{
    std::vector<unsigned> samples(static_cast<std::size_t>(kSize) * kSize);
    std::mt19937 random(2024 + frame);
    std::uniform_int_distribution<int> noise(-128, 127);
    for (unsigned y = 0; y < kSize; ++y) {
        for (unsigned x = 0; x < kSize; ++x) {
            const double wave = std::sin((x + 8.0 * frame) * 0.013) * std::cos(y * 0.021);
            samples[static_cast<std::size_t>(y) * kSize + x] =
                static_cast<unsigned>(std::clamp(32768 + static_cast<int>(20000 * wave) + noise(random), 0, 65535));
        }
    }
    return TestSupport::SampleBytes(samples, 16);
}

// The two files, written once into the temporary folder and removed at exit.
class SyntheticFiles {
public:
    SyntheticFiles()
    {
        folder_ = fs::temp_directory_path() / ("veltrascope_render_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        TestSupport::SyntheticHeader header;
        header.rows = kSize;
        header.columns = kSize;
        std::vector<std::vector<BYTE>> native;
        std::vector<std::vector<std::vector<BYTE>>> encoded;
        for (unsigned frame = 0; frame < kFrames; ++frame) {
            native.push_back(SyntheticFrame(frame));
            encoded.push_back({TestSupport::EncodeLosslessFrame(native.back(), kSize, kSize, 16)});
        }
        ok_ = TestSupport::WriteNativeImage(NativePath(), header, native) &&
              TestSupport::WriteEncapsulatedImage(LosslessPath(), header, encoded);
    }
    ~SyntheticFiles() { fs::remove_all(folder_); }

    bool Ok() const { return ok_; }
    std::string NativePath() const { return (folder_ / "native.dcm").string(); }
    std::string LosslessPath() const { return (folder_ / "lossless.dcm").string(); }

private:
    fs::path folder_;
    bool ok_ = false;
};

const SyntheticFiles& Files()
{
    static const SyntheticFiles files;
    return files;
}

void RenderFrames(benchmark::State& state, bool lossless)
{
    if (!Files().Ok()) {
        state.SkipWithError("the synthetic files cannot be written");
        return;
    }
    FolderManagement::CDicomImageFile file;
    file.SetPath(lossless ? Files().LosslessPath() : Files().NativePath());
    file.SetName("synthetic.dcm");
    if (file.Load() != S_OK || file.GetFrameCount() != kFrames) {
        state.SkipWithError("the synthetic file does not load");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        unsigned width = 0;
        unsigned height = 0;
        int stride = 0;
        BYTE* buffer = nullptr;
        unsigned frames = 0;
        if (file.GetFrameBuffer(frame, &width, &height, &stride, &buffer, &frames) != S_OK) {
            state.SkipWithError("a frame does not render");
            return;
        }
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
        frame = (frame + 1) % static_cast<int>(kFrames);
    }
    state.SetItemsProcessed(state.iterations());
}

// One cine tick of the image view: the next frame decoded, mapped through the window table and copied
// into the view's bitmap, as the user-interface thread does it at every tick.
void CineStep(benchmark::State& state)
{
    if (!Files().Ok()) {
        state.SkipWithError("the synthetic files cannot be written");
        return;
    }
    FolderManagement::CDicomImageFile file;
    file.SetPath(Files().LosslessPath());
    file.SetName("synthetic.dcm");
    ViewManagement::CFrameViewCore core;
    if (file.Load() != S_OK || file.AttachView(&core) != S_OK || core.Update(nullptr) != S_OK) {
        state.SkipWithError("the synthetic file is not shown");
        return;
    }
    Command::CCmdCine wholeLoop;
    wholeLoop.operation = Command::CCmdCine::kLoopAll;
    core.OnCine(&wholeLoop);
    Command::CCmdCine tick;
    tick.operation = Command::CCmdCine::kTick;
    for (auto _ : state) {
        if (core.OnCine(&tick) != S_OK) {
            state.SkipWithError("a cine step fails");
            break;
        }
        benchmark::DoNotOptimize(core.GetBitmap().data());
    }
    file.DetachAllViews();
    state.SetItemsProcessed(state.iterations());
}

// The shown native frame rendered again through a window that alternates between two starts.
void WindowChange(benchmark::State& state, int start, int width)
{
    if (!Files().Ok()) {
        state.SkipWithError("the synthetic files cannot be written");
        return;
    }
    FolderManagement::CDicomImageFile file;
    file.SetPath(Files().NativePath());
    file.SetName("synthetic.dcm");
    if (file.Load() != S_OK) {
        state.SkipWithError("the synthetic file does not load");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        file.SetWindow(start + 16 * (step++ % 2), width);
        unsigned columns = 0;
        unsigned rows = 0;
        int stride = 0;
        BYTE* buffer = nullptr;
        unsigned frames = 0;
        if (file.GetFrameBuffer(0, &columns, &rows, &stride, &buffer, &frames) != S_OK) {
            state.SkipWithError("the frame does not render");
            return;
        }
        benchmark::DoNotOptimize(buffer);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(CineStep)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrames, JpegLossless_16bit_1024x1024, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderFrames, Native_16bit_1024x1024, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowChange, InsideTheDomain, 10000, 20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowChange, ReachingBelowZero, -5216, 24000)->Unit(benchmark::kMillisecond);
