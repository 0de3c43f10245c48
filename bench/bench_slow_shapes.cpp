// The reading of the shapes that once took quadratic time, at growing sizes:
// the fitted complexity shows whether the reading stays linear. The replay
// test checks what these inputs read into; this only times them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "cli/recording_interaction.h"
#include "edit/session.h"
#include "fuzz/slow_shapes.h"
#include "io/load.h"

namespace {

void readShape(benchmark::State& state, const melox::fuzz::SlowShape* shape) {
    const std::string bytes = shape->make(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        melox::RecordingInteraction ui;
        melox::Session s(ui);
        melox::ByteSource src = melox::ByteSource::memory(bytes);
        melox::openSequence(s, src, melox::Side::Main);
        benchmark::DoNotOptimize(s.doc.rowCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetComplexityN(static_cast<int64_t>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    for (const melox::fuzz::SlowShape& shape : melox::fuzz::slowShapes())
        benchmark::RegisterBenchmark(("slow_shape/" + std::string(shape.name)).c_str(), readShape,
                                     &shape)
            ->RangeMultiplier(2)
            ->Range(256 << 10, 4 << 20)
            ->Unit(benchmark::kMillisecond)
            ->Complexity(benchmark::oN);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
