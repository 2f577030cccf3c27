// Tests of the folder manager: the one-level scan and its probe, file ids, selection and closing, and the
// lookup tables that only the shown image file holds.
#include "app/folder/CDicomFolderMgr.h"

#include "DicomFileBytes.h"
#include "support/OpenDescriptors.h"
#include "support/SyntheticImage.h"
#include "app/folder/CDicomImageFile.h"
#include "app/folder/CReportFile.h"
#include "app/folder/FileId.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CThumbnailViewCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using FolderManagement::CDicomFileBase;
using FolderManagement::CDicomFolderMgr;
using FolderManagement::CDicomImageFile;
using FolderManagement::CReportFile;
using TestSupport::DicomFileBytes;

constexpr const char* kCtImage = "1.2.840.10008.5.1.4.1.1.2";
constexpr const char* kExplicitLittle = "1.2.840.10008.1.2.1";

// A Part 10 file of at least 400 bytes with the given SOP class.
DicomFileBytes DicomFile(const char* sopClass)
{
    DicomFileBytes bytes;
    bytes.FileMeta(sopClass, kExplicitLittle).Text(0x0010, 0x0010, "PN", "Doe^Jane");
    bytes.Long(0x0029, 0x1010, "OB", std::string(400, '\0'));
    return bytes;
}

class FolderMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is named by process id so that test processes sharing one temporary directory
        // never write into the same folder. TearDown removes it with everything still in it.
        folder = fs::path(::testing::TempDir()) / ("folder_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const std::string& name, const DicomFileBytes& bytes) const { bytes.WriteTo(folder / name); }

    // The listed files by name.
    std::map<std::string, CDicomFileBase*> Listed() const
    {
        std::vector<CDicomFileBase*> files;
        manager.GetFiles(files);
        std::map<std::string, CDicomFileBase*> byName;
        for (CDicomFileBase* file : files)
            byName[file->GetName()] = file;
        return byName;
    }

    // Makes the image file current, as selecting it does, loads its header and renders its first frame as the
    // header and image views do: the shown values of the frame, or none when one of the steps fails.
    std::vector<BYTE> ShowFirstFrame(CDicomImageFile& image)
    {
        Dicom::DicomObjects::CDcmObj_ItemList* dataset = nullptr;
        unsigned width = 0, height = 0, frames = 0;
        int stride = 0;
        BYTE* pixels = nullptr;
        // The steps run in order and stop at the first failure. Selection comes first so that the
        // file is current, which the lookup and walk tests rely on to see other files release
        // their resources. The header is loaded before the frame buffer is asked for.
        if (FAILED(manager.SelectFile(image.GetId())) || FAILED(image.GetDataset(&dataset)) ||
            FAILED(image.GetFrameBuffer(0, &width, &height, &stride, &pixels, &frames)))
            return {};
        // Copies width × height bytes from the start of the buffer, one per shown value. The
        // stride and the frame count are read here but not used.
        return std::vector<BYTE>(pixels, pixels + std::size_t{width} * height);
    }

    fs::path folder;
    CDicomFolderMgr manager;
};

TEST_F(FolderMgrTest, ListsDicomFilesOneLevelDeepWithTheirKinds)
{
    Write("ct.dcm", DicomFile(kCtImage));
    Write("dose.dcm", DicomFile("1.2.840.10008.5.1.4.1.1.88.67"));
    Write("state.dcm", DicomFile("1.2.840.10008.5.1.4.1.1.11.1"));
    // A DICOM file in a subfolder must not be listed, because the scan goes one level deep; that
    // is why three files are expected and not four.
    fs::create_directories(folder / "sub");
    DicomFile(kCtImage).WriteTo(folder / "sub" / "deeper.dcm");
    ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    const auto files = Listed();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(typeid(*files.at("ct.dcm")), typeid(CDicomImageFile));
    EXPECT_EQ(typeid(*files.at("state.dcm")), typeid(CReportFile));
    EXPECT_EQ(typeid(*files.at("dose.dcm")), typeid(CReportFile));
    EXPECT_EQ(files.at("dose.dcm")->GetSopClassUid(), "1.2.840.10008.5.1.4.1.1.88.67");
    EXPECT_EQ(files.at("ct.dcm")->GetPath(), (folder / "ct.dcm").string());
    // Listing a file does not load its header; only later calls such as GetDataset do.
    EXPECT_FALSE(files.at("ct.dcm")->IsLoaded());
}

TEST_F(FolderMgrTest, NumbersFilesFromOneInScanOrder)
{
    for (int index = 0; index < 5; ++index)
        Write("f" + std::to_string(index) + ".dcm", DicomFile(kCtImage));
    ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    std::vector<CDicomFileBase*> files;
    manager.GetFiles(files);
    ASSERT_EQ(files.size(), 5u);
    for (std::size_t index = 0; index < files.size(); ++index)
        EXPECT_EQ(files[index]->GetId(), static_cast<int>(index) + 1);
    EXPECT_EQ(manager.CloseFolder(), S_OK);
    // Reopening after a close numbers the files again from 1, so ids do not carry over between
    // openings.
    ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    manager.GetFiles(files);
    EXPECT_EQ(files.front()->GetId(), 1);
}

std::vector<std::string> ListedNames(const CDicomFolderMgr& manager)
{
    std::vector<CDicomFileBase*> files;
    manager.GetFiles(files);
    std::vector<std::string> names;
    for (const CDicomFileBase* file : files)
        names.push_back(file->GetName());
    return names;
}

// A series written in shuffled order, some names in upper case, some in mixed case: the files are listed
// and numbered by name, whatever order the file system keeps them in.
TEST_F(FolderMgrTest, ListsAndNumbersASeriesWrittenInShuffledOrderByName)
{
    constexpr int kImages = 400;
    std::vector<std::string> expected;
    for (int number = 0; number < kImages; ++number) {
        char name[16];
        // The prefix cycles with the number (0 gives IMG, 1 gives img, 2 gives Img), so
        // neighbouring names differ in case. Only folding the letters lets the digits decide the
        // order.
        const char* prefix = number % 3 == 0 ? "IMG" : number % 3 == 1 ? "img" : "Img";
        // For example, number 7 gives "img00007": 8 characters and the terminator fit in the 16
        // bytes.
        std::snprintf(name, sizeof name, "%s%05d", prefix, number);
        expected.push_back(name);
    }
    std::vector<std::string> written = expected;
    // The fixed seed keeps the write order the same on every run, so a failure can be reproduced.
    std::shuffle(written.begin(), written.end(), std::mt19937(24));
    for (const std::string& name : written)
        Write(name, DicomFile(kCtImage));

    ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    EXPECT_EQ(ListedNames(manager), expected);
    std::vector<CDicomFileBase*> files;
    manager.GetFiles(files);
    for (std::size_t index = 0; index < files.size(); ++index)
        ASSERT_EQ(files[index]->GetId(), static_cast<int>(index) + 1) << files[index]->GetName();
    ASSERT_EQ(manager.SelectFile(1), S_OK);
    // Id 1 is the first file by name, and that is the name of number 0.
    EXPECT_EQ(manager.GetCurrentFile()->GetName(), "IMG00000");
}

// The order does not depend on the locale: letters compare as upper case (so "_", 0x5F, comes after
// them and "." and digits before them), other bytes by value (UTF-8 "é" after all of ASCII), and names
// that differ in case alone by their bytes ("A" 0x41 before "a" 0x61).
TEST_F(FolderMgrTest, NameOrderFoldsAsciiLettersAndBreaksTiesByBytes)
{
    // Worked order: "b.dcm" comes before "BA.dcm" because '.' (0x2E) is below the folded 'A'.
    // "BA.dcm" comes before "B_.dcm" because 'A' (0x41) is below '_' (0x5F).
    const std::vector<std::string> expected{"1.dcm", "A.dcm", "a.dcm", "b.dcm", "BA.dcm", "B_.dcm", "_.dcm",
                                            "\xC3\xA9.dcm"};
    std::vector<std::string> written = expected;
    std::shuffle(written.begin(), written.end(), std::mt19937(7));
    for (const std::string& name : written)
        Write(name, DicomFile(kCtImage));
    ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    EXPECT_EQ(ListedNames(manager), expected);
}

// Every row writes one candidate file into an empty folder; it is listed or the folder has no DICOM file.
struct ProbeRow {
    const char* name;
    // The captureless lambdas in kProbes convert to this function pointer.
    std::vector<BYTE> (*bytes)();
    bool listed;
};

class FolderProbeTest : public FolderMgrTest, public ::testing::WithParamInterface<ProbeRow> {};

TEST_P(FolderProbeTest, ProbesTheFirst400Bytes)
{
    DicomFileBytes candidate;
    // The bytes are replaced wholesale, so the file holds exactly the row's bytes. Its name has no
    // ".dcm" ending, so a listing can only come from the probe and not from the name.
    candidate.bytes = GetParam().bytes();
    Write("candidate", candidate);
    // A row that is not listed leaves the folder with no DICOM file, so OpenFolder reports
    // E_NO_DICOM_FILES instead of S_OK.
    EXPECT_EQ(manager.OpenFolder(folder.c_str()), GetParam().listed ? S_OK : Utility::E_NO_DICOM_FILES);
    EXPECT_EQ(Listed().size(), GetParam().listed ? 1u : 0u);
}

std::vector<BYTE> Sized(std::size_t size)
{
    DicomFileBytes bytes = DicomFile(kCtImage);
    // resize cuts the file from DicomFile to the given size. The 400-byte padding element keeps
    // the SOP class inside the first bytes even at 399.
    bytes.bytes.resize(size);
    return bytes.bytes;
}

// 400 bytes is the smallest size that is listed and 399 is one short. NoPrefix overwrites byte
// 128, the first byte of the "DICM" prefix after the 128-byte preamble.
const ProbeRow kProbes[] = {
    {"FourHundredBytes", [] { return Sized(400); }, true},
    {"ThreeHundredNinetyNineBytes", [] { return Sized(399); }, false},
    {"NoPrefix", [] { auto bytes = Sized(600); bytes[128] = 'X'; return bytes; }, false},
    {"RawDataSetWithoutPreamble",
     [] {
         DicomFileBytes bytes;
         // The SOP class element is present, but with no preamble and prefix the file is not
         // listed.
         bytes.Short(0x0008, 0x0016, "UI", kCtImage).Long(0x0029, 0x1010, "OB", std::string(500, '\0'));
         return bytes.bytes;
     },
     false},
    {"SopClassEndsAfterTheProbe",
     [] {
         DicomFileBytes bytes;
         bytes.bytes.resize(128);
         // Worked offset: 128 bytes of preamble, 4 of prefix, a 12-byte explicit long header and
         // 300 bytes of value put the SOP class element at byte 444, past the 400 that are probed.
         bytes.Raw("DICM").Long(0x0002, 0x0001, "OB", std::string(300, '\0')).Short(0x0002, 0x0002, "UI", kCtImage);
         bytes.Zeros(200);
         return bytes.bytes;
     },
     false},
    {"EmptySopClass",
     [] {
         DicomFileBytes bytes;
         bytes.bytes.resize(128);
         // A prefix with an empty SOP class value is not enough to be listed.
         bytes.Raw("DICM").Short(0x0002, 0x0002, "UI", "").Zeros(400);
         return bytes.bytes;
     },
     false},
    {"GarbageAfterPrefixKeepsWhatWasRead",
     [] {
         DicomFileBytes bytes;
         bytes.bytes.resize(128);
         // Bytes that do not parse after the SOP class element do not throw away the SOP class
         // that was already read.
         bytes.Raw("DICM").Short(0x0002, 0x0002, "UI", kCtImage).Raw("garbage!").Zeros(400);
         return bytes.bytes;
     },
     true},
};

// Each row's name becomes the name of its test, so row names must be unique and valid as
// identifiers.
INSTANTIATE_TEST_SUITE_P(Candidates, FolderProbeTest, ::testing::ValuesIn(kProbes),
                         [](const ::testing::TestParamInfo<ProbeRow>& info) { return info.param.name; });

TEST_F(FolderMgrTest, SkipsFifosAndFolders)
{
    // A FIFO and a directory, both named like DICOM files, are not listed; only the regular file
    // is.
    ASSERT_EQ(::mkfifo((folder / "fifo.dcm").c_str(), 0600), 0);
    fs::create_directories(folder / "folder.dcm");
    Write("ct.dcm", DicomFile(kCtImage));
    ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(FolderMgrTest, RefusesWhatIsNoFolder)
{
    // A null path is refused as an invalid argument. A missing path and a regular file are both
    // reported as no folder, and after these failures the manager has no name or path.
    EXPECT_EQ(manager.OpenFolder(nullptr), E_INVALIDARG);
    EXPECT_EQ(manager.OpenFolder((folder / "missing").c_str()), Utility::E_FOLDER_NOT_FOUND);
    Write("ct.dcm", DicomFile(kCtImage));
    EXPECT_EQ(manager.OpenFolder((folder / "ct.dcm").c_str()), Utility::E_FOLDER_NOT_FOUND);
    EXPECT_EQ(manager.GetFolderName(), nullptr);
    EXPECT_EQ(manager.GetFolderPath(), nullptr);
}

TEST_F(FolderMgrTest, EmptyFolderKeepsItsNameAndHasNoFiles)
{
    // An empty folder fails with E_NO_DICOM_FILES, yet unlike the refused paths it stays open with
    // its name.
    EXPECT_EQ(manager.OpenFolder(folder.c_str()), Utility::E_NO_DICOM_FILES);
    ASSERT_NE(manager.GetFolderName(), nullptr);
    EXPECT_EQ(std::string(manager.GetFolderName()), folder.filename().string());
}

TEST_F(FolderMgrTest, TrailingSeparatorsAreRemovedFromPathAndName)
{
    Write("ct.dcm", DicomFile(kCtImage));
    // Both trailing separators are removed, not just one.
    ASSERT_EQ(manager.OpenFolder((folder.string() + "//").c_str()), S_OK);
    EXPECT_EQ(std::string(manager.GetFolderPath()), folder.string());
    EXPECT_EQ(std::string(manager.GetFolderName()), folder.filename().string());
    // File paths are joined to the stripped folder path with a single separator.
    EXPECT_EQ(Listed().at("ct.dcm")->GetPath(), (folder / "ct.dcm").string());
}

TEST(FolderMgrRootTest, RootIsNamedByItself)
{
    CDicomFolderMgr manager;
    // The result is not checked because the root may hold no DICOM file. Only the naming is
    // tested: stripping separators must stop at the root itself.
    manager.OpenFolder("/");
    ASSERT_NE(manager.GetFolderName(), nullptr);
    EXPECT_EQ(std::string(manager.GetFolderName()), "/");
    EXPECT_EQ(std::string(manager.GetFolderPath()), "/");
}

class FolderSelectionTest : public FolderMgrTest {
protected:
    void SetUp() override
    {
        FolderMgrTest::SetUp();
        Write("a.dcm", DicomFile(kCtImage));
        Write("b.dcm", DicomFile(kCtImage));
        // By name order, a.dcm gets id 1 and b.dcm gets id 2.
        ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    }
};

TEST_F(FolderSelectionTest, SelectsByIdAndDeselects)
{
    EXPECT_EQ(manager.SelectFile(2), S_OK);
    EXPECT_EQ(manager.GetCurrentFileId(), 2);
    ASSERT_NE(manager.GetCurrentFile(), nullptr);
    EXPECT_EQ(manager.GetCurrentFile()->GetId(), 2);
    // Selecting the file that is already current succeeds again.
    EXPECT_EQ(manager.SelectFile(2), S_OK);
    // Id 0 is not refused: it clears the selection, and the current id reads 0 afterwards.
    EXPECT_EQ(manager.SelectFile(0), S_OK);
    EXPECT_EQ(manager.GetCurrentFile(), nullptr);
    EXPECT_EQ(manager.GetCurrentFileId(), 0);
}

TEST_F(FolderSelectionTest, NoFileIdSelectsNoFile)
{
    manager.SelectFile(1);
    EXPECT_EQ(manager.SelectFile(FolderManagement::kNoFileId), S_OK);
    EXPECT_EQ(manager.GetCurrentFile(), nullptr);
}

TEST_F(FolderSelectionTest, UnknownIdIsRefusedAndSelectsNoFile)
{
    manager.SelectFile(1);
    // A refused id also drops the earlier selection instead of keeping it.
    EXPECT_EQ(manager.SelectFile(3), Utility::E_INVALID_FILE_ID);
    EXPECT_EQ(manager.GetCurrentFile(), nullptr);
    EXPECT_EQ(manager.SelectFile(1001), Utility::E_INVALID_FILE_ID);
}

TEST_F(FolderMgrTest, FileBeyondTheThousandthCanBeSelected)
{
    // 1001 files make ids past 1000 exist, so selecting both 1000 and 1001 shows that ids are not
    // capped at a thousand.
    for (int index = 0; index < 1001; ++index)
        Write("f" + std::to_string(index) + ".dcm", DicomFile(kCtImage));
    ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    EXPECT_EQ(manager.SelectFile(1000), S_OK);
    EXPECT_EQ(manager.GetCurrentFile()->GetId(), 1000);
    EXPECT_EQ(manager.SelectFile(1001), S_OK);
    EXPECT_EQ(manager.GetCurrentFile()->GetId(), 1001);
}

// A core that counts its updates and whether its updater was loaded when it was updated.
class WatchingCore : public ViewManagement::CThumbnailViewCore {
public:
    HRESULT Update(ViewManagement::CViewUpdater* updater) override
    {
        // Every update is counted, but the flag reflects only the latest one. It is set when the
        // updater is a file that has unloaded its header and is marked closing.
        ++updates;
        const auto* file = dynamic_cast<const CDicomFileBase*>(updater);
        sawUnloadedClosingFile = file && !file->IsLoaded() && file->IsClosing();
        // The base update still runs, so the core keeps its own tracking of the updater.
        return CThumbnailViewCore::Update(updater);
    }
    int updates = 0;
    bool sawUnloadedClosingFile = false;
};

TEST_F(FolderSelectionTest, CloseFolderUpdatesAndDetachesTheViewsOfItsFiles)
{
    ASSERT_EQ(manager.SelectFile(1), S_OK);
    CDicomFileBase* file = manager.GetCurrentFile();
    WatchingCore header;
    // The header is loaded before the close so that the close has something to unload. The update
    // is then expected to see the file already unloaded.
    file->AttachView(&header);
    Dicom::DicomObjects::CDcmObj_ItemList* dataset = nullptr;
    // The CT file has no pixel description: its header loads, its frame layout fails.
    EXPECT_EQ(file->GetDataset(&dataset), S_OK);
    ASSERT_TRUE(file->IsLoaded());
    EXPECT_EQ(manager.CloseFolder(), S_OK);
    // The close sends exactly one update, which sees the file unloaded and closing, and then
    // detaches the view.
    EXPECT_EQ(header.updates, 1);
    EXPECT_TRUE(header.sawUnloadedClosingFile);
    EXPECT_EQ(header.GetUpdater(), nullptr);
    EXPECT_EQ(manager.GetCurrentFile(), nullptr);
    EXPECT_EQ(manager.GetCurrentFileId(), 0);
    EXPECT_EQ(manager.GetFolderName(), nullptr);
    std::vector<CDicomFileBase*> files;
    manager.GetFiles(files);
    EXPECT_TRUE(files.empty());
    // Closing a manager that is already closed still returns S_OK.
    EXPECT_EQ(manager.CloseFolder(), S_OK);
}

// A core that records, when it is cleared, whether the file it shows still holds its header's elements.
class ClearedCore : public ViewManagement::CThumbnailViewCore {
public:
    HRESULT Clear(bool redraw) override
    {
        // GetUpdater still returns the file at the moment of the clear, so the flag shows whether
        // its header elements were still held.
        ++clears;
        const auto* file = dynamic_cast<const CDicomFileBase*>(GetUpdater());
        elementsHeldWhenCleared = file && file->IsLoaded();
        return CThumbnailViewCore::Clear(redraw);
    }
    int clears = 0;
    bool elementsHeldWhenCleared = false;
};

TEST_F(FolderMgrTest, DeletedFolderManagerClearsTheViewsOfItsFilesBeforeTheirElementsGo)
{
    Write("a.dcm", DicomFile(kCtImage));
    ClearedCore header;
    int clearsBefore = 0;
    {
        CDicomFolderMgr deleted;
        ASSERT_EQ(deleted.OpenFolder(folder.c_str()), S_OK);
        ASSERT_EQ(deleted.SelectFile(1), S_OK);
        CDicomFileBase* file = deleted.GetCurrentFile();
        file->AttachView(&header);
        Dicom::DicomObjects::CDcmObj_ItemList* dataset = nullptr;
        file->GetDataset(&dataset);
        ASSERT_TRUE(file->IsLoaded());
        // Clears that happen during attaching and loading are counted before the scope ends, so
        // only the clear caused by destruction is compared.
        clearsBefore = header.clears;
    }
    // Destroying the manager clears the view exactly once, while the header is still loaded, and
    // then detaches it.
    EXPECT_EQ(header.clears, clearsBefore + 1);
    EXPECT_TRUE(header.elementsHeldWhenCleared);
    EXPECT_EQ(header.GetUpdater(), nullptr);
}

TEST_F(FolderSelectionTest, DetachAllFileViews)
{
    WatchingCore header;
    manager.SelectFile(2);
    manager.GetCurrentFile()->AttachView(&header);
    // The views of the files are detached without closing the folder.
    EXPECT_EQ(manager.DetachAllFileViews(), S_OK);
    EXPECT_EQ(header.GetUpdater(), nullptr);
}

// Two image files of 16 x 16 samples written with the project's writer: 16-bit samples shown through the
// window of the header, and 12-bit samples shown through a VOI LUT that inverts them.
class FolderLookupTableTest : public FolderMgrTest {
protected:
    // This is how many leading samples of each frame the tests compare.
    static constexpr std::size_t kWatched = 6;

    void SetUp() override
    {
        FolderMgrTest::SetUp();
        TestSupport::SyntheticHeader windowed;
        windowed.part10 = true;
        windowed.rows = 16;
        windowed.columns = 16;
        // The header's window, centre 32768 and width 16384, spans 24576 to 40960. The watched
        // samples sit below it, at both edges, at the centre and just above it. For example, 33000
        // is shown as (33000 − 24576) · 255 / 16384 ≈ 131.
        windowed.windowCenter = "32768";
        windowed.windowWidth = "16384";
        ASSERT_TRUE(TestSupport::WriteNativeImage((folder / "windowed.dcm").string(), windowed,
                                                  {Frame({0, 24576, 32768, 33000, 40960, 65535})}));
        TestSupport::SyntheticHeader inverted = windowed;
        inverted.windowCenter = nullptr;
        inverted.windowWidth = nullptr;
        // With 12 stored bits, the descriptor holds 4096 entries with the first mapped value 0 and
        // 12 bits per entry. Because each entry is 4095 − entry, sample 0 maps to 4095 and is
        // shown as 255, while 4095 maps to 0 and is shown as 0.
        inverted.bitsStored = 12;
        inverted.voiLutDescriptor = {4096, 0, 12};
        for (unsigned entry = 0; entry < 4096; ++entry)
            inverted.voiLutData.push_back(4095 - entry);
        ASSERT_TRUE(TestSupport::WriteNativeImage((folder / "inverted.dcm").string(), inverted,
                                                  {Frame({0, 1024, 2048, 3072, 4000, 4095})}));
        ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
    }

    // A 16 x 16 frame that starts with the watched samples.
    static std::vector<BYTE> Frame(std::vector<unsigned> watched)
    {
        // The frame is padded to 256 samples (16 × 16) with zeros after the watched ones.
        watched.resize(256, 0);
        return TestSupport::SampleBytes(watched, 16);
    }

    CDicomImageFile& Image(const std::string& name) const
    {
        // The listing is rebuilt on each call. at throws if the name is missing, and the reference
        // dynamic_cast throws if the file is not an image file.
        return dynamic_cast<CDicomImageFile&>(*Listed().at(name));
    }

    // Makes the file current, as selecting it does, and renders its first frame: the shown values of the
    // watched samples, or none when that fails.
    std::vector<BYTE> Show(const std::string& name)
    {
        std::vector<BYTE> shown = ShowFirstFrame(Image(name));
        // The min keeps a failed, empty result empty instead of growing it with zeros.
        shown.resize(std::min(kWatched, shown.size()));
        return shown;
    }
};

TEST_F(FolderLookupTableTest, OnlyTheShownImageFileHoldsLookupTables)
{
    CDicomImageFile& windowed = Image("windowed.dcm");
    CDicomImageFile& inverted = Image("inverted.dcm");
    // After OpenFolder, no listed file holds tables yet.
    EXPECT_FALSE(windowed.HoldsLookupTables());
    EXPECT_FALSE(inverted.HoldsLookupTables());

    // Loading the header finds the window; the table for it is made when the frame is shown.
    ASSERT_EQ(manager.SelectFile(windowed.GetId()), S_OK);
    Dicom::DicomObjects::CDcmObj_ItemList* dataset = nullptr;
    ASSERT_EQ(windowed.GetDataset(&dataset), S_OK);
    EXPECT_FALSE(windowed.HoldsLookupTables());
    ASSERT_FALSE(Show("windowed.dcm").empty());
    EXPECT_TRUE(windowed.HoldsLookupTables());

    ASSERT_FALSE(Show("inverted.dcm").empty());
    // Showing the other file releases the tables of the one shown before.
    EXPECT_FALSE(windowed.HoldsLookupTables());
    EXPECT_TRUE(inverted.HoldsLookupTables());
    EXPECT_EQ(manager.SelectFile(0), S_OK);
    // Clearing the selection releases the tables of the last shown file too.
    EXPECT_FALSE(inverted.HoldsLookupTables());
}

// Lowers the soft limit of open files for a test and puts it back afterwards.
class OpenFileLimit {
public:
    explicit OpenFileLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_NOFILE, &previous_);
        // previous_ keeps both the soft and the hard limit, so the destructor puts back exactly
        // what was there.
        rlimit lowered = previous_;
        // The min never raises the soft limit above its current value.
        lowered.rlim_cur = std::min(limit, previous_.rlim_cur);
        // IsSet lets the test assert that the limit took effect before relying on it.
        set_ = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~OpenFileLimit() { ::setrlimit(RLIMIT_NOFILE, &previous_); }
    bool IsSet() const { return set_; }

private:
    rlimit previous_{};
    bool set_ = false;
};

// Stepping through a folder of image files, native and JPEG lossless, showing each: only the shown file holds
// an open file, buffers and lookup tables, so the walk goes on past an open-file limit far below the number of
// files and the process ends it with the descriptors it had.
class FolderWalkTest : public FolderMgrTest {
protected:
    // 120 files is far more than the 16 descriptors the limit leaves free.
    static constexpr int kFiles = 120;

    void SetUp() override
    {
        FolderMgrTest::SetUp();
        TestSupport::SyntheticHeader header;
        header.part10 = true;
        header.rows = 16;
        header.columns = 16;
        header.windowCenter = "32768";
        header.windowWidth = "40000";
        for (int number = 0; number < kFiles; ++number) {
            const std::string path = (folder / ("img" + std::to_string(number) + ".dcm")).string();
            const std::vector<BYTE> samples = TestSupport::SampleBytes(Samples(number), 16);
            // Even numbers are written native and odd numbers as JPEG lossless encapsulated
            // frames, so the walk alternates between the two decoding paths.
            ASSERT_TRUE(number % 2 == 0 ? TestSupport::WriteNativeImage(path, header, {samples})
                                        : TestSupport::WriteEncapsulatedImage(
                                              path, header, {{TestSupport::EncodeLosslessFrame(samples, 16, 16, 16)}}));
        }
        ASSERT_EQ(manager.OpenFolder(folder.c_str()), S_OK);
        manager.GetFiles(files);
        ASSERT_EQ(files.size(), static_cast<std::size_t>(kFiles));
    }

    static std::vector<unsigned> Samples(int number)
    {
        std::vector<unsigned> samples;
        for (unsigned index = 0; index < 256; ++index)
            samples.push_back((index * 251 + static_cast<unsigned>(number) * 1009) % 0x10000);
        return samples;
    }

    std::vector<BYTE> Show(CDicomFileBase* file) { return ShowFirstFrame(dynamic_cast<CDicomImageFile&>(*file)); }

    std::vector<CDicomFileBase*> files;
};

TEST_F(FolderWalkTest, ShowsEveryFileUnderALowOpenFileLimitAndKeepsTheDescriptors)
{
    const std::size_t before = TestSupport::OpenDescriptors();
    // The limit is set 16 descriptors above what is already open, so holding all 120 files open at
    // once would exceed it.
    const OpenFileLimit limit(before + 16);
    ASSERT_TRUE(limit.IsSet());
    ASSERT_FALSE(Show(files.front()).empty());
    // The count is taken while one file is shown, so the descriptor of the shown file is part of
    // the baseline for the walk.
    const std::size_t whileShowing = TestSupport::OpenDescriptors();
    CDicomFileBase* previous = nullptr;
    for (CDicomFileBase* file : files) {
        ASSERT_FALSE(Show(file).empty()) << file->GetName();
        EXPECT_TRUE(dynamic_cast<CDicomImageFile&>(*file).HoldsDisplayResources());
        if (previous) {
            // Each step to the next file must release the display resources of the previous one.
            EXPECT_FALSE(dynamic_cast<CDicomImageFile&>(*previous).HoldsDisplayResources()) << previous->GetName();
        }
        previous = file;
    }
    // An unchanged count after 120 switches means no switch leaves a descriptor open.
    EXPECT_EQ(TestSupport::OpenDescriptors(), whileShowing);
    ASSERT_EQ(manager.SelectFile(0), S_OK);
    // Clearing the selection closes the last shown file's descriptor as well, which brings the
    // count back to where it started.
    EXPECT_EQ(TestSupport::OpenDescriptors(), before);
    for (CDicomFileBase* file : files) {
        EXPECT_FALSE(dynamic_cast<CDicomImageFile&>(*file).HoldsDisplayResources()) << file->GetName();
        EXPECT_TRUE(file->IsLoaded()) << "the header stays loaded: " << file->GetName();
    }
}

TEST_F(FolderWalkTest, ReselectedFileShowsTheSamePicturesWithTheWindowItWasLeftAt)
{
    // files[4] is native and files[5] is lossless, so both decoding paths are checked.
    for (CDicomFileBase* file : {files[4], files[5]}) {
        auto& image = dynamic_cast<CDicomImageFile&>(*file);
        const std::vector<BYTE> shownWithDefault = Show(file);
        ASSERT_FALSE(shownWithDefault.empty());
        // The arguments are the lower edge and the width, the same form that GetDefaultWindow
        // returns.
        image.SetWindow(30000, 2000);
        const std::vector<BYTE> shownNarrow = Show(file);
        ASSERT_NE(shownNarrow, shownWithDefault);
        // Showing another file releases this file's resources and resets its rendered and decoded
        // frame markers to -1.
        ASSERT_FALSE(Show(files[7]).empty());
        ASSERT_FALSE(image.HoldsDisplayResources());
        EXPECT_EQ(image.GetRenderedFrame(), -1);
        EXPECT_EQ(image.GetDecodedFrame(), -1);

        // Reshown, the file matches the narrow picture, so its window survived the release. Frame
        // 0 is rendered again.
        EXPECT_EQ(Show(file), shownNarrow) << file->GetName();
        EXPECT_EQ(image.GetRenderedFrame(), 0);
        int start = 0, width = 0, minimum = 0;
        // The minimum output is read but not checked.
        image.GetWindow(&start, &width, &minimum);
        EXPECT_EQ(start, 30000);
        EXPECT_EQ(width, 2000);
        image.GetDefaultWindow(&start, &width);
        // Setting the default window back brings back the first picture.
        image.SetWindow(start, width);
        EXPECT_EQ(Show(file), shownWithDefault) << file->GetName();
    }
}

TEST_F(FolderLookupTableTest, ReselectedFilesShowWithTheirOwnWindowAndVoiLut)
{
    const std::vector<BYTE> invertedFirst = Show("inverted.dcm");
    ASSERT_EQ(invertedFirst.size(), 6u);
    // Through the inverting VOI LUT, sample 0 is shown as 255 and sample 4095 as 0.
    EXPECT_EQ(invertedFirst.front(), 255);
    EXPECT_EQ(invertedFirst.back(), 0);
    const std::vector<BYTE> windowedDefault = Show("windowed.dcm");
    EXPECT_EQ(windowedDefault, (std::vector<BYTE>{0, 0, 128, 131, 255, 255}));
    // The window runs from the lower edge 32768 over 1000 values. Samples 32768 and below are
    // shown as 0, 33000 as 232 · 255 / 1000 ≈ 59, and 40960 and above as 255.
    Image("windowed.dcm").SetWindow(32768, 1000);
    const std::vector<BYTE> windowedNarrow = Show("windowed.dcm");
    EXPECT_EQ(windowedNarrow, (std::vector<BYTE>{0, 0, 0, 59, 255, 255}));

    // The window set on the other file does not change how the inverted file is shown.
    EXPECT_EQ(Show("inverted.dcm"), invertedFirst);
    // The window set before it was left stays the file's window; its default comes back when asked for.
    EXPECT_EQ(Show("windowed.dcm"), windowedNarrow);
    int start = 0, width = 0;
    Image("windowed.dcm").GetDefaultWindow(&start, &width);
    Image("windowed.dcm").SetWindow(start, width);
    EXPECT_EQ(Show("windowed.dcm"), windowedDefault);
}

}  // namespace
