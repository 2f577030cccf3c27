// CHeaderViewCore: turns the data set of the selected file into the rows of the header dump.
#pragma once

#include "app/view/CViewCoreBase.h"

namespace FolderManagement {
class CReportFile;
}

namespace ViewManagement {

class IHeaderViewWindow;
class IDoseReportDialogRunner;

class CHeaderViewCore : public CViewCoreBase {
public:
    CHeaderViewCore() = default;
    ~CHeaderViewCore() override;

    // The list window; it belongs to its parent widget, the core only refers to it.
    void SetWindow(IHeaderViewWindow* window) { window_ = window; }
    IHeaderViewWindow* GetWindow() const { return window_; }

    HRESULT Update(CViewUpdater* updater) override;
    // What loading the file's header gave at the last update: S_OK, or the code of the load that failed.
    HRESULT GetLoadResult() const { return loadResult_; }
    HRESULT Activate() override;
    HRESULT Clear(bool redraw) override;

    // Shows the dose report of a report file, read-only, in the dose report dialog. E_INVALIDARG for null;
    // E_FAIL, no dialog, for a file whose report cannot be shown (CReportFile::CanShowReport).
    HRESULT EditReport(FolderManagement::CReportFile* file);
    // Installs what runs the dose report dialog, not owned; null removes it. Returns the previous one.
    static IDoseReportDialogRunner* SetDoseReportDialogRunner(IDoseReportDialogRunner* runner);

private:
    IHeaderViewWindow* window_ = nullptr;
    HRESULT loadResult_ = S_OK;
};

}  // namespace ViewManagement
