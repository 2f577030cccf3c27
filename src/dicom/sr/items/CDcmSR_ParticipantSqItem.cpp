// CDcmSR_ParticipantSqItem: reading, writing and dumping one participant.
#include "dicom/sr/items/CDcmSR_ParticipantSqItem.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "dicom/sr/items/DcmSRItemDateTime.h"

namespace Dicom::DicomSR {

using namespace Dicom::DicomObjects;

namespace {

// Both tables are indexed by participation type (Source 0, Enterer 1, Attestor 2), so they must
// keep that order and the length given in kParticipationCount.
constexpr const char* kParticipationTerms[] = {"SOURCE", "ENT", "ATTEST"};
constexpr const char* kParticipationNames[] = {"Source", "Data Enterer", "Attestor"};
constexpr int kParticipationCount = 3;

// Guards every table lookup: -1 (not set), any negative value and any value of 3 or more never
// index the tables.
bool IsKnownType(int type)
{
    return type >= 0 && type < kParticipationCount;
}

// The match is exact and case-sensitive: "ENT" gives 1, and any other term gives
// kParticipationNotSet.
int ParseParticipationType(const CString& term)
{
    for (int type = 0; type < kParticipationCount; ++type) {
        if (term == kParticipationTerms[type])
            return type;
    }
    return CDcmSR_ParticipantSqItem::kParticipationNotSet;
}

}  // namespace

CDcmSR_ParticipantSqItem::CDcmSR_ParticipantSqItem()
{
    Reset();
}

CDcmSR_ParticipantSqItem::~CDcmSR_ParticipantSqItem() = default;

const char* CDcmSR_ParticipantSqItem::GetParticipationTypeTerm(int type)
{
    return IsKnownType(type) ? kParticipationTerms[type] : nullptr;
}

const char* CDcmSR_ParticipantSqItem::GetParticipationTypeName(int type)
{
    return IsKnownType(type) ? kParticipationNames[type] : "Unknown";
}

void CDcmSR_ParticipantSqItem::Reset()
{
    participationType = kParticipationNotSet;
    // A zero date with null status counts as absent for IsItemDateTimeAbsent, so an unset date is
    // written as an empty (0040,A082) and printed as a bare label.
    participationDateTime = COleDateTime();
    participationDateTime.SetStatus(COleDateTime::null);
    personOrDevice.Reset();
}

HRESULT CDcmSR_ParticipantSqItem::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // This position serves only the two participation attributes; the person or device searches
    // the same list separately, because its tags fall on both sides of (0040,A080).
    POSITION position = nullptr;
    if (const CDcmObj_Item* type = list->Find(0x0040, 0xA080, position))
        participationType = ParseParticipationType(GetElementString(*type));
    // ReadItemDateTime nulls the member first, so a missing or unparsable date leaves it absent
    // rather than keeping an earlier value.
    ReadItemDateTime(*list, 0x0040, 0xA082, position, participationDateTime);
    personOrDevice.ReadDataset(list);
    return S_OK;
}

HRESULT CDcmSR_ParticipantSqItem::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    if (!bAppend)
        list->RemoveAll();
    const char* term = GetParticipationTypeTerm(participationType);
    AppendElementString(*list, 0x0040, 0xA080, DCMOBJ_VR_CS, term ? term : "");
    AppendItemDateTime(*list, 0x0040, 0xA082, participationDateTime);
    // TRUE makes the person or device append after the type and the date instead of clearing them.
    personOrDevice.WriteDataset(list, TRUE);
    return S_OK;
}

HRESULT CDcmSR_ParticipantSqItem::GetText(CString& text) const
{
    CString personOrDeviceText;
    personOrDevice.GetText(personOrDeviceText);
    // participationType 1 gives "Type: Data Enterer\n", and -1 gives "Type: Unknown\n".
    text.Format("Type: %s\n", GetParticipationTypeName(participationType));
    text += FormatItemDateLine("Participation date time", participationDateTime);
    text += personOrDeviceText;
    return S_OK;
}

}  // namespace Dicom::DicomSR
