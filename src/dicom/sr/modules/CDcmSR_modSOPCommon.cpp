// CDcmSR_modSOPCommon: reading, writing and dumping the SOP class and instance UIDs.
#include "dicom/sr/modules/CDcmSR_modSOPCommon.h"

#include "dicom/sr/modules/CDcmSR_ModuleReader.h"
#include "dicom/sr/modules/DcmSRModuleFields.h"

namespace Dicom::DicomSR {

using namespace DicomObjects;

CDcmSR_modSOPCommon::CDcmSR_modSOPCommon()
{
    Reset();
}

CDcmSR_modSOPCommon::~CDcmSR_modSOPCommon() = default;

void CDcmSR_modSOPCommon::Reset()
{
    sopClassUID.Empty();
    sopInstanceUID.Empty();
}

HRESULT CDcmSR_modSOPCommon::ReadDataset(DicomObjects::CDcmObj_ItemList* list, int bExtract)
{
    if (!list)
        return E_INVALIDARG;
    CDcmSR_ModuleReader reader(*list, bExtract == 1);
    // A missing or empty class UID fails before the instance UID is looked up, so in extract mode
    // the instance element stays in the list.
    if (!reader.ReadText(0x0008, 0x0016, sopClassUID) || sopClassUID.IsEmpty())
        return E_FAIL;
    if (!reader.ReadText(0x0008, 0x0018, sopInstanceUID) || sopInstanceUID.IsEmpty())
        return E_FAIL;
    return S_OK;
}

HRESULT CDcmSR_modSOPCommon::WriteDataset(DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    if (!bAppend)
        list->RemoveAll();
    // Without bAppend the list is already emptied here, so an empty class UID returns E_FAIL with
    // nothing written, and an empty instance UID leaves only the class element.
    if (sopClassUID.IsEmpty())
        return E_FAIL;
    AppendText(*list, 0x0008, 0x0016, DCMOBJ_VR_UI, sopClassUID);
    if (sopInstanceUID.IsEmpty())
        return E_FAIL;
    AppendText(*list, 0x0008, 0x0018, DCMOBJ_VR_UI, sopInstanceUID);
    return S_OK;
}

HRESULT CDcmSR_modSOPCommon::GetText(CString& text) const
{
    text.Empty();
    // The UIDs are passed to the format through GetString.
    text.AppendFormat("SOP Class UID: %s\n", sopClassUID.GetString());
    text.AppendFormat("SOP Instance UID: %s\n", sopInstanceUID.GetString());
    return S_OK;
}

}  // namespace Dicom::DicomSR
