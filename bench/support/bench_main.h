#pragma once
// The shared main of the Casemoor benchmarks: an offscreen application on the
// built data folder (unless CASEMOOR_DATA_DIR names another), then every
// registered benchmark.

#include <functional>

namespace casemoor::bench {

// Runs `close` after the benchmarks, while the application object still
// exists (for what holds a database connection or a window).
void closeAfterBenchmarks(std::function<void()> close);

} // namespace casemoor::bench
