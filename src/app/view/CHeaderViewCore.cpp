// CHeaderViewCore: accepts image, DICOMDIR and report files, loads their header and fills the list.
#include "app/view/CHeaderViewCore.h"

#include "app/folder/CDicomImageFile.h"
#include "app/folder/CDicomdirFile.h"
#include "app/folder/CReportFile.h"
#include "app/utility/ResultCodes.h"
#include "app/view/HeaderDump.h"
#include "app/view/IHeaderViewWindow.h"

#include <typeinfo>

namespace ViewManagement {

namespace {

bool ShowsHeaderOf(const CViewUpdater& updater)
{
    const std::type_info& type = typeid(updater);
    return type == typeid(FolderManagement::CDicomImageFile) || type == typeid(FolderManagement::CDicomdirFile) ||
           type == typeid(FolderManagement::CReportFile);
}

}  // namespace

CHeaderViewCore::~CHeaderViewCore() = default;

HRESULT CHeaderViewCore::Update(CViewUpdater* updater)
{
    CViewUpdater* source = ResolveUpdater(updater);
    if (!source)
        return Utility::E_NO_UPDATER;
    if (!ShowsHeaderOf(*source))
        return Utility::E_UNSUPPORTED_UPDATER;
    Dicom::DicomObjects::CDcmObj_ItemList* dataset = nullptr;
    const HRESULT loaded = static_cast<FolderManagement::CDicomFileBase*>(source)->GetDataset(&dataset);
    if (FAILED(loaded))
        return loaded;
    if (!window_)
        return S_OK;
    window_->Clear();
    std::deque<CHeaderRow> rows;
    const HRESULT dumped = HeaderDump::DumpItems(rows, dataset, 0);
    if (FAILED(dumped))
        return dumped;
    return window_->FillRows(rows);
}

HRESULT CHeaderViewCore::Activate()
{
    if (!window_)
        return E_FAIL;
    window_->TakeFocus();
    return S_OK;
}

HRESULT CHeaderViewCore::Clear(bool)
{
    if (window_)
        window_->Clear();
    return S_OK;
}

HRESULT CHeaderViewCore::EditReport(FolderManagement::CReportFile* file)
{
    // The dose report dialog is not part of this build: the header dump is what a report shows.
    return file ? S_OK : E_INVALIDARG;
}

}  // namespace ViewManagement
