#include "cleanup/small_fixers.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cleanup/sweep.h"

namespace melox::cleanup {

namespace {

constexpr char16_t kNoBreakSpace = u'\u00A0';

// 1-based position of the first `what` in `text`, 0 when there is none.
long firstOf(TextView text, TextView what) {
    const size_t at = text.find(what);
    return at == TextView::npos ? 0 : static_cast<long>(at) + 1;
}

bool contains(TextView text, TextView what) {
    return text.find(what) != TextView::npos;
}

// Stores the working text into the current line and goes on with what the
// line keeps, as the logged steps do.
void storeLine(Sweep& sw) {
    Document& doc = sw.session().doc;
    doc.storeText(sw.text, {.openFirst = true});
    sw.text = Text(doc.read(Field::Words));
}

// A change made in one go that counts `counted`: the entry head with the text
// before, the store, and "Mire:   " with what was stored. A text that would
// not fit the line leaves it as it is, listed as critical.
void logWhole(Sweep& sw, Text after, long counted) {
    sw.logged([&](Text& t) { t = std::move(after); }, kMire, counted);
}

Outcome toGrid() {
    Outcome out;
    out.done = true;
    out.focus = Focus::Grid;
    return out;
}

// --- "1*-" ------------------------------------------------------------------------

// Phase 1: a space after the dash of every row from the first on, as long as
// each row opens with a dash that lacks one ("-=" opens a "-=Vége=-" sign).
void spaceAfterRowDashes(Sweep& sw) {
    Text t = sw.text;
    bool any = false;
    long row = 1;
    while (charAt(t, row) == u'-' && charAt(t, row + 1) != u' ' && charAt(t, row + 1) != u'=') {
        t.insert(static_cast<size_t>(row), 1, u' ');
        any = true;
        const size_t bar = t.find(u'|', static_cast<size_t>(row));
        if (bar == Text::npos) break;
        row = static_cast<long>(bar) + 2;
    }
    if (any) logWhole(sw, std::move(t), 1);
}

// Phase 2: a dialogue dash with no second speaker after it goes; a second
// speaker's dash at a row start that lacks its space gets one.
void loneDash(Sweep& sw) {
    constexpr TextView kItalic = u"<i>";
    TextView x = sw.text;
    Text prefix;
    if (x.starts_with(kItalic)) {
        prefix = Text(kItalic);
        x.remove_prefix(kItalic.size());
    }
    if (!x.starts_with(u"- ")) return;
    const TextView r = x.substr(2);
    if (contains(r, u"- ")) return;
    const size_t dash = r.find(u"|-");
    Text after = prefix;
    if (dash == TextView::npos) {
        after += r;
    } else {
        Text rest(r);
        rest.insert(dash + 2, 1, u' ');
        after += u"- ";
        after += rest;
    }
    logWhole(sw, std::move(after), 1);
}

void dashes(Sweep& sw) {
    spaceAfterRowDashes(sw);
    loneDash(sw);
}

// --- "_l" -------------------------------------------------------------------------

// Where `pattern` first stands, when its "l" begins a word there; 0 otherwise.
long wordStart(const Sweep& sw, TextView pattern) {
    const long p = firstOf(sw.text, pattern);
    if (p == 0) return 0;
    const char16_t prev = sw.at(p - 1);
    return p == 1 || prev == u' ' || prev == u'|' ? p : 0;
}

void capitalI(Sweep& sw, long p) {
    sw.text[static_cast<size_t>(p - 1)] = u'I';
    ++sw.counter;
    sw.changed = true;
    storeLine(sw);
}

void englishI(Sweep& sw) {
    for (TextView pattern : {TextView(u"l'"), TextView(u"l ")}) {
        long p = wordStart(sw, pattern);
        if (p == 0) continue;
        entryHead(sw.session(), u"mib", sw.line(), sw.text);
        capitalI(sw, p);
        // A second one in the same line shares the entry.
        p = wordStart(sw, pattern);
        if (p != 0) capitalI(sw, p);
        sw.session().readErrors.push_back({kMire, sw.text});
    }
}

// --- ".,u" ------------------------------------------------------------------------

// Characters after which `c` keeps its place without a space: the row and
// text ends, tags, dashes, quotes, more punctuation and numbers ("3.5",
// "3,5"). After "!" and "?" only "0" of the digits counts ("Jó!1" gets one).
bool noSpaceBefore(char16_t n, char16_t c) {
    switch (n) {
        case 0:
        case u' ':
        case u'|':
        case u'<':
        case u'-':
        case u'"':
        case u'.':
        case u'?':
        case u'!':
        case u'0':
            return true;
        default:
            return (c == u'.' || c == u',') && n >= u'1' && n <= u'9';
    }
}

// A full stop of an address: ".co?", ".??m", ".hu" and a "www." close before it.
bool addressStop(TextView t, long a) {
    const char16_t n = charAt(t, a + 1);
    if (n == u'c') return charAt(t, a + 2) == u'o' || charAt(t, a + 3) == u'm';
    if (n == u'h') return charAt(t, a + 2) == u'u';
    return charAt(t, a - 1) == u'w' || charAt(t, a - 2) == u'w' || charAt(t, a - 3) == u'w';
}

long spaceAfter(Text& t, char16_t c) {
    const size_t first = t.find(c);
    if (first == Text::npos) return 0;
    long added = 0;
    // The text grows under the walk; the bound is read again every round.
    for (auto a = static_cast<long>(first) + 1; a <= static_cast<long>(t.size()); ++a) {
        if (charAt(t, a) != c || noSpaceBefore(charAt(t, a + 1), c)) continue;
        if (c == u'.' && addressStop(t, a)) continue;
        t.insert(static_cast<size_t>(a), 1, u' ');
        ++added;
    }
    return added;
}

void punctuationSpace(Sweep& sw) {
    Text t = sw.text;
    long added = 0;
    // A text whose first full stop opens ".com" or ".hu" is an address: none
    // of its full stops gets a space.
    const size_t stop = t.find(u'.');
    if (stop != Text::npos && stop != t.find(u".com") && stop != t.find(u".hu"))
        added += spaceAfter(t, u'.');
    for (char16_t c : {u',', u'!', u'?'}) added += spaceAfter(t, c);
    if (added > 0) logWhole(sw, std::move(t), added);
}

// --- "_.?!" -----------------------------------------------------------------------

void spaceBefore(Sweep& sw) {
    constexpr char16_t kNbspQuestion[] = {kNoBreakSpace, u'?', 0};
    constexpr char16_t kNbspExclamation[] = {kNoBreakSpace, u'!', 0};
    for (TextView pattern :
         {TextView(u" ?"), TextView(kNbspQuestion), TextView(u" !"), TextView(kNbspExclamation)}) {
        const long p = firstOf(sw.text, pattern);
        if (p != 0) sw.deleteChar(p);
    }
    // An ellipsis keeps the space before it.
    const long p = firstOf(sw.text, u" .");
    if (p != 0 && sw.at(p + 2) != u'.') sw.deleteChar(p);
}

// --- "Ékez." and "Kisb." -------------------------------------------------------------

constexpr std::array<char16_t, 9> kAccentedSmall = {u'á', u'é', u'í', u'ó', u'ö',
                                                    u'ő', u'ú', u'ü', u'ű'};
constexpr std::array<char16_t, 9> kPlainSmall = {u'a', u'e', u'i', u'o', u'o',
                                                 u'o', u'u', u'u', u'u'};
constexpr std::array<char16_t, 9> kAccentedCapital = {u'Á', u'É', u'Í', u'Ó', u'Ö',
                                                      u'Ő', u'Ú', u'Ü', u'Ű'};
constexpr std::array<char16_t, 9> kPlainCapital = {u'A', u'E', u'I', u'O', u'O',
                                                   u'O', u'U', u'U', u'U'};

// The column of `c` in `row`, or -1.
int column(const std::array<char16_t, 9>& row, char16_t c) {
    const auto* it = std::find(row.begin(), row.end(), c);
    return it == row.end() ? -1 : static_cast<int>(it - row.begin());
}

// Every line through `convert`, a changed text written as it is: the rows
// and their lengths stay, so the flags stay right. Returns the characters
// replaced.
long convertLetters(Session& s, char16_t (*convert)(char16_t), bool quiet) {
    Document& doc = s.doc;
    long replaced = 0;
    BulkScope bulk(doc);
    std::optional<QuietScope> quietScope;
    if (quiet) quietScope.emplace(doc);
    Text t;
    for (size_t pos = 1; pos <= doc.lineCount(); ++pos) {
        const TextView was = doc.readAt(pos, Field::Words);
        if (was.empty()) continue;
        t.assign(was);
        long here = 0;
        for (char16_t& c : t) {
            const char16_t to = convert(c);
            if (to != c) {
                c = to;
                ++here;
            }
        }
        if (here == 0) continue;
        doc.writeAt(pos, Field::Words, t);
        replaced += here;
    }
    doc.first();
    return replaced;
}

Outcome convertCommand(Session& s, char16_t (*convert)(char16_t), bool quiet) {
    const UndoLossWatch undoLoss(s.doc);
    if (convertLetters(s, convert, quiet) > 0) s.doc.markChanged();
    s.ui.notice(u"Kész!" + undoLoss.note());
    return toGrid();
}

}  // namespace

Outcome fixDashes(Session& s) {
    return standardSweep(s, {}, dashes);
}

Outcome fixEnglishI(Session& s) {
    return standardSweep(s, {}, englishI);
}

Outcome spaceAfterPunctuation(Session& s) {
    return standardSweep(s, {}, punctuationSpace);
}

Outcome removeSpaceBeforePunctuation(Session& s) {
    return standardSweep(s, {.reExamine = true}, spaceBefore);
}

Outcome deleteEmptyLines(Session& s) {
    Document& doc = s.doc;
    const UndoLossWatch undoLoss(doc);
    const size_t remembered = doc.position();
    long deleted = 0;
    {
        QuietScope quiet(doc);
        doc.first();
        // Inside the bulk a delete leaves a gap that travels with the walk, so
        // a million lines cost one pass, with the entries, numbers and undo
        // steps of deleting them one by one.
        BulkScope bulk(doc);
        s.readErrors.clear();
        size_t pos = 1;
        while (pos <= doc.lineCount()) {
            const Line& line = doc.lineAt(pos);
            if (!line.text.view().empty()) {
                ++pos;
                continue;
            }
            s.readErrors.emplace_back();
            s.readErrors.push_back({u"Sor száma: ", number(static_cast<long long>(pos)),
                                    u"      Érték: ", line.start.view(), u"-->", line.end.view()});
            s.readErrors.push_back(u"Üres sor miatt: sor törlése");
            doc.setPosition(pos);
            doc.remove();
            ++deleted;
        }
        if (remembered != 0 && doc.lineCount() > 0)
            doc.setPosition(std::min(remembered, doc.lineCount()));
        if (deleted > 0) s.doc.markChanged();
    }
    if (deleted == 0)
        s.ui.notice(u"Nem volt üres sor!");
    else
        s.ui.notice(u"Ennyi üres sort töröltem: " + number(deleted) + undoLoss.note());
    return toGrid();
}

// Every letter of the table lies above this; most text never reaches it.
constexpr char16_t kFirstAccented = u'Á';

char16_t plainLetter(char16_t c) {
    if (c < kFirstAccented) return c;
    if (const int i = column(kAccentedSmall, c); i >= 0) return kPlainSmall[static_cast<size_t>(i)];
    if (const int i = column(kAccentedCapital, c); i >= 0)
        return kPlainCapital[static_cast<size_t>(i)];
    return c;
}

char16_t smallLetter(char16_t c) {
    if (c < kFirstAccented)
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    if (const int i = column(kAccentedCapital, c); i >= 0)
        return kAccentedSmall[static_cast<size_t>(i)];
    return c;
}

Outcome removeAccents(Session& s) {
    return convertCommand(s, plainLetter, true);
}

Outcome toSmallLetters(Session& s) {
    return convertCommand(s, smallLetter, false);
}

}  // namespace melox::cleanup
