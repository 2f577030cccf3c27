// Tests of the DICOMDIR file object: its record tree, its dump file and its load during the folder scan.
#include "app/folder/CDicomdirFile.h"

#include "DicomFileBytes.h"
#include "support/NonBlockingCall.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/utility/ResultCodes.h"
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using FolderManagement::CDicomdirFile;
using TestSupport::DicomFileBytes;

// A DICOMDIR with one PATIENT record, PS3.3 F.3 and F.5; record offsets are file offsets of item tags.
DicomFileBytes OnePatientDicomdir()
{
    DicomFileBytes bytes;
    bytes.FileMeta("1.2.840.10008.1.3.10", "1.2.840.10008.1.2.1");
    bytes.U16(0x0004).U16(0x1200).Raw("UL").U16(4);
    const std::size_t firstOffset = bytes.bytes.size();
    bytes.U32(0);
    bytes.U16(0x0004).U16(0x1202).Raw("UL").U16(4);
    const std::size_t lastOffset = bytes.bytes.size();
    bytes.U32(0);
    bytes.Word(0x0004, 0x1212, 0);
    bytes.U16(0x0004).U16(0x1220).Raw("SQ").U16(0).U32(0xFFFFFFFF);
    const std::uint32_t record = static_cast<std::uint32_t>(bytes.bytes.size());
    bytes.U16(0xFFFE).U16(0xE000).U32(0xFFFFFFFF);
    bytes.U16(0x0004).U16(0x1400).Raw("UL").U16(4).U32(0);
    bytes.Word(0x0004, 0x1410, 0xFFFF);
    bytes.U16(0x0004).U16(0x1420).Raw("UL").U16(4).U32(0);
    bytes.Text(0x0004, 0x1430, "CS", "PATIENT");
    bytes.Text(0x0010, 0x0010, "PN", "Doe^Jane");
    bytes.Text(0x0010, 0x0020, "LO", "ID1");
    // A private value that brings the file over the 400 bytes of the folder scan's probe.
    bytes.Long(0x0029, 0x1010, "OB", std::string(300, '\0'));
    bytes.U16(0xFFFE).U16(0xE00D).U32(0);
    bytes.U16(0xFFFE).U16(0xE0DD).U32(0);
    for (std::size_t at : {firstOffset, lastOffset}) {
        for (int shift = 0; shift < 4; ++shift)
            bytes.bytes[at + shift] = static_cast<BYTE>(record >> (8 * shift));
    }
    return bytes;
}

class DicomdirFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the folder name keeps test runs in different processes from sharing or
        // deleting each other's files.
        root = fs::path(::testing::TempDir()) / ("dicomdir_" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        // Whether the variable existed is kept apart from its value, so TearDown can unset it
        // again instead of leaving it set to an empty string.
        const char* previous = std::getenv("XDG_CACHE_HOME");
        previousCache = previous ? previous : "";
        hadCache = previous != nullptr;
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        // SetDebugSink returns the sink it replaces; TearDown puts that one back, so messages are
        // gathered in debug only while this test runs.
        previousDebug = PlatformSinks::SetDebugSink([this](const std::string& text) { debug.push_back(text); });
    }
    void TearDown() override
    {
        PlatformSinks::SetDebugSink(previousDebug);
        if (hadCache)
            ::setenv("XDG_CACHE_HOME", previousCache.c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        // Runs after the cache variable is restored, and takes the data file, the cache folder and
        // any links, FIFOs or extra files a test made under root.
        fs::remove_all(root);
    }

    // Must come before Load: the bytes go to root/data/DICOMDIR and the file object gets that path
    // and name.
    void Place(CDicomdirFile& file, const DicomFileBytes& bytes)
    {
        bytes.WriteTo(root / "data" / "DICOMDIR");
        file.SetPath((root / "data" / "DICOMDIR").string());
        file.SetName("DICOMDIR");
    }

    // The location expected under the redirected cache; tests compare it with GetDicomdirDumpPath
    // and read the dump from it.
    fs::path DumpPath() const { return root / "cache" / "veltrascope" / "DicomdirDump.txt"; }

    // A missing or unopenable dump reads as an empty string, not as an error.
    std::string ReadDump() const
    {
        std::ifstream in(DumpPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static fs::perms Permissions(const fs::path& path)
    {
        // symlink_status reports a link's own mode rather than its target's, and the mask drops
        // the set-id and sticky bits so only the nine rwx bits are compared.
        return fs::symlink_status(path).permissions() & fs::perms::all;
    }

    // Loads the one-patient DICOMDIR; the load succeeds whether or not the dump could be written.
    void LoadDicomdir()
    {
        CDicomdirFile file;
        Place(file, OnePatientDicomdir());
        EXPECT_EQ(file.Load(), S_OK);
        // The in-memory dump is kept so a test can compare the written file with it after the
        // cache has been tampered with.
        file.GetDicomdir()->Dump(expectedDump);
    }

    fs::path root;
    std::string previousCache;
    bool hadCache = false;
    std::vector<std::string> debug;
    PlatformSinks::DebugSink previousDebug;
    CString expectedDump;
};

TEST_F(DicomdirFileTest, LoadBuildsTheRecordTreeAndWritesTheDump)
{
    CDicomdirFile file;
    Place(file, OnePatientDicomdir());
    ASSERT_EQ(file.Load(), S_OK);
    EXPECT_EQ(file.GetDicomdir()->GetRecordCount(), 1);
    EXPECT_EQ(FolderManagement::GetDicomdirDumpPath(), DumpPath().string());
    CString dump;
    file.GetDicomdir()->Dump(dump);
    EXPECT_EQ(ReadDump(), dump.str());
    // rfind from position 0 only matches at the start, so this checks that the dump begins with
    // that prefix.
    EXPECT_EQ(ReadDump().rfind("DICOMDIR:", 0), 0u);
    // The dump is expected at mode 0600 and its folder, checked next, at 0700.
    EXPECT_EQ(fs::status(DumpPath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(DumpPath().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(DicomdirFileTest, UnloadEmptiesTheTree)
{
    CDicomdirFile file;
    Place(file, OnePatientDicomdir());
    ASSERT_EQ(file.Load(), S_OK);
    EXPECT_EQ(file.Unload(), S_OK);
    EXPECT_EQ(file.GetDicomdir()->GetRecordCount(), 0);
    EXPECT_FALSE(file.IsLoaded());
}

TEST_F(DicomdirFileTest, HeaderFailureIsReturnedAndWritesNoDump)
{
    CDicomdirFile file;
    file.SetPath((root / "data" / "missing").string());
    file.SetName("missing");
    // No file exists at that path, so the header read fails and Load passes that code through.
    EXPECT_EQ(file.Load(), Utility::E_LOADING_FILE);
    EXPECT_FALSE(fs::exists(DumpPath()));
}

TEST_F(DicomdirFileTest, BrokenRecordLinkIsReportedAndTheDumpStillWritten)
{
    // The first root record offset points at no item.
    DicomFileBytes broken;
    broken.FileMeta("1.2.840.10008.1.3.10", "1.2.840.10008.1.2.1");
    // 12345 is never patched to an item's offset, and the sequence that follows is empty, so the
    // root record link leads nowhere.
    broken.U16(0x0004).U16(0x1200).Raw("UL").U16(4).U32(12345);
    broken.U16(0x0004).U16(0x1220).Raw("SQ").U16(0).U32(0);
    CDicomdirFile file;
    Place(file, broken);
    // The failure is returned, yet the file still counts as loaded and the dump is written.
    EXPECT_EQ(file.Load(), E_FAIL);
    EXPECT_TRUE(file.IsLoaded());
    EXPECT_TRUE(fs::exists(DumpPath()));
}

TEST_F(DicomdirFileTest, DumpIsNotWrittenThroughASymbolicLink)
{
    fs::create_directories(DumpPath().parent_path());
    const fs::path target = root / "elsewhere.txt";
    fs::create_symlink(target, DumpPath());
    CDicomdirFile file;
    Place(file, OnePatientDicomdir());
    EXPECT_EQ(file.Load(), S_OK);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_symlink(DumpPath()));
    // Exactly one debug message is expected, and it names the dump file.
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_NE(debug[0].find("DicomdirDump.txt"), std::string::npos) << debug[0];
}

TEST_F(DicomdirFileTest, FifoAtTheDumpPathIsReplacedWithoutWaiting)
{
    fs::create_directories(DumpPath().parent_path());
    // Opening a FIFO for writing blocks until a reader opens it; the load must not do that.
    ASSERT_EQ(::mkfifo(DumpPath().c_str(), 0600), 0);
    EXPECT_TRUE(TestSupport::ReturnsWithoutWaitingOn(DumpPath(), [this] { LoadDicomdir(); }));
    // symlink_status checks the entry itself, so a link to a regular file would not pass.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(DumpPath())));
    EXPECT_EQ(ReadDump(), expectedDump.str());
}

TEST_F(DicomdirFileTest, DumpIsNotWrittenThroughAHardLink)
{
    fs::create_directories(DumpPath().parent_path());
    const fs::path other = root / "other.txt";
    std::ofstream(other) << "kept";
    fs::create_hard_link(other, DumpPath());
    LoadDicomdir();
    std::ifstream in(other);
    // The other name of the old inode keeps its content, so the dump was not written into the
    // shared file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "kept");
    EXPECT_EQ(ReadDump(), expectedDump.str());
    // A link count of one shows the dump path now names a file of its own.
    EXPECT_EQ(fs::hard_link_count(DumpPath()), 1u);
}

TEST_F(DicomdirFileTest, WiderModesOfTheDumpFolderAndFileAreBroughtBack)
{
    fs::create_directories(DumpPath().parent_path());
    std::ofstream(DumpPath()) << "old";
    // The folder gets mode 0777 and the file, on the next line, 0676 (owner rw, group rwx, others
    // rw).
    fs::permissions(DumpPath().parent_path(), fs::perms::all);
    fs::permissions(DumpPath(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_all |
                                    fs::perms::others_read | fs::perms::others_write);
    LoadDicomdir();
    EXPECT_EQ(Permissions(DumpPath().parent_path()), fs::perms::owner_all);
    EXPECT_EQ(Permissions(DumpPath()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadDump(), expectedDump.str());
}

TEST_F(DicomdirFileTest, NarrowerModeOfTheReplacedDumpIsKept)
{
    fs::create_directories(DumpPath().parent_path());
    std::ofstream(DumpPath()) << "old";
    // Mode 0400: the load still replaces the content, and the mode is not widened back to 0600.
    fs::permissions(DumpPath(), fs::perms::owner_read);
    LoadDicomdir();
    EXPECT_EQ(Permissions(DumpPath()), fs::perms::owner_read);
    EXPECT_EQ(ReadDump(), expectedDump.str());
}

TEST_F(DicomdirFileTest, CacheFolderThatIsASymbolicLinkIsFollowed)
{
    const fs::path real = root / "real-cache";
    fs::create_directories(real);
    fs::create_directory_symlink(real, root / "cache");
    LoadDicomdir();
    // A symlinked cache folder is accepted, and the reported path goes through the link while the
    // bytes land in the real folder.
    EXPECT_EQ(FolderManagement::GetDicomdirDumpPath(), DumpPath().string());
    std::ifstream in(real / "veltrascope" / "DicomdirDump.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), expectedDump.str());
}

TEST_F(DicomdirFileTest, DumpFolderThatIsASymbolicLinkIsRefusedWithADebugMessage)
{
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(root / "cache");
    fs::create_directory_symlink(elsewhere, DumpPath().parent_path());
    LoadDicomdir();
    EXPECT_TRUE(fs::is_empty(elsewhere));
    // When the dump is refused, the reported dump path is empty.
    EXPECT_EQ(FolderManagement::GetDicomdirDumpPath(), "");
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_NE(debug[0].find("DICOMDIR dump skipped"), std::string::npos) << debug[0];
}

TEST_F(DicomdirFileTest, FolderScanLoadsTheDicomdirAtOnce)
{
    // The 300-byte private value in OnePatientDicomdir makes the file long enough for the scan's
    // 400-byte probe.
    OnePatientDicomdir().WriteTo(root / "data" / "DICOMDIR");
    FolderManagement::CDicomFolderMgr manager;
    ASSERT_EQ(manager.OpenFolder((root / "data").c_str()), S_OK);
    std::vector<FolderManagement::CDicomFileBase*> files;
    manager.GetFiles(files);
    ASSERT_EQ(files.size(), 1u);
    auto* dicomdir = dynamic_cast<CDicomdirFile*>(files[0]);
    ASSERT_NE(dicomdir, nullptr);
    // The scan itself has loaded the DICOMDIR and written the dump, with no Load call from the
    // test.
    EXPECT_TRUE(dicomdir->IsLoaded());
    EXPECT_EQ(dicomdir->GetDicomdir()->GetRecordCount(), 1);
    EXPECT_TRUE(fs::exists(DumpPath()));
}

}  // namespace
