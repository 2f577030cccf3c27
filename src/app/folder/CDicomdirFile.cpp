// CDicomdirFile: loading the DICOMDIR record tree and writing its dump to the per-user cache folder.
#include "app/folder/CDicomdirFile.h"

#include "app/folder/FileSystemPaths.h"
#include "platform/CString.h"

#include <cstdlib>
#include <sys/stat.h>

namespace FolderManagement {

namespace {

// Creates the folder (mode 0700) when it is missing; true when it is then a real directory.
bool EnsurePrivateFolder(const std::string& folder)
{
    ::mkdir(folder.c_str(), 0700);
    struct stat attributes {};
    return ::lstat(folder.c_str(), &attributes) == 0 && S_ISDIR(attributes.st_mode);
}

std::string CacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/')
        return EnsurePrivateFolder(cache) ? std::string(cache) : std::string();
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        return {};
    const std::string folder = std::string(home) + "/.cache";
    return EnsurePrivateFolder(folder) ? folder : std::string();
}

}  // namespace

std::string GetDicomdirDumpPath()
{
    const std::string cache = CacheFolder();
    if (cache.empty())
        return {};
    const std::string folder = cache + "/veltrascope";
    return EnsurePrivateFolder(folder) ? folder + "/DicomdirDump.txt" : std::string();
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

// The dump's own failures are not reported: a missing cache folder only means no dump.
void CDicomdirFile::WriteDump() const
{
    CString text;
    if (FAILED(dicomdir_.Dump(text)))
        text = "DICOMDIR dump failed";
    const std::string path = GetDicomdirDumpPath();
    if (!path.empty())
        WriteBufferToFile(path.c_str(), text.GetString(), text.GetLength());
}

HRESULT CDicomdirFile::Unload()
{
    dicomdir_.Clear();
    return CDicomFileBase::Unload();
}

}  // namespace FolderManagement
