// The subtitle document: one table of lines that lives as long as the editor.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/text.h"

namespace melox {

/// A line's values: its start and end (a time code or a frame number), its
/// text (rows separated by "|"), the second subtitle's text beside it, and
/// two flags the colouring shows: more than two rows, and a row longer than
/// the letter limit. A flag holds "t" or nothing.
enum class Field : std::uint8_t { Start, End, Words, SecondWords, ManyRows, OverLimit };

/// The field a column of the grid stands for, by the column's name and
/// without regard to case ("Kezdes", "KEZDES", "sor3", ...).
std::optional<Field> fieldByName(TextView name);

/// Largest number of characters each field keeps; longer values are cut.
constexpr size_t kTimeFieldSize = 12;
constexpr size_t kTextFieldSize = 220;
size_t fieldSize(Field f);

/// A text of at most 220 characters, kept in one exact-size allocation.
/// A million-line document keeps its memory close to the file's size this way.
class ShortText {
  public:
    ShortText() = default;
    ShortText(const ShortText& o) { assign(o.view()); }
    ShortText& operator=(const ShortText& o) {
        if (this != &o) assign(o.view());
        return *this;
    }
    ShortText(ShortText&&) noexcept = default;
    ShortText& operator=(ShortText&&) noexcept = default;

    [[nodiscard]] TextView view() const {
        return data_ ? TextView(data_.get() + 1, data_[0]) : TextView();
    }
    /// Cuts `v` to the field size; `v` may be a piece of this very text.
    void assign(TextView v);

  private:
    // The length is kept in the first unit of the allocation: a line then
    // carries a bare pointer per text, which a million lines notice.
    std::unique_ptr<char16_t[]> data_;
};

/// A value of at most 12 characters held inline (start and end values).
class TimeText {
  public:
    [[nodiscard]] TextView view() const { return {chars_.data(), size_}; }
    void assign(TextView v);

  private:
    std::array<char16_t, kTimeFieldSize> chars_{};
    std::uint8_t size_ = 0;
};

/// One subtitle line. The flags hold "t" or nothing.
struct Line {
    TimeText start;
    TimeText end;
    ShortText text;
    ShortText secondText;
    bool manyRows = false;
    bool overLimit = false;

    [[nodiscard]] TextView get(Field f) const;
    void set(Field f, TextView v);  // cuts to the field size
};

/// What a change notification is about; several may be set at once.
enum ChangeBits : unsigned {
    kMoved = 1,      ///< the current line changed
    kWritten = 2,    ///< a field of the current line was written
    kCommitted = 4,  ///< a line was stored
    kStructure = 8,  ///< lines were added or removed
};

struct Change {
    unsigned what = 0;
    bool bulk = false;  ///< sent by the end of a bulk: gathers every change made inside it
    /// The 1-based rows whose values may differ now, `first` <= `last`; 0 and
    /// 0 when no value changed (a plain move). A view repaints these rows
    /// only; with kStructure, the rows that came or went arrive separately
    /// (DocumentObserver::rowsChanged).
    size_t first = 0;
    size_t last = 0;
    bool operator==(const Change&) const = default;
};

/// Rows that came or went in one step.
struct RowsChange {
    enum class Kind : std::uint8_t {
        Inserted,  ///< rows `first`..`first` + `count` - 1 are new
        Removed,   ///< the rows that were `first`..`first` + `count` - 1 are gone
        Reset,     ///< too many steps to tell: every row may differ
    };
    Kind kind = Kind::Reset;
    size_t first = 0;  ///< 1-based
    size_t count = 0;
    bool operator==(const RowsChange&) const = default;
};

/// What a view implements to follow the document; the document never knows a
/// window exists. Register through Document::observe.
class DocumentObserver {
  public:
    virtual ~DocumentObserver() = default;
    /// Current-line refresh; not sent while the quiet-update flag is on or inside a bulk.
    virtual void documentChanged(const Change&) {}
    /// Lines were added or removed: `steps` in the order they happened, each
    /// in the rows as the step before left them. Sent even when quiet (once,
    /// at the end of a bulk) so that a view never reads a row that is gone. A
    /// view that only needs to forget its rows leaves this to structureChanged.
    virtual void rowsChanged(std::span<const RowsChange> /*steps*/) { structureChanged(); }
    /// Lines were added or removed; forget every row.
    virtual void structureChanged() {}
    /// A bulk begins: the hook for "stop repainting".
    virtual void bulkBegan() {}
    /// The outermost bulk ended; `whole` gathers what changed inside it and
    /// comes even when quiet, so that a view can repaint what a sweep touched.
    virtual void bulkEnded(const Change& /*whole*/) {}
};

class Document;

/// One observer's registration: notices reach the observer while it lives.
/// It must not outlive the document.
class ObserverLink {
  public:
    ObserverLink() = default;
    ObserverLink(Document& doc, DocumentObserver& observer);
    ~ObserverLink() { reset(); }
    ObserverLink(ObserverLink&& o) noexcept : doc_(o.doc_), observer_(o.observer_) {
        o.doc_ = nullptr;
    }
    ObserverLink& operator=(ObserverLink&& o) noexcept;
    ObserverLink(const ObserverLink&) = delete;
    ObserverLink& operator=(const ObserverLink&) = delete;
    /// Ends the registration now.
    void reset();

  private:
    Document* doc_ = nullptr;
    DocumentObserver* observer_ = nullptr;
};

/// Progress shown in the gauge; the window implements it, tests record it.
class Progress {
  public:
    virtual ~Progress() = default;
    virtual void progressShow() {}
    virtual void progressSet(int /*value*/) {}
    virtual void progressHide() {}
};

/// Options of the line text store that the editor's check boxes decide.
struct StoreOptions {
    bool openFirst = false;
    bool clearQuiet = false;
};

/// One field and the value an indexed write gives it.
struct FieldValue {
    Field field;
    TextView value;
};

/// What the undo log may hold, estimated as the entries and the texts they
/// keep. A sweep over a million lines would otherwise keep a copy of every
/// line it touched; past the budget the oldest entries are dropped, so the
/// newest steps always stay undoable. 64 MiB holds some 2.8 million
/// flag-only steps or about 400,000 deleted lines of a typical film.
constexpr size_t kUndoBudgetBytes = size_t{64} << 20;

class Document {
  public:
    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- table -----------------------------------------------------------
    /// Removes every line and forgets the undo log.
    void empty();
    /// Committed lines; a pending line is not counted.
    [[nodiscard]] size_t lineCount() const { return rowCount() - (pending_ ? 1 : 0); }
    /// 1-based position of the current line, 0 when there is none.
    [[nodiscard]] size_t position() const { return current_; }
    void setPosition(size_t pos);
    void first();
    void last();
    void next();
    void prior();
    [[nodiscard]] bool atEnd() const { return atEnd_; }
    [[nodiscard]] bool hasCurrent() const { return current_ != 0; }

    void append();
    void insert();
    void edit();
    [[nodiscard]] bool isOpen() const { return open_; }
    [[nodiscard]] bool isPending() const { return pending_; }
    [[nodiscard]] TextView read(Field f) const;
    void write(Field f, TextView value);
    void commit();
    /// Deletes the current line with its companions: the flag counters lose
    /// what the line carried, and the second-subtitle line count drops by one
    /// when the line lay inside it (never reaching past the last line). Undo
    /// gives all of it back.
    void remove();
    /// The same as making line `first` current and deleting `count` lines
    /// there one after the other: one undo entry per line, in that order, the
    /// same companions and the same current line afterwards. Lines beyond the
    /// end are not counted;
    /// a `first` beyond the end deletes nothing. Inside a bulk it leaves the
    /// same notifications behind as those deletes; outside one it sends those
    /// of the move and of one delete, not one set per line. The line table is
    /// compacted once, so a large range costs one move of the lines below it.
    void removeRange(size_t first, size_t count);

    /// Read-only access by 1-based position to committed and pending lines
    /// alike, for views and writers; never moves the current line.
    [[nodiscard]] const Line& lineAt(size_t pos) const { return lines_[slot(pos - 1)]; }
    /// Rows that exist, the pending line included (for views).
    [[nodiscard]] size_t rowCount() const { return lines_.size() - gapLength_; }

    // --- indexed edits ---------------------------------------------------
    // For commands that walk every line: they read and write line `pos`
    // without moving the current line. Each call is one committed change of
    // that line (one undo step, whose undo makes the line current). An open
    // line is committed first, or dropped when nothing was written to it, as
    // a move would. A position outside 1..rowCount() changes nothing.
    [[nodiscard]] TextView readAt(size_t pos, Field f) const { return lineAt(pos).get(f); }
    /// Writes the fields as given; flags are written as they are, the
    /// counters are left to the caller, as with write().
    void writeAt(size_t pos, std::initializer_list<FieldValue> values);
    void writeAt(size_t pos, Field f, TextView value) { writeAt(pos, {{f, value}}); }
    /// The line text store on line `pos` (leading breaks as the option says,
    /// plain flag update with its counters, commit).
    void storeTextAt(size_t pos, TextView text);
    /// The second-text store on line `pos`; the flags still follow `Szoveg`.
    /// `secondMove` moves the second-subtitle line count in the same undo step
    /// (the row commands of the second subtitle grow and shrink it).
    void storeText2At(size_t pos, TextView text, std::int32_t secondMove = 0);
    /// New start and end values for line `pos`, one undo step (none when both
    /// are as they were and the flags stay). With `reflag` the flags follow
    /// the text again and the counters with them, as the flag update does.
    void retimeAt(size_t pos, TextView start, TextView end, bool reflag = false);

    // --- bulk ------------------------------------------------------------
    // Inside a bulk no notification is sent until the outermost end, which
    // sends one of each kind that was due. Lines deleted or inserted inside
    // a bulk leave a gap in the line table that travels with the edits and
    // is closed once at the end, so a sweep that deletes or inserts as it
    // walks costs one pass over the table instead of one per line. Every
    // position, line, undo entry and companion each step sees is what the
    // same steps would see outside a bulk. Prefer BulkScope to the calls.
    void beginBulk();
    void endBulk();
    [[nodiscard]] bool inBulk() const { return bulkDepth_ > 0; }

    // --- undo ------------------------------------------------------------
    /// Reverts the newest entry and makes the line it concerns current. The
    /// flag counters and the second-subtitle line count go back with it. The
    /// step waits in the redo log until a new change is made.
    void undoLast();
    [[nodiscard]] size_t changeCount() const { return undo_.size(); }
    /// Makes the newest undone step again, as it was made (the line it
    /// concerns becomes current), and gives it back to the undo log. An open
    /// line that was written to is committed first: that commit is a new
    /// change, so nothing is left to redo.
    void redoLast();
    /// Undone steps that redoLast can make again; any new change empties them.
    [[nodiscard]] size_t redoCount() const { return redo_.size(); }
    /// Empties the undo and the redo log.
    void clearUndoLog();
    /// Off while a file is read into an emptied document: the log is cleared
    /// right after, so keeping an entry per line would only cost memory.
    void setUndoRecording(bool on) { recordUndo_ = on; }
    [[nodiscard]] bool undoRecording() const { return recordUndo_; }
    /// The logs' estimated sizes and their shared budget (kUndoBudgetBytes
    /// unless set). Past it the undone steps furthest from the present go
    /// first, then the oldest undo steps.
    [[nodiscard]] size_t undoBytes() const { return undoBytes_; }
    [[nodiscard]] size_t redoBytes() const { return redoBytes_; }
    void setUndoBudget(size_t bytes);
    /// Entries the budget has pushed out of the log since the document was
    /// made; a command compares it before and after (UndoLossWatch).
    [[nodiscard]] size_t undoDropped() const { return undoDropped_; }

    void reserve(size_t lines) { lines_.reserve(lines + gapLength_); }

    // --- modified state --------------------------------------------------
    // The document is modified while what it holds differs from what was
    // last loaded or saved: every step that changes a start, an end, a text
    // or the lines themselves moves it away, undoing back to the saved step
    // makes it unmodified again. The flags and the second texts are not in
    // the document's file and leave it as it is.
    [[nodiscard]] bool modified() const { return changedMark_ || savedAt_ != contentSteps_; }
    /// What the document holds now is what its file holds (after a load or a save).
    void markSaved() {
        savedAt_ = contentSteps_;
        changedMark_ = false;
    }
    /// What the document holds is not what its file holds, whatever its
    /// values (a repaired read, a new document, a failed save): only
    /// markSaved takes it back.
    void markModified() {
        if (savedAt_ == contentSteps_) savedAt_ = kNeverSaved;
    }
    /// The editor's commands and keys count as a change even when the values
    /// stay (a key that goes down before its text is stored, a command that
    /// found its values as they were): modified until the next step that
    /// changes what the file holds, an undo or redo, or a save.
    void markChanged() { changedMark_ = true; }

    // --- companions ------------------------------------------------------
    [[nodiscard]] int letterLimit() const { return letterLimit_; }
    void setLetterLimit(int limit);
    [[nodiscard]] long overLimitCount() const { return overLimitCount_; }
    [[nodiscard]] long manyRowsCount() const { return manyRowsCount_; }
    void resetCounters() { overLimitCount_ = manyRowsCount_ = 0; }
    [[nodiscard]] size_t secondLineCount() const { return secondLineCount_; }
    /// For the readers, which count the second subtitle's lines as they come.
    void setSecondLineCount(size_t n) { secondLineCount_ = n; }
    [[nodiscard]] bool quiet() const { return quiet_; }
    /// Hold a QuietScope rather than pairing calls of this by hand.
    void setQuiet(bool q) { quiet_ = q; }
    /// "Ha (max.2) sortöréssel kezdődik a sor->sortörés törlése", checked and enabled.
    void setRemoveLeadingBreaks(bool on) { removeLeadingBreaks_ = on; }
    [[nodiscard]] bool removeLeadingBreaks() const { return removeLeadingBreaks_; }

    /// Registers a view; the returned link ends the registration when it goes.
    [[nodiscard]] ObserverLink observe(DocumentObserver& o) { return {*this, o}; }
    void setProgress(Progress* p) { progress_ = p; }
    [[nodiscard]] Progress* progress() const { return progress_; }

    // --- line routines ---------------------------------------------------
    /// Sets the current line's flags from its text and keeps the counters right.
    void updateFlags();
    void recountFlags();
    void storeText(TextView text, StoreOptions opt = {});
    void storeText2(TextView text, StoreOptions opt = {});

  private:
    // One step of the undo log, no larger than the step needs: an insert is
    // a position, an edit keeps the old values of the fields it changed, a
    // delete keeps the fields of the line that are not empty.
    struct UndoEntry {
        enum class Kind : std::uint8_t { Insert, Edit, Delete };
        size_t pos = 0;
        Kind kind = Kind::Insert;
        std::uint8_t fields = 0;  // one bit per Field held
        std::uint8_t flags = 0;   // the held manyRows (1) and overLimit (2)
        // What the step did to the second-subtitle line count.
        std::int32_t secondMoved = 0;
        // The held text fields in Field order, each as its length and its units.
        std::unique_ptr<char16_t[]> texts;
    };

    // Index in lines_ of the 0-based row `i`: rows at and after the gap sit
    // beyond it.
    [[nodiscard]] size_t slot(size_t i) const { return i < gapStart_ ? i : i + gapLength_; }
    Line& row(size_t pos) { return lines_[slot(pos - 1)]; }
    Line& cur() { return row(current_); }
    const Line& cur() const { return lineAt(current_); }
    void moveGap(size_t at);
    Line takeRow(size_t i);
    Line& openRow(size_t i);
    void closeGap();
    void settle();

    void implicitCommit();
    void insertHook();
    void addPending(size_t index);
    void moveTo(size_t pos);
    /// `row`: the line whose values changed, 0 for none (a plain move).
    void notify(unsigned what, size_t row = 0);
    void notifyStructure(RowsChange step = {});
    void setFlag(bool Line::*flag, long& counter, bool on);
    std::int32_t lowerCompanions(size_t pos, const Line& gone);
    /// Sets a line's flags, the counters moving with them.
    void putFlags(Line& line, bool overLimit, bool manyRows);
    void countFlags(const Line& line, long sign);

    static UndoEntry holding(UndoEntry::Kind kind, size_t pos, const Line& from,
                             std::uint8_t fields);
    static void restoreFields(const UndoEntry& e, Line& into);
    static size_t estimatedBytes(const UndoEntry& e);
    /// Whether the step changes what the document's file would hold.
    static bool changesContent(const UndoEntry& e);
    void record(UndoEntry e);
    void trimUndo();
    /// Applies a step of either log and gives the step that takes it back.
    UndoEntry revert(UndoEntry e);
    /// Applies the newest step of `from` and keeps its reverse on `to`.
    void replay(std::deque<UndoEntry>& from, size_t& fromBytes, std::deque<UndoEntry>& to,
                size_t& toBytes);
    void clearRedo();

    // The rows, with one run of unused slots (the gap) at gapStart_ that a
    // bulk keeps open; outside a bulk the gap is always closed.
    std::vector<Line> lines_;
    size_t gapStart_ = 0;
    size_t gapLength_ = 0;
    size_t current_ = 0;  // 1-based, 0 = none
    bool atEnd_ = true;
    bool open_ = false;
    bool pending_ = false;
    bool written_ = false;
    Line backup_;                          // the line as it was when opened for change
    size_t restoreCurrent_ = 0;            // current line before a pending line was added
    std::int32_t pendingSecondMoved_ = 0;  // what the insert hook did for the pending line

    std::deque<UndoEntry> undo_;
    size_t undoBytes_ = 0;
    // Undone steps, newest last, each as the step that makes it again.
    std::deque<UndoEntry> redo_;
    size_t redoBytes_ = 0;
    size_t undoBudget_ = kUndoBudgetBytes;
    size_t undoDropped_ = 0;
    // Content-changing steps made, less those undone; the saved state is the
    // count it had then, or kNeverSaved once no undo or redo can lead back.
    static constexpr size_t kNeverSaved = static_cast<size_t>(-1);
    size_t contentSteps_ = 0;
    size_t savedAt_ = 0;
    bool changedMark_ = false;
    bool recordUndo_ = true;
    int bulkDepth_ = 0;
    Change bulkChange_;  // what the bulk has gathered so far
    bool bulkStructure_ = false;
    std::vector<RowsChange> bulkRows_;  // the rows that came or went inside the bulk

    int letterLimit_ = 37;
    long overLimitCount_ = 0;
    long manyRowsCount_ = 0;
    size_t secondLineCount_ = 0;
    bool quiet_ = false;
    bool removeLeadingBreaks_ = false;

    friend class ObserverLink;
    std::vector<DocumentObserver*> observers_;
    Progress* progress_ = nullptr;
};

// --- scopes ---------------------------------------------------------------
// Commands hold these instead of pairing the calls by hand, so that no early
// return or exception leaves the grid frozen or the flags set.

/// Begin bulk / end bulk. The observer's bulkBegan and bulkEnded are the
/// hook for "stop repainting": the window freezes its grid between them.
class BulkScope {
  public:
    explicit BulkScope(Document& doc) : doc_(doc) { doc_.beginBulk(); }
    ~BulkScope() { doc_.endBulk(); }
    BulkScope(const BulkScope&) = delete;
    BulkScope& operator=(const BulkScope&) = delete;

  private:
    Document& doc_;
};

/// What the quiet-update flag is once a QuietScope ends.
enum class QuietAfter : std::uint8_t {
    Off,       ///< cleared, as every command of the editor leaves it
    AsBefore,  ///< for a routine that runs inside another's quiet stretch
};

/// Sets the quiet-update flag for the scope.
class QuietScope {
  public:
    explicit QuietScope(Document& doc, QuietAfter after = QuietAfter::Off)
        : doc_(doc), after_(after == QuietAfter::Off ? false : doc.quiet()) {
        doc_.setQuiet(true);
    }
    ~QuietScope() { doc_.setQuiet(after_); }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

  private:
    Document& doc_;
    bool after_;
};

/// A command that changes many lines: quiet-update flag on, bulk, progress
/// gauge shown at 0; at the end the bulk ends while still quiet, the flag is
/// cleared and the gauge goes back to 0 and hides, whatever the outcome.
class SweepScope {
  public:
    explicit SweepScope(Document& doc);
    ~SweepScope();
    SweepScope(const SweepScope&) = delete;
    SweepScope& operator=(const SweepScope&) = delete;

  private:
    Document& doc_;
};

/// Changes inside the scope leave no undo entries (reading a file into an
/// emptied document); recording is as before afterwards.
class NoUndoScope {
  public:
    explicit NoUndoScope(Document& doc) : doc_(doc), was_(doc.undoRecording()) {
        doc_.setUndoRecording(false);
    }
    ~NoUndoScope() { doc_.setUndoRecording(was_); }
    NoUndoScope(const NoUndoScope&) = delete;
    NoUndoScope& operator=(const NoUndoScope&) = delete;

  private:
    Document& doc_;
    bool was_;
};

/// Watches one command for the undo steps that its own steps push out of the
/// log's budget, so that its notice can say the oldest ones are gone.
class UndoLossWatch {
  public:
    explicit UndoLossWatch(const Document& doc) : doc_(doc), from_(doc.undoDropped()) {}
    /// Steps pushed out since the watch began.
    [[nodiscard]] size_t lost() const { return doc_.undoDropped() - from_; }
    /// What the command's notice ends with: a line break and "A legrégebbi N
    /// lépés már nem vonható vissza.", or nothing when no step was lost.
    [[nodiscard]] Text note() const;

  private:
    const Document& doc_;
    size_t from_;
};

/// Lengths of text rows 1 to 5 ("|" separates rows).
std::array<int, 5> measureRows(TextView text);

/// Text of a multi-line box to a line text: LF becomes "|", CR is dropped.
Text rowBreakConversion(TextView boxText);

/// Progress of the N-div-100 kind: the value to show after `done` of `total`,
/// or nothing when the step is 0.
std::optional<int> progressValue(size_t done, size_t total);

}  // namespace melox
