// CDcmObj_Item: one data element with its tag, VR, length, owned value and owned sequence items.
#pragma once

#include "dicom/objects/CDcmObj_SqItems.h"
#include "dicom/objects/CDcmObj_ValueBuffer.h"
#include "dicom/objects/DcmObjVR.h"
#include "platform/CString.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

#include <memory>

class CodePageConverter;

namespace Dicom::DicomObjects {

class CDcmObj_SqItem;
class DcmObjStreamReader;
class DcmObjStreamWriter;

// The encoding argument of every read and write: 0 implicit VR little endian (read only),
// 1 explicit VR little endian, 2 explicit VR big endian (refused), 3 read and written as 1.
using DCMOBJ_STREAM_MODE = int;
inline constexpr DCMOBJ_STREAM_MODE DCMOBJ_STREAM_IMPLICIT_LE = 0;
inline constexpr DCMOBJ_STREAM_MODE DCMOBJ_STREAM_EXPLICIT_LE = 1;
inline constexpr DCMOBJ_STREAM_MODE DCMOBJ_STREAM_EXPLICIT_BE = 2;

class CDcmObj_Item {
public:
    static constexpr UINT kUndefinedLength = 0xFFFFFFFF;
    // Caps on stored values: pixel data, the item tag (FFFE,E000), every other element.
    static constexpr UINT kPixelDataCap = 0x2000000;
    static constexpr UINT kItemCap = 0x800000;
    static constexpr UINT kValueCap = 0x19000;

    CDcmObj_Item();
    CDcmObj_Item(WORD group, WORD element, DCMOBJ_VR vr, UINT length, const void* data);
    ~CDcmObj_Item();
    CDcmObj_Item(const CDcmObj_Item&) = delete;
    CDcmObj_Item& operator=(const CDcmObj_Item&) = delete;

    // The VR whose two-letter name equals text exactly; UN for anything else.
    static DCMOBJ_VR ParseVR(const char* text);
    // The two-letter name of a code; "UN" for a code outside the table.
    static const char* GetVRName(int code);

    void Reset();
    // Stores tag, VR and a copy of the value, cut to its cap. S_OK, or S_FALSE when the value was cut.
    HRESULT Set(WORD group, WORD element, DCMOBJ_VR vr, UINT length, const void* data);

    WORD GetGroup() const { return group_; }
    WORD GetElement() const { return element_; }
    DCMOBJ_VR GetVR() const { return vr_; }
    const char* GetVRText() const { return vrText_; }
    UINT GetLength() const { return length_; }
    const BYTE* GetValue() const { return value_.get(); }
    int GetValueOffset() const { return valueOffset_; }

    // Copies at most maxBytes of the value into buffer and stores the count in *copied.
    HRESULT CopyValue(UINT maxBytes, UINT* copied, void* buffer) const;

    const char* GetName() const;
    DCMOBJ_VR GetDictionaryVR() const;

    int GetSqItemCount() const { return sqItems_.GetCount(); }
    CDcmObj_SqItem* GetFirstSqItem(POSITION& position) const;
    CDcmObj_SqItem* GetNextSqItem(POSITION& position) const;
    CDcmObj_SqItem* AddSqItem();
    // The first item whose stream offset equals offset; null for offset 0.
    CDcmObj_SqItem* FindSqItem(int offset) const;

    // Reading from a stream: cursor, position and remaining advance together.
    HRESULT Read(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode, BOOL flat,
                 BOOL readPixelData);
    HRESULT ReadPixelData(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode);

    // Writing as explicit VR little endian.
    static HRESULT CalcEncodedSize(WORD group, WORD element, DCMOBJ_VR vr, UINT length, DCMOBJ_STREAM_MODE mode,
                                   UINT* size);
    static HRESULT EncodeElement(WORD group, WORD element, DCMOBJ_VR vr, UINT length, const BYTE* value,
                                 BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode);
    static HRESULT WritePadByte(BYTE* out, DCMOBJ_VR vr);
    HRESULT GetEncodedLength(DCMOBJ_STREAM_MODE mode, UINT* length) const;
    HRESULT Write(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode) const;

    // Re-encodes LO, LT, PN, SH, ST and UT values, and those inside sequence items.
    HRESULT ConvertCharset(int fromCodePage, int toCodePage);
    // The same with a converter that the caller set up once for many elements.
    HRESULT ConvertTexts(CodePageConverter& converter);

    // Display text and trace line (DcmObjValueFormat.cpp).
    HRESULT FormatValue(CString& out, UINT max) const;
    void Trace() const;

private:
    friend class DcmObjStreamReader;
    friend class DcmObjStreamWriter;

    void FreeContent();

    // A data set holds millions of elements: the members are ordered to leave no padding.
    WORD group_ = 0;
    WORD element_ = 0;
    char vrText_[3] = "UN";
    DCMOBJ_VR vr_ = DCMOBJ_VR_UN;
    UINT length_ = 0;
    int valueOffset_ = 0;
    CDcmObj_ValueBuffer value_;
    CDcmObj_SqItems sqItems_;
};

}  // namespace Dicom::DicomObjects
