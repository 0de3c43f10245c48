#include "cleanup/typography.h"

#include <array>
#include <cstdint>

#include "cleanup/sweep.h"

namespace melox::cleanup {

namespace {

// Characters of Windows-1250 beyond ASCII, by their Unicode values.
constexpr char16_t kLeftDouble = u'\u201C';   // 147
constexpr char16_t kRightDouble = u'\u201D';  // 148
constexpr char16_t kLeftSingle = u'\u2018';   // 145
constexpr char16_t kRightSingle = u'\u2019';  // 146

// 1-based position of the first `what` in `text` at or after index `from`,
// 0 when there is none.
long firstOf(TextView text, TextView what, size_t from = 0) {
    const size_t at = text.find(what, from);
    return at == TextView::npos ? 0 : static_cast<long>(at) + 1;
}

// The empty character (outside the text) is in no set.
bool oneOf(char16_t c, TextView set) {
    return c != 0 && set.find(c) != TextView::npos;
}

bool digit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// One pass of the rules over a line.
struct Pass {
    Sweep& sw;
    /// Rule 3 moved an article up in this pass: rule 4 must not move it back.
    bool articleMoved = false;
};

// --- conditions ---------------------------------------------------------------------
// Each gets the position P of the pattern's first occurrence and the pattern's
// length.

using Condition = bool (*)(const Pass&, long p, long m);

// Rules 1, 2, 50 to 52: a hyphen before the space makes it a dialogue dash.
bool notAfterHyphen(const Pass& x, long p, long) {
    return x.sw.at(p - 1) != u'-';
}

bool atStart(const Pass&, long p, long) {
    return p == 1;
}

bool notAtStart(const Pass&, long p, long) {
    return p >= 2;
}

bool endsText(const Pass& x, long p, long m) {
    return p == x.sw.length() - m + 1;
}

// Rule 9: an ellipsis or a number ("3 .5") keeps the space.
bool notBeforeStopOrDigit(const Pass& x, long p, long) {
    const char16_t next = x.sw.at(p + 2);
    return next != u'.' && !digit(next);
}

// Rules 20 to 25: the title begins a word.
bool wordStart(const Pass& x, long p, long) {
    return p == 1 || oneOf(x.sw.at(p - 1), u" |");
}

// Exactly two rows, the row `longer` (1 or 2) at least `by` characters longer
// than the other.
bool twoRowsLeaning(const Sweep& sw, int longer, int by) {
    const auto rows = measureRows(sw.text);
    if (rows[0] <= 0 || rows[1] <= 0 || rows[2] > 0 || rows[3] > 0 || rows[4] > 0) return false;
    return longer == 1 ? rows[0] >= rows[1] + by : rows[1] >= rows[0] + by;
}

// Rules 3 to 6 leave the word where it is next to a "#" (a song) or a quote,
// and rule 3 also after a sentence end.
bool articleUp(const Pass& x, long p, long) {
    return !oneOf(x.sw.at(p - 1), u",.!?#\"") && twoRowsLeaning(x.sw, 2, 3);
}

bool articleDown(const Pass& x, long p, long) {
    return !x.articleMoved && !oneOf(x.sw.at(p + 3), u"#\"") && twoRowsLeaning(x.sw, 1, 3);
}

bool hogyUp(const Pass& x, long p, long) {
    return !oneOf(x.sw.at(p - 1), u"#\"") && twoRowsLeaning(x.sw, 2, 6);
}

bool hogyDown(const Pass& x, long p, long) {
    return !oneOf(x.sw.at(p + 6), u"#\"") && twoRowsLeaning(x.sw, 1, 6);
}

// --- edits --------------------------------------------------------------------------

using OwnRule = void (*)(Pass&, long p);

enum class Step : std::uint8_t {
    DeleteChar,
    ReplaceChar,
    DeleteSpanAndGap,
    ReplaceCharAndAddSpace,
    ReplaceSpan,
    DeleteCharAndGap,
    DeleteSpan,
    DeleteFullStopRun,
    Own,
};

// A place relative to the pattern's first occurrence, so that a row reads as
// the step it takes: deleteSpanAndGap(3, P + 2).
struct Offset {
    long value = 0;
};

struct PatternStart {
    constexpr Offset operator+(long n) const { return {n}; }
    // P alone is P + 0.
    constexpr operator Offset() const { return {0}; }
};

constexpr PatternStart P;

// The logged step a rule takes, with the arguments of the Sweep step of that
// name in their order.
struct Edit {
    Step step;
    long offset = 0;
    long count = 0;
    char16_t c = 0;
    TextView with;
    OwnRule own = nullptr;
};

constexpr Edit deleteChar(Offset at) {
    return {Step::DeleteChar, at.value, 0, 0, {}, nullptr};
}
constexpr Edit replaceChar(char16_t c, Offset at) {
    return {Step::ReplaceChar, at.value, 0, c, {}, nullptr};
}
constexpr Edit deleteSpanAndGap(long n, Offset at) {
    return {Step::DeleteSpanAndGap, at.value, n, 0, {}, nullptr};
}
constexpr Edit replaceCharAndAddSpace(char16_t c, Offset at) {
    return {Step::ReplaceCharAndAddSpace, at.value, 0, c, {}, nullptr};
}
constexpr Edit replaceSpan(TextView with, long n, Offset at) {
    return {Step::ReplaceSpan, at.value, n, 0, with, nullptr};
}
constexpr Edit deleteCharAndGap(Offset at) {
    return {Step::DeleteCharAndGap, at.value, 0, 0, {}, nullptr};
}
constexpr Edit deleteSpan(long n, Offset at) {
    return {Step::DeleteSpan, at.value, n, 0, {}, nullptr};
}
constexpr Edit deleteFullStopRun(Offset at) {
    return {Step::DeleteFullStopRun, at.value, 0, 0, {}, nullptr};
}
/// A rule of its own, given P.
constexpr Edit own(OwnRule f) {
    return {Step::Own, 0, 0, 0, {}, f};
}

void apply(Pass& x, const Edit& e, long p) {
    Sweep& sw = x.sw;
    const long at = p + e.offset;
    switch (e.step) {
        case Step::DeleteChar:
            sw.deleteChar(at);
            break;
        case Step::ReplaceChar:
            sw.replaceChar(e.c, at);
            break;
        case Step::DeleteSpanAndGap:
            sw.deleteSpanAndGap(e.count, at);
            break;
        case Step::ReplaceCharAndAddSpace:
            sw.replaceCharAndAddSpace(e.c, at);
            break;
        case Step::ReplaceSpan:
            sw.replaceSpan(e.with, e.count, at);
            break;
        case Step::DeleteCharAndGap:
            sw.deleteCharAndGap(at);
            break;
        case Step::DeleteSpan:
            sw.deleteSpan(e.count, at);
            break;
        case Step::DeleteFullStopRun:
            sw.deleteFullStopRun(at);
            break;
        case Step::Own:
            e.own(x, p);
            break;
    }
}

// --- the rules that do not fit a row ------------------------------------------------

// Rule 3: the article goes up to the shorter first row.
void moveArticleUp(Pass& x, long p) {
    if (x.sw.replaceSpan(u" a|", 3, p)) x.articleMoved = true;
}

// Rule 53: an ellipsis that opens the text goes; one followed by a word gets a
// space after it ("Várj...mi").
void spaceAfterEllipsis(Pass& x, long p) {
    Sweep& sw = x.sw;
    if (p == 1) {
        sw.deleteSpanAndGap(3, p);
        return;
    }
    if (p == sw.length() - 2 || oneOf(sw.at(p + 3), u" *|?!.,<>\"#") || sw.at(p - 2) == u'-')
        return;
    sw.insertSpace(p + 3);
}

// Rule 54: two full stops that open the text go; two that are not the start of
// the first ellipsis become an ellipsis.
void ellipsisFromTwoStops(Pass& x, long p) {
    Sweep& sw = x.sw;
    const long q = firstOf(sw.text, u"...");
    if (p == 1) {
        sw.deleteSpanAndGap(2, p);
        return;
    }
    if (p != q) sw.replaceSpan(u".", 0, p + 2);
}

// Rule 58: a double hyphen becomes an ellipsis, as one logged change.
void ellipsisFromDashes(Pass& x, long p) {
    x.sw.logged([p](Text& t) { t.replace(static_cast<size_t>(p - 1), 2, u"..."); });
}

// What rules 30 and 31 look for after the opening tag and how they list a
// removal.
struct Fragment {
    TextView close;          ///< the closing tag, looked for after the opening one
    TextView mire;           ///< the prefix of the new text in the list
    bool dropTrailingBreak;  ///< a row break left at the end goes too
};

constexpr Fragment kColouredFont{u"</font>", u"Mire:   ", false};
constexpr Fragment kScript{u"/script>", u"Mire:    ", true};

// Rules 30 and 31: the fragment from its opening tag through its closing one
// (or to the end of the text) goes. A line left empty is deleted and counts
// twice; otherwise the change is listed with the command's own prefixes.
void removeFragment(Pass& x, long p, const Fragment& f) {
    Sweep& sw = x.sw;
    Session& s = sw.session();
    Text& t = sw.text;
    const Text was = t;
    const size_t from = static_cast<size_t>(p - 1);
    const long k = firstOf(t, f.close, from + 1);
    if (k != 0)
        t.erase(from, static_cast<size_t>(k) - 1 + f.close.size() - from);
    else
        t.erase(from);
    if (!t.empty()) {
        if (sw.at(p) == u'|')
            t.erase(static_cast<size_t>(p == 1 ? 0 : p - 2), 1);
        else if (f.dropTrailingBreak && sw.length() < p && sw.at(p - 1) == u'|')
            t.erase(static_cast<size_t>(p - 2), 1);
    }
    if (t.empty()) {
        // deleteLine lists the line and its text, counts once and lets the
        // sweep examine the line that takes its place; this entry opens with
        // one space where deleteLine's opens with an empty line.
        t = was;
        sw.deleteLine();
        s.readErrors.set(s.readErrors.size() - 3, u" ");
        ++sw.counter;
        return;
    }
    entryHead(s, u"", sw.line(), {}, u" ");
    s.readErrors.push_back({u"Miből:   ", was});
    sw.changed = true;
    ++sw.counter;
    s.doc.storeText(t, {.openFirst = true});
    t = Text(s.doc.read(Field::Words));
    s.readErrors.push_back({f.mire, t});
}

void removeColouredFont(Pass& x, long p) {
    removeFragment(x, p, kColouredFont);
}

void removeScript(Pass& x, long p) {
    removeFragment(x, p, kScript);
}

// --- the rules ----------------------------------------------------------------------

struct Rule {
    int number;
    TextView pattern;
    Condition when;  ///< nullptr: the pattern is enough
    Edit edit;       ///< the step taken when both hold
};

constexpr std::array<Rule, 58> kRules{{
    {1, u" ?", notAfterHyphen, deleteChar(P)},
    {2, u"\u00A0?", notAfterHyphen, deleteChar(P)},  // a no-break space
    {3, u"|a ", articleUp, own(moveArticleUp)},
    {4, u" a|", articleDown, replaceSpan(u"|a ", 3, P)},
    {5, u"|hogy ", hogyUp, replaceSpan(u" hogy|", 6, P)},
    {6, u" hogy|", hogyDown, replaceSpan(u"|hogy ", 6, P)},
    {7, u" !", nullptr, deleteChar(P)},
    {8, u"\u00A0!", nullptr, deleteChar(P)},  // a no-break space
    {9, u" .", notBeforeStopOrDigit, deleteChar(P)},
    {10, u"||", nullptr, deleteChar(P)},
    {11, u"!.", endsText, deleteChar(P + 1)},
    {12, u"?.", endsText, deleteChar(P + 1)},
    {13, u"!.|", nullptr, deleteChar(P + 1)},
    {14, u"?.|", nullptr, deleteChar(P + 1)},
    {15, u"n'T", notAtStart, replaceChar(u't', P + 2)},
    {16, u"Útál", nullptr, replaceChar(u'U', P)},
    {17, u"útál", nullptr, replaceChar(u'u', P)},
    {18, u"Mindíg", nullptr, replaceChar(u'i', P + 4)},
    {19, u"mindíg", nullptr, replaceChar(u'i', P + 4)},
    {20, u"Mr ", wordStart, replaceCharAndAddSpace(u'.', P + 2)},
    {21, u"Ms ", wordStart, replaceCharAndAddSpace(u'.', P + 2)},
    {22, u"Mrs ", wordStart, replaceCharAndAddSpace(u'.', P + 3)},
    {23, u"mr.", wordStart, replaceChar(u'M', P)},
    {24, u"ms.", wordStart, replaceChar(u'M', P)},
    {25, u"mrs. ", wordStart, replaceChar(u'M', P)},
    {26, TextView(&kLeftDouble, 1), nullptr, replaceChar(u'"', P)},
    {27, TextView(&kRightDouble, 1), nullptr, replaceChar(u'"', P)},
    {28, TextView(&kLeftSingle, 1), nullptr, replaceChar(u'\'', P)},
    {29, TextView(&kRightSingle, 1), nullptr, replaceChar(u'\'', P)},
    {30, u"<font color=", nullptr, own(removeColouredFont)},
    {31, u"<script", nullptr, own(removeScript)},
    {32, u"\"...", atStart, deleteSpan(3, P + 1)},
    {33, u"- ...", nullptr, deleteSpanAndGap(3, P + 2)},
    {34, u"<i> ", nullptr, deleteSpanAndGap(1, P + 3)},
    {35, u" </i>", nullptr, deleteSpanAndGap(1, P)},
    {36, u"<i>...", nullptr, deleteSpanAndGap(3, P + 3)},
    {37, u"<i>..", nullptr, deleteSpanAndGap(2, P + 3)},
    {38, u"...|", endsText, deleteSpanAndGap(4, P)},
    {39, u"..|", endsText, deleteSpanAndGap(3, P)},
    {40, u"|...", nullptr, deleteSpanAndGap(3, P + 1)},
    {41, u"|..", nullptr, deleteSpanAndGap(2, P + 1)},
    {42, u", ...", endsText, deleteSpanAndGap(4, P + 1)},
    {43, u",...", endsText, deleteSpanAndGap(3, P + 1)},
    {44, u", ..", endsText, deleteSpanAndGap(3, P + 1)},
    {45, u",..", endsText, deleteSpanAndGap(2, P + 1)},
    {46, u",...</i>", nullptr, deleteSpan(3, P + 1)},
    {47, u"?...", nullptr, deleteSpan(3, P + 1)},
    {48, u"....", nullptr, deleteFullStopRun(P + 3)},
    {49, u"... ...", nullptr, deleteSpan(4, P + 3)},
    {50, u" ...", notAfterHyphen, deleteSpanAndGap(1, P)},
    {51, u" ..", notAfterHyphen, deleteSpanAndGap(1, P)},
    {52, u"\u2026", notAfterHyphen, replaceSpan(u"...", 1, P)},  // the ellipsis character
    {53, u"...", nullptr, own(spaceAfterEllipsis)},
    {54, u"..", nullptr, own(ellipsisFromTwoStops)},
    {55, u",", atStart, deleteCharAndGap(P)},
    {56, u"|,", nullptr, deleteCharAndGap(P + 1)},
    {57, u"</i>|<i>", nullptr, replaceSpan(u"|", 8, P)},
    {58, u"--", nullptr, own(ellipsisFromDashes)},
}};

// The characters a text holds, by their low byte: a rule whose pattern has a
// character the text lacks cannot match, so most of the 58 searches of a
// pass are skipped without reading the text again.
class CharacterSet {
  public:
    constexpr CharacterSet() = default;
    constexpr explicit CharacterSet(TextView t) {
        for (char16_t c : t) bits_[(c & 0xFF) >> 6] |= std::uint64_t{1} << (c & 63);
    }
    [[nodiscard]] constexpr bool holdsAll(const CharacterSet& o) const {
        for (size_t i = 0; i < bits_.size(); ++i)
            if ((o.bits_[i] & ~bits_[i]) != 0) return false;
        return true;
    }

  private:
    std::array<std::uint64_t, 4> bits_{};
};

constexpr std::array<CharacterSet, kRules.size()> patternSets() {
    std::array<CharacterSet, kRules.size()> sets;
    for (size_t i = 0; i < kRules.size(); ++i) sets[i] = CharacterSet(kRules[i].pattern);
    return sets;
}

constexpr std::array<CharacterSet, kRules.size()> kPatternSets = patternSets();

// One pass: each rule in its order looks at the first occurrence of its
// pattern in the text the rules before it left, and changes it at most once.
void typography(Sweep& sw) {
    Pass x{sw};
    CharacterSet present(sw.text);
    for (size_t i = 0; i < kRules.size(); ++i) {
        if (!present.holdsAll(kPatternSets[i])) continue;
        const Rule& r = kRules[i];
        const long p = firstOf(sw.text, r.pattern);
        if (p == 0) continue;
        if (r.when && !r.when(x, p, static_cast<long>(r.pattern.size()))) continue;
        const long before = sw.counter;
        apply(x, r.edit, p);
        if (sw.lineDeleted()) return;
        if (sw.counter != before) present = CharacterSet(sw.text);
    }
}

}  // namespace

Outcome fixTypography(Session& s) {
    return standardSweep(s, {.reExamine = true}, typography);
}

}  // namespace melox::cleanup
