// CD split and join on the generated 1,000,000-cue files, beside what they
// are held against: loading the same file plus writing it with "Mentés".
//
//   load        the open sequence on the file
//   save        "Mentés" of the loaded document to a new file
//   split       "Végrehajtás" of the split at the middle line: both CD files
//   join        the join of the two halves the split wrote, saved under a target
//
// A split writes once what a save writes; a join reads both halves (checking
// both first) and saves the whole. Each should stay under twice load + save.
// Only the step itself is timed, by the processor time of the thread
// ("wall_ms" gives the clock time); the loads a step needs first are not.
// The files come from bench/gen_subtitles.py (ninja bench_data; MELOX_BENCH_DATA
// overrides the folder); the CD files go to a folder beside them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "bench/stopwatch.h"
#include "cli/recording_interaction.h"
#include "edit/session.h"
#include "io/load.h"
#include "io/save.h"
#include "timing/cd.h"

namespace {

namespace fs = std::filesystem;
using melox::bench::Stopwatch;

// The folder bench_data fills lies beside the program (bench/data of the build).
fs::path programDir;

fs::path dataDir() {
    if (const char* d = std::getenv("MELOX_BENCH_DATA"); d && *d) return d;
    return programDir / "data";
}

struct Desk {
    melox::RecordingInteraction ui;
    melox::Session s{ui};
};

std::unique_ptr<Desk> opened(const fs::path& file, benchmark::State& state) {
    auto d = std::make_unique<Desk>();
    d->s.editor.hibakiChecked = true;
    const auto r = melox::openFile(d->s, file);
    if (!r.opened || r.fileKind == melox::FileKind::None) state.SkipWithError("not read");
    d->s.document.moveTo(file);
    d->s.editor.efilenev = d->s.document.name;
    return d;
}

fs::path workDir() {
    const fs::path w = dataDir() / "cd_work";
    fs::create_directories(w);
    return w;
}

/// `stem` with the extension of `like`, in `dir`.
fs::path named(const fs::path& dir, const char* stem, const fs::path& like) {
    fs::path p = dir / stem;
    p += like.extension();
    return p;
}

/// The middle line, picked as the split line with the mode's zero as its new start.
melox::CdControls pickMiddle(Desk& d) {
    melox::CdControls c;
    c.enter(d.s);
    d.s.doc.setPosition(d.s.doc.lineCount() / 2 + 1);
    c.pickSplitLine(d.s);
    return c;
}

void finish(benchmark::State& state, double wallMs, const fs::path& file, size_t lines) {
    state.counters["wall_ms"] = wallMs;
    state.counters["cues"] = static_cast<double>(lines);
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
}

void load(benchmark::State& state, fs::path file) {
    double wall = 0;
    size_t lines = 0;
    for (auto _ : state) {
        auto d = std::make_unique<Desk>();
        const Stopwatch sw;
        melox::openFile(d->s, file);
        wall = sw.stop(state);
        lines = d->s.doc.lineCount();
    }
    finish(state, wall, file, lines);
}

void save(benchmark::State& state, fs::path file) {
    auto d = opened(file, state);
    const fs::path target = named(workDir(), "saved", file);
    d->s.document.moveTo(target);
    d->s.editor.efilenev = d->s.document.name;
    double wall = 0;
    for (auto _ : state) {
        const Stopwatch sw;
        if (!melox::saveCommand(d->s).saved()) state.SkipWithError("not saved");
        wall = sw.stop(state);
    }
    finish(state, wall, file, d->s.doc.lineCount());
}

void split(benchmark::State& state, fs::path file) {
    auto d = opened(file, state);
    const fs::path w = workDir();
    const melox::CdSplitTargets targets{named(w, "a", file), named(w, "b", file)};
    double wall = 0;
    for (auto _ : state) {
        melox::CdControls c = pickMiddle(*d);
        d->ui.answers = {melox::Button::Igen};
        const Stopwatch sw;
        if (melox::splitForCds(d->s, c, targets).outcome != melox::CdOutcome::Done)
            state.SkipWithError("not split");
        wall = sw.stop(state);
    }
    finish(state, wall, file, d->s.doc.lineCount());
}

void join(benchmark::State& state, fs::path file) {
    const fs::path w = workDir();
    melox::CdJoinRequest request{
        named(w, "a", file), named(w, "b", file), {}, named(w, "joined", file)};
    {
        // The halves a split of the file leaves, the second starting at the mode's zero.
        auto d = opened(file, state);
        melox::CdControls c = pickMiddle(*d);
        request.start = c.e4kezdouj;
        d->ui.answers = {melox::Button::Igen};
        melox::splitForCds(d->s, c, {request.first, request.second});
    }
    double wall = 0;
    size_t lines = 0;
    for (auto _ : state) {
        auto d = std::make_unique<Desk>();
        d->s.editor.hibakiChecked = true;
        const Stopwatch sw;
        if (melox::joinCds(d->s, request).outcome != melox::CdOutcome::Done)
            state.SkipWithError("not joined");
        wall = sw.stop(state);
        lines = d->s.doc.lineCount();
    }
    finish(state, wall, file, lines);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    programDir = fs::absolute(argv[0]).parent_path();
    int registered = 0;
    for (const char* name : {"cues_1m.srt", "cues_1m.sub"}) {
        const fs::path p = dataDir() / name;
        if (!fs::exists(p)) continue;
        using Run = void (*)(benchmark::State&, fs::path);
        const std::pair<const char*, Run> steps[] = {
            {"load", load}, {"save", save}, {"split", split}, {"join", join}};
        for (const auto& [step, fn] : steps) {
            benchmark::RegisterBenchmark((std::string(step) + "/" + name).c_str(), fn, p)
                ->UseManualTime()
                ->Iterations(3)
                ->Unit(benchmark::kMillisecond);
        }
        ++registered;
    }
    if (registered == 0) {
        std::fprintf(stderr,
                     "no cues_1m files in %s; run bench/gen_subtitles.py %s --cues 1000000\n",
                     dataDir().c_str(), dataDir().c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(dataDir() / "cd_work", ec);
    return 0;
}
