// CDicomFolderMgr: the one-level folder scan with its 400-byte probe, file ids and the current file.
#include "app/folder/CDicomFolderMgr.h"

#include "app/folder/CDicomImageFile.h"
#include "app/folder/CFolderDialog.h"
#include "app/folder/CDicomdirFile.h"
#include "app/folder/CReportFile.h"
#include "app/folder/FileSystemPaths.h"
#include "app/folder/SopClassification.h"
#include "app/ui/CBarMgr.h"
#include "app/utility/ResultCodes.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/PlatformSinks.h"

#include <algorithm>
#include <cerrno>
#include <compare>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderManagement {

namespace {

constexpr char kSeparator = '/';
// PS3.10 7.1: a 128-byte preamble, then the prefix "DICM".
constexpr std::size_t kPrefixOffset = 128;

std::string TrimTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == kSeparator)
        path.pop_back();
    return path;
}

std::string FolderNameOf(const std::string& folder)
{
    const std::size_t slash = folder.rfind(kSeparator);
    if (slash == std::string::npos || slash + 1 == folder.size())
        return folder;
    return folder.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder.back() == kSeparator ? folder + name : folder + kSeparator + name;
}

// Folds the ASCII letters a to z to upper case and leaves every other byte as it is, whatever the locale.
unsigned char FoldCase(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

// Name order: names compare byte by byte with the ASCII letters folded to upper case, as a case-insensitive
// file system orders them (so "_" comes after the letters); names that differ in case alone compare by
// their bytes, so that the order is total and the same on every run and in every locale.
bool NameOrder(const std::string& left, const std::string& right)
{
    const auto folded = [](char a, char b) { return FoldCase(a) <=> FoldCase(b); };
    const std::strong_ordering order =
        std::lexicographical_compare_three_way(left.begin(), left.end(), right.begin(), right.end(), folded);
    return order != 0 ? order < 0 : left < right;
}

// Directory entries in name order, without "." and "..".
std::vector<std::string> ListEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return names;
    while (const dirent* entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    ::closedir(directory);
    // readdir gives the file system's own order, a hash order on most Linux file systems.
    std::sort(names.begin(), names.end(), NameOrder);
    return names;
}

// Reads exactly count bytes from the start of a regular file of at least count bytes.
bool ReadProbe(const std::string& path, BYTE* bytes, std::size_t count)
{
    // O_NONBLOCK: a FIFO put in the folder must not block the scan; only regular files are read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    struct stat attributes {};
    bool read = ::fstat(descriptor, &attributes) == 0 && S_ISREG(attributes.st_mode) &&
                static_cast<std::uint64_t>(attributes.st_size) >= count;
    std::size_t done = 0;
    while (read && done < count) {
        const ssize_t got = ::pread(descriptor, bytes + done, count - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        read = got > 0;
        done += read ? static_cast<std::size_t>(got) : 0;
    }
    ::close(descriptor);
    return read;
}

}  // namespace

CDicomFolderMgr::~CDicomFolderMgr()
{
    folderPath_.clear();
    // Views may refer to a file's elements (the header rows do): they let go of them before the files go.
    for (const std::unique_ptr<CDicomFileBase>& file : files_) {
        file->ClearViews(false);
        file->DetachAllViews();
    }
    DeleteFiles();
}

HRESULT CDicomFolderMgr::OpenFolder(const char* path)
{
    if (!path)
        return E_INVALIDARG;
    const std::string folder = TrimTrailingSeparators(path);
    if (!IsDirectoryPath(folder.c_str()))
        return Utility::E_FOLDER_NOT_FOUND;
    folderPath_ = folder;
    folderName_ = FolderNameOf(folder);

    for (const std::string& name : ListEntries(folder)) {
        const std::string sopClass = ProbeSopClass(JoinPath(folder, name));
        if (!sopClass.empty())
            AddFile(name, sopClass);
    }
    return files_.empty() ? Utility::E_NO_DICOM_FILES : S_OK;
}

std::string CDicomFolderMgr::ProbeSopClass(const std::string& path)
{
    struct stat attributes {};
    if (::stat(path.c_str(), &attributes) != 0 || !S_ISREG(attributes.st_mode) ||
        static_cast<std::uint64_t>(attributes.st_size) < kProbeBytes)
        return {};
    BYTE probe[kProbeBytes] = {};
    if (!ReadProbe(path, probe, kProbeBytes) || std::memcmp(probe + kPrefixOffset, "DICM", 4) != 0)
        return {};

    // What the reader gets before a failure counts: the probe usually ends inside an element.
    Dicom::DicomObjects::CDcmObj_ItemList dataset;
    BYTE* cursor = probe;
    int position = 0;
    UINT remaining = kProbeBytes;
    dataset.Read(&cursor, &position, &remaining, Dicom::DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE);
    POSITION found = nullptr;
    const auto* sopClass = dataset.Find(0x0002, 0x0002, found);
    if (!sopClass || sopClass->GetLength() == 0 || !sopClass->GetValue())
        return {};
    return std::string(reinterpret_cast<const char*>(sopClass->GetValue()));
}

// Image storage classes get an image file object and DICOMDIRs a DICOMDIR file object; reports and
// unrecognised classes get the base class until the report file object exists.
std::unique_ptr<CDicomFileBase> CDicomFolderMgr::CreateFileObject(int kind)
{
    if (kind == FILE_KIND_IMAGE)
        return std::make_unique<CDicomImageFile>();
    if (kind == FILE_KIND_DICOMDIR)
        return std::make_unique<CDicomdirFile>();
    return std::make_unique<CReportFile>();
}

void CDicomFolderMgr::AddFile(const std::string& name, const std::string& sopClass)
{
    int kind = FILE_KIND_OTHER;
    ClassifySopClass(sopClass.c_str(), &kind);
    std::unique_ptr<CDicomFileBase> file = CreateFileObject(kind);
    file->SetName(name);
    file->SetPath(JoinPath(folderPath_, name));
    file->SetSopClassUid(sopClass);
    file->SetId(static_cast<int>(files_.size()) + 1);
    files_.push_back(std::move(file));
    // A DICOMDIR builds its record tree (and writes its dump) during the scan; its result is not looked at.
    if (kind == FILE_KIND_DICOMDIR)
        files_.back()->Load();
}

HRESULT CDicomFolderMgr::CloseFolder()
{
    if (files_.empty())
        return S_OK;
    HRESULT result = S_OK;
    for (const std::unique_ptr<CDicomFileBase>& file : files_) {
        const HRESULT released = file->Release();
        file->MarkClosing();
        const HRESULT updated = file->UpdateViews();
        const HRESULT detached = file->DetachAllViews();
        for (HRESULT step : {released, updated, detached}) {
            if (FAILED(step))
                result = step;
        }
    }
    folderPath_.clear();
    folderName_.clear();
    DeleteFiles();
    UI::CBarMgr::SetStatusInformation(nullptr);
    return result;
}

void CDicomFolderMgr::DeleteFiles()
{
    currentFile_ = nullptr;
    currentId_ = 0;
    for (std::unique_ptr<CDicomFileBase>& file : files_)
        file.reset();
    files_.clear();
}

HRESULT CDicomFolderMgr::SelectFile(int id)
{
    if (id == currentId_)
        return S_OK;
    ReleaseCurrentFile();
    if (id < 1)
        return S_OK;
    // AddFile gives each file the next id and only DeleteFiles removes them, all at once: the file with an
    // id is at that place in the list, and a large folder is not searched.
    const auto index = static_cast<std::size_t>(id) - 1;
    if (index >= files_.size())
        return Utility::E_INVALID_FILE_ID;
    ForgetChangedImage(*files_[index]);
    currentFile_ = files_[index].get();
    currentId_ = id;
    return S_OK;
}

// An image file replaced or written since its header was loaded is unloaded, so that the views load it afresh:
// its header, frame layout, frame count and window are then those of the file as it is now. A DICOMDIR stays
// as the folder scan read it, as its tree refers to its records.
void CDicomFolderMgr::ForgetChangedImage(CDicomFileBase& file)
{
    if (file.IsLoaded() && CDicomImageFile::IsChangedImage(file))
        file.Unload();
}

// A file stops being current: an image file gives back its open file, buffers and lookup tables, which only
// showing it needs, so that a large folder holds them for the one file shown and not for every file shown once.
void CDicomFolderMgr::ReleaseCurrentFile()
{
    if (auto* image = dynamic_cast<CDicomImageFile*>(currentFile_))
        image->ReleaseDisplayResources();
    currentFile_ = nullptr;
    currentId_ = 0;
}

HRESULT CDicomFolderMgr::GetFiles(std::vector<CDicomFileBase*>& files) const
{
    files.clear();
    for (const std::unique_ptr<CDicomFileBase>& file : files_)
        files.push_back(file.get());
    return S_OK;
}

const char* CDicomFolderMgr::GetFolderName() const
{
    return folderName_.empty() ? nullptr : folderName_.c_str();
}

const char* CDicomFolderMgr::GetFolderPath() const
{
    return folderPath_.empty() ? nullptr : folderPath_.c_str();
}

HRESULT CDicomFolderMgr::DetachAllFileViews()
{
    for (const std::unique_ptr<CDicomFileBase>& file : files_)
        file->DetachAllViews();
    return S_OK;
}

HRESULT CDicomFolderMgr::BrowseForFolder(const char* title, CString& folderPath, const char* initialFolder)
{
    CFolderDialog dialog(title, initialFolder);
    if (dialog.DoModal() != IDOK)
        return E_FAIL;
    folderPath = dialog.GetFolderPath();
    return folderPath.IsEmpty() ? E_FAIL : S_OK;
}

}  // namespace FolderManagement
