// The translation workspace at size: loading a project of two 100,000-cue
// SubRip files, moving in step with "Egyidejűség" on at 1,000 and 1,000,000
// lines (a move costs the same at any size, apart from the caches), and saving both sides of
// 100,000 and 1,000,000 cues (the cost should grow with the size, no faster).
//
// The files are written into a folder of their own under the system's
// temporary folder before the clock starts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "cli/recording_interaction.h"
#include "edit/session.h"
#include "translate/workspace.h"

namespace {

namespace fs = std::filesystem;
using melox::WorkSide;

fs::path dataDir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / "melox_bench_translate";
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

std::string stamp(size_t ms) {
    char t[32];
    std::snprintf(t, sizeof t, "%02zu:%02zu:%02zu,%03zu", ms / 3'600'000 % 100, ms / 60'000 % 60,
                  ms / 1000 % 60, ms % 1000);
    return t;
}

/// A SubRip file of `cues` cues, every third one of two rows; made once per size.
fs::path subRipFile(size_t cues, const std::string& tag) {
    const fs::path p = dataDir() / ("srt_" + tag + "_" + std::to_string(cues) + ".srt");
    if (fs::exists(p)) return p;
    std::ofstream out(p, std::ios::binary);
    std::string buf;
    for (size_t i = 1; i <= cues; ++i) {
        // One piece at a time: GCC 12 warns wrongly on long chains of "+".
        buf += std::to_string(i);
        buf += "\r\n";
        buf += stamp(i * 900);
        buf += " --> ";
        buf += stamp(i * 900 + 700);
        buf += "\r\n";
        buf += tag;
        buf += " felirat sora, ";
        buf += std::to_string(i);
        buf += ". szöveg\r\n";
        if (i % 3 == 0) buf += "második sor\r\n";
        buf += "\r\n";
        if (buf.size() > (1 << 20)) {
            out << buf;
            buf.clear();
        }
    }
    out << buf;
    return p;
}

/// A MicroDVD file of `lines` lines.
fs::path microDvdFile(size_t lines, const std::string& tag) {
    const fs::path p = dataDir() / ("sub_" + tag + "_" + std::to_string(lines) + ".sub");
    if (fs::exists(p)) return p;
    std::ofstream out(p, std::ios::binary);
    std::string buf;
    for (size_t i = 1; i <= lines; ++i) {
        buf += '{';
        buf += std::to_string(i * 25);
        buf += "}{";
        buf += std::to_string(i * 25 + 20);
        buf += '}';
        buf += tag;
        buf += ' ';
        buf += std::to_string(i);
        buf += "|második sor\n";
        if (buf.size() > (1 << 20)) {
            out << buf;
            buf.clear();
        }
    }
    out << buf;
    return p;
}

struct Bench {
    melox::RecordingInteraction ui;
    melox::Session s{ui};
    melox::Workspace ws{s};
};

void BM_LoadProject(benchmark::State& state) {
    const auto cues = static_cast<size_t>(state.range(0));
    const fs::path source = subRipFile(cues, "eredeti");
    const fs::path translation = subRipFile(cues, "forditott");
    size_t lines = 0;
    for (auto _ : state) {
        auto b = std::make_unique<Bench>();
        b->ws.loadProject(source, translation);
        lines = b->ws.side(WorkSide::Source).size() + b->ws.side(WorkSide::Translation).size();
        if (!b->ui.messages.empty()) state.SkipWithError("the project did not load cleanly");
        state.PauseTiming();
        b.reset();  // freeing the tables is not part of the load
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(source) +
                                                                      fs::file_size(translation)));
}
BENCHMARK(BM_LoadProject)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_MoveInStep(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    Bench b;
    b.ws.loadProject(microDvdFile(n, "eredeti"), microDvdFile(n, "forditott"));
    b.ws.setTogether(true);
    if (b.ws.side(WorkSide::Translation).size() != n) state.SkipWithError("not loaded");
    // Stride 1 is scrolling line by line; the big stride lands every move on
    // a line the caches have not just seen, the worst case of a grid click.
    const auto stride = static_cast<size_t>(state.range(1));
    size_t line = 0;
    for (auto _ : state) {
        line = (line + stride) % n;
        b.ws.moveTo(WorkSide::Source, line);
        benchmark::DoNotOptimize(b.ws.boxes(WorkSide::Translation).text.size());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MoveInStep)
    ->Args({1'000, 1})
    ->Args({1'000'000, 1})
    ->Args({1'000, 7919})
    ->Args({1'000'000, 7919});

void BM_SaveBoth(benchmark::State& state) {
    const auto cues = static_cast<size_t>(state.range(0));
    const std::string tag = std::to_string(cues);
    const fs::path source = dataDir() / ("save_e_" + tag + ".srt");
    const fs::path translation = dataDir() / ("save_f_" + tag + ".srt");
    fs::copy_file(subRipFile(cues, "eredeti"), source, fs::copy_options::overwrite_existing);
    fs::copy_file(subRipFile(cues, "forditott"), translation, fs::copy_options::overwrite_existing);
    Bench b;
    b.ws.loadProject(source, translation);
    size_t lines = b.ws.side(WorkSide::Source).size() + b.ws.side(WorkSide::Translation).size();
    for (auto _ : state) {
        const auto [e, f] = b.ws.saveBoth();
        if (!e.written || !f.written) state.SkipWithError("not written");
        state.PauseTiming();
        b.ui.messages.clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(source) +
                                                                      fs::file_size(translation)));
}
BENCHMARK(BM_SaveBoth)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
