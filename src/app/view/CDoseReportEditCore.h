// CDoseReportEditCore: the logic of the "SR Dose Report" dialog over a form of its controls. It shows one
// X-Ray Radiation Dose report field by field, one observer, calibration, event and filter at a time, and
// in its editable mode takes edits back, adds and removes entries, makes UIDs, loads and saves the report.
#pragma once

#include "app/view/CDialogForm.h"
#include "dicom/sr/report/CDcmSR_DoseReport.h"
#include "platform/WinTypes.h"

namespace ViewManagement {

class IDoseReportEditWindow;

class CDoseReportEditCore {
public:
    using CDcmSR_XRayFilter = Dicom::DicomSR::CDcmSR_tid10003b::CDcmSR_XRayFilter;
    using DCMR_CODEDEF = Dicom::DicomSR::DCMR_CODEDEF;

    // The four lists that the dialog steps through.
    enum class EntryList { Observers, Calibrations, Events, Filters };

    static constexpr const char* kCaption = "SR Dose Report";
    static constexpr const char* kRxFilterWarning = "Warning:\nsome value into Rx Filter are undefined!";
    static constexpr const char* kTooLongMessage = "Enter no more than %d characters.";

    CDoseReportEditCore();
    ~CDoseReportEditCore();
    CDoseReportEditCore(const CDoseReportEditCore&) = delete;
    CDoseReportEditCore& operator=(const CDoseReportEditCore&) = delete;

    // Set by the creator before OnInitDialog. The report is not owned; null presents the own report.
    void SetReport(Dicom::DicomSR::CDcmSR_DoseReport* report) { suppliedReport_ = report; }
    void SetEditable(bool editable) { editable_ = editable; }
    void SetWindow(IDoseReportEditWindow* window) { window_ = window; }
    bool IsEditable() const { return editable_; }
    bool IsModified() const { return modified_; }
    // True once closing succeeded; the dialog then ends with IDOK.
    bool IsEnded() const { return ended_; }

    CDialogForm& Form() { return form_; }
    const CDialogForm& Form() const { return form_; }
    Dicom::DicomSR::CDcmSR_DoseReport* GetCurrentReport() const { return report_; }
    int GetIndex(EntryList list) const;

    // Fills the combo boxes, takes the first entry of each list, shows the report and sets the presentation.
    void OnInitDialog();
    // Every field from the report and its current entries.
    HRESULT ReportToControls();
    // Every field back into the report. E_FAIL, nothing changed, when a limited field is too long. The
    // read-only dialog never writes into its report: there it changes nothing and answers S_OK.
    HRESULT ControlsToReport();
    // Visibility, read-only and enable states of the controls for the mode and the current entries.
    void UpdateControls();

    // A button of the dialog, by its id.
    void OnCommand(int id);
    // The user changed the selection of a list box, or chose in (and closed) a drop-down list.
    void OnListSelChange(int listId);
    void OnComboCloseUp(int comboId);

    // The combo box emptied and filled with the meanings of the table's rows, in table order.
    static HRESULT FillComboFromCodeTable(CDialogForm& form, int comboId, const DCMR_CODEDEF* table);
    // The row whose meaning is exactly text; -1 and E_FAIL when none is.
    static HRESULT FindCodeIndex(int* index, const char* text, const DCMR_CODEDEF* table);
    // The meaning of a row; empty for a value that is no row of the table.
    static CString CodeMeaning(const DCMR_CODEDEF* table, int row);

private:
    void BuildControls();
    void SetCurrent(EntryList list, int index);
    int GetCount(EntryList list) const;
    const void* GetCurrent(EntryList list) const;
    const void* EntryAt(EntryList list, int index) const;
    void SelectFirstEntries();
    void Refresh();

    void ShowRootData();
    void ShowObserver();
    void ShowAccumulatedDose();
    void ShowCalibration();
    void ShowEvent();
    void ShowIrradiatingDevice();
    void ShowFilter();
    void ShowNumber(int id, double value);
    void ShowIndex(int id, int index);
    void SelectMeaning(int comboId, const DCMR_CODEDEF* table, int row);

    bool LimitedFieldsFit() const;
    void ApplyRootData();
    void ApplyObserver();
    void ApplyAccumulatedDose();
    void ApplyCalibration();
    void ApplyEvent();
    void ApplyFilter();
    double NumberOf(int id) const;

    void PresentReadOnly();
    void PresentEditable();
    void EnableList(EntryList list);

    HRESULT ValidateRxFilter();
    void OnPrevEntry(EntryList list);
    void OnNextEntry(EntryList list);
    void OnAddEntry(EntryList list);
    void OnRemoveEntry(EntryList list);
    void RemoveEntry(EntryList list, int index);
    void OnListAdd(int listId);
    void OnListRemove(int listId);
    void UpdateListRemove(int listId);
    void OnNewUid(int id);
    void OnShowModuleText(int id);
    void OnLoadFromFile();
    void OnSaveToFile();
    void CloseDialog();

    CDialogForm form_;
    IDoseReportEditWindow* window_ = nullptr;
    Dicom::DicomSR::CDcmSR_DoseReport* suppliedReport_ = nullptr;
    bool editable_ = false;
    bool modified_ = false;
    bool ended_ = false;
    Dicom::DicomSR::CDcmSR_DoseReport ownReport_;
    Dicom::DicomSR::CDcmSR_DoseReport* report_ = nullptr;
    int observerIndex_ = -1;
    Dicom::DicomSR::CDcmSR_tid1002* observer_ = nullptr;
    int calibrationIndex_ = -1;
    Dicom::DicomSR::CDcmSR_CalibrationMc* calibration_ = nullptr;
    int eventIndex_ = -1;
    Dicom::DicomSR::CDcmSR_tid10003* event_ = nullptr;
    int filterIndex_ = -1;
    CDcmSR_XRayFilter* filter_ = nullptr;
};

}  // namespace ViewManagement
