// CHeaderDumpRows: the header dump's row index over one data set.
#include "app/view/CHeaderDumpRows.h"

namespace ViewManagement {

HRESULT CHeaderDumpRows::Index(const Dicom::DicomObjects::CDcmObj_ItemList* dataset)
{
    entries_.clear();
    return HeaderDump::IndexItems(entries_, dataset, 0);
}

}  // namespace ViewManagement
