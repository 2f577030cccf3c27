// CDcmSR_SqItemList: an owning list of sequence items written under the sequence fixed by the item type.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SequenceList.h"
#include "platform/CTypedPtrList.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

// T offers a constructor that leaves it reset, a virtual destructor, ReadDataset(const CDcmObj_ItemList*),
// WriteDataset(CDcmObj_ItemList*, BOOL bAppend), GetText(CString&), and the tag of its sequence
// as kSequenceGroup and kSequenceElement.
template <class T>
class CDcmSR_SqItemList : public Dicom::DicomObjects::CDcmObj_SequenceList<T> {
public:
    CDcmSR_SqItemList() = default;
    ~CDcmSR_SqItemList() override = default;

    // Deletes every item.
    void Reset() { CTypedPtrList<T>::DeleteAll(); }

    // Sets a newly appended element to the item type's sequence (see WriteSequenceAs).
    HRESULT WriteSequence(Dicom::DicomObjects::CDcmObj_Item* element) const
    {
        return this->WriteSequenceAs(element, T::kSequenceGroup, T::kSequenceElement);
    }
};

}  // namespace Dicom::DicomSR
