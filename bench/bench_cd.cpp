// Filled in with the benchmark of CD split and join.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
