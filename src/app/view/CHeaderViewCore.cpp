// CHeaderViewCore: accepts image, DICOMDIR and report files, loads their header and fills the list.
#include "app/view/CHeaderViewCore.h"

#include "app/folder/CDicomImageFile.h"
#include "app/folder/CDicomdirFile.h"
#include "app/folder/CReportFile.h"
#include "app/utility/ResultCodes.h"
#include "app/view/CHeaderDumpRows.h"
#include "app/view/IDoseReportDialogRunner.h"
#include "app/view/IHeaderViewWindow.h"

#include <typeinfo>

namespace ViewManagement {

namespace {

IDoseReportDialogRunner* doseReportRunner = nullptr;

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
    loadResult_ = S_OK;
    CViewUpdater* source = ResolveUpdater(updater);
    if (!source)
        return Utility::E_NO_UPDATER;
    if (!ShowsHeaderOf(*source))
        return Utility::E_UNSUPPORTED_UPDATER;
    Dicom::DicomObjects::CDcmObj_ItemList* dataset = nullptr;
    const HRESULT loaded = static_cast<FolderManagement::CDicomFileBase*>(source)->GetDataset(&dataset);
    loadResult_ = loaded;
    if (FAILED(loaded))
        return loaded;
    if (!window_)
        return S_OK;
    window_->Clear();
    // The rows refer to the file's data set: the file clears its views before that goes away.
    auto rows = std::make_unique<CHeaderDumpRows>();
    const HRESULT dumped = rows->Index(dataset);
    if (FAILED(dumped))
        return dumped;
    return window_->FillRows(std::move(rows));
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
    if (!file)
        return E_INVALIDARG;
    // A report read only in part would show the dialog's defaults as if the file held them.
    if (!file->CanShowReport())
        return E_FAIL;
    if (doseReportRunner) {
        bool modified = false;
        doseReportRunner->RunDoseReportDialog(file->GetReport(), false, &modified);
    }
    return S_OK;
}

IDoseReportDialogRunner* CHeaderViewCore::SetDoseReportDialogRunner(IDoseReportDialogRunner* runner)
{
    IDoseReportDialogRunner* previous = doseReportRunner;
    doseReportRunner = runner;
    return previous;
}

}  // namespace ViewManagement
