#include "io/catalogue.h"

#include <string_view>

namespace melox {
namespace {

struct Row {
    std::string_view name;
    std::string_view extension;
    LayoutFamily layout;
};

constexpr auto L = LayoutFamily::Line;
constexpr auto B = LayoutFamily::Block;
constexpr auto S = LayoutFamily::SaveDriver;
constexpr auto N = LayoutFamily::NotWritten;

// Every name is plain ASCII, so the literals need no code-page care.
constexpr Row kRows[] = {
    {"Adobe Encore DVD", ".txt", B},
    {"Advanced SubStation Alpha", ".ass", L},
    {"AQtitle", ".aqt", N},
    {"Captions 32", ".txt", L},
    {"Captions DAT", ".dat", B},
    {"Captions DAT text", ".dat", B},
    {"Captions Inc.", ".txt", B},
    {"Cheetah", ".asc", B},
    {"CPC-600", ".txt", L},
    {"DKS Subtitle Format", ".dks", L},
    {"DVD Junior", ".txt", L},
    {"DVD Subtitle System", ".txt", L},
    {"DVDSubtitle", ".sub", B},
    {"FAB Subtitler", ".txt", B},
    {"I-Author Script", ".txt", N},
    {"Inscriber CG", ".txt", B},
    {"JACOSub 2.7+", ".js", L},
    {"Karaoke Lyrics LRC", ".lrc", L},
    {"Karaoke Lyrics VKT", ".vkt", L},
    {"MAC DVD Studio Pro", ".txt", L},
    {"MacSUB", ".scr", N},
    {"MicroDVD", ".sub", N},
    {"MPlayer", ".mpl", N},
    {"MPlayer2", ".mpl", L},
    {"MPSub", ".sub", N},
    {"OVR Script", ".ovr", L},
    {"Panimator", ".pan", B},
    {"Philips SVCD Designer 1.5-2.0", ".sub", B},
    {"Phoenix Japanimation on Society", ".pjs", N},
    {"Pinnacle Impression", ".txt", L},
    {"PowerDivX", ".psb", L},
    {"PowerPixel", ".txt", B},
    {"QuickTime Text", ".txt", B},
    {"RealTime", ".rt", L},
    {"SAMI Captioning", ".smi", B},
    {"Sasami Script", ".s2k", B},
    {"SBT", ".sbt", B},
    {"Sofni", ".sub", B},
    {"Softitler RTF", ".rtf", N},
    {"Sonic Scenarist", ".sst", L},
    {"SonicDVD Creator", ".sub", B},
    {"Spruce DVDMaestro", ".son", L},
    {"Spruce Subtitle File", ".stl", L},
    {"Stream SubText Player", ".sst", N},
    {"Stream SubText Script", ".ssts", L},
    {"SubCreator 1.x", ".txt", L},
    {"SubRip", ".srt", S},
    {"SubSonic", ".sub", N},
    {"SubStation Alpha", ".ssa", L},
    {"SubViewer 1.0", ".sub", B},
    {"SubViewer 2.0", ".sub", B},
    {"TMPlayer", ".txt", N},
    {"Turbo Titler", ".tts", L},
    {"Ulead DVD Workshop 2.0", ".txt", B},
    {"ViPlay Subtitle File", ".vsf", L},
    {"ZeroG", ".zeg", L},
};

std::vector<CatalogueEntry> build() {
    std::vector<CatalogueEntry> out;
    out.reserve(std::size(kRows));
    int number = 0;
    for (const Row& r : kRows) {
        CatalogueEntry e;
        e.number = ++number;
        e.name = ascii(r.name);
        e.extension = ascii(r.extension);
        e.layout = r.layout;
        e.written = r.layout != LayoutFamily::NotWritten;
        e.filter = e.name + u" (*" + e.extension + u")|*" + e.extension;
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

const std::vector<CatalogueEntry>& catalogue() {
    static const std::vector<CatalogueEntry> entries = build();
    return entries;
}

const CatalogueEntry* findFormat(TextView name) {
    for (const auto& e : catalogue())
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<const CatalogueEntry*> formatsWithExtension(TextView ext) {
    const Text wanted = lowerAscii(ext);
    std::vector<const CatalogueEntry*> out;
    for (const auto& e : catalogue())
        if (e.extension == wanted) out.push_back(&e);
    return out;
}

}  // namespace melox
