// The control ids of the dose report dialog and of the module text dialog.
#pragma once

namespace ViewManagement::DoseReportIds {

// The two closing buttons: "Exit" (IDOK) and the hidden "Cancel" (IDCANCEL, also Escape).
inline constexpr int kExit = 1;
// 1 and 2 are the Windows IDOK and IDCANCEL values, so the dialog's built-in close handling
// reaches these two buttons.
inline constexpr int kCancel = 2;

// Module buttons.
inline constexpr int kSopCommonModule = 3002;
// The six module buttons take consecutive ids from 3002 to 3007; a seventh at 3008 would clash
// with kProcedureReported.
inline constexpr int kPatientModule = 3003;
inline constexpr int kGeneralStudyModule = 3004;
inline constexpr int kEquipmentModule = 3005;
inline constexpr int kDocumentGeneralModule = 3006;
inline constexpr int kDocumentSeriesModule = 3007;

// "Report Root Data".
inline constexpr int kProcedureReported = 3008;
inline constexpr int kHasIntent = 3009;
inline constexpr int kScope = 3010;
inline constexpr int kScopeUid = 3011;
// kScopeUidLabel (3015) and kDoseSourceChoice (3079) lie apart from the rest of their group: ids
// are not grouped by value, so look up the values by name before adding one.
inline constexpr int kScopeUidLabel = 3015;
inline constexpr int kDoseSourceList = 3012;
inline constexpr int kDoseSourceAdd = 3013;
inline constexpr int kDoseSourceRemove = 3014;
inline constexpr int kDoseSourceChoice = 3079;

// "Observer Contexts".
inline constexpr int kObserverIndex = 3016;
// Each list group uses the same five-id order of index, previous, next, add and remove: observers
// 3016 to 3020, calibrations 3072 to 3076, events 3036 to 3040, filters 3094 to 3098.
inline constexpr int kObserverPrev = 3017;
inline constexpr int kObserverNext = 3018;
inline constexpr int kObserverAdd = 3019;
inline constexpr int kObserverRemove = 3020;
inline constexpr int kDevObsUid = 3021;
// Each UID field has a companion New id: observer 3021 and 3041, event 3042 and 3043, acquired
// image 3050 and 3051 with 3052, irradiating device 3061 and 3062.
inline constexpr int kDevObsUidNew = 3041;
inline constexpr int kDevObsName = 3056;
inline constexpr int kDevObsManufacturer = 3057;
inline constexpr int kDevObsModelName = 3058;
inline constexpr int kDevObsSerialNumber = 3059;
inline constexpr int kDevObsPhysicalLocation = 3060;
// Coded fields come as a combo box id plus a text id: device role, reference point, measurement
// device, target region, event type, fluoro mode, filter type and filter material.
inline constexpr int kDeviceRoleCombo = 3080;
inline constexpr int kDeviceRoleText = 3085;

// "Accumulated X-Ray Dose Data".
inline constexpr int kAccumulatedPlane = 3028;
// The dose-area product totals (3030 to 3032) and the reference point dose totals (3089 to 3091)
// both run in the order total, fluoroscopy, acquisition.
inline constexpr int kDoseAreaProductTotal = 3030;
inline constexpr int kFluoroDoseAreaProductTotal = 3031;
inline constexpr int kAcquisitionDoseAreaProductTotal = 3032;
inline constexpr int kDoseRpTotal = 3089;
inline constexpr int kFluoroDoseRpTotal = 3090;
inline constexpr int kAcquisitionDoseRpTotal = 3091;
inline constexpr int kTotalFluoroTime = 3034;
inline constexpr int kTotalAcquisitionTime = 3035;
inline constexpr int kReferencePointCombo = 3092;
inline constexpr int kReferencePointText = 3093;

// "Calibrations".
inline constexpr int kCalibrationIndex = 3072;
inline constexpr int kCalibrationPrev = 3073;
inline constexpr int kCalibrationNext = 3074;
inline constexpr int kCalibrationAdd = 3075;
inline constexpr int kCalibrationRemove = 3076;
inline constexpr int kMeasurementDeviceCombo = 3067;
inline constexpr int kMeasurementDeviceText = 3083;
// The calibration values run out of declaration order: date 3068, factor 3069, party 3070,
// uncertainty 3071.
inline constexpr int kCalibrationDate = 3068;
inline constexpr int kResponsibleParty = 3070;
inline constexpr int kCalibrationFactor = 3069;
inline constexpr int kCalibrationUncertainty = 3071;

// "Irradiations Events X-Ray Data".
inline constexpr int kEventIndex = 3036;
inline constexpr int kEventPrev = 3037;
inline constexpr int kEventNext = 3038;
inline constexpr int kEventAdd = 3039;
inline constexpr int kEventRemove = 3040;
// kEventPlane (3033) belongs to the events group, although its value lies among the accumulated
// dose ids.
inline constexpr int kEventPlane = 3033;
inline constexpr int kIrrEventUid = 3042;
inline constexpr int kIrrEventUidNew = 3043;
inline constexpr int kEventDateTime = 3045;
inline constexpr int kTargetRegionCombo = 3046;
inline constexpr int kTargetRegionText = 3082;
inline constexpr int kEventTypeCombo = 3044;
inline constexpr int kEventTypeText = 3086;
inline constexpr int kFluoroModeCombo = 3053;
inline constexpr int kFluoroModeText = 3087;
inline constexpr int kPulseRate = 3054;
inline constexpr int kPulseRateLabel = 3084;
inline constexpr int kNumberOfPulses = 3055;

// "Exposure Index" and the acquired image.
inline constexpr int kExposureIndex = 3047;
inline constexpr int kTargetExposureIndex = 3048;
inline constexpr int kDeviationIndex = 3049;
inline constexpr int kAcquiredImageClassUid = 3050;
inline constexpr int kAcquiredImageInstanceUid = 3051;
inline constexpr int kAcquiredImageUidNew = 3052;

// "Dose and Source Data".
inline constexpr int kEventDoseAreaProduct = 3022;
inline constexpr int kEventDoseRp = 3027;
inline constexpr int kKvp = 3023;
inline constexpr int kTubeCurrent = 3024;
inline constexpr int kTubeCurrentLabel = 3088;
inline constexpr int kExposureTime = 3025;
inline constexpr int kExposure = 3026;
// The collimation ids do not follow the order of their names: width 3104, its label 3105, area
// 3106, height 3107.
inline constexpr int kCollimatedWidth = 3104;
inline constexpr int kCollimatedWidthLabel = 3105;
inline constexpr int kCollimatedArea = 3106;
inline constexpr int kCollimatedHeight = 3107;
inline constexpr int kGridList = 3108;
inline constexpr int kGridAdd = 3109;
inline constexpr int kGridRemove = 3110;
inline constexpr int kGridChoice = 3111;

// "Irradiating Device".
inline constexpr int kIrrDevUid = 3061;
inline constexpr int kIrrDevUidNew = 3062;
inline constexpr int kIrrDevName = 3063;
inline constexpr int kIrrDevManufacturer = 3064;
inline constexpr int kIrrDevModelName = 3065;
inline constexpr int kIrrDevSerialNumber = 3066;

// "Rx Filters".
inline constexpr int kFilterIndex = 3094;
inline constexpr int kFilterPrev = 3095;
inline constexpr int kFilterNext = 3096;
inline constexpr int kFilterAdd = 3097;
inline constexpr int kFilterRemove = 3098;
inline constexpr int kFilterTypeCombo = 3099;
inline constexpr int kFilterTypeText = 3100;
inline constexpr int kFilterMaterialCombo = 3101;
inline constexpr int kFilterMaterialText = 3102;
// kThicknessMinimum (3029) and kThicknessMaximum (3103) form a pair, although their values lie far
// apart.
inline constexpr int kThicknessMinimum = 3029;
inline constexpr int kThicknessMaximum = 3103;

// Bottom row.
inline constexpr int kLoadFromFile = 3077;
// 3078 is also the value of kModuleText; the two do not clash because that id belongs to the
// module text dialog.
inline constexpr int kSaveToFile = 3078;
inline constexpr int kSetModifiedOnExit = 3081;

// The module text dialog's text.
inline constexpr int kModuleText = 3078;

// The longest text that the limited fields take.
inline constexpr int kMaxFieldChars = 64;

}  // namespace ViewManagement::DoseReportIds
