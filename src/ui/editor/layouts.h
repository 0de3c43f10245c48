// The editor window's two screen layouts as tables: the place of every
// control in the large layout ("1024x768") and in the small one ("800x600"),
// and how each place follows the room the screen leaves. These tables are
// the only place a control's rectangle is written.
#pragma once

#include <cstdint>
#include <span>

class QWidget;

namespace melox::ui::editor {

/// How a place follows the room the screen leaves. The grid takes the height
/// the window gains or loses (in the small layout the width too), and what
/// stands below or right of it moves along; the current-line panel gives the
/// width it lacks to the controls on its right.
enum Follow : std::uint8_t {
    Fixed = 0,
    Down = 1 << 0,      ///< moves with the grid's bottom edge
    DownSome = 1 << 1,  ///< the same, but rises at most kMostRise: it stands under "Kilépés"
    Taller = 1 << 2,    ///< grows with the grid's height
    Left = 1 << 3,      ///< moves left by the width the window lacks
    Narrower = 1 << 4,  ///< gives up the width the window lacks
    ToRight = 1 << 5,   ///< reaches the right edge of its parent
    Shown = 1 << 6,     ///< shown in this layout
    Hidden = 1 << 7,    ///< hidden in this layout
};

/// How far the left column under "Kilépés" may rise when the grid gives up rows.
inline constexpr int kMostRise = 6;

/// A font size that means the program's default font.
inline constexpr int kDefaultFont = -1;

/// A control's place. A place without a size only shows or hides the control.
struct Place {
    const char* name;  ///< object name
    int x, y, w, h;    ///< as designed, inside the control's parent
    std::uint8_t follow = Fixed;
    /// Font size in points for the control and what it is made of; 0 leaves
    /// the font as it is.
    int points = 0;
};

struct Layout {
    int width, height;  ///< the window as designed, without its frame
    std::span<const Place> places;
};

/// The large layout, for screens 1024 wide or wider.
const Layout& largeLayout();
/// The small layout, for screens from 800 wide.
const Layout& smallLayout();
/// The current-line panel `GB1`, the same in both layouts; the small layout
/// narrows it by the width the window lacks.
std::span<const Place> panelPlaces();
/// The text boxes of the panel with their labels and counters: the text of
/// the document on the right and the second subtitle's text beside it.
std::span<const Place> textPlaces();
/// Where the document's text moves while a second subtitle is shown.
std::span<const Place> twoTextPlaces();

/// Places the controls of `places` found under `root`: `give` is what the
/// grid gains in height (negative when it gives rows up), `squeeze` the
/// width the window lacks.
void applyPlaces(QWidget* root, std::span<const Place> places, int give, int squeeze);

}  // namespace melox::ui::editor
