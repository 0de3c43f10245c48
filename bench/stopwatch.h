// The clock of the benchmarks that time one step of a larger run: the
// processor time of the thread, so that other work on a busy machine does not
// count, with the clock time beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace melox::bench {

class Stopwatch {
  public:
    Stopwatch() : cpu_(cpuSeconds()), wall_(std::chrono::steady_clock::now()) {}
    /// Sets the iteration's time; returns the clock time in milliseconds.
    double stop(benchmark::State& state) const {
        state.SetIterationTime(cpuSeconds() - cpu_);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_)
            .count();
    }

  private:
    static double cpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    double cpu_;
    std::chrono::steady_clock::time_point wall_;
};

/// The sizes a linear command is timed at, a tenth of a million and a
/// million lines, three runs each on the stopwatch's time.
inline void tenthAndMillion(benchmark::internal::Benchmark* b) {
    b->Arg(100'000)->Arg(1'000'000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}

}  // namespace melox::bench
