// "E": every line of a side must hold values its mode can read.
#include "core/timecode.h"
#include "edit/session.h"
#include "translate/workspace.h"

namespace melox {
namespace {

/// How many cut lines the check's message names before "...".
constexpr size_t kNamedCutLines = 10;

/// Whether one line passes; a failure has shown its message.
bool linePasses(const WorkLine& l, bool time, MessageBox& box) {
    const TextView start = l.start.view();
    const TextView end = l.end.view();
    if (time) {
        // A further text row or a blank row has no times, and needs none.
        if (start.empty() && end.empty()) return true;
        bool ok = false;
        checkTimeCodePair(start, end, ok, box);
        return ok;
    }
    if (start.empty() || end.empty()) {
        box.report(u"Ellenőrzés", u"hiba", u"Üres mező!", u"Kérem töltse fel a sort rendesen!");
        return false;
    }
    return checkFramePair(start, end, box);
}

}  // namespace

bool Workspace::check(WorkSide s, bool report) {
    SideState& st = state(s);
    const size_t remembered = st.table.current;
    quiet_ = true;
    controls_[s].painting = false;
    controls_[s].gaugeVisible = true;
    session_.ui.progressShow();

    const bool time = st.table.mode == DocumentMode::Time;
    const size_t n = st.table.size();
    const size_t step = n / 100;
    bool passed = true;
    for (size_t i = 0; i < n; ++i) {
        st.table.current = i;
        if (!linePasses(st.table.lines[i], time, session_.box)) {
            passed = false;
            break;
        }
        if (step > 0 && (i + 1) % step == 0)
            session_.ui.progressSet(static_cast<int>(std::min<size_t>((i + 1) / step, 100)));
    }
    st.table.current = remembered;
    if (!report) return passed;

    controls_[s].painting = true;
    controls_[s].gaugeVisible = false;
    session_.ui.progressHide();
    quiet_ = false;
    moveTo(s, remembered);
    if (s == WorkSide::Translation) controls_.translation.lineBoxesVisible = true;
    if (!passed) return false;
    // A text cut when it was read passes every check, yet it is not what the
    // file held: say which lines, in the words of the editor's read-error list.
    Text cutLines;
    size_t named = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!st.table.lines[i].cut) continue;
        if (named == kNamedCutLines) {
            cutLines += u", ...";
            break;
        }
        if (named++ > 0) cutLines += u", ";
        cutLines += number(static_cast<long long>(i + 1));
    }
    if (named > 0)
        session_.box.report(u"Ellenőrzés", u"hiba",
                            u"Hiba oka: a szöveg hosszabb 220 karakternél->levágva",
                            u"Ebben a sorban fordult elő a hiba: " + cutLines);
    else
        session_.box.report(u"Ellenőrzés", u"info", u"Mindent rendben találtam!");
    return true;
}

}  // namespace melox
