// Placeholder bodies while the workspace's commands are written.
#include "translate/workspace.h"

#include "edit/session.h"

namespace melox {

WorkLine WorkLine::make(TextView start, TextView end, TextView text) {
    WorkLine l;
    l.start.assign(start);
    l.end.assign(end);
    l.text.assign(text);
    return l;
}

WindowSize workspaceWindowSize(WorkspaceLayout layout) {
    return layout == WorkspaceLayout::Large ? WindowSize{678, 616} : WindowSize{681, 565};
}
WorkspaceLayout switchWorkspaceLayout(MessageBox&, WorkspaceLayout current, WorkspaceLayout, int,
                                      int) {
    return current;
}
LayoutMenu layoutMenu(WorkspaceLayout layout) {
    return {layout == WorkspaceLayout::Large, layout == WorkspaceLayout::Small};
}

Workspace::Workspace(Session& session) : Workspace(session, session.lineClipboard) {}
Workspace::Workspace(Session& session, Text& clipboard)
    : session_(session), clipboard_(clipboard) {}
void Workspace::open() {}
void Workspace::close() {}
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
size_t Workspace::boxMaxLength(LineBox b) {
    return b == LineBox::Words ? kTextFieldSize : kTimeFieldSize;
}
void Workspace::loadProject(const std::filesystem::path&,
                            const std::optional<std::filesystem::path>&) {}
WorkspaceLoad Workspace::loadSource(const std::filesystem::path&) {
    return {};
}
WorkspaceLoad Workspace::loadTranslation(const std::filesystem::path&) {
    return {};
}
bool Workspace::openSideFile(WorkSide, const std::filesystem::path&) {
    return false;
}
const WorkspaceLoad& Workspace::lastLoad(WorkSide s) const {
    return state(s).load;
}
bool Workspace::check(WorkSide, bool) {
    return true;
}
void Workspace::moveTo(WorkSide, size_t) {}
void Workspace::gridClick(WorkSide, size_t, int) {}
void Workspace::first(WorkSide) {}
void Workspace::last(WorkSide) {}
void Workspace::setBoxText(WorkSide, LineBox, TextView) {}
bool Workspace::boxKeyPress(WorkSide, LineBox, char16_t) {
    return true;
}
void Workspace::boxKeyDown(WorkSide, LineBox, NavKey) {}
void Workspace::gridKeyPress(WorkSide, char16_t) {}
void Workspace::gridKeyDown(WorkSide, NavKey) {}
void Workspace::deleteLine(WorkSide) {}
void Workspace::insertAfter(WorkSide) {}
void Workspace::insertBefore(WorkSide) {}
void Workspace::gridInsertAfter(WorkSide) {}
void Workspace::gridInsertBefore(WorkSide) {}
void Workspace::toggleTag(WorkSide, FormatTag) {}
void Workspace::removeAllTags(WorkSide) {}
void Workspace::appendBreak(WorkSide) {}
void Workspace::cut(WorkSide) {}
void Workspace::copy(WorkSide) {}
void Workspace::paste(WorkSide) {}
void Workspace::focusSearch(WorkSide) {}
bool Workspace::find(WorkSide, TextView) {
    return false;
}
WorkspaceSave Workspace::save(WorkSide) {
    return {};
}
std::pair<WorkspaceSave, WorkspaceSave> Workspace::saveBoth() {
    return {};
}

void ProjectChooser::activate() {}
void ProjectChooser::reset() {}
void ProjectChooser::selectTranslationFile() {}
void ProjectChooser::selectEmptyTranslation() {}
bool ProjectChooser::chosen(WorkSide, const std::filesystem::path&) {
    return false;
}
bool ProjectChooser::load(Workspace&) {
    return false;
}
bool ProjectChooser::loadEnabled() const {
    return false;
}

}  // namespace melox
