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

    // Where a data set stands: the top of a stream, whose pixel data the caller appends itself, or the
    // content of a sequence item, whose pixel data (an icon image, say) is written whole.
    enum class Level { TopLevel, ItemContent };

    static HRESULT CalcEncodedSize(WORD group, WORD element, DCMOBJ_VR vr, UINT length, DCMOBJ_STREAM_MODE mode,
                                   std::uint64_t& size, Level level = Level::TopLevel);
    static HRESULT EncodeElement(WORD group, WORD element, DCMOBJ_VR vr, UINT length, const BYTE* value,
                                 Stream stream, DCMOBJ_STREAM_MODE mode, Level level = Level::TopLevel);

    static HRESULT ElementLength(const CDcmObj_Item& item, DCMOBJ_STREAM_MODE mode, Level level,
                                 std::uint64_t& length);
    static HRESULT ItemLength(const CDcmObj_SqItem& item, DCMOBJ_STREAM_MODE mode, std::uint64_t& length);
    // At the top level a data set that begins with (0002,0001) is measured and written as a PS3.10 file.
    static HRESULT DataSetLength(const CDcmObj_ItemList& list, DCMOBJ_STREAM_MODE mode, Level level,
                                 std::uint64_t& length);

    static HRESULT WriteElement(const CDcmObj_Item& item, Stream stream, DCMOBJ_STREAM_MODE mode, Level level);
    static HRESULT WriteItem(const CDcmObj_SqItem& item, Stream stream, DCMOBJ_STREAM_MODE mode);
    static HRESULT WriteDataSet(const CDcmObj_ItemList& list, Stream stream, DCMOBJ_STREAM_MODE mode, Level level);

private:
    static HRESULT WriteSequence(const CDcmObj_Item& item, Stream stream, DCMOBJ_STREAM_MODE mode);
    static HRESULT WriteFileHeader(const CDcmObj_ItemList& list, Stream stream);
};

}  // namespace Dicom::DicomObjects
