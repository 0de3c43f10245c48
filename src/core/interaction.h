// How the core talks to the person in front of the screen. The Qt windows
// implement this; tests script it. The core never includes a toolkit header.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/document.h"
#include "core/text.h"

namespace melox {

/// The rules of a modal window that a layer above the core defines (the
/// file-name dialog is io's). The core only hands one to the toolkit's side,
/// which knows the window that shows it.
class DialogRules {
  public:
    virtual ~DialogRules() = default;

  protected:
    DialogRules() = default;
    DialogRules(const DialogRules&) = default;
    DialogRules& operator=(const DialogRules&) = default;
    DialogRules(DialogRules&&) = default;
    DialogRules& operator=(DialogRules&&) = default;
};

/// A call of the message box: title, kind ("info", "kerdes", "hiba"), two lines, buttons.
struct Message {
    Text title;
    Text kind;
    Text line1;
    bool showNem = false;
    bool showIgen = false;
    bool showOk = true;
    Text line2;
};

enum class Button { Ok, Igen, Nem, Megsem };

enum class Picture { Info, Kerdes, Hiba };

/// Where everything of the message box window goes, worked out by the core.
struct MessageLayout {
    int width = 330;
    int height = 135;
    bool ok = false, igen = false, nem = false, megsem = false;
    int okLeft = 0;
    int igenLeft = 68, nemLeft = 160, megsemLeft = 250;
    int line1Top = 20;
    int line2Top = 36;
    bool hasLine2 = false;
    std::optional<Picture> picture;  ///< nothing: the pictures stay as they were
};

class Interaction : public Progress {
  public:
    /// Pixel width of a label holding this text in the message box's font.
    virtual int textWidth(TextView text) = 0;
    /// Shows the message box modally and returns the button that closed it.
    virtual Button showMessage(const Message& message, const MessageLayout& layout) = 0;
    /// The toolkit's plain notice window with one OK button.
    virtual void notice(TextView text) = 0;
    /// The read-error window, modal, with its caption and list lines.
    virtual void showReadErrors(TextView caption, const std::vector<Text>& lines) = 0;
    /// Hourglass pointer on or off.
    virtual void busy(bool /*on*/) {}
    /// Shows the window of `rules` (the file-name dialog `TFileneve`)
    /// modally and returns when it closes. Without a window the dialog closes
    /// unconfirmed.
    virtual void runDialog(DialogRules& /*rules*/) {}
};

}  // namespace melox
