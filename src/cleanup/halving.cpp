#include "cleanup/halving.h"

#include "cleanup/sweep.h"

namespace melox::cleanup {

namespace {

// 1-based position of the first `what` in `text`, 0 when there is none.
long firstOf(TextView text, TextView what) {
    const size_t at = text.find(what);
    return at == TextView::npos ? 0 : static_cast<long>(at) + 1;
}

void halve(Sweep& sw) {
    const long n = sw.length();
    if (firstOf(sw.text, u"|") != 0 || n < kHalveFrom || n > kHalveUpTo) return;
    const long d = n - kHalveFrom;
    const long m = n / 2;
    if (sw.at(m) == u' ') {
        sw.breakRow(m);
        return;
    }
    // The cursors spread from the middle until neither row would stay within
    // 38 characters; the lower one is tried first at each step.
    long lo = m;
    long hi = m;
    while (true) {
        if (lo >= d) --lo;
        if (hi <= kHalveFrom) ++hi;
        if (sw.at(lo) == u' ') {
            sw.breakRow(lo);
            return;
        }
        if (sw.at(hi) == u' ') {
            sw.breakRow(hi);
            return;
        }
        if (lo < d && hi > kHalveFrom) return;
    }
}

// True when `p` comes before the first `c`, or there is no `c`.
bool before(TextView text, long p, char16_t c) {
    const long first = firstOf(text, TextView(&c, 1));
    return first == 0 || p < first;
}

void join(Sweep& sw) {
    const TextView t = sw.text;
    if (t.empty() || sw.length() > kJoinUpTo || firstOf(t, u"|") == 0 || firstOf(t, u"-") != 0)
        return;
    if (measureRows(t)[2] > 0) {
        for (long p = firstOf(sw.text, u"|"); p != 0; p = firstOf(sw.text, u"|"))
            sw.replaceChar(u' ', p);
        return;
    }
    const long p = firstOf(t, u"|");
    // A break after a sentence end parts two sentences, and the credits keep
    // their own rows.
    if (!before(t, p, u'.') || !before(t, p, u'?') || !before(t, p, u'!')) return;
    for (TextView credit :
         {TextView(u"Felirat:"), TextView(u"fordította"), TextView(u"Fordította")})
        if (firstOf(t, credit) != 0) return;
    sw.replaceSpan(u" ", 1, p);
}

}  // namespace

Outcome halveRows(Session& s) {
    return standardSweep(s, {}, halve);
}

Outcome joinRows(Session& s) {
    return standardSweep(s, {}, join);
}

}  // namespace melox::cleanup
