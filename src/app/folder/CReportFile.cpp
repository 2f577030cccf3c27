// CReportFile: loading a report file and deep copies of its data set.
#include "app/folder/CReportFile.h"

#include "dicom/objects/CDcmObj_SqItem.h"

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
        reportResult_ = ReadReport(copy);
    }
    return S_OK;
}

HRESULT CReportFile::ReadReport(CDcmObj_ItemList& copy)
{
    // The reader takes the elements it uses out of the list it is given.
    const HRESULT read = report_.ReadDataset(&copy);
    if (FAILED(read))
        return read;
    return report_.ParseContentTree();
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
