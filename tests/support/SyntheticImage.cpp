// SyntheticImage: the header through the project's stream writer, the pixel data value appended after it.
#include "support/SyntheticImage.h"

#include "codec/JpegEncodeApi.h"
#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <fstream>

namespace TestSupport {

namespace {

using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::DCMOBJ_VR;

// Written both as the file meta's Media Storage SOP Class UID and as the data set's SOP Class UID,
// so the two agree.
constexpr const char* kSecondaryCapture = "1.2.840.10008.5.1.4.1.1.7";

// Pads an odd length to even, with a NUL for UI and a space for any other VR, so "1.2" becomes
// "1.2\0". The text is taken by value, so the caller's string is left as it was.
void AddText(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, std::string text)
{
    if (text.size() % 2 != 0)
        text += vr == Dicom::DicomObjects::DCMOBJ_VR_UI ? '\0' : ' ';
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(text.size()), text.data());
}

// An unsigned 16-bit value in group 0028, low byte first: 300 is stored as 2C 01. The byte casts
// drop any bits above 16.
void AddWord(CDcmObj_ItemList& list, WORD element, unsigned value)
{
    const BYTE bytes[2] = {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>(value >> 8)};
    list.AddNew()->Set(0x0028, element, Dicom::DicomObjects::DCMOBJ_VR_US, 2, bytes);
}

// Each value becomes a little-endian word, placed back to back, forming one multi-valued US
// element of 2 bytes per value.
void AddWords(CDcmObj_ItemList& list, WORD element, const std::vector<unsigned>& values)
{
    std::vector<BYTE> bytes;
    for (unsigned value : values) {
        bytes.push_back(static_cast<BYTE>(value & 0xFF));
        bytes.push_back(static_cast<BYTE>(value >> 8));
    }
    list.AddNew()->Set(0x0028, element, Dicom::DicomObjects::DCMOBJ_VR_US, static_cast<UINT>(bytes.size()),
                       bytes.data());
}

// Low byte first, four bytes: the byte order of the item tags and lengths inside the pixel value.
void AppendLittle32(std::vector<BYTE>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(value >> shift));
}

// The file meta and image elements in ascending tag order, ending with the pixel data header.
void BuildHeader(CDcmObj_ItemList& list, const SyntheticHeader& header, const char* transferSyntax,
                 std::size_t frameCount, UINT pixelLength)
{
    using namespace Dicom::DicomObjects;
    // The writer opens a data set that starts with (0002,0001) with the preamble and "DICM".
    if (header.part10)
        list.AddNew()->Set(0x0002, 0x0001, DCMOBJ_VR_OB, 2, "\0\1");
    AddText(list, 0x0002, 0x0002, DCMOBJ_VR_UI, kSecondaryCapture);
    AddText(list, 0x0002, 0x0010, DCMOBJ_VR_UI, transferSyntax);
    AddText(list, 0x0008, 0x0016, DCMOBJ_VR_UI, kSecondaryCapture);
    if (header.frameTime)
        AddText(list, 0x0018, 0x1063, DCMOBJ_VR_DS, header.frameTime);
    // (0028,0002) holds one sample per pixel. It comes after the optional (0018,1063), which keeps
    // the ascending order.
    AddWord(list, 0x0002, 1);
    AddText(list, 0x0028, 0x0004, DCMOBJ_VR_CS, header.photometric);
    // The frame count is written as decimal text, for example "6".
    AddText(list, 0x0028, 0x0008, DCMOBJ_VR_IS, std::to_string(frameCount));
    if (header.frameTime) {
        // The tag that the Frame Increment Pointer names: group then element, each low byte first.
        const BYTE frameTimeTag[4] = {0x18, 0x00, 0x63, 0x10};  // (0018,1063)
        list.AddNew()->Set(0x0028, 0x0009, DCMOBJ_VR_AT, 4, frameTimeTag);
    }
    AddWord(list, 0x0010, header.rows);
    AddWord(list, 0x0011, header.columns);
    AddWord(list, 0x0100, header.bitsAllocated);
    AddWord(list, 0x0101, header.bitsStored);
    // A negative highBit means it was not set, so 12 bits stored give a high bit of 11.
    AddWord(list, 0x0102, header.highBit >= 0 ? static_cast<unsigned>(header.highBit) : header.bitsStored - 1);
    AddWord(list, 0x0103, header.pixelRepresentation);
    if (header.windowCenter)
        AddText(list, 0x0028, 0x1050, DCMOBJ_VR_DS, header.windowCenter);
    if (header.windowWidth)
        AddText(list, 0x0028, 0x1051, DCMOBJ_VR_DS, header.windowWidth);
    // A sequence of undefined length with one item, holding the descriptor (0028,3002) and the
    // data (0028,3006) as US words.
    if (!header.voiLutDescriptor.empty()) {
        CDcmObj_Item* sequence = list.AddNew();
        sequence->Set(0x0028, 0x3010, DCMOBJ_VR_SQ, 0xFFFFFFFF, nullptr);
        CDcmObj_SqItem* item = sequence->AddSqItem();
        AddWords(*item, 0x3002, header.voiLutDescriptor);
        AddWords(*item, 0x3006, header.voiLutData);
    }
    // Only the element header is added: pixelLength becomes its length and no value is given,
    // since WriteFile appends the bytes after the encoded list. 0xFFFFFFFF, as passed for
    // encapsulated data, is the undefined length.
    list.AddNew()->Set(0x7FE0, 0x0010, DCMOBJ_VR_OB, pixelLength, nullptr);
}

// Sizes a buffer from the list's encoded length, writes the list into it and keeps the bytes up to
// the position the writer reached, then appends the pixel value. Returns false when either list
// call fails, when the length is not positive, or when the stream reports an error. Any old file
// is truncated.
bool WriteFile(const std::string& path, const CDcmObj_ItemList& list, const std::vector<BYTE>& pixelValue)
{
    int length = 0;
    if (FAILED(list.GetEncodedLength(1, &length)) || length <= 0)
        return false;
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(length);
    if (FAILED(list.Write(&cursor, &position, &remaining, 1)))
        return false;
    bytes.resize(static_cast<std::size_t>(position));
    bytes.insert(bytes.end(), pixelValue.begin(), pixelValue.end());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Every other field keeps its default: unsigned MONOCHROME2, with no window, frame time or VOI
// LUT.
SyntheticHeader EightBitSquareHeader(unsigned side)
{
    SyntheticHeader header;
    header.part10 = true;
    header.rows = side;
    header.columns = side;
    header.bitsAllocated = 8;
    header.bitsStored = 8;
    return header;
}

// Above 8 bits allocated, only the low 16 bits of each sample are kept, so 0x1234 becomes 34 12.
// At 8 bits or fewer, only the low byte is kept.
std::vector<BYTE> SampleBytes(const std::vector<unsigned>& samples, unsigned bitsAllocated)
{
    std::vector<BYTE> bytes;
    for (unsigned sample : samples) {
        bytes.push_back(static_cast<BYTE>(sample & 0xFF));
        if (bitsAllocated > 8)
            bytes.push_back(static_cast<BYTE>(sample >> 8));
    }
    return bytes;
}

// The info gives width, height, precision, bytes per sample and the row stride in bytes, which is
// 128 for 64 columns at 16 bits. InitEncodeImage reports the stream size, and GetEncodedImage then
// fills a buffer of that size. A failure or a size of 0 gives an empty vector.
std::vector<BYTE> EncodeLosslessFrame(const std::vector<BYTE>& samples, unsigned columns, unsigned rows,
                                      unsigned precision)
{
    const int bytesPerSample = precision > 8 ? 2 : 1;
    const JpegImageInfo info{static_cast<int>(columns), static_cast<int>(rows), static_cast<int>(precision),
                             bytesPerSample, static_cast<int>(columns) * bytesPerSample};
    int size = 0;
    if (FAILED(InitEncodeImage(samples.data(), &info, &size)) || size <= 0)
        return {};
    std::vector<BYTE> stream(static_cast<std::size_t>(size));
    if (FAILED(GetEncodedImage(stream.data())))
        return {};
    return stream;
}

// Frames are joined with no gap. Only the whole value gets one zero byte when its length is odd: a
// single 3x3 8-bit frame is 9 bytes and is written as 10.
bool WriteNativeImage(const std::string& path, const SyntheticHeader& header,
                      const std::vector<std::vector<BYTE>>& frames)
{
    std::vector<BYTE> value;
    for (const std::vector<BYTE>& frame : frames)
        value.insert(value.end(), frame.begin(), frame.end());
    if (value.size() % 2 != 0)
        value.push_back(0);
    CDcmObj_ItemList list;
    // The frame count written is the number of buffers given, whatever their lengths.
    BuildHeader(list, header, "1.2.840.10008.1.2.1", frames.size(), static_cast<UINT>(value.size()));
    return WriteFile(path, list, value);
}

// Writes the offset table item, the fragment items, the delimiter and the trailing padding, all
// after a header whose pixel data has undefined length.
bool WriteEncapsulatedImage(const std::string& path, const SyntheticHeader& header,
                            const std::vector<std::vector<std::vector<BYTE>>>& frameFragments)
{
    std::vector<BYTE> items;
    std::vector<std::uint32_t> offsets;
    // Each offset is where a frame's first item starts, counted from the first byte after the
    // offset table. A frame with one 1001-byte fragment pads it to 1002 and takes 8 + 1002 bytes,
    // so the next frame's offset is 1010.
    for (const std::vector<std::vector<BYTE>>& fragments : frameFragments) {
        offsets.push_back(static_cast<std::uint32_t>(items.size()));
        // fragment is a copy, so the pad byte never reaches the caller's data.
        for (std::vector<BYTE> fragment : fragments) {
            if (fragment.size() % 2 != 0)
                fragment.push_back(0);
            // Item tag (FFFE,E000) written as one little-endian word, followed by the padded
            // length.
            AppendLittle32(items, 0xE000FFFE);
            AppendLittle32(items, static_cast<std::uint32_t>(fragment.size()));
            items.insert(items.end(), fragment.begin(), fragment.end());
        }
    }
    std::vector<BYTE> value;
    // The offset table is itself an item, with 4 bytes per frame.
    AppendLittle32(value, 0xE000FFFE);
    AppendLittle32(value, static_cast<std::uint32_t>(4 * offsets.size()));
    for (std::uint32_t offset : offsets)
        AppendLittle32(value, offset);
    value.insert(value.end(), items.begin(), items.end());
    // The sequence delimiter (FFFE,E0DD), with length 0, closes the fragments.
    AppendLittle32(value, 0xE0DDFFFE);
    AppendLittle32(value, 0);
    // Data Set Trailing Padding (FFFC,FFFC), PS3.10 7.2: the layout reads 100 bytes from each frame's
    // fragment header, so a small last frame needs bytes after it.
    const BYTE padding[] = {0xFC, 0xFF, 0xFC, 0xFF, 'O', 'B', 0, 0};
    value.insert(value.end(), std::begin(padding), std::end(padding));
    // The padding element's length, 128, followed by that many zero bytes.
    AppendLittle32(value, 128);
    value.insert(value.end(), 128, 0);
    CDcmObj_ItemList list;
    // Undefined length, so a reader finds the end of the pixel data at the delimiter.
    BuildHeader(list, header, "1.2.840.10008.1.2.4.70", frameFragments.size(), 0xFFFFFFFF);
    return WriteFile(path, list, value);
}

// Every fragment except the last has the same length, ceil(size / count) rounded up to even. For
// 1001 bytes in 3 fragments, ceil is 334, which is already even, giving 334, 334 and 333. An empty
// stream yields no fragments.
std::vector<std::vector<BYTE>> SplitIntoFragments(const std::vector<BYTE>& stream, std::size_t count)
{
    std::vector<std::vector<BYTE>> fragments;
    // Even lengths, so that only the last fragment gets a pad byte, after the end of the stream.
    const std::size_t length = ((stream.size() + count - 1) / count + 1) & ~std::size_t{1};
    for (std::size_t at = 0; at < stream.size(); at += length) {
        const std::size_t end = std::min(stream.size(), at + length);
        fragments.emplace_back(stream.begin() + static_cast<std::ptrdiff_t>(at),
                               stream.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return fragments;
}

}  // namespace TestSupport
