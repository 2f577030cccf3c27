// CList and CTypedPtrList: POSITION semantics and ownership.
#include "platform/CList.h"
#include "platform/CTypedPtrList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Walks from the head until GetNext leaves the position null.
std::vector<int> Values(const CList<int>& list)
{
    std::vector<int> values;
    for (POSITION position = list.GetHeadPosition(); position;)
        values.push_back(list.GetNext(position));
    return values;
}

// GetNext returns the element at the position and then moves it on; after the last element the
// position becomes null.
TEST(CList, GetNextReturnsThenAdvancesAndEndsNull)
{
    CList<int> list;
    list.AddTail(1);
    list.AddTail(2);
    POSITION position = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(position), 1);
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(list.GetNext(position), 2);
    EXPECT_EQ(position, nullptr);
}

// A POSITION stays usable while other nodes are removed; after removing 2, stepping from the first
// node lands on the third, and the inserts then give 0, 1, 5, 3.
TEST(CList, HandlesStayValidWhenOtherNodesAreRemoved)
{
    CList<int> list;
    const POSITION first = list.AddTail(1);
    const POSITION second = list.AddTail(2);
    const POSITION third = list.AddTail(3);
    list.RemoveAt(second);
    EXPECT_EQ(list.GetAt(first), 1);
    EXPECT_EQ(list.GetAt(third), 3);
    POSITION position = first;
    list.GetNext(position);
    EXPECT_EQ(position, third);
    list.InsertBefore(third, 5);
    list.AddHead(0);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 5, 3}));
    EXPECT_EQ(list.GetCount(), 4);
}

// FindIndex is zero-based and gives null outside 0 to count-1; Find searches onward from the
// position given, so starting after the first 4 reaches the one at index 2.
TEST(CList, FindsByIndexAndValue)
{
    CList<int> list;
    for (int value : {4, 7, 4})
        list.AddTail(value);
    EXPECT_EQ(list.GetAt(list.FindIndex(2)), 4);
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    const POSITION first = list.Find(4);
    POSITION after = first;
    list.GetNext(after);
    EXPECT_EQ(list.Find(4, after), list.FindIndex(2));
    EXPECT_EQ(list.Find(9), nullptr);
}

// alive goes up on construction and down on destruction, so it counts the live objects; the
// destructor is virtual.
struct Counted {
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    virtual ~Counted() { --alive_; }
    int& alive_;
};

// Detach hands ownership back without destroying (alive stays 3), RemoveAt destroys, and the list
// destroys the rest when it goes out of scope.
TEST(CTypedPtrList, OwnsWhatItHoldsUntilDetached)
{
    int alive = 0;
    {
        CTypedPtrList<Counted> list;
        list.AddTail(std::make_unique<Counted>(alive));
        const POSITION middle = list.AddTail(std::make_unique<Counted>(alive));
        list.AddTail(std::make_unique<Counted>(alive));
        EXPECT_EQ(alive, 3);
        std::unique_ptr<Counted> taken = list.Detach(middle);
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(alive, 3);
        taken.reset();
        EXPECT_EQ(alive, 2);
        list.RemoveAt(list.GetHeadPosition());
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

// The head position of an empty list is null, and GetNext on a null position gives nullptr instead
// of dereferencing it.
TEST(CTypedPtrList, GetNextOnANullHandleGivesNull)
{
    CTypedPtrList<int> list;
    POSITION position = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(position), nullptr);
    list.AddTail(std::make_unique<int>(3));
    position = list.GetHeadPosition();
    EXPECT_EQ(*list.GetNext(position), 3);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(list.GetNext(position), nullptr);
}

// SwapObjects exchanges the objects while the nodes keep their positions; FindObject compares
// addresses, so an equal value elsewhere is not found.
TEST(CTypedPtrList, SwapsObjectsBetweenNodesAndFindsByIdentity)
{
    CTypedPtrList<int> list;
    const POSITION a = list.AddTail(std::make_unique<int>(1));
    const POSITION b = list.AddTail(std::make_unique<int>(2));
    int* two = list.GetAt(b);
    list.SwapObjects(a, b);
    EXPECT_EQ(*list.GetAt(a), 2);
    EXPECT_EQ(list.FindObject(two), a);
    int other = 2;
    EXPECT_EQ(list.FindObject(&other), nullptr);
}

}  // namespace
