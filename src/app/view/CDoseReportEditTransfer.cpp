// CDoseReportEditCore: values between the report and the controls. Coded values are shown as the meanings
// of their table rows, numbers as decimal strings, dates day first.
#include "app/view/CDoseReportEditCore.h"

#include "app/view/DoseReportControlIds.h"
#include "dicom/objects/DcmObjValueFormat.h"
#include "platform/CLocaleScan.h"
#include "platform/PlatformSinks.h"

#include <cstddef>
#include <initializer_list>

namespace ViewManagement {

using namespace DoseReportIds;
using namespace Dicom::DicomSR;
using Dicom::DicomObjects::FormatDecimalString;

namespace {

// Day-first patterns for COleDateTime::Format. ApplyCalibration and ApplyEvent read the typed text
// back in the same day, month, year order through ScanFields, so the format and the scanning order
// must change together or a round trip swaps fields.
constexpr const char* kDateFormat = "%d.%m.%Y";
constexpr const char* kDateTimeFormat = "%d.%m.%Y %H:%M:%S";

// Empty unless the date holds a valid, non-zero value.
CString FormatDate(const COleDateTime& date, const char* format)
{
    // An invalid or null status and a zero OLE value both count as unset and give an empty field.
    // SetNullDate leaves a date that fails both tests. A SetDate with a field out of range, such
    // as month 13, leaves an invalid status, which is also shown empty.
    if (date.GetStatus() != COleDateTime::valid || date.GetOleDate() == 0.0)
        return CString();
    return date.Format(format);
}

// Used when typed date text cannot be read, so the next ReportToControls shows the field empty
// rather than an older value.
void SetNullDate(COleDateTime& date)
{
    date = 0.0;
    date.SetStatus(COleDateTime::null);
}

// The numbers of a typed date or time, read as sscanf reads a format of "%d" fields joined by the separators
// (a blank stands for any white space, also none), but false rather than undefined for a number that no int holds.
bool ScanFields(const CString& typed, const char* separators, std::initializer_list<int*> fields)
{
    const char* at = typed.GetString();
    for (std::size_t index = 0; index < fields.size(); ++index) {
        // The first field has no separator before it, and field n (n ≥ 1) follows separators[n-1].
        // The separator string therefore holds one character fewer than there are fields.
        const char separator = index > 0 ? separators[index - 1] : ' ';
        // A separator other than a blank must be the very next character. A blank needs nothing
        // here and leaves any white space to ScanDecimalInt. With "..", the text "1.2.3" gives 1,
        // 2 and 3, while "1/2/3" fails at the first '/'.
        if (separator != ' ' && *at++ != separator)
            return false;
        // at is moved past the digits that were read, so the next separator is checked right after
        // them.
        if (!ScanDecimalInt(at, fields.begin()[index], &at))
            return false;
    }
    // Text after the last field is never checked, so trailing characters do not make the scan
    // fail.
    return true;
}

// The row of the text in the table, or the fallback when it is no meaning of it.
int RowOrDefault(const CString& text, const CDoseReportEditCore::DCMR_CODEDEF* table, int fallback)
{
    // FindCodeIndex leaves -1 and fails for text that is no meaning, including empty text, so the
    // caller gets the fallback row and never -1.
    int row = -1;
    return SUCCEEDED(CDoseReportEditCore::FindCodeIndex(&row, text, table)) ? row : fallback;
}

}  // namespace

void CDoseReportEditCore::ShowNumber(int id, double value)
{
    // NumberOf reads this text back with ScanCLocale when the dialog writes into the report.
    form_.SetText(id, FormatDecimalString(value));
}

void CDoseReportEditCore::ShowIndex(int id, int index)
{
    CString text;
    text.Format("%d", index);
    form_.SetText(id, text);
}

void CDoseReportEditCore::SelectMeaning(int comboId, const DCMR_CODEDEF* table, int row)
{
    const CString meaning = CodeMeaning(table, row);
    // An empty meaning, as for a value outside the table, clears the selection rather than
    // matching an item. The lookup needs the combo to have been filled by FillComboFromCodeTable
    // in OnInitDialog.
    form_.SetCurSel(comboId, meaning.IsEmpty() ? -1 : form_.FindStringExact(comboId, meaning));
}

HRESULT CDoseReportEditCore::ReportToControls()
{
    // Without a report no control is touched. Each Show step reads its current entry pointer, and
    // a null entry blanks its fields rather than failing.
    if (!report_)
        return E_FAIL;
    ShowRootData();
    ShowObserver();
    ShowAccumulatedDose();
    ShowCalibration();
    ShowEvent();
    ShowFilter();
    return S_OK;
}

void CDoseReportEditCore::ShowRootData()
{
    const CDcmSR_tid10001& root = report_->m_tid10001;
    // Root values are shown as plain meaning text. ApplyRootData looks that text up again by exact
    // meaning, so any other text falls back to the default row there.
    form_.SetText(kProcedureReported, CodeMeaning(DCMR_CONCEPT_NAMES, root.m_procedureReported));
    form_.SetText(kHasIntent, CodeMeaning(DCMR_INTENTS, root.m_hasIntent));
    form_.SetText(kScope, CodeMeaning(DCMR_SCOPES, root.m_scope));
    form_.SetText(kScopeUid, root.m_scopeUid);
    // The label is the DCMR_SCOPE_UIDS row with the same number as the scope, so it changes
    // whenever the scope does.
    form_.SetText(kScopeUidLabel, CodeMeaning(DCMR_SCOPE_UIDS, root.m_scope));
    form_.ResetContent(kDoseSourceList);
    // Sources are shown one line each, in list order. ApplyRootData rebuilds the report's list
    // from these lines.
    for (POSITION position = root.m_sourcesOfDose.GetHeadPosition(); position;)
        form_.AddString(kDoseSourceList, CodeMeaning(DCMR_DOSE_SOURCES, root.m_sourcesOfDose.GetNext(position)));
}

void CDoseReportEditCore::ShowObserver()
{
    // Without a current observer every observer field is blanked, and ApplyObserver then writes
    // nothing back.
    if (!observer_) {
        for (int id : {kObserverIndex, kDevObsUid, kDevObsName, kDevObsManufacturer, kDevObsModelName,
                       kDevObsSerialNumber, kDevObsPhysicalLocation})
            form_.SetText(id, "");
        form_.SetCurSel(kDeviceRoleCombo, -1);
        return;
    }
    const CDcmSR_tid1004& device = observer_->m_deviceObserver;
    ShowIndex(kObserverIndex, observerIndex_);
    form_.SetText(kDevObsUid, device.m_deviceObserverUid);
    form_.SetText(kDevObsName, device.m_deviceObserverName);
    form_.SetText(kDevObsManufacturer, device.m_deviceObserverManufacturer);
    form_.SetText(kDevObsModelName, device.m_deviceObserverModelName);
    form_.SetText(kDevObsSerialNumber, device.m_deviceObserverSerialNumber);
    form_.SetText(kDevObsPhysicalLocation, device.m_deviceObserverPhysicalLocation);
    // The combo's item index equals the table row because the combo is filled in table order.
    // ApplyObserver relies on this when it stores GetCurSel as the role.
    SelectMeaning(kDeviceRoleCombo, DCMR_DEVICE_ROLES, device.m_deviceRole);
}

void CDoseReportEditCore::ShowAccumulatedDose()
{
    const CDcmSR_tid10002& accumulated = report_->m_tid10001.m_accumulatedDose;
    const CDcmSR_tid10004& totals = accumulated.m_projectionDose;
    // Reference point row 0 is treated as free text: the combo shows m_referencePointText with
    // nothing selected. Any other row selects its meaning, and the text control then copies
    // whatever the combo displays.
    if (totals.m_referencePoint != 0) {
        SelectMeaning(kReferencePointCombo, DCMR_REFERENCE_POINTS, totals.m_referencePoint);
        form_.SetText(kReferencePointText, form_.GetText(kReferencePointCombo));
    } else {
        form_.SetCurSel(kReferencePointCombo, -1);
        form_.SetText(kReferencePointCombo, totals.m_referencePointText);
        form_.SetText(kReferencePointText, totals.m_referencePointText);
    }
    form_.SetText(kAccumulatedPlane, CodeMeaning(DCMR_PLANES, accumulated.m_acquisitionPlane));
    ShowNumber(kDoseAreaProductTotal, totals.m_doseAreaProductTotal);
    ShowNumber(kFluoroDoseAreaProductTotal, totals.m_fluoroDoseAreaProductTotal);
    ShowNumber(kAcquisitionDoseAreaProductTotal, totals.m_acquisitionDoseAreaProductTotal);
    ShowNumber(kDoseRpTotal, totals.m_doseRpTotal);
    ShowNumber(kFluoroDoseRpTotal, totals.m_fluoroDoseRpTotal);
    ShowNumber(kAcquisitionDoseRpTotal, totals.m_acquisitionDoseRpTotal);
    ShowNumber(kTotalFluoroTime, totals.m_totalFluoroTime);
    ShowNumber(kTotalAcquisitionTime, totals.m_totalAcquisitionTime);
}

void CDoseReportEditCore::ShowCalibration()
{
    if (!calibration_) {
        form_.SetText(kCalibrationIndex, "");
        form_.SetText(kCalibrationDate, "");
        form_.SetText(kResponsibleParty, "");
        form_.SetCurSel(kMeasurementDeviceCombo, -1);
        // Without a calibration, the numeric fields show the formatted zero rather than an empty
        // field.
        ShowNumber(kCalibrationFactor, 0.0);
        ShowNumber(kCalibrationUncertainty, 0.0);
        return;
    }
    ShowIndex(kCalibrationIndex, calibrationIndex_);
    // Shown day first; ApplyCalibration reads it back with the ".." separators.
    form_.SetText(kCalibrationDate, FormatDate(calibration_->m_calibrationDate, kDateFormat));
    form_.SetText(kResponsibleParty, calibration_->m_calibrationResponsibleParty);
    SelectMeaning(kMeasurementDeviceCombo, DCMR_DOSE_DEVICES, calibration_->m_doseMeasurementDevice);
    ShowNumber(kCalibrationFactor, calibration_->m_calibrationFactor);
    ShowNumber(kCalibrationUncertainty, calibration_->m_calibrationUncertainty);
}

void CDoseReportEditCore::ShowEvent()
{
    if (!event_) {
        for (int id : {kEventIndex, kEventPlane, kIrrEventUid, kEventDateTime, kAcquiredImageClassUid,
                       kAcquiredImageInstanceUid})
            form_.SetText(id, "");
        for (int id : {kTargetRegionCombo, kEventTypeCombo, kFluoroModeCombo})
            form_.SetCurSel(id, -1);
        for (int id : {kExposureIndex, kTargetExposureIndex, kDeviationIndex, kPulseRate, kNumberOfPulses,
                       kEventDoseAreaProduct, kEventDoseRp, kKvp, kTubeCurrent, kExposureTime, kExposure,
                       kCollimatedArea, kCollimatedHeight, kCollimatedWidth})
            ShowNumber(id, 0.0);
        // The grid list is emptied so no grids remain from a previous event. ShowIrradiatingDevice
        // then blanks the device fields, because event_ is null.
        form_.ResetContent(kGridList);
        ShowIrradiatingDevice();
        return;
    }
    const CDcmSR_tid10003a& detector = event_->m_detectorData;
    const CDcmSR_tid10003b& source = event_->m_sourceData;
    ShowIndex(kEventIndex, eventIndex_);
    form_.SetText(kEventPlane, CodeMeaning(DCMR_PLANES, event_->m_acquisitionPlane));
    form_.SetText(kIrrEventUid, event_->m_irradiationEventUid);
    form_.SetText(kEventDateTime, FormatDate(event_->m_dateTimeStarted, kDateTimeFormat));
    SelectMeaning(kTargetRegionCombo, DCMR_ANATOMIC_REGIONS, event_->m_targetRegion);
    form_.SetText(kAcquiredImageClassUid, detector.m_acquiredImageSopClassUid);
    form_.SetText(kAcquiredImageInstanceUid, detector.m_acquiredImageSopInstanceUid);
    ShowNumber(kExposureIndex, detector.m_exposureIndex);
    ShowNumber(kTargetExposureIndex, detector.m_targetExposureIndex);
    ShowNumber(kDeviationIndex, detector.m_deviationIndex);
    SelectMeaning(kEventTypeCombo, DCMR_EVENT_TYPES, event_->m_irradiationEventType);
    ShowNumber(kEventDoseAreaProduct, event_->m_doseAreaProduct);
    ShowNumber(kEventDoseRp, source.m_doseRp);
    // Fluoroscopy mode and pulse rate are shown only for event type row 0. Other types show no
    // mode and a zero rate, while the number of pulses below is shown for every type.
    if (event_->m_irradiationEventType == 0) {
        SelectMeaning(kFluoroModeCombo, DCMR_FLUORO_MODES, source.m_fluoroMode);
        ShowNumber(kPulseRate, source.m_pulseRate);
    } else {
        form_.SetCurSel(kFluoroModeCombo, -1);
        ShowNumber(kPulseRate, 0.0);
    }
    ShowNumber(kNumberOfPulses, source.m_numberOfPulses);
    ShowNumber(kKvp, source.m_kvp);
    ShowNumber(kTubeCurrent, source.m_xrayTubeCurrent);
    ShowNumber(kExposureTime, source.m_exposureTime);
    ShowNumber(kExposure, source.m_exposure);
    ShowNumber(kCollimatedArea, source.m_collimatedFieldArea);
    ShowNumber(kCollimatedHeight, source.m_collimatedFieldHeight);
    ShowNumber(kCollimatedWidth, source.m_collimatedFieldWidth);
    form_.ResetContent(kGridList);
    for (POSITION position = source.m_grids.GetHeadPosition(); position;)
        form_.AddString(kGridList, CodeMeaning(DCMR_GRIDS, source.m_grids.GetNext(position)));
    ShowIrradiatingDevice();
}

void CDoseReportEditCore::ShowIrradiatingDevice()
{
    const CDcmSR_tid1021* device = nullptr;
    // The event's own device participant is used first. The accumulated dose participant is the
    // fallback when the event's UID is empty. Without an event every device field is blank.
    // ApplyEvent writes these fields into the event's participant, so a device shown from the
    // fallback is copied into the event on the next ControlsToReport.
    if (event_ && !event_->m_sourceData.m_deviceParticipant.m_deviceObserverUid.IsEmpty())
        device = &event_->m_sourceData.m_deviceParticipant;
    else if (event_ && !report_->m_tid10001.m_accumulatedDose.m_deviceParticipant.m_deviceObserverUid.IsEmpty())
        device = &report_->m_tid10001.m_accumulatedDose.m_deviceParticipant;
    form_.SetText(kIrrDevUid, device ? device->m_deviceObserverUid : CString());
    form_.SetText(kIrrDevName, device ? device->m_deviceName : CString());
    form_.SetText(kIrrDevManufacturer, device ? device->m_deviceManufacturer : CString());
    form_.SetText(kIrrDevModelName, device ? device->m_deviceModelName : CString());
    form_.SetText(kIrrDevSerialNumber, device ? device->m_deviceSerialNumber : CString());
}

void CDoseReportEditCore::ShowFilter()
{
    if (!filter_) {
        form_.SetText(kFilterIndex, "");
        form_.SetCurSel(kFilterTypeCombo, -1);
        form_.SetCurSel(kFilterMaterialCombo, -1);
        ShowNumber(kThicknessMinimum, 0.0);
        ShowNumber(kThicknessMaximum, 0.0);
        return;
    }
    ShowIndex(kFilterIndex, filterIndex_);
    // ApplyFilter reads these combos by their text, not their selection, so the text is set as
    // well as the selection. A value outside the table leaves both the selection and the text
    // empty.
    SelectMeaning(kFilterTypeCombo, DCMR_FILTER_TYPES, filter_->m_filterType);
    form_.SetText(kFilterTypeCombo, CodeMeaning(DCMR_FILTER_TYPES, filter_->m_filterType));
    SelectMeaning(kFilterMaterialCombo, DCMR_FILTER_MATERIALS, filter_->m_filterMaterial);
    form_.SetText(kFilterMaterialCombo, CodeMeaning(DCMR_FILTER_MATERIALS, filter_->m_filterMaterial));
    ShowNumber(kThicknessMinimum, filter_->m_thicknessMinimum);
    ShowNumber(kThicknessMaximum, filter_->m_thicknessMaximum);
}

bool CDoseReportEditCore::LimitedFieldsFit() const
{
    // The first control over its limit ends the check with one warning that gives its maxChars.
    // Later controls are not checked.
    for (const auto& [id, control] : form_.Controls()) {
        if (CDialogForm::IsOverLimit(control)) {
            CString message;
            message.Format(kTooLongMessage, control.maxChars);
            AfxMessageBox(message, MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

HRESULT CDoseReportEditCore::ControlsToReport()
{
    // The read-only dialog with a report answers S_OK without writing. Without a report the answer
    // is E_FAIL in either mode.
    if (!report_ || !editable_)
        return report_ ? S_OK : E_FAIL;
    // This check runs before any Apply step, so a field that is too long leaves the report
    // unchanged rather than half written.
    if (!LimitedFieldsFit())
        return E_FAIL;
    ApplyRootData();
    ApplyObserver();
    ApplyAccumulatedDose();
    ApplyCalibration();
    ApplyEvent();
    ApplyFilter();
    return S_OK;
}

double CDoseReportEditCore::NumberOf(int id) const
{
    double value = 0.0;
    // Text that ScanCLocale does not turn into exactly one value, such as an empty field or "abc",
    // becomes 0.0. A blank field and a typed zero are therefore stored alike.
    return ScanCLocale(form_.GetText(id), "%lf", &value) == 1 ? value : 0.0;
}

void CDoseReportEditCore::ApplyRootData()
{
    CDcmSR_tid10001& root = report_->m_tid10001;
    // The third argument is the row stored when the shown text is no meaning of the table.
    root.m_procedureReported = RowOrDefault(form_.GetText(kProcedureReported), DCMR_CONCEPT_NAMES, 11);
    root.m_hasIntent = RowOrDefault(form_.GetText(kHasIntent), DCMR_INTENTS, 0);
    root.m_scope = RowOrDefault(form_.GetText(kScope), DCMR_SCOPES, 0);
    root.m_scopeUid = form_.GetText(kScopeUid);
    // The list is cleared and rebuilt from the list box lines. A line that is no meaning of
    // DCMR_DOSE_SOURCES is dropped.
    root.m_sourcesOfDose.RemoveAll();
    for (int line = 0; line < form_.GetCount(kDoseSourceList); ++line) {
        int row = -1;
        if (SUCCEEDED(FindCodeIndex(&row, form_.GetLine(kDoseSourceList, line), DCMR_DOSE_SOURCES)))
            root.AddSourceOfDose(static_cast<DCMR_CID10020_DEFCODE>(row));
    }
}

void CDoseReportEditCore::ApplyObserver()
{
    if (!observer_)
        return;
    CDcmSR_tid1004& device = observer_->m_deviceObserver;
    device.m_deviceObserverUid = form_.GetText(kDevObsUid);
    device.m_deviceObserverName = form_.GetText(kDevObsName);
    device.m_deviceObserverManufacturer = form_.GetText(kDevObsManufacturer);
    device.m_deviceObserverModelName = form_.GetText(kDevObsModelName);
    device.m_deviceObserverSerialNumber = form_.GetText(kDevObsSerialNumber);
    device.m_deviceObserverPhysicalLocation = form_.GetText(kDevObsPhysicalLocation);
    const int role = form_.GetCurSel(kDeviceRoleCombo);
    // The role is stored as the combo index, which equals the table row. With nothing selected,
    // row 1 is stored.
    device.m_deviceRole = role >= 0 ? role : 1;
}

void CDoseReportEditCore::ApplyAccumulatedDose()
{
    CDcmSR_tid10002& accumulated = report_->m_tid10001.m_accumulatedDose;
    CDcmSR_tid10004& totals = accumulated.m_projectionDose;
    accumulated.m_acquisitionPlane = RowOrDefault(form_.GetText(kAccumulatedPlane), DCMR_PLANES, 2);
    CString text = form_.GetText(kReferencePointCombo);
    // Text equal to a non-zero row's meaning stores that row and clears the free text. Text
    // matching no meaning, or row 0's meaning, stores row 0 and keeps the typed text, which
    // ShowAccumulatedDose shows again as free text.
    const int row = RowOrDefault(text, DCMR_REFERENCE_POINTS, 0);
    if (row != 0)
        text.Empty();
    totals.m_referencePoint = row;
    totals.m_referencePointText = text;
    totals.m_doseAreaProductTotal = NumberOf(kDoseAreaProductTotal);
    totals.m_fluoroDoseAreaProductTotal = NumberOf(kFluoroDoseAreaProductTotal);
    totals.m_acquisitionDoseAreaProductTotal = NumberOf(kAcquisitionDoseAreaProductTotal);
    totals.m_doseRpTotal = NumberOf(kDoseRpTotal);
    totals.m_fluoroDoseRpTotal = NumberOf(kFluoroDoseRpTotal);
    totals.m_acquisitionDoseRpTotal = NumberOf(kAcquisitionDoseRpTotal);
    totals.m_totalFluoroTime = NumberOf(kTotalFluoroTime);
    totals.m_totalAcquisitionTime = NumberOf(kTotalAcquisitionTime);
}

void CDoseReportEditCore::ApplyCalibration()
{
    if (!calibration_)
        return;
    int day = 0, month = 0, year = 0;
    // The date is read back as day.month.year, matching kDateFormat. Unreadable text leaves a null
    // date.
    if (ScanFields(form_.GetText(kCalibrationDate), "..", {&day, &month, &year}))
        calibration_->m_calibrationDate.SetDate(year, month, day);
    else
        SetNullDate(calibration_->m_calibrationDate);
    calibration_->m_calibrationResponsibleParty = form_.GetText(kResponsibleParty);
    const int device = form_.GetCurSel(kMeasurementDeviceCombo);
    calibration_->m_doseMeasurementDevice = device >= 0 ? device : 0;
    calibration_->m_calibrationFactor = NumberOf(kCalibrationFactor);
    calibration_->m_calibrationUncertainty = NumberOf(kCalibrationUncertainty);
}

void CDoseReportEditCore::ApplyEvent()
{
    if (!event_)
        return;
    CDcmSR_tid10003a& detector = event_->m_detectorData;
    CDcmSR_tid10003b& source = event_->m_sourceData;
    event_->m_acquisitionPlane = RowOrDefault(form_.GetText(kEventPlane), DCMR_PLANES, 2);
    event_->m_irradiationEventUid = form_.GetText(kIrrEventUid);
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The separators are two dots, a blank that allows any white space between date and time, and
    // then two colons, matching kDateTimeFormat.
    if (ScanFields(form_.GetText(kEventDateTime), ".. ::", {&day, &month, &year, &hour, &minute, &second}))
        event_->m_dateTimeStarted.SetDateTime(year, month, day, hour, minute, second);
    else
        SetNullDate(event_->m_dateTimeStarted);
    const int region = form_.GetCurSel(kTargetRegionCombo);
    // With no region selected, the fixed row 21 is stored. Otherwise the combo index is used as
    // the table row.
    event_->m_targetRegion = region >= 0 ? region : 21;
    detector.m_acquiredImageSopClassUid = form_.GetText(kAcquiredImageClassUid);
    detector.m_acquiredImageSopInstanceUid = form_.GetText(kAcquiredImageInstanceUid);
    detector.m_exposureIndex = NumberOf(kExposureIndex);
    detector.m_targetExposureIndex = NumberOf(kTargetExposureIndex);
    detector.m_deviationIndex = NumberOf(kDeviationIndex);
    const int type = form_.GetCurSel(kEventTypeCombo);
    // The type is stored before the branch below, so the branch follows the newly chosen type.
    // With no selection the type is row 1, and the fluoroscopy fields are not written.
    event_->m_irradiationEventType = type >= 0 ? type : 1;
    event_->m_doseAreaProduct = NumberOf(kEventDoseAreaProduct);
    // Fluoro mode, pulse rate and number of pulses are written only for type row 0. For any other
    // type they keep their stored values.
    if (event_->m_irradiationEventType == 0) {
        const int mode = form_.GetCurSel(kFluoroModeCombo);
        source.m_fluoroMode = mode >= 0 ? mode : 0;
        source.m_pulseRate = NumberOf(kPulseRate);
        source.m_numberOfPulses = NumberOf(kNumberOfPulses);
    }
    source.m_doseRp = NumberOf(kEventDoseRp);
    source.m_kvp = NumberOf(kKvp);
    source.m_xrayTubeCurrent = NumberOf(kTubeCurrent);
    source.m_exposureTime = NumberOf(kExposureTime);
    source.m_exposure = NumberOf(kExposure);
    source.m_collimatedFieldArea = NumberOf(kCollimatedArea);
    source.m_collimatedFieldHeight = NumberOf(kCollimatedHeight);
    source.m_collimatedFieldWidth = NumberOf(kCollimatedWidth);
    // Grids are rebuilt from the list box lines. Lines that are no meaning of DCMR_GRIDS are
    // dropped.
    source.m_grids.RemoveAll();
    for (int line = 0; line < form_.GetCount(kGridList); ++line) {
        int row = -1;
        if (SUCCEEDED(FindCodeIndex(&row, form_.GetLine(kGridList, line), DCMR_GRIDS)))
            source.m_grids.AddTail(static_cast<DCMR_CID10017_DEFCODE>(row));
    }
    // The device fields always go into the event's own participant, never into the accumulated
    // dose participant.
    CDcmSR_tid1021& device = source.m_deviceParticipant;
    device.m_deviceObserverUid = form_.GetText(kIrrDevUid);
    device.m_deviceName = form_.GetText(kIrrDevName);
    device.m_deviceManufacturer = form_.GetText(kIrrDevManufacturer);
    device.m_deviceModelName = form_.GetText(kIrrDevModelName);
    device.m_deviceSerialNumber = form_.GetText(kIrrDevSerialNumber);
}

void CDoseReportEditCore::ApplyFilter()
{
    if (!filter_)
        return;
    // The filter combos are read by their text. Text that is no meaning of its table stores row 0,
    // which ShowFilter later shows as that row's meaning.
    filter_->m_filterType = RowOrDefault(form_.GetText(kFilterTypeCombo), DCMR_FILTER_TYPES, 0);
    filter_->m_filterMaterial = RowOrDefault(form_.GetText(kFilterMaterialCombo), DCMR_FILTER_MATERIALS, 0);
    filter_->m_thicknessMinimum = NumberOf(kThicknessMinimum);
    filter_->m_thicknessMaximum = NumberOf(kThicknessMaximum);
}

}  // namespace ViewManagement
