// The engine's run around the writing: what the editor sees before and after.

#include "io/export.h"

namespace melox {

ExportOutcome runExport(Document& doc, const CatalogueEntry* format, const ExportContext& ctx,
                        const std::function<void()>& saveDriver, const TextSink& sink) {
    ExportOutcome outcome;
    if (!format) return outcome;

    // The grid and the current-line boxes stay still while the lines are walked.
    QuietScope quiet(doc);
    BulkScope bulk(doc);
    doc.first();

    if (format->layout == LayoutFamily::SaveDriver) {
        const size_t remembered = doc.position();
        if (saveDriver) saveDriver();
        if (remembered != 0) doc.setPosition(remembered);
        outcome.action = ExportAction::SaveDriver;
        outcome.scrollRule = true;
    } else if (sink && format->written && exportTo(doc, *format, ctx, sink)) {
        outcome.action = ExportAction::Write;
    } else if (auto text = format->written ? exportText(doc, *format, ctx) : std::nullopt) {
        outcome.action = ExportAction::Write;
        outcome.text = std::move(*text);
    } else {
        outcome.action = ExportAction::Notice;
        outcome.notice = Text(kNotProgrammedNotice);
    }

    doc.first();
    outcome.closeChooser = true;
    return outcome;
}

}  // namespace melox
