// The stream reader's debug output: with VELTRASCOPE_DEBUG set, a failed read names its offset and tag.
#include "DicomBytes.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Dicom::DicomObjects {
namespace {

using Testing::DicomBytes;

// Captures the debug output and sets or clears VELTRASCOPE_DEBUG while the test runs.
class StreamReaderDebug : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* value = std::getenv(kVariable))
            previousValue_ = value;
        previousSink_ = PlatformSinks::SetDebugSink([this](const std::string& text) { debug_ += text; });
    }
    void TearDown() override
    {
        PlatformSinks::SetDebugSink(previousSink_);
        if (previousValue_)
            ::setenv(kVariable, previousValue_->c_str(), 1);
        else
            ::unsetenv(kVariable);
    }

    HRESULT Read(DicomBytes bytes)
    {
        BYTE* cursor = bytes.Bytes().data();
        int position = 0;
        UINT remaining = static_cast<UINT>(bytes.Size());
        CDcmObj_ItemList list;
        return list.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE);
    }

    static constexpr const char* kVariable = "VELTRASCOPE_DEBUG";
    std::string debug_;

private:
    std::optional<std::string> previousValue_;
    PlatformSinks::DebugSink previousSink_;
};

struct DebugCase {
    const char* label;
    DicomBytes bytes;
    const char* offsetAndTag;
    const char* found;
};

class StreamReaderDebugMessage : public StreamReaderDebug, public testing::WithParamInterface<DebugCase> {};

TEST_P(StreamReaderDebugMessage, NamesTheOffsetTagAndWhatItFound)
{
    ::setenv(kVariable, "1", 1);
    EXPECT_EQ(Read(GetParam().bytes), E_FAIL);
    EXPECT_NE(debug_.find(GetParam().offsetAndTag), std::string::npos) << debug_;
    EXPECT_NE(debug_.find(GetParam().found), std::string::npos) << debug_;
}

// Offsets count from the start of the bytes: an explicit VR element with a 16-bit length has an 8-byte
// header, one with a 32-bit length a 12-byte header.
INSTANTIATE_TEST_SUITE_P(
    Streams, StreamReaderDebugMessage,
    testing::Values(
        // The value starts after the 12-byte header and claims 100 bytes where 5 remain.
        DebugCase{"ValueLongerThanTheStream", DicomBytes().LongHeader(0x0008, 0x1030, "UT", 100).Raw("short"),
                  "offset 12, tag (0008,1030)", "a length of 100 bytes"},
        // A 12-byte element, then a sequence whose content at offset 24 is an element instead of an item.
        DebugCase{"SequenceContentIsNotItems",
                  DicomBytes()
                      .Short(0x0010, 0x0010, "PN", "Doe ")
                      .LongHeader(0x0008, 0x1115, "SQ", 10)
                      .Short(0x0008, 0x0060, "CS", "CT"),
                  "offset 24, tag (0008,1115)", "the tag (0008,0060)"},
        // A 10-byte element, then 6 bytes of a header that needs 8.
        DebugCase{"TruncatedElementHeader",
                  DicomBytes().Short(0x0008, 0x0060, "CS", "CT").U16(0x0010).U16(0x0010).Raw("PN"),
                  "offset 10, tag (0010,0010)", "6 bytes left"}),
    [](const testing::TestParamInfo<DebugCase>& info) { return info.param.label; });

TEST_F(StreamReaderDebug, SaysNothingWithoutTheVariable)
{
    ::unsetenv(kVariable);
    EXPECT_EQ(Read(DicomBytes().LongHeader(0x0008, 0x1030, "UT", 100).Raw("short")), E_FAIL);
    EXPECT_EQ(debug_, "");
}

}  // namespace
}  // namespace Dicom::DicomObjects
