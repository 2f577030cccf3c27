// DcmObjStreamReader: decodes implicit and explicit VR little endian streams into data sets.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

class CDcmObj_ItemList;
class CDcmObj_SqItem;

class DcmObjStreamReader {
public:
    // Values longer than this are refused.
    static constexpr UINT kMaxValueLength = 512000;
    // Sequences nest at most this deep; deeper streams are refused instead of exhausting the stack.
    static constexpr int kMaxSequenceDepth = 64;

    // The caller's stream: next byte, bytes consumed from the caller's start, bytes that may still be consumed.
    struct Stream {
        BYTE** cursor;
        int* position;
        UINT* remaining;
    };

    // Where a data set stands: the top of a stream, or the content of a sequence item.
    enum class Level { TopLevel, ItemContent };

    static HRESULT ReadDataSet(CDcmObj_ItemList& list, Stream stream, DCMOBJ_STREAM_MODE mode, BOOL flat,
                               BOOL readPixelData, Level level, int depth);
    static HRESULT ReadElement(CDcmObj_Item& item, Stream stream, DCMOBJ_STREAM_MODE mode, BOOL flat,
                               BOOL readPixelData, int depth);
    static HRESULT ReadItem(CDcmObj_SqItem& item, Stream stream, DCMOBJ_STREAM_MODE mode, int depth);
    static HRESULT ReadPixelData(CDcmObj_Item& item, Stream stream, DCMOBJ_STREAM_MODE mode);

private:
    static HRESULT ReadSequence(CDcmObj_Item& item, Stream stream, DCMOBJ_STREAM_MODE mode, int depth);
    static HRESULT ReadHeader(CDcmObj_Item& item, Stream stream, DCMOBJ_STREAM_MODE mode);
    static HRESULT ReadValue(CDcmObj_Item& item, Stream stream, UINT maxLength);
    static void TrimValue(CDcmObj_Item& item);
};

}  // namespace Dicom::DicomObjects
