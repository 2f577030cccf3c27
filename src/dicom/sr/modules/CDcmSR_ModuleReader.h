// CDcmSR_ModuleReader: looks a module's attributes up in a data set with one shared search position.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

#include <memory>

namespace Dicom::DicomSR {

// The attributes are asked for in ascending tag order. A hit moves the search position past the
// element; a miss, or a hit on the last element, sets it back to the head. In extract mode every
// element found is taken out of the data set and deleted at the next lookup or with the reader.
class CDcmSR_ModuleReader {
public:
    CDcmSR_ModuleReader(DicomObjects::CDcmObj_ItemList& list, bool extract);
    CDcmSR_ModuleReader(const CDcmSR_ModuleReader&) = delete;
    CDcmSR_ModuleReader& operator=(const CDcmSR_ModuleReader&) = delete;
    ~CDcmSR_ModuleReader();

    // The element, or null when it is absent; valid until the next lookup.
    const DicomObjects::CDcmObj_Item* Find(WORD group, WORD element);

    // The value up to its first NUL byte, empty when the element is absent or empty. Returns whether it is present.
    bool ReadText(WORD group, WORD element, CString& target);
    // A date "%04d%02d%02d" of at least 8 characters; otherwise dateTime keeps its value.
    void ReadDate(WORD group, WORD element, COleDateTime& dateTime);
    // A time "%02d%02d%02d" of at least 6 characters on the whole days of dateTime; otherwise it keeps its value.
    void ReadTime(WORD group, WORD element, COleDateTime& dateTime);

    // A sequence of a length other than 0 replaces the list's items (and sets its tag); an absent or
    // empty one deletes them and keeps the tag.
    template <class T>
    void ReadSequence(WORD group, WORD element, DicomObjects::CDcmObj_MacroList<T>& target)
    {
        const DicomObjects::CDcmObj_Item* item = Find(group, element);
        if (item && item->GetLength() != 0)
            target.ReadSequence(item);
        else
            target.DeleteAll();
    }

    // A present sequence, whatever its length, replaces the list's items through the list's own
    // ReadSequence (a tagged list also takes its tag); an absent one leaves the list unchanged.
    template <class List>
    void ReadPresentSequence(WORD group, WORD element, List& target)
    {
        if (const DicomObjects::CDcmObj_Item* item = Find(group, element))
            target.ReadSequence(item);
    }

private:
    DicomObjects::CDcmObj_ItemList& list_;
    bool extract_;
    POSITION position_ = nullptr;
    std::unique_ptr<DicomObjects::CDcmObj_Item> taken_;
};

}  // namespace Dicom::DicomSR
