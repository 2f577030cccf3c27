// CDcmSRUI_DoseReportEditDlg: the groups of the dose report dialog in two bands inside a scrolling area,
// one widget per control of the form, with the closing buttons below. Every user action goes to the core;
// the widgets then show the form again.
#include "app/ui/CDcmSRUI_DoseReportEditDlg.h"

#include "app/ui/CDcmSRUI_FreeTextDlg.h"
#include "app/ui/CQtReportFilePicker.h"
#include "app/ui/CValueEdit.h"
#include "app/view/CWindowPlacement.h"
#include "app/view/DoseReportControlIds.h"
#include "platform/PlatformSinks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace UI {

using namespace ViewManagement::DoseReportIds;
using ViewManagement::CFormControl;
using ViewManagement::FormControlKind;

namespace {

// The one picker shared by every dialog of this class; while it is null, PickReportFile opens the
// Qt picker.
ViewManagement::IReportFilePicker* filePicker = nullptr;

// The CString's bytes are read as UTF-8; FromQt encodes back the same way.
QString ToQt(const CString& text)
{
    return QString::fromUtf8(text.GetString());
}

CString FromQt(const QString& text)
{
    return CString(text.toUtf8().toStdString());
}

QStringList ToQt(const std::vector<CString>& lines)
{
    QStringList texts;
    for (const CString& line : lines)
        texts << ToQt(line);
    return texts;
}

// These item lists are compared with the form's lines, so that a list is rebuilt only when its
// lines change.
QStringList ItemTexts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

QStringList ItemTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Widths in pixels at the default font. Smallest widths: an index, a field for a code meaning or a name,
// a field for a number or a date, a total of 15 characters, "Exit". Largest widths: a stepping button,
// a number field. The padding around the text of a button.
constexpr int kIndexWidth = 48;
constexpr int kFieldWidth = 190;
constexpr int kNumberWidth = 110;
constexpr int kTotalWidth = 112;
constexpr int kExitWidth = 90;
constexpr int kStepButtonWidth = 32;
constexpr int kNumberMaxWidth = 130;
constexpr int kButtonPadding = 16;
// A list box shows three lines.
constexpr int kListHeight = 60;
// Spacing of the fields inside a group: tight rows so that the dialog fits a laptop screen.
constexpr int kGroupMargin = 6;
constexpr int kColumnSpacing = 6;
constexpr int kRowSpacing = 3;

// Read-only fields are set off from the ones the user can type into.
constexpr const char* kStyleSheet = "QLineEdit[readOnly=\"true\"] { background-color: rgb(45, 45, 48); }"
                                    "QGroupBox { font-weight: bold; border: 1px solid rgb(80, 80, 84);"
                                    " border-radius: 3px; margin-top: 8px; padding-top: 6px; }"
                                    "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
                                    "QGroupBox QLabel, QGroupBox QLineEdit, QGroupBox QPushButton,"
                                    " QGroupBox QComboBox, QGroupBox QListWidget { font-weight: normal; }";

}  // namespace

// Each control made here is entered in controls_ under its form id; the core is linked to the
// dialog only in exec.
CDcmSRUI_DoseReportEditDlg::CDcmSRUI_DoseReportEditDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("DoseReportDialog");
    setWindowTitle(ViewManagement::CDoseReportEditCore::kCaption);
    setModal(true);
    setStyleSheet(kStyleSheet);
    setSizeGripEnabled(true);

    // Every field lies in a scrolling area, so that the dialog fits a small screen; the closing
    // buttons stay below it, always in view.
    auto* content = new QWidget;
    content->setObjectName("DoseReportContent");
    auto* modules = new QHBoxLayout;
    // The module controls run along the top; the stretch keeps them to the left.
    for (int id : {kSopCommonModule, kPatientModule, kGeneralStudyModule, kEquipmentModule, kDocumentGeneralModule,
                   kDocumentSeriesModule})
        modules->addWidget(Make(id, content));
    modules->addStretch();

    auto* top = new QHBoxLayout;
    // Root data and observer groups share the spare width equally; the accumulated totals keep
    // their own size.
    top->addWidget(RootDataGroup(content), 1, Qt::AlignTop);
    top->addWidget(ObserverGroup(content), 1, Qt::AlignTop);
    top->addWidget(AccumulatedGroup(content), 0, Qt::AlignTop);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(EventGroup(content), 1);
    bottom->addWidget(CalibrationGroup(content), 0, Qt::AlignTop);

    auto* fields = new QVBoxLayout(content);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->addLayout(modules);
    fields->addLayout(top);
    fields->addLayout(bottom);
    fields->addStretch();

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("DoseReportScroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    // A resizable widget lets the fields widen with the scroll area instead of scrolling sideways.
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(content);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    // The closing buttons lie outside the scroll area.
    layout->addWidget(BottomRow());
}

CDcmSRUI_DoseReportEditDlg::~CDcmSRUI_DoseReportEditDlg() = default;

// The previous picker is handed back so the caller can restore it; the setting holds for every
// dialog of this class.
ViewManagement::IReportFilePicker* CDcmSRUI_DoseReportEditDlg::SetFilePicker(
    ViewManagement::IReportFilePicker* picker)
{
    ViewManagement::IReportFilePicker* previous = filePicker;
    filePicker = picker;
    return previous;
}

// Null for an id that Make has not made.
QWidget* CDcmSRUI_DoseReportEditDlg::Control(int id) const
{
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

QWidget* CDcmSRUI_DoseReportEditDlg::Make(int id, QWidget* parent)
{
    // Make expects every id it is given to be a control of the core's form; the result of Find is
    // used unchecked.
    const CFormControl* control = core_.Form().Find(id);
    QWidget* widget = nullptr;
    switch (control->kind) {
    case FormControlKind::Static:
        widget = new QLabel(ToQt(control->text), parent);
        break;
    case FormControlKind::Edit: {
        auto* edit = new CValueEdit(parent);
        // textEdited comes only from the user's typing, not from setText, so Mirror setting the
        // text is not sent back to the core.
        connect(edit, &QLineEdit::textEdited, this, [this, id, edit](const QString& text) {
            // When the core refuses a text over the field's limit, the kept text is restored and
            // the cursor moves back by the extra characters: with "1234" at a limit of 4, typing
            // "5" after "12" gives "12534" with the cursor at 3; the kept "1234" gets the cursor
            // at 3 - (5 - 4) = 2.
            if (core_.Form().TypeTextWithinLimit(id, FromQt(text)))
                return;
            const QString kept = ToQt(core_.Form().GetText(id));
            const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - kept.size());
            edit->setText(kept);
            edit->setCursorPosition(cursor);
        });
        widget = edit;
        break;
    }
    case FormControlKind::Button: {
        auto* button = new QPushButton(ToQt(control->text), parent);
        // Enter presses the button that has the keyboard focus, as Space does; elsewhere it presses "Exit".
        button->setAutoDefault(true);
        // Narrower than the style's usual smallest button when space is short: "Add", "Remove" and "New"
        // sit beside the fields.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + kButtonPadding);
        // A button's click is sent to the core as a command; Forward then shows the form again and
        // closes the dialog once the core has ended.
        connect(button, &QPushButton::clicked, this, [this, id] { Forward(id); });
        widget = button;
        break;
    }
    case FormControlKind::CheckBox: {
        auto* check = new QCheckBox(ToQt(control->text), parent);
        connect(check, &QCheckBox::toggled, this, [this, id](bool checked) {
            // setChecked in MirrorControl also emits toggled; the mirroring_ flag keeps that echo
            // from the core.
            if (!mirroring_)
                core_.Form().SetCheck(id, checked);
        });
        widget = check;
        break;
    }
    case FormControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        // The user's typing goes to the core as the control's text; NoInsert keeps Enter from
        // adding it as a new item.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        connect(combo, &QComboBox::editTextChanged, this, [this, id](const QString& text) {
            if (!mirroring_)
                core_.Form().TypeText(id, FromQt(text));
        });
        widget = combo;
        break;
    }
    case FormControlKind::DropList: {
        auto* combo = new QComboBox(parent);
        // activated comes only from the user's choice, so there is no mirroring_ check: the
        // selection is stored, the core learns the list closed, and the form is shown again.
        connect(combo, &QComboBox::activated, this, [this, id](int index) {
            core_.Form().SetCurSel(id, index);
            core_.OnComboCloseUp(id);
            Mirror();
        });
        widget = combo;
        break;
    }
    case FormControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setMaximumHeight(kListHeight);
        // Mirror's clearing and reselecting emit this signal too; the flag drops those. An empty
        // selection is sent as -1.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, id, list] {
            if (mirroring_)
                return;
            const QList<QListWidgetItem*> selected = list->selectedItems();
            core_.Form().SetCurSel(id, selected.isEmpty() ? -1 : list->row(selected.first()));
            core_.OnListSelChange(id);
            Mirror();
        });
        widget = list;
        break;
    }
    }
    // The name comes from the id: an id of 7 gives "Control_7".
    widget->setObjectName(QString("Control_%1").arg(id));
    // A second Make with the same id replaces the earlier entry, and from then on only the newer
    // widget is mirrored.
    controls_[id] = widget;
    return widget;
}

QWidget* CDcmSRUI_DoseReportEditDlg::MakeNumber(int id, QWidget* parent)
{
    QWidget* edit = Make(id, parent);
    edit->setMaximumWidth(kNumberMaxWidth);
    return edit;
}

void CDcmSRUI_DoseReportEditDlg::AddNumberRow(QGridLayout* grid, int row, const char* label, int id)
{
    // The label goes in column 0 and the field in column 1.
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, 0);
    grid->addWidget(MakeNumber(id, grid->parentWidget()), row, 1);
}

void CDcmSRUI_DoseReportEditDlg::AddRow(QGridLayout* grid, int row, const char* label, int id, int column)
{
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, column);
    // The field goes in the column after its label, so a pair at column 2 takes columns 2 and 3.
    grid->addWidget(Make(id, grid->parentWidget()), row, column + 1);
}

// A label above its field, both across the group: for UIDs, which need most of a group's width.
void CDcmSRUI_DoseReportEditDlg::AddWideRow(QGridLayout* grid, int row, QWidget* label, int id, int columns)
{
    grid->addWidget(label, row, 0, 1, columns);
    // A wide row takes two grid rows, so the next row starts two lower: the wide row at 3 in
    // RootDataGroup uses rows 3 and 4, and the next label is at 5.
    grid->addWidget(Make(id, grid->parentWidget()), row + 1, 0, 1, columns);
}

QWidget* CDcmSRUI_DoseReportEditDlg::NavigationRow(QWidget* parent, int index, int prev, int next, int add,
                                                   int remove)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The index field is kept narrow; the add and remove buttons keep their text width.
    QWidget* indexEdit = Make(index, row);
    indexEdit->setMaximumWidth(kIndexWidth);
    layout->addWidget(indexEdit);
    for (int id : {prev, next}) {
        QWidget* button = Make(id, row);
        button->setMaximumWidth(kStepButtonWidth);
        layout->addWidget(button);
    }
    layout->addWidget(Make(add, row));
    layout->addWidget(Make(remove, row));
    layout->addStretch();
    // A stepping button disabled under the keyboard focus hands it on: to its twin, else to the index.
    focusHeirs_[prev] = {next, index};
    focusHeirs_[next] = {prev, index};
    // Remove hands the focus to add, else to the index; add and the index have no heirs.
    focusHeirs_[remove] = {add, index};
    return row;
}

QGridLayout* CDcmSRUI_DoseReportEditDlg::Grid(QWidget* group)
{
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(kGroupMargin, kGroupMargin, kGroupMargin, kGroupMargin);
    grid->setHorizontalSpacing(kColumnSpacing);
    grid->setVerticalSpacing(kRowSpacing);
    return grid;
}

QGroupBox* CDcmSRUI_DoseReportEditDlg::RootDataGroup(QWidget* parent)
{
    auto* group = new QGroupBox("Report Root Data", parent);
    QGridLayout* grid = Grid(group);
    AddRow(grid, 0, "Procedure Reported", kProcedureReported);
    AddRow(grid, 1, "Has Intent", kHasIntent);
    AddRow(grid, 2, "Scope of Accumulation", kScope);
    // The label above the scope UID is a form control, so the core sets its text.
    AddWideRow(grid, 3, Make(kScopeUidLabel, group), kScopeUid, 2);
    grid->addWidget(new QLabel("Source of Dose Information", group), 5, 0, 1, 2);
    grid->addWidget(Make(kDoseSourceList, group), 6, 0, 1, 2);
    // The list and the choice share one cell, the choice at its top; whichever is shown depends on
    // the visibility the form gives them.
    grid->addWidget(Make(kDoseSourceChoice, group), 6, 0, 1, 2, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Make(kDoseSourceAdd, group));
    buttons->addWidget(Make(kDoseSourceRemove, group));
    buttons->addStretch();
    grid->addLayout(buttons, 7, 0, 1, 2);
    grid->setColumnMinimumWidth(1, kFieldWidth);
    return group;
}

QGroupBox* CDcmSRUI_DoseReportEditDlg::ObserverGroup(QWidget* parent)
{
    auto* group = new QGroupBox("Observer Contexts", parent);
    QGridLayout* grid = Grid(group);
    grid->addWidget(NavigationRow(group, kObserverIndex, kObserverPrev, kObserverNext, kObserverAdd, kObserverRemove),
                    0, 0, 1, 3);
    AddRow(grid, 1, "Dev.Obs. UID", kDevObsUid);
    // The button beside the UID field is in a third column.
    grid->addWidget(Make(kDevObsUidNew, group), 1, 2);
    AddRow(grid, 2, "Dev.Obs. Name", kDevObsName);
    AddRow(grid, 3, "Dev.Obs. Manufacturer", kDevObsManufacturer);
    AddRow(grid, 4, "Dev.Obs. Model Name", kDevObsModelName);
    AddRow(grid, 5, "Dev.Obs. Serial Num.", kDevObsSerialNumber);
    AddRow(grid, 6, "Dev.Obs. Phys. Locat.", kDevObsPhysicalLocation);
    AddRow(grid, 7, "Dev. Role in Procedure", kDeviceRoleCombo);
    // The role combo and its text field share the field's cell, as each combo and text pair below
    // does.
    grid->addWidget(Make(kDeviceRoleText, group), 7, 1);
    grid->setColumnMinimumWidth(1, kFieldWidth);
    return group;
}

QGroupBox* CDcmSRUI_DoseReportEditDlg::AccumulatedGroup(QWidget* parent)
{
    auto* group = new QGroupBox("Accumulated X-Ray Dose Data", parent);
    QGridLayout* grid = Grid(group);
    AddRow(grid, 0, "Acq. Plane", kAccumulatedPlane);
    grid->addWidget(new QLabel("Total", group), 1, 1);
    grid->addWidget(new QLabel("Fluo Total", group), 1, 2);
    grid->addWidget(new QLabel("Acq. Total", group), 1, 3);
    auto* dapLabel = new QLabel("Dose Area Product (Gy.m2)", group);
    dapLabel->setWordWrap(true);
    grid->addWidget(dapLabel, 2, 0);
    grid->addWidget(MakeNumber(kDoseAreaProductTotal, group), 2, 1);
    grid->addWidget(MakeNumber(kFluoroDoseAreaProductTotal, group), 2, 2);
    grid->addWidget(MakeNumber(kAcquisitionDoseAreaProductTotal, group), 2, 3);
    grid->addWidget(new QLabel("Dose (RP) (Gy)", group), 3, 0);
    grid->addWidget(MakeNumber(kDoseRpTotal, group), 3, 1);
    grid->addWidget(MakeNumber(kFluoroDoseRpTotal, group), 3, 2);
    grid->addWidget(MakeNumber(kAcquisitionDoseRpTotal, group), 3, 3);
    grid->addWidget(new QLabel("Time (s)", group), 4, 0);
    grid->addWidget(MakeNumber(kTotalFluoroTime, group), 4, 2);
    grid->addWidget(MakeNumber(kTotalAcquisitionTime, group), 4, 3);
    auto* referenceLabel = new QLabel("Reference Point Definition", group);
    referenceLabel->setWordWrap(true);
    grid->addWidget(referenceLabel, 5, 0);
    grid->addWidget(Make(kReferencePointCombo, group), 5, 1, 1, 3);
    grid->addWidget(Make(kReferencePointText, group), 5, 1, 1, 3);
    // The three total columns get the same least width.
    for (int column = 1; column <= 3; ++column)
        grid->setColumnMinimumWidth(column, kTotalWidth);
    return group;
}

QGroupBox* CDcmSRUI_DoseReportEditDlg::CalibrationGroup(QWidget* parent)
{
    auto* group = new QGroupBox("Calibrations", parent);
    QGridLayout* grid = Grid(group);
    grid->addWidget(NavigationRow(group, kCalibrationIndex, kCalibrationPrev, kCalibrationNext, kCalibrationAdd,
                                  kCalibrationRemove),
                    0, 0, 1, 2);
    AddRow(grid, 1, "Measurement Device", kMeasurementDeviceCombo);
    grid->addWidget(Make(kMeasurementDeviceText, group), 1, 1);
    AddNumberRow(grid, 2, "Cal. Date (dd.mm.yyyy)", kCalibrationDate);
    AddRow(grid, 3, "Responsible\nParty", kResponsibleParty);
    AddNumberRow(grid, 4, "Cal. Factor", kCalibrationFactor);
    AddNumberRow(grid, 5, "Cal. Uncertainty (%)", kCalibrationUncertainty);
    grid->setColumnMinimumWidth(1, kNumberWidth);
    return group;
}

QGroupBox* CDcmSRUI_DoseReportEditDlg::EventGroup(QWidget* parent)
{
    auto* group = new QGroupBox("Irradiations Events X-Ray Data", parent);
    QGridLayout* grid = Grid(group);
    grid->addWidget(NavigationRow(group, kEventIndex, kEventPrev, kEventNext, kEventAdd, kEventRemove), 0, 0, 1, 3);

    auto* event = new QWidget(group);
    QGridLayout* fields = Grid(event);
    // The inner grid has no margins of its own, so its fields line up with the group's edge.
    fields->setContentsMargins(0, 0, 0, 0);
    AddRow(fields, 0, "Acquisition Plane", kEventPlane);
    AddRow(fields, 1, "Irr Ev UID", kIrrEventUid);
    fields->addWidget(Make(kIrrEventUidNew, event), 1, 2);
    AddRow(fields, 2, "Date Time\n(dd.mm.yyyy hh:mm:ss)", kEventDateTime);
    AddRow(fields, 3, "Target Region", kTargetRegionCombo);
    fields->addWidget(Make(kTargetRegionText, event), 3, 1);
    AddRow(fields, 4, "Irradiation Type", kEventTypeCombo);
    fields->addWidget(Make(kEventTypeText, event), 4, 1);
    AddRow(fields, 5, "Fluoro Type", kFluoroModeCombo);
    fields->addWidget(Make(kFluoroModeText, event), 5, 1);
    // The pulse rate label is a form control, so the core can change its text.
    fields->addWidget(Make(kPulseRateLabel, event), 6, 0);
    fields->addWidget(MakeNumber(kPulseRate, event), 6, 1);
    AddNumberRow(fields, 7, "Pulses Number", kNumberOfPulses);
    fields->setColumnMinimumWidth(1, kFieldWidth);

    auto* left = new QVBoxLayout;
    left->addWidget(event);
    left->addWidget(FilterGroup(group));
    left->addStretch();
    auto* middle = new QVBoxLayout;
    middle->addWidget(ExposureGroup(group));
    middle->addWidget(DeviceGroup(group));
    middle->addStretch();

    grid->addLayout(left, 1, 0);
    grid->addLayout(middle, 1, 1);
    // The source data group stays at the top of its column and does not stretch.
    grid->addWidget(SourceDataGroup(group), 1, 2, Qt::AlignTop);
    // The middle column holds the acquired image's and the device's UIDs: it takes the spare width.
    grid->setColumnStretch(1, 1);
    return group;
}

QGroupBox* CDcmSRUI_DoseReportEditDlg::ExposureGroup(QWidget* parent)
{
    auto* group = new QGroupBox("Exposure Index", parent);
    QGridLayout* grid = Grid(group);
    AddNumberRow(grid, 0, "Value", kExposureIndex);
    AddNumberRow(grid, 1, "Target", kTargetExposureIndex);
    AddNumberRow(grid, 2, "Deviation", kDeviationIndex);
    AddWideRow(grid, 3, new QLabel("Acquired Image SOP Class UID", group), kAcquiredImageClassUid, 3);
    grid->addWidget(new QLabel("Acquired Image SOP Instance UID", group), 5, 0, 1, 3);
    auto* instance = new QHBoxLayout;
    instance->addWidget(Make(kAcquiredImageInstanceUid, group), 1);
    instance->addWidget(Make(kAcquiredImageUidNew, group));
    grid->addLayout(instance, 6, 0, 1, 3);
    // Column 2 takes the spare width, so the UID fields that span all three columns grow with the
    // group.
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(1, kNumberWidth);
    return group;
}

QGroupBox* CDcmSRUI_DoseReportEditDlg::SourceDataGroup(QWidget* parent)
{
    auto* group = new QGroupBox("Dose and Source Data", parent);
    QGridLayout* grid = Grid(group);
    AddNumberRow(grid, 0, "DAP\n(Gy.m2)", kEventDoseAreaProduct);
    AddNumberRow(grid, 1, "Dose (RP)(Gy)", kEventDoseRp);
    AddNumberRow(grid, 2, "KVP (kV)", kKvp);
    grid->addWidget(Make(kTubeCurrentLabel, group), 3, 0);
    grid->addWidget(MakeNumber(kTubeCurrent, group), 3, 1);
    AddNumberRow(grid, 4, "Exp Time (ms)", kExposureTime);
    AddNumberRow(grid, 5, "Exposure (uAs)", kExposure);
    grid->addWidget(Make(kCollimatedWidthLabel, group), 6, 0);
    grid->addWidget(MakeNumber(kCollimatedWidth, group), 6, 1);
    AddNumberRow(grid, 7, "Coll. Area (m2)", kCollimatedArea);
    AddNumberRow(grid, 8, "Coll. H. (mm)", kCollimatedHeight);
    grid->addWidget(new QLabel("Grid", group), 9, 0, Qt::AlignTop);
    grid->addWidget(Make(kGridList, group), 9, 1);
    Control(kGridList)->setMaximumWidth(kNumberMaxWidth);  // grid meanings are short
    grid->addWidget(Make(kGridChoice, group), 9, 1, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Make(kGridAdd, group));
    buttons->addWidget(Make(kGridRemove, group));
    buttons->addStretch();
    grid->addLayout(buttons, 10, 1);
    grid->setColumnMinimumWidth(1, kNumberWidth);
    return group;
}

QGroupBox* CDcmSRUI_DoseReportEditDlg::DeviceGroup(QWidget* parent)
{
    auto* group = new QGroupBox("Irradiating Device", parent);
    QGridLayout* grid = Grid(group);
    AddRow(grid, 0, "Irr.Dev. UID", kIrrDevUid);
    grid->addWidget(Make(kIrrDevUidNew, group), 0, 2);
    AddRow(grid, 1, "Irr.Dev. Name", kIrrDevName);
    AddRow(grid, 2, "Irr.Dev. Manufacturer", kIrrDevManufacturer);
    AddRow(grid, 3, "Irr.Dev. Model Name", kIrrDevModelName);
    AddRow(grid, 4, "Irr.Dev. Serial Num.", kIrrDevSerialNumber);
    grid->setColumnMinimumWidth(1, kNumberWidth);
    return group;
}

QGroupBox* CDcmSRUI_DoseReportEditDlg::FilterGroup(QWidget* parent)
{
    auto* group = new QGroupBox("Rx Filters", parent);
    QGridLayout* grid = Grid(group);
    grid->addWidget(NavigationRow(group, kFilterIndex, kFilterPrev, kFilterNext, kFilterAdd, kFilterRemove), 0, 0, 1,
                    2);
    AddRow(grid, 1, "Type", kFilterTypeCombo);
    grid->addWidget(Make(kFilterTypeText, group), 1, 1);
    AddRow(grid, 2, "Material", kFilterMaterialCombo);
    grid->addWidget(Make(kFilterMaterialText, group), 2, 1);
    AddNumberRow(grid, 3, "Tickness Min. (mm)", kThicknessMinimum);
    AddNumberRow(grid, 4, "Tickness Max. (mm)", kThicknessMaximum);
    grid->setColumnMinimumWidth(1, kFieldWidth);
    return group;
}

QWidget* CDcmSRUI_DoseReportEditDlg::BottomRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Make(kLoadFromFile, row));
    layout->addWidget(Make(kSaveToFile, row));
    layout->addWidget(Make(kSetModifiedOnExit, row));
    layout->addStretch();
    layout->addWidget(Make(kCancel, row));
    // The cast relies on the form giving kExit the Button kind.
    auto* exit = static_cast<QPushButton*>(Make(kExit, row));
    // As the default button, Exit is pressed by Enter anywhere but on a focused auto-default
    // button.
    exit->setDefault(true);
    exit->setMinimumWidth(kExitWidth);
    layout->addWidget(exit);
    return row;
}

int CDcmSRUI_DoseReportEditDlg::exec()
{
    // The core is linked to the dialog before its init runs; the first Mirror then fills the
    // widgets, so PlaceOnScreen measures the real texts and the widgets that are hidden.
    core_.SetWindow(this);
    core_.OnInitDialog();
    Mirror();
    PlaceOnScreen();
    QDialog::exec();
    // IDOK is returned whatever the result of QDialog::exec.
    return IDOK;
}

void CDcmSRUI_DoseReportEditDlg::PlaceOnScreen()
{
    // Polishing and activating the layout first make the size hints reflect the style sheet and
    // the mirrored widgets.
    ensurePolished();
    layout()->activate();
    const QMargins margins = layout()->contentsMargins();
    // As wide as the fields would like, as high as they need: a list box asks for more than it needs.
    const QSize fields(scroll_->widget()->sizeHint().width(), scroll_->widget()->minimumSizeHint().height());
    // Width: the fields' wanted width plus the margins, or the dialog's own hint if larger.
    // Height: the fields' least height plus whatever the dialog adds outside the scroll area,
    // which is the dialog's hint minus the scroll area's.
    QSize wanted(std::max(fields.width() + margins.left() + margins.right(), sizeHint().width()),
                 fields.height() + sizeHint().height() - scroll_->sizeHint().height());
    const QRect available = screen()->availableGeometry();
    // QRect's right and bottom are the last pixels, and CRect's lie one past: a screen spanning
    // 0..1919 gives right = 1920.
    const CRect area{available.left(), available.top(), available.right() + 1, available.bottom() + 1};
    CRect placed = ViewManagement::CWindowPlacement::Place({wanted.width(), wanted.height()}, area);
    // A placed height under the wanted one means the fields will scroll, so the width gains a
    // scroll bar and the dialog is placed again.
    if (placed.Height() < wanted.height()) {
        // The fields will scroll: leave room for the scroll bar beside them.
        wanted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        placed = ViewManagement::CWindowPlacement::Place({wanted.width(), wanted.height()}, area);
    }
    setGeometry(placed.left, placed.top, placed.Width(), placed.Height());
}

void CDcmSRUI_DoseReportEditDlg::reject()
{
    // Escape and the window's close button go to the core as Cancel; the dialog closes only when
    // the core reports that it has ended.
    Forward(kCancel);
}

void CDcmSRUI_DoseReportEditDlg::Forward(int id)
{
    core_.OnCommand(id);
    Mirror();
    if (core_.IsEnded())
        done(QDialog::Accepted);
}

void CDcmSRUI_DoseReportEditDlg::Mirror()
{
    // The focused control is found before any widget changes, because hiding or disabling it moves
    // the focus.
    const int focused = FocusedControl();
    mirroring_ = true;
    std::vector<int> dropDowns;
    for (const auto& [id, control] : core_.Form().Controls()) {
        if (id != focused)
            MirrorControl(id, control);
        // Drop-down requests are gathered here and opened only after mirroring, on the widgets'
        // final state.
        if (control.dropDownRequested)
            dropDowns.push_back(id);
    }
    // The control with the focus comes last: when it is to be disabled, its heirs already show their
    // new state and one of them takes the focus first, before Qt would pass it on to the next field.
    if (const CFormControl* control = core_.Form().Find(focused)) {
        if (!control->enabled || !control->visible)
            HandOnFocus(focused);
        MirrorControl(focused, *control);
    }
    mirroring_ = false;
    for (int id : dropDowns) {
        // The request is cleared before the popup opens, so the next Mirror does not open it
        // again.
        core_.Form().Find(id)->dropDownRequested = false;
        if (auto* combo = qobject_cast<QComboBox*>(Control(id)))
            combo->showPopup();
    }
}

int CDcmSRUI_DoseReportEditDlg::FocusedControl() const
{
    const QWidget* focused = focusWidget();
    for (const auto& [id, widget] : controls_) {
        if (widget == focused)
            return id;
    }
    // 0 when the focus is on no widget of the form.
    return 0;
}

void CDcmSRUI_DoseReportEditDlg::HandOnFocus(int focusedId)
{
    const auto heirs = focusHeirs_.find(focusedId);
    if (heirs == focusHeirs_.end())
        return;
    // The twin is tried first, then the fallback; when neither is enabled and shown, the focus is
    // left where it is. Every heir must have a widget.
    for (int heir : {heirs->second.twin, heirs->second.fallback}) {
        QWidget* widget = Control(heir);
        // isHidden checks the widget's own hidden flag, so this works even while the dialog itself
        // is not shown.
        if (widget->isEnabled() && !widget->isHidden()) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void CDcmSRUI_DoseReportEditDlg::MirrorControl(int id, const CFormControl& control)
{
    QWidget* widget = Control(id);
    if (!widget)
        return;
    // Visibility and enabled state are set for every kind of widget, before its contents.
    widget->setHidden(!control.visible);
    widget->setEnabled(control.enabled);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // The text is set only when it differs, so a Mirror does not move the cursor of a field
        // the user is typing in.
        if (edit->text() != ToQt(control.text)) {
            edit->setText(ToQt(control.text));
            edit->setCursorPosition(0);  // a text wider than its field shows its beginning
        }
        if (edit->isReadOnly() != control.readOnly) {
            edit->setReadOnly(control.readOnly);
            // Re-polishing makes the style sheet apply its read-only background to the field's new
            // state.
            edit->style()->unpolish(edit);
            edit->style()->polish(edit);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const QStringList lines = ToQt(control.lines);
        // The items are rebuilt only when the lines change.
        if (ItemTexts(*combo) != lines) {
            combo->clear();
            combo->addItems(lines);
        }
        combo->setCurrentIndex(control.selection);
        if (combo->isEditable())
            combo->setEditText(ToQt(control.text));
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        const QStringList lines = ToQt(control.lines);
        if (ItemTexts(*list) != lines) {
            list->clear();
            list->addItems(lines);
        }
        // The old selection is cleared before the new row is selected; a selection of -1 also
        // clears the current item, so no row is marked.
        list->clearSelection();
        list->setCurrentRow(control.selection, QItemSelectionModel::ClearAndSelect);
        if (control.selection < 0)
            list->setCurrentItem(nullptr);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->setChecked(control.checked);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(ToQt(control.text));
    }
}

bool CDcmSRUI_DoseReportEditDlg::PickReportFile(bool save, std::string& path)
{
    // A picker set through SetFilePicker is used in place of the Qt picker.
    if (filePicker)
        return filePicker->PickReportFile(save, path);
    CQtReportFilePicker picker(this);
    return picker.PickReportFile(save, path);
}

void CDcmSRUI_DoseReportEditDlg::ShowModuleText(const CString& caption, const CString& text)
{
    // The free text dialog has no parent and runs modally until it is closed.
    CDcmSRUI_FreeTextDlg dialog(nullptr);
    dialog.SetCaption(ToQt(caption));
    dialog.SetText(ToQt(text));
    dialog.exec();
}

}  // namespace UI
