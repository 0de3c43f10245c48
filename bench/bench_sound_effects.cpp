// Filled in with the command's benchmark.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
