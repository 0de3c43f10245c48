// Opens one subtitle file the way the editor does and reports what it got.
// Kept free of anything else so that its peak RSS is the load's own cost.
#include <cstdio>
#include <filesystem>

#include "cli/recording_interaction.h"
#include "edit/session.h"
#include "io/load.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: melox_load_once FILE\n");
        return 64;
    }
    melox::RecordingInteraction ui;
    melox::Session s(ui);
    const auto r = melox::openFile(s, argv[1]);
    std::printf("opened=%d kind=%s lines=%zu read_errors=%zu messages=%zu\n", r.opened ? 1 : 0,
                melox::toUtf8(melox::kindCode(r.fileKind)).c_str(), s.doc.lineCount(),
                r.repairs.size(), ui.messages.size());
    return r.opened && r.fileKind != melox::FileKind::None ? 0 : 1;
}
