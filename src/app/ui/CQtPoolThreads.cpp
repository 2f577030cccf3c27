// CQtPoolThreads: one job per thread of the global pool, each held until all of them run, so that each needs a
// thread of its own.
#include "app/ui/CQtPoolThreads.h"

#include <QThreadPool>

#include <latch>
#include <memory>

namespace UI {

void CQtPoolThreads::StartAll()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return;
    // Read each time a thread waits for work, so it holds for a thread that the pool already runs too once that
    // has run its job below.
    pool->setExpiryTimeout(-1);
    const int threads = pool->maxThreadCount();
    // Shared with the jobs, which may still be leaving it when this function returns.
    const auto allRunning = std::make_shared<std::latch>(threads + 1);
    for (int job = 0; job < threads; ++job)
        pool->start([allRunning] { allRunning->arrive_and_wait(); });
    allRunning->arrive_and_wait();
}

}  // namespace UI
