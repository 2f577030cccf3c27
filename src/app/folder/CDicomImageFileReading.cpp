// CDicomImageFile: frames and their item headers read from the file with positional reads.
#include "app/folder/CDicomImageFile.h"

#include "app/utility/ResultCodes.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderManagement {

namespace {

// Item headers are read with what follows them up to this many bytes, as far as the file goes, so that a
// walk over the fragments of encapsulated pixel data reads the file in a few calls.
constexpr std::uint64_t kItemHeaderRead = 64 * 1024;

}  // namespace

HRESULT CDicomImageFile::OpenForReading()
{
    // O_NONBLOCK: a FIFO put in place of the file since its header was read must not block the opening;
    // only a regular file is read.
    fileDescriptor_ = ::open(GetPath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    const bool passingFailure = fileDescriptor_ < 0 && IsPassingOpenFailure(errno);
    struct stat attributes {};
    if (fileDescriptor_ < 0 || ::fstat(fileDescriptor_, &attributes) != 0 || !S_ISREG(attributes.st_mode)) {
        CloseMapping();
        // Deleted, or something else in its place since the header was loaded: the header no longer holds.
        if (HasChangedOnDisk())
            return kChangedOnDisk;
        // Without a descriptor or memory to spare the file itself is not known to be at fault: the version loaded
        // is forgotten, as a header load that fails so forgets it, and the next request loads the file again.
        if (passingFailure)
            SetLoadedIdentity(FileIdentity{});
        return Utility::E_OPENING_FILE;
    }
    const HRESULT checked = CheckOpenFileIsLoadedVersion();
    if (FAILED(checked))
        CloseMapping();
    return checked;
}

// The size is read again before every read, so that a file that shrank since it was opened is refused
// instead of read past its end.
HRESULT CDicomImageFile::CheckOpenFileIsLoadedVersion()
{
    struct stat attributes {};
    if (::fstat(fileDescriptor_, &attributes) != 0 || attributes.st_size < 0)
        return Utility::E_FILE_SIZE;
    fileSize_ = static_cast<std::uint64_t>(attributes.st_size);
    return FileIdentity::Of(attributes) == GetLoadedIdentity() ? S_OK : ClosedAsChanged();
}

HRESULT CDicomImageFile::ClosedAsChanged()
{
    CloseMapping();
    return kChangedOnDisk;
}

HRESULT CDicomImageFile::OpenOrCheckFile()
{
    return fileDescriptor_ < 0 ? OpenForReading() : CheckOpenFileIsLoadedVersion();
}

std::uint64_t CDicomImageFile::GetFileSize64()
{
    return SUCCEEDED(OpenOrCheckFile()) ? fileSize_ : 0;
}

HRESULT CDicomImageFile::CheckRangeInFile(std::uint64_t offset, std::uint64_t size)
{
    const HRESULT opened = OpenOrCheckFile();
    if (FAILED(opened))
        return opened;
    if (size == 0 || offset > fileSize_ || size > fileSize_ - offset)
        return E_INVALIDARG;
    return S_OK;
}

HRESULT CDicomImageFile::MapRange(std::uint64_t offset, std::uint32_t size)
{
    return ReadRange(offset, size, size);
}

HRESULT CDicomImageFile::MapItemHeaders(std::uint64_t offset, std::uint32_t size)
{
    return ReadRange(offset, size, kItemHeaderRead);
}

HRESULT CDicomImageFile::ReadRange(std::uint64_t offset, std::uint32_t size, std::uint64_t minimumRead)
{
    const HRESULT checked = CheckRangeInFile(offset, size);
    if (FAILED(checked))
        return checked;
    if (readSize_ != 0 && readOffset_ <= offset && offset - readOffset_ <= readSize_ &&
        size <= readSize_ - (offset - readOffset_))
        return S_OK;

    const std::uint64_t wanted = std::max<std::uint64_t>(size, std::min(minimumRead, fileSize_ - offset));
    ForgetReadRange();
    if (!ReserveReadBuffer(static_cast<std::size_t>(wanted)))
        return Utility::E_MAPPING_FILE;
    const std::size_t read = ReadAt(readBuffer_.get(), offset, static_cast<std::size_t>(wanted));
    const HRESULT unchanged = CheckOpenFileIsLoadedVersion();
    if (FAILED(unchanged))
        return unchanged;
    // The file ended before the range did: it shrank after its size was read.
    if (read < size)
        return Utility::E_MAPPING_FILE;
    readOffset_ = offset;
    readSize_ = read;
    return S_OK;
}

bool CDicomImageFile::ReserveReadBuffer(std::size_t size)
{
    if (readBuffer_ && readBufferCapacity_ >= size)
        return true;
    ForgetReadRange();
    readBuffer_.reset();
    readBuffer_ = NewFrameBufferOrForgetVersion(FrameBuffer::Read, size);
    readBufferCapacity_ = readBuffer_ ? size : 0;
    return readBuffer_ != nullptr;
}

std::unique_ptr<BYTE[]> CDicomImageFile::NewFrameBuffer(FrameBuffer, std::size_t size) const
{
    return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[size]);
}

std::unique_ptr<BYTE[]> CDicomImageFile::NewFrameBufferOrForgetVersion(FrameBuffer kind, std::size_t size)
{
    std::unique_ptr<BYTE[]> buffer = NewFrameBuffer(kind, size);
    if (!buffer)
        SetLoadedIdentity(FileIdentity{});
    return buffer;
}

std::size_t CDicomImageFile::ReadAt(BYTE* target, std::uint64_t offset, std::size_t size) const
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(fileDescriptor_, target + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void CDicomImageFile::ForgetReadRange()
{
    readOffset_ = 0;
    readSize_ = 0;
}

HRESULT CDicomImageFile::CloseMapping()
{
    ForgetReadRange();
    readBuffer_.reset();
    readBufferCapacity_ = 0;
    if (fileDescriptor_ >= 0)
        ::close(fileDescriptor_);
    fileDescriptor_ = -1;
    return S_OK;
}

const BYTE* CDicomImageFile::ViewAt(std::uint64_t offset) const
{
    return readBuffer_.get() + (offset - readOffset_);
}

void CDicomImageFile::ReleaseDisplayResources()
{
    CloseMapping();
    outputImage_.reset();
    decodeBuffer_.reset();
    decodeBufferSize_ = 0;
    renderedFrame_ = -1;
    decodedFrame_ = -1;
    ReleaseLookupTables();
}

bool CDicomImageFile::HoldsDisplayResources() const
{
    return fileDescriptor_ >= 0 || readBuffer_ || outputImage_ || decodeBuffer_ || HoldsLookupTables();
}

}  // namespace FolderManagement
