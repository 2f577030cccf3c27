// CDcmSR_modEquipment: reading, writing and dumping the equipment's attributes.
#include "dicom/sr/modules/CDcmSR_modEquipment.h"

#include "dicom/sr/modules/CDcmSR_ModuleReader.h"
#include "dicom/sr/modules/DcmSRModuleFields.h"
#include "platform/CLocaleScan.h"

#include <cmath>

namespace Dicom::DicomSR {

using namespace DicomObjects;

namespace {

// A single-precision number; 0 for an empty text, one that is not a number, and infinities and NaN.
double ScanResolution(const CString& text)
{
    // The number is scanned into a float, so digits beyond single precision are rounded away
    // before the value is widened to double.
    float value = 0.0F;
    if (text.IsEmpty() || ScanCLocale(text, "%f", &value) != 1 || !std::isfinite(value))
        return 0.0;
    return value;
}

// The unsigned 16-bit little-endian number in the first two bytes; 0 for a shorter or absent value.
int ReadUnsigned16(const CDcmObj_Item* item)
{
    // The undefined-length marker is not a byte count, so it is refused like a value shorter than
    // two bytes.
    if (!item || !item->GetValue() || item->GetLength() < 2 || item->GetLength() == CDcmObj_Item::kUndefinedLength)
        return 0;
    const BYTE* value = item->GetValue();
    // Little-endian: bytes 0x34, 0x12 give 0x1234, which is 4660.
    return value[0] | (value[1] << 8);
}

void AppendOrUnknown(CDcmObj_ItemList& list, WORD group, WORD element, const CString& text)
{
    // An empty text is written as kUnknown, so these four elements are always present in the
    // output.
    AppendText(list, group, element, DCMOBJ_VR_LO, text.IsEmpty() ? CString(CDcmSR_modEquipment::kUnknown) : text);
}

bool HasTimeOfDay(const COleDateTime& dateTime)
{
    // A calibration at exactly 00:00:00 counts as having no time of day, so only its date is
    // written.
    return dateTime.GetHour() != 0 || dateTime.GetMinute() != 0 || dateTime.GetSecond() != 0;
}

}  // namespace

CDcmSR_modEquipment::CDcmSR_modEquipment()
{
    Reset();
}

CDcmSR_modEquipment::~CDcmSR_modEquipment() = default;

void CDcmSR_modEquipment::Reset()
{
    manufacturer.Empty();
    institutionName.Empty();
    institutionAddress.Empty();
    stationName.Empty();
    institutionalDepartmentName.Empty();
    modelName.Empty();
    deviceSerialNumber.Empty();
    gantryID.Empty();
    softwareVersions.Empty();
    spatialResolution = 0.0;
    // The null date-time marks the calibration absent, which WriteDataset and GetText test with
    // IsDateTimeAbsent.
    lastCalibration = NullDateTime();
    pixelPaddingValue = 0;
}

HRESULT CDcmSR_modEquipment::ReadDataset(CDcmObj_ItemList* list, int bExtract)
{
    if (!list)
        return E_INVALIDARG;
    // Only a bExtract of exactly 1 extracts; any other value, 2 included, reads in place.
    CDcmSR_ModuleReader reader(*list, bExtract == 1);
    // The tags are asked for in ascending order, as the shared search position of the reader
    // expects; a new lookup must keep that order.
    reader.ReadText(0x0008, 0x0070, manufacturer);
    reader.ReadText(0x0008, 0x0080, institutionName);
    reader.ReadText(0x0008, 0x0081, institutionAddress);
    reader.ReadText(0x0008, 0x1010, stationName);
    reader.ReadText(0x0008, 0x1040, institutionalDepartmentName);
    reader.ReadText(0x0008, 0x1090, modelName);
    reader.ReadText(0x0018, 0x1000, deviceSerialNumber);
    reader.ReadText(0x0018, 0x1008, gantryID);
    reader.ReadText(0x0018, 0x1020, softwareVersions);
    CString resolution;
    reader.ReadText(0x0018, 0x1050, resolution);
    // An absent element leaves resolution empty, so the field becomes 0.
    spatialResolution = ScanResolution(resolution);
    // Cleared first so that a missing date leaves the calibration absent instead of keeping the
    // previous value.
    lastCalibration = NullDateTime();
    reader.ReadDate(0x0018, 0x1200, lastCalibration);
    // The time is set on the whole days of the date just read, so it must come after ReadDate.
    reader.ReadTime(0x0018, 0x1201, lastCalibration);
    // Find gives null for an absent element, which ReadUnsigned16 turns into 0.
    pixelPaddingValue = ReadUnsigned16(reader.Find(0x0028, 0x0120));
    return S_OK;
}

HRESULT CDcmSR_modEquipment::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    // Without bAppend the list is emptied before anything is added.
    if (!bAppend)
        list->RemoveAll();
    AppendOrUnknown(*list, 0x0008, 0x0070, manufacturer);
    AppendTextIfSet(*list, 0x0008, 0x0080, DCMOBJ_VR_LO, institutionName);
    AppendTextIfSet(*list, 0x0008, 0x0081, DCMOBJ_VR_ST, institutionAddress);
    AppendTextIfSet(*list, 0x0008, 0x1010, DCMOBJ_VR_SH, stationName);
    AppendTextIfSet(*list, 0x0008, 0x1040, DCMOBJ_VR_LO, institutionalDepartmentName);
    AppendOrUnknown(*list, 0x0008, 0x1090, modelName);
    AppendOrUnknown(*list, 0x0018, 0x1000, deviceSerialNumber);
    AppendTextIfSet(*list, 0x0018, 0x1008, DCMOBJ_VR_LO, gantryID);
    AppendOrUnknown(*list, 0x0018, 0x1020, softwareVersions);
    // 0 means unset and non-finite values are skipped; %g writes 0.5 as "0.5" and 0.00001 as
    // "1e-05".
    if (spatialResolution != 0.0 && std::isfinite(spatialResolution)) {
        CString resolution;
        resolution.Format("%g", spatialResolution);
        AppendText(*list, 0x0018, 0x1050, DCMOBJ_VR_DS, resolution);
    }
    // The date is written only when the calibration is present, and the time only when it is not
    // midnight.
    if (!IsDateTimeAbsent(lastCalibration)) {
        AppendText(*list, 0x0018, 0x1200, DCMOBJ_VR_DA, lastCalibration.Format("%Y%m%d"));
        if (HasTimeOfDay(lastCalibration))
            AppendText(*list, 0x0018, 0x1201, DCMOBJ_VR_TM, lastCalibration.Format("%H%M%S"));
    }
    return S_OK;
}

HRESULT CDcmSR_modEquipment::GetText(CString& text) const
{
    text.Empty();
    // Empty texts print as a label followed directly by the newline.
    text.AppendFormat("Inst. Name: %s\nInst. Addr: %s\nInst. Dep. Name: %s\nStation Name: %s\n", institutionName,
                      institutionAddress, institutionalDepartmentName, stationName);
    text.AppendFormat("Manufacturer: %s\nModel: %s\nSerial N.: %s\nS/W Ver.: %s\nGantry ID: %s\n", manufacturer,
                      modelName, deviceSerialNumber, softwareVersions, gantryID);
    // An absent calibration prints only its label.
    if (IsDateTimeAbsent(lastCalibration))
        text += "Last Calibration:\n";
    else
        text += lastCalibration.Format("Last Calibration: %d.%m.%Y %H:%M:%S\n");
    // The padding value prints in decimal and hex, 65535 as "65535 [0xffff]".
    text.AppendFormat("Spatial Res.: %gmm\nPixel Padding Val: %d [0x%x]\n", spatialResolution, pixelPaddingValue,
                      static_cast<unsigned>(pixelPaddingValue));
    return S_OK;
}

}  // namespace Dicom::DicomSR
