// DcmSRAttributeLookup: finding or taking out one attribute of a content item's data set.
#include "dicom/sr/content/DcmSRAttributeLookup.h"

namespace Dicom::DicomSR {

DcmSRAttributeLookup::DcmSRAttributeLookup(Dicom::DicomObjects::CDcmObj_ItemList& dataset, WORD group, WORD element,
                                           POSITION& position, int extract)
{
    if (extract) {
        taken_ = dataset.Extract(group, element, position);
        item_ = taken_.get();
    } else {
        item_ = dataset.Find(group, element, position);
    }
}

}  // namespace Dicom::DicomSR
