#pragma once
// A benchmark program's main for scenes kept in a function's static: the scene
// goes before the program's statics do. A plug-in's generator table, made
// while the scene was built, is gone by the time the scene's holder would be.
#include <benchmark/benchmark.h>

#include <functional>

namespace kxtest {

inline int RunBenchmarksThen(int argc, char** argv, const std::function<void()>& last)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    last();
    benchmark::Shutdown();
    return 0;
}

} // namespace kxtest
