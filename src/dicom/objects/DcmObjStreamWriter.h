// DcmObjStreamWriter: encodes data sets as explicit VR little endian, with the PS3.10 header when asked.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "platform/WinTypes.h"

#include <cstdint>

namespace Dicom::DicomObjects {

class CDcmObj_ItemList;
class CDcmObj_SqItem;

class DcmObjStreamWriter {
public:
    // The caller's buffer: next byte to write, bytes written from the caller's start, free bytes left.
    struct Stream {
        BYTE** cursor;
        int* position;
        UINT* remaining;
    };

    static HRESULT CalcEncodedSize(WORD group, WORD element, DCMOBJ_VR vr, UINT length, DCMOBJ_STREAM_MODE mode,
                                   std::uint64_t& size);
    static HRESULT EncodeElement(WORD group, WORD element, DCMOBJ_VR vr, UINT length, const BYTE* value,
                                 Stream stream, DCMOBJ_STREAM_MODE mode);

    static HRESULT ElementLength(const CDcmObj_Item& item, DCMOBJ_STREAM_MODE mode, std::uint64_t& length);
    static HRESULT ItemLength(const CDcmObj_SqItem& item, DCMOBJ_STREAM_MODE mode, std::uint64_t& length);
    static HRESULT DataSetLength(const CDcmObj_ItemList& list, DCMOBJ_STREAM_MODE mode, bool withFileHeader,
                                 std::uint64_t& length);

    static HRESULT WriteElement(const CDcmObj_Item& item, Stream stream, DCMOBJ_STREAM_MODE mode);
    static HRESULT WriteItem(const CDcmObj_SqItem& item, Stream stream, DCMOBJ_STREAM_MODE mode);
    static HRESULT WriteDataSet(const CDcmObj_ItemList& list, Stream stream, DCMOBJ_STREAM_MODE mode,
                                bool withFileHeader);

private:
    static HRESULT WriteSequence(const CDcmObj_Item& item, Stream stream, DCMOBJ_STREAM_MODE mode);
    static HRESULT WriteFileHeader(const CDcmObj_ItemList& list, Stream stream);
};

}  // namespace Dicom::DicomObjects
