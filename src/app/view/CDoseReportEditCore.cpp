// CDoseReportEditCore: the controls, the current entries and the presentation of the two modes.
#include "app/view/CDoseReportEditCore.h"

#include "app/view/DoseReportControlIds.h"

#include <initializer_list>

namespace ViewManagement {

using namespace DoseReportIds;
using namespace Dicom::DicomSR;

namespace {

// The stepping buttons, index display and field controls of one entry list; EnableList enables or
// disables the whole group together with the entry list's presence, and leaves add alone.
struct ListControls {
    int prev;
    int next;
    int add;
    int remove;
    int index;
    std::initializer_list<int> group;
};

const ListControls kObserverControls{kObserverPrev,
                                     kObserverNext,
                                     kObserverAdd,
                                     kObserverRemove,
                                     kObserverIndex,
                                     {kDevObsUid, kDevObsName, kDevObsManufacturer, kDevObsModelName,
                                      kDevObsSerialNumber, kDevObsPhysicalLocation, kDeviceRoleCombo, kDevObsUidNew}};
const ListControls kCalibrationControls{
    kCalibrationPrev,   kCalibrationNext, kCalibrationAdd, kCalibrationRemove, kCalibrationIndex,
    {kCalibrationDate, kResponsibleParty, kCalibrationFactor, kCalibrationUncertainty, kMeasurementDeviceCombo}};
// The group holds the grid list and its drop list, so they are disabled while no event is current.
const ListControls kEventControls{
    kEventPrev,
    kEventNext,
    kEventAdd,
    kEventRemove,
    kEventIndex,
    {kIrrEventUid,       kEventDateTime,     kPulseRate,        kNumberOfPulses,   kEventDoseAreaProduct,
     kEventDoseRp,       kKvp,               kTubeCurrent,      kExposureTime,     kExposure,
     kCollimatedArea,    kCollimatedHeight,  kCollimatedWidth,  kExposureIndex,    kTargetExposureIndex,
     kDeviationIndex,    kIrrDevUid,         kIrrDevName,       kIrrDevManufacturer, kIrrDevModelName,
     kIrrDevSerialNumber, kTargetRegionCombo, kEventTypeCombo,  kFluoroModeCombo,  kIrrEventUidNew,
     kAcquiredImageUidNew, kIrrDevUidNew,     kGridList,         kGridChoice}};
const ListControls kFilterControls{kFilterPrev,
                                   kFilterNext,
                                   kFilterAdd,
                                   kFilterRemove,
                                   kFilterIndex,
                                   {kFilterTypeCombo, kFilterMaterialCombo, kThicknessMinimum, kThicknessMaximum}};

// Filters, and any value not named in the switch, get the filter controls.
const ListControls& ControlsOf(CDoseReportEditCore::EntryList list)
{
    switch (list) {
    case CDoseReportEditCore::EntryList::Observers:
        return kObserverControls;
    case CDoseReportEditCore::EntryList::Calibrations:
        return kCalibrationControls;
    case CDoseReportEditCore::EntryList::Events:
        return kEventControls;
    case CDoseReportEditCore::EntryList::Filters:
        break;
    }
    return kFilterControls;
}

// Fields whose typing stops at 64 characters and whose longer texts the editable dialog refuses to apply.
constexpr int kLimitedFields[] = {kProcedureReported,  kHasIntent,
                                  kScope,              kScopeUid,
                                  kObserverIndex,      kDevObsUid,
                                  kDevObsName,         kDevObsManufacturer,
                                  kDevObsModelName,    kDevObsSerialNumber,
                                  kDevObsPhysicalLocation, kAccumulatedPlane,
                                  kCalibrationIndex,   kCalibrationDate,
                                  kResponsibleParty,   kEventIndex,
                                  kEventPlane,         kIrrEventUid,
                                  kEventDateTime,      kAcquiredImageClassUid,
                                  kAcquiredImageInstanceUid, kIrrDevUid,
                                  kIrrDevName,         kIrrDevManufacturer,
                                  kIrrDevModelName,    kIrrDevSerialNumber,
                                  kFilterIndex};

// Edits that the read-only mode makes read-only.
constexpr int kReadOnlyModeEdits[] = {
    kProcedureReported,  kHasIntent,          kScope,           kScopeUid,          kDevObsUid,
    kDevObsName,         kDevObsManufacturer, kDevObsModelName, kDevObsSerialNumber, kDevObsPhysicalLocation,
    kReferencePointText, kDoseAreaProductTotal, kFluoroDoseAreaProductTotal, kAcquisitionDoseAreaProductTotal,
    kDoseRpTotal,        kFluoroDoseRpTotal,  kAcquisitionDoseRpTotal, kTotalFluoroTime, kTotalAcquisitionTime,
    kCalibrationDate,    kResponsibleParty,   kCalibrationFactor, kCalibrationUncertainty, kAcquiredImageClassUid,
    kAcquiredImageInstanceUid, kIrrEventUid,  kEventDateTime,   kPulseRate,         kNumberOfPulses,
    kEventDoseAreaProduct, kEventDoseRp,      kKvp,             kTubeCurrent,       kExposureTime,
    kExposure,           kCollimatedArea,     kCollimatedHeight, kCollimatedWidth,  kExposureIndex,
    kTargetExposureIndex, kDeviationIndex,    kIrrDevUid,       kIrrDevName,        kIrrDevManufacturer,
    kIrrDevModelName,    kIrrDevSerialNumber, kThicknessMinimum, kThicknessMaximum};

// A combo box and its read-only edit twin; PresentReadOnly copies the combo's selected line into
// the twin and shows the twin instead.
struct TwinPair {
    int combo;
    int twin;
};

// Each combo box and the read-only edit that stands in for it in the read-only mode.
constexpr TwinPair kTwins[] = {{kMeasurementDeviceCombo, kMeasurementDeviceText},
                               {kTargetRegionCombo, kTargetRegionText},
                               {kDeviceRoleCombo, kDeviceRoleText},
                               {kEventTypeCombo, kEventTypeText},
                               {kFluoroModeCombo, kFluoroModeText},
                               {kFilterTypeCombo, kFilterTypeText},
                               {kFilterMaterialCombo, kFilterMaterialText}};

// Controls that the read-only mode hides: module, editing, UID and file commands.
constexpr int kReadOnlyModeHidden[] = {
    kSopCommonModule,  kPatientModule,   kGeneralStudyModule, kEquipmentModule, kDocumentGeneralModule,
    kDocumentSeriesModule, kDoseSourceAdd, kDoseSourceRemove, kObserverAdd,   kObserverRemove,
    kDevObsUidNew,     kCalibrationAdd,  kCalibrationRemove,  kEventAdd,        kEventRemove,
    kIrrEventUidNew,   kAcquiredImageUidNew, kIrrDevUidNew,   kGridAdd,         kGridRemove,
    kFilterAdd,        kFilterRemove,    kReferencePointCombo, kLoadFromFile,   kSaveToFile,
    kSetModifiedOnExit};

// Edits created editable; BuildControls creates these before the read-only ones and the field
// limits.
constexpr int kPlainEdits[] = {kScopeUid,
                               kDevObsUid,
                               kDevObsName,
                               kDevObsManufacturer,
                               kDevObsModelName,
                               kDevObsSerialNumber,
                               kDevObsPhysicalLocation,
                               kDoseAreaProductTotal,
                               kFluoroDoseAreaProductTotal,
                               kAcquisitionDoseAreaProductTotal,
                               kDoseRpTotal,
                               kFluoroDoseRpTotal,
                               kAcquisitionDoseRpTotal,
                               kTotalFluoroTime,
                               kTotalAcquisitionTime,
                               kCalibrationDate,
                               kResponsibleParty,
                               kCalibrationFactor,
                               kCalibrationUncertainty,
                               kIrrEventUid,
                               kEventDateTime,
                               kPulseRate,
                               kNumberOfPulses,
                               kExposureIndex,
                               kTargetExposureIndex,
                               kDeviationIndex,
                               kAcquiredImageClassUid,
                               kAcquiredImageInstanceUid,
                               kEventDoseAreaProduct,
                               kEventDoseRp,
                               kKvp,
                               kTubeCurrent,
                               kExposureTime,
                               kExposure,
                               kCollimatedWidth,
                               kCollimatedArea,
                               kCollimatedHeight,
                               kIrrDevUid,
                               kIrrDevName,
                               kIrrDevManufacturer,
                               kIrrDevModelName,
                               kIrrDevSerialNumber,
                               kThicknessMinimum,
                               kThicknessMaximum};

// Edits that are read-only in both modes.
constexpr int kAlwaysReadOnlyEdits[] = {kProcedureReported, kHasIntent,        kScope,
                                        kObserverIndex,     kAccumulatedPlane, kCalibrationIndex,
                                        kEventIndex,        kEventPlane,       kFilterIndex,
                                        kReferencePointText, kMeasurementDeviceText, kTargetRegionText,
                                        kDeviceRoleText,    kEventTypeText,    kFluoroModeText,
                                        kFilterTypeText,    kFilterMaterialText};

// A control id and the caption it is created with.
struct Labelled {
    int id;
    const char* text;
};

// Every button, with its caption; kCancel is created and then hidden.
constexpr Labelled kButtons[] = {{kSopCommonModule, "SOP Common"},
                                 {kPatientModule, "Patient"},
                                 {kGeneralStudyModule, "Gen. Study"},
                                 {kEquipmentModule, "Equipment"},
                                 {kDocumentGeneralModule, "Doc. General"},
                                 {kDocumentSeriesModule, "Doc. Series"},
                                 {kDoseSourceAdd, "Add"},
                                 {kDoseSourceRemove, "Remove"},
                                 {kObserverPrev, "<"},
                                 {kObserverNext, ">"},
                                 {kObserverAdd, "Add"},
                                 {kObserverRemove, "Remove"},
                                 {kDevObsUidNew, "New"},
                                 {kCalibrationPrev, "<"},
                                 {kCalibrationNext, ">"},
                                 {kCalibrationAdd, "Add"},
                                 {kCalibrationRemove, "Remove"},
                                 {kEventPrev, "<"},
                                 {kEventNext, ">"},
                                 {kEventAdd, "Add"},
                                 {kEventRemove, "Remove"},
                                 {kIrrEventUidNew, "New"},
                                 {kAcquiredImageUidNew, "New"},
                                 {kGridAdd, "Add"},
                                 {kGridRemove, "Remove"},
                                 {kIrrDevUidNew, "New"},
                                 {kFilterPrev, "<"},
                                 {kFilterNext, ">"},
                                 {kFilterAdd, "Add"},
                                 {kFilterRemove, "Remove"},
                                 {kLoadFromFile, "Load from File"},
                                 {kSaveToFile, "Save to File"},
                                 {kExit, "Exit"},
                                 {kCancel, "Cancel"}};

constexpr Labelled kLabels[] = {{kScopeUidLabel, "<UID Type>"},
                                {kPulseRateLabel, "Pulse/s"},
                                {kTubeCurrentLabel, "Tube Curr. (mA)"},
                                {kCollimatedWidthLabel, "Coll. W. (mm)"}};

// Combo boxes that stay shown in the editable mode; most are filled from a code table by
// OnInitDialog.
constexpr int kComboBoxes[] = {kDeviceRoleCombo, kMeasurementDeviceCombo, kTargetRegionCombo, kEventTypeCombo,
                               kFluoroModeCombo, kReferencePointCombo,    kFilterTypeCombo,   kFilterMaterialCombo};

// Counts rows up to the first with a null codeValue, which must end the table; three codes and the
// terminator give 3.
int RowCount(const CDoseReportEditCore::DCMR_CODEDEF* table)
{
    int rows = 0;
    while (table[rows].codeValue)
        ++rows;
    return rows;
}

}  // namespace

// Only the controls exist after construction; report_ stays unset until OnInitDialog.
CDoseReportEditCore::CDoseReportEditCore()
{
    BuildControls();
}

CDoseReportEditCore::~CDoseReportEditCore() = default;

// The order matters: each id in kLimitedFields is created by the two edit loops above, so Find
// returns a control when the limits are set.
void CDoseReportEditCore::BuildControls()
{
    for (int id : kPlainEdits)
        form_.Add(id, FormControlKind::Edit);
    for (int id : kAlwaysReadOnlyEdits)
        form_.Add(id, FormControlKind::Edit).readOnly = true;
    // All twins start hidden except the event type text; the reference point text is shown as
    // well.
    for (const TwinPair& pair : kTwins)
        form_.Show(pair.twin, pair.twin == kEventTypeText);
    form_.Show(kReferencePointText, true);
    for (int id : kLimitedFields)
        form_.Find(id)->maxChars = kMaxFieldChars;
    for (const Labelled& button : kButtons)
        form_.Add(button.id, FormControlKind::Button, button.text);
    form_.Show(kCancel, false);
    for (const Labelled& label : kLabels)
        form_.Add(label.id, FormControlKind::Static, label.text);
    for (int id : kComboBoxes)
        form_.Add(id, FormControlKind::ComboBox);
    // The code-list drop lists start hidden; OnListAdd shows one when its Add button is pressed.
    form_.Add(kDoseSourceChoice, FormControlKind::DropList).visible = false;
    form_.Add(kGridChoice, FormControlKind::DropList).visible = false;
    form_.Add(kDoseSourceList, FormControlKind::ListBox);
    form_.Add(kGridList, FormControlKind::ListBox);
    form_.Add(kSetModifiedOnExit, FormControlKind::CheckBox, "On Exit Set Report as Modified");
}

// -1 when the list has no current entry.
int CDoseReportEditCore::GetIndex(EntryList list) const
{
    switch (list) {
    case EntryList::Observers:
        return observerIndex_;
    case EntryList::Calibrations:
        return calibrationIndex_;
    case EntryList::Events:
        return eventIndex_;
    case EntryList::Filters:
        break;
    }
    return filterIndex_;
}

// Without a current event there are no filters to count, so this returns 0.
int CDoseReportEditCore::GetCount(EntryList list) const
{
    switch (list) {
    case EntryList::Observers:
        return report_->m_tid10001.m_observers.GetCount();
    case EntryList::Calibrations:
        return report_->m_tid10001.m_accumulatedDose.m_calibrations.GetCount();
    case EntryList::Events:
        return report_->m_tid10001.m_events.GetCount();
    case EntryList::Filters:
        break;
    }
    return event_ ? event_->m_sourceData.m_filters.GetCount() : 0;
}

// The pointer is used only to compare with EntryAt, as OnRemoveEntry does before removing.
const void* CDoseReportEditCore::GetCurrent(EntryList list) const
{
    switch (list) {
    case EntryList::Observers:
        return observer_;
    case EntryList::Calibrations:
        return calibration_;
    case EntryList::Events:
        return event_;
    case EntryList::Filters:
        break;
    }
    return filter_;
}

const void* CDoseReportEditCore::EntryAt(EntryList list, int index) const
{
    switch (list) {
    case EntryList::Observers:
        return report_->m_tid10001.m_observers.GetAtIndex(index);
    case EntryList::Calibrations:
        return report_->m_tid10001.m_accumulatedDose.m_calibrations.GetAtIndex(index);
    case EntryList::Events:
        return report_->m_tid10001.m_events.GetAtIndex(index);
    case EntryList::Filters:
        break;
    }
    return event_ ? event_->m_sourceData.m_filters.GetAtIndex(index) : nullptr;
}

// An index outside [0, count) clears the list's current entry; for example SetCurrent(list, 0) on
// an empty list gives index -1 and a null pointer.
void CDoseReportEditCore::SetCurrent(EntryList list, int index)
{
    const bool present = index >= 0 && index < GetCount(list);
    const int current = present ? index : -1;
    switch (list) {
    case EntryList::Observers:
        observerIndex_ = current;
        observer_ = present ? report_->m_tid10001.m_observers.GetAtIndex(index) : nullptr;
        return;
    case EntryList::Calibrations:
        calibrationIndex_ = current;
        calibration_ = present ? report_->m_tid10001.m_accumulatedDose.m_calibrations.GetAtIndex(index) : nullptr;
        return;
    case EntryList::Events:
        eventIndex_ = current;
        event_ = present ? report_->m_tid10001.m_events.GetAtIndex(index) : nullptr;
        // The filter follows the event: its first filter, or none.
        SetCurrent(EntryList::Filters, 0);
        return;
    case EntryList::Filters:
        filterIndex_ = current;
        filter_ = present ? event_->m_sourceData.m_filters.GetAtIndex(index) : nullptr;
        return;
    }
}

// Filters need no call: selecting the first event also selects its first filter.
void CDoseReportEditCore::SelectFirstEntries()
{
    SetCurrent(EntryList::Observers, 0);
    SetCurrent(EntryList::Calibrations, 0);
    SetCurrent(EntryList::Events, 0);
}

// The combos are filled before Refresh, so ReportToControls can select their entries by index. A
// report supplied by the caller is edited in place; otherwise the dialog's own report is used.
void CDoseReportEditCore::OnInitDialog()
{
    FillComboFromCodeTable(form_, kDeviceRoleCombo, DCMR_DEVICE_ROLES);
    FillComboFromCodeTable(form_, kMeasurementDeviceCombo, DCMR_DOSE_DEVICES);
    FillComboFromCodeTable(form_, kTargetRegionCombo, DCMR_ANATOMIC_REGIONS);
    FillComboFromCodeTable(form_, kEventTypeCombo, DCMR_EVENT_TYPES);
    FillComboFromCodeTable(form_, kFluoroModeCombo, DCMR_FLUORO_MODES);
    FillComboFromCodeTable(form_, kDoseSourceChoice, DCMR_DOSE_SOURCES);
    FillComboFromCodeTable(form_, kReferencePointCombo, DCMR_REFERENCE_POINTS);
    FillComboFromCodeTable(form_, kGridChoice, DCMR_GRIDS);
    FillComboFromCodeTable(form_, kFilterTypeCombo, DCMR_FILTER_TYPES);
    FillComboFromCodeTable(form_, kFilterMaterialCombo, DCMR_FILTER_MATERIALS);
    report_ = suppliedReport_ ? suppliedReport_ : &ownReport_;
    SelectFirstEntries();
    Refresh();
}

// The report's values go in first because PresentReadOnly copies the combos' selections into their
// twins.
void CDoseReportEditCore::Refresh()
{
    ReportToControls();
    UpdateControls();
}

// Each refresh shows the dose source list box again and hides its drop list, which ends an add
// left open. Grid Remove is enabled by the grid list's item count, not its selection.
void CDoseReportEditCore::UpdateControls()
{
    if (editable_)
        PresentEditable();
    else
        PresentReadOnly();
    for (EntryList list : {EntryList::Observers, EntryList::Calibrations, EntryList::Events, EntryList::Filters})
        EnableList(list);
    if (event_)
        form_.Enable(kGridRemove, form_.GetCount(kGridList) > 0);
    form_.Show(kDoseSourceList, true);
    form_.Show(kDoseSourceChoice, false);
    UpdateListRemove(kDoseSourceList);
}

// Makes the edits read-only, replaces each combo with its twin holding the selected line's text,
// and hides the module, editing, UID and file commands.
void CDoseReportEditCore::PresentReadOnly()
{
    for (int id : kReadOnlyModeEdits)
        form_.SetReadOnly(id, true);
    for (const TwinPair& pair : kTwins) {
        form_.SetText(pair.twin, form_.GetLine(pair.combo, form_.GetCurSel(pair.combo)));
        form_.Show(pair.combo, false);
        form_.Show(pair.twin, true);
    }
    for (int id : kReadOnlyModeHidden)
        form_.Show(id, false);
}

// Shows the combos instead of their twins, and the reference point combo instead of its text.
void CDoseReportEditCore::PresentEditable()
{
    for (const TwinPair& pair : kTwins) {
        form_.Show(pair.twin, false);
        form_.Show(pair.combo, true);
    }
    form_.Show(kReferencePointText, false);
    form_.Show(kReferencePointCombo, true);
}

// With three entries and index 0, previous is disabled while next and remove are enabled; Filters
// count as absent without a current event.
void CDoseReportEditCore::EnableList(EntryList list)
{
    const ListControls& controls = ControlsOf(list);
    const int count = GetCount(list);
    const int index = GetIndex(list);
    const bool present = count > 0 && (list != EntryList::Filters || event_);
    form_.Enable(controls.prev, present && index > 0);
    form_.Enable(controls.next, present && index < count - 1);
    form_.Enable(controls.remove, present);
    for (int id : controls.group)
        form_.Enable(id, present);
}

// E_INVALIDARG for a null table or an unknown combo; otherwise the combo is emptied and filled in
// table order, so its line index equals the table row.
HRESULT CDoseReportEditCore::FillComboFromCodeTable(CDialogForm& form, int comboId, const DCMR_CODEDEF* table)
{
    if (!table || !form.Find(comboId))
        return E_INVALIDARG;
    form.ResetContent(comboId);
    for (int row = 0; table[row].codeValue; ++row)
        form.AddString(comboId, table[row].codeMeaning);
    return S_OK;
}

// *index is set to -1 before any check, and then to the first row whose meaning equals text
// exactly; E_FAIL when no row matches.
HRESULT CDoseReportEditCore::FindCodeIndex(int* index, const char* text, const DCMR_CODEDEF* table)
{
    if (index)
        *index = -1;
    if (!index || !text || !table)
        return E_INVALIDARG;
    for (int row = 0; table[row].codeValue; ++row) {
        if (CString(table[row].codeMeaning) == text) {
            *index = row;
            return S_OK;
        }
    }
    return E_FAIL;
}

// Returns an empty string for a null table or a row outside the table, as counted by RowCount.
CString CDoseReportEditCore::CodeMeaning(const DCMR_CODEDEF* table, int row)
{
    if (!table || row < 0 || row >= RowCount(table))
        return CString();
    return table[row].codeMeaning;
}

}  // namespace ViewManagement
