// Tests of the DICOMDIR file object: its record tree, its dump file and its load during the folder scan.
#include "app/folder/CDicomdirFile.h"

#include "DicomFileBytes.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/utility/ResultCodes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
        root = fs::path(::testing::TempDir()) / ("dicomdir_" + std::to_string(::getpid()));
        fs::create_directories(root / "data");
        const char* previous = std::getenv("XDG_CACHE_HOME");
        previousCache = previous ? previous : "";
        hadCache = previous != nullptr;
        ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadCache)
            ::setenv("XDG_CACHE_HOME", previousCache.c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(root);
    }

    void Place(CDicomdirFile& file, const DicomFileBytes& bytes)
    {
        bytes.WriteTo(root / "data" / "DICOMDIR");
        file.SetPath((root / "data" / "DICOMDIR").string());
        file.SetName("DICOMDIR");
    }

    fs::path DumpPath() const { return root / "cache" / "veltrascope" / "DicomdirDump.txt"; }

    std::string ReadDump() const
    {
        std::ifstream in(DumpPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path root;
    std::string previousCache;
    bool hadCache = false;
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
    EXPECT_EQ(ReadDump().rfind("DICOMDIR:", 0), 0u);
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
    EXPECT_EQ(file.Load(), Utility::E_LOADING_FILE);
    EXPECT_FALSE(fs::exists(DumpPath()));
}

TEST_F(DicomdirFileTest, BrokenRecordLinkIsReportedAndTheDumpStillWritten)
{
    // The first root record offset points at no item.
    DicomFileBytes broken;
    broken.FileMeta("1.2.840.10008.1.3.10", "1.2.840.10008.1.2.1");
    broken.U16(0x0004).U16(0x1200).Raw("UL").U16(4).U32(12345);
    broken.U16(0x0004).U16(0x1220).Raw("SQ").U16(0).U32(0);
    CDicomdirFile file;
    Place(file, broken);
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
}

TEST_F(DicomdirFileTest, FolderScanLoadsTheDicomdirAtOnce)
{
    OnePatientDicomdir().WriteTo(root / "data" / "DICOMDIR");
    FolderManagement::CDicomFolderMgr manager;
    ASSERT_EQ(manager.OpenFolder((root / "data").c_str()), S_OK);
    std::vector<FolderManagement::CDicomFileBase*> files;
    manager.GetFiles(files);
    ASSERT_EQ(files.size(), 1u);
    auto* dicomdir = dynamic_cast<CDicomdirFile*>(files[0]);
    ASSERT_NE(dicomdir, nullptr);
    EXPECT_TRUE(dicomdir->IsLoaded());
    EXPECT_EQ(dicomdir->GetDicomdir()->GetRecordCount(), 1);
    EXPECT_TRUE(fs::exists(DumpPath()));
}

}  // namespace
