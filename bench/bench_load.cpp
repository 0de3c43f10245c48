// How fast a subtitle file reaches the document, next to the cheapest thing
// that touches every line of the same file: a getline loop copying it.
//
// The files come from bench/gen_subtitles.py; the directory is compiled in
// and can be changed with the MELOX_BENCH_DATA environment variable.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "cli/recording_interaction.h"
#include "edit/session.h"
#include "io/load.h"

namespace {

namespace fs = std::filesystem;

fs::path dataDir() {
    if (const char* d = std::getenv("MELOX_BENCH_DATA"); d && *d) return d;
    return MELOX_BENCH_DATA;
}

void loadFile(benchmark::State& state, fs::path path) {
    const auto bytes = static_cast<int64_t>(fs::file_size(path));
    size_t lines = 0;
    for (auto _ : state) {
        auto ui = std::make_unique<melox::RecordingInteraction>();
        auto s = std::make_unique<melox::Session>(*ui);
        const auto r = melox::openFile(*s, path);
        if (!r.opened || r.fileKind == melox::FileKind::None) {
            state.SkipWithError("the file was not read");
            break;
        }
        lines = s->doc.lineCount();
        // Freeing a million lines is not part of opening a file.
        state.PauseTiming();
        s.reset();
        ui.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines));
    state.counters["cues"] = static_cast<double>(lines);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// The plain C++ line copy: what reading every line costs with no decoding and
// no document at all. The load should stay within a small factor of it.
void getlineCopy(benchmark::State& state, fs::path path) {
    const auto bytes = static_cast<int64_t>(fs::file_size(path));
    const fs::path out = dataDir() / (path.filename().string() + ".copy");
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::ofstream o(out, std::ios::binary | std::ios::trunc);
        std::string line;
        size_t n = 0;
        while (std::getline(in, line)) {
            o << line << '\n';
            ++n;
        }
        o.close();
        benchmark::DoNotOptimize(n);
    }
    std::error_code ec;
    fs::remove(out, ec);
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const fs::path dir = dataDir();
    int registered = 0;
    for (const char* size : {"1k", "100k", "1m"}) {
        for (const char* ext : {"srt", "sub"}) {
            for (const char* enc : {"", "_utf8"}) {
                const fs::path p = dir / (std::string("cues_") + size + enc + "." + ext);
                if (!fs::exists(p)) continue;
                const std::string name = p.filename().string();
                benchmark::RegisterBenchmark(("load/" + name).c_str(), loadFile, p)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                benchmark::RegisterBenchmark(("getline_copy/" + name).c_str(), getlineCopy, p)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
                ++registered;
            }
        }
    }
    // One subtitle whose rows stand between empty lines: its text grows through
    // the whole file, so a reading that goes over it again at each row shows here.
    std::set<fs::path> shapes;
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with("blank_rows_") &&
                e.path().extension() == ".srt")
                shapes.insert(e.path());
    for (const fs::path& p : shapes) {
        benchmark::RegisterBenchmark(("load/" + p.filename().string()).c_str(), loadFile, p)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        ++registered;
    }
    if (registered == 0) {
        std::fprintf(
            stderr,
            "no benchmark files in %s; run bench/gen_subtitles.py %s (or ninja bench_data)\n",
            dir.c_str(), dir.c_str());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
