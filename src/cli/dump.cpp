/*
 * Loads one subtitle file into a session and prints what the load left there as a single JSON
 * document. dumpCommand drives the run: it sets the session up, opens the file, and hands session,
 * load result and recorded messages to dumpJson, whose tree jsonText turns into text. The limits
 * have to be set before the open, because the load works with them. The JSON goes out before the
 * exit status is chosen, so a file that stopped half-way or showed no subtitle kind still gives
 * output.
 */
#include "cli/dump.h"

#include <nlohmann/json.hpp>

#include "cli/convert.h"
#include "cli/recording_interaction.h"
#include "io/load.h"

namespace melox {

nlohmann::json dumpJson(const Session& s, const LoadResult& r, const RecordingInteraction& ui) {
    using nlohmann::json;
    json j;
    j["kind"] = toUtf8(kindCode(r.fileKind));
    const auto& mode = s.editor.rememberedMode;
    // Without a remembered mode the key is still written, with an empty string as its value.
    j["mode"] = mode ? toUtf8(modeText(*mode)) : std::string();
    j["encoding"] = encodingName(s.document.encoding);
    json lines = json::array();
    const Document& doc = s.doc;
    // Positions count from 1 up to and including rowCount(): three rows are read at 1, 2 and 3,
    // and an empty document gives an empty array.
    for (size_t pos = 1; pos <= doc.rowCount(); ++pos) {
        const Line& l = doc.lineAt(pos);
        lines.push_back({{"start", toUtf8(l.start.view())},
                         {"end", toUtf8(l.end.view())},
                         {"text", toUtf8(l.text.view())},
                         {"text2", toUtf8(l.secondText.view())},
                         {"sor3", l.manyRows},
                         {"betu38", l.overLimit}});
    }
    j["lines"] = std::move(lines);
    j["counters"] = {{"betu38", doc.overLimitCount()}, {"sor3", doc.manyRowsCount()}};
    json errors = json::array();
    for (const auto& e : readErrorList(r.repairs)) errors.push_back(toUtf8(e));
    j["readErrors"] = std::move(errors);
    j["modified"] = s.doc.modified();
    j["messages"] = messagesJson(ui);
    return j;
}

nlohmann::json messagesJson(const RecordingInteraction& ui) {
    using nlohmann::json;
    json messages = json::array();
    for (const auto& shown : ui.messages)
        messages.push_back({{"title", toUtf8(shown.message.title)},
                            {"kind", toUtf8(shown.message.kind)},
                            {"line1", toUtf8(shown.message.line1)},
                            {"line2", toUtf8(shown.message.line2)}});
    return messages;
}

int dumpCommand(const std::filesystem::path& file, const DumpOptions& opt, std::ostream& out,
                std::ostream& err) {
    RecordingInteraction ui;
    Session s(ui);
    s.editor.hibakiChecked = true;  // the list goes into the output instead of a window
    s.doc.setLetterLimit(opt.letterLimit);
    s.doc.setRemoveLeadingBreaks(opt.removeLeadingBreaks);

    const LoadResult r = openFile(s, file);
    // A file that did not open gives no JSON; only the recorded message lines reach `err`.
    if (!r.opened) {
        err << "melox-cli: ";
        for (const auto& shown : ui.messages)
            err << toUtf8(shown.message.line1) << ' ' << toUtf8(shown.message.line2);
        err << '\n';
        return kExitUnreadable;
    }

    out << jsonText(dumpJson(s, r, ui)) << '\n';

    // Tested before the early stop, so a load with both conditions ends in kExitFailed.
    if (r.fileKind == FileKind::None) {
        err << "melox-cli: " << file.string() << ": no subtitle kind found in the file\n";
        return kExitFailed;
    }
    if (r.stoppedEarly) {
        err << "melox-cli: " << file.string() << ": the reading stopped early (see messages)\n";
        return kExitStoppedEarly;
    }
    return kExitOk;
}

std::string jsonText(const nlohmann::json& j) {
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace melox
