/*
 * Lets the user choose a folder and file name, lists the files passing the current filter, and
 * turns the answer into a full path. The session carries the purpose, filter, cancelled flag and
 * message box answer; the dialog copies the purpose and selector when constructed, so they must be
 * set before that. Opening marks the dialog as cancelled, and only a completed Ok clears the mark
 * and stores the path, so leaving any other way keeps the document's path and name.
 */
#include "io/filename_dialog.h"

#include <algorithm>
#include <system_error>

namespace melox {

namespace {

bool globMatch(TextView pat, TextView s) {
    // Iterative wildcard match with one back-tracking point per "*".
    size_t p = 0, i = 0, star = TextView::npos, mark = 0;
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    while (i < s.size()) {
        if (p < pat.size() && (pat[p] == u'?' || lower(pat[p]) == lower(s[i]))) {
            ++p;
            ++i;
        } else if (p < pat.size() && pat[p] == u'*') {
            // Remembers the star and first lets it match nothing; mark is where the text after it
            // begins.
            star = p++;
            mark = i;
        } else if (star != TextView::npos) {
            // On a mismatch the last star swallows one more character and the rest is tried again.
            // "*.srt" on "a.srt.srt" first stops at the inner ".srt", then moves on to the final
            // one.
            p = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (p < pat.size() && pat[p] == u'*') ++p;
    return p == pat.size();
}

}  // namespace

bool maskMatches(TextView mask, TextView fileName) {
    size_t from = 0;
    while (from <= mask.size()) {
        size_t semi = mask.find(u';', from);
        if (semi == TextView::npos) semi = mask.size();
        const TextView one = mask.substr(from, semi - from);
        // Empty pieces, as from a doubled or trailing semicolon, are skipped.
        if (!one.empty() && globMatch(one, fileName)) return true;
        from = semi + 1;
    }
    return false;
}

// Keeps pointers to the session and the format, so both must outlive the dialog, including the
// copy askFileName returns.
FileNameDialog::FileNameDialog(Session& s, std::optional<DocumentMode> callerMode,
                               const CatalogueEntry* format)
    : s_(&s),
      callerMode_(callerMode),
      format_(format),
      purpose_(s.namePurpose),
      selector_(s.subtitleSelector) {}

Text FileNameDialog::modeExtension() const {
    // An absent mode compares unequal to Time and therefore gets ".sub".
    return callerMode_ == DocumentMode::Time ? u".srt" : u".sub";
}

void FileNameDialog::open() {
    name_.clear();
    folder_ = s_->document.folder;
    if (folder_.empty()) folder_ = s_->document.path.parent_path();
    if (folder_.empty()) {
        std::error_code ec;
        folder_ = std::filesystem::current_path(ec);
    }
    if (purpose_ == u"MentesMaskent") {
        // The document's name without its extension is offered for the export.
        const Text& file = s_->document.name;
        // Cuts a fixed four characters, the length of ".srt": "film.srt" gives "film", and a name
        // of four or fewer gives an empty box.
        name_ = file.size() > 4 ? file.substr(0, file.size() - 4) : Text();
        if (format_) {
            extension_ = format_->extension;
            s_->nameDialogFilter = format_->filter;
        }
    } else if (callerMode_ == DocumentMode::Time) {
        s_->nameDialogFilter = Text(kSrtFilter);
    } else if (callerMode_ == DocumentMode::Frame) {
        s_->nameDialogFilter = Text(kSubFilter);
    }
    s_->nameDialogCancelled = true;
    open_ = true;
    confirmed_ = false;
    focusOk_ = false;
}

void FileNameDialog::openFolder(const std::filesystem::path& folder) {
    folder_ = folder;
    name_.clear();
}

std::vector<Text> FileNameDialog::fileList() const {
    const Text& f = s_->nameDialogFilter;
    const size_t bar = f.find(u'|');
    // Only the part after the bar is the mask; a filter without a bar is used whole.
    const TextView mask = bar == Text::npos ? TextView(f) : TextView(f).substr(bar + 1);
    std::vector<Text> out;
    std::error_code ec;
    // With the error code, an unreadable folder yields an empty list instead of an exception.
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end;
         it.increment(ec)) {
        // Kept apart from ec, so that one unreadable entry is skipped without ending the loop.
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        Text n = pathText(it->path().filename());
        if (maskMatches(mask, n)) out.push_back(std::move(n));
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool FileNameDialog::nameKeyPress(char16_t key) {
    // The extension is appended by ok, so a typed dot is refused.
    if (key == u'.') return false;
    if (key == u'\r') {
        focusOk_ = true;
        return false;
    }
    if (key == 27) {
        escape();
        return false;
    }
    return true;
}

void FileNameDialog::pickFile(TextView entry) {
    name_ = entry.size() > 4 ? Text(entry.substr(0, entry.size() - 4)) : Text();
}

std::filesystem::path FileNameDialog::fullPath(TextView extension) const {
    auto folder = folder_.native();
    const auto sep = std::filesystem::path::preferred_separator;
    // A root folder already ends in a separator and must not get a second one.
    if (!folder.empty() && folder.back() != sep) folder.push_back(sep);
    return std::filesystem::path(folder + textPath(name_ + Text(extension)).native());
}

void FileNameDialog::ok() {
    if (!open_ || !okEnabled()) return;
    MessageBox& box = s_->box;
    // Felulir stands for "nothing to ask"; if the file exists, the user's answer is read from the
    // same field.
    box.action = ActionCode::Felulir;
    if (purpose_ != u"MentesMaskent") extension_ = modeExtension();

    const Text wanted = name_ + extension_;
    for (const Text& entry : fileList()) {
        if (entry != wanted) continue;  // exact: a match in letter case only is not asked about
        box.show(question(u"Létező file", u"Már létezik a file!", u"Felülírjam?"));
        if (box.action == ActionCode::Igen) open_ = false;
    }
    // Any other answer leaves the dialog open and still marked as cancelled, so another name can
    // be tried.
    if (box.action != ActionCode::Igen && box.action != ActionCode::Felulir) return;

    const std::filesystem::path full = fullPath(extension_);
    // "Felirat" with the second side updates the second subtitle, "dupla" changes neither and
    // leaves the path in result_ alone, and other purposes update the document.
    if (purpose_ == u"Felirat" && selector_ == Side::Second) {
        s_->second.path = full;
        s_->second.name = wanted;
    } else if (purpose_ != u"dupla") {
        s_->document.path = full;
        s_->document.name = wanted;
    }
    result_ = full;
    open_ = false;
    confirmed_ = true;
    s_->editor.mentM1Enabled = true;
    s_->nameDialogCancelled = false;
}

void FileNameDialog::back() {
    s_->box.action = ActionCode::Nem;
    open_ = false;
}

FileNameDialog askFileName(Session& s, TextView purpose, Side selector,
                           std::optional<DocumentMode> callerMode, const CatalogueEntry* format) {
    // Must precede the constructor, which reads both values from the session.
    s.namePurpose = Text(purpose);
    s.subtitleSelector = selector;
    FileNameDialog d(s, callerMode, format);
    d.open();
    s.ui.runDialog(d);
    if (d.isOpen()) d.escape();  // a window that returns has closed
    return d;
}

}  // namespace melox
