// CDoseReportEditCore: stepping through the lists, editing them, the code lists, new UIDs, files and closing.
// Each change applies the controls to the report, changes the current entries, then shows them again.
#include "app/view/CDoseReportEditCore.h"

#include "app/view/DoseReportControlIds.h"
#include "app/view/IDoseReportEditWindow.h"
#include "dicom/objects/CDcmObj_UID.h"
#include "platform/PlatformSinks.h"

#include <algorithm>

namespace ViewManagement {

using namespace DoseReportIds;
using namespace Dicom::DicomSR;
using Dicom::DicomObjects::CDcmObj_UID;

namespace {

using EntryList = CDoseReportEditCore::EntryList;

// One row per entry list: the ids of its previous, next, add and remove buttons, which OnCommand
// turns into the matching OnPrevEntry, OnNextEntry, OnAddEntry or OnRemoveEntry call for that
// list.
struct ListButtons {
    EntryList list;
    int prev;
    int next;
    int add;
    int remove;
};

// OnCommand scans these rows before the module, code-list and UID tables, so an id found here
// never reaches the later branches.
constexpr ListButtons kListButtons[] = {
    {EntryList::Observers, kObserverPrev, kObserverNext, kObserverAdd, kObserverRemove},
    {EntryList::Calibrations, kCalibrationPrev, kCalibrationNext, kCalibrationAdd, kCalibrationRemove},
    {EntryList::Events, kEventPrev, kEventNext, kEventAdd, kEventRemove},
    {EntryList::Filters, kFilterPrev, kFilterNext, kFilterAdd, kFilterRemove}};

struct ModuleButton {
    int id;
    const char* caption;
};

// The captions here are the titles that OnShowModuleText passes to the window with the module's
// text, looked up by the same id.
constexpr ModuleButton kModuleButtons[] = {{kSopCommonModule, "SOP Common Module"},
                                           {kPatientModule, "Patient Module"},
                                           {kGeneralStudyModule, "General Study Module"},
                                           {kEquipmentModule, "Equipment Module"},
                                           {kDocumentGeneralModule, "Document General Module"},
                                           {kDocumentSeriesModule, "Document Series Module"}};

// A code list pairs a list box with its add and remove buttons and a hidden drop list whose
// entries are the code meanings of table; a chosen meaning is copied into the list box.
struct CodeList {
    int list;
    int add;
    int remove;
    int choice;
    const CDoseReportEditCore::DCMR_CODEDEF* table;
};

const CodeList kCodeLists[] = {{kDoseSourceList, kDoseSourceAdd, kDoseSourceRemove, kDoseSourceChoice, DCMR_DOSE_SOURCES},
                               {kGridList, kGridAdd, kGridRemove, kGridChoice, DCMR_GRIDS}};

// Returns the row in which id plays any of the four roles, or nullptr; callers then compare id
// with the row's members to tell which role it plays.
const CodeList* FindCodeList(int id)
{
    for (const CodeList& codes : kCodeLists) {
        if (id == codes.list || id == codes.add || id == codes.remove || id == codes.choice)
            return &codes;
    }
    return nullptr;
}

// Stepping or adding in these two lists leaves the current filter, because changing the current
// event also moves the filter to that event's first one.
bool ChecksRxFilter(EntryList list)
{
    return list == EntryList::Events || list == EntryList::Filters;
}

// Where new UIDs of the dialog start: the organisation root and a suffix.
CString RootWith(const char* suffix)
{
    return CDcmObj_UID::GetOrganisationRoot() + suffix;
}

}  // namespace

// Does nothing before OnInitDialog has set report_. The tables are tried in order: list buttons,
// module buttons, code lists, then the UID, file and close ids; an unknown id is ignored.
void CDoseReportEditCore::OnCommand(int id)
{
    if (!report_)
        return;
    for (const ListButtons& buttons : kListButtons) {
        if (id == buttons.prev)
            return OnPrevEntry(buttons.list);
        if (id == buttons.next)
            return OnNextEntry(buttons.list);
        if (id == buttons.add)
            return OnAddEntry(buttons.list);
        if (id == buttons.remove)
            return OnRemoveEntry(buttons.list);
    }
    for (const ModuleButton& button : kModuleButtons) {
        if (id == button.id)
            return OnShowModuleText(id);
    }
    if (const CodeList* codes = FindCodeList(id)) {
        if (id == codes->add)
            return OnListAdd(codes->list);
        if (id == codes->remove)
            return OnListRemove(codes->list);
        // A code list's list box or drop list needs nothing here: their selection and close-up are
        // handled by OnListSelChange and OnComboCloseUp.
        return;
    }
    switch (id) {
    case kDevObsUidNew:
    case kIrrEventUidNew:
    case kAcquiredImageUidNew:
    case kIrrDevUidNew:
        return OnNewUid(id);
    case kLoadFromFile:
        return OnLoadFromFile();
    case kSaveToFile:
        return OnSaveToFile();
    case kExit:
    case kCancel:
        return CloseDialog();
    default:
        return;
    }
}

HRESULT CDoseReportEditCore::ValidateRxFilter()
{
    // Looking at a report is never refused: a filter that the report leaves undefined is shown as it is.
    if (!editable_ || !filter_)
        return S_OK;
    // The filter passes only with a nonzero type, a nonzero material and at least one positive
    // thickness; for example type 1, material 0 is refused whatever the thicknesses.
    if (filter_->m_filterType != 0 && filter_->m_filterMaterial != 0 &&
        (filter_->m_thicknessMinimum > 0.0 || filter_->m_thicknessMaximum > 0.0))
        return S_OK;
    AfxMessageBox(kRxFilterWarning, MB_OK | MB_ICONWARNING);
    return E_FAIL;
}

// The controls are applied to the report before the current entry moves, so edits to the entry
// being left are kept; if they cannot be applied, the selection stays where it is.
void CDoseReportEditCore::OnPrevEntry(EntryList list)
{
    if (ChecksRxFilter(list) && FAILED(ValidateRxFilter()))
        return;
    if (GetCount(list) == 0) {
        SetCurrent(list, -1);
        return;
    }
    const int index = GetIndex(list);
    // Index 0 is already the first entry and -1 means none is current; both leave the selection
    // alone.
    if (index <= 0 || FAILED(ControlsToReport()))
        return;
    SetCurrent(list, index - 1);
    Refresh();
}

void CDoseReportEditCore::OnNextEntry(EntryList list)
{
    if (ChecksRxFilter(list) && FAILED(ValidateRxFilter()))
        return;
    const int count = GetCount(list);
    if (count == 0) {
        SetCurrent(list, -1);
        return;
    }
    const int index = GetIndex(list);
    // With three entries, index 2 is the last and nothing moves; index 1 moves to 2.
    if (index >= count - 1 || FAILED(ControlsToReport()))
        return;
    SetCurrent(list, index + 1);
    Refresh();
}

// The current entry's edits are applied before the list grows, then the new entry, appended last,
// becomes current.
void CDoseReportEditCore::OnAddEntry(EntryList list)
{
    if (!editable_)
        return;
    CDcmSR_tid10001& root = report_->m_tid10001;
    switch (list) {
    case EntryList::Observers:
        if (FAILED(ControlsToReport()))
            return;
        root.AddObserver();
        break;
    case EntryList::Calibrations:
        if (FAILED(ControlsToReport()))
            return;
        root.m_accumulatedDose.AddCalibration();
        break;
    case EntryList::Events:
        if (FAILED(ValidateRxFilter()) || FAILED(ControlsToReport()))
            return;
        root.AddEvent();
        break;
    case EntryList::Filters:
        // At most five filters, counted from the current one.
        if (!event_ || filterIndex_ >= 4 || FAILED(ControlsToReport()) || FAILED(ValidateRxFilter()))
            return;
        // The new filter starts with type 1, material 0 and both thicknesses 0.0, so
        // ValidateRxFilter refuses to step away from it until a material and a thickness are set.
        if (FAILED(event_->m_sourceData.AddFilter(1, 0, 0.0, 0.0)))
            return;
        break;
    }
    // For Events, SetCurrent also makes the new event's first filter current.
    SetCurrent(list, GetCount(list) - 1);
    Refresh();
}

void CDoseReportEditCore::OnRemoveEntry(EntryList list)
{
    if (!editable_ || (list == EntryList::Filters && !event_))
        return;
    const int count = GetCount(list);
    if (count == 0) {
        SetCurrent(list, -1);
        return;
    }
    const int index = GetIndex(list);
    if (index < 0 || index >= count || !GetCurrent(list) || FAILED(ControlsToReport()))
        return;
    // Removal happens only when the entry at the stored index is the same object as the current
    // pointer, so the index and the pointer must agree.
    if (EntryAt(list, index) != GetCurrent(list))
        return;
    RemoveEntry(list, index);
    // The next entry takes the removed one's place: three entries with index 2 removed gives
    // min(2, 1) = 1; index 0 stays 0; a single entry leaves none current (-1).
    SetCurrent(list, count == 1 ? -1 : std::min(index, count - 2));
    Refresh();
}

// The caller must check that the index is in range; for Filters, event_ must be set, as
// OnRemoveEntry checks, and the position comes from the event's own filter list.
void CDoseReportEditCore::RemoveEntry(EntryList list, int index)
{
    CDcmSR_tid10001& root = report_->m_tid10001;
    switch (list) {
    case EntryList::Observers:
        root.RemoveObserver(index);
        return;
    case EntryList::Calibrations:
        root.m_accumulatedDose.RemoveCalibration(index);
        return;
    case EntryList::Events:
        root.RemoveEvent(index);
        return;
    case EntryList::Filters:
        event_->m_sourceData.m_filters.RemoveAt(event_->m_sourceData.m_filters.FindIndex(index));
        return;
    }
}

void CDoseReportEditCore::OnListSelChange(int listId)
{
    UpdateListRemove(listId);
}

// Remove is enabled only in the editable dialog and only while a row of the list box is selected.
void CDoseReportEditCore::UpdateListRemove(int listId)
{
    if (const CodeList* codes = FindCodeList(listId))
        form_.Enable(codes->remove, editable_ && form_.GetCurSel(codes->list) >= 0);
}

// Swaps the list box for its drop list and asks for it to open; OnComboCloseUp swaps them back.
void CDoseReportEditCore::OnListAdd(int listId)
{
    const CodeList* codes = FindCodeList(listId);
    if (!editable_ || !codes)
        return;
    form_.Show(codes->list, false);
    form_.Show(codes->choice, true);
    form_.Find(codes->choice)->dropDownRequested = true;
}

void CDoseReportEditCore::OnComboCloseUp(int comboId)
{
    const CodeList* codes = FindCodeList(comboId);
    if (!codes || comboId != codes->choice)
        return;
    // With no row chosen, the drop list stays shown and the list box hidden.
    const int chosen = form_.GetCurSel(comboId);
    if (chosen < 0)
        return;
    const CString meaning = CodeMeaning(codes->table, chosen);
    // A meaning already in the list box is not added twice.
    if (!meaning.IsEmpty() && form_.FindStringExact(codes->list, meaning) < 0)
        form_.AddString(codes->list, meaning);
    form_.Show(codes->list, true);
    // No row is left selected, so UpdateListRemove disables Remove.
    form_.SetCurSel(codes->list, -1);
    UpdateListRemove(codes->list);
    form_.Show(comboId, false);
}

void CDoseReportEditCore::OnListRemove(int listId)
{
    if (!editable_)
        return;
    const int selected = form_.GetCurSel(listId);
    if (selected >= 0)
        form_.DeleteString(listId, selected);
    form_.SetCurSel(listId, -1);
    UpdateListRemove(listId);
}

// The device observer UID is the fixed root with ".1.1.1.1.1"; the others are generated from the
// root with a suffix and a count argument. The field changes only when making the UID succeeds.
void CDoseReportEditCore::OnNewUid(int id)
{
    if (!editable_)
        return;
    CDcmObj_UID uid;
    HRESULT made = S_OK;
    int field = kDevObsUid;
    switch (id) {
    case kDevObsUidNew:
        uid = RootWith(".1.1.1.1.1");
        break;
    case kIrrEventUidNew:
        made = uid.Generate(RootWith(".100"), 8);
        field = kIrrEventUid;
        break;
    case kAcquiredImageUidNew:
        made = uid.Generate(RootWith(".100"), 3);
        field = kAcquiredImageInstanceUid;
        break;
    // Only kIrrDevUidNew reaches here through OnCommand.
    default:
        made = uid.Generate(RootWith(".1.1.5.2.1"), 8);
        field = kIrrDevUid;
        break;
    }
    if (SUCCEEDED(made))
        form_.SetText(field, uid);
}

// OnCommand only calls this with report_ set; the default branch is the Document Series module.
void CDoseReportEditCore::OnShowModuleText(int id)
{
    if (!window_)
        return;
    CString text;
    switch (id) {
    case kSopCommonModule:
        report_->m_sopCommon.GetText(text);
        break;
    case kPatientModule:
        report_->m_patient.GetText(text);
        break;
    case kGeneralStudyModule:
        report_->m_generalStudy.GetText(text);
        break;
    case kEquipmentModule:
        report_->m_equipment.GetText(text);
        break;
    case kDocumentGeneralModule:
        report_->m_srDocumentGeneral.GetText(text);
        break;
    default:
        report_->m_srDocumentSeries.GetText(text);
        break;
    }
    for (const ModuleButton& button : kModuleButtons) {
        if (button.id == id)
            window_->ShowModuleText(button.caption, text);
    }
}

// After the message, even a failed load resets the current entries to each list's first and
// redraws the controls from the report.
void CDoseReportEditCore::OnLoadFromFile()
{
    std::string path;
    if (!editable_ || !window_ || !window_->PickReportFile(false, path))
        return;
    CString message;
    if (FAILED(report_->LoadFile(path.c_str())))
        message.Format("Err loading %s", path.c_str());
    else
        message = "File loaded OK";
    AfxMessageBox(message, MB_OK);
    SelectFirstEntries();
    Refresh();
}

void CDoseReportEditCore::OnSaveToFile()
{
    std::string path;
    if (!editable_ || !window_ || !window_->PickReportFile(true, path))
        return;
    CString failed;
    failed.Format("Err saving %s", path.c_str());
    // A report whose fields could not be applied is not saved: the file would not hold what is shown.
    if (FAILED(ControlsToReport())) {
        AfxMessageBox(failed, MB_OK);
        return;
    }
    // The modified-on-exit box is checked before saving, so CloseDialog will later apply the
    // controls and mark the report modified.
    form_.SetCheck(kSetModifiedOnExit, true);
    const bool saved = SUCCEEDED(report_->SaveFile(true, true, path.c_str()));
    AfxMessageBox(saved ? CString("File saved OK") : failed, MB_OK);
}

// A checked modified-on-exit box applies the controls, ignoring the result, and sets modified_;
// ended_ set to true tells the owner to close the dialog.
void CDoseReportEditCore::CloseDialog()
{
    if (form_.GetCheck(kSetModifiedOnExit)) {
        ControlsToReport();
        modified_ = true;
    }
    // The read-only dialog takes nothing from its controls, so it always closes.
    if (editable_ && !LimitedFieldsFit())
        return;
    ended_ = true;
}

}  // namespace ViewManagement
