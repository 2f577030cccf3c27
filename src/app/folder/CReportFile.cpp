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

HRESULT CReportFile::ParseHeaderBytes(BYTE* buffer, UINT length)
{
    if (GetSopClassUid() == kXRayRadiationDoseSR) {
        // The report reader takes the elements it uses out of the list it is given, so it gets a data set of
        // its own, read from the same bytes before the file's data set: a long procedure's report has
        // millions of elements, and the two data sets are never held at once.
        CDcmObj_ItemList reportDataset;
        if (SUCCEEDED(ParseHeader(buffer, length, reportDataset))) {
            doseReport_ = true;
            reportProblem_ = ReadReport(reportDataset);
        }
    }
    // When the bytes cannot be parsed, the file's data set fails the same way, and the load with it.
    return CDicomFileBase::ParseHeaderBytes(buffer, length);
}

int CReportFile::GetReportTemplateId() const
{
    return report_.m_rootContentItem.m_content.m_container.m_templateId;
}

CReportFile::ReportProblem CReportFile::ReadReport(CDcmObj_ItemList& dataset)
{
    reportResult_ = report_.ReadDataset(&dataset);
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
