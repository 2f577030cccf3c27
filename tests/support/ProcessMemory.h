// The memory of this process, for the counters of benchmarks.
#pragma once

namespace TestSupport {

// The largest resident size the process has had so far, in MiB (getrusage ru_maxrss). It is counted per
// process: a benchmark that reports it runs in a process of its own.
double PeakResidentMegabytes();

// The resident size now, in MiB (/proc/self/statm).
double ResidentMegabytes();

}  // namespace TestSupport
