// The owning memory streams: reads, seeks, writes and who frees the blocks.
#include "codec/CMemBuffCodedInput.h"
#include "codec/CMemBuffCodedOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Bytes(n) holds 1, 2, ..., n, so a byte's value tells its offset: after 6 bytes of Bytes(10) are
// read, the next byte is 7.
std::vector<BYTE> Bytes(int count)
{
    std::vector<BYTE> bytes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<BYTE>(i + 1);
    }
    return bytes;
}

TEST(CMemBuffCodedInput, OpenCopiesTheCallersBytes)
{
    std::vector<BYTE> data = Bytes(10);
    CMemBuffCodedInput input;
    ASSERT_EQ(input.Open(data.data(), 10), 0);
    // The caller's vector is changed after Open, yet the read below still yields 1 and GetBuffer's
    // block differs from data.data(), so Open worked from its own copy.
    data[0] = 99;
    BYTE first = 0;
    int read = 0;
    EXPECT_EQ(input.Read(&first, 1, read), 0);
    EXPECT_EQ(first, 1);
    BYTE* block = nullptr;
    input.GetBuffer(block);
    EXPECT_NE(block, data.data());
}

TEST(CMemBuffCodedInput, ReadPastTheEndCopiesWhatRemainsAndReportsBufferTooSmall)
{
    const std::vector<BYTE> data = Bytes(10);
    CMemBuffCodedInput input;
    ASSERT_EQ(input.Open(data.data(), 10), 0);
    std::vector<BYTE> out(10);
    int read = 0;
    ASSERT_EQ(input.Read(out.data(), 6, read), 0);
    // With 6 of 10 bytes read, asking for 10 copies only the last 4 (7 to 10), returns -4 and
    // leaves the position at the end, 10.
    EXPECT_EQ(input.Read(out.data(), 10, read), -4);
    EXPECT_EQ(read, 4);
    EXPECT_EQ(out[0], 7);
    int position = 0;
    input.TellPos(position);
    EXPECT_EQ(position, 10);
    EXPECT_EQ(input.GetSize(), 10);
}

// from is how many bytes are read before Seek, offset and origin go to Seek, and result and
// position are what Seek and TellPos must then report.
struct SeekCase {
    int from;
    long offset;
    int origin;
    int result;
    int position;
};

class CMemBuffCodedInputSeek : public testing::TestWithParam<SeekCase> {};

TEST_P(CMemBuffCodedInputSeek, StaysInsideTheBlock)
{
    const SeekCase& c = GetParam();
    const std::vector<BYTE> data = Bytes(10);
    CMemBuffCodedInput input;
    ASSERT_EQ(input.Open(data.data(), 10), 0);
    std::vector<BYTE> skipped(10);
    int read = 0;
    // Reading c.from bytes sets the starting position; every case starts at 6.
    input.Read(skipped.data(), c.from, read);
    EXPECT_EQ(input.Seek(c.offset, c.origin), c.result);
    int position = 0;
    input.TellPos(position);
    EXPECT_EQ(position, c.position);
}

// From 6, offset 3 reaches 9, the last byte, but offset 4 would reach 10 and is refused; each
// refused seek leaves the position at 6.
INSTANTIATE_TEST_SUITE_P(Cases, CMemBuffCodedInputSeek,
                         testing::Values(SeekCase{6, 4, 1, -4, 6},    // exactly to the end is refused
                                         SeekCase{6, 3, 1, 0, 9},     // to the last byte
                                         SeekCase{6, -7, 1, -4, 6},   // before the start
                                         SeekCase{6, -6, 1, 0, 0},    // back to the start
                                         SeekCase{6, 1, 0, -1, 6}));  // only from the current position

TEST(CMemBuffCodedInput, CloseForgetsTheBlock)
{
    const std::vector<BYTE> data = Bytes(4);
    CMemBuffCodedInput input;
    ASSERT_EQ(input.Open(data.data(), 4), 0);
    EXPECT_EQ(input.Close(), 0);
    // Seeded non-null so the check below shows GetBuffer wrote nullptr rather than leaving the
    // pointer as it was.
    BYTE* block = reinterpret_cast<BYTE*>(1);
    input.GetBuffer(block);
    EXPECT_EQ(block, nullptr);
    EXPECT_TRUE(input.Remaining().empty());
    EXPECT_EQ(input.CMemBuffInput::Open("name"), -1);
}

TEST(CMemBuffCodedOutput, WritesUpToTheBlockSize)
{
    CMemBuffCodedOutput output;
    ASSERT_EQ(output.Alloc(6), 0);
    const std::vector<BYTE> data = Bytes(4);
    int written = 0;
    EXPECT_EQ(output.Write(data.data(), 4, written), 0);
    // The first write filled 4 of 6 bytes, so the second writes only 1, 2, returns -4, and the
    // size stays 6.
    EXPECT_EQ(output.Write(data.data(), 4, written), -4);
    EXPECT_EQ(written, 2);
    EXPECT_EQ(output.GetSize(), 6);
    BYTE* block = nullptr;
    output.GetBuffer(block);
    EXPECT_EQ(std::vector<BYTE>(block, block + 6), (std::vector<BYTE>{1, 2, 3, 4, 1, 2}));
}

TEST(CMemBuffCodedOutput, AllocOfNothingLeavesNoBlock)
{
    CMemBuffCodedOutput output;
    ASSERT_EQ(output.Alloc(6), 0);
    // Alloc(0) after Alloc(6) leaves no block at all, so even a one-byte write fails with -4.
    ASSERT_EQ(output.Alloc(0), 0);
    BYTE* block = reinterpret_cast<BYTE*>(1);
    output.GetBuffer(block);
    EXPECT_EQ(block, nullptr);
    int written = 0;
    const BYTE byte = 1;
    EXPECT_EQ(output.Write(&byte, 1, written), -4);
}

}  // namespace
