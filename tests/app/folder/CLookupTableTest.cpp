// Tests of the lookup table that reads as the shared ramp until it is written.
#include "app/folder/CLookupTable.h"

#include <gtest/gtest.h>

namespace {

using FolderManagement::CLookupTable;

TEST(LookupTableTest, ReadsAsTheRampUntilWrittenAndAgainAfterRelease)
{
    CLookupTable table;
    EXPECT_FALSE(table.HoldsEntries());
    EXPECT_EQ(table[0x0000], 0x00);
    EXPECT_EQ(table[0x12FF], 0x12);
    EXPECT_EQ(table[0xFFFF], 0xFF);

    // The first write starts from what the table read as, so a partial write keeps the rest.
    table.Writable()[0x12FF] = 7;
    EXPECT_TRUE(table.HoldsEntries());
    EXPECT_EQ(table[0x12FF], 7);
    EXPECT_EQ(table[0x1300], 0x13);

    CLookupTable other;
    other.CopyFrom(table);
    EXPECT_TRUE(other.HoldsEntries());
    EXPECT_EQ(other[0x12FF], 7);
    EXPECT_EQ(other[0xFFFF], 0xFF);

    table.Release();
    EXPECT_FALSE(table.HoldsEntries());
    EXPECT_EQ(table[0x12FF], 0x12);
    other.CopyFrom(table);
    EXPECT_FALSE(other.HoldsEntries());
    EXPECT_EQ(other[0x12FF], 0x12);
}

}  // namespace
