// The export formats. Most are a header, the same few lines for every
// subtitle and a footer, so they are tables read by one writer; the handful
// whose blocks count, pad or lay out bytes are small functions. The register
// at the bottom is the one table of all 56 formats: name, extension, layout
// family and writer, one row each.

#include <algorithm>
#include <variant>

#include "core/encoding.h"
#include "core/timecode.h"
#include "io/export.h"

namespace melox {
namespace {

// --- one subtitle as the formats see it -----------------------------------

struct Cue {
    // Filled in by exportTimeCode() from the stored line and the export context. The writers turn
    // it into the format's own notation later, through appendTimeForm().
    Text start;  ///< complete time codes
    Text end;
    Text text;  ///< after the tag treatment
    Rows rows;
    long number = 0;  ///< running number of written subtitles, from 1
};

/// Walks the lines with a text, in document order; empty texts use up no number.
template <typename Fn>
void forEachCue(const Document& doc, const ExportContext& ctx, TagTreatment tags, Fn&& fn) {
    // One Cue serves the whole walk: the number carries over from line to line while the other
    // fields are overwritten. A writer that wants to keep anything from a cue beyond its own call
    // has to copy it.
    Cue cue;
    for (size_t pos = 1; pos <= doc.rowCount(); ++pos) {
        const Line& line = doc.lineAt(pos);
        // The test looks at the stored text, before the tags are treated. A text that turns out
        // empty only after the treatment still takes a number and reaches the writer, so layouts
        // and functions have to cope with a row count of 0.
        if (line.text.view().empty()) continue;
        ++cue.number;
        cue.start = exportTimeCode(line.start.view(), ctx);
        cue.end = exportTimeCode(line.end.view(), ctx);
        cue.text = applyTags(line.text.view(), tags);
        // The rows come from the treated text, so this step must follow applyTags(); splitting the
        // stored text would let tags through to the formats that strip them.
        cue.rows = splitRows(cue.text);
        // Passed as const so that a writer cannot disturb the running number, which lives in the
        // same object.
        fn(static_cast<const Cue&>(cue));
    }
}

// Ends each line of the table formats and of most function formats. The DAT writers put their own
// line ends and do not use it.
constexpr TextView kEol = u"\r\n";

// Adds up the stored text lengths in code units. It only sizes buffers, so a figure that is off
// because tags were stripped or replaced costs no more than spare room or a reallocation.
size_t textVolume(const Document& doc) {
    size_t n = 0;
    for (size_t pos = 1; pos <= doc.rowCount(); ++pos) n += doc.lineAt(pos).text.view().size();
    return n;
}

// Zeros go in front until the number has `digits` characters, and a longer number is never cut:
// with 4 digits, 7 becomes 0007 and 12345 stays 12345. A minus sign would end up behind the zeros,
// so the value must not be negative; the caller passes running numbers from 1.
void appendPadded(Text& out, long long v, int digits) {
    const Text n = number(v);
    for (int i = static_cast<int>(n.size()); i < digits; ++i) out.push_back(u'0');
    out.append(n);
}

// --- table formats ----------------------------------------------------------

enum class Pc : std::uint8_t {
    // The one kind whose own `text` is written. The other kinds take their value from the cue, the
    // layout or the context.
    Lit,
    Start,
    End,
    Joined,
    // The row pieces are written without a look at the row count. Leaving out a row the subtitle
    // does not have is the job of the `when` of the line that holds the piece.
    Row1,
    Row2,
    Row3,
    Number,   ///< N
    Number4,  ///< N with at least four digits
    Index,    ///< N - 1, for formats that count from 0
    Flat,     ///< the whole text on one line, row breaks as spaces
    Date,     ///< today, YYYY-MM-DD
};

struct Piece {
    Pc kind = Pc::Lit;
    Text text;
};

/// Which row counts a line of a block is written for.
enum class When : std::uint8_t { Always, NoRows, SomeRows, AtMost1, Above1, Exactly2, Above2 };

// One line of output. appendLines() adds the line end, so a template without pieces comes out as a
// blank line and not as nothing.
struct LineTemplate {
    When when = When::Always;
    std::vector<Piece> pieces;
};

// The builders below fill this by position, as header, tags, time form, joiner, block and footer.
// Moving or inserting a field means going through every builder, since two neighbouring line lists
// could change places without a compile error.
struct Layout {
    std::vector<LineTemplate> header;
    TagTreatment tags = TagTreatment::Strip;
    TimeForm form = TimeForm::HH_MM_SS;
    // Stands between the rows of a Joined piece and is read for nothing else, so layouts that
    // write Row1 to Row3 leave it empty.
    Text joiner;
    std::vector<LineTemplate> block;
    std::vector<LineTemplate> footer;
};

// The conditions overlap on purpose: a count of 3 satisfies Always, SomeRows, Above1 and Above2. A
// block that wants exactly one of several lines has to pick conditions that exclude each other,
// such as AtMost1, Exactly2 and Above2.
bool applies(When w, int count) {
    switch (w) {
        case When::Always:
            return true;
        case When::NoRows:
            return count == 0;
        case When::SomeRows:
            return count > 0;
        case When::AtMost1:
            return count <= 1;
        case When::Above1:
            return count > 1;
        case When::Exactly2:
            return count == 2;
        case When::Above2:
            return count > 2;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new condition is not handled.
    return false;
}

// Small builders that keep the tables close to how the layouts read.
Piece lit(TextView t) {
    // Copies the view into the piece, which lets callers pass a temporary such as u"#D" +
    // number(i).
    return {Pc::Lit, Text(t)};
}
// These shared pieces are copied into the layouts when the catalogue is first built. Nothing in
// another source file should call catalogue() from a static initialiser, which could run before
// these objects are set up.
const Piece S{Pc::Start, {}};
const Piece E{Pc::End, {}};
const Piece J{Pc::Joined, {}};
const Piece R1{Pc::Row1, {}};
const Piece R2{Pc::Row2, {}};
const Piece R3{Pc::Row3, {}};
const Piece N{Pc::Number, {}};
const Piece N4{Pc::Number4, {}};
const Piece M{Pc::Index, {}};
const Piece FLAT{Pc::Flat, {}};
const Piece DATE{Pc::Date, {}};
const Piece TAB{Pc::Lit, u"\t"};
const Piece SP2{Pc::Lit, u"  "};

LineTemplate line(std::vector<Piece> pieces) {
    return {When::Always, std::move(pieces)};
}
// With no pieces this gives a blank line that depends on the row count, which sbt() uses.
LineTemplate when(When w, std::vector<Piece> pieces) {
    return {w, std::move(pieces)};
}
const LineTemplate EMPTY{When::Always, {}};

/// Fixed lines of a header or footer.
std::vector<LineTemplate> lines(std::initializer_list<TextView> texts) {
    // An empty text stands for a blank line, so lines({u""}) gives one blank line while {} gives
    // no line at all. The views may point at temporaries, such as the results of aligned() and
    // repeated(): those live until the caller's whole expression is done, and lit() has copied
    // them by then.
    std::vector<LineTemplate> out;
    for (TextView t : texts) out.push_back(t.empty() ? EMPTY : line({lit(t)}));
    return out;
}

/// R1 always, R2 when the count is above 1, R3 when above 2.
std::vector<LineTemplate> rowLines() {
    // The R1 line has no condition, so a subtitle without rows still gets one line here and the
    // block keeps its shape.
    return {line({R1}), when(When::Above1, {R2}), when(When::Above2, {R3})};
}

// Keeps the order of the parts. The elements of an initializer list are const, so the lines are
// copied; that happens once per layout, while the catalogue is built.
std::vector<LineTemplate> concat(std::initializer_list<std::vector<LineTemplate>> parts) {
    std::vector<LineTemplate> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Text repeated(char16_t c, size_t n) {
    // The parentheses choose the constructor that takes a count and a character. In braces the two
    // values would be taken as a list of characters.
    return Text(n, c);
}

/// "name", spaces up to `column`, "= value".
Text aligned(TextView name, size_t column, TextView value) {
    Text t(name);
    // Columns count from 1, so the name is filled up to column - 1. "$FontName" has 9 characters;
    // for column 17 it gets 7 spaces and "=" lands in column 17. A name of 16 characters or more
    // gets no space and pushes "=" to the right. The column must be at least 1, because the
    // subtraction is unsigned.
    if (t.size() < column - 1) t.append(column - 1 - t.size(), u' ');
    return t + u"= " + Text(value);
}

// Writes the pieces of one line without its line end. `cue` is null for headers and footers.
void appendPieces(Text& out, const std::vector<Piece>& pieces, const Layout& l, const Cue* cue,
                  const ExportContext& ctx) {
    for (const Piece& p : pieces) {
        switch (p.kind) {
            case Pc::Lit:
                out.append(p.text);
                break;
            // Handled before the check for a cue because it depends on the context alone; that is
            // what lets the VKT header carry the date.
            case Pc::Date:
                out.append(isoDate(ctx.today));
                break;
            default:
                if (!cue) break;  // subtitle pieces mean nothing in a header
                switch (p.kind) {
                    case Pc::Start:
                        appendTimeForm(out, l.form, cue->start);
                        break;
                    case Pc::End:
                        appendTimeForm(out, l.form, cue->end);
                        break;
                    case Pc::Joined:
                        appendJoinedRows(out, cue->rows, l.joiner);
                        break;
                    case Pc::Row1:
                        out.append(cue->rows.row1);
                        break;
                    case Pc::Row2:
                        out.append(cue->rows.row2);
                        break;
                    case Pc::Row3:
                        out.append(cue->rows.row3);
                        break;
                    case Pc::Number:
                        out.append(number(cue->number));
                        break;
                    case Pc::Number4:
                        appendPadded(out, cue->number, 4);
                        break;
                    case Pc::Index:
                        // The running number starts at 1, so the first subtitle gives 0.
                        out.append(number(cue->number - 1));
                        break;
                    case Pc::Flat: {
                        // Remembers where this text begins, so that the replacement leaves alone
                        // any "|" written earlier. A position is kept and not an iterator, because
                        // the append may move the buffer.
                        const size_t from = out.size();
                        out.append(cue->text);
                        // One character is exchanged for one, so "A|B" becomes "A B" and the
                        // length stays the same.
                        std::replace(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                                     u'|', u' ');
                        break;
                    }
                    default:
                        break;
                }
        }
    }
}

void appendLines(Text& out, const std::vector<LineTemplate>& templates, const Layout& l,
                 const Cue* cue, const ExportContext& ctx) {
    const int count = cue ? cue->rows.count : 0;
    for (const LineTemplate& s : templates) {
        // Conditions count only for a subtitle. Header and footer lines are written whatever their
        // `when` says.
        if (cue && !applies(s.when, count)) continue;
        appendPieces(out, s.pieces, l, cue, ctx);
        // Each line written gets its end, the last one of the output included.
        out.append(kEol);
    }
}

size_t literalVolume(const std::vector<LineTemplate>& templates) {
    size_t n = 0;
    for (const auto& s : templates) {
        n += kEol.size();
        // A piece that is filled in later is allowed 12 characters, while the texts themselves are
        // counted by textVolume(). The MPlayer2 block gives 2 for the line end, 4 for its brackets
        // and 3 times 12, so 42. Conditional lines are counted as if all of them were written.
        for (const auto& p : s.pieces) n += p.text.size() + (p.kind == Pc::Lit ? 0 : 12);
    }
    return n;
}

// A threshold and not a limit: the buffer is handed over once it has reached 32768 code units, so
// a piece can be longer by part of a subtitle block, or by the footer.
constexpr size_t kStreamPiece = 32 * 1024;

// Builds the whole export in memory for exportText(). streamLayout() has to produce the same text
// in pieces, so a change to the order of header, blocks and footer belongs in both.
Text writeLayout(const Layout& l, const Document& doc, const ExportContext& ctx) {
    Text out;
    out.reserve(literalVolume(l.header) + literalVolume(l.footer) + textVolume(doc) +
                doc.rowCount() * literalVolume(l.block));
    appendLines(out, l.header, l, nullptr, ctx);
    forEachCue(doc, ctx, l.tags, [&](const Cue& cue) { appendLines(out, l.block, l, &cue, ctx); });
    appendLines(out, l.footer, l, nullptr, ctx);
    return out;
}

// Hands the text over only between whole subtitle blocks, so no character is split across two
// pieces. This matters because streamExportFile() encodes each piece on its own, and half of a
// surrogate pair could not be encoded.
void streamLayout(const Layout& l, const Document& doc, const ExportContext& ctx,
                  const TextSink& sink) {
    Text out;
    // The extra room takes the block that carries the buffer past the threshold. A larger block
    // only makes the buffer grow.
    out.reserve(kStreamPiece + 4096);
    auto flushIfFull = [&] {
        if (out.size() < kStreamPiece) return;
        sink(out);
        // The same buffer is filled again, so the sink has to be finished with the piece when it
        // returns. clear() keeps the capacity, so the buffer need not be allocated anew for the
        // next piece.
        out.clear();
    };
    appendLines(out, l.header, l, nullptr, ctx);
    forEachCue(doc, ctx, l.tags, [&](const Cue& cue) {
        appendLines(out, l.block, l, &cue, ctx);
        flushIfFull();
    });
    appendLines(out, l.footer, l, nullptr, ctx);
    // Nothing is left when the last block was just handed over and there is no footer. An export
    // with no header, subtitles or footer never calls the sink at all; streamExportFile() opens
    // its file after the run for that case.
    if (!out.empty()) sink(out);
}

// --- the table formats, one builder each ------------------------------------

using TF = TimeForm;
using TT = TagTreatment;

// The Dialogue line must follow the order of the last Format line: layer 0, start, end, style
// Default, an empty actor, three margins, an empty effect and the text. The text comes last
// because it may itself contain commas.
Layout advancedSubStationAlpha() {
    return {lines({u"[Script Info]", u"ScriptType: v4.00+", u"Collisions: Normal", u"PlayResX: 384",
                   u"PlayResY: 288", u"Timer: 100.0000", u"", u"[V4+ Styles]",
                   u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                   u"OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, "
                   u"ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
                   u"MarginR, MarginV, Encoding",
                   u"Style: Default,Tahoma,24,&H00FFFFFF,&H00FFFFFF,&H00FFFFFF,&H00C0C0C0,-1,0,0,"
                   u"0,100,100,0,0.00,1,2,3,2,20,20,20,1",
                   u"", u"[Events]",
                   u"Format: Layer, Start, End, Style, Actor, MarginL, MarginR, MarginV, Effect, "
                   u"Text"}),
            TT::Brace,
            TF::H_MM_SSdotcc,
            u"\\N",
            {line({lit(u"Dialogue: 0,"), S, lit(u","), E, lit(u",Default,,0000,0000,0000,,"), J})},
            {}};
}

// Same scheme as the ASS layout with other columns: Marked=0, start, end, style, the name NTP,
// three margins, the effect and the text. A change to the Format line has to be matched in the
// Dialogue line. The tag treatment differs too.
Layout subStationAlpha() {
    return {lines({u"[Script Info]", u"Title: <untitled>", u"Original Script: <unknown>",
                   u"ScriptType: v4.00", u"", u"[V4 Styles]",
                   u"Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                   u"TertiaryColour, BackColour, Bold, Italic, BorderStyle, Outline, Shadow, "
                   u"Alignment, MarginL, MarginR, MarginV, AlphaLevel, Encoding",
                   u"Style: Default,Tahoma,24,16777215,16777215,16777215,12632256,-1,0,1,1,1,6,30,"
                   u"30,415,0,0",
                   u"", u"[Events]",
                   u"Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
                   u"Text"}),
            TT::BraceThenStrip,
            TF::H_MM_SSdotcc,
            u"\\N",
            {line({lit(u"Dialogue: Marked=0,"), S, lit(u","), E,
                   lit(u",Default,NTP,0000,0000,0000,!Effect,"), J})},
            {}};
}

Layout dvdJunior() {
    return {lines({u"Subtitle File Mark:2C:\\Untitled.avi"}), TT::Strip, TF::HH_MM_SS_cc, u"<",
            {line({S, lit(u"&"), E, lit(u"#"), J})},          {}};
}

Layout dvdSubtitleSystem() {
    return {{}, TT::Strip, TF::HH_MM_SS_cc, u"//", {line({S, lit(u" "), E, lit(u" "), J})}, {}};
}

Layout jacoSub() {
    std::vector<LineTemplate> header = lines({u"#T100", u"", u"# Directive entries", u"#D"});
    // Adds #D1 to #D29 below the bare #D, and the blank line after the loop parts them from the
    // first subtitle. This is why the header is built as a variable here.
    for (int i = 1; i <= 29; ++i) header.push_back(line({lit(u"#D" + number(i))}));
    header.push_back(EMPTY);
    return {std::move(header),
            TT::Strip,
            TF::H_MM_SSdotcc,
            u"\\n",
            {line({S, lit(u" "), E, lit(u" {NTP} "), J})},
            {}};
}

Layout macDvdStudioPro() {
    return {{}, TT::Strip, TF::HH_MM_SS_ff, u"<P>", {line({S, TAB, E, TAB, J})}, {}};
}

Layout mPlayer2() {
    return {
        {}, TT::Strip, TF::Deciseconds, u"|", {line({lit(u"["), S, lit(u"]["), E, lit(u"]"), J})},
        {}};
}

Layout pinnacleImpression() {
    // The same 49 dashes serve three times: above and below the column titles, and as the footer.
    const Text rule = repeated(u'-', 49);
    return {lines({rule, u"#INPOINT OUTPOINT PATH", rule}), TT::Strip,    TF::HH_MM_SS_ff, u" ",
            {line({S, lit(u" "), E, lit(u" "), J})},        lines({rule})};
}

Layout powerDivX() {
    return {{}, TT::Strip, TF::H_MM_SS, u"|", {line({lit(u"{"), S, lit(u"}{"), E, lit(u"}"), J})},
            {}};
}

// The header opens <center> and <b>, and the footer closes them in reverse order, so the two have
// to change together. Rows are joined by <br>, and the tags in the text are left as they are.
Layout realTime() {
    return {lines({u"<Window", u"  Width    = \"640\"", u"  Height   = \"480\"",
                   u"  WordWrap = \"true\"", u"  Loop     = \"true\"", u"  bgcolor  = \"black\"",
                   u">", u"<Font", u"  Color = \"white\"", u"  Face  = \"Arial\"",
                   u"  Size  = \"+2\"", u">", u"<center>", u"<b>", u""}),
            TT::None,
            TF::H_MM_SSdotd,
            u"<br>",
            {line({lit(u"<Time begin=\""), S, lit(u"\" end=\""), E, lit(u"\" /><clear/>"), J})},
            lines({u"</b>", u"</center>"})};
}

// The cue line has two tabs after the number where the title line has one after SP_NUMBER. With
// tab stops every 8 columns, the 9 letters of the title and a short number with two tabs both lead
// to column 16, so the times stand under START.
Layout sonicScenarist() {
    return {lines({u"st_format 2", u"Display_Start\tnon_forced", u"TV_Type\t\tPAL",
                   u"Tape_Type\tNON_DROP", u"Pixel_Area\t(2 576)", u"Display_Area\t(0 2 719 574)",
                   u"Color\t\t(9 3 4 3)", u"Contrast\t(15 15 15 0)", u"E2\t\t(0 0 255 ===)",
                   u"E1\t\t(255 0 0 ===)", u"PA\t\t(0 0 0 ===)", u"BG\t\t(255 255 255 ===)",
                   u"Directory\t.", repeated(u'#', 53), u"SP_NUMBER\tSTART\t\tEND\t\tFILE_NAME"}),
            TT::Strip,
            TF::HH_MM_SS_ff,
            u" ",
            {line({N, TAB, TAB, S, TAB, E, TAB, J})},
            {}};
}

// Laid out like the Scenarist cue line, but the number is padded to four digits, so the first
// subtitle is 0001.
Layout spruceDvdMaestro() {
    return {lines({u"st_format\t2", u"Display_Start\tnon_forced", u"TV_Type\t\tPAL",
                   u"Tape_Type\tNON_DROP", u"Pixel_Area\t(0 573)", u"Directory", u"",
                   u"SP_NUMBER\tSTART\t\tEND\t\tFILE_NAME", u"Color\t(0 1 2 3)",
                   u"Contrast\t(0 15 15 15)"}),
            TT::Strip,
            TF::HH_MM_SS_ff,
            u" ",
            {line({N4, TAB, TAB, S, TAB, E, TAB, J})},
            {}};
}

Layout spruceSubtitleFile() {
    // "=" stands in column 17, in 25 for the contrast block and 22 for the other controls.
    auto a = [](TextView name, TextView value) { return aligned(name, 17, value); };
    // "$Outline1Contrast" has 17 characters and "$BackgroundContrast" 19, too long for "=" to
    // stand in column 17.
    auto c = [](TextView name, TextView value) { return aligned(name, 25, value); };
    // "//$SetFilePathToken" has 19 characters; with "=" in column 22 it still gets two spaces.
    auto o = [](TextView name, TextView value) { return aligned(name, 22, value); };
    return {lines({u"//Font select and font size",
                   a(u"$FontName", u"Arial"),
                   a(u"$FontSize", u"30"),
                   u"",
                   u"//Character attributes (global)",
                   a(u"$Bold", u"FALSE"),
                   a(u"$UnderLined", u"FALSE"),
                   a(u"$Italic", u"FALSE"),
                   u"",
                   u"//Position Control",
                   a(u"$HorzAlign", u"Center"),
                   a(u"$VertAlign", u"Bottom"),
                   a(u"$XOffset", u"0"),
                   a(u"$YOffset", u"0"),
                   u"",
                   u"//Contrast Control",
                   c(u"$TextContrast", u"15"),
                   c(u"$Outline1Contrast", u"8"),
                   c(u"$Outline2Contrast", u"15"),
                   c(u"$BackgroundContrast", u"0"),
                   u"",
                   u"//Effects Control",
                   a(u"$ForceDisplay", u"FALSE"),
                   a(u"$FadeIn", u"0"),
                   a(u"$FadeOut", u"0"),
                   u"",
                   u"//Other Controls",
                   o(u"$TapeOffset", u"FALSE"),
                   o(u"//$SetFilePathToken", u"<<:>>"),
                   u"",
                   u"//Colors",
                   a(u"$ColorIndex1", u"0"),
                   a(u"$ColorIndex2", u"1"),
                   a(u"$ColorIndex3", u"2"),
                   a(u"$ColorIndex4", u"3"),
                   u"",
                   u"//Subtitles"}),
            TT::Strip,
            TF::HH_MM_SS_ff,
            u"|",
            {line({S, lit(u","), E, lit(u","), J})},
            {}};
}

Layout streamSubTextScript() {
    return {lines({u"SST 2.0.73", u"[TITLES]", u"fps=25.00"}),
            TT::Strip,
            TF::HH_MM_SSdotcc,
            u"~",
            {line({N, TAB, lit(u"Default"), TAB, S, TAB, E, TAB, J, TAB, lit(u"SubRip")})},
            {}};
}

Layout turboTitler() {
    return {{}, TT::Strip, TF::H_MM_SSdotcc, u"|", {line({S, lit(u","), E, lit(u",NTP "), J})}, {}};
}

// The only layout that uses the StripClosing treatment and the Full time form.
Layout viPlay() {
    return {lines({u"{* VIPLAY SUBTITLE FILE *}"}),
            TT::StripClosing,
            TF::Full,
            u"|",
            {line({S, lit(u"-"), E, lit(u"="), J})},
            {}};
}

Layout zeroG() {
    return {lines({u"% Zero G 1.0", u""}),
            TT::Strip,
            TF::H_MM_SSdotcc,
            u"\\n",
            {line({lit(u"E 1 "), S, lit(u" "), E, lit(u" Default NTP "), J})},
            {}};
}

Layout cpc600() {
    // The marker is the bytes B3 30 4E 45 4E B3 once encoded in Windows-1250.
    const Text marker = Text(1, cp1250ToUnicode(0xB3)) + u"0NEN" + cp1250ToUnicode(0xB3);
    // Each subtitle takes two lines: start, marker and text, then the end time with the marker
    // alone. The marker character is one byte only in Windows-1250 and two in UTF-8, so the
    // register marks this format as Windows-1250 only.
    return {lines({u"~CPCC6.38~;UpperLower;PopOn;01;"}),         TT::Strip, TF::HH_MM_SS_cc, u"\\",
            {line({S, lit(marker), J}), line({E, lit(marker)})}, {}};
}

// The end time gets a line of its own with no text after it. The two Karaoke layouts, OVR Script
// and SubCreator follow the same two-line scheme.
Layout dks() {
    return {{},
            TT::Strip,
            TF::HH_MM_SS,
            u"[br]",
            {line({lit(u"["), S, lit(u"]"), J}), line({lit(u"["), E, lit(u"]")})},
            {}};
}

Layout karaokeLrc() {
    return {
        lines({u"[ti:Project title]", u"[ar:Project author]", u"[la:af]", u"Project title", u""}),
        TT::Strip,
        TF::MinutesSeconds,
        u"",
        {line({lit(u"["), S, lit(u"]"), J}), line({lit(u"["), E, lit(u"]")})},
        {}};
}

Layout karaokeVkt() {
    // The date line holds a Date piece and cannot come from lines(), which makes fixed text only,
    // so the header is put together from three parts.
    return {concat({lines({u"# <HEAD>", u"# FRAME RATE=MP3", u"# CREATOR=Project author",
                           u"# VIDEO SOURCE=C:\\Untitled.avi"}),
                    {line({lit(u"# DATE="), DATE})},
                    lines({u"# </HEAD>", u"#"})}),
            TT::Strip,
            TF::Centiseconds,
            u"",
            {line({lit(u"{"), S, lit(u" "), J, lit(u"}")}), line({lit(u"{"), E, lit(u" }")})},
            lines({u"", u"#", u"# THE END."})};
}

Layout ovrScript() {
    return {{}, TT::Strip, TF::HH_MM_SS_cc, u"//", {line({S, lit(u" "), J}), line({E})}, {}};
}

Layout subCreator() {
    return {{}, TT::Strip, TF::HH_MM_SSdotd, u"|", {line({S, lit(u":"), J}), line({E, lit(u":")})},
            {}};
}

// NoRows and SomeRows exclude each other, so exactly one time line is written. The separate NoRows
// line keeps a subtitle without rows from ending in a stray space.
Layout adobeEncore() {
    return {{},
            TT::Strip,
            TF::HH_MM_SS_ff,
            {},
            {when(When::NoRows, {S, lit(u" "), E}),
             when(When::SomeRows, {S, lit(u" "), E, lit(u" "), R1}), when(When::Above1, {R2}),
             when(When::Above2, {R3})},
            {}};
}

// The blank line at the end of the block separates it from the next one. rowLines() gives a
// varying number of lines, so the block has no fixed length. PowerPixel is built the same way,
// with a tab between the times.
Layout fabSubtitler() {
    return {{}, TT::Strip, TF::HH_MM_SS_ff, {}, concat({{line({S, SP2, E})}, rowLines(), {EMPTY}}),
            {}};
}

Layout powerPixel() {
    return {{}, TT::Strip, TF::HH_MM_SS_cc, {}, concat({{line({S, TAB, E})}, rowLines(), {EMPTY}}),
            {}};
}

// The first row shares the line with the number and the times; further rows follow on lines of
// their own.
Layout sonicDvdCreator() {
    return {{},
            TT::Strip,
            TF::HH_MM_SS_ff,
            {},
            {line({N4, SP2, S, SP2, E, SP2, R1}), when(When::Above1, {R2}),
             when(When::Above2, {R3}), EMPTY},
            {}};
}

// Numbers from 0, so the first subtitle opens with "#0 ". No blank line ends a block: the next "#"
// line or the footer does.
Layout uleadDvdWorkshop() {
    return {lines({u"#Ulead subtitle format", u"", u"#Subtitle stream attribute begin",
                   u"#FR:25,00", u"#Subtitle stream attribute end", u"", u"#Subtitle text begin"}),
            TT::Strip,
            TF::HH_MM_SS_ffSemicolon,
            {},
            concat({{line({lit(u"#"), M, lit(u" "), S, lit(u" "), E})}, rowLines()}),
            lines({u"#Subtitle text end", u"", u"#Subtitle text attribute begin",
                   u"#/R:1,639 /FP:8  /FS:24", u"#Subtitle text attribute end"})};
}

// A block runs from "/d" with the start time through the rows to "/d" with the end time, and "/c"
// closes it.
Layout panimator() {
    return {
        {},
        TT::Strip,
        TF::SecondsHundredths,
        {},
        concat(
            {{line({lit(u"/d "), S})}, rowLines(), {line({lit(u"/d "), E}), line({lit(u"/c")})}}),
        {}};
}

// The rows are joined with a space, so the text takes one line between the two lines with the
// times.
Layout quickTimeText() {
    return {lines({u"{QTtext} {font:Tahoma}", u"{plain} {size:20}", u"{timeScale:30}",
                   u"{width:160} {height:32}", u"{timeStamps:absolute} {language:0}"}),
            TT::Strip,
            TF::HH_MM_SSdotcc,
            u" ",
            {line({lit(u"["), S, lit(u"]")}), line({J}), line({lit(u"["), E, lit(u"]")}), EMPTY},
            {}};
}

Layout subViewer1() {
    return {lines({u"[TITLE]", u"", u"[AUTHOR]", u"", u"[SOURCE]", u"", u"[PRG]", u"",
                   u"[FILEPATH]", u"", u"[DELAY]", u"0", u"[CD TRACK]", u"0", u"[BEGIN]",
                   u"******** START SCRIPT ********"}),
            TT::Strip,
            TF::HH_MM_SS,
            u"|",
            {line({lit(u"["), S, lit(u"]")}), line({J}), line({lit(u"["), E, lit(u"]")}), EMPTY},
            lines({u"[end]", u"******** END SCRIPT ********"})};
}

Layout subViewer2() {
    return {lines({u"[INFORMATION]", u"[TITLE]", u"[AUTHOR]", u"[SOURCE]", u"[PRG]", u"[FILEPATH]",
                   u"[DELAY]0", u"[CD TRACK]0", u"[COMMENT]", u"[END INFORMATION]", u"[SUBTITLE]",
                   u"[COLF]&HFFFFFF,[STYLE]bd,[SIZE]24,[FONT]Tahoma"}),
            TT::Strip,
            TF::HH_MM_SSdotcc,
            u"[br]",
            {line({S, lit(u","), E}), line({J}), EMPTY},
            {}};
}

// The conditions make the block four lines long for any row count. AtMost1 adds the blank line for
// 0 or 1 rows, Exactly2 writes the second row alone, and Above2 writes "B C" for rows A, B and C.
Layout sbt() {
    // Always two text lines: a lone row goes under an empty one, a third row joins the second.
    return {{},
            TT::Strip,
            TF::HH_MM_SS,
            {},
            {line({S}), line({E}), when(When::AtMost1, {}), line({R1}), when(When::Exactly2, {R2}),
             when(When::Above2, {R2, lit(u" "), R3})},
            {}};
}

// The text comes first here and the line with both times closes the block, the reverse of most
// block formats. The footer is a single blank line.
Layout sofni() {
    return {{},
            TT::Strip,
            TF::HH_MM_SSdotcc,
            {},
            concat({rowLines(), {line({S, lit(u"\\"), E})}}),
            lines({u""})};
}

Layout inscriberCg() {
    const Piece at = lit(u"@@9 ");
    const std::vector<Piece> t = {lit(u"<"), S, lit(u"><"), E, lit(u">")};
    // The times belong on the last row, so each row count needs its own line with them. One row
    // gives "@@9 A<start><end>"; two rows give "@@9 A" and then "@@9 B<start><end>". The
    // conditions below see to it that the times appear once in each block.
    auto withTimes = [&](Piece row) {
        std::vector<Piece> p = {at, std::move(row)};
        p.insert(p.end(), t.begin(), t.end());
        return p;
    };
    return {lines({u"@@9 Title", u"@@9 Created by Melox program", u"@@9 STORY:", u"@@9 LANG: ENG",
                   u"@@9", u"@@9", u"@@9", u"@@9"}),
            TT::Strip,
            TF::HH_MM_SS_cc,
            {},
            {when(When::AtMost1, withTimes(R1)), when(When::Above1, {at, R1}),
             when(When::Exactly2, withTimes(R2)), when(When::Above2, {at, R2}),
             when(When::Above2, withTimes(R3)), EMPTY},
            {}};
}

// Puts the times behind the last row just as inscriberCg() does, followed by a fixed tail of
// numbers. There is no blank line between blocks, so the line with the times is what ends a
// subtitle.
Layout philipsSvcd() {
    const std::vector<Piece> t = {lit(u" "), S, lit(u" "), E, lit(u" 001 001 000 000")};
    auto withTimes = [&](Piece row) {
        std::vector<Piece> p = {std::move(row)};
        p.insert(p.end(), t.begin(), t.end());
        return p;
    };
    return {lines({u"# PHILIPS SVCD DESIGNER 1.5 - 2.0 SUBTITLES FILE", u"#", u"[HEADER]", u"TITLE",
                   u"FRAMERATE\tPAL", u"CONTRAST\t(0 15 15 15)", u"", u"[LIST]"}),
            TT::Strip,
            TF::HH_MM_SS_cc,
            {},
            {when(When::AtMost1, withTimes(R1)), when(When::Above1, {R1}),
             when(When::Exactly2, withTimes(R2)), when(When::Above2, {R2}),
             when(When::Above2, withTimes(R3))},
            {}};
}

// The first block's "}" ends {HEAD, and each later one ends the {T entry that holds the previous
// end time. With no subtitles at all the footer closes {HEAD itself, so the braces balance in
// either case.
Layout dvdSubtitle() {
    // Each block opens by closing what came before (the header or the last end
    // entry); the footer closes the final one.
    return {
        lines({u"{HEAD", u"DISCID=", u"DVDTITLE=", u"CODEPAGE=1250", u"FORMAT=ASCII", u"LANG=EN",
               u"TITLE=1", u"ORIGINAL=ORIGINAL", u"AUTHOR=", u"WEB=", u"INFO=", u"LICENSE="}),
        TT::Strip,
        TF::HH_MM_SS_cc,
        {},
        concat({{line({lit(u"}")}), line({lit(u"{T "), S})},
                rowLines(),
                {line({lit(u"}")}), line({lit(u"{T "), E}), EMPTY}}),
        lines({u"}"})};
}

// The text is flattened, so each block is exactly three lines: times, text and a blank line.
Layout captionsInc() {
    return {lines({u"*Timecode type: PAL/EBU", u""}),
            TT::Strip,
            TF::HH_MM_SS_cc,
            {},
            {line({S, lit(u" "), E}), line({lit(u"{0 [1 "), FLAT}), EMPTY},
            {}};
}

// Each subtitle writes two SYNC points. A SAMI text stays up until the next SYNC, so the second
// one, at the end time with only &nbsp;, is what clears the screen. The tags are left in the text.
Layout sami() {
    return {
        lines({u"<SAMI>", u"<HEAD>", u"   <STYLE TYPE=\"Text/css\">", u"   <!--",
               u"      P {margin-left: 29pt; margin-right: 29pt; font-size: 24pt; "
               u"text-align: center; font-family: Tahoma; font-weight: bold; color: "
               u"#FFFFFF; background-color: #000000;}",
               u"      .SUBTTL {Name: 'Subtitles'; Lang: en-US; SAMIType: CC;}", u"   -->",
               u"   </STYLE>", u"</HEAD>", u"<BODY>"}),
        TT::None,
        TF::Milliseconds,
        u"<br>",
        {line({lit(u"   <SYNC START="), S, lit(u">")}), line({lit(u"      <P CLASS=SUBTTL>"), J}),
         line({lit(u"   <SYNC START="), E, lit(u">")}),
         line({lit(u"      <P CLASS=SUBTTL>&nbsp;")})},
        lines({u"</BODY>", u"</SAMI>"})};
}

// --- the formats that are easier as code ------------------------------------

using WriteFn = Text (*)(const Document&, const ExportContext&);

void appendLine(Text& out, TextView a) {
    out.append(a).append(kEol);
}

/// Two fixed 33-character fields: the first padded and closed by "|". The
/// layout has room for two rows only; a third row is kept after the second,
/// each row holding the same 33-character width. The width counts characters,
/// so a character beyond the Basic Multilingual Plane is never cut in two.
Text captions32(const Document& doc, const ExportContext& ctx) {
    // The cut length of each row and the padded length of the first. The "|" is added after it, so
    // it is the 34th character of the field.
    constexpr size_t kWidth = 33;
    Text out;
    out.reserve(textVolume(doc) + doc.rowCount() * 96);
    forEachCue(doc, ctx, TT::Strip, [&](const Cue& c) {
        appendTimeForm(out, TF::HH_MM_SS_cc, c.start);
        out.append(u" , ");
        appendTimeForm(out, TF::HH_MM_SS_cc, c.end);
        out.append(u" , ");
        if (c.rows.count > 0) {
            // The cut has to come before the padding: it keeps the count at 33 or less, so the
            // unsigned subtraction cannot wrap. "Hello" has 5 characters and gets 28 spaces, then
            // the "|". With no rows, neither the padding nor the bar is written.
            const TextView row1 = cutCharacters(c.rows.row1, kWidth);
            out.append(row1).append(kWidth - characterCount(row1), u' ').push_back(u'|');
        }
        // The second row is cut but not padded, as nothing has to line up after it.
        if (c.rows.count > 1) out.append(cutCharacters(c.rows.row2, kWidth));
        if (c.rows.count > 2) out.append(u" ").append(cutCharacters(c.rows.row3, kWidth));
        out.append(kEol);
    });
    return out;
}

/// Every subtitle is two captions: the text at the start, an empty one at the end.
Text cheetah(const Document& doc, const ExportContext& ctx) {
    Text out;
    out.reserve(textVolume(doc) + doc.rowCount() * 160);
    appendLine(out, u"*NonDropFrame");
    appendLine(out, u"*Width 32");
    appendLine(out, u"");
    // Counts captions, not subtitles. Two are opened per cue, so subtitle 1 gets captions 1 and 2,
    // and subtitle n gets 2n - 1 and 2n. That is why cue.number is not used.
    long caption = 0;
    // Writes the lines both captions have in common, up to the place where the text goes. The
    // counter goes up before it is written, so the first caption is number 1.
    auto openCaption = [&](TextView time) {
        out.append(u"** Caption Number ").append(number(++caption)).append(kEol);
        appendLine(out, u"*PopOn");
        out.append(u"*T ");
        appendTimeForm(out, TF::HH_MM_SS_cc, time);
        out.append(kEol);
        appendLine(out, u"*BottomUp");
        appendLine(out, u"*Lf01");
    };
    forEachCue(doc, ctx, TT::Strip, [&](const Cue& c) {
        openCaption(c.start);
        appendLine(out, c.rows.row1);
        if (c.rows.count > 1) appendLine(out, c.rows.row2);
        if (c.rows.count > 2) appendLine(out, c.rows.row3);
        appendLine(out, u"");
        openCaption(c.end);
        // The first empty line takes the place of the text, and the second ends the caption as it
        // does after the rows above.
        appendLine(out, u"");
        appendLine(out, u"");
    });
    return out;
}

/// Rows stack upwards from y = 203; the end clears the screen at 221.
Text sasami(const Document& doc, const ExportContext& ctx) {
    Text out;
    out.reserve(textVolume(doc) + doc.rowCount() * 400);
    for (TextView h :
         {u";Env.Movie.Width=320", u";Env.Movie.Height=240", u";Set.Slot=1",
          u";Set.Time.Delay=15000", u";Set.Alpha.End=256", u";Set.Alpha.Start=256",
          u";Set.Alpha.Step=-300", u";Set.Font.Style.Bold=0", u";Set.Font.Color=#FFFFFF",
          u";Set.Font.Outline.Color=#00101010", u";Set.Font.Outline2.Color=#01101010",
          u";Set.Font.Size=20", u";Set.Font.Face=Tahoma", u";Buffer.Push=1"})
        appendLine(out, h);
    // Start and end position are the same, so the text stands still. The text line has to follow
    // directly after the group.
    auto group = [&](TextView y) {
        appendLine(out, u";Set.Start.Position.x=160");
        appendLine(out, u";Set.End.Position.x=160");
        out.append(u";Set.Start.Position.y=").append(y).append(kEol);
        out.append(u";Set.End.Position.y=").append(y).append(kEol);
    };
    // Opens an entry, for the start and again for the end of a subtitle, so it has to come before
    // the positions and the text.
    auto timeStart = [&](TextView time) {
        appendLine(out, u";Buffer.Pop=1");
        out.append(u";Set.Time.Start=");
        appendTimeForm(out, TF::Milliseconds, time);
        out.append(kEol);
    };
    // The rows are 18 apart, and the last row of a subtitle stands at 203 however many there are.
    static constexpr TextView kHeights[] = {u"167", u"185", u"203"};
    forEachCue(doc, ctx, TT::Strip, [&](const Cue& c) {
        timeStart(c.start);
        // A subtitle without rows still writes one position and one text line, so its start entry
        // is not left open.
        const int rows = std::max(c.rows.count, 1);
        const TextView texts[] = {c.rows.row1, c.rows.row2, c.rows.row3};
        for (int i = 0; i < rows; ++i) {
            // Counts from the bottom: one row uses 203, two use 185 and 203, three use all of them
            // from 167. Both arrays have three places, so the row count must not go above 3.
            group(kHeights[3 - rows + i]);
            appendLine(out, texts[i]);
        }
        timeStart(c.end);
        group(u"221");
        appendLine(out, u"");
    });
    return out;
}

/// Byte layout: LF-ended lines between a 00 0A lead-in and a 00 0D 0A close.
Text captionsDat(const Document& doc, const ExportContext& ctx, TextView kind, TextView prefix) {
    Text out;
    out.reserve(textVolume(doc) + doc.rowCount() * 64 + 8);
    // Written as a list of characters because a string literal that starts with a zero character
    // would be taken as empty.
    out.append({u'\0', u'\n'});
    forEachCue(doc, ctx, TT::Strip, [&](const Cue& c) {
        out.append(kind);
        appendTimeForm(out, TF::HMMSSmmm, c.start);
        // A single 0 follows the time here, and another follows the length below, before the line
        // feed.
        out.push_back(u'0');
        // The line holds the start and a length in milliseconds in place of an end time. From 1000
        // ms to 3500 ms the length is 2500, which comes out as 25000 with the added 0.
        const long long d = timeCodeToMs(c.end) - timeCodeToMs(c.start);
        // An end before the start gives the size of the gap without a sign, so no minus gets into
        // the digits.
        out.append(number(d < 0 ? -d : d));
        out.append(u"0\n");
        const TextView rows[] = {c.rows.row1, c.rows.row2, c.rows.row3};
        // Runs at least once, so a subtitle without rows still has its prefix line.
        for (int i = 0; i < std::max(c.rows.count, 1); ++i)
            out.append(prefix).append(rows[i]).push_back(u'\n');
    });
    // The same need for a character list as in the lead-in, since this too begins with a zero
    // character.
    out.append({u'\0', u'\r', u'\n'});
    return out;
}

Text datPrefix() {
    // 42 F0 20 E9 20 30 31 35 20 41 F4 20 20 20 20 20 in Windows-1250.
    static constexpr unsigned char kBytes[] = {0x42, 0xF0, 0x20, 0xE9, 0x20, 0x30, 0x31, 0x35,
                                               0x20, 0x41, 0xF4, 0x20, 0x20, 0x20, 0x20, 0x20};
    Text t;
    // Each byte is turned into the character that Windows-1250 encodes back to that same byte. In
    // UTF-8 the bytes above 7F would come out differently, so the format that uses this prefix is
    // registered as Windows-1250 only.
    for (unsigned char b : kBytes) t.push_back(cp1250ToUnicode(b));
    return t;
}

Text captionsDatBinary(const Document& doc, const ExportContext& ctx) {
    // Built on the first export and kept, so the view passed on stays valid during the call.
    static const Text prefix = datPrefix();
    return captionsDat(doc, ctx, u"#S", prefix);
}

Text captionsDatText(const Document& doc, const ExportContext& ctx) {
    // This prefix is plain ASCII and reads the same in either encoding, so unlike the binary
    // variant the format may also go out as UTF-8.
    return captionsDat(doc, ctx, u"#T", u"BG @015 A ");
}

// --- the register -------------------------------------------------------------

constexpr auto kLine = LayoutFamily::Line;
constexpr auto kBlock = LayoutFamily::Block;
constexpr auto kSave = LayoutFamily::SaveDriver;
constexpr auto kNot = LayoutFamily::NotWritten;

struct FormatRow {
    TextView name;
    TextView extension;
    LayoutFamily layout;
    // The writer: a layout table, a function, or the empty state for rows that name none.
    std::variant<std::monostate, Layout, WriteFn> how{};
    bool windows1250Only = false;  ///< see CatalogueEntry
};

/// Every format in list order. A row without a writer is "SubRip" (the save
/// driver writes it) or a format Melox does not write.
std::vector<FormatRow> formatRows() {
    // The place in this list becomes the entry's number, counted from 1, so a row inserted in the
    // middle shifts the numbers of all that follow.
    return {
        {u"Adobe Encore DVD", u".txt", kBlock, adobeEncore()},
        {u"Advanced SubStation Alpha", u".ass", kLine, advancedSubStationAlpha()},
        {u"AQtitle", u".aqt", kNot},
        {u"Captions 32", u".txt", kLine, &captions32},
        {u"Captions DAT", u".dat", kBlock, &captionsDatBinary, true},
        {u"Captions DAT text", u".dat", kBlock, &captionsDatText},
        {u"Captions Inc.", u".txt", kBlock, captionsInc()},
        {u"Cheetah", u".asc", kBlock, &cheetah},
        {u"CPC-600", u".txt", kLine, cpc600(), true},
        {u"DKS Subtitle Format", u".dks", kLine, dks()},
        {u"DVD Junior", u".txt", kLine, dvdJunior()},
        {u"DVD Subtitle System", u".txt", kLine, dvdSubtitleSystem()},
        {u"DVDSubtitle", u".sub", kBlock, dvdSubtitle()},
        {u"FAB Subtitler", u".txt", kBlock, fabSubtitler()},
        {u"I-Author Script", u".txt", kNot},
        {u"Inscriber CG", u".txt", kBlock, inscriberCg()},
        {u"JACOSub 2.7+", u".js", kLine, jacoSub()},
        {u"Karaoke Lyrics LRC", u".lrc", kLine, karaokeLrc()},
        {u"Karaoke Lyrics VKT", u".vkt", kLine, karaokeVkt()},
        {u"MAC DVD Studio Pro", u".txt", kLine, macDvdStudioPro()},
        {u"MacSUB", u".scr", kNot},
        {u"MicroDVD", u".sub", kNot},
        {u"MPlayer", u".mpl", kNot},
        {u"MPlayer2", u".mpl", kLine, mPlayer2()},
        {u"MPSub", u".sub", kNot},
        {u"OVR Script", u".ovr", kLine, ovrScript()},
        {u"Panimator", u".pan", kBlock, panimator()},
        {u"Philips SVCD Designer 1.5-2.0", u".sub", kBlock, philipsSvcd()},
        {u"Phoenix Japanimation on Society", u".pjs", kNot},
        {u"Pinnacle Impression", u".txt", kLine, pinnacleImpression()},
        {u"PowerDivX", u".psb", kLine, powerDivX()},
        {u"PowerPixel", u".txt", kBlock, powerPixel()},
        {u"QuickTime Text", u".txt", kBlock, quickTimeText()},
        {u"RealTime", u".rt", kLine, realTime()},
        {u"SAMI Captioning", u".smi", kBlock, sami()},
        {u"Sasami Script", u".s2k", kBlock, &sasami},
        {u"SBT", u".sbt", kBlock, sbt()},
        {u"Sofni", u".sub", kBlock, sofni()},
        {u"Softitler RTF", u".rtf", kNot},
        {u"Sonic Scenarist", u".sst", kLine, sonicScenarist()},
        {u"SonicDVD Creator", u".sub", kBlock, sonicDvdCreator()},
        {u"Spruce DVDMaestro", u".son", kLine, spruceDvdMaestro()},
        {u"Spruce Subtitle File", u".stl", kLine, spruceSubtitleFile()},
        {u"Stream SubText Player", u".sst", kNot},
        {u"Stream SubText Script", u".ssts", kLine, streamSubTextScript()},
        {u"SubCreator 1.x", u".txt", kLine, subCreator()},
        {u"SubRip", u".srt", kSave},
        {u"SubSonic", u".sub", kNot},
        {u"SubStation Alpha", u".ssa", kLine, subStationAlpha()},
        {u"SubViewer 1.0", u".sub", kBlock, subViewer1()},
        {u"SubViewer 2.0", u".sub", kBlock, subViewer2()},
        {u"TMPlayer", u".txt", kNot},
        {u"Turbo Titler", u".tts", kLine, turboTitler()},
        {u"Ulead DVD Workshop 2.0", u".txt", kBlock, uleadDvdWorkshop()},
        {u"ViPlay Subtitle File", u".vsf", kLine, viPlay()},
        {u"ZeroG", u".zeg", kLine, zeroG()},
    };
}

}  // namespace

// `write` decides: when it is set the layout is left at its defaults and never read.
struct ExportWriter {
    Layout layout;            ///< read by the one layout writer, unless
    WriteFn write = nullptr;  ///< the format is written by a function of its own
};

// Built on the first call and kept until the program ends, so references to entries and views of
// their names stay valid.
const std::vector<CatalogueEntry>& catalogue() {
    struct Register {
        std::vector<CatalogueEntry> entries;
        std::vector<ExportWriter> writers;  // the entries point into it: sized once
    };
    // The register leaves the lambda without being copied. Moving a vector keeps its elements
    // where they are, so the pointers from entries to writers still hold; a copy would leave them
    // pointing into the old one.
    static const Register reg = [] {
        std::vector<FormatRow> rows = formatRows();
        Register r;
        // Needed for correctness and not just for speed. Without it a growing vector would move
        // the writers and leave the pointers in earlier entries dangling. There is at most one
        // writer per row, so this size is enough.
        r.writers.reserve(rows.size());
        r.entries.reserve(rows.size());
        int number = 0;
        for (FormatRow& row : rows) {
            CatalogueEntry e;
            e.number = ++number;
            e.name = Text(row.name);
            e.extension = Text(row.extension);
            e.layout = row.layout;
            // Not the same as having a writer: SubRip counts as written because the save driver
            // handles it, yet its `writer` is never set.
            e.written = row.layout != LayoutFamily::NotWritten;
            // Gives the description and the mask with "|" between them, for example "SubRip
            // (*.srt)|*.srt".
            e.filter = e.name + u" (*" + e.extension + u")|*" + e.extension;
            e.windows1250Only = row.windows1250Only;
            // A row without a writer matches neither branch and leaves e.writer at its default;
            // the functions below take a null writer to mean that there is nothing to call.
            if (auto* layout = std::get_if<Layout>(&row.how)) {
                e.writer = &r.writers.emplace_back();
                // The rows are local to this lambda and not read again, so the table can be moved
                // out.
                r.writers.back().layout = std::move(*layout);
            } else if (auto* fn = std::get_if<WriteFn>(&row.how)) {
                e.writer = &r.writers.emplace_back();
                r.writers.back().write = *fn;
            }
            r.entries.push_back(std::move(e));
        }
        return r;
    }();
    return reg.entries;
}

std::optional<Text> exportText(const Document& doc, const CatalogueEntry& format,
                               const ExportContext& ctx) {
    // SubRip has no writer either, so it gives nullopt here just like the formats that are not
    // written. The Windows-1250-only flag is not looked at; a caller has to check the texts
    // itself.
    const ExportWriter* w = format.writer;
    if (!w) return std::nullopt;
    return w->write ? w->write(doc, ctx) : writeLayout(w->layout, doc, ctx);
}

bool exportTo(const Document& doc, const CatalogueEntry& format, const ExportContext& ctx,
              const TextSink& sink) {
    // False means there is no writer to run, and the sink has not been touched.
    if (!format.writer) return false;
    // Has to be asked before the first piece, because the answer may still change the encoding and
    // the file is opened with that piece. A refusal returns true although nothing was written: the
    // sink has noted the reason, and streamExportFile() turns it into a failed result.
    if (format.windows1250Only && !sink.takesWindows1250Only()) return true;
    const ExportWriter& w = *format.writer;
    if (w.write) {
        // The few formats written by their own functions stay whole: they are small fixed layouts.
        sink(w.write(doc, ctx));
    } else {
        // The pieces arrive at the sink one after another, so a long document is not held in
        // memory as one text.
        streamLayout(w.layout, doc, ctx, sink);
    }
    return true;
}

// Reports the first such character in document order. Time codes are not looked at here, while
// documentNeedsUtf8() checks them as well.
std::optional<Unencodable> firstUnencodableExported(const Document& doc) {
    for (size_t pos = 1; pos <= doc.rowCount(); ++pos) {
        // The tag treatments add nothing but ASCII, so the stored text tells.
        if (auto bad = firstUnencodable(doc.lineAt(pos).text.view())) {
            // firstUnencodable() sees only the text, so the row is filled in here, counted from 1
            // as lineAt() counts.
            bad->line = pos;
            return bad;
        }
    }
    return std::nullopt;
}

std::vector<TextView> exportedFormatNames() {
    // The views point into the catalogue, which is never destroyed before the program ends. Only
    // entries with a writer are listed, so SubRip is not among them.
    std::vector<TextView> out;
    for (const auto& e : catalogue())
        if (e.writer) out.push_back(e.name);
    return out;
}

}  // namespace melox
