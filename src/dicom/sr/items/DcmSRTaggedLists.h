// Reading and resetting the tagged sequence lists that the dose report's items and macros hold.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

// Looks the sequence up from position (the shared search position of a reader) and, when it is
// present, reads its items into target. A missing sequence leaves target as it was.
template <class T>
void ReadTaggedList(const Dicom::DicomObjects::CDcmObj_ItemList& list, WORD group, WORD element, POSITION& position,
                    Dicom::DicomObjects::CDcmObj_MacroList<T>& target)
{
    if (const Dicom::DicomObjects::CDcmObj_Item* sequence = list.Find(group, element, position))
        target.ReadSequence(sequence);
}

// Every item deleted, then the list bound to its sequence.
template <class T>
void ResetTaggedList(Dicom::DicomObjects::CDcmObj_MacroList<T>& target, WORD group, WORD element)
{
    target.Reset();
    target.SetTag(group, element);
}

}  // namespace Dicom::DicomSR
