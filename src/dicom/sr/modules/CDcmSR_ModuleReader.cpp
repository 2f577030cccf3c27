// CDcmSR_ModuleReader: lookups with one search position, in place or by extraction.
#include "dicom/sr/modules/CDcmSR_ModuleReader.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "dicom/sr/modules/DcmSRModuleFields.h"

namespace Dicom::DicomSR {

using DicomObjects::CDcmObj_Item;

// Binds the reader to the list and fixes the mode for its whole life; the search position starts
// at null, so the first lookup searches from the head.
CDcmSR_ModuleReader::CDcmSR_ModuleReader(DicomObjects::CDcmObj_ItemList& list, bool extract)
    : list_(list), extract_(extract)
{
}

CDcmSR_ModuleReader::~CDcmSR_ModuleReader() = default;

const CDcmObj_Item* CDcmSR_ModuleReader::Find(WORD group, WORD element)
{
    // Deletes the element taken out by the previous lookup, so the pointer that lookup returned
    // becomes invalid here.
    taken_.reset();
    // In place, the element stays in list_ and only position_ moves on from the last hit.
    if (!extract_)
        return list_.Find(group, element, position_);
    // In extract mode taken_ owns the element removed from list_, so it is deleted at the next
    // Find or with the reader.
    taken_ = list_.Extract(group, element, position_);
    return taken_.get();
}

bool CDcmSR_ModuleReader::ReadText(WORD group, WORD element, CString& target)
{
    const CDcmObj_Item* item = Find(group, element);
    target = item ? DicomObjects::GetElementString(*item) : CString();
    return item != nullptr;
}

void CDcmSR_ModuleReader::ReadDate(WORD group, WORD element, COleDateTime& dateTime)
{
    CString text;
    if (ReadText(group, element, text))
        ScanDate(text, dateTime);
}

void CDcmSR_ModuleReader::ReadTime(WORD group, WORD element, COleDateTime& dateTime)
{
    CString text;
    if (ReadText(group, element, text))
        ScanTime(text, dateTime);
}

}  // namespace Dicom::DicomSR
