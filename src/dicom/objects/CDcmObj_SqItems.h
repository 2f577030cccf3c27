// CDcmObj_SqItems: the owned items of one sequence element. Most elements are no sequence, so the list
// is made when the first item is added: an element without items carries one pointer, not an empty list.
#pragma once

#include "platform/CTypedPtrList.h"
#include "platform/Position.h"

#include <memory>

namespace Dicom::DicomObjects {

class CDcmObj_SqItem;

class CDcmObj_SqItems {
public:
    CDcmObj_SqItems();
    ~CDcmObj_SqItems();
    CDcmObj_SqItems(const CDcmObj_SqItems&) = delete;
    CDcmObj_SqItems& operator=(const CDcmObj_SqItems&) = delete;

    int GetCount() const { return items_ ? items_->GetCount() : 0; }
    POSITION GetHeadPosition() const { return items_ ? items_->GetHeadPosition() : nullptr; }
    // The item at the handle, which moves to the next item; null when the handle is null.
    CDcmObj_SqItem* GetNext(POSITION& position) const { return items_ ? items_->GetNext(position) : nullptr; }

    POSITION AddTail(std::unique_ptr<CDcmObj_SqItem> item);
    // Deletes every item (through its virtual destructor).
    void DeleteAll();

private:
    std::unique_ptr<CTypedPtrList<CDcmObj_SqItem>> items_;
};

}  // namespace Dicom::DicomObjects
