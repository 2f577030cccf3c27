// HeaderDump: the rows of the header dump of a data set, sequence items framed by delimiter rows.
#pragma once

#include "app/view/CHeaderRow.h"
#include "platform/WinTypes.h"

#include <deque>

namespace Dicom::DicomObjects {
class CDcmObj_ItemList;
}

namespace ViewManagement {

class HeaderDump {
public:
    // Values are shown with at most this many characters.
    static constexpr int kMaxValueCharacters = 100;

    // Appends the rows of one data set or sequence item at the given depth.
    static HRESULT DumpItems(std::deque<CHeaderRow>& rows, const Dicom::DicomObjects::CDcmObj_ItemList* list,
                             unsigned int depth);
};

}  // namespace ViewManagement
