// Which of the editor window's controls are enabled, checked and shown as a
// document comes and goes: the window is built, "Megnyitás" drops the
// document, a file is chosen, a file has been read, the first line of an
// empty document is added, a new subtitle is made. The rules name controls
// by their object names and say nothing of a toolkit; the window applies
// what they return and nothing else decides these states.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace melox {

/// The moments the editor window sets its controls.
enum class EditorStage : std::uint8_t {
    Created,      ///< the window has just been built
    NoDocument,   ///< "Megnyitás" of the main menu: nothing may take input
    AfterOpen,    ///< a file was chosen in the open dialog
    PostLoad,     ///< the line controls come on, as after every load
    FirstLine,    ///< an empty document got its first line: as after a load, the line unsaved
    NewSubtitle,  ///< "Új felirat készítése" made its one-line document
    AfterLoad,    ///< the editor's update once a file has been read
    ToTime,       ///< the document was switched to time codes
    ToFrame,      ///< the document was switched to frame numbers
};

/// What the update after a load depends on.
struct LoadFacts {
    bool second = false;      ///< the file was read as the second subtitle
    bool hasLines = false;    ///< the document has lines
    bool kindFound = true;    ///< a line of the file gave its kind
    bool timeMode = false;    ///< the remembered document mode is "Time"
    bool readErrors = false;  ///< the reader repaired something (the read-error flag)
};

/// A control's state after a stage; what is not set stays as it was.
struct ControlState {
    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<bool> visible;

    friend bool operator==(const ControlState&, const ControlState&) = default;
};

/// Control states by object name.
using ControlStates = std::map<std::string, ControlState, std::less<>>;

/// The controls of the commands that work on time codes (the command list's
/// `timeOnly` entries): a time-based document offers them and a frame-based
/// one does not. The command list says which they are, once per command.
using TimeOnlyControls = std::vector<std::string>;

/// The states the editor's controls take at `stage`; `facts` matter only
/// after a load, `timeOnly` only after a load and a switch of the mode.
/// "Mentés" and "Felirat mentése" always agree (the modified state), and the
/// grid menu's "Sor törlése" always goes with `Btorles`.
ControlStates controlStates(EditorStage stage, const LoadFacts& facts,
                            const TimeOnlyControls& timeOnly);

}  // namespace melox
