// CDicomImageFile: the frame layout of native and encapsulated pixel data and the frame times.
#include "app/folder/CDicomImageFile.h"

#include "app/folder/SopClassification.h"
#include "app/folder/TransferSyntax.h"
#include "app/utility/ResultCodes.h"
#include "dicom/objects/CDcmObj_Item.h"
#include "platform/CLocaleScan.h"
#include "platform/CString.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace FolderManagement {

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;

namespace {

constexpr unsigned kDefaultFrameTimeMs = 300;
// The item tag (FFFE,E000) as a little-endian 32-bit number, PS3.5 Section 7.5.
constexpr std::uint32_t kItemTag = 0xE000FFFE;
constexpr std::uint32_t kUndefinedLength = 0xFFFFFFFF;
// Frame Increment Pointer values, PS3.3 C.7.6.6: the AT value (group, then element) read as one number.
constexpr std::uint32_t kPointsToFrameTime = 0x10630018;
constexpr std::uint32_t kPointsToFrameTimeVector = 0x10650018;
// The Basic Offset Table must end within this much of the encapsulated pixel data value.
constexpr std::uint64_t kMaxOffsetTableReach = 0x20000000;
// A frame's fragment must start at least this far before the end of the file.
constexpr std::uint64_t kFragmentHeaderReach = 100;
// At most this many fragments are walked to find the frames of an empty offset table.
constexpr std::size_t kMaxFragmentCount = 1 << 20;
// The second byte of the SOI marker FFD8, T.81 Table B.1.
constexpr BYTE kStartOfImage = 0xD8;

std::uint32_t ReadLittle32(const BYTE* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The first two value bytes as an unsigned little-endian number; 0 for an empty value.
unsigned FirstWord(const CDcmObj_Item& item)
{
    BYTE bytes[2] = {0, 0};
    UINT copied = 0;
    item.CopyValue(sizeof bytes, &copied, bytes);
    return static_cast<unsigned>(bytes[0]) | static_cast<unsigned>(bytes[1]) << 8;
}

// The value as NUL-terminated text: stored values carry two NUL bytes after their length.
const char* ValueText(const CDcmObj_Item& item)
{
    const BYTE* value = item.GetValue();
    return value && item.GetLength() > 0 ? reinterpret_cast<const char*>(value) : "";
}

// The leading integer of a text as "%d" reads it, without overflow; false when there is none.
bool ReadLeadingInteger(const char* text, long long* number)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return false;
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        value = std::min(value * 10 + (*text - '0'), 1LL << 40);
    *number = negative ? -value : value;
    return true;
}

// A finite number read with "%g"; false for no number, NaN or infinity.
bool ReadFiniteNumber(const char* text, float* number)
{
    return ScanCLocale(text, "%g", number) == 1 && std::isfinite(*number);
}

// A frame time in ms from the accumulated time, rounded, kept inside the unsigned 32-bit range.
std::uint32_t RoundFrameTime(float accumulated)
{
    const double rounded = std::floor(static_cast<double>(accumulated) + 0.5);
    if (!(rounded >= 0.0))
        return 0;
    if (rounded >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(rounded);
}

}  // namespace

// Both tables start as the shared ramp: the linear base and the reset's window table, without memory of their own.
CDicomImageFile::CDicomImageFile()
{
    ResetImageState();
}

CDicomImageFile::~CDicomImageFile()
{
    CloseMapping();
}

HRESULT CDicomImageFile::Load()
{
    CloseMapping();
    ResetImageState();
    layoutResult_ = S_OK;
    const HRESULT result = CDicomFileBase::Load();
    if (FAILED(result) || !IsLoaded())
        return result;
    layoutResult_ = ParseImageParameters();
    if (SUCCEEDED(layoutResult_))
        return S_OK;
    // Frames that cannot be laid out are not read: the file the layout opened is not kept open.
    CloseMapping();
    return Utility::E_FRAME_PARAMETERS;
}

bool CDicomImageFile::IsChangedImage(const CDicomFileBase& file)
{
    return dynamic_cast<const CDicomImageFile*>(&file) && file.HasChangedOnDisk();
}

HRESULT CDicomImageFile::Unload()
{
    CloseMapping();
    ResetImageState();
    return CDicomFileBase::Unload();
}

UINT CDicomImageFile::GetMaxHeaderBytes() const
{
    return kMaxHeaderBytes;
}

HRESULT CDicomImageFile::ResetImageState()
{
    transferSyntaxIndex_ = TS_EXPLICIT_LITTLE;
    columns_ = 0;
    rows_ = 0;
    bitsStored_ = 16;
    highBit_ = 15;
    bitsAllocated_ = 0;
    bytesPerSample_ = 2;
    samplesPerPixel_ = 1;
    pixelRepresentation_ = 0;
    monochrome1_ = false;
    colourPhotometric_ = false;
    frameCount_ = 0;
    frameOffsets_.clear();
    frameSizes_.clear();
    frameTimes_.clear();
    frameFragments_.clear();
    compressed_ = false;
    outputImage_.reset();
    decodeBuffer_.reset();
    decodeBufferSize_ = 0;
    layoutReady_ = false;
    frameUnread_ = false;
    renderedFrame_ = -1;
    decodedFrame_ = -1;
    return BuildDefaultLut(16, 15);
}

HRESULT CDicomImageFile::ParseImageParameters()
{
    if (!IsLoaded())
        return Utility::E_FILE_UNLOADED;
    HRESULT result = ReadSopAndTransferSyntax();
    if (SUCCEEDED(result))
        result = ReadPixelDescription();
    if (FAILED(result))
        return result;
    ReadFrameCount();
    ReadFrameTimes();

    Window window;
    if (FAILED(BuildBaseLut(bitsStored_, highBit_, &window.start, &window.width)))
        return Utility::E_BUILDING_LUT;
    currentWindow_ = window;
    defaultWindow_ = window;
    tableWindow_ = kNoTableWindow;

    std::uint64_t pixelOffset = 0;
    result = ReadPixelDataOffset(&pixelOffset);
    if (FAILED(result))
        return result;
    frameOffsets_.assign(frameCount_, 0);
    frameSizes_.assign(frameCount_, 0);
    result = compressed_ ? LayoutEncapsulatedFrames(pixelOffset) : LayoutNativeFrames(pixelOffset);
    if (FAILED(result))
        return result;
    renderedFrame_ = -1;
    outputImage_.reset();
    layoutReady_ = true;
    everLaidOut_ = true;
    return S_OK;
}

HRESULT CDicomImageFile::ReadSopAndTransferSyntax()
{
    POSITION position = nullptr;
    const CDcmObj_Item* sopClass = Dataset().Find(0x0002, 0x0002, position);
    if (!sopClass)
        return Utility::E_ITEM_NOT_FOUND;
    int kind = FILE_KIND_OTHER;
    ClassifySopClass(ValueText(*sopClass), &kind);
    if (kind != FILE_KIND_IMAGE)
        return Utility::E_UNSUPPORTED_ABSTRACT_SYNTAX;
    const CDcmObj_Item* transferSyntax = Dataset().Find(0x0002, 0x0010, position);
    if (!transferSyntax)
        return Utility::E_ITEM_NOT_FOUND;
    transferSyntaxIndex_ = FolderManagement::GetTransferSyntaxIndex(ValueText(*transferSyntax));
    if (!IsSupportedTransferSyntax(transferSyntaxIndex_))
        return Utility::E_UNSUPPORTED_TRANSFER_SYNTAX;
    compressed_ = transferSyntaxIndex_ == TS_JPEG_LOSSLESS_SV1;
    return S_OK;
}

HRESULT CDicomImageFile::ReadPixelDescription()
{
    // Rows, Columns, Bits Stored and High Bit in ascending tag order with one carried cursor.
    POSITION position = nullptr;
    const WORD elements[] = {0x0010, 0x0011, 0x0101, 0x0102};
    unsigned* targets[] = {&rows_, &columns_, &bitsStored_, &highBit_};
    for (int index = 0; index < 4; ++index) {
        const CDcmObj_Item* item = Dataset().Find(0x0028, elements[index], position);
        if (!item)
            return Utility::E_ITEM_NOT_FOUND;
        *targets[index] = FirstWord(*item);
    }

    // The rest of the pixel description, each looked up on its own: absent means the usual value.
    POSITION own = nullptr;
    if (const CDcmObj_Item* samples = Dataset().Find(0x0028, 0x0002, own))
        samplesPerPixel_ = FirstWord(*samples);
    own = nullptr;
    if (const CDcmObj_Item* photometric = Dataset().Find(0x0028, 0x0004, own)) {
        CString text(ValueText(*photometric));
        text.Trim();
        monochrome1_ = text == "MONOCHROME1";
        // PS3.3 C.7.6.3.1.2: one sample per pixel is grey only for the two monochrome interpretations.
        colourPhotometric_ = !monochrome1_ && text != "MONOCHROME2";
    }
    own = nullptr;
    if (const CDcmObj_Item* allocated = Dataset().Find(0x0028, 0x0100, own))
        bitsAllocated_ = FirstWord(*allocated);
    own = nullptr;
    if (const CDcmObj_Item* representation = Dataset().Find(0x0028, 0x0103, own))
        pixelRepresentation_ = FirstWord(*representation);
    bytesPerSample_ = bitsAllocated_ != 0 ? bitsAllocated_ / 8 : (bitsStored_ > 8 ? 2 : 1);
    return CheckPixelDescription();
}

// Refuses what the layout and the 16-bit lookup tables cannot show as one grey channel.
HRESULT CDicomImageFile::CheckPixelDescription() const
{
    if (rows_ == 0 || columns_ == 0)
        return Utility::E_FRAME_PARAMETERS;
    if (bitsStored_ == 0 || bitsStored_ > 16 || highBit_ > 15)
        return Utility::E_FRAME_PARAMETERS;
    // PS3.5 8.1.1: the stored bits end at the high bit, inside the bits of one sample.
    if (highBit_ + 1 < bitsStored_ || highBit_ >= 8 * bytesPerSample_)
        return Utility::E_FRAME_PARAMETERS;
    if (samplesPerPixel_ != 1 || colourPhotometric_)
        return Utility::E_FRAME_PARAMETERS;
    if (bitsAllocated_ != 0 && ((bitsAllocated_ != 8 && bitsAllocated_ != 16) || bitsStored_ > bitsAllocated_))
        return Utility::E_FRAME_PARAMETERS;
    return S_OK;
}

void CDicomImageFile::ReadFrameCount()
{
    frameCount_ = 1;
    POSITION position = nullptr;
    const CDcmObj_Item* frames = Dataset().Find(0x0028, 0x0008, position);
    long long count = 0;
    if (frames && ReadLeadingInteger(ValueText(*frames), &count) && count > 0 && count <= kMaxFrameCount)
        frameCount_ = static_cast<unsigned>(count);
}

void CDicomImageFile::ReadFrameTimes()
{
    frameTimes_.assign(frameCount_, 0);
    for (unsigned frame = 1; frame < frameCount_; ++frame)
        frameTimes_[frame] = kDefaultFrameTimeMs * frame;

    POSITION position = nullptr;
    const CDcmObj_Item* pointer = Dataset().Find(0x0028, 0x0009, position);
    if (!pointer)
        return;
    BYTE bytes[4] = {0, 0, 0, 0};
    UINT copied = 0;
    pointer->CopyValue(sizeof bytes, &copied, bytes);
    const std::uint32_t target = copied == sizeof bytes ? ReadLittle32(bytes) : 0;
    const WORD element = target == kPointsToFrameTime ? 0x1063 : target == kPointsToFrameTimeVector ? 0x1065 : 0;
    if (element == 0)
        return;
    position = nullptr;
    const CDcmObj_Item* times = Dataset().Find(0x0018, element, position);
    if (!times || times->GetLength() == 0)
        return;
    if (element == 0x1063)
        ReadFrameTimeValue(ValueText(*times));
    else
        ReadFrameTimeVector(ValueText(*times));
}

void CDicomImageFile::ReadFrameTimeValue(const char* text)
{
    float frameTime = 0.0f;
    if (!ReadFiniteNumber(text, &frameTime))
        return;
    float accumulated = 0.0f;
    for (unsigned frame = 1; frame < frameCount_; ++frame) {
        accumulated = accumulated + frameTime;
        frameTimes_[frame] = RoundFrameTime(accumulated);
    }
}

void CDicomImageFile::ReadFrameTimeVector(const char* text)
{
    // Multiple values are separated by backslashes, PS3.5 Section 6.4.
    const std::string values(text);
    std::size_t start = 0;
    float accumulated = 0.0f;
    for (unsigned frame = 0; frame < frameCount_ && start <= values.size(); ++frame) {
        const std::size_t end = std::min(values.find('\\', start), values.size());
        float value = 0.0f;
        if (ReadFiniteNumber(values.substr(start, end - start).c_str(), &value)) {
            accumulated = accumulated + value;
            frameTimes_[frame] = RoundFrameTime(accumulated);
        }
        start = end + 1;
    }
}

HRESULT CDicomImageFile::GetFrameInterval(double* interval) const
{
    if (!interval)
        return E_INVALIDARG;
    const std::size_t count = std::min<std::size_t>(frameCount_, frameTimes_.size());
    *interval = 0.0;
    if (count >= 2) {
        const double span = static_cast<double>(frameTimes_[count - 1]) - static_cast<double>(frameTimes_[0]);
        *interval = span / static_cast<double>(count - 1);
    }
    return S_OK;
}

HRESULT CDicomImageFile::ReadPixelDataOffset(std::uint64_t* offset) const
{
    POSITION position = nullptr;
    const CDcmObj_Item* pixelData = Dataset().Find(0x7FE0, 0x0010, position);
    if (!pixelData)
        return Utility::E_ITEM_NOT_FOUND;
    if (pixelData->GetValueOffset() < 0)
        return Utility::E_FRAME_PARAMETERS;
    *offset = static_cast<std::uint64_t>(pixelData->GetValueOffset());
    return S_OK;
}

HRESULT CDicomImageFile::LayoutNativeFrames(std::uint64_t pixelOffset)
{
    const std::uint64_t frameSize = static_cast<std::uint64_t>(columns_) * rows_ * bytesPerSample_;
    if (frameSize > std::numeric_limits<std::uint32_t>::max())
        return Utility::E_FRAME_PARAMETERS;
    for (unsigned frame = 0; frame < frameCount_; ++frame) {
        frameOffsets_[frame] = pixelOffset + frame * frameSize;
        frameSizes_[frame] = static_cast<std::uint32_t>(frameSize);
    }
    return S_OK;
}

// Encapsulated pixel data, PS3.5 Annex A.4: an item holding the Basic Offset Table, then one item per
// fragment. Each frame is taken to be the single fragment that its table entry points at.
HRESULT CDicomImageFile::LayoutEncapsulatedFrames(std::uint64_t pixelOffset)
{
    std::vector<std::uint32_t> entries;
    std::uint64_t firstFragment = 0;
    HRESULT result = ReadOffsetTable(pixelOffset, entries, &firstFragment);
    if (FAILED(result))
        return result;
    if (frameCount_ == 1 && entries.empty())
        entries.push_back(0);
    for (unsigned frame = 0; frame < frameCount_; ++frame) {
        const std::uint64_t offset = entries[frame] + firstFragment + 8;
        if (offset + kFragmentHeaderReach > fileSize_)
            return Utility::E_OFFSET_TABLE;
        frameOffsets_[frame] = offset;
    }
    for (unsigned frame = 0; frame < frameCount_; ++frame) {
        result = ReadFragmentHeader(frame);
        if (FAILED(result))
            return result;
    }
    frameFragments_.assign(frameCount_, {});
    for (unsigned frame = 0; frame < frameCount_; ++frame) {
        result = CollectFragments(frame);
        if (FAILED(result))
            return result;
    }
    // Frames are read from the file when they are rendered, not taken from what the walk read ahead.
    ForgetReadRange();
    return S_OK;
}

// A frame may span several fragments, PS3.5 A.4: they run up to the next frame's fragment, the
// sequence delimiter or the end of the file, each checked against the file size.
HRESULT CDicomImageFile::CollectFragments(unsigned frame)
{
    std::vector<Fragment>& fragments = frameFragments_[frame];
    fragments.push_back(Fragment{frameOffsets_[frame], frameSizes_[frame]});
    std::uint64_t end = fileSize_;
    if (frame + 1 < frameCount_)
        end = std::min(end, frameOffsets_[frame + 1] - 8);
    std::uint64_t next = frameOffsets_[frame] + frameSizes_[frame];
    while (next + 8 <= end) {
        if (FAILED(MapItemHeaders(next, 8)))
            return Utility::E_MAPPING_FILE;
        const BYTE* header = ViewAt(next);
        if (ReadLittle32(header) != kItemTag)
            break;
        const std::uint32_t length = ReadLittle32(header + 4);
        if (length == kUndefinedLength || next + 8 + length > fileSize_)
            return Utility::E_FRAME_DECODING;
        fragments.push_back(Fragment{next + 8, length});
        next += 8 + std::uint64_t{length};
    }
    return S_OK;
}

// Reads the Basic Offset Table item at pixelOffset: entries receives the table entries that frames use,
// firstFragment the file offset of the item tag that follows the whole table.
HRESULT CDicomImageFile::ReadOffsetTable(std::uint64_t pixelOffset, std::vector<std::uint32_t>& entries,
                                         std::uint64_t* firstFragment)
{
    fileSize_ = GetFileSize64();
    if (pixelOffset > fileSize_ || fileSize_ - pixelOffset < 8)
        return Utility::E_OFFSET_TABLE;
    const std::uint64_t reach = std::min(fileSize_ - pixelOffset, kMaxOffsetTableReach);
    HRESULT result = MapItemHeaders(pixelOffset, 8);
    if (FAILED(result))
        return result;
    const BYTE* item = ViewAt(pixelOffset);
    if (ReadLittle32(item) != kItemTag)
        return Utility::E_OFFSET_TABLE;
    const std::uint64_t entryCount = ReadLittle32(item + 4) / 4;
    if (8 + 4 * entryCount > reach)
        return Utility::E_OFFSET_TABLE;
    // Only the entries that frames use are read.
    const std::uint64_t used = std::min<std::uint64_t>(entryCount, frameCount_);
    if (used > 0) {
        result = MapRange(pixelOffset + 8, static_cast<std::uint32_t>(4 * used));
        if (FAILED(result))
            return result;
        const BYTE* table = ViewAt(pixelOffset + 8);
        for (std::uint64_t entry = 0; entry < used; ++entry)
            entries.push_back(ReadLittle32(table + 4 * entry));
    }
    *firstFragment = pixelOffset + 8 + 4 * entryCount;
    if (frameCount_ > 1 && entryCount == 0)
        return FindFramesInFragments(*firstFragment, entries);
    if (frameCount_ > 1 && entryCount < frameCount_)
        return Utility::E_OFFSET_TABLE;
    return S_OK;
}

// An empty Basic Offset Table is legal for several frames too, PS3.5 A.4: the frames are then found by
// walking the fragments, each checked against the file. With as many fragments as frames each fragment is
// a frame; otherwise a frame starts at every fragment that begins with an SOI marker (T.81 B.1.1.3).
// entries receives each frame's item offset from firstFragment, as the table would have held it.
HRESULT CDicomImageFile::FindFramesInFragments(std::uint64_t firstFragment, std::vector<std::uint32_t>& entries)
{
    std::vector<std::uint64_t> fragments;
    std::vector<std::uint64_t> imageStarts;
    std::uint64_t next = firstFragment;
    while (next + 8 <= fileSize_) {
        if (FAILED(MapItemHeaders(next, 8)))
            return Utility::E_MAPPING_FILE;
        const BYTE* header = ViewAt(next);
        if (ReadLittle32(header) != kItemTag)
            break;  // the sequence delimiter ends the fragments
        const std::uint32_t length = ReadLittle32(header + 4);
        if (length == kUndefinedLength || next + 8 + length > fileSize_ || fragments.size() >= kMaxFragmentCount)
            return Utility::E_OFFSET_TABLE;
        fragments.push_back(next);
        if (length >= 2) {
            if (FAILED(MapItemHeaders(next + 8, 2)))
                return Utility::E_MAPPING_FILE;
            const BYTE* data = ViewAt(next + 8);
            if (data[0] == 0xFF && data[1] == kStartOfImage)
                imageStarts.push_back(next);
        }
        next += 8 + std::uint64_t{length};
    }
    const std::vector<std::uint64_t>& starts = fragments.size() == frameCount_ ? fragments : imageStarts;
    if (starts.size() != frameCount_)
        return Utility::E_OFFSET_TABLE;
    entries.clear();
    for (std::uint64_t start : starts) {
        if (start - firstFragment > std::numeric_limits<std::uint32_t>::max())
            return Utility::E_OFFSET_TABLE;
        entries.push_back(static_cast<std::uint32_t>(start - firstFragment));
    }
    return S_OK;
}

HRESULT CDicomImageFile::ReadFragmentHeader(unsigned frame)
{
    const std::uint64_t header = frameOffsets_[frame] - 8;
    if (FAILED(MapItemHeaders(header, static_cast<std::uint32_t>(kFragmentHeaderReach))))
        return Utility::E_MAPPING_FILE;
    const BYTE* bytes = ViewAt(header);
    if (ReadLittle32(bytes) != kItemTag)
        return Utility::E_FRAME_DECODING;
    const std::uint32_t length = ReadLittle32(bytes + 4);
    if (length == kUndefinedLength || frameOffsets_[frame] + length > fileSize_)
        return Utility::E_FRAME_DECODING;
    frameSizes_[frame] = length;
    return S_OK;
}

}  // namespace FolderManagement
