/*
 * Checks how the start, end and amount boxes react to keys, first one call at a time, then as
 * whole key sequences, and how the start and end are finally stored. A key meets a key-down
 * function, which judges by mode, modifiers and caret, then a key-press function, which also gets
 * the typed character and may rewrite the box. Both answer with an Outcome, and a swallowed key
 * goes no further. Edits to the start or end switch the shared flag editor.bertekEnabled on, Enter
 * in the end box reads it, and a successful store clears it. The sequence tests add a small
 * line-edit model, because an accepted character is not inserted by these functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "edit/edit_support.h"
#include "edit/line_edit.h"
#include "support/reversion.h"

namespace melox {
namespace {

using testing_support::Editor;
using testing_support::L;

// Selects which pair of functions a case calls. The start and end texts live in the panel, e.p,
// while the amount lives in e.s.editor, which is why emodositasKeyPress takes no panel.
enum class Box { Kezdes, Befejezes, Emodositas };

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrlShift{.shift = true, .ctrl = true};

struct DownCase {
    Box box;
    const char16_t* mode;
    Key key;
    Modifiers mods;
    // Number of characters left of the caret. Key-down receives no text, so in Time mode this
    // number alone tells where the separators of 00:00:00,000 stand: 2, 5 and 8.
    int caret;
    bool swallow;
    // Expected bertekEnabled after the call. It stays false for a swallowed key, and also for the
    // amount box when its Delete passes, as at caret 6.
    bool bertek;
};

class ValueKeyDownTest : public ::testing::TestWithParam<DownCase> {};

// Delete removes the character right of the caret, so in a Time start it is swallowed at caret 2,
// where it would take a colon, but passes at caret 3, where it takes a digit and switches
// bertekEnabled on. A Frame start has no separators, and caret 2 passes there. Arrows are
// swallowed when Shift is held, with or without Ctrl; a plain arrow passes and leaves the flag
// alone.
TEST_P(ValueKeyDownTest, ShiftArrowsAndSeparatorDeletesAreIgnored) {
    const DownCase& c = GetParam();
    Editor e(c.mode);
    Outcome out;
    switch (c.box) {
        case Box::Kezdes:
            out = kezdesKeyDown(e.s, c.key, c.mods, c.caret);
            break;
        case Box::Befejezes:
            out = befejezesKeyDown(e.s, c.key, c.mods, c.caret);
            break;
        case Box::Emodositas:
            out = emodositasKeyDown(e.s, c.key, c.mods, c.caret);
            break;
    }
    EXPECT_EQ(out.swallowKey, c.swallow);
    EXPECT_EQ(e.s.editor.bertekEnabled, c.bertek);
}

// Backspace is split differently between the boxes: the end's key-down already switches
// bertekEnabled on, while the start's leaves it off until key-press has accepted the character.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueKeyDownTest,
    ::testing::Values(DownCase{Box::Kezdes, u"Time", Key::Left, kShift, 4, true, false},
                      DownCase{Box::Kezdes, u"Frame", Key::Down, kCtrlShift, 0, true, false},
                      DownCase{Box::Kezdes, u"Time", Key::Left, kNone, 4, false, false},
                      DownCase{Box::Kezdes, u"Time", Key::Delete, kNone, 2, true, false},
                      DownCase{Box::Kezdes, u"Time", Key::Delete, kNone, 8, true, false},
                      DownCase{Box::Kezdes, u"Time", Key::Delete, kNone, 3, false, true},
                      DownCase{Box::Kezdes, u"Frame", Key::Delete, kNone, 2, false, true},
                      DownCase{Box::Kezdes, u"Time", Key::Backspace, kNone, 3, false, false},
                      DownCase{Box::Befejezes, u"Time", Key::Delete, kNone, 5, true, false},
                      DownCase{Box::Befejezes, u"Time", Key::Delete, kNone, 0, false, true},
                      DownCase{Box::Befejezes, u"Frame", Key::Backspace, kNone, 1, false, true},
                      DownCase{Box::Befejezes, u"Time", Key::Right, kShift, 1, true, false},
                      DownCase{Box::Emodositas, u"Frame", Key::Delete, kNone, 5, true, false},
                      DownCase{Box::Emodositas, u"Time", Key::Delete, kNone, 6, false, false},
                      DownCase{Box::Emodositas, u"Time", Key::Up, kShift, 6, true, false}));

struct PressCase {
    const char* name;
    Box box;
    const char16_t* mode;
    const char16_t* text;  // the box before the key
    int caret;
    char16_t ch;
    bool swallow;
    // The box as the key-press function leaves it, before the line edit acts. An accepted digit is
    // therefore not in it yet: TimeDigit types 5 and still expects 00:00:0.
    const char16_t* textAfter;
    bool bertek;
};

class ValueKeyPressTest : public ::testing::TestWithParam<PressCase> {};

// Each case places its text in the box first, because a refusal may either keep that text or
// replace it with the stored value. The panel and the editor start out from a stored line, so both
// results can be told apart.
TEST_P(ValueKeyPressTest, FilterOfTheDocumentMode) {
    const PressCase& c = GetParam();
    // Wrapping one side in Text compares the characters; two bare char16_t pointers would compare
    // addresses instead.
    const bool time = c.mode == Text(u"Time");
    Editor e(c.mode, {time ? L{u"00:00:01,000", u"00:00:02,000"} : L{u"25", u"40"}}, 1);
    // Points at the box the case used, so that one set of checks serves all three. It is read only
    // after the switch has set it.
    Text* box = nullptr;
    Outcome out;
    switch (c.box) {
        case Box::Kezdes:
            e.p.kezdes = c.text;
            out = kezdesKeyPress(e.s, e.p, c.ch, c.caret);
            box = &e.p.kezdes;
            break;
        case Box::Befejezes:
            e.p.befejezes = c.text;
            out = befejezesKeyPress(e.s, e.p, c.ch, c.caret);
            box = &e.p.befejezes;
            break;
        case Box::Emodositas:
            e.s.editor.emodositas = c.text;
            out = emodositasKeyPress(e.s, c.ch, c.caret);
            box = &e.s.editor.emodositas;
            break;
    }
    EXPECT_EQ(out.swallowKey, c.swallow);
    EXPECT_EQ(*box, c.textAfter);
    EXPECT_EQ(e.s.editor.bertekEnabled, c.bertek);
    // No case here presses Enter, the key that asks for the shift, so the request must stay off
    // even when the amount box is the one typed into.
    EXPECT_FALSE(out.runShift);
}

// A refused letter has two outcomes: the start box goes back to its stored value, so 00:0 plus a
// becomes 00:00:01,000, while the end box just drops the letter and keeps 00:0. A refused
// Backspace after a separator does not restore the start either; 00: stays 00:. The amount box
// never switches bertekEnabled on, even for the comma it accepts in Time mode.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueKeyPressTest,
    ::testing::Values(
        PressCase{"TimeDigit", Box::Kezdes, u"Time", u"00:00:0", 7, u'5', false, u"00:00:0", true},
        PressCase{"TimeColon", Box::Kezdes, u"Time", u"00", 2, u':', false, u"00", true},
        PressCase{"TimeLetterPutsTheStoredStartBack", Box::Kezdes, u"Time", u"00:0", 4, u'a', true,
                  u"00:00:01,000", false},
        PressCase{"TimeBackspaceAfterSeparator", Box::Kezdes, u"Time", u"00:", 3, kBackspace, true,
                  u"00:", false},
        PressCase{"TimeBackspaceElsewhere", Box::Kezdes, u"Time", u"00:1", 4, kBackspace, false,
                  u"00:1", true},
        PressCase{"FrameColonRefused", Box::Kezdes, u"Frame", u"2", 1, u':', true, u"25", false},
        PressCase{"FrameDigit", Box::Kezdes, u"Frame", u"2", 1, u'7', false, u"2", true},
        PressCase{"EndLetterDroppedOnly", Box::Befejezes, u"Time", u"00:0", 4, u'x', true, u"00:0",
                  false},
        PressCase{"EndDigitEnablesStoring", Box::Befejezes, u"Frame", u"4", 1, u'5', false, u"4",
                  true},
        PressCase{"AmountTimeBackspaceAfterSeparator", Box::Emodositas, u"Time", u"00:00:", 6,
                  kBackspace, true, u"00:00:", false},
        PressCase{"AmountFrameComma", Box::Emodositas, u"Frame", u"1", 1, u',', true, u"1", false},
        PressCase{"AmountTimeComma", Box::Emodositas, u"Time", u"00:00:01", 8, u',', false,
                  u"00:00:01", false}),
    [](const auto& test) { return std::string(test.param.name); });

// --- key sequences ---------------------------------------------------------------
// What a run of keys leaves in a value box: each key goes to the box's key-down
// call, then, when it types a character, to its key-press call, and reaches the
// box only when neither swallowed it; a key that reaches the box edits it as a
// line edit does.

/// One key of a sequence: "⌫" Backspace, "⌦" Delete (typing the control code
/// 127, as X11 reports it), "←" "→" "⇤" "⇥" the caret keys, "↹" Tab, "⏎" Enter;
/// "⇧" and "⌃" hold Shift or Ctrl for the key after them; any other character is
/// typed.
struct Stroke {
    // Typed characters keep Key::Other, so they take effect through text alone; the caret keys are
    // the reverse, with a key and a text of 0.
    Key key = Key::Other;
    char16_t text = 0;
    Modifiers mods;
};

// Turns the notation into one Stroke per real key. Modifier signs produce no stroke of their own
// but collect in held, so two in a row are both down for the next key. Each sign used is a single
// char16_t, which lets the loop go unit by unit.
std::vector<Stroke> strokes(std::u16string_view keys) {
    std::vector<Stroke> out;
    Modifiers held;
    for (const char16_t k : keys) {
        // The conditional yields a reference to one of the two flags, so the assignment sets just
        // that one and keeps the other if it was already held.
        if (k == u'⇧' || k == u'⌃') {
            (k == u'⇧' ? held.shift : held.ctrl) = true;
            continue;
        }
        Stroke st{.mods = held};
        // Released after a single key: in "⇧←⇧←7" both arrows carry Shift and the 7 carries
        // nothing. Without the reset the Shift would stick to the rest of the sequence.
        held = {};
        switch (k) {
            case u'⌫':
                st = {Key::Backspace, kBackspace, st.mods};
                break;
            case u'⌦':
                st = {Key::Delete, u'\x7f', st.mods};
                break;
            case u'←':
                st.key = Key::Left;
                break;
            case u'→':
                st.key = Key::Right;
                break;
            case u'⇤':
                st.key = Key::Home;
                break;
            case u'⇥':
                st.key = Key::End;
                break;
            // Tab keeps Key::Other and has a control code for text. typedCharacter turns that into
            // 0, so Tab meets no key-press filter, and LineBox ignores it as well.
            case u'↹':
                st.text = u'\t';
                break;
            case u'⏎':
                st.text = u'\r';
                break;
            // With Ctrl held the text is the control code 3 and the key is Key::C, as for a copy
            // shortcut; otherwise c is an ordinary letter. Other characters after "⌃" keep their
            // plain text and Key::Other.
            case u'c':
                st = {st.mods.ctrl ? Key::C : Key::Other, st.mods.ctrl ? u'\x03' : u'c', st.mods};
                break;
            default:
                st.text = k;
                break;
        }
        out.push_back(st);
    }
    return out;
}

/// A one-row edit box: what a key that reaches it does.
struct LineBox {
    Text text;
    // Kept between 0 and text.size() by apply. Whoever replaces the text must move the caret too,
    // since insert throws for a position past the end.
    int caret = 0;
    int maxLength = 0;

    // Stands in for the widget and runs only for keys that neither function swallowed. Editing
    // keys return from the switch; the rest fall through to the insertion below it. Modifiers play
    // no part in the caret moves, because the arrows with Shift are expected to be swallowed
    // earlier.
    void apply(const Stroke& k) {
        const auto at = static_cast<size_t>(caret);
        switch (k.key) {
            case Key::Backspace:
                // The check comes first because at is unsigned: with the caret at 0, at - 1 would
                // wrap to a huge position and erase would throw. The comma keeps both the erase
                // and the caret step under the one condition.
                if (caret > 0) text.erase(at - 1, 1), --caret;
                return;
            case Key::Delete:
                if (at < text.size()) text.erase(at, 1);
                return;
            case Key::Left:
                caret = std::max(0, caret - 1);
                return;
            case Key::Right:
                caret = std::min<int>(static_cast<int>(text.size()), caret + 1);
                return;
            case Key::Home:
                caret = 0;
                return;
            case Key::End:
                caret = static_cast<int>(text.size());
                return;
            default:
                break;
        }
        // Filters once more so that a key which types nothing inserts nothing: Tab and Ctrl+C come
        // back as 0. Enter comes back as a carriage return and is stopped by the comparison with a
        // space below.
        const char16_t ch = typedCharacter(std::u16string_view(&k.text, 1), k.mods);
        // A full box ignores further characters, caret included. cmp_less compares the unsigned
        // size with the signed limit by value, so a negative limit would refuse everything instead
        // of turning into a very large one.
        if (ch >= u' ' && std::cmp_less(text.size(), maxLength)) text.insert(at, 1, ch), ++caret;
    }
};

struct SequenceCase {
    const char* name;
    Box box;
    const char16_t* mode;
    const char16_t* text;  // the box before the keys
    int caret;
    const char16_t* keys;
    const char16_t* textAfter;
    // Expected flag after the whole run, not after the last key. The amount cases leave it out,
    // and aggregate initialization then makes it false, which is what that box must give.
    bool bertek;
};

class ValueKeySequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// Replays the order a real key takes: key-down, then key-press if a character was typed, then the
// edit itself. The text exists twice, in box as the widget's copy and in panel as the one the
// functions read and write, and the two are brought together around each key. bertekEnabled is not
// reset between keys, so one accepted edit keeps it on unless a later key clears it.
TEST_P(ValueKeySequenceTest, LeavesTheBoxAsTheKeyTablesSay) {
    const SequenceCase& c = GetParam();
    const bool time = c.mode == Text(u"Time");
    Editor e(c.mode, {time ? L{u"00:00:01,000", u"00:00:02,000"} : L{u"25", u"40"}}, 1);
    // A reference into the editor or the panel, so that a text the key-press function writes shows
    // up here without another switch.
    Text& panel = c.box == Box::Kezdes      ? e.p.kezdes
                  : c.box == Box::Befejezes ? e.p.befejezes
                                            : e.s.editor.emodositas;
    LineBox box{c.text, c.caret, e.s.editor.valueMaxLength};
    for (const Stroke& k : strokes(c.keys)) {
        // Copied before each key, as the previous one may have edited box only. A stale panel
        // would also look like a rewrite in the comparison further down and undo that edit.
        panel = box.text;
        Outcome down;
        switch (c.box) {
            case Box::Kezdes:
                down = kezdesKeyDown(e.s, k.key, k.mods, box.caret);
                break;
            case Box::Befejezes:
                down = befejezesKeyDown(e.s, k.key, k.mods, box.caret);
                break;
            case Box::Emodositas:
                down = emodositasKeyDown(e.s, k.key, k.mods, box.caret);
                break;
        }
        // Swallowing here must skip key-press too. Delete before a separator ends at this point,
        // and a Shift arrow never moves the caret.
        if (down.swallowKey) continue;
        // The view covers exactly one unit even when text is 0, as for an arrow, so it holds a
        // zero character rather than being empty. The result 0 means there is nothing for
        // key-press to judge.
        const char16_t ch = typedCharacter(std::u16string_view(&k.text, 1), k.mods);
        if (ch != 0) {
            Outcome press;
            switch (c.box) {
                case Box::Kezdes:
                    press = kezdesKeyPress(e.s, e.p, ch, box.caret);
                    break;
                case Box::Befejezes:
                    press = befejezesKeyPress(e.s, e.p, ch, box.caret);
                    break;
                case Box::Emodositas:
                    press = emodositasKeyPress(e.s, ch, box.caret);
                    break;
            }
            // Has to come before the swallow check, because the start box restores its stored
            // value and swallows the key in the same call. For x typed into 00:00:05,500 the panel
            // now holds 00:00:01,000; box takes it over with the caret at 12, and the x is then
            // dropped.
            if (panel != box.text) {
                box.text = panel;  // a text put into the box leaves the caret at its end
                box.caret = static_cast<int>(box.text.size());
            }
            if (press.swallowKey) continue;
        }
        box.apply(k);
    }
    EXPECT_EQ(box.text, c.textAfter);
    EXPECT_EQ(e.s.editor.bertekEnabled, c.bertek);
}

// TimeTypingAfterDelete shows the steps: Delete at caret 6 turns 00:00:00,000 into 00:00:0,000 and
// leaves the caret in place, so the 5 goes in there and gives 00:00:50,000. In ShiftArrowsIgnored
// the caret stays at 2 and the 7 lands at the end; had the arrows worked, the result would be 712.
// TimeDeleteBeforeEachSeparator walks the caret through 2, 5 and 8 and loses nothing.
INSTANTIATE_TEST_SUITE_P(
    Amount, ValueKeySequenceTest,
    ::testing::Values(
        SequenceCase{"TimeDeleteTakesADigit", Box::Emodositas, u"Time", u"00:00:00,000", 4, u"⌦",
                     u"00:0:00,000"},
        SequenceCase{"TimeDeleteAfterTheComma", Box::Emodositas, u"Time", u"00:00:00,000", 9, u"⌦⌦",
                     u"00:00:00,0"},
        SequenceCase{"TimeDeleteBeforeEachSeparator", Box::Emodositas, u"Time", u"00:00:00,000", 2,
                     u"⌦→→→⌦→→→⌦", u"00:00:00,000"},
        SequenceCase{"TimeTypingAfterDelete", Box::Emodositas, u"Time", u"00:00:00,000", 6, u"⌦5",
                     u"00:00:50,000"},
        SequenceCase{"TimeBackspaceAfterASeparator", Box::Emodositas, u"Time", u"00:00:00,000", 9,
                     u"⌫←←←⌫←←←⌫", u"00:00:00,000"},
        SequenceCase{"TimeBackspaceElsewhere", Box::Emodositas, u"Time", u"00:00:01,500", 12, u"⌫⌫",
                     u"00:00:01,5"},
        SequenceCase{"TimeLettersDropped", Box::Emodositas, u"Time", u"00:00:0", 7, u"5a,x1",
                     u"00:00:05,1"},
        SequenceCase{"ShiftArrowsIgnored", Box::Emodositas, u"Frame", u"12", 2, u"⇧←⇧←7", u"127"},
        SequenceCase{"FrameDeleteTakesADigit", Box::Emodositas, u"Frame", u"1234", 0, u"⌦⌦", u"34"},
        // The amount's Delete rule counts characters in either mode.
        SequenceCase{"FrameDeleteAfterTheSecondDigit", Box::Emodositas, u"Frame", u"1234", 2, u"⌦",
                     u"1234"},
        SequenceCase{"FrameTabAndCtrlPass", Box::Emodositas, u"Frame", u"12", 2, u"↹⌃c3", u"123"}),
    [](const auto& test) { return std::string(test.param.name); });

// In TimeBackspaceThenTyping three Backspaces take the digits after the comma and bring the caret
// to 9. The fourth is refused there because it would take the comma, so the 7 gives 00:00:05,7.
// FrameDeleteAnywhere goes from 250 to 25, then deletes at the front and leaves 5. Tab and Ctrl+C
// must not count as refused characters, or they would put the stored start back.
INSTANTIATE_TEST_SUITE_P(
    Start, ValueKeySequenceTest,
    ::testing::Values(
        // The line's stored start is 00:00:01,000 (Time) or 25 (Frame).
        SequenceCase{"TimeBackspaceAfterASeparatorKeepsTheBox", Box::Kezdes, u"Time",
                     u"00:00:05,500", 9, u"⌫", u"00:00:05,500", false},
        SequenceCase{"TimeBackspaceThenTyping", Box::Kezdes, u"Time", u"00:00:05,500", 12, u"⌫⌫⌫⌫7",
                     u"00:00:05,7", true},
        SequenceCase{"TimeLetterPutsTheStoredStartBack", Box::Kezdes, u"Time", u"00:00:05,500", 12,
                     u"x", u"00:00:01,000", false},
        SequenceCase{"TimeDeleteTakesADigit", Box::Kezdes, u"Time", u"00:00:05,500", 7, u"⌦",
                     u"00:00:0,500", true},
        SequenceCase{"TimeDeleteBeforeASeparator", Box::Kezdes, u"Time", u"00:00:05,500", 5, u"⌦",
                     u"00:00:05,500", false},
        SequenceCase{"TimeTabAndCtrlCAreNoRefusedKeys", Box::Kezdes, u"Time", u"00:00:05", 8,
                     u"↹⌃c", u"00:00:05", false},
        SequenceCase{"ShiftArrowsIgnored", Box::Kezdes, u"Time", u"00:00:0", 7, u"⇧←⇧←5",
                     u"00:00:05", true},
        SequenceCase{"FrameDeleteAnywhere", Box::Kezdes, u"Frame", u"250", 2, u"⌦⇤⌦", u"5", true},
        SequenceCase{"FrameColonPutsTheStoredStartBack", Box::Kezdes, u"Frame", u"250", 3, u":",
                     u"25", false}),
    [](const auto& test) { return std::string(test.param.name); });

// The first case expects the flag on although the refused Backspace changed nothing: the end box
// sets it for the key itself. A Delete before a separator leaves it off. The dropped x keeps the
// typed 00:00:09 rather than bringing back the stored end. FrameDeleteAnywhere stays at caret 1,
// going from 405 to 45 to 4.
INSTANTIATE_TEST_SUITE_P(End, ValueKeySequenceTest,
                         ::testing::Values(
                             // The line's stored end is 00:00:02,000 (Time) or 40 (Frame).
                             SequenceCase{"TimeBackspaceAfterASeparator", Box::Befejezes, u"Time",
                                          u"00:00:09,000", 6, u"⌫", u"00:00:09,000", true},
                             SequenceCase{"TimeDeleteTakesADigit", Box::Befejezes, u"Time",
                                          u"00:00:09,000", 0, u"⌦", u"0:00:09,000", true},
                             SequenceCase{"TimeDeleteBeforeASeparator", Box::Befejezes, u"Time",
                                          u"00:00:09,000", 8, u"⌦", u"00:00:09,000", false},
                             SequenceCase{"TimeLetterDroppedOnly", Box::Befejezes, u"Time",
                                          u"00:00:09", 8, u"x↹", u"00:00:09", false},
                             SequenceCase{"FrameDeleteAnywhere", Box::Befejezes, u"Frame", u"405",
                                          1, u"⌦⌦", u"4", true}),
                         [](const auto& test) { return std::string(test.param.name); });

struct TypedCase {
    const char* name;
    const char16_t* text;
    Modifiers mods;
    // The character a key-press function should be given, or 0 when the key types nothing and that
    // call is to be left out.
    char16_t typed;
};

class TypedCharacterTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedCharacterTest, OnlyTypedCharactersMeetAFilter) {
    const TypedCase& c = GetParam();
    EXPECT_EQ(typedCharacter(c.text, c.mods), c.typed);
}

// Enter and Backspace come through although they are control codes, since the key-press functions
// act on both. Delete's code 127 gives 0, so Delete is decided at key-down alone. Ctrl or Alt by
// itself suppresses even a printable text, but the two together are AltGr, which really types its
// character.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedCharacterTest,
    ::testing::Values(
        TypedCase{"Digit", u"5", kNone, u'5'}, TypedCase{"ShiftedColon", u":", kShift, u':'},
        TypedCase{"Letter", u"a", kNone, u'a'}, TypedCase{"Accented", u"é", kNone, u'é'},
        TypedCase{"Enter", u"\r", kNone, u'\r'}, TypedCase{"Backspace", u"\b", kNone, kBackspace},
        TypedCase{"Delete", u"\x7f", kNone, 0}, TypedCase{"Tab", u"\t", kNone, 0},
        TypedCase{"Escape", u"\x1b", kNone, 0}, TypedCase{"Arrow", u"", kNone, 0},
        TypedCase{"CtrlV", u"\x16", Modifiers{.ctrl = true}, 0},
        TypedCase{"CtrlDigit", u"5", Modifiers{.ctrl = true}, 0},
        TypedCase{"AltLetter", u"a", Modifiers{.alt = true}, 0},
        TypedCase{"AltGr", u"@", Modifiers{.ctrl = true, .alt = true}, u'@'}),
    [](const auto& test) { return std::string(test.param.name); });

struct EnterCase {
    const char* name;
    const char16_t* start;
    const char16_t* end;
    const char16_t* startAfter;
    const char16_t* endAfter;
    // True only where Enter had to push the end; completing or leaving the start does not count by
    // itself in these cases.
    bool bertek;
};

class KezdesEnterTest : public ::testing::TestWithParam<EnterCase> {};

// Enter is always swallowed and moves the focus to the end box, even when the start is too short
// to be completed. The caret passed is 11 in each case, whatever the length of the text, so the
// differing results come from the texts.
TEST_P(KezdesEnterTest, CompletesTheStartAndPushesTheEndBehindIt) {
    const EnterCase& c = GetParam();
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000"}}, 1);
    e.p.kezdes = c.start;
    e.p.befejezes = c.end;
    const Outcome out = kezdesKeyPress(e.s, e.p, u'\r', 11);
    EXPECT_TRUE(out.swallowKey);
    EXPECT_EQ(out.focus, Focus::Befejezes);
    EXPECT_EQ(e.p.kezdes, c.startAfter);
    EXPECT_EQ(e.p.befejezes, c.endAfter);
    EXPECT_EQ(e.s.editor.bertekEnabled, c.bertek);
}

// The start 00:00:05,00 has 11 characters and gets a final 0; being later than 00:00:03,000, it
// then also becomes the end, which switches bertekEnabled on. An equal end is not pushed. The
// 8-character 00:00:05 is neither completed nor compared, so the earlier end stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, KezdesEnterTest,
    ::testing::Values(EnterCase{"ElevenLaterThanEnd", u"00:00:05,00", u"00:00:03,000",
                                u"00:00:05,000", u"00:00:05,000", true},
                      EnterCase{"EarlierThanEnd", u"00:00:01,000", u"00:00:03,000", u"00:00:01,000",
                                u"00:00:03,000", false},
                      EnterCase{"Equal", u"00:00:03,000", u"00:00:03,000", u"00:00:03,000",
                                u"00:00:03,000", false},
                      EnterCase{"ShortIsLeftAlone", u"00:00:05", u"00:00:03,000", u"00:00:05",
                                u"00:00:03,000", false}),
    [](const auto& test) { return std::string(test.param.name); });

// The same Enter is sent twice with only the flag changed between. While it is off, the
// 11-character end stays incomplete and the focus goes to the text; once it is on, the end gets
// its missing 0 and the focus goes to the store button.
TEST(BefejezesEnter, GoesToTheButtonOnlyWhenThereIsSomethingToStore) {
    Editor e(u"Time", {{u"00:00:01,000", u"00:00:02,000"}}, 1);
    e.p.befejezes = u"00:00:09,00";
    Outcome out = befejezesKeyPress(e.s, e.p, u'\r', 11);
    EXPECT_EQ(out.focus, Focus::Szoveg);
    EXPECT_EQ(e.p.befejezes, u"00:00:09,00");

    // Set by hand in place of an edit. The box still holds 00:00:09,00 from the first half, which
    // is what makes the completion visible.
    e.s.editor.bertekEnabled = true;
    out = befejezesKeyPress(e.s, e.p, u'\r', 11);
    EXPECT_EQ(out.focus, Focus::Bertek);
    EXPECT_EQ(e.p.befejezes, u"00:00:09,000");
    EXPECT_TRUE(out.swallowKey);
}

// Enter works without any line in the document and with the caret at 0. The function returns the
// request in its outcome along with the new focus.
TEST(EmodositasEnter, AsksForTheShiftAndTheGrid) {
    Editor e(u"Frame");
    const Outcome out = emodositasKeyPress(e.s, u'\r', 0);
    EXPECT_TRUE(out.runShift && out.swallowKey);
    EXPECT_EQ(out.focus, Focus::Grid);
}

// --- "Értékek beállítása" -------------------------------------------------------

struct StoreCase {
    const char* name;
    const char16_t* mode;
    const char16_t* start;
    const char16_t* end;
    const char16_t* message;  // nothing: stored
    // Expected kulonbseg after the call, checked for refused values as well as stored ones,
    // because a refusal may still rewrite it.
    const char16_t* duration;
};

class StoreStartEndTest : public ::testing::TestWithParam<StoreCase> {};

// Both outcomes send the focus to the grid and leave the document out of its quiet state. Beyond
// that, a store must change the times alone, in one undo step, and a refusal must leave the
// document untouched with bertekEnabled still on, so that the user can correct the value and try
// again.
TEST_P(StoreStartEndTest, StoresOnlyCheckedValues) {
    const StoreCase& c = GetParam();
    const bool time = c.mode == Text(u"Time");
    Editor e(c.mode, {time ? L{u"00:00:01,000", u"00:00:02,000", u"x"} : L{u"25", u"40", u"x"}}, 1);
    const auto before = e.times();
    // Switched on beforehand so that clearing it after a store and keeping it after a refusal are
    // both observable.
    e.s.editor.bertekEnabled = true;
    e.p.kezdes = c.start;
    e.p.befejezes = c.end;
    // Created after the setup and before the store, so that it compares against the document as it
    // stood just before the call.
    testing_support::ReversionCheck undo(e.s.doc);

    const Outcome out = storeStartEnd(e.s, e.p);

    EXPECT_EQ(out.focus, Focus::Grid);
    EXPECT_EQ(e.p.kulonbseg, c.duration);
    EXPECT_FALSE(e.s.doc.quiet());
    if (!c.message) {
        EXPECT_TRUE(e.ui.messages.empty());
        EXPECT_EQ(e.times(), (testing_support::Times{{c.start, c.end}}));
        EXPECT_TRUE(e.s.doc.modified());
        EXPECT_FALSE(e.s.editor.bertekEnabled);
        EXPECT_EQ(e.texts(), std::vector<Text>{u"x"});
        EXPECT_TRUE(undo.undoRestores({.steps = 1}));
    } else {
        // Asserted rather than expected, because the next line indexes the first message and would
        // read past an empty list.
        ASSERT_EQ(e.ui.messages.size(), 1u);
        EXPECT_EQ(e.ui.messages[0].message.line1, c.message);
        EXPECT_EQ(e.times(), before);
        EXPECT_FALSE(e.s.doc.modified());
        EXPECT_TRUE(e.s.editor.bertekEnabled);
        EXPECT_TRUE(undo.unchanged());
    }
}

// TimeValid stores 4,250 minus 3,000 and shows 1,250. The refused Time cases show 00:00:01,000,
// the length of the stored line. In FrameLeadingZero the 15 fits both the typed pair, 45 minus 30,
// and the stored one, 40 minus 25, so that case cannot tell which was used. An empty or
// non-numeric frame leaves the duration blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreStartEndTest,
    ::testing::Values(
        StoreCase{"TimeValid", u"Time", u"00:00:03,000", u"00:00:04,250", nullptr, u"00:00:01,250"},
        StoreCase{"TimeBadStartHour", u"Time", u"24:00:00,000", u"00:00:04,250",
                  u"Túl nagy időt ütött be!", u"00:00:01,000"},
        StoreCase{"TimeMalformedEnd", u"Time", u"00:00:03,000", u"00:00:04",
                  u"Hiba az /egyik/ intervallumban!", u"00:00:01,000"},
        StoreCase{"FrameValid", u"Frame", u"30", u"45", nullptr, u"15"},
        StoreCase{"FrameLeadingZero", u"Frame", u"030", u"45", u"Hiba az első értékben!", u"15"},
        StoreCase{"FrameEmptyEnd", u"Frame", u"30", u"",
                  u"Hiba a második értékben! Nem ütött be semmit!", u""},
        StoreCase{"FramePastedLetters", u"Frame", u"3a", u"45", u"Hiba az értékben!", u""}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace melox
