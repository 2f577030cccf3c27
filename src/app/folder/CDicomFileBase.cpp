// CDicomFileBase: loading the header of a file on first use, releasing it, and its information text.
#include "app/folder/CDicomFileBase.h"

#include "app/utility/ResultCodes.h"
#include "dicom/locale/CDcmObj_Charset.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace FolderManagement {

namespace {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

bool ReadExactly(int descriptor, BYTE* bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor, bytes + done, count - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

CDicomFileBase::~CDicomFileBase() = default;

HRESULT CDicomFileBase::Release()
{
    return Unload();
}

HRESULT CDicomFileBase::Unload()
{
    ForgetDataset();
    loaded_ = false;
    return S_OK;
}

void CDicomFileBase::ForgetDataset()
{
    // Views may refer to the elements (the header dump does): they let go of them first.
    ClearViews(false);
    dataset_.RemoveAll();
}

UINT CDicomFileBase::GetMaxHeaderBytes() const
{
    return kMaxHeaderBytes;
}

HRESULT CDicomFileBase::GetDataset(Dicom::DicomObjects::CDcmObj_ItemList** dataset)
{
    if (!dataset)
        return E_INVALIDARG;
    *dataset = &dataset_;
    if (loaded_ || closing_)
        return S_OK;
    const HRESULT result = Load();
    // A header that loaded is handed out even when what the file builds on it failed (an image's frame
    // layout, say): that failure belongs to the frame, and the header dump shows all the same.
    return loaded_ || SUCCEEDED(result) ? S_OK : result;
}

HRESULT CDicomFileBase::Load()
{
    if (closing_)
        return E_FAIL;
    ++loadCount_;
    ForgetDataset();
    loaded_ = false;
    if (name_.empty())
        return Utility::E_FILE_NOT_FOUND;
    std::unique_ptr<BYTE[]> buffer;
    UINT length = 0;
    const HRESULT result = ReadHeaderBytes(buffer, &length);
    if (FAILED(result))
        return result;
    return ParseHeaderBytes(buffer.get(), length);
}

bool CDicomFileBase::HasChangedOnDisk() const
{
    return FileIdentity::OfPath(path_) != loadedIdentity_;
}

// The first bytes of the file, at most GetMaxHeaderBytes of them; the file is closed again at once. What was
// opened is remembered, also when it cannot be read, so that a later change of the path can be told. A failure
// that passes (no descriptor or memory to spare) remembers no file, so that the path looks changed and the next
// request loads it again.
HRESULT CDicomFileBase::ReadHeaderBytes(std::unique_ptr<BYTE[]>& buffer, UINT* length)
{
    // O_NONBLOCK keeps a FIFO put in the file's place from blocking the open; only regular files are read.
    const FileDescriptor file(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const bool passingFailure = file.Get() < 0 && IsPassingOpenFailure(errno);
    struct stat attributes {};
    const bool opened = file.Get() >= 0 && ::fstat(file.Get(), &attributes) == 0;
    if (opened)
        SetLoadedIdentity(FileIdentity::Of(attributes));
    else
        SetLoadedIdentity(passingFailure ? FileIdentity{} : FileIdentity::OfPath(path_));
    if (!opened || !S_ISREG(attributes.st_mode) || attributes.st_size < 0)
        return Utility::E_LOADING_FILE;
    const auto size = static_cast<std::uint64_t>(attributes.st_size);
    *length = static_cast<UINT>(std::min<std::uint64_t>(size, GetMaxHeaderBytes()));
    buffer = NewHeaderBuffer(*length);
    if (!buffer) {
        SetLoadedIdentity(FileIdentity{});
        return Utility::E_LOADING_FILE;
    }
    if (!ReadExactly(file.Get(), buffer.get(), *length))
        return Utility::E_LOADING_FILE;
    return S_OK;
}

std::unique_ptr<BYTE[]> CDicomFileBase::NewHeaderBuffer(UINT length) const
{
    return std::unique_ptr<BYTE[]>(new (std::nothrow) BYTE[std::max<UINT>(length, 1)]);
}

bool CDicomFileBase::IsPassingOpenFailure(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM;
}

HRESULT CDicomFileBase::ParseHeaderBytes(BYTE* buffer, UINT length)
{
    const HRESULT parsed = ParseHeader(buffer, length, dataset_);
    if (FAILED(parsed))
        return parsed;
    loaded_ = true;
    return S_OK;
}

HRESULT CDicomFileBase::ParseHeader(BYTE* buffer, UINT length, Dicom::DicomObjects::CDcmObj_ItemList& list)
{
    // Position 0 at the file's first byte, so that value offsets are file offsets.
    BYTE* cursor = buffer;
    int position = 0;
    UINT remaining = length;
    if (FAILED(list.Read(&cursor, &position, &remaining, Dicom::DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE)))
        return Utility::E_DECODING_HEADER;
    Dicom::Locale::CDcmObj_Charset systemCharset;
    systemCharset.SetDefault();
    if (FAILED(list.SetCharset(systemCharset)))
        return Utility::E_DECODING_HEADER;
    return S_OK;
}

}  // namespace FolderManagement
