// CDcmSR_IdentifiedPersonDeviceMc: reading, writing and dumping one identified person or device.
#include "dicom/sr/items/CDcmSR_IdentifiedPersonDeviceMc.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "dicom/sr/items/DcmSRTaggedLists.h"

namespace Dicom::DicomSR {

using namespace Dicom::DicomObjects;

namespace {

// Indexed by observer type: entry kObserverPerson (0) is "PSN" and entry kObserverDevice (1) is
// "DEV", so this order must match those constants.
constexpr const char* kObserverTypeTerms[] = {"PSN", "DEV"};

// The match is exact and case-sensitive: "DEV" gives 1, while "dev" or any other term gives
// kObserverNotSet.
int ParseObserverType(const CString& term)
{
    for (int type = 0; type < 2; ++type) {
        if (term == kObserverTypeTerms[type])
            return type;
    }
    return CDcmSR_IdentifiedPersonDeviceMc::kObserverNotSet;
}

}  // namespace

CDcmSR_IdentifiedPersonDeviceMc::CDcmSR_IdentifiedPersonDeviceMc()
{
    Reset();
}

CDcmSR_IdentifiedPersonDeviceMc::~CDcmSR_IdentifiedPersonDeviceMc() = default;

const char* CDcmSR_IdentifiedPersonDeviceMc::GetObserverTypeTerm(int type)
{
    // Both constants are checked before indexing, so kObserverNotSet (-1) or any other value
    // returns null instead of reading outside the two-entry table.
    return type == kObserverPerson || type == kObserverDevice ? kObserverTypeTerms[type] : nullptr;
}

void CDcmSR_IdentifiedPersonDeviceMc::Reset()
{
    manufacturer.Empty();
    institutionName.Empty();
    stationName.Empty();
    manufacturersModelName.Empty();
    deviceUID.Empty();
    personName.Empty();
    observerType = kObserverNotSet;
    // ReadDataset reads these two lists under the same tags, (0008,0082) and (0040,1101).
    ResetTaggedList(institutionCodes, 0x0008, 0x0082);
    ResetTaggedList(personIdentificationCodes, 0x0040, 0x1101);
}

HRESULT CDcmSR_IdentifiedPersonDeviceMc::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // Every lookup below gets this position by reference, so a new attribute belongs at its tag's
    // place in this sequence.
    POSITION position = nullptr;
    ReadElementString(*list, 0x0008, 0x0070, position, manufacturer);
    ReadElementString(*list, 0x0008, 0x0080, position, institutionName);
    ReadTaggedList(*list, 0x0008, 0x0082, position, institutionCodes);
    ReadElementString(*list, 0x0008, 0x1010, position, stationName);
    ReadElementString(*list, 0x0008, 0x1090, position, manufacturersModelName);
    ReadElementString(*list, 0x0018, 0x1002, position, deviceUID);
    ReadTaggedList(*list, 0x0040, 0x1101, position, personIdentificationCodes);
    // Only a present (0040,A084) changes observerType; when it is absent, the value held before
    // this call is kept, since ReadDataset never calls Reset.
    if (const CDcmObj_Item* type = list->Find(0x0040, 0xA084, position))
        observerType = ParseObserverType(GetElementString(*type));
    ReadElementString(*list, 0x0040, 0xA123, position, personName);
    // Trimming removes the space padding that DICOM string values can carry, so WriteDataset's
    // IsEmpty checks treat a blank padded value as unset.
    manufacturer.Trim();
    institutionName.Trim();
    stationName.Trim();
    manufacturersModelName.Trim();
    deviceUID.Trim();
    personName.Trim();
    return S_OK;
}

HRESULT CDcmSR_IdentifiedPersonDeviceMc::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    if (!bAppend)
        list->RemoveAll();
    // A device forces out its four attributes even when they are empty: with observerType 1 and an
    // empty stationName, an empty (0008,1010) is still written, while with observerType -1 it is
    // written only if set.
    const bool device = observerType == kObserverDevice;
    const bool person = observerType == kObserverPerson;
    if (device || !manufacturer.IsEmpty())
        AppendElementString(*list, 0x0008, 0x0070, DCMOBJ_VR_LO, manufacturer);
    AppendElementString(*list, 0x0008, 0x0080, DCMOBJ_VR_LO, institutionName);
    institutionCodes.WriteSequence(list->AddNew());
    if (device || !stationName.IsEmpty())
        AppendElementString(*list, 0x0008, 0x1010, DCMOBJ_VR_SH, stationName);
    if (device || !manufacturersModelName.IsEmpty())
        AppendElementString(*list, 0x0008, 0x1090, DCMOBJ_VR_LO, manufacturersModelName);
    if (device || !deviceUID.IsEmpty())
        AppendElementString(*list, 0x0018, 0x1002, DCMOBJ_VR_UI, deviceUID);
    // For a person, the code sequence and the name are written even when empty, mirroring the
    // device rule.
    if (person || !personIdentificationCodes.IsEmpty())
        personIdentificationCodes.WriteSequence(list->AddNew());
    // kObserverNotSet yields a null term, which is written as an empty (0040,A084) rather than
    // dropped.
    const char* term = GetObserverTypeTerm(observerType);
    AppendElementString(*list, 0x0040, 0xA084, DCMOBJ_VR_CS, term ? term : "");
    if (person || !personName.IsEmpty())
        AppendElementString(*list, 0x0040, 0xA123, DCMOBJ_VR_PN, personName);
    return S_OK;
}

HRESULT CDcmSR_IdentifiedPersonDeviceMc::GetText(CString& text) const
{
    // Only kObserverPerson takes this branch; a device and an unset type both get the device form.
    if (observerType == kObserverPerson) {
        CString personCodes, institutionCodesText;
        personIdentificationCodes.GetText(personCodes);
        institutionCodes.GetText(institutionCodesText);
        text.Format("Person: %s\n", personName);
        text.AppendFormat("Person ID %s\n", personCodes);
        text.AppendFormat("Institution: %s %s\n", institutionName, institutionCodesText);
        return S_OK;
    }
    // Unlike the person form, the device form ends without a trailing newline.
    text.Format("Device: %s\n", stationName);
    text.AppendFormat("Dev UID: %s\nDev Manufacturer: %s  Model: %s", deviceUID, manufacturer, manufacturersModelName);
    return S_OK;
}

}  // namespace Dicom::DicomSR
