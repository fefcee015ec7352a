#pragma once
// What the Casemoor benchmarks report besides benchmark's own timing.

#include <chrono>

namespace casemoor::bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);
// The whole process's peak resident memory so far, in MB.
double peakResidentMb();
// Starts the peak over from what the process holds now (Linux's
// clear_refs), so that what a benchmark built before its run is left out.
void resetPeakResident();

} // namespace casemoor::bench
