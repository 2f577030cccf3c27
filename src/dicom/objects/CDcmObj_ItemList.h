// CDcmObj_ItemList: a data set, an ordered list that owns its data elements.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "platform/CTypedPtrList.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::Locale {
class CDcmObj_Charset;
}

namespace Dicom::DicomObjects {

class CDcmObj_ItemList : public CTypedPtrList<CDcmObj_Item> {
public:
    CDcmObj_ItemList() = default;
    ~CDcmObj_ItemList() override;

    // Deletes every element.
    HRESULT RemoveAll();
    // AddNew (of the owning list) appends an element in its reset state and returns it.
    // The first element, with position set to the node after it; null and a null position when empty.
    CDcmObj_Item* GetFirst(POSITION& position) const;

    // Searches from position (the head when null) to the end of the list. A hit leaves position
    // on the node after the element; a miss, or a hit on the last element, leaves it null, so
    // the next search starts again at the head.
    CDcmObj_Item* Find(WORD group, WORD element, POSITION& position) const;
    // As Find, and a hit is unlinked from the list and handed to the caller.
    std::unique_ptr<CDcmObj_Item> Extract(WORD group, WORD element, POSITION& position);

    // Stable sort by (group, element) as unsigned numbers, then the same inside every sequence item.
    // The elements move between the nodes: positions held by callers then designate other elements.
    HRESULT Sort();

    virtual HRESULT Clear();
    virtual HRESULT GetEncodedLength(DCMOBJ_STREAM_MODE mode, int* length) const;
    virtual HRESULT Write(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode) const;
    // Reads a data set: a Part 10 stream (preamble, "DICM", file meta information) or a bare data set,
    // up to the top-level pixel data unless readPixelData is set.
    virtual HRESULT Read(BYTE** cursor, int* position, UINT* remaining, DCMOBJ_STREAM_MODE mode, BOOL flat,
                         BOOL readPixelData);
    virtual HRESULT SetCharset(const Locale::CDcmObj_Charset& target);
    virtual HRESULT ConvertCharset(int fromCodePage, int toCodePage);
    // Converts the text values of every element with one converter; an element that fails keeps its value.
    HRESULT ConvertTexts(CodePageConverter& converter);

    // Trace lines of every element (DcmObjValueFormat.cpp).
    void Trace() const;

private:
    POSITION FindNode(WORD group, WORD element, POSITION& position) const;
};

}  // namespace Dicom::DicomObjects
