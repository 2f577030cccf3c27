// Tests of the SOP class classification.
#include "app/folder/SopClassification.h"

#include <gtest/gtest.h>

namespace {

using namespace FolderManagement;

// One case of the table: name becomes the test's name, uid is passed to ClassifySopClass as it
// stands (empty and null included) and kind is the kind it must report.
struct ClassRow {
    const char* name;
    const char* uid;
    int kind;
};

// Runs once for each row of kClasses, with the row as GetParam().
class ClassifySopClassTest : public ::testing::TestWithParam<ClassRow> {};

TEST_P(ClassifySopClassTest, GivesTheKindOfTheUid)
{
    // kind starts at -1, which no FILE_KIND_ value is expected to be, so a row passes only when
    // ClassifySopClass writes the kind, FILE_KIND_OTHER included, and returns TRUE exactly when
    // that kind is not FILE_KIND_OTHER.
    int kind = -1;
    const BOOL found = ClassifySopClass(GetParam().uid, &kind);
    EXPECT_EQ(kind, GetParam().kind);
    EXPECT_EQ(found, GetParam().kind != FILE_KIND_OTHER ? TRUE : FALSE);
}

// UIDs from PS3.4 Annex B and PS3.6 Annex A.
const ClassRow kClasses[] = {
    {"ComputedRadiography", "1.2.840.10008.5.1.4.1.1.1", FILE_KIND_IMAGE},
    {"DigitalXRayForPresentation", "1.2.840.10008.5.1.4.1.1.1.1", FILE_KIND_IMAGE},
    {"DigitalXRayForProcessing", "1.2.840.10008.5.1.4.1.1.1.1.1", FILE_KIND_IMAGE},
    {"MammographyForPresentation", "1.2.840.10008.5.1.4.1.1.1.2", FILE_KIND_IMAGE},
    {"MammographyForProcessing", "1.2.840.10008.5.1.4.1.1.1.2.1", FILE_KIND_IMAGE},
    {"IntraOralForPresentation", "1.2.840.10008.5.1.4.1.1.1.3", FILE_KIND_IMAGE},
    {"IntraOralForProcessing", "1.2.840.10008.5.1.4.1.1.1.3.1", FILE_KIND_IMAGE},
    {"CT", "1.2.840.10008.5.1.4.1.1.2", FILE_KIND_IMAGE},
    {"EnhancedCT", "1.2.840.10008.5.1.4.1.1.2.1", FILE_KIND_IMAGE},
    {"Ultrasound", "1.2.840.10008.5.1.4.1.1.6.1", FILE_KIND_IMAGE},
    {"UltrasoundMultiFrame", "1.2.840.10008.5.1.4.1.1.3.1", FILE_KIND_IMAGE},
    {"MR", "1.2.840.10008.5.1.4.1.1.4", FILE_KIND_IMAGE},
    {"EnhancedMR", "1.2.840.10008.5.1.4.1.1.4.1", FILE_KIND_IMAGE},
    {"SecondaryCapture", "1.2.840.10008.5.1.4.1.1.7", FILE_KIND_IMAGE},
    {"XRayAngiographic", "1.2.840.10008.5.1.4.1.1.12.1", FILE_KIND_IMAGE},
    {"EnhancedXA", "1.2.840.10008.5.1.4.1.1.12.1.1", FILE_KIND_IMAGE},
    {"XRayRadiofluoroscopic", "1.2.840.10008.5.1.4.1.1.12.2", FILE_KIND_IMAGE},
    {"EnhancedXRF", "1.2.840.10008.5.1.4.1.1.12.2.1", FILE_KIND_IMAGE},
    {"NuclearMedicine", "1.2.840.10008.5.1.4.1.1.20", FILE_KIND_IMAGE},
    {"Dicomdir", "1.2.840.10008.1.3.10", FILE_KIND_DICOMDIR},
    {"BasicTextSR", "1.2.840.10008.5.1.4.1.1.88.11", FILE_KIND_SR},
    {"EnhancedSR", "1.2.840.10008.5.1.4.1.1.88.22", FILE_KIND_SR},
    {"ComprehensiveSR", "1.2.840.10008.5.1.4.1.1.88.33", FILE_KIND_SR},
    {"XRayRadiationDoseSR", "1.2.840.10008.5.1.4.1.1.88.67", FILE_KIND_SR},
    {"KeyObjectSelectionIsInNoTable", "1.2.840.10008.5.1.4.1.1.88.59", FILE_KIND_OTHER},
    {"RetiredUltrasoundIsInNoTable", "1.2.840.10008.5.1.4.1.1.6", FILE_KIND_OTHER},
    {"RetiredUltrasoundMultiFrameIsInNoTable", "1.2.840.10008.5.1.4.1.1.3", FILE_KIND_OTHER},
    {"TrailingBlankIsNoMatch", "1.2.840.10008.5.1.4.1.1.1.1 ", FILE_KIND_OTHER},
    {"PrefixIsNoMatch", "1.2.840.10008.5.1.4.1.1.1.", FILE_KIND_OTHER},
    {"LongerUidIsNoMatch", "1.2.840.10008.5.1.4.1.1.20.1", FILE_KIND_OTHER},
    {"GrayscalePresentationState", "1.2.840.10008.5.1.4.1.1.11.1", FILE_KIND_OTHER},
    {"Empty", "", FILE_KIND_OTHER},
    {"Null", nullptr, FILE_KIND_OTHER},
};

// Each row's name becomes its test name, so names must stay unique and made of letters and digits;
// the rows with a trailing blank, a trailing dot or an extra ".1" require a whole-string match,
// not a prefix match.
INSTANTIATE_TEST_SUITE_P(Tables, ClassifySopClassTest, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<ClassRow>& info) { return info.param.name; });

}  // namespace
