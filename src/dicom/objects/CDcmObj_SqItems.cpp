// CDcmObj_SqItems: a sequence's items, in a list made with the first of them.
#include "dicom/objects/CDcmObj_SqItems.h"

#include "dicom/objects/CDcmObj_SqItem.h"

namespace Dicom::DicomObjects {

CDcmObj_SqItems::CDcmObj_SqItems() = default;

CDcmObj_SqItems::~CDcmObj_SqItems() = default;

POSITION CDcmObj_SqItems::AddTail(std::unique_ptr<CDcmObj_SqItem> item)
{
    if (!items_)
        items_ = std::make_unique<CTypedPtrList<CDcmObj_SqItem>>();
    return items_->AddTail(std::move(item));
}

void CDcmObj_SqItems::DeleteAll()
{
    items_.reset();
}

}  // namespace Dicom::DicomObjects
