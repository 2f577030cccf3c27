// CDicomdirFile: loading the DICOMDIR record tree and writing its dump to the per-user cache folder.
#include "app/folder/CDicomdirFile.h"

#include "app/folder/FileSystemPaths.h"
#include "platform/CString.h"

#include "platform/PlatformSinks.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace FolderManagement {

namespace {

constexpr const char* kDumpFolderName = "veltrascope";
constexpr const char* kDumpFileName = "DicomdirDump.txt";

// The user's cache folder, $XDG_CACHE_HOME when it is absolute, else ~/.cache, created when missing.
// Symbolic links on the way are followed (a linked cache folder is common); the folder they lead to must
// be a folder of the user's own. Empty when there is none.
std::string CacheFolder()
{
    std::string folder;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache && *cache == '/')
        folder = cache;
    else if (home && *home)
        folder = std::string(home) + "/.cache";
    else
        return {};
    ::mkdir(folder.c_str(), 0700);
    struct stat attributes {};
    if (::stat(folder.c_str(), &attributes) != 0 || !S_ISDIR(attributes.st_mode) ||
        attributes.st_uid != ::geteuid())
        return {};
    return folder;
}

// The dump folder inside the cache folder, opened as OpenPrivateFolder does; -1 when there is none.
int OpenDumpFolder(std::string& path)
{
    const std::string cache = CacheFolder();
    if (cache.empty())
        return -1;
    path = cache + "/" + kDumpFolderName;
    return OpenPrivateFolder(path);
}

}  // namespace

std::string GetDicomdirDumpPath()
{
    std::string folderPath;
    const int folder = OpenDumpFolder(folderPath);
    if (folder < 0)
        return {};
    ::close(folder);
    return folderPath + "/" + kDumpFileName;
}

CDicomdirFile::~CDicomdirFile() = default;

HRESULT CDicomdirFile::Load()
{
    dicomdir_.Clear();
    const HRESULT loaded = CDicomFileBase::Load();
    if (FAILED(loaded))
        return loaded;
    const HRESULT built = dicomdir_.Load(Dataset());
    WriteDump();
    return built;
}

// The dump's own failures are not shown: a dump that cannot be written safely is skipped with a debug
// message, and the DICOMDIR loads all the same.
void CDicomdirFile::WriteDump() const
{
    CString text;
    if (FAILED(dicomdir_.Dump(text)))
        text = "DICOMDIR dump failed";
    std::string folderPath;
    const int folder = OpenDumpFolder(folderPath);
    if (folder < 0) {
        OutputDebugString(("DICOMDIR dump skipped: no private cache folder at '" + folderPath + "'\n").c_str());
        return;
    }
    const HRESULT written =
        ReplaceFileInFolder(folder, kDumpFileName, text.GetString(), static_cast<std::size_t>(text.GetLength()));
    ::close(folder);
    if (FAILED(written)) {
        CString message;
        message.Format("DICOMDIR dump skipped: '%s/%s' cannot be replaced (0x%x)\n", folderPath.c_str(),
                       kDumpFileName, static_cast<unsigned>(written));
        OutputDebugString(message);
    }
}

HRESULT CDicomdirFile::Unload()
{
    dicomdir_.Clear();
    return CDicomFileBase::Unload();
}

}  // namespace FolderManagement
