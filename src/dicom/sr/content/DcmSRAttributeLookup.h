// DcmSRAttributeLookup: one attribute of a content item's data set, found or taken out with a shared position.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

#include <memory>

namespace Dicom::DicomSR {

// One attribute looked up with a shared search position. With extract set the element is taken out
// of the data set and deleted when the lookup goes out of scope; otherwise the data set keeps it.
class DcmSRAttributeLookup {
public:
    DcmSRAttributeLookup(Dicom::DicomObjects::CDcmObj_ItemList& dataset, WORD group, WORD element, POSITION& position,
                         int extract);

    const Dicom::DicomObjects::CDcmObj_Item* Get() const { return item_; }
    explicit operator bool() const { return item_ != nullptr; }
    const Dicom::DicomObjects::CDcmObj_Item* operator->() const { return item_; }

private:
    std::unique_ptr<Dicom::DicomObjects::CDcmObj_Item> taken_;
    const Dicom::DicomObjects::CDcmObj_Item* item_ = nullptr;
};

}  // namespace Dicom::DicomSR
