// CHeaderDumpRows: the rows of one header dump, indexed once from a data set and formatted one at a time
// when they are shown, so that a data set of millions of elements costs a few bytes per row until then.
#pragma once

#include "app/view/CHeaderRow.h"
#include "app/view/HeaderDump.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <deque>

namespace ViewManagement {

class CHeaderDumpRows {
public:
    // Indexes the rows of the data set, which must then stay as it is while the rows are in use.
    // S_OK, or the failure of the dump; what was indexed before a failure stays.
    HRESULT Index(const Dicom::DicomObjects::CDcmObj_ItemList* dataset);

    std::size_t GetCount() const { return entries_.size(); }
    // The texts of the row at index, which is below GetCount.
    CHeaderRow GetRow(std::size_t index) const { return HeaderDump::FormatRow(entries_[index]); }

private:
    std::deque<HeaderDump::Entry> entries_;
};

}  // namespace ViewManagement
