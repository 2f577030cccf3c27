// Tests of loading file objects from disk, their data set on first use and the information text.
#include "app/folder/CDicomFileBase.h"

#include "DicomFileBytes.h"
#include "app/folder/CDicomImageFile.h"
#include "app/folder/FileSystemPaths.h"
#include "app/utility/ResultCodes.h"
#include "support/DescriptorsUsedUp.h"
#include "support/PatternImage.h"
#include "support/RenderedFrame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using FolderManagement::CDicomFileBase;
using FolderManagement::CDicomImageFile;
using Dicom::DicomObjects::CDcmObj_ItemList;
using TestSupport::DicomFileBytes;

constexpr const char* kSecondaryCapture = "1.2.840.10008.5.1.4.1.1.7";
constexpr const char* kExplicitLittle = "1.2.840.10008.1.2.1";

class FileObjectTest : public ::testing::Test {
protected:
    // Each process gets its own folder under the test temporary directory, removed with all it
    // holds after each test.
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("files_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes the bytes under name in the test folder and points the file object at that path and
    // name.
    template <class File>
    void Place(File& file, const DicomFileBytes& bytes, const std::string& name = "file.dcm")
    {
        bytes.WriteTo(folder / name);
        file.SetPath((folder / name).string());
        file.SetName(name);
    }

    // An 8-bit secondary capture image of 2 x 3 pixels with two frames; its pixel data value starts at 1000.
    static DicomFileBytes ImageBytes(const char* numberOfFrames = "2")
    {
        // PadPixelDataTo(1000) puts the pixel data value at byte 1000; its 12 bytes are the two
        // frames of 2 x 3 one-byte pixels.
        DicomFileBytes bytes;
        bytes.FileMeta(kSecondaryCapture, kExplicitLittle)
            .Text(0x0008, 0x0060, "CS", "OT")
            .Text(0x0010, 0x0010, "PN", "Doe^Jane")
            .Word(0x0028, 0x0002, 1)
            .Text(0x0028, 0x0004, "CS", "MONOCHROME2")
            .Text(0x0028, 0x0008, "IS", numberOfFrames)
            .Word(0x0028, 0x0010, 2)
            .Word(0x0028, 0x0011, 3)
            .Word(0x0028, 0x0100, 8)
            .Word(0x0028, 0x0101, 8)
            .Word(0x0028, 0x0102, 7)
            .Word(0x0028, 0x0103, 0)
            .PadPixelDataTo(1000)
            .PixelDataHeader("OB", 12)
            .Zeros(12);
        return bytes;
    }

    fs::path folder;
};

TEST_F(FileObjectTest, LoadsTheHeaderUpToThePixelData)
{
    CDicomFileBase file;
    Place(file, ImageBytes());
    CDcmObj_ItemList* dataset = nullptr;
    ASSERT_EQ(file.GetDataset(&dataset), S_OK);
    ASSERT_NE(dataset, nullptr);
    EXPECT_TRUE(file.IsLoaded());
    POSITION position = nullptr;
    // The pixel data element is in the data set with the value offset 1000, where its value starts
    // in the file.
    const auto* pixelData = dataset->Find(0x7FE0, 0x0010, position);
    ASSERT_NE(pixelData, nullptr);
    EXPECT_EQ(pixelData->GetValueOffset(), 1000);
}

TEST_F(FileObjectTest, ImageFileLoadsItsFrameLayout)
{
    CDicomImageFile file;
    Place(file, ImageBytes());
    CDcmObj_ItemList* dataset = nullptr;
    ASSERT_EQ(file.GetDataset(&dataset), S_OK);
    ASSERT_EQ(file.GetFrameCount(), 2u);
    // Each frame is 2 x 3 pixels at one byte each, 6 bytes, so the second starts at 1000 + 6 =
    // 1006.
    EXPECT_EQ(file.GetFrameOffsets(), (std::vector<std::uint64_t>{1000, 1006}));
    EXPECT_EQ(file.GetFrameSizes(), (std::vector<std::uint32_t>{6, 6}));
}

// What the 8- and 16-bit grey tables cannot show fails the frame, never the header.
struct UnshownImageRow {
    const char* name;
    unsigned samplesPerPixel;
    const char* photometric;
    unsigned bitsAllocated;
    unsigned bitsStored;
};

class UnshownImageTest : public FileObjectTest, public ::testing::WithParamInterface<UnshownImageRow> {};

// The header loads and the patient name is found, yet asking for a frame fails with
// E_FRAME_PARAMETERS and hands back no buffer.
TEST_P(UnshownImageTest, HeaderShowsAtTheFirstSelectionAndTheFrameFails)
{
    const UnshownImageRow& row = GetParam();
    DicomFileBytes bytes;
    bytes.FileMeta(kSecondaryCapture, kExplicitLittle)
        .Text(0x0010, 0x0010, "PN", "Doe^Jane")
        .Word(0x0028, 0x0002, row.samplesPerPixel)
        .Text(0x0028, 0x0004, "CS", row.photometric)
        .Word(0x0028, 0x0010, 2)
        .Word(0x0028, 0x0011, 3)
        .Word(0x0028, 0x0100, row.bitsAllocated)
        .Word(0x0028, 0x0101, row.bitsStored)
        .Word(0x0028, 0x0102, row.bitsStored - 1)
        .PadPixelDataTo(1000)
        .PixelDataHeader("OB", 48)
        .Zeros(48);
    CDicomImageFile file;
    Place(file, bytes);
    CDcmObj_ItemList* dataset = nullptr;
    ASSERT_EQ(file.GetDataset(&dataset), S_OK);
    POSITION position = nullptr;
    EXPECT_NE(dataset->Find(0x0010, 0x0010, position), nullptr);
    unsigned width = 0, height = 0, frames = 0;
    int stride = 0;
    BYTE* buffer = nullptr;
    EXPECT_EQ(file.GetFrameBuffer(0, &width, &height, &stride, &buffer, &frames), Utility::E_FRAME_PARAMETERS);
    EXPECT_EQ(buffer, nullptr);
}

// Colour photometric interpretations, and bit allocations of 32 and 12, none of which the 8- and
// 16-bit grey tables show.
const UnshownImageRow kUnshownImages[] = {
    {"Rgb", 3, "RGB", 8, 8},
    {"PaletteColour", 1, "PALETTE COLOR", 8, 8},
    {"YbrFull", 3, "YBR_FULL", 8, 8},
    {"BitsAllocated32", 1, "MONOCHROME2", 32, 16},
    {"BitsAllocated12", 1, "MONOCHROME2", 12, 12},
};

INSTANTIATE_TEST_SUITE_P(Images, UnshownImageTest, ::testing::ValuesIn(kUnshownImages),
                         [](const ::testing::TestParamInfo<UnshownImageRow>& info) { return info.param.name; });

// A zero-length pixel data value under this transfer syntax gives no frame layout: Load reports
// E_FRAME_PARAMETERS, yet the file counts as loaded and keeps its header.
TEST_F(FileObjectTest, ImageLayoutFailureKeepsTheHeaderAndIsNotLoadedAgain)
{
    DicomFileBytes bytes;
    bytes.FileMeta(kSecondaryCapture, "1.2.840.10008.1.2.4.50").Word(0x0028, 0x0010, 2).PixelDataHeader("OB", 0);
    CDicomImageFile file;
    Place(file, bytes);
    EXPECT_EQ(file.Load(), Utility::E_FRAME_PARAMETERS);
    EXPECT_TRUE(file.IsLoaded());
    CDcmObj_ItemList* dataset = nullptr;
    EXPECT_EQ(file.GetDataset(&dataset), S_OK);
    EXPECT_FALSE(dataset->IsEmpty());
}

// A missing file fails with E_LOADING_FILE, yet GetDataset still hands out a data set pointer, and
// the file is not marked loaded.
TEST_F(FileObjectTest, MissingFileGivesLoadingError)
{
    CDicomFileBase file;
    file.SetPath((folder / "gone.dcm").string());
    file.SetName("gone.dcm");
    CDcmObj_ItemList* dataset = nullptr;
    EXPECT_EQ(file.GetDataset(&dataset), Utility::E_LOADING_FILE);
    EXPECT_NE(dataset, nullptr);
    EXPECT_FALSE(file.IsLoaded());
}

// An image file object that finds no memory for its header while memoryRunsOut is set, nor for the frame buffer
// of the kind that deniedFrameBuffer names.
class ImageFileShortOfMemory : public CDicomImageFile {
public:
    // memoryRunsOut is read at each header allocation, so a test can switch it on around a single
    // Load.
    bool memoryRunsOut = false;
    std::optional<FrameBuffer> deniedFrameBuffer;

protected:
    std::unique_ptr<BYTE[]> NewHeaderBuffer(UINT length) const override
    {
        // Returns no buffer, as an allocation that found no memory would.
        return memoryRunsOut ? nullptr : CDicomImageFile::NewHeaderBuffer(length);
    }
    std::unique_ptr<BYTE[]> NewFrameBuffer(FrameBuffer kind, std::size_t size) const override
    {
        // An empty optional equals no kind, so with deniedFrameBuffer reset every frame buffer is
        // allocated as usual.
        return kind == deniedFrameBuffer ? nullptr : CDicomImageFile::NewFrameBuffer(kind, size);
    }
};

// What runs out, and where: while the header is loaded, or between the header's load and the first render, which
// opens the native file again for its frames.
enum class Shortage { DescriptorsAtTheLoad, MemoryAtTheLoad, DescriptorsAtTheFirstRender };

const char* NameOf(Shortage shortage)
{
    switch (shortage) {
    case Shortage::DescriptorsAtTheLoad: return "DescriptorsAtTheLoad";
    case Shortage::MemoryAtTheLoad: return "MemoryAtTheLoad";
    case Shortage::DescriptorsAtTheFirstRender: return "DescriptorsAtTheFirstRender";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

// Gives gtest the shortage's name for its messages.
void PrintTo(Shortage shortage, std::ostream* out)
{
    *out << NameOf(shortage);
}

class ShortageTest : public FileObjectTest, public ::testing::WithParamInterface<Shortage> {};

// A file that could not be read for want of descriptors or memory says nothing of the file: it looks changed
// afterwards, so that the next request loads it again and shows its frames.
TEST_P(ShortageTest, LeavesTheFileToBeLoadedAgain)
{
    ImageFileShortOfMemory file;
    Place(file, ImageBytes());
    // Loaded and rendered once before: the sanitizers' own checks of a call need a descriptor the first time they
    // see a type.
    ASSERT_EQ(file.Load(), S_OK);
    ASSERT_EQ(file.RenderFrame(0), S_OK);
    ASSERT_EQ(file.Load(), S_OK);
    switch (GetParam()) {
    case Shortage::DescriptorsAtTheLoad: {
        // DescriptorsUsedUp takes the free descriptors until the end of this block; Holds says
        // whether it managed to, without which no shortage is made.
        const TestSupport::DescriptorsUsedUp usedUp;
        ASSERT_TRUE(usedUp.Holds());
        EXPECT_EQ(file.Load(), Utility::E_LOADING_FILE);
        break;
    }
    case Shortage::MemoryAtTheLoad:
        file.memoryRunsOut = true;
        EXPECT_EQ(file.Load(), Utility::E_LOADING_FILE);
        // Memory comes back before the checks below, so the next Load can succeed.
        file.memoryRunsOut = false;
        break;
    // The braces end usedUp's life here, so descriptors are free again for the reload below.
    case Shortage::DescriptorsAtTheFirstRender: {
        const TestSupport::DescriptorsUsedUp usedUp;
        ASSERT_TRUE(usedUp.Holds());
        EXPECT_EQ(file.RenderFrame(0), Utility::E_OPENING_FILE);
        break;
    }
    }
    // Nothing changed on disk, yet the file reports a change so that the next Load reads it again.
    EXPECT_TRUE(file.HasChangedOnDisk());
    EXPECT_EQ(file.Load(), S_OK);
    EXPECT_FALSE(file.HasChangedOnDisk());
    EXPECT_EQ(file.RenderFrame(0), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Shortages, ShortageTest,
                         ::testing::Values(Shortage::DescriptorsAtTheLoad, Shortage::MemoryAtTheLoad,
                                           Shortage::DescriptorsAtTheFirstRender),
                         [](const ::testing::TestParamInfo<Shortage>& info) { return NameOf(info.param); });

// Memory runs out at the first render after the load, for the frame's bytes read from the file, its decoded samples
// or its 8-bit picture. As when the open finds no descriptor, the file waits to be loaded again, though nothing
// changed on disk, and the next load shows the whole frame.
struct FrameMemoryRow {
    const char* name;
    CDicomImageFile::FrameBuffer denied;
    // compressed chooses a compressed pattern image, whose frame is decoded before it is shown.
    bool compressed;
};

void PrintTo(const FrameMemoryRow& row, std::ostream* out)
{
    *out << row.name;
}

class FrameMemoryShortageTest : public FileObjectTest, public ::testing::WithParamInterface<FrameMemoryRow> {};

TEST_P(FrameMemoryShortageTest, LeavesTheFileToBeLoadedAgain)
{
    const TestSupport::PatternImage image{16, 8, 2, GetParam().compressed};
    ASSERT_TRUE(image.Write((folder / "file.dcm").string()));
    ImageFileShortOfMemory file;
    file.SetPath((folder / "file.dcm").string());
    file.SetName("file.dcm");
    ASSERT_EQ(file.Load(), S_OK);
    std::vector<BYTE> shown;
    // The denial is set only after Load, so the header and layout are read normally and only the
    // first render meets it.
    file.deniedFrameBuffer = GetParam().denied;
    EXPECT_TRUE(FAILED(TestSupport::RenderFrameInto(file, 0, &shown)));
    // Lifted before the reload, so the second render can allocate every buffer.
    file.deniedFrameBuffer.reset();
    // The failed render leaves the file waiting to be whole and reported as changed, though
    // nothing on disk moved.
    EXPECT_TRUE(file.IsWaitingToBeWhole());
    EXPECT_TRUE(file.HasChangedOnDisk());
    EXPECT_EQ(file.Load(), S_OK);
    EXPECT_FALSE(file.HasChangedOnDisk());
    ASSERT_EQ(TestSupport::RenderFrameInto(file, 0, &shown), S_OK);
    // The second render must show the whole of frame 0, the same bytes the pattern image expects.
    EXPECT_EQ(shown, image.Shown(0));
}

// A compressed frame is read into the buffer that the layout read its item headers into.
const FrameMemoryRow kFrameMemoryRows[] = {
    {"NativeFrameRead", CDicomImageFile::FrameBuffer::Read, false},
    {"NativeFrameShown", CDicomImageFile::FrameBuffer::Shown, false},
    {"CompressedFrameDecoded", CDicomImageFile::FrameBuffer::Decoded, true},
    {"CompressedFrameShown", CDicomImageFile::FrameBuffer::Shown, true},
};

INSTANTIATE_TEST_SUITE_P(Buffers, FrameMemoryShortageTest, ::testing::ValuesIn(kFrameMemoryRows),
                         [](const ::testing::TestParamInfo<FrameMemoryRow>& info) { return info.param.name; });

// A missing file is recorded as missing: it is not loaded again until something appears at its path.
TEST_F(FileObjectTest, MissingFileIsNotLoadedAgainUntilItAppears)
{
    CDicomFileBase missing;
    missing.SetPath((folder / "gone.dcm").string());
    missing.SetName("gone.dcm");
    // Load fails for the missing file but records it: no change is reported until a file is
    // written at its path.
    EXPECT_EQ(missing.Load(), Utility::E_LOADING_FILE);
    EXPECT_FALSE(missing.HasChangedOnDisk());
    ImageBytes().WriteTo(folder / "gone.dcm");
    EXPECT_TRUE(missing.HasChangedOnDisk());
}

TEST_F(FileObjectTest, DirectoryOrFifoInPlaceOfTheFileIsNotRead)
{
    CDicomFileBase file;
    file.SetPath(folder.string());
    file.SetName("folder");
    EXPECT_EQ(file.Load(), Utility::E_LOADING_FILE);
    const fs::path fifo = folder / "fifo.dcm";
    // A FIFO with no writer; under POSIX an ordinary open for reading of it waits for a writer,
    // and Load returns E_LOADING_FILE for it as for a directory.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    file.SetPath(fifo.string());
    EXPECT_EQ(file.Load(), Utility::E_LOADING_FILE);
}

TEST_F(FileObjectTest, EmptyNameIsFileNotFound)
{
    CDicomFileBase file;
    // With neither path nor name set, the error is E_FILE_NOT_FOUND rather than E_LOADING_FILE.
    EXPECT_EQ(file.Load(), Utility::E_FILE_NOT_FOUND);
}

TEST_F(FileObjectTest, ClosingFileRefusesToLoad)
{
    CDicomFileBase file;
    Place(file, ImageBytes());
    // After MarkClosing, Load refuses with E_FAIL and leaves the data set empty and the file not
    // loaded.
    file.MarkClosing();
    EXPECT_EQ(file.Load(), E_FAIL);
    CDcmObj_ItemList* dataset = nullptr;
    EXPECT_EQ(file.GetDataset(&dataset), S_OK);
    EXPECT_TRUE(dataset->IsEmpty());
    EXPECT_FALSE(file.IsLoaded());
}

TEST_F(FileObjectTest, MalformedHeaderGivesDecodingError)
{
    DicomFileBytes bytes;
    // An element whose value length is 200, with only the three bytes "Doe" after it, so the
    // header cannot be decoded.
    bytes.FileMeta(kSecondaryCapture, kExplicitLittle).U16(0x0010).U16(0x0010).Raw("PN").U16(200).Raw("Doe");
    CDicomFileBase file;
    Place(file, bytes);
    EXPECT_EQ(file.Load(), Utility::E_DECODING_HEADER);
    EXPECT_FALSE(file.IsLoaded());
}

TEST_F(FileObjectTest, ReleaseUnloads)
{
    CDicomImageFile file;
    Place(file, ImageBytes());
    ASSERT_EQ(file.Load(), S_OK);
    // Release drops the data set and the frame layout: no frames remain and the information text
    // can no longer be built.
    EXPECT_EQ(file.Release(), S_OK);
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(file.GetFrameCount(), 0u);
    CString text;
    EXPECT_EQ(file.GetFileInformation(text), E_FAIL);
}

TEST_F(FileObjectTest, InformationTextOfALoadedImage)
{
    CDicomImageFile file;
    Place(file, ImageBytes());
    ASSERT_EQ(file.Load(), S_OK);
    CString text;
    ASSERT_EQ(file.GetFileInformation(text), S_OK);
    // Lines end in \n\r, in that order; the frame format shows X-size 3 and Y-size 2 from the two
    // words ImageBytes writes as 2 and 3, and the bit count 8 with no blank before it.
    EXPECT_EQ(text.str(), std::string("File information:\n\r\n\r"
                                      "Patient name: Doe^Jane\n\r"
                                      "\n\r"
                                      "Modality: OT\n\r"
                                      "\n\r"
                                      "Frame format (X-size x Y-size x BPP): 3 x 2 x8"));
}

// A file object whose data set is built in the test.
class InMemoryFile : public CDicomFileBase {
public:
    using CDicomFileBase::Dataset;
    // Marks the file loaded without reading anything, so GetFileInformation works on the data set
    // built in the test.
    void MarkLoaded() { SetLoaded(true); }
};

void AddText(CDcmObj_ItemList& list, WORD group, WORD element, const char* text)
{
    // Every element is added as LO with the string's length and no padding.
    list.AddNew()->Set(group, element, Dicom::DicomObjects::DCMOBJ_VR_LO, static_cast<UINT>(std::strlen(text)),
                       text);
}

struct InformationRow {
    const char* name;
    const char* studyDate;
    const char* studyTime;
    const char* birthDate;
    const char* expected;
};

class FileInformationTest : public ::testing::TestWithParam<InformationRow> {};

TEST_P(FileInformationTest, BuildsTheText)
{
    InMemoryFile file;
    CDcmObj_ItemList& list = file.Dataset();
    AddText(list, 0x0008, 0x0018, "1.2.3");
    // A null date or time leaves its element out of the data set.
    if (GetParam().studyDate)
        AddText(list, 0x0008, 0x0020, GetParam().studyDate);
    if (GetParam().studyTime)
        AddText(list, 0x0008, 0x0030, GetParam().studyTime);
    AddText(list, 0x0008, 0x0050, "A123");
    AddText(list, 0x0010, 0x0010, "Doe^John");
    if (GetParam().birthDate)
        AddText(list, 0x0010, 0x0030, GetParam().birthDate);
    AddText(list, 0x0010, 0x0040, "M");
    file.MarkLoaded();
    CString text;
    ASSERT_EQ(file.GetFileInformation(text), S_OK);
    EXPECT_EQ(text.str(), std::string(GetParam().expected));
}

// Dates read as YYYYMMDD, so 20240315 is 15 Mar 2024 and 19700102 is 02 Jan 1970; 143000 gives
// 14:30 and a time of hours only gives 00:00; a date of seven characters, or with month 13 or day
// 99, gives no line at all.
const InformationRow kInformation[] = {
    {"DateAndTime", "20240315", "143000", "19700102",
     "File information:\n\r\n\rPatient name: Doe^John\n\rPatient birth date: 02 Jan 1970\n\r\n\r"
     "Accession number: A123\n\rStudy date time: 15 Mar 2024  14:30\n\r\n\r"},
    {"HoursOnlyIsMidnight", "20240315", "14", nullptr,
     "File information:\n\r\n\rPatient name: Doe^John\n\r\n\rAccession number: A123\n\r"
     "Study date time: 15 Mar 2024  00:00\n\r\n\r"},
    {"SevenCharacterDateHasNoLine", "2024031", "1430", nullptr,
     "File information:\n\r\n\rPatient name: Doe^John\n\r\n\rAccession number: A123\n\r\n\r"},
    {"ImpossibleDatesHaveNoLines", "20241345", "1430", "19701399",
     "File information:\n\r\n\rPatient name: Doe^John\n\r\n\rAccession number: A123\n\r\n\r"},
};

INSTANTIATE_TEST_SUITE_P(Texts, FileInformationTest, ::testing::ValuesIn(kInformation),
                         [](const ::testing::TestParamInfo<InformationRow>& info) { return info.param.name; });

TEST_F(FileObjectTest, WriteBufferToFile)
{
    const std::string path = (folder / "dump.txt").string();
    // A length of 0 succeeds without creating the file.
    EXPECT_EQ(FolderManagement::WriteBufferToFile(path.c_str(), "abc", 0), S_OK);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(FolderManagement::WriteBufferToFile(path.c_str(), "abc", 3), S_OK);
    EXPECT_EQ(fs::file_size(path), 3u);
    // The file is created readable and writable by its owner only.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderManagement::WriteBufferToFile(path.c_str(), "x", 1), S_OK);
    // Writing again replaces the content: the three bytes shrink to one.
    EXPECT_EQ(fs::file_size(path), 1u);
    // An empty or null path, a null buffer and a negative length are each refused with
    // E_INVALIDARG.
    EXPECT_EQ(FolderManagement::WriteBufferToFile("", "x", 1), E_INVALIDARG);
    EXPECT_EQ(FolderManagement::WriteBufferToFile(nullptr, "x", 1), E_INVALIDARG);
    EXPECT_EQ(FolderManagement::WriteBufferToFile(path.c_str(), nullptr, 1), E_INVALIDARG);
    EXPECT_EQ(FolderManagement::WriteBufferToFile(path.c_str(), "x", -1), E_INVALIDARG);
    // A folder that does not exist gives E_OPENING_FILE.
    EXPECT_EQ(FolderManagement::WriteBufferToFile((folder / "no" / "dump.txt").c_str(), "x", 1),
              Utility::E_OPENING_FILE);
}

TEST_F(FileObjectTest, WriteBufferToFileRefusesASymbolicLink)
{
    const fs::path target = folder / "target.txt";
    const fs::path link = folder / "link.txt";
    // The link points at a file that does not exist; writing through it is refused and creates no
    // target.
    fs::create_symlink(target, link);
    EXPECT_EQ(FolderManagement::WriteBufferToFile(link.c_str(), "x", 1), Utility::E_OPENING_FILE);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(FileObjectTest, PathKinds)
{
    const fs::path file = folder / "plain.txt";
    // The result is not checked: the write only makes a regular file for the checks below.
    FolderManagement::WriteBufferToFile(file.c_str(), "x", 1);
    EXPECT_TRUE(FolderManagement::IsDirectoryPath(folder.c_str()));
    EXPECT_FALSE(FolderManagement::IsDirectoryPath(file.c_str()));
    // Empty and null paths are not folders.
    EXPECT_FALSE(FolderManagement::IsDirectoryPath(""));
    EXPECT_FALSE(FolderManagement::IsDirectoryPath(nullptr));
    EXPECT_TRUE(FolderManagement::IsFilePath(file.c_str()));
    EXPECT_FALSE(FolderManagement::IsFilePath(folder.c_str()));
    EXPECT_FALSE(FolderManagement::IsFilePath((folder / "missing").c_str()));
}

}  // namespace
