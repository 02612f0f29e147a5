// The main() of a benchmark program: the runner inside a Qt application of the kind it needs.
#pragma once

#include <benchmark/benchmark.h>

namespace gv::bench {

template <class Application> int runBenchmarks(int argc, char** argv)
{
    Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace gv::bench
