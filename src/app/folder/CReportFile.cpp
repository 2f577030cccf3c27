// CReportFile: loading a report file and deep copies of its data set.
#include "app/folder/CReportFile.h"

#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/sr/content/CDcmSR_ContainerMc.h"
#include "dicom/sr/templates/CDcmSR_tid10001.h"

namespace FolderManagement {

namespace {

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::CDcmObj_SqItem;

bool EndsCopy(const CDcmObj_Item& item)
{
    return item.GetGroup() == 0x7FE0 && item.GetElement() == 0x0010 &&
           (item.GetLength() == CDcmObj_Item::kUndefinedLength || item.GetLength() > CReportFile::kMaxCopiedPixelData);
}

}  // namespace

CReportFile::~CReportFile() = default;

HRESULT CReportFile::Load()
{
    const HRESULT loaded = CDicomFileBase::Load();
    if (FAILED(loaded))
        return loaded;
    CDcmObj_ItemList copy;
    const HRESULT copied = CopyItems(Dataset(), copy);
    if (FAILED(copied))
        return copied;
    if (GetSopClassUid() == kXRayRadiationDoseSR) {
        doseReport_ = true;
        reportProblem_ = ReadReport(copy);
    }
    return S_OK;
}

int CReportFile::GetReportTemplateId() const
{
    return report_.m_rootContentItem.m_content.m_container.m_templateId;
}

CReportFile::ReportProblem CReportFile::ReadReport(CDcmObj_ItemList& copy)
{
    // The reader takes the elements it uses out of the list it is given.
    reportResult_ = report_.ReadDataset(&copy);
    if (FAILED(reportResult_))
        return ReportProblem::UnreadableDocument;
    reportResult_ = report_.ParseContentTree();
    // The X-Ray Radiation Dose SR class carries other templates too (TID 10011 CT Radiation Dose):
    // their tree is no projection dose report even where its items happen to read.
    const int templateId = GetReportTemplateId();
    if (templateId != Dicom::DicomSR::CDcmSR_ContainerMc::kNoTemplate &&
        templateId != Dicom::DicomSR::CDcmSR_tid10001::kTemplateId)
        return ReportProblem::OtherTemplate;
    return FAILED(reportResult_) ? ReportProblem::UnreadableContentTree : ReportProblem::None;
}

HRESULT CReportFile::CopyItems(const CDcmObj_ItemList& source, CDcmObj_ItemList& target)
{
    target.RemoveAll();
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = source.GetFirst(position); item; item = source.GetNext(position)) {
        if (EndsCopy(*item))
            return S_OK;
        CDcmObj_Item* copy = target.AddNew();
        if (FAILED(copy->Set(item->GetGroup(), item->GetElement(), item->GetVR(), item->GetLength(), item->GetValue())))
            return E_FAIL;
        POSITION itemPosition = nullptr;
        for (const CDcmObj_SqItem* sqItem = item->GetFirstSqItem(itemPosition); sqItem;
             sqItem = item->GetNextSqItem(itemPosition)) {
            if (FAILED(CopyItems(*sqItem, *copy->AddSqItem())))
                return E_FAIL;
        }
    }
    return S_OK;
}

}  // namespace FolderManagement
