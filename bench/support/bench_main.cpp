/*
 * Sets an offscreen platform and the built data folder only when the environment leaves them
 * empty, then makes the QApplication and runs the benchmarks. The registered closers run, in
 * registration order, before benchmark shutdown and before the application object ends at return.
 */
#include "bench_main.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <vector>

namespace casemoor::bench {

namespace {

std::vector<std::function<void()>>& closers()
{
    static std::vector<std::function<void()>> list;
    return list;
}

} // namespace

void closeAfterBenchmarks(std::function<void()> close)
{
    closers().push_back(std::move(close));
}

} // namespace casemoor::bench

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("CASEMOOR_DATA_DIR"))
        qputenv("CASEMOOR_DATA_DIR", CASEMOOR_BENCH_DATA_DIR);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& close : casemoor::bench::closers())
        close();
    benchmark::Shutdown();
    return 0;
}
