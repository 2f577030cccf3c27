// CDcmObj_Module: the base of attribute modules, holding one data set.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"

namespace Dicom::DicomObjects {

class CDcmObj_Module {
public:
    CDcmObj_Module() = default;
    virtual ~CDcmObj_Module();
    CDcmObj_Module(const CDcmObj_Module&) = delete;
    CDcmObj_Module& operator=(const CDcmObj_Module&) = delete;

    CDcmObj_ItemList& GetItemList() { return itemList_; }
    const CDcmObj_ItemList& GetItemList() const { return itemList_; }

private:
    CDcmObj_ItemList itemList_;
};

}  // namespace Dicom::DicomObjects
