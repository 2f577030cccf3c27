// CDicomImageFile: the read-only file mapping through which frames and their headers are read.
#include "app/folder/CDicomImageFile.h"

#include "app/utility/ResultCodes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderManagement {

HRESULT CDicomImageFile::OpenForMapping()
{
    // O_NONBLOCK: a FIFO put in place of the file since its header was read must not block the opening;
    // only a regular file is mapped.
    fileDescriptor_ = ::open(GetPath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fileDescriptor_ < 0)
        return Utility::E_OPENING_FILE;
    struct stat attributes {};
    if (::fstat(fileDescriptor_, &attributes) != 0 || !S_ISREG(attributes.st_mode)) {
        CloseMapping();
        return Utility::E_OPENING_FILE;
    }
    const HRESULT result = RefreshFileSize();
    if (FAILED(result))
        CloseMapping();
    return result;
}

// The size is read again before every mapping, so that a file that shrank since it was opened
// is refused instead of mapped past its end.
HRESULT CDicomImageFile::RefreshFileSize()
{
    struct stat attributes {};
    if (::fstat(fileDescriptor_, &attributes) != 0 || attributes.st_size < 0)
        return Utility::E_FILE_SIZE;
    fileSize_ = static_cast<std::uint64_t>(attributes.st_size);
    return S_OK;
}

std::uint64_t CDicomImageFile::GetFileSize64()
{
    const HRESULT result = fileDescriptor_ < 0 ? OpenForMapping() : RefreshFileSize();
    return SUCCEEDED(result) ? fileSize_ : 0;
}

HRESULT CDicomImageFile::MapRange(std::uint64_t offset, std::uint32_t size)
{
    const HRESULT opened = fileDescriptor_ < 0 ? OpenForMapping() : RefreshFileSize();
    if (FAILED(opened))
        return opened;
    if (size == 0 || offset > fileSize_ || size > fileSize_ - offset)
        return E_INVALIDARG;
    if (view_ && viewOffset_ <= offset && offset - viewOffset_ + size <= viewSize_)
        return S_OK;

    UnmapView();
    const std::uint64_t pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    const std::uint64_t delta = offset % pageSize;
    const std::uint64_t length = size + delta;
    void* view = ::mmap(nullptr, static_cast<std::size_t>(length), PROT_READ, MAP_PRIVATE, fileDescriptor_,
                        static_cast<off_t>(offset - delta));
    if (view == MAP_FAILED)
        return Utility::E_MAPPING_FILE;
    view_ = view;
    viewOffset_ = offset - delta;
    viewSize_ = length;
    mappedLength_ = static_cast<std::size_t>(length);
    return S_OK;
}

void CDicomImageFile::UnmapView()
{
    if (view_)
        ::munmap(view_, mappedLength_);
    view_ = nullptr;
    viewOffset_ = 0;
    viewSize_ = 0;
    mappedLength_ = 0;
}

HRESULT CDicomImageFile::CloseMapping()
{
    UnmapView();
    if (fileDescriptor_ >= 0)
        ::close(fileDescriptor_);
    fileDescriptor_ = -1;
    return S_OK;
}

const BYTE* CDicomImageFile::ViewAt(std::uint64_t offset) const
{
    return static_cast<const BYTE*>(view_) + (offset - viewOffset_);
}

}  // namespace FolderManagement
