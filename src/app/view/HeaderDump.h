// HeaderDump: the rows of the header dump of a data set, sequence items framed by delimiter rows.
#pragma once

#include "app/view/CHeaderRow.h"
#include "platform/WinTypes.h"

#include <deque>

namespace Dicom::DicomObjects {
class CDcmObj_Item;
class CDcmObj_ItemList;
}

namespace ViewManagement {

class HeaderDump {
public:
    // Values are shown with at most this many characters.
    static constexpr int kMaxValueCharacters = 100;

    // What one row shows, before its texts are formatted: the element of an element row, null for a
    // delimiter row.
    struct Entry {
        const Dicom::DicomObjects::CDcmObj_Item* item = nullptr;
        unsigned int depth = 0;
        int kind = CHeaderRow::Element;
    };

    // Appends the rows of one data set or sequence item at the given depth.
    static HRESULT DumpItems(std::deque<CHeaderRow>& rows, const Dicom::DicomObjects::CDcmObj_ItemList* list,
                             unsigned int depth);
    // The same rows as DumpItems, unformatted: they refer to the elements of list.
    static HRESULT IndexItems(std::deque<Entry>& entries, const Dicom::DicomObjects::CDcmObj_ItemList* list,
                              unsigned int depth);
    // The texts of one row.
    static CHeaderRow FormatRow(const Entry& entry);
};

}  // namespace ViewManagement
