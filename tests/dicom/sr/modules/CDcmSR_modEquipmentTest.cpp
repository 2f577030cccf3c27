// The General Equipment module: "UNKNOWN" for the identifying texts, spatial resolution, last
// calibration, pixel padding value, round trip and dump.
#include "dicom/sr/modules/CDcmSR_modEquipment.h"

#include "ModuleTestData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// The four identifying texts that every write in these tests emits, in this order, even when the
// module holds nothing for them.
constexpr Tag kManufacturer{0x0008, 0x0070};
constexpr Tag kModel{0x0008, 0x1090};
constexpr Tag kSerial{0x0018, 0x1000};
constexpr Tag kSoftware{0x0018, 0x1020};

// Appends one element for each attribute of the module, in ascending tag order. The calibration
// date and time are separate DA and TM elements that the module joins into one lastCalibration.
// The padding bytes FF FF read little endian as 65535.
void AddFullEquipment(CDcmObj_ItemList& list)
{
    AddText(list, 0x0008, 0x0070, DCMOBJ_VR_LO, "Maker");
    AddText(list, 0x0008, 0x0080, DCMOBJ_VR_LO, "Hospital");
    AddText(list, 0x0008, 0x0081, DCMOBJ_VR_ST, "Street 1");
    AddText(list, 0x0008, 0x1010, DCMOBJ_VR_SH, "Station");
    AddText(list, 0x0008, 0x1040, DCMOBJ_VR_LO, "Radiology");
    AddText(list, 0x0008, 0x1090, DCMOBJ_VR_LO, "Model X");
    AddText(list, 0x0018, 0x1000, DCMOBJ_VR_LO, "SN-7");
    AddText(list, 0x0018, 0x1008, DCMOBJ_VR_LO, "G1");
    AddText(list, 0x0018, 0x1020, DCMOBJ_VR_LO, "V2.1");
    AddText(list, 0x0018, 0x1050, DCMOBJ_VR_DS, "0.1");
    AddText(list, 0x0018, 0x1200, DCMOBJ_VR_DA, "20150101");
    AddText(list, 0x0018, 0x1201, DCMOBJ_VR_TM, "083000");
    AddBytes(list, 0x0028, 0x0120, DCMOBJ_VR_US, {0xFF, 0xFF});
}

// Reading with 1 extracts: every element the module takes is removed, so the list ends empty, and
// a null list is rejected with E_INVALIDARG.
TEST(EquipmentRead, ReadsEveryAttributeAndExtractsThem)
{
    CDcmObj_ItemList list;
    AddFullEquipment(list);
    CDcmSR_modEquipment module;
    EXPECT_EQ(module.ReadDataset(&list, 1), S_OK);
    EXPECT_EQ(module.manufacturer.str(), "Maker");
    EXPECT_EQ(module.institutionName.str(), "Hospital");
    EXPECT_EQ(module.institutionAddress.str(), "Street 1");
    EXPECT_EQ(module.stationName.str(), "Station");
    EXPECT_EQ(module.institutionalDepartmentName.str(), "Radiology");
    EXPECT_EQ(module.modelName.str(), "Model X");
    EXPECT_EQ(module.deviceSerialNumber.str(), "SN-7");
    EXPECT_EQ(module.gantryID.str(), "G1");
    EXPECT_EQ(module.softwareVersions.str(), "V2.1");
    // The value is held at single precision, so 0.1 comes back as the float 0.1F widened to
    // double, which is not equal to the double literal 0.1.
    EXPECT_EQ(module.spatialResolution, static_cast<double>(0.1F));
    EXPECT_EQ(module.lastCalibration.Format("%Y%m%d%H%M%S").str(), "20150101083000");
    EXPECT_EQ(module.pixelPaddingValue, 65535);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(module.ReadDataset(nullptr, 1), E_INVALIDARG);
}

// One row: value is the DS text put into the list, read is the expected spatialResolution, and
// written is the expected DS text after writing.
struct ResolutionCase {
    const char* name;
    const char* value;  // null: absent
    double read;
    const char* written;  // null: not written
};

class EquipmentResolutionTable : public testing::TestWithParam<ResolutionCase> {};

// Presetting 7.0 shows that every row sets the field, so absent, empty or unparsable text gives 0.
// Reading with 0 leaves the element in the list, yet rows with no written text expect no 0018,1050
// afterwards, so writing without append drops what the list held. A zero resolution is not
// written.
TEST_P(EquipmentResolutionTable, ReadsASinglePrecisionNumberAndWritesItWhenNotZero)
{
    const ResolutionCase& c = GetParam();
    CDcmObj_ItemList list;
    if (c.value)
        AddText(list, 0x0018, 0x1050, DCMOBJ_VR_DS, c.value);
    CDcmSR_modEquipment module;
    module.spatialResolution = 7.0;
    module.ReadDataset(&list, 0);
    EXPECT_EQ(module.spatialResolution, c.read);
    module.WriteDataset(&list, FALSE);
    EXPECT_EQ(Has(list, 0x0018, 0x1050), c.written != nullptr);
    if (c.written) {
        EXPECT_EQ(ValueOf(list, 0x0018, 0x1050), c.written);
    }
}

// A multi-valued "0.25\0.5" keeps only its first value, 0.25, which is exact in single precision
// and so equals the double. "inf" and "nan" are refused like "abc" and read as 0, so none of them
// is written.
INSTANTIATE_TEST_SUITE_P(
    Rows, EquipmentResolutionTable,
    testing::Values(ResolutionCase{"Tenth", "0.1", static_cast<double>(0.1F), "0.1"},
                    ResolutionCase{"RowAndColumn", "0.25\\0.5", 0.25, "0.25"},
                    ResolutionCase{"NotANumber", "abc", 0.0, nullptr},
                    ResolutionCase{"Empty", "", 0.0, nullptr},
                    ResolutionCase{"Absent", nullptr, 0.0, nullptr},
                    ResolutionCase{"Infinite", "inf", 0.0, nullptr},
                    ResolutionCase{"NaN", "nan", 0.0, nullptr}),
    [](const testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.name); });

// One row: the calibration to write, the exact tags expected after writing into an empty list, and
// the expected text of 0018,1201, empty in the rows that expect no time element.
struct CalibrationCase {
    const char* name;
    COleDateTime calibration;
    std::vector<Tag> tags;
    const char* time;
};

class EquipmentCalibrationTable : public testing::TestWithParam<CalibrationCase> {};

// The date is written whenever the calibration is not null, and the time only when it is not
// exactly midnight; one second past midnight is enough to write "000001".
TEST_P(EquipmentCalibrationTable, WritesTheDateWhenPresentAndTheTimeWhenNotMidnight)
{
    const CalibrationCase& c = GetParam();
    CDcmSR_modEquipment module;
    module.lastCalibration = c.calibration;
    CDcmObj_ItemList list;
    module.WriteDataset(&list, FALSE);
    EXPECT_EQ(Tags(list), c.tags);
    EXPECT_EQ(ValueOf(list, 0x0018, 0x1201), c.time);
}

// A default COleDateTime is a valid zero date, not an absent one, so the null status has to be set
// for the row that writes no calibration.
COleDateTime NullCalibration()
{
    COleDateTime dateTime;
    dateTime.SetStatus(COleDateTime::null);
    return dateTime;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EquipmentCalibrationTable,
    testing::Values(CalibrationCase{"Absent", NullCalibration(), {kManufacturer, kModel, kSerial, kSoftware}, ""},
                    CalibrationCase{"Midnight",
                                    COleDateTime(2015, 1, 1, 0, 0, 0),
                                    {kManufacturer, kModel, kSerial, kSoftware, {0x0018, 0x1200}},
                                    ""},
                    CalibrationCase{"HalfPastEight",
                                    COleDateTime(2015, 1, 1, 8, 30, 0),
                                    {kManufacturer, kModel, kSerial, kSoftware, {0x0018, 0x1200}, {0x0018, 0x1201}},
                                    "083000"},
                    CalibrationCase{"OneSecondPastMidnight",
                                    COleDateTime(2015, 1, 1, 0, 0, 1),
                                    {kManufacturer, kModel, kSerial, kSoftware, {0x0018, 0x1200}, {0x0018, 0x1201}},
                                    "000001"}),
    [](const testing::TestParamInfo<CalibrationCase>& info) { return std::string(info.param.name); });

// Runs a check with a comma-decimal process locale when the machine has one.
class EquipmentCommaLocale : public testing::Test {
protected:
    // The current locale name is copied into a string before switching, since the pointer
    // setlocale returns may be overwritten by the next call. Two common spellings of the German
    // locale are tried, and the test is skipped when neither exists.
    void SetUp() override
    {
        previous_ = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
            GTEST_SKIP() << "no de_DE locale on this machine";
    }
    // Restores the saved locale so later tests run under the locale they started with.
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

// Under a comma decimal separator, the DS text is still parsed and written with a point, and the
// dump shows "2.5mm", not "2,5mm".
TEST_F(EquipmentCommaLocale, SpatialResolutionKeepsTheDecimalPoint)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0018, 0x1050, DCMOBJ_VR_DS, "2.5");
    CDcmSR_modEquipment module;
    module.ReadDataset(&list, 1);
    EXPECT_EQ(module.spatialResolution, 2.5);
    module.WriteDataset(&list, FALSE);
    EXPECT_EQ(ValueOf(list, 0x0018, 0x1050), "2.5");
    CString text;
    module.GetText(text);
    EXPECT_NE(text.Find("Spatial Res.: 2.5mm\n"), -1) << text.str();
}

// Append TRUE keeps the element already in the list at its head. The four identifying texts are
// written as LO "UNKNOWN", while manufacturer stays empty in the module and the dump shows an
// empty value.
TEST(EquipmentWrite, EmptyIdentifyingTextsAreWrittenAsUnknownAndStayEmpty)
{
    CDcmSR_modEquipment module;
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0016, DCMOBJ_VR_UI, "1.2");
    EXPECT_EQ(module.WriteDataset(&list, TRUE), S_OK);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0008, 0x0016}, kManufacturer, kModel, kSerial, kSoftware}));
    for (const Tag& tag : {kManufacturer, kModel, kSerial, kSoftware}) {
        EXPECT_EQ(ValueOf(list, tag.first, tag.second), "UNKNOWN");
        EXPECT_EQ(FindTag(list, tag.first, tag.second)->GetVR(), DCMOBJ_VR_LO);
    }
    EXPECT_TRUE(module.manufacturer.IsEmpty());
    CString text;
    module.GetText(text);
    EXPECT_NE(text.Find("Manufacturer: \n"), -1) << text.str();
    EXPECT_EQ(module.WriteDataset(nullptr, TRUE), E_INVALIDARG);
}

// The value comes from the first two bytes, low byte first, so 34 12 99 gives 0x1234 and the third
// byte is ignored; a single byte gives 0.
TEST(EquipmentPixelPadding, ReadsTwoLittleEndianBytesAndIsNeverWritten)
{
    CDcmObj_ItemList list;
    AddBytes(list, 0x0028, 0x0120, DCMOBJ_VR_US, {0x34, 0x12, 0x99});
    CDcmSR_modEquipment module;
    module.ReadDataset(&list, 0);
    EXPECT_EQ(module.pixelPaddingValue, 0x1234);
    CDcmObj_ItemList shortValue;
    AddBytes(shortValue, 0x0028, 0x0120, DCMOBJ_VR_US, {0x34});
    module.ReadDataset(&shortValue, 0);
    EXPECT_EQ(module.pixelPaddingValue, 0);

    // Even 65535 is not written, so reading the written list back resets the field to 0.
    module.pixelPaddingValue = 65535;
    CDcmObj_ItemList written;
    module.WriteDataset(&written, FALSE);
    EXPECT_FALSE(Has(written, 0x0028, 0x0120));
    module.ReadDataset(&written, 1);
    EXPECT_EQ(module.pixelPaddingValue, 0);
}

// Everything written reads back identically and the read extracts all of it; only the pixel
// padding value is lost, since it is never written.
TEST(EquipmentWrite, RoundTripKeepsEveryFieldButThePixelPaddingValue)
{
    CDcmObj_ItemList source;
    AddFullEquipment(source);
    CDcmSR_modEquipment module;
    module.ReadDataset(&source, 0);
    CDcmObj_ItemList written;
    ASSERT_EQ(module.WriteDataset(&written, FALSE), S_OK);
    CDcmSR_modEquipment read;
    read.ReadDataset(&written, 1);
    EXPECT_TRUE(written.IsEmpty());
    EXPECT_EQ(read.manufacturer.str(), "Maker");
    EXPECT_EQ(read.institutionName.str(), "Hospital");
    EXPECT_EQ(read.institutionAddress.str(), "Street 1");
    EXPECT_EQ(read.stationName.str(), "Station");
    EXPECT_EQ(read.institutionalDepartmentName.str(), "Radiology");
    EXPECT_EQ(read.modelName.str(), "Model X");
    EXPECT_EQ(read.deviceSerialNumber.str(), "SN-7");
    EXPECT_EQ(read.gantryID.str(), "G1");
    EXPECT_EQ(read.softwareVersions.str(), "V2.1");
    EXPECT_EQ(read.spatialResolution, module.spatialResolution);
    EXPECT_EQ(read.lastCalibration, module.lastCalibration);
    EXPECT_EQ(read.pixelPaddingValue, 0);
}

// The dump order differs from the tag order: the institution lines come first and the gantry after
// the software version. The calibration shows as day.month.year with seconds, and the padding
// value in decimal and hexadecimal.
TEST(EquipmentText, ShowsEveryLine)
{
    CDcmObj_ItemList list;
    AddFullEquipment(list);
    CDcmSR_modEquipment module;
    module.ReadDataset(&list, 0);
    CString text;
    EXPECT_EQ(module.GetText(text), S_OK);
    EXPECT_EQ(text.str(), "Inst. Name: Hospital\nInst. Addr: Street 1\nInst. Dep. Name: Radiology\nStation Name: Station\n"
                          "Manufacturer: Maker\nModel: Model X\nSerial N.: SN-7\nS/W Ver.: V2.1\nGantry ID: G1\n"
                          "Last Calibration: 01.01.2015 08:30:00\n"
                          "Spatial Res.: 0.1mm\nPixel Padding Val: 65535 [0xffff]\n");
}

// Reading an empty list clears the earlier "old" manufacturer. A null calibration prints its label
// with no trailing space, and a zero resolution and padding value are still printed.
TEST(EquipmentText, WithoutAnyAttributeShowsTheBareLabels)
{
    CDcmObj_ItemList list;
    CDcmSR_modEquipment module;
    module.manufacturer = "old";
    module.ReadDataset(&list, 1);
    CString text;
    module.GetText(text);
    EXPECT_EQ(text.str(), "Inst. Name: \nInst. Addr: \nInst. Dep. Name: \nStation Name: \n"
                          "Manufacturer: \nModel: \nSerial N.: \nS/W Ver.: \nGantry ID: \n"
                          "Last Calibration:\n"
                          "Spatial Res.: 0mm\nPixel Padding Val: 0 [0x0]\n");
}

}  // namespace
}  // namespace Dicom::DicomSR
