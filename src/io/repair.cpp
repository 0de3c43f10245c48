/*
 * Turns the records of what a reading mended or found into the lines of the read-error list, and
 * builds the record for a text that was cut. readErrorList walks the records and has
 * appendListLines add one block for each, with the wording picked by kind and filled from the
 * record's fields. What a field means depends on the kind: cutCharacters holds characters for a
 * cut text, but a number of lines for CR line ends. No state is kept between calls.
 */
#include "io/repair.h"

#include <algorithm>

namespace melox {
namespace {

Text lineNumber(size_t n) {
    return number(static_cast<long long>(n));
}

}  // namespace

void appendListLines(std::vector<Text>& list, const Repair& r) {
    // A blank line opens each block and keeps it apart from the one before. With no repairs the
    // list stays wholly empty, which loadScanned relies on when it sets readErrorFlag.
    list.emplace_back();
    auto add = [&](std::initializer_list<Text> lines) {
        for (const Text& l : lines) list.push_back(l);
    };
    // There is no default here: a kind without a case would leave just the blank line in the list.
    switch (r.kind) {
        case RepairKind::NumberFormat:
            add({u"Hiba oka: számformátumhiba",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line),
                 u"Ezelőtt a sor előtt rossz volt a számformátum/Pl.:0:00:01,135/: " + r.read,
                 u"Javítás utáni sor így néz ki: " + r.kept + u" --> " + r.kept});
            return;
        case RepairKind::LeadingSpace:
            add({u"Hiba oka: sor elején space van->törölve a space",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line), u"A hibás sor:",
                 r.read, u"Új sor:", r.kept});
            return;
        case RepairKind::TimeCarried:
            add({u"Hiba oka: időeltérés",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line),
                 u"Beolvasott idő: " + r.read, u"Javított idő:      " + r.kept});
            return;
        case RepairKind::MissingNumber:
            add({u"Hiba oka: sorszámprobléma",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line),
                 u"Ezelőtt a sor előtt nem volt sorszám: " + r.read});
            return;
        // The faulty time line is put together again from read, the start, and related, the end,
        // as in "00:00:05,000 --> 00:00:03,000".
        case RepairKind::StartAfterEnd:
            add({u"Hiba oka: a kezdő idő nagyobb mint a befejező idő",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line),
                 u"A hibás sor: " + r.read + u" --> " + r.related});
            return;
        case RepairKind::StartBeforePreviousEnd: {
            // Before two lines are counted the list names lines 1 and 2.
            const bool counted = r.line >= 2;
            const Text before = counted ? lineNumber(r.line - 1) : Text(u"1");
            const Text self = counted ? lineNumber(r.line) : Text(u"2");
            // Here related is the end time of the line before, and read is the start time of this
            // one.
            add({u"Hiba oka: a kezdő idő kevesebb mint az előző sor befejező ideje",
                 u"A/Az " + before + u". sor Befejező ideje: " + r.related,
                 u"A/Az " + self + u". sor Kezdő ideje:     " + r.read});
            return;
        }
        case RepairKind::LeadingRowBreak:
            add({u"Hiba oka: sorelválasztó probléma",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line), u"A sor: " + r.read});
            return;
        case RepairKind::TextCut:
            // The 220 in the message is fixed text, while the cut itself follows
            // ReadOptions::textLimit, so a change to the limit has to be made here too.
            add({u"Hiba oka: a szöveg hosszabb 220 karakternél->levágva",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line),
                 u"Levágott rész (" + lineNumber(r.cutCharacters) + u" karakter): " + r.read +
                     (r.shortened ? u"..." : u"")});
            return;
        // No line number is shown, because the skipped subtitle never became a line of the
        // document; loadScanned puts its number line in read and its time line in related.
        case RepairKind::NumberTooBig:
            add({u"Hiba oka: túl nagy sorszám->a felirat kimaradt", u"A hibás sor: " + r.read,
                 u"A kimaradt felirat ideje: " + r.related});
            return;
        // The line is the document's last one, and cutCharacters counts the second texts that
        // found no line beside them.
        case RepairKind::SecondLeftOver:
            add(
                {u"Hiba oka: a másik feliratnak több sora van, mint a feliratnak->a többi "
                 u"kimaradt",
                 u"A felirat utolsó sora: " + lineNumber(r.line),
                 u"Kimaradt sorok száma: " + lineNumber(r.cutCharacters)});
            return;
        case RepairKind::CrLineEnds:
            add({u"Hiba oka: a sorok végén csak CR van->sorvégnek véve",
                 u"Így beolvasott sorok száma: " + lineNumber(r.cutCharacters)});
            return;
        case RepairKind::TimeFormat:
            add({u"Hiba oka: eltérő időformátum->átírva",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line),
                 u"Beolvasott sor: " + r.read, u"Javított sor:    " + r.kept});
            return;
        case RepairKind::TimeInvalid:
            add({u"Hiba oka: rossz idő->00:00:00,000 lett belőle",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line),
                 u"Beolvasott idő: " + r.read, u"Javított idő:      " + r.kept});
            return;
        // These four kinds share one block, the faulty line above the new one, and differ only in
        // the reason picked by the inner switch.
        case RepairKind::FrameSpaces:
        case RepairKind::FrameInvalid:
        case RepairKind::MissingBrace:
        case RepairKind::EndDropped: {
            Text why;
            switch (r.kind) {
                case RepairKind::FrameSpaces:
                    why = u"Hiba oka: space a képkockaszám mellett->törölve a space";
                    break;
                case RepairKind::FrameInvalid:
                    why = u"Hiba oka: a képkockaszám nem szám->0 lett belőle";
                    break;
                case RepairKind::MissingBrace:
                    why =
                        u"Hiba oka: hiányzik a } a befejező képkocka után->a szám utáni rész "
                        u"a szöveg";
                    break;
                // Stands for EndDropped, the only one of the four labels left. A fifth label added
                // to the outer group would get this wording too unless it has its own case.
                default:
                    why =
                        u"Hiba oka: hiányzik a } a befejező képkocka után->a befejező "
                        u"képkocka kimaradt";
                    break;
            }
            add({why, u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line), u"A hibás sor:",
                 r.read, u"Új sor:", r.kept});
            return;
        }
        case RepairKind::LineSkipped:
            add({u"Hiba oka: nincs } a sorban->a sor kimaradt", u"A hibás sor: " + r.read});
            return;
        case RepairKind::ExtraRows:
            add({u"Hiba oka: több szövegsor->összefűzve",
                 u"Ebben a sorban fordult elő a hiba: " + lineNumber(r.line), u"A sor: " + r.read});
            return;
    }
}

// Blocks come in the order of the repairs, which are only read, so loadScanned can still return
// them in its result.
std::vector<Text> readErrorList(const std::vector<Repair>& repairs) {
    std::vector<Text> list;
    for (const Repair& r : repairs) appendListLines(list, r);
    return list;
}

// Needs kept to be no larger than the size of given. reportCut returns early when nothing was cut,
// so from there the lost part has at least one unit.
Repair textCutRepair(TextView given, size_t kept, size_t line) {
    const TextView lost = given.substr(kept);
    Repair r;
    r.kind = RepairKind::TextCut;
    r.line = line;
    r.read.assign(lost.substr(0, kShownCut));
    // A lost part of exactly kShownCut units is shown whole, without the "..." that
    // appendListLines adds for a shortened one.
    r.shortened = lost.size() > kShownCut;
    // Characters, not UTF-16 units: the second half of a pair is not counted.
    r.cutCharacters = static_cast<size_t>(std::count_if(
        lost.begin(), lost.end(), [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; }));
    r.kept.assign(given.substr(0, kept));
    return r;
}

}  // namespace melox
