// The subtitle document: one table of lines that lives as long as the editor.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/text.h"

namespace melox {

enum class Field : std::uint8_t { Kezdes, Befejezes, Szoveg, Szoveg2, Sor3, Betu38 };

/// Field by name, without regard to case ("Kezdes", "KEZDES", "sor3", ...).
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
    TimeText kezdes;
    TimeText befejezes;
    ShortText szoveg;
    ShortText szoveg2;
    bool sor3 = false;
    bool betu38 = false;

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
    bool bulk = false;  ///< sent by the end of a bulk: anything may have changed
};

/// The editor window implements this; the document never knows a window exists.
class DocumentObserver {
  public:
    virtual ~DocumentObserver() = default;
    /// Current-line refresh; not sent while the quiet-update flag is on or inside a bulk.
    virtual void documentChanged(const Change&) {}
    /// Lines were added or removed; sent even when quiet (once, at the end of a bulk)
    /// so that a view never reads a row that is gone.
    virtual void structureChanged() {}
    virtual void bulkBegan() {}
    virtual void bulkEnded() {}
    /// The caret of the editor's text box, kept around flag writes.
    virtual void saveCaret() {}
    virtual void restoreCaret() {}
    virtual void showCounters() {}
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
    bool keepCaret = false;
};

class Document {
  public:
    Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // --- table -----------------------------------------------------------
    /// Removes every line and forgets the undo log.
    void empty();
    /// Committed lines; a pending line is not counted.
    [[nodiscard]] size_t lineCount() const { return lines_.size() - (pending_ ? 1 : 0); }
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
    void remove();
    /// The same as making line `first` current and deleting `count` lines
    /// there one after the other: one undo entry per line, in that order, and
    /// the same current line afterwards. Lines beyond the end are not counted;
    /// a `first` beyond the end deletes nothing. Inside a bulk it leaves the
    /// same notifications behind as those deletes; outside one it sends those
    /// of the move and of one delete, not one set per line. The line table is
    /// compacted once, so a large range costs one move of the lines below it.
    void removeRange(size_t first, size_t count);

    /// Read-only access by 1-based position to committed and pending lines
    /// alike, for views and writers; never moves the current line.
    [[nodiscard]] const Line& lineAt(size_t pos) const { return lines_[pos - 1]; }
    /// Rows that exist, the pending line included (for views).
    [[nodiscard]] size_t rowCount() const { return lines_.size(); }

    void beginBulk();
    void endBulk();
    [[nodiscard]] bool inBulk() const { return bulkDepth_ > 0; }

    void undoLast();
    [[nodiscard]] size_t changeCount() const { return undo_.size(); }
    void clearUndoLog();
    /// Off while a file is read into an emptied document: the log is cleared
    /// right after, so keeping an entry per line would only cost memory.
    void setUndoRecording(bool on) { recordUndo_ = on; }

    void reserve(size_t lines) { lines_.reserve(lines); }

    // --- companions ------------------------------------------------------
    [[nodiscard]] int letterLimit() const { return letterLimit_; }
    void setLetterLimit(int limit);
    [[nodiscard]] long betu38Count() const { return betu38Count_; }
    [[nodiscard]] long sor3Count() const { return sor3Count_; }
    void resetCounters() { betu38Count_ = sor3Count_ = 0; }
    /// Commands that delete a flagged line keep the counters right with this.
    void lowerCountersFor(const Line& line);
    [[nodiscard]] size_t secondLineCount() const { return secondLineCount_; }
    void setSecondLineCount(size_t n) { secondLineCount_ = n; }
    [[nodiscard]] bool quiet() const { return quiet_; }
    void setQuiet(bool q) { quiet_ = q; }
    /// "Ha (max.2) sortöréssel kezdődik a sor->sortörés törlése", checked and enabled.
    void setRemoveLeadingBreaks(bool on) { removeLeadingBreaks_ = on; }
    [[nodiscard]] bool removeLeadingBreaks() const { return removeLeadingBreaks_; }

    void setObserver(DocumentObserver* o) { observer_ = o; }
    void setProgress(Progress* p) { progress_ = p; }
    [[nodiscard]] Progress* progress() const { return progress_; }

    // --- line routines ---------------------------------------------------
    void updateFlags(bool keepCaret = false);
    void recountFlags();
    void storeText(TextView text, StoreOptions opt = {});
    void storeText2(TextView text, StoreOptions opt = {});

  private:
    struct UndoEntry {
        enum class Kind : std::uint8_t { Insert, Edit, Delete } kind;
        size_t pos;
        std::unique_ptr<Line> old;  // the line before an edit or the deleted line
    };

    Line& cur() { return lines_[current_ - 1]; }
    const Line& cur() const { return lines_[current_ - 1]; }
    void implicitCommit();
    void insertHook();
    void addPending(size_t index);
    void moveTo(size_t pos);
    void notify(unsigned what);
    void notifyStructure();
    void setFlag(bool Line::*flag, long& counter, bool on, bool keepCaret);

    std::vector<Line> lines_;
    size_t current_ = 0;  // 1-based, 0 = none
    bool atEnd_ = true;
    bool open_ = false;
    bool pending_ = false;
    bool written_ = false;
    Line backup_;                // the line as it was when opened for change
    size_t restoreCurrent_ = 0;  // current line before a pending line was added

    std::vector<UndoEntry> undo_;
    bool recordUndo_ = true;
    int bulkDepth_ = 0;
    unsigned bulkChanges_ = 0;
    bool bulkStructure_ = false;

    int letterLimit_ = 37;
    long betu38Count_ = 0;
    long sor3Count_ = 0;
    size_t secondLineCount_ = 0;
    bool quiet_ = false;
    bool removeLeadingBreaks_ = false;

    DocumentObserver* observer_ = nullptr;
    Progress* progress_ = nullptr;
};

/// Lengths of text rows 1 to 5 ("|" separates rows).
std::array<int, 5> measureRows(TextView text);

/// Text of a multi-line box to a line text: LF becomes "|", CR is dropped.
Text rowBreakConversion(TextView boxText);

/// Progress of the N-div-100 kind: the value to show after `done` of `total`,
/// or nothing when the step is 0.
std::optional<int> progressValue(size_t done, size_t total);

}  // namespace melox
