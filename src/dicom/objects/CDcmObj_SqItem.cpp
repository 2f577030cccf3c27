// CDcmObj_SqItem: clearing an item forgets where it was read from.
#include "dicom/objects/CDcmObj_SqItem.h"

namespace Dicom::DicomObjects {

CDcmObj_SqItem::~CDcmObj_SqItem() = default;

HRESULT CDcmObj_SqItem::Clear()
{
    streamOffset_ = 0;
    return CDcmObj_ItemList::Clear();
}

}  // namespace Dicom::DicomObjects
