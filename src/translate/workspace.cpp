// The workspace's state, its opening and the synchronised movement of the
// two sides. Loading, checking, editing and saving have files of their own.
#include "translate/workspace.h"

#include "edit/session.h"

namespace melox {

// Keeps the state of two line tables and moves their current lines. Every single-line move goes
// through moveTo, which clamps the index, copies the line's fields into the side's boxes and may
// carry the other side along; first and last set both sides directly. Opening resets each side but
// raises its revision, because revisions must only grow for a comparison with an older value to
// notice new contents.
Workspace::Workspace(Session& session) : Workspace(session, session.lineClipboard) {}

Workspace::Workspace(Session& session, Text& clipboard) : session_(session), clipboard_(clipboard) {
    open();
}

void Workspace::open() {
    for (WorkSide s : {WorkSide::Source, WorkSide::Translation}) {
        SideState& st = state(s);
        // The members are reset one by one because replacing the whole SideState would also put
        // revision back to 0.
        st.table = SideTable{};
        st.boxes = LineBoxTexts{};
        st.load = WorkspaceLoad{};
        st.cursorColumn = kColumnText;
        st.modified = false;
        ++st.revision;
        SideControls& c = controls_[s];
        // The check marks belong to the menus, not to a file: they stay.
        const bool italic = c.italicChecked, bold = c.boldChecked, underline = c.underlineChecked;
        c = SideControls{};
        c.italicChecked = italic;
        c.boldChecked = bold;
        c.underlineChecked = underline;
    }
    // The reset above hid the line boxes of both sides; only the source's are shown again.
    controls_.source.lineBoxesVisible = true;
    controls_.saveBoth = false;
    clipboard_.clear();
    emptyTranslation_ = false;
    quiet_ = false;
    focus_ = {};
}

// Only lines, current line and modified flag are reset; path, mode, box texts and controls keep
// their values until the next open().
void Workspace::close() {
    for (WorkSide s : {WorkSide::Source, WorkSide::Translation}) {
        state(s).table.lines.clear();
        state(s).table.current = 0;
        state(s).modified = false;
        touch(s);
    }
}

Workspace::SideState& Workspace::state(WorkSide s) {
    return s == WorkSide::Source ? source_ : translation_;
}
const Workspace::SideState& Workspace::state(WorkSide s) const {
    return s == WorkSide::Source ? source_ : translation_;
}
const SideTable& Workspace::side(WorkSide s) const {
    return state(s).table;
}
const LineBoxTexts& Workspace::boxes(WorkSide s) const {
    return state(s).boxes;
}
std::uint64_t Workspace::revision(WorkSide s) const {
    return state(s).revision;
}
const WorkspaceLoad& Workspace::lastLoad(WorkSide s) const {
    return state(s).load;
}
bool Workspace::modified(WorkSide s) const {
    return state(s).modified;
}
int Workspace::cursorColumn(WorkSide s) const {
    return state(s).cursorColumn;
}

size_t Workspace::boxMaxLength(LineBox b) {
    return b == LineBox::Words ? kTextFieldSize : kTimeFieldSize;
}

void Workspace::touch(WorkSide s) {
    ++state(s).revision;
}

void Workspace::changed(WorkSide s) {
    touch(s);
    state(s).modified = true;
}

namespace {
bool isGridColumn(int column) {
    return column == kColumnStart || column == kColumnEnd || column == kColumnText;
}
}  // namespace

// The focus target takes the column as given, but the remembered cursor column changes only for 0
// to 2, so kColumnAfterEnter (4) leaves it alone.
void Workspace::focusGrid(WorkSide s, int column) {
    focus_ = {s, FocusControl::Grid, false, column};
    if (isGridColumn(column)) state(s).cursorColumn = column;
}

// Relies on current being below the table's size whenever the table has lines.
void Workspace::refreshBoxes(WorkSide s) {
    SideState& st = state(s);
    if (st.table.empty()) {
        st.boxes = LineBoxTexts{};
        return;
    }
    // Assigned in place: moving through a long table reuses the boxes' memory.
    const WorkLine& l = st.table.lines[st.table.current];
    st.boxes.start.assign(l.start.view());
    st.boxes.end.assign(l.end.view());
    st.boxes.text.assign(l.text.view());
}

void Workspace::moveTo(WorkSide s, size_t line) {
    SideTable& t = state(s).table;
    if (t.empty()) return;
    // The empty check has to come first: on an empty table size() - 1 would wrap round to a huge
    // index.
    t.current = std::min(line, t.size() - 1);
    // In quiet mode the current line still moves, but the boxes and the other side stay as they
    // were.
    if (quiet_) return;
    refreshBoxes(s);
    SideTable& other = state(otherSide(s)).table;
    // The source pulls the translation only with "Egyidejűség"; the
    // translation always brings the source along.
    const bool follow = s == WorkSide::Translation || together_;
    // A shorter other side is left where it is, not clamped: with 10 source and 6 translation
    // lines, moving the source to index 8 leaves the translation alone, while index 3 takes it to
    // 3. The index is set directly because calling moveTo for the other side would bounce back and
    // forth without end when both follow.
    if (follow && !other.empty() && other.size() > t.current) {
        other.current = t.current;
        refreshBoxes(otherSide(s));
    }
}

void Workspace::gridClick(WorkSide s, size_t line, int column) {
    selectedColumn_ = column;
    if (isGridColumn(column)) state(s).cursorColumn = column;
    moveTo(s, line);
    const SideTable& t = state(s).table;
    SideTable& other = state(otherSide(s)).table;
    // Repeated here because moveTo returns early in quiet mode, whereas a click still
    // synchronises. An empty table has current 0, so without the empty check a click on it would
    // send the other side to its first line.
    if (together_ && !t.empty() && other.size() > t.current) {
        other.current = t.current;
        refreshBoxes(otherSide(s));
    }
    refreshBoxes(s);
}

// Unlike gridClick, a column outside 0 to 2 also leaves selectedColumn_ unchanged.
void Workspace::gridCursor(WorkSide s, size_t line, int column) {
    if (isGridColumn(column)) {
        // A key that moves the cursor selects its column as a click does.
        selectedColumn_ = column;
        state(s).cursorColumn = column;
    }
    moveTo(s, line);
}

void Workspace::pathBoxTouched(WorkSide s) {
    focus_ = {s, FocusControl::Grid};
}

// Moves both sides whatever together_ says; s only decides which grid gets the focus.
void Workspace::first(WorkSide s) {
    for (WorkSide each : {WorkSide::Source, WorkSide::Translation}) {
        SideTable& t = state(each).table;
        if (t.empty()) continue;
        t.current = 0;
        refreshBoxes(each);
    }
    focus_ = {s, FocusControl::Grid};
}

// Each side goes to its own end, so tables of 10 and 6 lines land on indexes 9 and 5 and need not
// match.
void Workspace::last(WorkSide s) {
    for (WorkSide each : {WorkSide::Source, WorkSide::Translation}) {
        SideTable& t = state(each).table;
        if (t.empty()) continue;
        t.current = t.size() - 1;
        refreshBoxes(each);
    }
    focus_ = {s, FocusControl::Grid};
}

WindowSize workspaceWindowSize(WorkspaceLayout layout) {
    return layout == WorkspaceLayout::Large ? WindowSize{678, 616} : WindowSize{681, 565};
}

// The item of the layout in use is disabled, so only the other one can be chosen.
LayoutMenu layoutMenu(WorkspaceLayout layout) {
    return {layout == WorkspaceLayout::Large, layout == WorkspaceLayout::Small};
}

WorkspaceLayout switchWorkspaceLayout(MessageBox& box, WorkspaceLayout current,
                                      WorkspaceLayout wanted, int screenWidth, int screenHeight) {
    box.action = ActionCode::Felbontas;
    // One dimension at or below its limit is enough to refuse: 1024x600 fails, 801x601 passes.
    // Switching to Small skips this test.
    if (wanted == WorkspaceLayout::Large && (screenWidth <= 800 || screenHeight <= 600)) {
        box.report(u"Felbontás átállítása!", u"info", u"Túl kicsi a képernyő felbontása ahhoz,",
                   u"hogy átállítsam a program felbontását!");
        return current;
    }
    box.show(question(u"Felbontás átállítása!",
                      wanted == WorkspaceLayout::Small
                          ? u"Biztos át akar térni a 800x600-as programbéli felbontásra?"
                          : u"Biztos át akar térni a 1024x768-as programbéli felbontásra?"));
    // The answer is read back from box.action; anything but Igen keeps the current layout.
    return box.action == ActionCode::Igen ? wanted : current;
}

}  // namespace melox
