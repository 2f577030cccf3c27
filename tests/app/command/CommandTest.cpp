// Tests of the command objects: type numbers, defaults and clones.
#include "app/command/CCmdBase.h"
#include "app/command/CCmdCine.h"
#include "app/command/CCmdLut.h"
#include "app/command/CCmdOpenFolder.h"
#include "app/command/CCmdSelectDdirRecord.h"
#include "app/command/CCmdSelectFile.h"
#include "app/command/CCmdShow.h"
#include "app/command/CCmdZoom.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using namespace Command;

struct TypeRow {
    const char* name;
    // make builds a fresh command of one concrete class, so each run tests its own object.
    std::function<std::unique_ptr<CCmdBase>()> make;
    int type;
};

class CommandTypeTest : public ::testing::TestWithParam<TypeRow> {};

TEST_P(CommandTypeTest, CarriesItsTypeNumberIntoItsClone)
{
    const std::unique_ptr<CCmdBase> command = GetParam().make();
    EXPECT_EQ(command->GetType(), GetParam().type);
    const std::unique_ptr<CCmdBase> clone = command->Clone();
    EXPECT_EQ(clone->GetType(), GetParam().type);
    // typeid of a dereferenced polymorphic object gives its dynamic class, so the clone must be
    // the same derived class, not just a CCmdBase.
    EXPECT_EQ(typeid(*clone), typeid(*command));
    EXPECT_NE(clone.get(), command.get());
}

// Each instance of this template converts to the std::function in TypeRow, giving one factory per
// command class.
template <class T>
std::unique_ptr<CCmdBase> Make()
{
    return std::make_unique<T>();
}

// The type numbers run from 1 to 7, one per command class.
const TypeRow kTypes[] = {
    {"OpenFolder", Make<CCmdOpenFolder>, 1}, {"SelectFile", Make<CCmdSelectFile>, 2},
    {"Zoom", Make<CCmdZoom>, 3},             {"Cine", Make<CCmdCine>, 4},
    {"Lut", Make<CCmdLut>, 5},               {"Show", Make<CCmdShow>, 6},
    {"SelectDdirRecord", Make<CCmdSelectDdirRecord>, 7},
};

INSTANTIATE_TEST_SUITE_P(AllCommands, CommandTypeTest, ::testing::ValuesIn(kTypes),
                         [](const ::testing::TestParamInfo<TypeRow>& info) { return info.param.name; });

TEST(CommandDefaultsTest, FieldsStartAtTheirDefaults)
{
    const CCmdOpenFolder open;
    EXPECT_TRUE(open.folder.IsEmpty());
    EXPECT_TRUE(open.file.IsEmpty());
    EXPECT_EQ(open.notifyThreadId, 0u);
    EXPECT_EQ(open.notifyMessage, 0u);
    EXPECT_EQ(CCmdSelectFile().fileId, 0);
    EXPECT_EQ(CCmdZoom().operation, CCmdZoom::kFit);
    EXPECT_DOUBLE_EQ(CCmdZoom().value, 100.0);
    EXPECT_EQ(CCmdShow().what, 0);
    EXPECT_EQ(CCmdSelectDdirRecord().operation, 0);
    EXPECT_EQ(CCmdSelectDdirRecord().item, 0);
}

// value stays 300 after the operation changes, so that default does not depend on the operation.
TEST(CommandDefaultsTest, CineWithOnlyItsOperationSetCarriesThePeriod300)
{
    CCmdCine cine;
    EXPECT_EQ(cine.operation, CCmdCine::kNext);
    cine.operation = CCmdCine::kPlay;
    EXPECT_EQ(cine.value, 300);
}

TEST(CommandDefaultsTest, DefaultLutIsAResetWithTheFullWidth)
{
    const CCmdLut lut;
    EXPECT_EQ(lut.operation, CCmdLut::kReset);
    EXPECT_EQ(lut.level, 0);
    EXPECT_EQ(lut.width, 65536);
}

// Destroying the original before reading the clone shows that the clone holds its own copies of
// the strings and numbers.
TEST(CommandCloneTest, OpenFolderCloneOutlivesTheOriginal)
{
    auto original = std::make_unique<CCmdOpenFolder>();
    original->folder = "/data/study";
    original->file = "image.dcm";
    original->notifyThreadId = 42;
    original->notifyMessage = 0x465;
    const std::unique_ptr<CCmdBase> clone = original->Clone();
    original.reset();
    const auto& copy = dynamic_cast<const CCmdOpenFolder&>(*clone);
    EXPECT_EQ(copy.folder, "/data/study");
    EXPECT_EQ(copy.file, "image.dcm");
    EXPECT_EQ(copy.notifyThreadId, 42u);
    EXPECT_EQ(copy.notifyMessage, 0x465u);
}

// Each clone is checked against values unlike its defaults, so a field left at its default would
// show.
TEST(CommandCloneTest, ClonesCopyEveryField)
{
    CCmdSelectFile select;
    select.fileId = 1234;
    EXPECT_EQ(dynamic_cast<CCmdSelectFile&>(*select.Clone()).fileId, 1234);

    CCmdZoom zoom;
    zoom.operation = CCmdZoom::kLess;
    zoom.value = 12.5;
    const auto zoomClone = zoom.Clone();
    EXPECT_EQ(dynamic_cast<CCmdZoom&>(*zoomClone).operation, CCmdZoom::kLess);
    EXPECT_DOUBLE_EQ(dynamic_cast<CCmdZoom&>(*zoomClone).value, 12.5);

    CCmdCine cine;
    cine.operation = CCmdCine::kSetPeriod;
    cine.value = 200;
    const auto cineClone = cine.Clone();
    EXPECT_EQ(dynamic_cast<CCmdCine&>(*cineClone).operation, CCmdCine::kSetPeriod);
    EXPECT_EQ(dynamic_cast<CCmdCine&>(*cineClone).value, 200);

    CCmdLut lut;
    lut.operation = CCmdLut::kSet;
    lut.level = 1000;
    lut.width = 400;
    const auto lutClone = lut.Clone();
    EXPECT_EQ(dynamic_cast<CCmdLut&>(*lutClone).operation, CCmdLut::kSet);
    EXPECT_EQ(dynamic_cast<CCmdLut&>(*lutClone).level, 1000);
    EXPECT_EQ(dynamic_cast<CCmdLut&>(*lutClone).width, 400);

    CCmdShow show;
    show.what = 3;
    EXPECT_EQ(dynamic_cast<CCmdShow&>(*show.Clone()).what, 3);

    CCmdSelectDdirRecord record;
    record.operation = CCmdSelectDdirRecord::kTreeItem;
    record.item = 17;
    const auto recordClone = record.Clone();
    EXPECT_EQ(dynamic_cast<CCmdSelectDdirRecord&>(*recordClone).operation, CCmdSelectDdirRecord::kTreeItem);
    EXPECT_EQ(dynamic_cast<CCmdSelectDdirRecord&>(*recordClone).item, 17);
}

}  // namespace
