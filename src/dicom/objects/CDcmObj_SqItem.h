// CDcmObj_SqItem: one item of a sequence, a data set that remembers where its item tag stood.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"

namespace Dicom::DicomObjects {

class CDcmObj_SqItem : public CDcmObj_ItemList {
public:
    CDcmObj_SqItem() = default;
    ~CDcmObj_SqItem() override;

    // Deletes every element and forgets the stream offset.
    HRESULT Clear() override;

    HRESULT GetEncodedLength(DCMOBJ_STREAM_MODE mode, int* length) const override;
    HRESULT Write(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode) const override;
    HRESULT ConvertCharset(int fromCodePage, int toCodePage) override;
    // Reads one item, starting at its (FFFE,E000) tag.
    virtual HRESULT ReadItem(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode);

    // Stream position of the item's (FFFE,E000) tag; 0 for an item that was not read from a stream.
    virtual int GetStreamOffset() const { return streamOffset_; }
    void SetStreamOffset(int offset) { streamOffset_ = offset; }

private:
    int streamOffset_ = 0;
};

}  // namespace Dicom::DicomObjects
