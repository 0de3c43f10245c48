/*
 * Keeps the chosen file and the button flags in step: a click in the list enables extraction,
 * while activation or a folder change clears the choice.
 */
#include "timing/avi_window.h"

namespace melox {

void AviWindow::prepare(const std::filesystem::path& subtitleFolder) {
    folder = subtitleFolder;
    purpose = Text(kAviPurposeFps);
    caption = Text(kAviCaption);
}

void AviWindow::activate() {
    e11.clear();
    chosen.clear();
    // Any purpose but "FPS" shows the film button instead, so exactly one shows.
    const bool fps = purpose == kAviPurposeFps;
    extractVisible = fps;
    openFilmVisible = !fps;
    // Nothing is chosen in the refilled list, so neither button has a file to work on.
    extractEnabled = false;
    openFilmEnabled = false;
}

void AviWindow::changeFolder(const std::filesystem::path& to) {
    folder = to;
    e11.clear();
    chosen.clear();
    extractEnabled = false;
    if (openFilmVisible) openFilmEnabled = false;
}

void AviWindow::chooseFile(TextView name) {
    // An empty name keeps the earlier choice.
    if (name.empty()) return;
    chosen = folder / std::filesystem::path(name);
    e11 = Text(name);
    extractEnabled = true;
}

void AviWindow::editName(TextView text) {
    // `chosen` stays, so extract() still reads the clicked file, whatever is typed here.
    e11 = Text(text);
    if (e11.empty() && openFilmVisible) openFilmEnabled = false;
}

AviFpsOutcome AviWindow::extract(Session& s) {
    extractEnabled = false;
    AviFpsOutcome out = aviFpsFromFile(s, chosen);
    extractEnabled = true;
    return out;
}

}  // namespace melox
