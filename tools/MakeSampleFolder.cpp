// make_sample_folder: writes a small folder of DICOM files made with the program's own writer and encoder:
// a multi-frame JPEG lossless XA cine, a native CT, an MR and a DICOMDIR that references them.
#include "codec/JpegEncodeApi.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/CDcmObj_UID.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Dicom::DicomObjects;
namespace fs = std::filesystem;

namespace {

// The UIDs the files name: transfer syntaxes in the file meta and the DICOMDIR image records,
// storage classes as SOP Class and Media Storage SOP Class.
constexpr const char* kExplicitLittleEndian = "1.2.840.10008.1.2.1";
constexpr const char* kJpegLosslessSv1 = "1.2.840.10008.1.2.4.70";
constexpr const char* kXaStorage = "1.2.840.10008.5.1.4.1.1.12.1";
constexpr const char* kCtStorage = "1.2.840.10008.5.1.4.1.1.2";
constexpr const char* kMrStorage = "1.2.840.10008.5.1.4.1.1.4";
constexpr const char* kDirectoryStorage = "1.2.840.10008.1.3.10";

// The three UIDs of one image. main gives every image the same studyUid, and each image a new
// series UID and instance UID.
struct Identity {
    CString studyUid;
    CString seriesUid;
    CString instanceUid;
};

// A UID under the organisation root that CDcmObj_UID reports, with type passed to Generate as
// given. The result is converted to CString on return.
CString NewUid(int type)
{
    CDcmObj_UID uid;
    uid.Generate(CDcmObj_UID::GetOrganisationRoot(), type);
    return uid;
}

// Stores the value's bytes exactly as given, with their length and no terminator.
void Add(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const std::string& value)
{
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(value.size()), value.data());
}

// Unsigned 16-bit little-endian: 512 is stored as 00 02.
void AddUS(CDcmObj_ItemList& list, WORD group, WORD element, std::uint16_t value)
{
    const BYTE bytes[2] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8)};
    list.AddNew()->Set(group, element, DCMOBJ_VR_US, 2, bytes);
}

// Unsigned 32-bit, low byte first: 0x12345678 is stored as 78 56 34 12.
void AddUL(CDcmObj_ItemList& list, WORD group, WORD element, std::uint32_t value)
{
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 24)};
    list.AddNew()->Set(group, element, DCMOBJ_VR_UL, 4, bytes);
}

// The file meta group holds the version bytes 00 01, the SOP class and instance that the data set
// repeats, the transfer syntax, an implementation class UID generated anew for each file, and an
// implementation version name.
void AddFileMeta(CDcmObj_ItemList& list, const char* sopClass, const CString& instance, const char* syntax)
{
    list.AddNew()->Set(0x0002, 0x0001, DCMOBJ_VR_OB, 2, "\0\1");
    Add(list, 0x0002, 0x0002, DCMOBJ_VR_UI, sopClass);
    Add(list, 0x0002, 0x0003, DCMOBJ_VR_UI, instance.str());
    Add(list, 0x0002, 0x0010, DCMOBJ_VR_UI, syntax);
    Add(list, 0x0002, 0x0012, DCMOBJ_VR_UI, NewUid(1).str());
    Add(list, 0x0002, 0x0013, DCMOBJ_VR_SH, "VELTRASCOPE");
}

// Sizes a buffer from the explicit little-endian encoded length, writes the list into it, and
// keeps only the bytes up to the position the writer reached.
std::vector<BYTE> Encode(const CDcmObj_ItemList& list)
{
    int length = 0;
    list.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length);
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    if (FAILED(list.Write(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE)))
        bytes.clear();
    bytes.resize(static_cast<std::size_t>(position));
    return bytes;
}

// Low byte first, as every number in the item headers and the native pixel values is written.
void AppendU16(std::vector<BYTE>& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<BYTE>(value));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}

// Two 16-bit halves, low half first, giving four little-endian bytes.
void AppendU32(std::vector<BYTE>& bytes, std::uint32_t value)
{
    AppendU16(bytes, static_cast<std::uint16_t>(value));
    AppendU16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// An item header of 8 bytes: group FFFE, then the element (E000 for an item, E0DD for the sequence
// delimiter), then a 32-bit length.
void AppendItemTag(std::vector<BYTE>& bytes, std::uint16_t element, std::uint32_t length)
{
    AppendU16(bytes, 0xFFFE);
    AppendU16(bytes, element);
    AppendU32(bytes, length);
}

// Replaces any old file. Returns false when opening or writing the stream fails.
bool WriteFile(const fs::path& path, const std::vector<BYTE>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A smooth image with a bright disc that moves with the frame number.
std::vector<std::uint16_t> Phantom(int size, int frame, int frames, int maximum)
{
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(size) * size);
    // Over all frames, the disc centre goes once round a circle of radius size/4 about the image
    // centre, and max(frames, 1) keeps a frame count of 0 from dividing by zero. For size 256 at
    // frame 0, the centre is (192, 128) and the disc radius is 32.
    const double angle = 2.0 * M_PI * frame / std::max(frames, 1);
    const double cx = size * (0.5 + 0.25 * std::cos(angle)), cy = size * (0.5 + 0.25 * std::sin(angle));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The background runs from 0.05 to 0.45. The disc adds 0.5 and the body circle of
            // radius 0.45*size adds 0.15, and sums up to 1.1 are clamped to 1 before scaling, so
            // no pixel exceeds maximum.
            const double background = 0.25 + 0.2 * std::sin(x * 0.05) * std::cos(y * 0.04);
            const double disc = std::hypot(x - cx, y - cy) < size / 8.0 ? 0.5 : 0.0;
            const double body = std::hypot(x - size / 2.0, y - size / 2.0) < size * 0.45 ? 0.15 : 0.0;
            // Row-major: row y starts at y*size.
            pixels[static_cast<std::size_t>(y) * size + x] =
                static_cast<std::uint16_t>(std::clamp(background + disc + body, 0.0, 1.0) * maximum);
        }
    }
    return pixels;
}

void AddImageDescription(CDcmObj_ItemList& list, int size, int bitsStored, int frames)
{
    // One sample per pixel, 16 bits allocated, high bit bitsStored - 1, and unsigned samples.
    AddUS(list, 0x0028, 0x0002, 1);
    Add(list, 0x0028, 0x0004, DCMOBJ_VR_CS, "MONOCHROME2");
    // A single-frame image gets neither Number of Frames nor the Frame Increment Pointer. A
    // multi-frame image points the increment at Frame Time, which WriteCine adds.
    if (frames > 1) {
        Add(list, 0x0028, 0x0008, DCMOBJ_VR_IS, std::to_string(frames));
        const BYTE frameTime[4] = {0x18, 0x00, 0x63, 0x10};  // (0018,1063) Frame Time
        list.AddNew()->Set(0x0028, 0x0009, DCMOBJ_VR_AT, 4, frameTime);
    }
    AddUS(list, 0x0028, 0x0010, static_cast<std::uint16_t>(size));
    AddUS(list, 0x0028, 0x0011, static_cast<std::uint16_t>(size));
    AddUS(list, 0x0028, 0x0100, 16);
    AddUS(list, 0x0028, 0x0101, static_cast<std::uint16_t>(bitsStored));
    AddUS(list, 0x0028, 0x0102, static_cast<std::uint16_t>(bitsStored - 1));
    AddUS(list, 0x0028, 0x0103, 0);
    // The window covers the whole stored range: 12 bits give a maximum of 4095, a center of "2047"
    // and a width of "4095".
    const int maximum = (1 << bitsStored) - 1;
    Add(list, 0x0028, 0x1050, DCMOBJ_VR_DS, std::to_string(maximum / 2));
    Add(list, 0x0028, 0x1051, DCMOBJ_VR_DS, std::to_string(maximum));
}

void AddPatientStudySeries(CDcmObj_ItemList& list, const char* sopClass, const Identity& id, const char* modality,
                           const char* seriesNumber, const char* description)
{
    // All images share the patient, date, time, study description and study ID. Only the class,
    // instance, modality, series UID, series number and description differ.
    Add(list, 0x0008, 0x0008, DCMOBJ_VR_CS, "ORIGINAL\\PRIMARY");
    Add(list, 0x0008, 0x0016, DCMOBJ_VR_UI, sopClass);
    Add(list, 0x0008, 0x0018, DCMOBJ_VR_UI, id.instanceUid.str());
    Add(list, 0x0008, 0x0020, DCMOBJ_VR_DA, "20261212");
    Add(list, 0x0008, 0x0030, DCMOBJ_VR_TM, "101500");
    Add(list, 0x0008, 0x0060, DCMOBJ_VR_CS, modality);
    Add(list, 0x0008, 0x0070, DCMOBJ_VR_LO, "Veltrascope Sample");
    Add(list, 0x0008, 0x1030, DCMOBJ_VR_LO, "Sample study");
    Add(list, 0x0008, 0x103E, DCMOBJ_VR_LO, description);
    Add(list, 0x0010, 0x0010, DCMOBJ_VR_PN, "Sample^Patient");
    Add(list, 0x0010, 0x0020, DCMOBJ_VR_LO, "VS-0001");
    Add(list, 0x0010, 0x0030, DCMOBJ_VR_DA, "19700101");
    Add(list, 0x0010, 0x0040, DCMOBJ_VR_CS, "O");
    Add(list, 0x0020, 0x000D, DCMOBJ_VR_UI, id.studyUid.str());
    Add(list, 0x0020, 0x000E, DCMOBJ_VR_UI, id.seriesUid.str());
    Add(list, 0x0020, 0x0010, DCMOBJ_VR_SH, "1");
    Add(list, 0x0020, 0x0011, DCMOBJ_VR_IS, seriesNumber);
    Add(list, 0x0020, 0x0013, DCMOBJ_VR_IS, "1");
}

// Writes a single-frame native image whose samples come from the phantom's first frame, scaled to
// the stored bit range.
bool WriteNative(const fs::path& path, const char* sopClass, const Identity& id, const char* modality,
                 const char* seriesNumber, int size, int bitsStored)
{
    CDcmObj_ItemList list;
    AddFileMeta(list, sopClass, id.instanceUid, kExplicitLittleEndian);
    // The modality is also used as the series description.
    AddPatientStudySeries(list, sopClass, id, modality, seriesNumber, modality);
    AddImageDescription(list, size, bitsStored, 1);
    const std::vector<std::uint16_t> pixels = Phantom(size, 0, 1, (1 << bitsStored) - 1);
    // Two bytes per sample: a 512x512 CT gives 524288 bytes.
    const UINT length = static_cast<UINT>(pixels.size() * 2);
    list.AddNew()->Set(0x7FE0, 0x0010, DCMOBJ_VR_OW, length, nullptr);
    // Sorting puts the elements in tag order with (7FE0,0010) last, so the samples appended after
    // the encoded list form its value.
    list.Sort();
    std::vector<BYTE> bytes = Encode(list);
    // Each sample is written low byte first, matching the explicit little-endian header.
    for (std::uint16_t sample : pixels)
        AppendU16(bytes, sample);
    // An empty encoding counts as a failure, and no file is written.
    return !bytes.empty() && WriteFile(path, bytes);
}

// Writes a multi-frame XA image in which each frame is encoded as JPEG lossless and stored as one
// fragment.
bool WriteCine(const fs::path& path, const Identity& id, int size, int frames)
{
    // 10 bits stored in 16 allocated, so the phantom's maximum and the window width are both 1023.
    constexpr int kBitsStored = 10;
    CDcmObj_ItemList list;
    AddFileMeta(list, kXaStorage, id.instanceUid, kJpegLosslessSv1);
    AddPatientStudySeries(list, kXaStorage, id, "XA", "3", "Cine");
    AddImageDescription(list, size, kBitsStored, frames);
    // 66.7 ms between frames, the element that the Frame Increment Pointer names.
    Add(list, 0x0018, 0x1063, DCMOBJ_VR_DS, "66.7");
    // Undefined length: the fragments and the delimiter appended below make up the value.
    list.AddNew()->Set(0x7FE0, 0x0010, DCMOBJ_VR_OB, CDcmObj_Item::kUndefinedLength, nullptr);
    list.Sort();
    std::vector<BYTE> bytes = Encode(list);

    std::vector<std::vector<BYTE>> fragments;
    for (int frame = 0; frame < frames; ++frame) {
        const std::vector<std::uint16_t> pixels = Phantom(size, frame, frames, (1 << kBitsStored) - 1);
        // size x size samples at precision 10, 2 bytes per sample and a stride of size*2 bytes.
        // The uint16 buffer is passed to the encoder as bytes.
        const JpegImageInfo info{size, size, kBitsStored, 2, size * 2};
        int encodedSize = 0;
        // A failure to encode any frame abandons the whole file.
        if (FAILED(InitEncodeImage(reinterpret_cast<const BYTE*>(pixels.data()), &info, &encodedSize)))
            return false;
        std::vector<BYTE> fragment(static_cast<std::size_t>(encodedSize));
        if (FAILED(GetEncodedImage(fragment.data())))
            return false;
        if (fragment.size() % 2)
            fragment.push_back(0);  // fragments have even lengths (PS3.5 A.4)
        fragments.push_back(std::move(fragment));
    }
    // PS3.5 A.4: the Basic Offset Table item, then one fragment item per frame, then the delimiter.
    AppendItemTag(bytes, 0xE000, static_cast<std::uint32_t>(4 * frames));
    // Offsets count from the first fragment item, and each item takes 8 header bytes plus its
    // padded length. Fragments of 1000, 1200 and 900 bytes give offsets 0, 1008 and 2216.
    std::uint32_t offset = 0;
    for (const std::vector<BYTE>& fragment : fragments) {
        AppendU32(bytes, offset);
        offset += 8 + static_cast<std::uint32_t>(fragment.size());
    }
    // One item per frame, each holding that frame's whole encoded stream.
    for (const std::vector<BYTE>& fragment : fragments) {
        AppendItemTag(bytes, 0xE000, static_cast<std::uint32_t>(fragment.size()));
        bytes.insert(bytes.end(), fragment.begin(), fragment.end());
    }
    // The sequence delimiter, with length 0.
    AppendItemTag(bytes, 0xE0DD, 0);
    return WriteFile(path, bytes);
}

// One image of the folder: its file name, which the DICOMDIR also uses as the referenced file ID,
// plus its class, modality, series number and UIDs.
struct ImageEntry {
    const char* file;
    const char* sopClass;
    const char* modality;
    const char* seriesNumber;
    Identity id;
};

// Appends a directory record to the sequence: next-record offset 0, in-use flag FFFF, lower-level
// offset 0, then the record type. WriteDicomdir later sets the offsets that point at another
// record, and 0 remains where none follows.
CDcmObj_SqItem* AddRecord(CDcmObj_Item& sequence, const char* type)
{
    CDcmObj_SqItem* record = sequence.AddSqItem();
    AddUL(*record, 0x0004, 0x1400, 0);
    AddUS(*record, 0x0004, 0x1410, 0xFFFF);
    AddUL(*record, 0x0004, 0x1420, 0);
    Add(*record, 0x0004, 0x1430, DCMOBJ_VR_CS, type);
    return record;
}

// Looks up the element in group 0004 of the list or record and overwrites it with a 4-byte value,
// so the encoded length does not change. If the element is not there, nothing happens.
void SetUL(CDcmObj_ItemList& list, WORD element, std::uint32_t value)
{
    POSITION position = nullptr;
    if (CDcmObj_Item* item = list.Find(0x0004, element, position)) {
        const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                               static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
        item->Set(0x0004, element, DCMOBJ_VR_UL, 4, bytes);
    }
}

// The DICOMDIR (PS3.10 8, PS3.3 F.3): one patient, one study, a series per image, each with its image.
bool WriteDicomdir(const fs::path& path, const std::vector<ImageEntry>& images)
{
    // The DICOMDIR gets its own new instance UID in the file meta.
    CDcmObj_ItemList list;
    AddFileMeta(list, kDirectoryStorage, NewUid(1), kExplicitLittleEndian);
    // The file-set ID, the offsets of the first and last root records (both 0 at first), and a
    // file-set consistency flag of 0.
    Add(list, 0x0004, 0x1130, DCMOBJ_VR_CS, "SAMPLE");
    AddUL(list, 0x0004, 0x1200, 0);
    AddUL(list, 0x0004, 0x1202, 0);
    AddUS(list, 0x0004, 0x1212, 0);
    // A record sequence of undefined length.
    CDcmObj_Item* records = list.AddNew();
    records->Set(0x0004, 0x1220, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);

    CDcmObj_SqItem* patient = AddRecord(*records, "PATIENT");
    Add(*patient, 0x0010, 0x0010, DCMOBJ_VR_PN, "Sample^Patient");
    Add(*patient, 0x0010, 0x0020, DCMOBJ_VR_LO, "VS-0001");
    CDcmObj_SqItem* study = AddRecord(*records, "STUDY");
    Add(*study, 0x0008, 0x0020, DCMOBJ_VR_DA, "20261212");
    Add(*study, 0x0008, 0x1030, DCMOBJ_VR_LO, "Sample study");
    Add(*study, 0x0020, 0x000D, DCMOBJ_VR_UI, images.front().id.studyUid.str());
    // All records go into one flat sequence: patient, study, then a series and its image for each
    // entry. The offset indices below rely on this order.
    std::vector<CDcmObj_SqItem*> series, leaves;
    for (const ImageEntry& image : images) {
        CDcmObj_SqItem* seriesRecord = AddRecord(*records, "SERIES");
        Add(*seriesRecord, 0x0008, 0x0060, DCMOBJ_VR_CS, image.modality);
        Add(*seriesRecord, 0x0020, 0x000E, DCMOBJ_VR_UI, image.id.seriesUid.str());
        Add(*seriesRecord, 0x0020, 0x0011, DCMOBJ_VR_IS, image.seriesNumber);
        CDcmObj_SqItem* leaf = AddRecord(*records, "IMAGE");
        Add(*leaf, 0x0004, 0x1500, DCMOBJ_VR_CS, image.file);
        Add(*leaf, 0x0004, 0x1510, DCMOBJ_VR_UI, image.sopClass);
        Add(*leaf, 0x0004, 0x1511, DCMOBJ_VR_UI, image.id.instanceUid.str());
        Add(*leaf, 0x0004, 0x1512, DCMOBJ_VR_UI, kExplicitLittleEndian);
        Add(*leaf, 0x0020, 0x0013, DCMOBJ_VR_IS, "1");
        series.push_back(seriesRecord);
        leaves.push_back(leaf);
    }

    // Record offsets are file offsets of the items; the writer's layout does not depend on their values.
    std::vector<BYTE> bytes = Encode(list);
    // The encoded file is read back so that the reader reports the stream offset at which each
    // record item starts.
    CDcmObj_ItemList reread;
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    if (FAILED(reread.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE)))
        return false;
    POSITION found = nullptr;
    const CDcmObj_Item* readRecords = reread.Find(0x0004, 0x1220, found);
    std::vector<std::uint32_t> offsets;
    POSITION itemPosition = nullptr;
    // One offset per record, in sequence order: 8 records with three images.
    for (const CDcmObj_SqItem* item = readRecords->GetFirstSqItem(itemPosition); item;
         item = readRecords->GetNextSqItem(itemPosition))
        offsets.push_back(static_cast<std::uint32_t>(item->GetStreamOffset()));

    // The single patient is both the first and the last root record.
    SetUL(list, 0x1200, offsets[0]);
    SetUL(list, 0x1202, offsets[0]);
    // The patient's lower level is the study, and the study's lower level is the first series.
    SetUL(*patient, 0x1420, offsets[1]);
    SetUL(*study, 0x1420, offsets[2]);
    // Series i sits at index 2 + 2i, its image at 3 + 2i, and the next series at 4 + 2i. With
    // three images, the series are at 2, 4 and 6 and the images at 3, 5 and 7. The last series and
    // every image keep a next offset of 0.
    for (std::size_t i = 0; i < series.size(); ++i) {
        const std::size_t seriesIndex = 2 + 2 * i;
        SetUL(*series[i], 0x1420, offsets[seriesIndex + 1]);
        if (i + 1 < series.size())
            SetUL(*series[i], 0x1400, offsets[seriesIndex + 2]);
    }
    // The second encoding, with the offsets set, is the one written.
    bytes = Encode(list);
    return !bytes.empty() && WriteFile(path, bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_folder FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "make_sample_folder: cannot create %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    // One study for all three images, each of which has its own series and instance.
    const CString studyUid = NewUid(2);
    // Each entry gives the file name, class, modality, series number and identity. The writers
    // below take them in this order.
    std::vector<ImageEntry> images = {
        {"XACINE", kXaStorage, "XA", "3", {studyUid, NewUid(3), NewUid(4)}},
        {"CT0001", kCtStorage, "CT", "1", {studyUid, NewUid(3), NewUid(4)}},
        {"MR0001", kMrStorage, "MR", "2", {studyUid, NewUid(3), NewUid(4)}},
    };
    // && stops at the first writer that fails, so the DICOMDIR is written only after all three
    // images. The sizes are a 256x256 cine of 24 frames, a 512x512 CT at 12 bits and a 256x256 MR
    // at 16 bits.
    const bool written = WriteCine(folder / images[0].file, images[0].id, 256, 24) &&
                         WriteNative(folder / images[1].file, kCtStorage, images[1].id, "CT", "1", 512, 12) &&
                         WriteNative(folder / images[2].file, kMrStorage, images[2].id, "MR", "2", 256, 16) &&
                         WriteDicomdir(folder / "DICOMDIR", images);
    // Exit code 1 marks a creation or write failure, and 2 marks wrong usage.
    if (!written) {
        std::fprintf(stderr, "make_sample_folder: writing the sample files failed\n");
        return 1;
    }
    return 0;
}
