// CDcmSR_Report: a structured report document, its modules, content tree and private block, as data set and file.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_Module.h"
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/modules/CDcmSR_modEquipment.h"
#include "dicom/sr/modules/CDcmSR_modGeneralStudy.h"
#include "dicom/sr/modules/CDcmSR_modPatient.h"
#include "dicom/sr/modules/CDcmSR_modSOPCommon.h"
#include "dicom/sr/modules/CDcmSR_modSRDocumentGeneral.h"
#include "dicom/sr/modules/CDcmSR_modSRDocumentSeries.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <cstdint>

namespace Dicom::DicomSR {

class CDcmSR_Report : public DicomObjects::CDcmObj_Module {
public:
    static constexpr const char* kBasicTextSRClass = "1.2.840.10008.5.1.4.1.1.88.11";
    static constexpr const char* kExplicitLittleEndian = "1.2.840.10008.1.2.1";
    static constexpr const char* kPrivateCreator = "QUORALTVESMO V1.0";
    static constexpr WORD kPrivateGroup = 0x7417;
    static constexpr WORD kCreatorElement = 0x0085;
    static constexpr WORD kFlagsElement = 0x8520;
    static constexpr WORD kLastStoreDateTimeElement = 0x8521;
    static constexpr WORD kLastStoreDestinationElement = 0x8522;

    CDcmSR_Report();
    ~CDcmSR_Report() override;

    // The empty report of the Basic Text SR class, root item marked as the root.
    virtual void Reset();
    // Every element read leaves the list. E_FAIL at the first module that fails; E_INVALIDARG for null.
    virtual HRESULT ReadDataset(DicomObjects::CDcmObj_ItemList* list);
    // Replaces the list's contents by the report's data set, sorted by tag. E_INVALIDARG for null.
    virtual HRESULT WriteDataset(bool fileMeta, bool privateElements, DicomObjects::CDcmObj_ItemList* list);
    // Template objects into the content tree; nothing here.
    virtual HRESULT BuildContentTree();
    // Content tree into the template objects; nothing here.
    virtual HRESULT ParseContentTree();
    // A failure to open, read or decode the file leaves the report unchanged.
    virtual HRESULT LoadFile(const char* path);
    // Writes a temporary file beside the target and renames it over the target, which stays untouched
    // on any failure. A symbolic link is followed to the file it names; a target that the process may not
    // write (ReplaceFile) is refused with E_FAIL.
    virtual HRESULT SaveFile(bool fileMeta, bool privateElements, const char* path);

    void SetTransientFlag(bool value);
    bool GetTransientFlag() const { return m_transientFlag; }

    // The Implementation Class UID written in the file meta information.
    static CString GetImplementationClassUID();

    CDcmSR_modSOPCommon m_sopCommon;
    CDcmSR_modPatient m_patient;
    CDcmSR_modGeneralStudy m_generalStudy;
    CDcmSR_modSRDocumentSeries m_srDocumentSeries;
    CDcmSR_modEquipment m_equipment;
    CDcmSR_modSRDocumentGeneral m_srDocumentGeneral;
    CDcmSR_modSRContentItem m_rootContentItem;
    uint32_t m_privateFlags = 0;
    COleDateTime m_lastStoreDateTime;
    CString m_lastStoreDestinationAE;
    // The Specific Character Set (0008,0005) of the data set read, empty for none. Texts that are not
    // valid UTF-8 are written with their bytes as they were and this term, unless it names UTF-8.
    CString m_specificCharacterSet;

private:
    void ResetPrivateValues();
    HRESULT ReadModules(DicomObjects::CDcmObj_ItemList* list);
    void ReadPrivateBlock(DicomObjects::CDcmObj_ItemList* list);
    void ReadSpecificCharacterSet(const DicomObjects::CDcmObj_ItemList& list);
    HRESULT WriteModules(DicomObjects::CDcmObj_ItemList* list) const;
    void AppendFileMeta(DicomObjects::CDcmObj_ItemList* list) const;
    void AppendPrivateBlock(DicomObjects::CDcmObj_ItemList* list) const;
    void AppendSpecificCharacterSet(DicomObjects::CDcmObj_ItemList* list) const;

    bool m_transientFlag = false;
};

}  // namespace Dicom::DicomSR
