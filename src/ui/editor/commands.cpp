// The editor window's command table and the wiring it drives.

#include "ui/editor/commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "ui/app.h"
#include "ui/grid_model.h"

namespace melox::ui {

using namespace editor;

// The array is built on the first call, when every `listed()` row looks its id up in the command
// list, so one unknown id makes that call throw and the next call tries again. After that each
// call returns the same storage. Code elsewhere relies on this: `wireCommands()` keeps row
// addresses in `enterCommands_` and in its connections, and `findCommand()` hands them out.
// Several rows may name one id, as "shift" does for a button and a box, but the control name must
// differ from row to row because wiring is recorded by it.
std::span<const Command> TFelirat::commands() {
    using enum Where;
    // Rows in the order their menus show them.
    static const Command kCommands[] = {
        // --- "File" ---------------------------------------------------------
        listed("Feliratmegnyitasa1", FileMenu, "open"),
        listed("Masikfelirat", FileMenu, "second"),
        listed("Mentes1", FileMenu, "save"),
        listed("Feliratmentesemaskent1", FileMenu, "export-window"),
        listed("MentM1", FileMenu, "save-as"),
        listed("MentesMF", FileMenu, "second-save"),
        listed("VisszaaFomenube1", FileMenu, "main-menu"),
        listed("Kilepes1", FileMenu, "quit"),
        // --- "Keresés" ------------------------------------------------------
        listed("Kereses2", KeresesMenu, "search-box"),
        listed("Reszleteskereses1", KeresesMenu, "find-detail"),
        listed("Keresesescsere1", KeresesMenu, "search"),
        // --- "Felbontás" ----------------------------------------------------
        listed("Felbonts1", FelbontasMenu, "layout-800"),
        listed("Felbonts2", FelbontasMenu, "layout-1024"),
        // --- "Felirat" ------------------------------------------------------
        listed("Utolsomodositasvisszavonasa1", FeliratMenu, "undo"),
        listed("Visszavonasvisszavonasa1", FeliratMenu, "redo"),
        listed("Atfedesvizsgalata1", FeliratMenu, "overlap"),
        listed("Agresszivsortores1", FeliratMenu, "aggressive-line-breaking"),
        listed("Szinezes38", FeliratMenu, "paint-long-rows"),
        listed("Szinezes3", FeliratMenu, "paint-more-rows"),
        listed("resmsikfelirat1", FeliratMenu, "second-empty"),
        listed("Lista1", FeliratMenu, "change-list"),
        // --- "Info" ---------------------------------------------------------
        listed("Leiras1", InfoMenu, "description"),
        listed("Info2", InfoMenu, "info"),

        // --- the grid's menu ------------------------------------------------
        listed("Dolt1", RacsPM, "italic", Checkable),
        listed("Dolt2fajta1", RacsPM, "italic2", Checkable),
        listed("Vastagitott1", RacsPM, "bold", Checkable),
        listed("Alahuzott1", RacsPM, "underline", Checkable),
        listed("Mindenformazaseltavolitasa1", RacsPM, "remove-formats"),
        {"N1", RacsPM, nullptr, nullptr, nullptr, Separator},
        listed("soreleRacs", RacsPM, "insert-before"),
        listed("sormogeRacs", RacsPM, "insert-after"),
        listed("sor5mogeRacs", RacsPM, "insert-five"),
        listed("Sortorlese1", RacsPM, "delete"),
        // The item opens the window its button's menu opens, under words of its own.
        listed("Tobbsortorlese1", RacsPM, "delete-range", Plain, "Több sor törlése"),
        {"N2", RacsPM, nullptr, nullptr, nullptr, Separator},
        listed("Kivagas1", RacsPM, "cut-line"),
        listed("Masolas1", RacsPM, "copy-line"),
        listed("Beillesztes1", RacsPM, "paste-line"),
        // --- the insert button's and the delete button's menus ---------------
        listed("pmsorele", PopupMenuEM, "insert-before"),
        listed("pmsormoge", PopupMenuEM, "insert-after"),
        listed("Btobbsor", PMTorlesTobb, "delete-range"),
        // --- the grid's menu over the second subtitle ------------------------
        listed("doltSz2", BeTorlesPM, "second-row-italic", Checkable),
        listed("BeszurPMB", BeTorlesPM, "second-row-insert"),
        listed("TorlesPMB", BeTorlesPM, "second-row-delete"),
        // --- the text boxes' menus and the drop menu ---------------------------
        listed("SzPK1B", SzovegPop, "cut-sel-new-line"),
        listed("SzPK", SzovegPop, "cut-sel"),
        listed("SzPM", SzovegPop, "copy-sel"),
        listed("SzPB", SzovegPop, "paste-sel"),
        listed("kszd", SzovegPop, "sel-italic"),
        listed("kszv", SzovegPop, "sel-bold"),
        listed("ksza", SzovegPop, "sel-underline"),
        listed("Kivgs1", PMSz2, "row-cut-insert"),
        listed("Beszrsasorel1", Athuzas, "drop"),
        listed("Beszrsasorutn1", Athuzas, "drop-after"),
        {"Mgsem1", Athuzas, "Mégsem", nullptr, nullptr, NoCommand},

        // --- the top row and the left column ----------------------------------
        listed("Btallozas", Button, "open", Plain, "Tallózás"),
        listed("beosztas", Choice, "mode"),
        listed("cbFps", Choice, "fps"),
        listed("Batvaltas", Button, "fps-convert"),
        listed("BFPS", Button, "avi-fps"),
        listed("Bmodok", Button, "shift"),
        listed("Breszletes", Button, "shift-detailed"),
        listed("Emodositas", Enter, "shift"),
        listed("Ekereses", Enter, "find"),
        listed("Bkeresok", Button, "find"),
        listed("BKreszletes", Button, "find-detail", Plain, "Részletes>>>"),
        listed("atlatszo", Toggle, "see-through"),
        listed("Eugras", Enter, "goto"),
        listed("Bugras", Button, "goto"),
        listed("Bvissza", Button, "main-menu", Plain, "Vissza a főmenübe"),
        listed("Bki", Button, "quit"),
        listed("CBn", Button, "srt-copies", Bare),
        listed("CBu", Button, "srt-copies", Bare),
        listed("Belso", Button, "first-line"),
        listed("Butolso", Button, "last-line"),
        // --- beside the grid ---------------------------------------------------
        listed("B12", Button, "ratio-1-2"),
        listed("B22", Button, "ratio-2-2"),
        listed("B21", Button, "ratio-2-1"),
        listed("Bvegelso", Button, "next-starts-at-end"),
        listed("Bov", Button, "merge-with-previous"),
        listed("Bovm", Button, "merge-dialogue-with-previous"),
        listed("Mov", Button, "second-row-join"),
        listed("movm", Button, "second-row-join-dialogue"),
        listed("RB1", Button, "line-editing"),
        listed("RB12", Button, "cd-group"),
        // --- the CD split and join group ---------------------------------------
        listed("RB12cd1", Button, "cd-split-choice"),
        listed("Bvegrehajt", Button, "cd-split"),
        listed("RB12cd2", Button, "cd-join-choice"),
        listed("Bfileki", Button, "cd-join-files"),
        listed("Bvegre21", Button, "cd-join"),
        // --- the current-line panel ----------------------------------------------
        listed("Bertek", Button, "times"),
        listed("Bbeszuras", Button, "insert-end", Picture),
        listed("Belemoge", Press, "insert-menu", Picture),
        listed("Btorles", Button, "delete", Picture),
        listed("BTorlesTobb", Press, "delete-menu", Picture),
        listed("BMMN", Button, "save-as", Plain, "Mentés Más Néven",
               "A feliratot egy másik néven itt elmenthetjük"),
        listed("Bmentes", Button, "save", Plain, "Mentés", "A feliratot itt elmenthetjük"),
        // Both share the colouring check box's click: the grid repaints and takes the focus.
        listed("CBhibaki", Button, "hide-read-errors"),
        listed("CBfosortores", Button, "remove-leading-breaks"),
        listed("Cbtobb", Button, "paint-long-rows-box"),
        listed("SEbetu", Value, "limit"),
        listed("CB3sor", Button, "paint-more-rows-box"),
        // --- the clean-up buttons ------------------------------------------------
        listed("Bhangutanzo", Button, "remove-sound-effects"),
        listed("Bpont", Button, "remove-space-before-punctuation"),
        listed("Bcsillag", Button, "fix-dashes"),
        listed("BOsszes", Button, "typography"),
        listed("Bkisbetu", Button, "to-small-letters"),
        listed("Bekezet", Button, "remove-accents"),
        listed("BUST", Button, "delete-empty-lines"),
        listed("BF", Button, "halve-rows"),
        listed("Bl", Button, "fix-english-i"),
        listed("Bpontu", Button, "space-after-punctuation"),
        listed("Boh", Button, "join-rows"),
        listed("Bfelmp", Button, "half-second-list"),
        listed("Blista", Button, "change-list"),
    };
    return kCommands;
}

// Derived from the command table, so marking an entry `timeOnly` is enough to bring in all its
// controls. An entry reached from two controls adds two names: if "shift" is marked, both `Bmodok`
// and `Emodositas` are in the result. The list is made once and does not follow later changes.
const TimeOnlyControls& TFelirat::timeOnlyControls() {
    static const TimeOnlyControls names = [] {
        TimeOnlyControls all;
        // `listed` is null for the separators and the item that only closes its menu, so it has to
        // be tested before `timeOnly` is read.
        for (const Command& c : commands())
            if (c.listed && c.listed->timeOnly) all.emplace_back(c.name);
        return all;
    }();
    return names;
}

// These names are compared with an entry's `uiAction`, not with its id, and the two sets differ:
// the table has a row id "second", while the action here is "open-second". A name must stand here
// once only, as `runCommand()` stops at the first match. The handlers take no arguments and are
// called on the window whose control was used.
std::span<const UiAction> TFelirat::uiActions() {
    using T = TFelirat;
    static const UiAction kActions[] = {
        {"description", &T::leirasClick},
        {"info", &T::infoClick},
        {"open", &T::tallozasClick},
        {"open-second", &T::masikfeliratClick},
        {"export-window", &T::mentesMaskentClick},
        {"main-menu", &T::visszaClick},
        {"quit", &T::kilepesClick},
        {"search-box", &T::kereses2Click},
        {"detailed-search", &T::reszleteskeresesClick},
        {"search-replace", &T::keresesescsereClick},
        {"layout-800", &T::felbontas800Click},
        {"layout-1024", &T::felbontas1024Click},
        {"delete-range", &T::btobbsorClick},
        {"drop-before", &T::beszrsasorel1Click},
        {"drop-after", &T::beszrsasorutn1Click},
        {"see-through", &T::atlatszoClick},
        {"insert-menu", &T::belemogeMouseDown},
        {"delete-menu", &T::btorlesTobbMouseDown},
        // the settings group
        {"mode", &T::beosztasChange},
        {"fps", &T::cbFpsChange},
        {"fps-convert", &T::batvaltasClick},
        {"avi-fps", &T::bfpsClick},
        {"shift-detailed", &T::breszletesClick},
        // "Felirat" and the colouring
        {"overlap", &T::atfedesClick},
        {"change-list", &T::listaClick},
        {"paint-long-rows", &T::szinezes38Click},
        {"paint-more-rows", &T::szinezes3Click},
        {"long-rows-box", &T::cbtobbClick},
        {"more-rows-box", &T::cb3sorClick},
        {"srt-copies", &T::cbnClick},
        // the CD group
        {"line-editing", &T::rb1Click},
        {"cd-group", &T::rb12Click},
        {"cd-split-choice", &T::rb12cd1Click},
        {"cd-split", &T::bvegrehajtClick},
        {"cd-join-choice", &T::rb12cd2Click},
        {"cd-join-files", &T::bfilekiClick},
        {"cd-join", &T::bvegre21Click},
    };
    return kActions;
}

namespace editor {

// A linear scan that compares the text of the names, so case matters. The pointer stays valid for
// the rest of the run because the rows are static. Separators can be found too, so a caller has to
// check `listed` before using the entry.
const Command* findCommand(std::string_view name) {
    for (const Command& c : TFelirat::commands())
        if (name == c.name) return &c;
    return nullptr;
}

// Builds a row by merging the control's own words with those of the entry. The shortcut always
// comes from the entry. The caption is dropped at the end for boxes, pictures and bare check
// boxes, even when one was passed, but the hint is kept.
Command listed(const char* name, Where where, std::string_view id, std::uint8_t flags,
               const char* caption, const char* hint) {
    const CommandEntry* entry = findListedCommand(id);
    // Only an exact id is accepted; an entry that carries a different id is refused just like no
    // entry at all. A mistyped id therefore stops the building of the whole table instead of
    // leaving one control dead.
    if (!entry || entry->id != id) throw std::logic_error("no listed command has this id");
    // The first four members are filled by position, so this line depends on the order in which
    // `Command` declares them.
    Command c{name, where, caption ? caption : entry->caption, entry->shortcut};
    // The hint goes with the caption. `Btallozas` passes "Tallózás" and no hint, so it gets no
    // tool tip even if the entry has one, while `BMMN` passes both and shows its own. A hint
    // passed without a caption is ignored.
    c.hint = caption ? hint : entry->hint;
    // A box shows what was typed into it or the item chosen, a picture
    // button only its hint, a bare check box nothing.
    if (where == Where::Enter || where == Where::Choice || flags & (Picture | Bare))
        c.caption = nullptr;
    c.flags = flags;
    c.listed = entry;
    return c;
}

}  // namespace editor

// The path for entries that name no editor action. The order matters: the panel is read first, the
// command runs on it, then the boxes are refreshed, and a selection is set last so that neither
// the refresh nor `afterCommand()` can undo it.
void TFelirat::runListed(const CommandEntry& entry) {
    // What is typed in the boxes has to reach the edit state before the command runs, otherwise it
    // would work on old values and the refresh below could overwrite the typing.
    pullPanel();
    CommandContext context(app_.session(), p_);
    // A control gives no values: every parameter is "left out", and the
    // entry takes what the panel's boxes hold.
    const ParamValues none(entry.params.size());
    // `none` has one empty slot for each parameter of the entry, so the arguments match the
    // parameter list in length whatever the entry declares.
    const Outcome o = entry.run(context, CommandArgs(entry.params, none));
    // "Üres másik felirat" asks for the second subtitle's column.
    if (p_.szoveg2Shown && racs_->isColumnHidden(GridModel::Szoveg2)) showSecondColumn(false);
    // A command can ask for the boxes to be left as they are; `afterCommand()` still runs in that
    // case.
    if (!o.keepBoxes) refreshCurrentLine();
    afterCommand(o);
    if (!o.selection) return;
    // The box shows a row break as one character, as the stored text has it.
    QTextCursor c = szoveg_->textCursor();
    // The selection counts characters from 1 and the cursor counts positions from 0. With start 5
    // and length 3 the anchor goes to 4 and the cursor to 7, which selects the fifth to the
    // seventh character. A start below 1 has no valid position.
    c.setPosition(static_cast<int>(o.selection->start - 1));
    c.setPosition(static_cast<int>(o.selection->start - 1 + o.selection->length),
                  QTextCursor::KeepAnchor);
    szoveg_->setFocus();
    // `textCursor()` returned a copy, so the selection shows only once the cursor is handed back
    // to the box.
    szoveg_->setTextCursor(c);
}

// Needs a row with an entry, since `listed` is used without a test; `wireCommands()` ensures this
// by skipping the other rows. An entry without a `uiAction` goes through `runListed()`. Otherwise
// the handler is called directly, with no reading or refreshing of the panel around it, so a
// handler that needs those steps does them itself, as `runPanelCommand()` does.
void TFelirat::runCommand(const Command& c) {
    if (c.listed->uiAction.empty()) {
        runListed(*c.listed);
        return;
    }
    for (const UiAction& a : uiActions())
        if (a.name == c.listed->uiAction) return (this->*a.handler)();
    // Reached when an entry names an action that `uiActions()` lacks. Wiring does not check for
    // this, so it shows only when the control is used, and `isWired()` still answers true for such
    // a control.
    throw std::logic_error("the editor has no action of this name");
}

// Looks in two places because box keys have no signal connection. A name recorded in `wired_` is
// decided there, so a control of the wrong kind, stored with an empty connection, gives false
// without a look at the boxes.
bool TFelirat::isWired(const QString& name) const {
    if (const auto it = wired_.constFind(name); it != wired_.constEnd())
        return static_cast<bool>(*it);
    // An unknown name gives a null control, which is never a key here because `wireCommands()`
    // skips null controls.
    return enterCommands_.contains(control(name));
}

// Has to run after the controls and menu items exist and can be found by name, and once only,
// since a second run would connect every signal again and run each command twice. The row's
// `where` selects the signal, and the control's actual type is checked before connecting.
void TFelirat::wireCommands() {
    for (const Command& c : commands()) {
        if (!c.listed) continue;
        const QString name = QLatin1String(c.name);
        QObject* control = this->control(name);
        // A row without a control is passed over silently and leaves no record, so `isWired()`
        // reports false for it.
        if (!control) continue;
        if (c.where == Where::Enter) {
            // The key filter looks the box up here.
            enterCommands_.insert(control, &c);
            // Left out of `wired_`, as nothing is connected; `isWired()` finds the box in
            // `enterCommands_` instead. A box holds one Enter command, and a second row for it
            // would replace the first.
            continue;
        }
        // Capturing `c` by reference is sound because it names a row of the static table, not a
        // copy local to the loop. Each connection stores its own copy of `run`.
        const std::function<void()> run = [this, &c] { runCommand(c); };
        // A row whose control is of another kind than it says stays unwired.
        QMetaObject::Connection wire;
        // `triggered` is sent when the user picks the item or its shortcut, not when code sets its
        // check mark, so updating the marks of checkable items does not run their commands.
        if (inMenu(c.where)) {
            if (auto* a = qobject_cast<QAction*>(control))
                wire = connect(a, &QAction::triggered, this, run);
        } else if (c.where == Where::Value) {
            if (auto* spin = qobject_cast<QSpinBox*>(control)) {
                // Held down, a spin box steps many times a second; its command
                // (a recount of a million lines) runs once, for the value it
                // settles on.
                auto* settle = new QTimer(spin);
                // Every change restarts the 200 ms wait. Steps at 0, 50 and 100 ms give a single
                // run at about 300 ms. The timer belongs to the spin box and is deleted with it.
                settle->setSingleShot(true);
                settle->setInterval(200);
                connect(settle, &QTimer::timeout, this, run);
                // `wire` keeps the link from the spin box to the timer; the link from the timer to
                // the command is made just above and is not recorded.
                wire =
                    connect(spin, &QSpinBox::valueChanged, settle, [settle] { settle->start(); });
            }
        } else if (c.where == Where::Choice) {
            // Also sent when code changes the current item, so filling or setting the box after
            // wiring runs the command unless its signals are blocked.
            if (auto* box = qobject_cast<QComboBox*>(control))
                wire = connect(box, &QComboBox::currentTextChanged, this, run);
        } else if (auto* b = qobject_cast<QAbstractButton*>(control)) {
            // `toggled` follows each change of the check mark, including one made by code, while
            // `clicked` needs a click. `pressed` comes on the way down, before the button is
            // released, which lets a menu open at once.
            if (c.where == Where::Toggle)
                wire = connect(b, &QAbstractButton::toggled, this, run);
            else if (c.where == Where::Press)
                wire = connect(b, &QAbstractButton::pressed, this, run);
            else
                wire = connect(b, &QAbstractButton::clicked, this, run);
        }
        // Recorded even when nothing was connected: the empty connection is what makes `isWired()`
        // answer false for a control of the wrong kind.
        wired_.insert(name, wire);
    }
}

// Returns whether the box has an Enter command, not whether that command succeeded, so the caller
// can tell a used key from one to pass on. The row was checked for an entry when it was stored, as
// `runCommand()` requires.
bool TFelirat::runEnterCommand(QObject* box) {
    const auto it = enterCommands_.constFind(box);
    if (it == enterCommands_.constEnd()) return false;
    runCommand(**it);
    return true;
}

}  // namespace melox::ui
