// Tests of the view-update framework: attaching, detaching, update order and failing cores.
#include "app/view/CViewUpdater.h"

#include "app/utility/ResultCodes.h"
#include "app/view/CThumbnailViewCore.h"
#include "app/view/CViewCoreBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ViewManagement::CThumbnailViewCore;
using ViewManagement::CViewCoreBase;
using ViewManagement::CViewUpdater;

// A core that writes every call into a shared log and answers with a preset result.
class RecordingCore : public CViewCoreBase {
public:
    // The log is held by reference and must outlive the core; the fixture declares log before the
    // cores, so it is destroyed last.
    RecordingCore(std::string name, std::vector<std::string>& log, HRESULT answer = S_OK)
        : name_(std::move(name)), log_(log), answer_(answer)
    {
    }
    HRESULT Update(CViewUpdater* updater) override
    {
        // A call without an updater is logged as "(null)" so that the tests can tell it apart from
        // an ordinary update.
        log_.push_back(name_ + (updater ? ".update" : ".update(null)"));
        return answer_;
    }
    HRESULT Clear(bool redraw) override
    {
        log_.push_back(name_ + (redraw ? ".clear(redraw)" : ".clear"));
        return answer_;
    }

private:
    std::string name_;
    std::vector<std::string>& log_;
    // The same preset result is returned by Update and by Clear.
    HRESULT answer_;
};

class ViewUpdaterTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    // Members are destroyed in reverse order, so both cores go before the updater and the log goes
    // last.
    CViewUpdater updater;
    RecordingCore header{"header", log};
    RecordingCore image{"image", log};
};

TEST_F(ViewUpdaterTest, UpdatesAndClearsCoresInAttachOrder)
{
    EXPECT_EQ(updater.AttachView(&header), S_OK);
    EXPECT_EQ(updater.AttachView(&image), S_OK);
    EXPECT_EQ(updater.UpdateViews(), S_OK);
    EXPECT_EQ(updater.ClearViews(true), S_OK);
    EXPECT_EQ(updater.ClearViews(false), S_OK);
    // The log shows the calls made in attach order, and the clear calls pass on the redraw flag.
    const std::vector<std::string> expected = {"header.update",       "image.update", "header.clear(redraw)",
                                               "image.clear(redraw)", "header.clear", "image.clear"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(header.GetUpdater(), &updater);
    EXPECT_EQ(image.GetUpdater(), &updater);
}

TEST_F(ViewUpdaterTest, AttachingTheSameCoreTwiceKeepsItOnce)
{
    updater.AttachView(&header);
    // The second attach still returns S_OK, but the list keeps the core only once.
    EXPECT_EQ(updater.AttachView(&header), S_OK);
    EXPECT_EQ(updater.GetAttachedViews().size(), 1u);
    updater.UpdateViews();
    EXPECT_EQ(log, std::vector<std::string>{"header.update"});
}

TEST_F(ViewUpdaterTest, AttachingOrDetachingNullChangesNothing)
{
    updater.AttachView(&header);
    // A null core is accepted with S_OK and leaves both the list and the core's updater unchanged.
    EXPECT_EQ(updater.AttachView(nullptr), S_OK);
    EXPECT_EQ(updater.DetachView(nullptr), S_OK);
    EXPECT_EQ(updater.GetAttachedViews().size(), 1u);
    EXPECT_EQ(header.GetUpdater(), &updater);
}

TEST_F(ViewUpdaterTest, UpdatingWithoutCoresSucceeds)
{
    EXPECT_EQ(updater.UpdateViews(), S_OK);
    EXPECT_EQ(updater.ClearViews(true), S_OK);
    EXPECT_EQ(updater.DetachAllViews(), S_OK);
    EXPECT_TRUE(log.empty());
}

TEST_F(ViewUpdaterTest, FailingCoreDoesNotStopTheOthers)
{
    // This core answers every call with a failure code; UpdateViews and ClearViews still return
    // S_OK and go on to image.
    RecordingCore failing("failing", log, Utility::E_UNSUPPORTED_UPDATER);
    updater.AttachView(&failing);
    updater.AttachView(&image);
    EXPECT_EQ(updater.UpdateViews(), S_OK);
    EXPECT_EQ(updater.ClearViews(false), S_OK);
    const std::vector<std::string> expected = {"failing.update", "image.update", "failing.clear", "image.clear"};
    EXPECT_EQ(log, expected);
}

TEST_F(ViewUpdaterTest, DetachViewRemovesOneCoreAndIgnoresUnknownOnes)
{
    updater.AttachView(&header);
    updater.AttachView(&image);
    RecordingCore stranger("stranger", log);
    // Detaching a core that was never attached returns S_OK and changes nothing.
    EXPECT_EQ(updater.DetachView(&stranger), S_OK);
    EXPECT_EQ(updater.DetachView(&header), S_OK);
    EXPECT_EQ(header.GetUpdater(), nullptr);
    EXPECT_EQ(image.GetUpdater(), &updater);
    updater.UpdateViews();
    EXPECT_EQ(log, std::vector<std::string>{"image.update"});
}

TEST_F(ViewUpdaterTest, DetachAllViewsLeavesEveryCoreWithoutUpdater)
{
    CThumbnailViewCore first;
    CThumbnailViewCore second;
    updater.AttachView(&first);
    updater.AttachView(&second);
    // A thumbnail core updated without an updater uses the one it is attached to, and fails with
    // E_NO_UPDATER once DetachAllViews has taken it away.
    EXPECT_EQ(first.Update(nullptr), S_OK);
    EXPECT_EQ(updater.DetachAllViews(), S_OK);
    EXPECT_TRUE(updater.GetAttachedViews().empty());
    EXPECT_EQ(first.Update(nullptr), Utility::E_NO_UPDATER);
    EXPECT_EQ(second.Update(nullptr), Utility::E_NO_UPDATER);
}

TEST_F(ViewUpdaterTest, MovingCoresToAnotherUpdater)
{
    CViewUpdater next;
    updater.AttachView(&header);
    updater.AttachView(&image);
    updater.DetachAllViews();
    next.AttachView(&header);
    next.AttachView(&image);
    EXPECT_EQ(header.GetUpdater(), &next);
    // After DetachAllViews the first updater calls no core, so only next adds entries to the log.
    updater.UpdateViews();
    next.UpdateViews();
    EXPECT_EQ(log, (std::vector<std::string>{"header.update", "image.update"}));
}

TEST_F(ViewUpdaterTest, DestroyedUpdaterDoesNotTouchItsCores)
{
    {
        CViewUpdater shortLived;
        shortLived.AttachView(&header);
    }
    // The updater's destructor neither calls the core nor clears it: its updater stays set and the
    // log stays empty.
    EXPECT_NE(header.GetUpdater(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(ViewCoreBaseTest, DetachFromAnotherUpdaterIsRefusedAndKeepsTheUpdater)
{
    CViewUpdater a;
    CViewUpdater b;
    CThumbnailViewCore core;
    a.AttachView(&core);
    // Detaching from an updater the core does not have is refused, while passing null detaches it
    // from its own updater.
    EXPECT_EQ(core.Detach(&b), Utility::E_NO_UPDATER);
    EXPECT_EQ(core.GetUpdater(), &a);
    EXPECT_EQ(core.Detach(nullptr), S_OK);
    EXPECT_EQ(core.GetUpdater(), nullptr);
}

TEST(ViewCoreBaseTest, DetachFromOwnUpdaterSucceeds)
{
    CViewUpdater a;
    CThumbnailViewCore core;
    a.AttachView(&core);
    EXPECT_EQ(core.Detach(&a), S_OK);
    EXPECT_EQ(core.GetUpdater(), nullptr);
}

TEST(ViewCoreBaseTest, SetUpdaterIgnoresNull)
{
    CViewUpdater a;
    CThumbnailViewCore core;
    EXPECT_EQ(core.SetUpdater(&a), S_OK);
    // A null updater is ignored, so the core keeps the updater it already has.
    EXPECT_EQ(core.SetUpdater(nullptr), S_OK);
    EXPECT_EQ(core.GetUpdater(), &a);
}

TEST(ThumbnailViewCoreTest, UpdatesFromAGivenOrAttachedUpdaterOnly)
{
    CViewUpdater a;
    CThumbnailViewCore core;
    // With neither a given nor an attached updater, Update fails; with either one it succeeds,
    // while Activate returns E_FAIL for a thumbnail core.
    EXPECT_EQ(core.Update(nullptr), Utility::E_NO_UPDATER);
    EXPECT_EQ(core.Update(&a), S_OK);
    a.AttachView(&core);
    EXPECT_EQ(core.Update(nullptr), S_OK);
    EXPECT_EQ(core.Activate(), E_FAIL);
    EXPECT_EQ(core.Clear(true), S_OK);
}

}  // namespace
