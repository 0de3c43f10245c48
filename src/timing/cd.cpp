#include "timing/cd.h"

#include <string>
#include <system_error>

#include "core/timecode.h"
#include "io/load.h"
#include "io/save.h"
#include "io/source.h"
#include "timing/limits.h"

namespace melox {

namespace {

namespace fs = std::filesystem;

constexpr long long kDayMs = 86'400'000;
constexpr size_t kChunk = 64 * 1024;

Text zeroOf(DocumentMode mode) {
    return mode == DocumentMode::Time ? Text(kZeroTime) : Text(u"0");
}

/// Decimal digits and nothing else, as the frame boxes let them be typed.
std::optional<long long> digitsValue(TextView t) {
    if (t.empty() || t.size() > 12) return std::nullopt;
    long long v = 0;
    for (char16_t c : t) {
        if (c < u'0' || c > u'9') return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    return v;
}

void reportNotNumber(MessageBox& box) {
    box.report(u"Hiba!", u"hiba", u"Hiba az értékben!", u"Üss be egy számot!");
}

/// HH:MM:SS,mmm of whole milliseconds within a day. Whole milliseconds
/// throughout: the shift of a split is a difference of two time codes, and
/// taken in seconds it can come a hair under its true value and lose a
/// millisecond to the truncation.
void putTimeOfMs(long long ms, std::string& out) {
    char t[12] = {'0', '0', ':', '0', '0', ':', '0', '0', ',', '0', '0', '0'};
    auto two = [&t](size_t at, long long v) {
        t[at] = static_cast<char>('0' + v / 10);
        t[at + 1] = static_cast<char>('0' + v % 10);
    };
    two(0, ms / 3'600'000);
    two(3, ms / 60'000 % 60);
    two(6, ms / 1000 % 60);
    t[9] = static_cast<char>('0' + ms / 100 % 10);
    t[10] = static_cast<char>('0' + ms / 10 % 10);
    t[11] = static_cast<char>('0' + ms % 10);
    out.append(t, sizeof t);
}

/// How the second file's values move; none for the first file.
struct CdShift {
    DocumentMode mode = DocumentMode::Time;
    long long amount = 0;  ///< milliseconds or frames taken off every value
};

/// The bytes of one CD file, gathered in chunks and handed to the safe write.
class CdWriter {
  public:
    CdWriter(const FileEncoding& enc, SafeFile& out)
        : utf8_(enc.encoding == Encoding::Utf8), out_(out) {
        buf_.reserve(kChunk + 1024);
        if (utf8_ && enc.byteOrderMark) buf_.append("\xEF\xBB\xBF");
    }

    void text(TextView t) {
        if (utf8_)
            encodeUtf8(t, buf_);
        else if (encodeCp1250(t, buf_))
            ok_ = false;  // the encoding was chosen beforehand; never a silent "?"
    }
    void raw(std::string_view b) { buf_.append(b); }

    void value(TextView v, const CdShift* shift) {
        if (!shift) {
            text(v);
        } else if (shift->mode == DocumentMode::Time) {
            const long long ms = timeCodeToMs(v) - shift->amount;
            if (ms < 0)
                putTimeOfMs(0, buf_);
            else if (ms > kDayMs)
                raw("24:00:00,000");
            else
                putTimeOfMs(ms, buf_);
        } else if (const auto frame = parseInteger(v)) {
            text(limitedFrame(*frame - shift->amount));
        } else {
            text(v);  // no number to move: as the reader stored it
        }
    }

    void endOfLine() {
        if (buf_.size() >= kChunk) flush();
    }
    bool finish() {
        flush();
        return ok_ && out_.commit();
    }

  private:
    void flush() {
        if (ok_ && !buf_.empty() && !out_.write(buf_)) ok_ = false;
        buf_.clear();
    }
    bool utf8_;
    SafeFile& out_;
    std::string buf_;
    bool ok_ = true;
};

/// The gauge `szazalek12`: line number div (lines div 100) after each
/// written line, shown only when it changes.
struct SplitGauge {
    Progress& progress;
    size_t step;
    int last = -1;
    void after(size_t pos) {
        if (step == 0) return;
        const int v = static_cast<int>(pos / step);
        if (v != last) progress.progressSet(last = v);
    }
};

constexpr std::string_view kCrLf = "\r\n";

/// One of the four CD writers: lines `from` to `to` of the document, those
/// without a start or an end left out, into `target` through the safe write.
bool writeCdFile(const Document& doc, size_t from, size_t to, bool subRip, const CdShift* shift,
                 const FileEncoding& enc, const fs::path& target, SplitGauge& gauge) {
    SafeFile file(target);
    if (file.failed()) return false;
    CdWriter w(enc, file);
    size_t cue = 0;
    for (size_t pos = from; pos <= to; ++pos) {
        const Line& l = doc.lineAt(pos);
        const TextView start = l.start.view();
        const TextView end = l.end.view();
        if (start.empty() || end.empty()) continue;
        const TextView text = l.text.view();
        if (subRip) {
            w.raw(std::to_string(++cue));
            w.raw(kCrLf);
            w.value(start, shift);
            w.raw(" --> ");
            w.value(end, shift);
            w.raw(kCrLf);
            // A final "|" closes the last row rather than opening another.
            size_t at = 0;
            do {
                const size_t bar = std::min(text.find(u'|', at), text.size());
                w.text(text.substr(at, bar - at));
                w.raw(kCrLf);
                at = bar + 1;
            } while (at < text.size());
            w.raw(kCrLf);
        } else {
            w.raw("{");
            w.value(start, shift);
            w.raw("}{");
            w.value(end, shift);
            w.raw("}");
            w.text(text);
            w.raw(kCrLf);
        }
        w.endOfLine();
        gauge.after(pos);
    }
    if (w.finish()) return true;
    file.abandon();
    return false;
}

/// Step 3 of the split: a file name whose extension is the other mode's is
/// corrected to the document's mode, which the next save then writes.
void correctFileName(Session& s, DocumentMode mode) {
    const Text ext = lowerAscii(pathText(s.document.path.extension()));
    TextView kind;
    TextView wanted;
    if (ext == u".sub" && mode == DocumentMode::Time) {
        kind = u"info";
        wanted = u".srt";
    } else if (ext == u".srt" && mode == DocumentMode::Frame) {
        kind = u"kerdes";
        wanted = u".sub";
    } else {
        return;
    }
    s.box.report(u"Eltérés!", kind, u"A file neve nem egyezik meg a típussal!",
                 u"Következmény: javítom az eltérést!");
    fs::path corrected = s.document.path;
    corrected.replace_extension(textPath(wanted));
    s.document.moveTo(corrected);
    s.editor.efilenev = s.document.name;
    s.doc.markModified();
}

bool fileExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

/// The overwrite question of step 5; true when writing may go on.
bool overwriteAgreed(Session& s, const fs::path& first, const fs::path& second) {
    const bool a = fileExists(first);
    const bool b = fileExists(second);
    if (!a && !b) return true;
    const Text firstName = pathText(first.filename());
    const Text secondName = pathText(second.filename());
    Message m;
    if (a && b)
        m = question(u"Létező file-ok!",
                     Text(u"Már létezik a 2 file: ") + firstName + u", " + secondName,
                     u"Felülírjam őket?");
    else
        m = question(u"Létező file!", Text(u"Már létezik a file: ") + (a ? firstName : secondName),
                     u"Felülírjam?");
    s.box.action = ActionCode::Semmit;
    s.box.show(m);
    return s.box.action == ActionCode::Igen;
}

void reportWriteProtected(Session& s, const fs::path& file) {
    s.box.report(u"Írásvédett file!", u"hiba",
                 Text(u"Írásvédett a következő file: ") + pathText(file.filename()),
                 u"A kért szétválasztás nem sikerült!");
}

/// The kind the first line that gives one announces; nothing is read after it.
FileKind firstKind(ByteSource& src, const ScanResult& scanned) {
    if (!src.rewind()) return FileKind::None;
    TextLineReader lines(src, scanned.encoding, scanned.crLineEnds);
    Text line;
    while (lines.next(line))
        if (const FileKind k = detectKind(line); k != FileKind::None) return k;
    return FileKind::None;
}

}  // namespace

// --- the editor's CD mode ---------------------------------------------------------

void CdControls::enter(const Session& s) {
    label13Enabled = false;
    e4kezdoujEnabled = false;
    e4kezdouj.clear();
    e4kezdo.clear();
    bvegrehajtEnabled = false;
    szazalek12Shown = false;
    const bool lines = s.doc.lineCount() > 0;
    rb12cd1Enabled = lines;
    label9Enabled = lines;
    if (lines)
        chooseSplit();
    else
        chooseJoin(s);
}

void CdControls::chooseSplit() {
    rb12cd1 = true;
    bvegre21Enabled = false;
}

void CdControls::chooseJoin(const Session& s) {
    rb12cd1 = false;
    if (s.doc.quiet()) return;
    bvegre21Enabled = false;
    label13Enabled = false;
    e4kezdo.clear();
    e4kezdouj.clear();
    bvegrehajtEnabled = false;
}

void CdControls::pickSplitLine(Session& s) {
    const Document& doc = s.doc;
    if (!rb12cd1 || doc.quiet() || !doc.hasCurrent()) return;
    if (doc.read(Field::Start).empty() || doc.read(Field::End).empty()) {
        s.box.report(u"Információ", u"info",
                     u"Ezt a sort nem választhatja ki, mert nincs a sorban adat!");
        return;
    }
    label13Enabled = true;
    e4kezdoujEnabled = true;
    e4kezdo = Text(doc.read(Field::Start));
    bvegrehajtEnabled = true;
    e4kezdouj = zeroOf(s.editor.mode());
}

void CdControls::startChanged(const Session& s) {
    if (label13Enabled && !s.doc.quiet() && s.doc.hasCurrent())
        e4kezdo = Text(s.doc.read(Field::Start));
}

// --- split ------------------------------------------------------------------------

fs::path cdFileName(const fs::path& document, TextView mark) {
    Text name = pathText(document.filename());
    const size_t dot = name.rfind(u'.');
    name.insert(dot == Text::npos ? name.size() : dot, mark);
    return document.parent_path() / textPath(name);
}

CdSplitResult splitForCds(Session& s, CdControls& c, const CdSplitTargets& targets,
                          Progress* gauge) {
    Document& doc = s.doc;
    Progress& progress = gauge ? *gauge : static_cast<Progress&>(s.ui);
    CdSplitResult r;
    QuietScope quiet(doc);
    c.bvegrehajtEnabled = false;
    c.efilenevShown = false;
    // Whatever the outcome, the name box comes back and the gauge goes.
    struct Restore {
        CdControls& c;
        Progress& p;
        ~Restore() {
            c.efilenevShown = true;
            if (c.szazalek12Shown) p.progressHide();
            c.szazalek12Shown = false;
        }
    } restore{c, progress};

    const DocumentMode mode = s.editor.mode();
    bool valid = cdStartValueValid(c.e4kezdouj, mode, s.box);
    // The name is put right even when the value was refused.
    correctFileName(s, mode);
    if (!valid || !doc.hasCurrent()) return r;
    const size_t split = doc.position();
    if (split == 1) {
        s.box.report(u"Információ", u"info", u"Az első sort nem jelölheted ki!");
        return r;
    }

    CdShift shift{mode, 0};
    if (mode == DocumentMode::Time) {
        shift.amount = timeCodeToMs(c.e4kezdo) - timeCodeToMs(c.e4kezdouj);
    } else {
        const auto from = parseInteger(c.e4kezdo);
        if (!from) {
            reportNotNumber(s.box);
            return r;
        }
        shift.amount = *from - *digitsValue(c.e4kezdouj);
    }

    if (s.document.path.empty() && !(targets.first && targets.second)) {
        s.box.report(u"Információ", u"info",
                     u"A feliratot előbb mentse el, mert a 2 cd file neve az ő nevéből készül!");
        return r;
    }
    r.first = targets.first.value_or(cdFileName(s.document.path, u" cd1"));
    r.second = targets.second.value_or(cdFileName(s.document.path, u" cd2"));
    if (!overwriteAgreed(s, r.first, r.second)) {
        r.outcome = CdOutcome::Cancelled;
        return r;
    }
    const auto enc = chooseSaveEncoding(s, Side::Main, TextColumn::First, true);
    if (!enc) {
        r.outcome = CdOutcome::Cancelled;
        return r;
    }

    const bool subRip = mode == DocumentMode::Time;
    const size_t rows = doc.rowCount();
    fs::path failed;
    {
        BulkScope bulk(doc);
        c.szazalek12Shown = true;
        progress.progressShow();
        SplitGauge g{progress, rows / 100};
        if (!writeCdFile(doc, 1, split - 1, subRip, nullptr, *enc, r.first, g)) {
            failed = r.first;
        } else {
            r.written.push_back(r.first);
            if (writeCdFile(doc, split, rows, subRip, &shift, *enc, r.second, g))
                r.written.push_back(r.second);
            else
                failed = r.second;
        }
        progress.progressHide();
        c.szazalek12Shown = false;
        doc.first();
    }

    if (!failed.empty()) {
        r.outcome = CdOutcome::Failed;
        reportWriteProtected(s, failed);
        return r;
    }
    c.label13Enabled = false;
    c.e4kezdoujEnabled = false;
    c.bvegrehajtEnabled = false;
    s.box.report(u"Sikeres szétválasztás!", u"info",
                 u"Sikeresen megtörtént a szétválasztás! A 2 file neve:",
                 pathText(r.first.filename()) + u", " + pathText(r.second.filename()));
    r.outcome = CdOutcome::Done;
    return r;
}

// --- join -------------------------------------------------------------------------

bool CdFileChoice::fill(const fs::path& path, MessageBox& box) {
    fs::path& into = secondNext ? second : first;
    const fs::path& other = secondNext ? first : second;
    if (!other.empty() && path.lexically_normal() == other.lexically_normal()) {
        box.report(u"Duplikáció", u"info",
                   secondNext ? u"Ezt a feliratot már betöltötte az első file-hoz!"
                              : u"Ezt a feliratot már betöltötte a második file-hoz!");
        return false;
    }
    into = path;
    secondNext = !secondNext;
    return true;
}

bool CdFileChoice::validate(MessageBox& box) const {
    if (lowerAscii(pathText(first.extension())) == lowerAscii(pathText(second.extension())))
        return true;
    box.report(u"Hiba", u"hiba", u"Csak azonos típusú file-t lehet kiválasztani!");
    return false;
}

DocumentMode cdJoinMode(const fs::path& first) {
    const Text name = lowerAscii(pathText(first));
    return !name.empty() && name.back() == u't' ? DocumentMode::Time : DocumentMode::Frame;
}

Text cdStartZero(DocumentMode mode) {
    return zeroOf(mode);
}

bool cdStartValueValid(TextView value, DocumentMode mode, MessageBox& box) {
    if (mode == DocumentMode::Time) return checkTimeCode(value, &box);
    if (!checkFrameNumber(value, box)) return false;
    // The check looks at nothing but a leading zero; the box takes digits only.
    if (digitsValue(value)) return true;
    reportNotNumber(box);
    return false;
}

CdJoinResult joinCds(Session& s, const CdJoinRequest& q) {
    CdJoinResult r;
    // Both files are looked at before the document is touched: a file that
    // cannot be read or is of the other kind refuses the join as a whole.
    ByteSource first = ByteSource::file(q.first);
    ByteSource second = ByteSource::file(q.second);
    ScanResult scannedFirst;
    ScanResult scannedSecond;
    for (auto [src, scanned] : {std::pair{&first, &scannedFirst}, {&second, &scannedSecond}}) {
        if (const ScanError e = scan(*src, *scanned); e != ScanError::None) {
            auto [l1, l2] = scanErrorText(e, *src);
            s.box.report(u"Hiba", u"hiba", l1, l2);
            return r;
        }
    }
    const FileKind kind = firstKind(first, scannedFirst);
    // Two files without any kind have nothing to join either.
    if (kind != firstKind(second, scannedSecond) || kind == FileKind::None) {
        s.box.report(u"Stílushiba!", u"hiba", u"A két file eltérő stílusú/Frame,Time/!");
        return r;
    }
    if (!cdStartValueValid(q.start, modeOfKind(kind), s.box)) return r;
    r.kind = kind;

    Document& doc = s.doc;
    bool stopped = false;
    {
        QuietScope quiet(doc);
        BulkScope bulk(doc);
        NoUndoScope unlogged(doc);
        doc.empty();
        s.document.path = q.first;
        const bool firstStopped = loadDriver(s, first, Side::Main, false).stoppedEarly;
        const FileEncoding encoding = s.document.encoding;
        ChangeList errors = std::move(s.readErrors);
        s.editor.edit2 = q.start;
        stopped = loadDriver(s, second, Side::Main, true).stoppedEarly || firstStopped;
        // The list shows what was repaired in both files, the first's first.
        errors.append(s.readErrors);
        s.readErrors = std::move(errors);
        s.readErrorFlag = !s.readErrors.empty();
        doc.first();
        doc.clearUndoLog();
        // The joined file continues the first one, and is written the way it was read.
        s.document = FileIdentity::fromPath(q.target, encoding);
        s.editor.efilenev = s.document.name;
        s.editor.mentM1Enabled = true;
        s.doc.markModified();  // the joined lines are on no disk yet
    }
    s.ui.progressHide();
    if (stopped) {
        // A part cut short would be saved as if it were the whole film.
        doc.first();
        r.outcome = CdOutcome::Stopped;
        return r;
    }
    const SaveResult saved = saveDriver(s, false, true);
    doc.first();
    s.editor.efilenev = s.document.name;
    switch (saved.outcome) {
        case SaveOutcome::Saved:
            r.outcome = CdOutcome::Done;
            break;
        case SaveOutcome::Cancelled:
            r.outcome = CdOutcome::Cancelled;
            break;
        case SaveOutcome::Failed:
            r.outcome = CdOutcome::Failed;
            break;
    }
    return r;
}

}  // namespace melox
