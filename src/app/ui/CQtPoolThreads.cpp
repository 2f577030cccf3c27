// CQtPoolThreads: as many threads as the process can start, up to the most the pool keeps, each made to run a job
// that holds it until the others run too, so that each job needs a thread of its own.
#include "app/ui/CQtPoolThreads.h"

#include <QThreadPool>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace UI {

namespace {

// Where jobs count themselves in and wait until they are let go; once open, it lets every job through at once.
class Gate {
public:
    void ArriveAndWait()
    {
        std::unique_lock lock(mutex_);
        ++arrived_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }

    // Waits until the expected number are in, or until none more came in for the patience; then opens and returns
    // the number in.
    int WaitThenOpen(int expected, std::chrono::milliseconds patience)
    {
        std::unique_lock lock(mutex_);
        while (arrived_ < expected) {
            const int seen = arrived_;
            if (!changed_.wait_for(lock, patience, [this, seen] { return arrived_ != seen; }))
                break;
        }
        OpenLocked();
        return arrived_;
    }

    void Open()
    {
        const std::lock_guard lock(mutex_);
        OpenLocked();
    }

private:
    void OpenLocked()
    {
        open_ = true;
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    bool open_ = false;
};

// How many threads the process can start now, up to wanted: each is started and held until the last could be
// started or could not, and all end before this returns.
int ThreadsToBeHad(int wanted)
{
    Gate gate;
    std::vector<std::thread> probes;
    probes.reserve(static_cast<std::size_t>(std::max(wanted, 0)));
    for (int probe = 0; probe < wanted; ++probe) {
        try {
            probes.emplace_back([&gate] { gate.ArriveAndWait(); });
        } catch (const std::system_error&) {
            break;
        }
    }
    const int started = static_cast<int>(probes.size());
    gate.Open();
    for (std::thread& probe : probes)
        probe.join();
    return started;
}

}  // namespace

void CQtPoolThreads::StartAll()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return;
    StartAll(*pool, std::min(kMostThreads, pool->maxThreadCount()), kPatience);
}

int CQtPoolThreads::StartAll(QThreadPool& pool, int threads, std::chrono::milliseconds patience)
{
    // Read each time a thread waits for work, so it holds for a thread that the pool already runs too once that
    // has run its job below.
    pool.setExpiryTimeout(-1);
    // A thread that fails to start would stay in the pool as a busy one for good: only those that the process
    // can start now are asked for. Another process or thread of the same user may still take one meanwhile.
    const int canBeHad = ThreadsToBeHad(threads + kSpareThreads);
    const int poolThreads = std::min(threads, std::max(canBeHad - kSpareThreads, std::min(canBeHad, 1)));
    if (poolThreads <= 0)
        return 0;
    // Each job below has a thread of the pool, one that ran or one that failed to start, or waits in the queue
    // for a thread that the pool holds; so the pool holds this many threads and, at this most, starts no other.
    pool.setMaxThreadCount(poolThreads);
    // Shared with the jobs, which may still be leaving it, or not have come to it yet, when this function returns.
    const auto gate = std::make_shared<Gate>();
    for (int job = 0; job < poolThreads; ++job)
        pool.start([gate] { gate->ArriveAndWait(); });
    return gate->WaitThenOpen(poolThreads, patience);
}

}  // namespace UI
