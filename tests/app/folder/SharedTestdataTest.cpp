// Takes every file of the shared real-world test folders through the folder manager and the file objects.
#include "app/folder/CDicomFolderMgr.h"

#include "DicomFileBytes.h"
#include "app/folder/CDicomImageFile.h"
#include "app/utility/ResultCodes.h"
#include "support/DicomPixelData.h"
#include "support/RenderedFrame.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

#include <cstdlib>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using FolderManagement::CDicomFileBase;
using FolderManagement::CDicomFolderMgr;
using FolderManagement::CDicomImageFile;

const fs::path kTestdata = VELTRASCOPE_TESTDATA;

// Points XDG_CACHE_HOME at a temporary folder, so that DICOMDIR dumps stay out of the user's cache.
class SharedFolderTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        cache = fs::path(::testing::TempDir()) / ("shared_cache_" + std::to_string(::getpid()));
        const char* previous = std::getenv("XDG_CACHE_HOME");
        hadCache = previous != nullptr;
        previousCache = previous ? previous : "";
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    }
    void TearDown() override
    {
        if (hadCache)
            ::setenv("XDG_CACHE_HOME", previousCache.c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(cache);
    }

    fs::path cache;
    std::string previousCache;
    bool hadCache = false;
};

// Image files whose frame 0 is refused, with the result: the native frame of MR_truncated.dcm runs past the
// end of the file; the others show their header but have no frame layout (dcmdump: JPEG extended 12-bit,
// YBR_FULL colour, JPEG lossless with a selection value other than 1, no pixel description at all).
const std::map<std::string, HRESULT> kRefusedAtRender = {
    {"MR_truncated.dcm", E_INVALIDARG},
    {"JPEG-lossy.dcm", Utility::E_FRAME_PARAMETERS},
    {"JPGExtended.dcm", Utility::E_FRAME_PARAMETERS},
    {"SC_rgb_jpeg_dcmtk.dcm", Utility::E_FRAME_PARAMETERS},
    {"JPEGLossless_1s_1f_u_16_12.dcm", Utility::E_FRAME_PARAMETERS},
    {"chrSQEncoding.dcm", Utility::E_FRAME_PARAMETERS},
    {"priv_SQ.dcm", Utility::E_FRAME_PARAMETERS},
    {"UN_sequence.dcm", Utility::E_FRAME_PARAMETERS},
};

HRESULT ExpectedRender(const std::string& name)
{
    const auto refused = kRefusedAtRender.find(name);
    return refused == kRefusedAtRender.end() ? S_OK : refused->second;
}

// Opens the folder, loads every file, asks for its information text and, for images, its layout and frame 0.
TEST_P(SharedFolderTest, EveryFileLoadsOrGivesAResultCode)
{
    const fs::path folder = kTestdata / GetParam();
    ASSERT_TRUE(fs::is_directory(folder)) << "no shared test folder " << folder;
    CDicomFolderMgr manager;
    ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    std::vector<CDicomFileBase*> files;
    manager.GetFiles(files);
    for (CDicomFileBase* file : files) {
        Dicom::DicomObjects::CDcmObj_ItemList* dataset = nullptr;
        const HRESULT loaded = file->GetDataset(&dataset);
        CString text;
        EXPECT_EQ(file->GetFileInformation(text), file->IsLoaded() ? S_OK : E_FAIL) << file->GetName();
        if (auto* image = dynamic_cast<CDicomImageFile*>(file); image && SUCCEEDED(loaded)) {
            unsigned width = 0;
            unsigned height = 0;
            int stride = 0;
            BYTE* buffer = nullptr;
            unsigned frames = 0;
            const HRESULT rendered = image->GetFrameBuffer(0, &width, &height, &stride, &buffer, &frames);
            EXPECT_EQ(rendered, ExpectedRender(file->GetName())) << file->GetName();
            if (SUCCEEDED(rendered)) {
                EXPECT_GE(image->GetFrameCount(), 1u) << file->GetName();
                EXPECT_EQ(image->GetFrameOffsets().size(), image->GetFrameCount()) << file->GetName();
                EXPECT_EQ(width, image->GetColumns()) << file->GetName();
                EXPECT_EQ(height, image->GetRows()) << file->GetName();
                EXPECT_NE(buffer, nullptr) << file->GetName();
            }
        }
    }
    EXPECT_EQ(manager.CloseFolder(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Folders, SharedFolderTest,
                         ::testing::Values("pydicom", "charset", "dicomdir", "jpeg-lossless", "jpeg-lossy",
                                           "dose-reports"));

// Layouts of the JPEG lossless images and their decoded references. The pixel data value offsets,
// table lengths and fragment lengths were read from the files' bytes by a separate script.
struct LayoutRow {
    const char* name;
    const char* file;
    unsigned result;
    bool compressed;
    std::uint64_t offset;
    std::uint32_t size;
    std::size_t fragments;
};

class SharedLayoutTest : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(SharedLayoutTest, GivesTheFrameLayout)
{
    const fs::path path = kTestdata / "jpeg-lossless" / GetParam().file;
    ASSERT_TRUE(fs::exists(path)) << "no shared test file " << path;
    CDicomImageFile file;
    file.SetPath(path.string());
    file.SetName(GetParam().file);
    ASSERT_EQ(static_cast<unsigned>(file.Load()), GetParam().result);
    if (GetParam().result != S_OK)
        return;
    EXPECT_EQ(file.IsCompressed(), GetParam().compressed);
    ASSERT_EQ(file.GetFrameCount(), 1u);
    EXPECT_EQ(file.GetFrameOffsets()[0], GetParam().offset);
    EXPECT_EQ(file.GetFrameSizes()[0], GetParam().size);
    if (GetParam().compressed) {
        ASSERT_EQ(file.GetFrameFragments().size(), 1u);
        EXPECT_EQ(file.GetFrameFragments()[0].size(), GetParam().fragments);
    }
}

const LayoutRow kLayouts[] = {
    {"EightBit", "JPEGLosslessP14SV1_1s_1f_u_08_08.dcm", S_OK, true, 2438, 212604, 1},
    {"EightBitDecoded", "JPEGLosslessP14SV1_1s_1f_u_08_08.decoded.dcm", S_OK, false, 2404, 786432, 0},
    {"SixteenBit", "JPEGLosslessP14SV1_1s_1f_u_16_16.dcm", S_OK, true, 1964, 678794, 1},
    {"SixteenBitDecoded", "JPEGLosslessP14SV1_1s_1f_u_16_16.decoded.dcm", S_OK, false, 1862, 856000, 0},
    {"SignedSplitOverFragments", "JPEG-LL.dcm", S_OK, true, 2918, 65536, 2},
    {"SignedDecoded", "JPEG-LL.decoded.dcm", S_OK, false, 2868, 524288, 0},
    {"SelectionValueOtherThanOneIsNotShown", "JPEGLossless_1s_1f_u_16_12.dcm", 0x80470008, true, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(JpegLossless, SharedLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutRow>& info) { return info.param.name; });

// Frame 0 of each lossless image against its reference decoded by another decoder, rendered with the
// compressed file's window: the 8-bit outputs are equal byte for byte.
struct ReferenceRow {
    const char* name;
    const char* compressed;
    const char* decoded;
};

class LosslessReferenceTest : public ::testing::TestWithParam<ReferenceRow> {};

std::vector<BYTE> RenderFrameZero(CDicomImageFile& file, int start, int width)
{
    file.SetWindow(start, width);
    unsigned columns = 0;
    unsigned rows = 0;
    int stride = 0;
    BYTE* buffer = nullptr;
    unsigned frames = 0;
    EXPECT_EQ(file.GetFrameBuffer(0, &columns, &rows, &stride, &buffer, &frames), S_OK) << file.GetName();
    if (!buffer)
        return {};
    return std::vector<BYTE>(buffer, buffer + static_cast<std::size_t>(rows) * columns);
}

TEST_P(LosslessReferenceTest, RendersTheFramesOfItsReference)
{
    const fs::path folder = kTestdata / "jpeg-lossless";
    for (const char* name : {GetParam().compressed, GetParam().decoded})
        ASSERT_TRUE(fs::exists(folder / name)) << "no shared test file " << folder / name;
    CDicomImageFile compressed;
    compressed.SetPath((folder / GetParam().compressed).string());
    compressed.SetName(GetParam().compressed);
    CDicomImageFile decoded;
    decoded.SetPath((folder / GetParam().decoded).string());
    decoded.SetName(GetParam().decoded);
    ASSERT_EQ(compressed.Load(), S_OK);
    ASSERT_EQ(decoded.Load(), S_OK);
    ASSERT_TRUE(compressed.IsCompressed());
    ASSERT_FALSE(decoded.IsCompressed());

    int start = 0;
    int width = 0;
    compressed.GetDefaultWindow(&start, &width);
    // The default window, then a narrow one inside the stored range.
    const int windows[][2] = {{start, width}, {0x4000, 0x2000}};
    for (const auto& window : windows) {
        const std::vector<BYTE> expected = RenderFrameZero(decoded, window[0], window[1]);
        const std::vector<BYTE> actual = RenderFrameZero(compressed, window[0], window[1]);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(expected == actual) << "window " << window[0] << ", " << window[1];
    }
    // The frame is a picture, not one grey.
    const std::vector<BYTE> shown = RenderFrameZero(compressed, start, width);
    EXPECT_NE(*std::min_element(shown.begin(), shown.end()), *std::max_element(shown.begin(), shown.end()));
}

const ReferenceRow kReferences[] = {
    {"EightBit", "JPEGLosslessP14SV1_1s_1f_u_08_08.dcm", "JPEGLosslessP14SV1_1s_1f_u_08_08.decoded.dcm"},
    {"SixteenBit", "JPEGLosslessP14SV1_1s_1f_u_16_16.dcm", "JPEGLosslessP14SV1_1s_1f_u_16_16.decoded.dcm"},
    {"SignedOverTwoFragments", "JPEG-LL.dcm", "JPEG-LL.decoded.dcm"},
};

INSTANTIATE_TEST_SUITE_P(JpegLossless, LosslessReferenceTest, ::testing::ValuesIn(kReferences),
                         [](const ::testing::TestParamInfo<ReferenceRow>& info) { return info.param.name; });

// CT_small.dcm stores Hounsfield units plus 1024 as signed samples (Rescale Intercept -1024, Rescale Slope 1) and has
// no window of its own. A Window Center and Width inserted before its Rescale Intercept are given in Hounsfield
// units, PS3.3 C.11.2.1.2: frame 0 through the window shows at the mean grey that DCMTK's dcm2pnm gives it (its
// window ramp, PS3.3 C.11.2.1.2.1, differs from ours by about a grey level); taken as stored samples, the soft
// tissue window showed the frame almost white (a mean of 252).
struct CtWindowRow {
    const char* name;
    const char* center;
    const char* width;
    int start;
    int windowWidth;
    double referenceMean;
};

void PrintTo(const CtWindowRow& row, std::ostream* out)
{
    *out << row.name;
}

class CtWindowTest : public ::testing::TestWithParam<CtWindowRow> {};

TEST_P(CtWindowTest, ShowsTheFrameAsTheReferenceRendererDoes)
{
    const fs::path original = kTestdata / "pydicom" / "CT_small.dcm";
    ASSERT_TRUE(fs::exists(original)) << "no shared test file " << original;
    std::vector<BYTE> bytes = codec_test::ReadFileBytes(original.string());
    TestSupport::DicomFileBytes window;
    window.Text(0x0028, 0x1050, "DS", GetParam().center).Text(0x0028, 0x1051, "DS", GetParam().width);
    const BYTE intercept[] = {0x28, 0x00, 0x52, 0x10, 'D', 'S'};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(intercept), std::end(intercept));
    ASSERT_NE(at, bytes.end());
    bytes.insert(at, window.bytes.begin(), window.bytes.end());
    const TestSupport::TemporaryFolder folder("ct_window_");
    const fs::path path = folder.Path() / "CT_small.dcm";
    TestSupport::DicomFileBytes{bytes}.WriteTo(path);

    CDicomImageFile file;
    file.SetPath(path.string());
    file.SetName("CT_small.dcm");
    ASSERT_EQ(file.Load(), S_OK);
    int start = -1;
    int width = -1;
    file.GetDefaultWindow(&start, &width);
    EXPECT_EQ(start, GetParam().start);
    EXPECT_EQ(width, GetParam().windowWidth);
    std::vector<BYTE> shown;
    ASSERT_EQ(TestSupport::RenderFrameInto(file, 0, &shown), S_OK);
    const double mean = std::accumulate(shown.begin(), shown.end(), 0.0) / static_cast<double>(shown.size());
    EXPECT_NEAR(mean, GetParam().referenceMean, 1.5);
}

// The windows in stored samples: (centre + 1024 + 32768, width), from centre - width / 2.
const CtWindowRow kCtWindows[] = {
    {"SoftTissue", "40", "400", 33632, 400, 101.2},
    {"Lung", "-600", "1500", 32442, 1500, 204.1},
    {"Bone", "300", "1500", 33342, 1500, 67.9},
    // Narrower than the sliders' minimum width: shown at its own width.
    {"Brain", "40", "80", 33792, 80, 90.4},
};

INSTANTIATE_TEST_SUITE_P(Windows, CtWindowTest, ::testing::ValuesIn(kCtWindows),
                         [](const ::testing::TestParamInfo<CtWindowRow>& info) { return info.param.name; });

}  // namespace
