// Starting a thread pool's threads: on a pool of its own, whose threads other jobs may hold, and on Qt's global
// pool. A start-up that waits for a job that cannot run would wait for ever, so each call runs on a thread of its
// own and fails its test when it has not returned by a deadline.
#include "app/ui/CQtPoolThreads.h"

#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>

namespace {

using UI::CQtPoolThreads;

constexpr std::chrono::seconds kDeadline{10};

// Runs the call on a thread of its own and gives what it returned, or nothing when it has not returned by the
// deadline: the thread is then left as it is and ends with the program.
template <class Call>
std::optional<std::invoke_result_t<Call>> WithinDeadline(Call call)
{
    using Result = std::invoke_result_t<Call>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(call));
    std::future<Result> result = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (result.wait_for(kDeadline) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

// Whether the pool runs a job, started now, by the deadline.
bool RunsAJob(QThreadPool& pool)
{
    auto ran = std::make_shared<std::promise<void>>();
    std::future<void> done = ran->get_future();
    pool.start([ran] { ran->set_value(); });
    return done.wait_for(kDeadline) == std::future_status::ready;
}

int ThreadsOfTheProcess()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

}  // namespace

class CQtPoolThreadsTest : public QObject {
    Q_OBJECT

private:
    // A pool of the test's own; left as it is after a failed test, as a thread may still wait in it, and a
    // pool's end waits for its threads.
    std::unique_ptr<QThreadPool> pool_;
    std::promise<void> releaseBlockers_;
    std::shared_future<void> blockersReleased_;
    bool blockersLetGo_ = false;

    // Has the pool run jobs that hold their threads until the other jobs are let go.
    void Occupy(int threads)
    {
        auto running = std::make_shared<std::atomic<int>>(0);
        for (int job = 0; job < threads; ++job) {
            pool_->start([running, released = blockersReleased_] {
                ++*running;
                released.wait();
            });
        }
        QVERIFY(QTest::qWaitFor([running, threads] { return running->load() == threads; },
                                static_cast<int>(std::chrono::milliseconds(kDeadline).count())));
    }

    void LetBlockersGo()
    {
        if (!blockersLetGo_)
            releaseBlockers_.set_value();
        blockersLetGo_ = true;
    }

private slots:
    void init()
    {
        pool_ = std::make_unique<QThreadPool>();
        releaseBlockers_ = std::promise<void>();
        blockersReleased_ = releaseBlockers_.get_future().share();
        blockersLetGo_ = false;
    }

    void cleanup()
    {
        LetBlockersGo();
        if (QTest::currentTestFailed())
            static_cast<void>(pool_.release());
        pool_.reset();
    }

    // Four threads asked for on a pool that may run some, some of them held by other jobs. The jobs that start
    // the threads and find none free wait in the pool's queue: a start-up that waited until all four ran would
    // wait for ever. It goes on with those that run, keeps four as the pool's most, and leaves no thread held:
    // the pool runs a job at once while a thread is free, and again once the other jobs let theirs go.
    void startsTheThreadsThatCanRun_data()
    {
        QTest::addColumn<int>("poolThreads");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("running");
        QTest::newRow("a free pool of eight") << 8 << 0 << 4;
        QTest::newRow("two of four held") << 4 << 2 << 2;
        QTest::newRow("all four held") << 4 << 4 << 0;
    }

    void startsTheThreadsThatCanRun()
    {
        QFETCH(int, poolThreads);
        QFETCH(int, held);
        QFETCH(int, running);
        pool_->setMaxThreadCount(poolThreads);
        Occupy(held);
        const std::optional<int> started = WithinDeadline(
            [pool = pool_.get()] { return CQtPoolThreads::StartAll(*pool, 4, CQtPoolThreads::kPatience); });
        QVERIFY2(started, "StartAll did not return");
        QCOMPARE(*started, running);
        QCOMPARE(pool_->maxThreadCount(), 4);
        QCOMPARE(pool_->expiryTimeout(), -1);
        if (held < 4)
            QVERIFY(RunsAJob(*pool_));
        LetBlockersGo();
        QVERIFY(RunsAJob(*pool_));
    }

    // Qt's global pool keeps no more than the few threads that drawing uses, whatever the number of cores.
    void theGlobalPoolKeepsAFewThreads()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        const int threadsBefore = ThreadsOfTheProcess();
        const int expected = std::min(CQtPoolThreads::kMostThreads, pool->maxThreadCount());
        QVERIFY2(WithinDeadline([] {
                     CQtPoolThreads::StartAll();
                     return true;
                 }),
                 "StartAll did not return");
        QCOMPARE(pool->maxThreadCount(), expected);
        // Once the thread that made the call has ended.
        QTRY_VERIFY(ThreadsOfTheProcess() - threadsBefore <= expected);
        QVERIFY(RunsAJob(*pool));
    }
};

QTEST_GUILESS_MAIN(CQtPoolThreadsTest)
#include "CQtPoolThreadsTest.moc"
