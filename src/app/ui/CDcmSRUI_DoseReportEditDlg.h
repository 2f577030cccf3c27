// CDcmSRUI_DoseReportEditDlg: the modal "SR Dose Report" dialog. It lays out the controls of its core's
// form, mirrors them and forwards the user's input; the core holds all of the dialog's logic.
#pragma once

#include "app/view/CDoseReportEditCore.h"
#include "app/view/IDoseReportEditWindow.h"

#include <QDialog>

#include <map>
#include <memory>

class QGridLayout;
class QGroupBox;
class QScrollArea;
class QWidget;

namespace ViewManagement {
class IReportFilePicker;
}

namespace UI {

class CDcmSRUI_DoseReportEditDlg : public QDialog, public ViewManagement::IDoseReportEditWindow {
    Q_OBJECT

public:
    explicit CDcmSRUI_DoseReportEditDlg(QWidget* parent = nullptr);
    ~CDcmSRUI_DoseReportEditDlg() override;

    // Set before exec: the report presented (not owned; null for the dialog's own) and the mode.
    void SetReport(Dicom::DicomSR::CDcmSR_DoseReport* report) { core_.SetReport(report); }
    void SetEditable(bool editable) { core_.SetEditable(editable); }
    bool IsModified() const { return core_.IsModified(); }

    // Installs the file dialogs that every dose report dialog runs, not owned; null restores Qt's.
    // Returns the previous one.
    static ViewManagement::IReportFilePicker* SetFilePicker(ViewManagement::IReportFilePicker* picker);

    // Initialises the core and runs the dialog modally; always IDOK.
    int exec() override;
    // Escape and the close box close as "Exit" does.
    void reject() override;

    ViewManagement::CDoseReportEditCore& Core() { return core_; }
    // The widget of a control, null for an id without one.
    QWidget* Control(int id) const;

    bool PickReportFile(bool save, std::string& path) override;
    void ShowModuleText(const CString& caption, const CString& text) override;

private:
    QWidget* Make(int id, QWidget* parent);
    QWidget* MakeNumber(int id, QWidget* parent);
    void AddNumberRow(QGridLayout* grid, int row, const char* label, int id);
    void AddRow(QGridLayout* grid, int row, const char* label, int id, int column = 0);
    void AddWideRow(QGridLayout* grid, int row, QWidget* label, int id, int columns);
    QWidget* NavigationRow(QWidget* parent, int index, int prev, int next, int add, int remove);
    static QGridLayout* Grid(QWidget* group);
    QGroupBox* RootDataGroup(QWidget* parent);
    QGroupBox* ObserverGroup(QWidget* parent);
    QGroupBox* AccumulatedGroup(QWidget* parent);
    QGroupBox* CalibrationGroup(QWidget* parent);
    QGroupBox* EventGroup(QWidget* parent);
    QGroupBox* ExposureGroup(QWidget* parent);
    QGroupBox* SourceDataGroup(QWidget* parent);
    QGroupBox* DeviceGroup(QWidget* parent);
    QGroupBox* FilterGroup(QWidget* parent);
    QWidget* BottomRow();
    // Opens at the size of the fields, within the limits of CWindowPlacement, on the dialog's screen.
    void PlaceOnScreen();
    // Passes the keyboard focus from a button about to be disabled to its heir: see NavigationRow.
    void HandOnFocus(int focusedId);
    int FocusedControl() const;
    void Forward(int id);
    void Mirror();
    void MirrorControl(int id, const ViewManagement::CFormControl& control);

    ViewManagement::CDoseReportEditCore core_;
    std::map<int, QWidget*> controls_;
    // Where the focus goes when the button that holds it is disabled: the twin, else the fallback.
    struct FocusHeirs {
        int twin;
        int fallback;
    };
    std::map<int, FocusHeirs> focusHeirs_;
    QScrollArea* scroll_ = nullptr;
    bool mirroring_ = false;
};

}  // namespace UI
