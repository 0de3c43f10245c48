// "FPS kinyerése": the frame rate of an AVI file put into the rate box
// `cbFps`. The rate text goes through the rate-to-combo mapping, which
// selects a rate the box offers, adds a new one, or refuses the file. Only
// the box changes; the document is not converted.
#pragma once

#include <cstdint>
#include <filesystem>

#include "core/messagebox.h"
#include "edit/editor_state.h"
#include "edit/session.h"
#include "timing/avi_rate.h"

namespace melox {

/// Title of every report of the AVI rate (sic: the window has always said it so).
inline constexpr TextView kAviFailureTitle = u"Sikertlen kísérlet!";
inline constexpr TextView kAviOpenFailure = u"Hiba a file megnyitásakor!";
inline constexpr TextView kAviOpenFailure2 = u"Valami nincs rendben a file-lal!";
inline constexpr TextView kAviNoRate = u"Ehhez a file-hoz nem tudok FPS-t rendelni!";

/// What the mapping did to the rate box.
enum class FpsChoice : std::uint8_t {
    Refused,    ///< reported; the box is unchanged and the window stays open
    Unchanged,  ///< a two-character rate the box does not offer (e.g. "50"): nothing changes
    Selected,   ///< the box shows one of its items
    Added,      ///< a new item was appended and the box shows it
};

[[nodiscard]] inline bool closesAviWindow(FpsChoice c) {
    return c != FpsChoice::Refused;
}

/// `text` read as a decimal number, rounded to hundredths with halves to
/// even, written again in the shortest form with a decimal comma ("29,969"
/// gives "29,97", "25,000" gives "25"); nothing when it is not a decimal number.
std::optional<Text> roundedRateText(TextView text);

/// The rate-to-combo mapping: puts the rate text into `editor.cbFps`,
/// appending an item to `editor.fpsItems` when the rounded rate is new, or
/// reports through `box` why it cannot.
FpsChoice mapRateToFps(TextView rateText, EditorState& editor, MessageBox& box);

struct AviFpsOutcome {
    AviRate read;   ///< the file's numbers, or why it gave none
    Text rateText;  ///< empty when the file gave no rate
    FpsChoice choice = FpsChoice::Refused;

    [[nodiscard]] bool closesWindow() const { return closesAviWindow(choice); }
};

/// Reads the file's rate with the hourglass pointer shown, reports a file
/// that gives none, and maps the rate into the session's rate box: what
/// "FPS kinyerése" does with the chosen file.
AviFpsOutcome aviFpsFromFile(Session& s, const std::filesystem::path& file);

}  // namespace melox
