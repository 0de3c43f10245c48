// The window `TAviKi` ("Fps érték kinyerése Avi file-ból") without its
// toolkit: which file is chosen, what the name box `e11` shows and which of
// its two buttons are shown and enabled. The Qt window lays its drive,
// folder, filter and file lists over this and calls:
//   prepare()      when the editor's "FPS érték AVI-ból" opens it,
//   activate()     each time it becomes active,
//   changeFolder() when the folder list changes,
//   chooseFile()   on a click in the file list (a double click also extract()s),
//   editName()     when the text of `e11` changes,
//   extract()      for "FPS kinyerése"; the window closes when the outcome says so.
#pragma once

#include <filesystem>

#include "core/text.h"
#include "edit/session.h"
#include "timing/avi_fps.h"

namespace melox {

inline constexpr TextView kAviCaption = u"Fps érték kinyerése Avi file-ból";
inline constexpr TextView kAviFilter = u"Feliratok (*.avi,*.dat)|*.avi;*.dat";
inline constexpr TextView kAviMask = u"*.avi;*.dat";
/// The purposes the window serves; the editor only ever sets "FPS".
inline constexpr TextView kAviPurposeFps = u"FPS";
inline constexpr TextView kAviPurposeOpen = u"megnyitas";

class AviWindow {
  public:
    Text caption = Text(kAviCaption);
    Text purpose = Text(kAviPurposeFps);
    std::filesystem::path folder;  ///< what the folder list shows
    std::filesystem::path chosen;  ///< the file the list chose; empty when none
    Text e11;                      ///< the name box; typing into it chooses no file

    bool extractVisible = true;  ///< `Bmegnyitas` "FPS kinyerése"
    bool extractEnabled = false;
    bool openFilmVisible = false;  ///< `BopenFilm` "Film megnyitása"
    bool openFilmEnabled = false;

    /// The editor's "FPS érték AVI-ból": the subtitle's folder, purpose "FPS", caption.
    void prepare(const std::filesystem::path& subtitleFolder);
    /// Empties the name box and shows the button of the purpose. The file list
    /// is filled again, so no file of it is chosen any more.
    void activate();
    /// The folder list moved: nothing is chosen in the new folder yet.
    void changeFolder(const std::filesystem::path& to);
    /// A click on `name` in the file list of the current folder.
    void chooseFile(TextView name);
    /// The name box changed; emptying it disables "Film megnyitása" where it shows.
    void editName(TextView text);
    /// "FPS kinyerése" on the chosen file: the button is disabled while the
    /// file is read and enabled again afterwards, whatever the outcome.
    AviFpsOutcome extract(Session& s);
};

}  // namespace melox
