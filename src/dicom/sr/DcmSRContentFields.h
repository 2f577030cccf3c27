// Finding, taking and appending the attributes of one content item's data set.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <memory>

namespace Dicom::DicomSR {

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::DCMOBJ_VR;

// One attribute looked up with a shared search position. With extract set the element is taken out
// of the data set and deleted when the lookup goes out of scope; otherwise the data set keeps it.
class DcmSRAttributeLookup {
public:
    DcmSRAttributeLookup(CDcmObj_ItemList& dataset, WORD group, WORD element, POSITION& position, int extract);

    const CDcmObj_Item* Get() const { return item_; }
    explicit operator bool() const { return item_ != nullptr; }
    const CDcmObj_Item* operator->() const { return item_; }

private:
    std::unique_ptr<CDcmObj_Item> taken_;
    const CDcmObj_Item* item_ = nullptr;
};

// The element's text up to its first NUL byte, within its length.
CString GetAttributeText(const CDcmObj_Item& item);
// The same, trimmed of white space on the right and then on the left.
CString GetTrimmedAttributeText(const CDcmObj_Item& item);

// Appends an element holding the text's bytes.
void AppendTextAttribute(CDcmObj_ItemList& dataset, WORD group, WORD element, DCMOBJ_VR vr, const CString& text);

// A date-time that counts as present: valid and not 0.0.
bool IsPresentDateTime(const COleDateTime& value);
// A date-time that is 0.0 with status null.
COleDateTime NullDateTime();

}  // namespace Dicom::DicomSR
