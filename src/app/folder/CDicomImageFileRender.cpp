// CDicomImageFile: frames rendered to 8-bit grey, native as read or decoded through the JPEG adapter.
#include "app/folder/CDicomImageFile.h"

#include "app/utility/ResultCodes.h"
#include "codec/JpegDecodeApi.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace FolderManagement {

HRESULT CDicomImageFile::GetFrameBuffer(int index, unsigned* width, unsigned* height, int* stride, BYTE** buffer,
                                        unsigned* frameCount)
{
    if (!width || !height || !stride || !buffer || !frameCount)
        return E_INVALIDARG;
    const HRESULT result = RenderFrame(index);
    if (FAILED(result))
        return result;
    *width = columns_;
    *height = rows_;
    *stride = static_cast<int>(columns_);
    *buffer = outputImage_.get();
    *frameCount = frameCount_;
    return S_OK;
}

HRESULT CDicomImageFile::RenderFrame(int index)
{
    if (!IsLoaded())
        return Utility::E_FILE_UNLOADED;
    // A header whose frames cannot be laid out (colour, say), or a layout that failed part way with a
    // frame count but no complete offsets, sizes or fragments.
    if (!layoutReady_)
        return HasChangedOnDisk() ? kChangedOnDisk : Utility::E_FRAME_PARAMETERS;
    if (index < 0 || static_cast<unsigned>(index) >= frameCount_)
        return E_INVALIDARG;
    // Once per render, the path: a file renamed over the one held open is not seen through the open file. The frame
    // already rendered through the same window is then handed back as it is.
    HRESULT result = CheckPathIsLoadedVersion();
    const bool rendered = index == renderedFrame_ && outputImage_ && currentWindow_ == tableWindow_;
    if (SUCCEEDED(result) && !rendered)
        result = RenderFrameFromFile(index);
    // A render that forgot the version loaded for want of memory leaves the file to be loaded again, as a read does.
    frameUnread_ = FAILED(result) && (IsReadFailure(result) || !GetLoadedIdentity().present);
    // No descriptor is kept for a frame that is not shown: the file may be deleted or replaced before the next
    // render, which opens it again.
    if (FAILED(result))
        CloseMapping();
    return result;
}

HRESULT CDicomImageFile::CheckPathIsLoadedVersion() const
{
    return HasChangedOnDisk() ? kChangedOnDisk : S_OK;
}

bool CDicomImageFile::IsReadFailure(HRESULT result)
{
    return result == kChangedOnDisk || result == E_INVALIDARG || result == Utility::E_MAPPING_FILE ||
           result == Utility::E_OPENING_FILE || result == Utility::E_FILE_SIZE;
}

HRESULT CDicomImageFile::RenderFrameFromFile(int index)
{
    // Native frames are read here. A compressed frame is read when it is decoded; the frame in the decode
    // buffer is rendered from it for a window change, once the open file is found to be the version loaded.
    HRESULT result = S_OK;
    if (!compressed_)
        result = MapRange(frameOffsets_[index], frameSizes_[index]);
    else if (index == decodedFrame_)
        result = CheckRangeInFile(frameOffsets_[index], frameSizes_[index]);
    if (FAILED(result))
        return result;
    if (!outputImage_) {
        outputImage_ = NewFrameBufferOrForgetVersion(FrameBuffer::Shown, static_cast<std::size_t>(rows_) * columns_);
        if (!outputImage_)
            return E_FAIL;
    }
    if (FAILED(RebuildReleasedBase()))
        return Utility::E_BUILDING_LUT;
    if (currentWindow_ != tableWindow_) {
        if (FAILED(BuildWindowLut(bitsStored_, highBit_, currentWindow_.start, currentWindow_.width)))
            return Utility::E_BUILDING_LUT;
        tableWindow_ = currentWindow_;
    }
    result = compressed_ ? RenderCompressedFrame(index) : RenderNativeFrame(index);
    if (FAILED(result))
        return result;
    renderedFrame_ = index;
    return S_OK;
}

// A base table built from the header's VOI LUT is built again after the file was shown and released.
HRESULT CDicomImageFile::RebuildReleasedBase()
{
    if (!baseReleased_)
        return S_OK;
    Window unchanged;
    return BuildBaseLut(bitsStored_, highBit_, &unchanged.start, &unchanged.width);
}

// The frame's bytes as read are rows x columns samples, each as wide as one allocated sample.
HRESULT CDicomImageFile::RenderNativeFrame(int index)
{
    MapSamples(ViewAt(frameOffsets_[index]), bytesPerSample_);
    return S_OK;
}

// A frame already in the decode buffer is not decoded again (a window change re-renders from it).
HRESULT CDicomImageFile::RenderCompressedFrame(int index)
{
    if (index != decodedFrame_) {
        const HRESULT result = DecodeCompressedFrame(index);
        if (FAILED(result)) {
            renderedFrame_ = -1;
            decodedFrame_ = -1;
            return result;
        }
        decodedFrame_ = index;
    }
    MapSamples(decodeBuffer_.get(), bitsStored_ > 8 ? 2 : 1);
    return S_OK;
}

HRESULT CDicomImageFile::DecodeCompressedFrame(int index)
{
    const std::uint64_t samples = static_cast<std::uint64_t>(rows_) * columns_;
    if (samples > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return Utility::E_FRAME_DECODING;
    if (HoldsNoBytes(index))
        return kEmptyFrame;
    const BYTE* data = nullptr;
    std::uint32_t length = 0;
    const HRESULT result = ReadFrameStream(index, &data, &length);
    if (FAILED(result))
        return result;
    int decodedBytes = 0;
    return DecodeFrame(data, static_cast<int>(length), static_cast<int>(samples), &decodedBytes);
}

bool CDicomImageFile::HoldsNoBytes(int index) const
{
    const std::vector<Fragment>& fragments = frameFragments_[static_cast<std::size_t>(index)];
    return std::ranges::all_of(fragments, [](const Fragment& fragment) { return fragment.size == 0; });
}

HRESULT CDicomImageFile::ReadFrameStream(int index, const BYTE** data, std::uint32_t* length)
{
    if (frameFragments_[static_cast<std::size_t>(index)].size() > 1)
        return ReadFragments(index, data, length);
    const HRESULT result = MapRange(frameOffsets_[index], frameSizes_[index]);
    if (FAILED(result))
        return result;
    *data = ViewAt(frameOffsets_[index]);
    *length = frameSizes_[index];
    return S_OK;
}

// PS3.5 A.4: a frame may span several fragments; the decoder gets their data joined in order, each
// fragment read straight into its place in the read buffer.
HRESULT CDicomImageFile::ReadFragments(int index, const BYTE** data, std::uint32_t* length)
{
    const HRESULT opened = OpenOrCheckFile();
    if (FAILED(opened))
        return opened;
    const std::vector<Fragment>& fragments = frameFragments_[static_cast<std::size_t>(index)];
    std::uint64_t total = 0;
    for (const Fragment& fragment : fragments) {
        if (fragment.offset > fileSize_ || fragment.size > fileSize_ - fragment.offset)
            return E_INVALIDARG;
        total += fragment.size;
    }
    if (total > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) || total > fileSize_)
        return Utility::E_FRAME_DECODING;
    ForgetReadRange();
    if (!ReserveReadBuffer(static_cast<std::size_t>(total)))
        return Utility::E_FRAME_DECODING;
    std::size_t at = 0;
    bool whole = true;
    for (const Fragment& fragment : fragments) {
        whole = ReadAt(readBuffer_.get() + at, fragment.offset, fragment.size) == fragment.size;
        if (!whole)
            break;
        at += fragment.size;
    }
    // A file that changed during the read is loaded again; only a read that ends early in the version loaded is
    // a read error.
    const HRESULT unchanged = CheckOpenFileIsLoadedVersion();
    if (FAILED(unchanged))
        return unchanged;
    if (!whole)
        return Utility::E_MAPPING_FILE;
    *data = readBuffer_.get();
    *length = static_cast<std::uint32_t>(total);
    return S_OK;
}

HRESULT CDicomImageFile::DecodeFrame(const BYTE* data, int length, int maxSamples, int* decodedBytes)
{
    if (!decodedBytes)
        return E_INVALIDARG;
    *decodedBytes = 0;
    JpegImageInfo info{};
    if (FAILED(InitDecodeImage(data, length, &info)) || !DecodedImageFitsFrame(info, maxSamples))
        return Utility::E_FRAME_DECODING;
    const int rowLength = info.width * info.bytesPerSample;
    const std::size_t bytes = static_cast<std::size_t>(rowLength) * static_cast<std::size_t>(info.height);
    // The buffer follows the largest frame decoded so far, never only the first.
    if (!decodeBuffer_ || decodeBufferSize_ < bytes) {
        decodeBuffer_.reset();
        decodeBuffer_ = NewFrameBufferOrForgetVersion(FrameBuffer::Decoded, bytes);
        decodeBufferSize_ = decodeBuffer_ ? bytes : 0;
        if (!decodeBuffer_)
            return Utility::E_FRAME_DECODING;
    }
    if (FAILED(GetDecodedImage(decodeBuffer_.get(), rowLength, decodeBufferSize_)))
        return Utility::E_FRAME_DECODING;
    *decodedBytes = static_cast<int>(bytes);
    return S_OK;
}

// A decoded frame is shown only when it is one grey channel of exactly rows x columns samples whose width
// (one byte up to 8 bits, two above) is the width that Bits Stored gives.
bool CDicomImageFile::DecodedImageFitsFrame(const JpegImageInfo& info, int maxSamples) const
{
    if (info.width <= 0 || info.height <= 0 || maxSamples <= 0)
        return false;
    const std::uint64_t samples = static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(info.height);
    if (samples > static_cast<std::uint64_t>(maxSamples))
        return false;
    if (static_cast<unsigned>(info.width) != columns_ || static_cast<unsigned>(info.height) != rows_)
        return false;
    const int sampleBytes = bitsStored_ > 8 ? 2 : 1;
    return info.bytesPerSample == sampleBytes &&
           static_cast<std::int64_t>(info.rowStep) == static_cast<std::int64_t>(info.width) * sampleBytes;
}

// One table lookup per sample: bytes, or unsigned little-endian 16-bit words.
void CDicomImageFile::MapSamples(const BYTE* samples, unsigned sampleBytes)
{
    const std::size_t count = static_cast<std::size_t>(rows_) * columns_;
    BYTE* output = outputImage_.get();
    const BYTE* table = windowLut_.data();
    if (sampleBytes == 1) {
        for (std::size_t index = 0; index < count; ++index)
            output[index] = table[samples[index]];
        return;
    }
    if constexpr (std::endian::native == std::endian::little) {
        // Whole words at once: the byte-by-byte form costs as much again as the lookup.
        for (std::size_t index = 0; index < count; ++index) {
            std::uint16_t sample;
            std::memcpy(&sample, samples + 2 * index, sizeof sample);
            output[index] = table[sample];
        }
        return;
    }
    for (std::size_t index = 0; index < count; ++index)
        output[index] = table[samples[2 * index] | static_cast<unsigned>(samples[2 * index + 1]) << 8];
}

}  // namespace FolderManagement
