#include "edit/search.h"

#include <algorithm>

namespace melox {

namespace {

constexpr TextView kAccentedCapitals = u"ÁÉÍÓÖŐÚÜŰ";
constexpr TextView kAccentedSmall = u"áéíóöőúüű";

bool wordLetter(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    return c != 0 && (kAccentedCapitals.find(c) != TextView::npos ||
                      kAccentedSmall.find(c) != TextView::npos);
}

// No word letter stands right before or right after the occurrence at `p`
// (a text edge counts as none).
bool wholeWord(TextView text, size_t p, size_t length) {
    const char16_t before = p > 0 ? text[p - 1] : 0;
    const size_t after = p + length;
    const char16_t next = after < text.size() ? text[after] : 0;
    return !wordLetter(before) && !wordLetter(next);
}

// The line's text as a search compares it, into a buffer kept between lines
// so a walk over a million lines allocates once. Positions stay those of the
// stored text: every fold maps one character to one.
template <class Fold>
TextView prepared(Text& buffer, TextView text, bool breaksAsSpaces, Fold fold) {
    buffer.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        buffer[i] = breaksAsSpaces && c == u'|' ? u' ' : fold(c);
    }
    return buffer;
}

Text folded(TextView text, char16_t (*fold)(char16_t)) {
    Text out(text);
    std::transform(out.begin(), out.end(), out.begin(), fold);
    return out;
}

char16_t same(char16_t c) {
    return c;
}

void reportMiss(Session& s, TextView term) {
    s.box.report(u"Információ", u"info", u"Nincs (több) ilyen: ", term);
}

constexpr size_t kNone = TextView::npos;

}  // namespace

char16_t searchLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

char16_t quickFold(char16_t c) {
    if (c < 0x80) return searchLower(c);
    if (const size_t i = kAccentedCapitals.find(c); i != TextView::npos) return kAccentedSmall[i];
    return c;
}

QuickSearchResult quickSearch(Session& s, TextView term, bool breaks, bool jump) {
    Document& doc = s.doc;
    QuickSearchResult r;
    if (term.empty() || !doc.hasCurrent()) return r;
    if (breaks && term.find(u'|') != TextView::npos) {
        s.ui.notice(
            u"Ha be van kapcsolva a \"Sortörés figyelmen kívül hagyása\" gomb\nakkor nem "
            u"használhatja ezt a jelet: \"|\"");
        return r;
    }
    doc.commit();
    const Text want = folded(term, quickFold);
    Text buffer;
    const size_t n = doc.lineCount();
    for (size_t i = doc.position() + 1; i <= n; ++i) {
        if (prepared(buffer, doc.readAt(i, Field::Words), breaks, quickFold).find(want) == kNone)
            continue;
        doc.setPosition(i);
        r.found = true;
        if (jump) {
            // The word is looked up again in the text as stored, its row breaks
            // kept and only "A" to "Z" folded, as the text box shows it.
            const Text lower = folded(doc.readAt(i, Field::Words), searchLower);
            if (const size_t p = lower.find(folded(term, searchLower)); p != kNone)
                r.selection =
                    TextSelection{static_cast<long>(p) + 1, static_cast<long>(term.size())};
        }
        return r;
    }
    reportMiss(s, term);
    return r;
}

bool detailedSearch(Session& s, TextView term, const DetailedSearchOptions& o) {
    Document& doc = s.doc;
    if (term.empty() || !doc.hasCurrent()) return false;
    doc.commit();
    const size_t n = doc.lineCount();
    const size_t from = doc.position();
    // No line to move to: nothing is searched, and the current line stays.
    if (o.back ? from <= 1 : from >= n) {
        reportMiss(s, term);
        return false;
    }
    const auto fold = o.matchCase ? same : searchLower;
    const Text want = folded(term, fold);
    Text buffer;
    for (size_t i = o.back ? from - 1 : from + 1; i >= 1 && i <= n; o.back ? --i : ++i) {
        const TextView text = prepared(buffer, doc.readAt(i, Field::Words), o.breaks, fold);
        size_t p = text.find(want);
        // With whole words an occurrence inside a word does not end the line's
        // search: «lóg ló» holds the word "ló" after the "ló" of «lóg».
        while (p != kNone && o.word && !wholeWord(text, p, want.size())) p = text.find(want, p + 1);
        if (p == kNone) continue;
        doc.setPosition(i);
        return true;
    }
    reportMiss(s, term);
    return false;
}

bool replaceSearch(Session& s, TextView term, bool matchCase, bool atStart) {
    Document& doc = s.doc;
    if (term.empty() || !doc.hasCurrent()) return false;
    s.ui.busy(true);
    doc.commit();
    const size_t n = doc.lineCount();
    const auto fold = matchCase ? same : searchLower;
    const Text want = folded(term, fold);
    Text buffer;
    for (size_t i = doc.position() + 1; i <= n; ++i) {
        const size_t p = prepared(buffer, doc.readAt(i, Field::Words), false, fold).find(want);
        if (p == kNone || (atStart && p != 0)) continue;
        doc.setPosition(i);
        s.ui.busy(false);
        return true;
    }
    s.ui.busy(false);
    reportMiss(s, term);
    return false;
}

bool replaceOne(Session& s, TextView term, TextView with, bool matchCase) {
    Document& doc = s.doc;
    if (term.empty() || !doc.hasCurrent()) return false;
    doc.commit();
    Text text(doc.read(Field::Words));
    const auto fold = matchCase ? same : searchLower;
    const size_t p = folded(text, fold).find(folded(term, fold));
    if (p == kNone) return false;
    text.replace(p, term.size(), with);
    {
        QuietScope quiet(doc);
        doc.storeText(text, {.openFirst = true});
    }
    s.doc.markChanged();
    return true;
}

long replaceAll(Session& s, TextView term, TextView with, bool matchCase,
                const std::function<void(long replaced)>& beforeReport) {
    Document& doc = s.doc;
    if (term.empty() || !doc.hasCurrent()) return 0;
    doc.commit();
    s.ui.busy(true);
    const UndoLossWatch undoLoss(doc);
    const size_t remembered = doc.position();
    long counter = 0;
    long critical = 0;
    {
        QuietScope quiet(doc);
        BulkScope bulk(doc);
        s.readErrors.clear();
        const auto fold = matchCase ? same : searchLower;
        const Text want = folded(term, fold);
        Text buffer;
        const size_t n = doc.lineCount();
        for (size_t i = 1; i <= n; ++i) {
            // Each occurrence the line holds is replaced once, left to right:
            // the search goes on after the text just put in, so a replacement
            // that holds the term is not replaced again.
            size_t from = 0;
            for (;;) {
                const TextView text = doc.readAt(i, Field::Words);
                if (from > text.size()) break;
                const size_t p = prepared(buffer, text, false, fold).find(want, from);
                if (p == kNone) break;
                Text changed(text);
                changed.replace(p, term.size(), with);
                if (changed.size() > kTextFieldSize) {
                    // The field would cut the end of the text off. Every later
                    // occurrence grows it as much, so the line is left as it is.
                    s.readErrors.emplace_back();
                    s.readErrors.push_back(
                        {u"Melyik sorban volt: ", number(static_cast<long long>(i))});
                    s.readErrors.push_back({u"Kritikus sor: ", text});
                    ++critical;
                    break;
                }
                from = p + with.size();
                // A replacement by what stood there is no change.
                if (changed == text) continue;
                s.readErrors.emplace_back();
                s.readErrors.push_back(
                    {u"Melyik sorban volt: ", number(static_cast<long long>(i))});
                s.readErrors.push_back({u"Miből: ", text});
                doc.storeTextAt(i, changed);
                s.readErrors.push_back({u"Mire  : ", doc.readAt(i, Field::Words)});
                ++counter;
            }
        }
        doc.setPosition(remembered);
    }
    s.ui.busy(false);
    if (counter > 0) s.doc.markChanged();
    if (beforeReport) beforeReport(counter);
    const Text criticalLine =
        critical > 0 ? u"\nEnnyi kritikus sort találtam: " + number(critical) : Text();
    if (counter == 0 && critical == 0) {
        s.ui.notice(u"Nem találtam semmit a megadott szó alapján!" + undoLoss.note());
    } else {
        s.ui.notice(u"Ennyit találtam és cseréltem le: " + number(counter) + criticalLine +
                    u"\nA lista gomb alatt megnézheti, hogy mi változott meg!" + undoLoss.note());
    }
    return counter;
}

}  // namespace melox
