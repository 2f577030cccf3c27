// The data dictionary: one constant table of tags with their VR and name, looked up first match.
#pragma once

#include "dicom/objects/DcmObjVR.h"
#include "platform/WinTypes.h"

#include <span>

namespace Dicom::DicomObjects {

struct DCMOBJ_DICT_ENTRY {
    WORD group;
    WORD element;
    DCMOBJ_VR vr;
    const char* name;
};

// Every row in table order, the end row {FFFF, FFFF, UN, "End Of Table"} last.
std::span<const DCMOBJ_DICT_ENTRY> DictionaryRows();

// The first row before the end row whose tag matches exactly, or null. Repeating groups and
// private tags are not resolved: only tags that stand in the table are found.
const DCMOBJ_DICT_ENTRY* FindDictionaryEntry(WORD group, WORD element);

}  // namespace Dicom::DicomObjects
