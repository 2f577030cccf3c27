// The six modules over the shared real dose report files: reading in extract mode, and writing
// and reading back with the same dumps.
#include "dicom/sr/modules/CDcmSR_modEquipment.h"
#include "dicom/sr/modules/CDcmSR_modGeneralStudy.h"
#include "dicom/sr/modules/CDcmSR_modPatient.h"
#include "dicom/sr/modules/CDcmSR_modSOPCommon.h"
#include "dicom/sr/modules/CDcmSR_modSRDocumentGeneral.h"
#include "dicom/sr/modules/CDcmSR_modSRDocumentSeries.h"

#include "ModuleTestData.h"
#include "SharedTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// The shared folder whose .dcm files feed both the instantiation below and the paths inside the
// test.
const fs::path kDoseReports = SharedData::Folder("dose-reports");

// The six modules in the order in which a report reads and writes them.
struct Modules {
    // Members in reading order; Read, Write and Text all go through them in this same order.
    CDcmSR_modSOPCommon sopCommon;
    CDcmSR_modPatient patient;
    CDcmSR_modGeneralStudy generalStudy;
    CDcmSR_modSRDocumentSeries srDocumentSeries;
    CDcmSR_modEquipment equipment;
    CDcmSR_modSRDocumentGeneral srDocumentGeneral;

    HRESULT Read(CDcmObj_ItemList& list)
    {
        // The braced list evaluates left to right before the loop body runs, so all six reads
        // happen and the loop then returns the first failing result, or S_OK when none fails.
        for (const HRESULT result : {sopCommon.ReadDataset(&list, 1), patient.ReadDataset(&list, 1),
                                     generalStudy.ReadDataset(&list, 1), srDocumentSeries.ReadDataset(&list, 1),
                                     equipment.ReadDataset(&list, 1), srDocumentGeneral.ReadDataset(&list, 1)})
            if (FAILED(result))
                return result;
        return S_OK;
    }

    HRESULT Write(CDcmObj_ItemList& list) const
    {
        // Emptying first makes the list hold only what the six modules write.
        list.RemoveAll();
        // As in Read, every write runs before any result is checked; TRUE is passed to each
        // module's WriteDataset.
        for (const HRESULT result : {sopCommon.WriteDataset(&list, TRUE), patient.WriteDataset(&list, TRUE),
                                     generalStudy.WriteDataset(&list, TRUE), srDocumentSeries.WriteDataset(&list, TRUE),
                                     equipment.WriteDataset(&list, TRUE), srDocumentGeneral.WriteDataset(&list, TRUE)})
            if (FAILED(result))
                return result;
        // The modules append in module order, not tag order; Sort puts the elements in ascending
        // tag order and its result becomes the result of Write.
        return list.Sort();
    }

    // Concatenates the six module texts in module order, so one string comparison covers every
    // module.
    std::string Text() const
    {
        std::string all;
        CString text;
        sopCommon.GetText(text);
        all += text.str();
        patient.GetText(text);
        all += text.str();
        generalStudy.GetText(text);
        all += text.str();
        srDocumentSeries.GetText(text);
        all += text.str();
        equipment.GetText(text);
        all += text.str();
        srDocumentGeneral.GetText(text);
        return all + text.str();
    }
};

// What writing fills in: "UNKNOWN" for the empty identifying texts; the pixel padding value is not written.
void AsWritten(CDcmSR_modEquipment& equipment)
{
    // Writing stores kUnknown for these four texts when they are empty and leaves out the pixel
    // padding value, so the source modules must be adjusted the same way before their text can
    // match the read-back.
    for (CString* text : {&equipment.manufacturer, &equipment.modelName, &equipment.deviceSerialNumber,
                          &equipment.softwareVersions})
        if (text->IsEmpty())
            *text = CDcmSR_modEquipment::kUnknown;
    equipment.pixelPaddingValue = 0;
}

class DoseReportModules : public testing::TestWithParam<std::string> {};

TEST_P(DoseReportModules, ReadInExtractModeAndSurviveARoundTrip)
{
    CDcmObj_ItemList list;
    ASSERT_TRUE(SharedData::IsSharedFile(kDoseReports / GetParam()));
    ASSERT_TRUE(SUCCEEDED(SharedData::ReadDataSet(kDoseReports / GetParam(), list)));
    Modules modules;
    // The argument 1 passed by Read is extract mode: each element a module reads is taken out of
    // the list.
    ASSERT_EQ(modules.Read(list), S_OK);
    EXPECT_FALSE(modules.sopCommon.sopInstanceUID.IsEmpty());
    EXPECT_EQ(modules.srDocumentSeries.modality.str(), "SR");
    EXPECT_NE(modules.srDocumentGeneral.completionFlag, CDcmSR_modSRDocumentGeneral::kFlagNone);
    EXPECT_NE(modules.srDocumentGeneral.verificationFlag, CDcmSR_modSRDocumentGeneral::kFlagNone);
    // These elements, among them the SOP class and instance UIDs, modality and patient's name,
    // must all have been taken out by the read; a failure prints the missing tag in hexadecimal.
    for (const Tag& tag : std::vector<Tag>{{0x0008, 0x0016}, {0x0008, 0x0018}, {0x0008, 0x0060}, {0x0010, 0x0010},
                                           {0x0020, 0x000D}, {0x0020, 0x000E}, {0x0008, 0x0070}, {0x0008, 0x0023},
                                           {0x0008, 0x0033}, {0x0020, 0x0013}, {0x0040, 0xA491}, {0x0040, 0xA493},
                                           {0x0040, 0xA496}, {0x0040, 0xA073}, {0x0040, 0xA370}, {0x0040, 0xA375}})
        EXPECT_FALSE(Has(list, tag.first, tag.second)) << std::hex << tag.first << "," << tag.second;

    CDcmObj_ItemList written;
    ASSERT_EQ(modules.Write(written), S_OK);
    Modules read;
    ASSERT_EQ(read.Read(written), S_OK);
    // An empty list after reading back shows that no module writes an element which no module
    // reads.
    EXPECT_TRUE(written.IsEmpty()) << "every written element is read back";
    AsWritten(modules.equipment);
    // The text after write and read must equal the source text adjusted by AsWritten, so the round
    // trip loses nothing else.
    EXPECT_EQ(read.Text(), modules.Text());
}

INSTANTIATE_TEST_SUITE_P(Files, DoseReportModules, testing::ValuesIn(SharedData::Files("dose-reports", ".dcm")),
                         SharedData::TestName);

}  // namespace
}  // namespace Dicom::DicomSR
