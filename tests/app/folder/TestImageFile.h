// A test image file whose header is built element by element in the test instead of read from disk.
#pragma once

#include "app/folder/CDicomImageFile.h"
#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::DCMOBJ_VR;

// Defaults for Header::sopClass and Header::transferSyntax; a test sets those fields to another
// UID, or to nullptr to leave the element out.
inline constexpr const char* kCtImageStorage = "1.2.840.10008.5.1.4.1.1.2";
inline constexpr const char* kExplicitLittle = "1.2.840.10008.1.2.1";
inline constexpr const char* kJpegLossless = "1.2.840.10008.1.2.4.70";

// The value is the text's bytes with no terminating null and a length of text.size(), so an empty
// string gives an element of length zero.
inline void AddText(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const std::string& text)
{
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(text.size()), text.data());
}

// Each word goes in as two bytes, low byte first, and only its low 16 bits are kept: 0x12345 gives
// the bytes 0x45, 0x23.
inline void AddWords(CDcmObj_ItemList& list, WORD group, WORD element, const std::vector<unsigned>& words)
{
    std::vector<BYTE> bytes;
    for (unsigned word : words) {
        bytes.push_back(static_cast<BYTE>(word & 0xFF));
        bytes.push_back(static_cast<BYTE>(word >> 8));
    }
    list.AddNew()->Set(group, element, Dicom::DicomObjects::DCMOBJ_VR_US, static_cast<UINT>(bytes.size()),
                       bytes.data());
}

// Makes the protected Dataset() public and sets the load state by hand, so a test fills the header
// in memory and the object then acts as if Load() had read it from a file.
class TestImageFile : public FolderManagement::CDicomImageFile {
public:
    using CDicomImageFile::Dataset;
    // Loaded from the file as it is now, as if its header had been read from it.
    void MarkLoaded()
    {
        // The loaded identity is taken from GetPath() as it is at this call.
        SetLoaded(true);
        SetLoadedIdentity(FolderManagement::FileIdentity::OfPath(GetPath()));
    }
    // Clears only the loaded flag; the elements already in Dataset() stay.
    void MarkUnloaded() { SetLoaded(false); }

    // The elements of a grey image in ascending tag order, each optional part switched by its field.
    struct Header {
        const char* sopClass = kCtImageStorage;
        const char* transferSyntax = kExplicitLittle;
        // nullptr leaves Number of Frames out; the text is written as an IS value.
        const char* numberOfFrames = nullptr;
        // 0 leaves the element out; otherwise it is written as two words, low half first:
        // 0xAAAABBBB gives 0xBBBB, then 0xAAAA.
        std::uint32_t frameIncrementPointer = 0;
        const char* frameTime = nullptr;
        const char* frameTimeVector = nullptr;
        unsigned samplesPerPixel = 1;
        const char* photometric = nullptr;
        // A negative rows or columns value leaves the element out, while 0 is still written as a
        // value of 0.
        int rows = 4;
        int columns = 4;
        // 0 leaves Bits Allocated out; samples per pixel, bits stored, high bit and pixel
        // representation are written in every header.
        unsigned bitsAllocated = 16;
        unsigned bitsStored = 16;
        unsigned highBit = 15;
        unsigned pixelRepresentation = 0;
        const char* windowCenter = nullptr;
        const char* windowWidth = nullptr;
        const char* rescaleIntercept = nullptr;
        const char* rescaleSlope = nullptr;
        // Adds Pixel Data with the undefined length 0xFFFFFFFF and no value bytes.
        bool pixelData = true;
    };

    // Appends the elements to Dataset() in the order of the Header fields, which is ascending tag
    // order with the 0002 group first, and marks the file loaded only after the last element is
    // in.
    void Build(const Header& header)
    {
        using namespace Dicom::DicomObjects;
        CDcmObj_ItemList& list = Dataset();
        if (header.sopClass)
            AddText(list, 0x0002, 0x0002, DCMOBJ_VR_UI, header.sopClass);
        if (header.transferSyntax)
            AddText(list, 0x0002, 0x0010, DCMOBJ_VR_UI, header.transferSyntax);
        if (header.frameTime)
            AddText(list, 0x0018, 0x1063, DCMOBJ_VR_DS, header.frameTime);
        if (header.frameTimeVector)
            AddText(list, 0x0018, 0x1065, DCMOBJ_VR_DS, header.frameTimeVector);
        AddWords(list, 0x0028, 0x0002, {header.samplesPerPixel});
        if (header.photometric)
            AddText(list, 0x0028, 0x0004, DCMOBJ_VR_CS, header.photometric);
        if (header.numberOfFrames)
            AddText(list, 0x0028, 0x0008, DCMOBJ_VR_IS, header.numberOfFrames);
        if (header.frameIncrementPointer != 0)
            AddWords(list, 0x0028, 0x0009, {header.frameIncrementPointer & 0xFFFF, header.frameIncrementPointer >> 16});
        if (header.rows >= 0)
            AddWords(list, 0x0028, 0x0010, {static_cast<unsigned>(header.rows)});
        if (header.columns >= 0)
            AddWords(list, 0x0028, 0x0011, {static_cast<unsigned>(header.columns)});
        if (header.bitsAllocated != 0)
            AddWords(list, 0x0028, 0x0100, {header.bitsAllocated});
        AddWords(list, 0x0028, 0x0101, {header.bitsStored});
        AddWords(list, 0x0028, 0x0102, {header.highBit});
        AddWords(list, 0x0028, 0x0103, {header.pixelRepresentation});
        if (header.windowCenter)
            AddText(list, 0x0028, 0x1050, DCMOBJ_VR_DS, header.windowCenter);
        if (header.windowWidth)
            AddText(list, 0x0028, 0x1051, DCMOBJ_VR_DS, header.windowWidth);
        if (header.rescaleIntercept)
            AddText(list, 0x0028, 0x1052, DCMOBJ_VR_DS, header.rescaleIntercept);
        if (header.rescaleSlope)
            AddText(list, 0x0028, 0x1053, DCMOBJ_VR_DS, header.rescaleSlope);
        if (header.pixelData)
            list.AddNew()->Set(0x7FE0, 0x0010, DCMOBJ_VR_OW, 0xFFFFFFFF, nullptr);
        MarkLoaded();
    }
};

}  // namespace TestSupport
