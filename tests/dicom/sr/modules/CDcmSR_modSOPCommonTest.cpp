// The SOP Common module: both UIDs required on reading and writing, extract mode, dump.
#include "dicom/sr/modules/CDcmSR_modSOPCommon.h"

#include "ModuleTestData.h"

#include <gtest/gtest.h>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// Class UID used by the read, write and dump tests; the dump test compares its text verbatim, so a
// new value must also go into that expected string.
constexpr const char* kClass = "1.2.840.10008.5.1.4.1.1.88.67";
constexpr const char* kInstance = "1.2.3.4";

// One row of the read table: whether each UID element is added and with what value, the HRESULT
// expected from ReadDataset, and how many elements extract mode leaves in the list.
struct SOPReadCase {
    const char* name;
    bool withClass;
    const char* classValue;
    bool withInstance;
    const char* instanceValue;
    HRESULT result;
    int remaining;  // elements left in the list by extract mode
};

class SOPCommonReadTable : public testing::TestWithParam<SOPReadCase> {};

// Builds a list with (0008,0016) and/or (0008,0018) as UI text, reads it with extract flag 1 and
// checks the result, the stored class UID and the leftover count. The class UID is kept even when
// the instance then fails: in the NoInstance row the read gives E_FAIL but sopClassUID equals
// kClass.
TEST_P(SOPCommonReadTable, RequiresBothUIDsNotEmpty)
{
    const SOPReadCase& c = GetParam();
    CDcmObj_ItemList list;
    if (c.withClass)
        AddText(list, 0x0008, 0x0016, DCMOBJ_VR_UI, c.classValue);
    if (c.withInstance)
        AddText(list, 0x0008, 0x0018, DCMOBJ_VR_UI, c.instanceValue);
    CDcmSR_modSOPCommon module;
    EXPECT_EQ(module.ReadDataset(&list, 1), c.result);
    EXPECT_EQ(module.sopClassUID.str(), c.withClass ? c.classValue : "");
    // The count shows the read order. A missing or empty class (NoClass, EmptyClass) stops the
    // read before the instance is looked for, so its element stays and 1 remains. A found element
    // is removed even when its empty value then fails the read, so EmptyInstance leaves 0.
    EXPECT_EQ(list.GetCount(), c.remaining) << "extract mode deletes every element it found";
}

// The lambda turns each row's name field into the test name, so every name must be a distinct
// identifier that gtest accepts.
INSTANTIATE_TEST_SUITE_P(
    Rows, SOPCommonReadTable,
    testing::Values(SOPReadCase{"Both", true, kClass, true, kInstance, S_OK, 0},
                    SOPReadCase{"NoInstance", true, kClass, false, "", E_FAIL, 0},
                    SOPReadCase{"EmptyInstance", true, kClass, true, "", E_FAIL, 0},
                    SOPReadCase{"NoClass", false, "", true, kInstance, E_FAIL, 1},
                    SOPReadCase{"EmptyClass", true, "", true, kInstance, E_FAIL, 1}),
    [](const testing::TestParamInfo<SOPReadCase>& info) { return std::string(info.param.name); });

// A failed class check happens before the instance is touched: the instance UID set beforehand
// survives, and (0008,0018) is neither read nor extracted.
TEST(SOPCommonRead, MissingClassFailsBeforeTheInstanceIsLookedFor)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0018, DCMOBJ_VR_UI, kInstance);
    CDcmSR_modSOPCommon module;
    module.sopInstanceUID = CString("kept");
    EXPECT_EQ(module.ReadDataset(&list, 1), E_FAIL);
    EXPECT_EQ(module.sopInstanceUID.str(), "kept");
    EXPECT_TRUE(Has(list, 0x0008, 0x0018));
}

// Extract flag 0 reads both UIDs and leaves both elements in place. A null list is refused with
// E_INVALIDARG.
TEST(SOPCommonRead, WithoutExtractTheListStays)
{
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0016, DCMOBJ_VR_UI, kClass);
    AddText(list, 0x0008, 0x0018, DCMOBJ_VR_UI, kInstance);
    CDcmSR_modSOPCommon module;
    EXPECT_EQ(module.ReadDataset(&list, 0), S_OK);
    EXPECT_EQ(module.sopInstanceUID.str(), kInstance);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(module.ReadDataset(nullptr, 1), E_INVALIDARG);
}

// Both UIDs are written as UI elements in tag order, class then instance, and a fresh module reads
// them back unchanged.
TEST(SOPCommonWrite, RoundTripKeepsBothUIDs)
{
    CDcmSR_modSOPCommon module;
    module.sopClassUID = CString(kClass);
    module.sopInstanceUID = CString(kInstance);
    CDcmObj_ItemList list;
    ASSERT_EQ(module.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0008, 0x0016}, {0x0008, 0x0018}}));
    EXPECT_EQ(list.GetHead()->GetVR(), DCMOBJ_VR_UI);
    CDcmSR_modSOPCommon read;
    ASSERT_EQ(read.ReadDataset(&list, 0), S_OK);
    EXPECT_EQ(read.sopClassUID.str(), kClass);
    EXPECT_EQ(read.sopInstanceUID.str(), kInstance);
}

// With append TRUE the existing (0008,0005) stays and the class element is added; the empty
// instance UID then fails before its element is added. After Reset, append FALSE empties the list
// first, and the empty class fails before anything is written, so the list ends empty.
TEST(SOPCommonWrite, EmptyUIDsFailBeforeTheirElement)
{
    CDcmSR_modSOPCommon module;
    module.sopClassUID = CString(kClass);
    CDcmObj_ItemList list;
    AddText(list, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    EXPECT_EQ(module.WriteDataset(&list, TRUE), E_FAIL);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0008, 0x0005}, {0x0008, 0x0016}}));
    module.Reset();
    EXPECT_EQ(module.WriteDataset(&list, FALSE), E_FAIL);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(module.WriteDataset(nullptr, TRUE), E_INVALIDARG);
}

// GetText replaces the string's old content instead of appending to it. Each UID gets its own line
// ending in a newline.
TEST(SOPCommonText, ShowsBothUIDs)
{
    CDcmSR_modSOPCommon module;
    module.sopClassUID = CString(kClass);
    module.sopInstanceUID = CString(kInstance);
    CString text("old");
    EXPECT_EQ(module.GetText(text), S_OK);
    EXPECT_EQ(text.str(), "SOP Class UID: 1.2.840.10008.5.1.4.1.1.88.67\nSOP Instance UID: 1.2.3.4\n");
}

}  // namespace
}  // namespace Dicom::DicomSR
