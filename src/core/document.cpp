/*
 * Holds a table of timed text lines with a cursor, an undo and a redo log, and observers. Cursor
 * edits run through edit(), write() and commit(), while the routines ending in At change a row by
 * position in one call; both file their change through record(), which empties the redo log, and
 * then notify(). Rows lie in a vector with a movable gap that outlives a single operation only
 * inside a bulk. The undo entries also carry how far secondLineCount_ moved, so that undo can move
 * it back. Between beginBulk() and the outermost endBulk() notices are gathered and then sent
 * once.
 */
#include "core/document.h"

#include <algorithm>
#include <cstring>

#include "core/encoding.h"

namespace melox {

namespace {

// The masks are eight bits wide, so a field numbered 8 or more would lose its bit in the cast.
constexpr std::uint8_t bit(Field f) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(f));
}
constexpr std::array<Field, 6> kAllFields = {Field::Start,       Field::End,      Field::Words,
                                             Field::SecondWords, Field::ManyRows, Field::OverLimit};
// This order is also the layout of UndoEntry::texts: holding() writes in it, and restoreFields()
// and estimatedBytes() read in it, so the three must walk the same array.
constexpr std::array<Field, 4> kTextFields = {Field::Start, Field::End, Field::Words,
                                              Field::SecondWords};
// The two flags have no text in an undo entry; their values travel in UndoEntry::flags, and these
// bits say whether they count.
constexpr std::uint8_t kFlagBits = bit(Field::ManyRows) | bit(Field::OverLimit);

// What the allocator keeps beside each block, for the undo log's estimate.
constexpr size_t kAllocOverhead = 16;

// Slots a bulk opens at once when an insert finds no gap: a sweep that
// inserts as it walks moves the lines below it only every so many inserts.
constexpr size_t kLeastGap = 64;

struct Flags {
    bool overLimit = false;
    bool manyRows = false;
};

Flags flagsOf(TextView text, int letterLimit) {
    const auto rows = measureRows(text);
    // A line has many rows only when its third, fourth or fifth row holds characters: "a|b|c"
    // does, but "a||" does not, since its third row is empty. Rows past the fifth are not
    // measured, so they affect neither flag.
    return {std::any_of(rows.begin(), rows.end(), [&](int n) { return n > letterLimit; }),
            rows[2] > 0 || rows[3] > 0 || rows[4] > 0};
}

// The flag fields an edit changes when the line gets `now`.
std::uint8_t flagChanges(const Line& l, Flags now) {
    return (now.overLimit != l.overLimit ? bit(Field::OverLimit) : 0) |
           (now.manyRows != l.manyRows ? bit(Field::ManyRows) : 0);
}

// Fields a delete entry keeps: the flags and every text that is not empty.
std::uint8_t deleteFields(const Line& l) {
    std::uint8_t fields = kFlagBits;
    for (Field f : kTextFields)
        if (!l.get(f).empty()) fields |= bit(f);
    return fields;
}

// Past this many steps a bulk tells its views to forget every row: a sweep
// that deletes every second line is cheaper to show again than to replay.
constexpr size_t kMostRowSteps = 64;

// Adds `step` to what a bulk tells at its end. Lines deleted one after the
// other at one place (or upwards from it), and lines added in one run, stay
// one step.
void gatherRows(std::vector<RowsChange>& steps, const RowsChange& step) {
    using enum RowsChange::Kind;
    // A reset already covers whatever follows, so later steps add nothing to it.
    if (!steps.empty() && steps.front().kind == Reset) return;
    // With 64 steps gathered, the next one turns the whole list into a single default RowsChange,
    // even if it could have been merged into the last step.
    if (step.kind == Reset || steps.size() == kMostRowSteps) {
        steps.assign(1, RowsChange{});
        return;
    }
    if (!steps.empty()) {
        // Two removals of row 5 become first 5, count 2; removing row 5 and then row 4 becomes
        // first 4, count 2. An insert at row 3 followed by one at row 4 becomes first 3, count 2.
        // A step elsewhere starts a new entry, since each position counts rows as they stood after
        // the steps before it.
        RowsChange& last = steps.back();
        if (last.kind == Removed && step.kind == Removed && step.first <= last.first &&
            last.first <= step.first + step.count) {
            last.first = step.first;
            last.count += step.count;
            return;
        }
        if (last.kind == Inserted && step.kind == Inserted && last.first <= step.first &&
            step.first <= last.first + last.count) {
            last.count += step.count;
            return;
        }
    }
    steps.push_back(step);
}

}  // namespace

// The name is lowered first, so ASCII capitals do not matter; an unknown name gives nullopt rather
// than an error.
std::optional<Field> fieldByName(TextView name) {
    const Text n = lowerAscii(name);
    if (n == u"kezdes") return Field::Start;
    if (n == u"befejezes") return Field::End;
    if (n == u"szoveg") return Field::Words;
    if (n == u"szoveg2") return Field::SecondWords;
    if (n == u"sor3") return Field::ManyRows;
    if (n == u"betu38") return Field::OverLimit;
    return std::nullopt;
}

size_t fieldSize(Field f) {
    switch (f) {
        case Field::Start:
        case Field::End:
            return kTimeFieldSize;
        case Field::Words:
        case Field::SecondWords:
            return kTextFieldSize;
        case Field::ManyRows:
        case Field::OverLimit:
            return 1;
    }
    return 0;
}

// data_[0] holds the length and the characters follow it; a null data_ stands for the empty text.
// The length must therefore fit one char16_t, which is why the text is cut to the field size
// before anything is stored.
void ShortText::assign(TextView v) {
    v = cutUnits(v, kTextFieldSize);
    if (v.empty()) {
        data_.reset();
        return;
    }
    if (data_ && data_[0] == v.size()) {
        // Same length: overwrite in place (memmove, as v may overlap this text).
        std::memmove(data_.get() + 1, v.data(), v.size() * sizeof(char16_t));
        return;
    }
    // Copy before letting the old buffer go: v may point into it.
    auto fresh = std::make_unique_for_overwrite<char16_t[]>(v.size() + 1);
    fresh[0] = static_cast<char16_t>(v.size());
    std::memcpy(fresh.get() + 1, v.data(), v.size() * sizeof(char16_t));
    data_ = std::move(fresh);
}

// The cut must come before the copy: chars_ is a fixed array, and nothing after this checks the
// length.
void TimeText::assign(TextView v) {
    v = cutUnits(v, kTimeFieldSize);
    std::copy(v.begin(), v.end(), chars_.begin());
    size_ = static_cast<std::uint8_t>(v.size());
}

// A flag reads as "t" or as empty text, so commit() and writeAt() can compare flags and texts in
// the same way.
TextView Line::get(Field f) const {
    switch (f) {
        case Field::Start:
            return start.view();
        case Field::End:
            return end.view();
        case Field::Words:
            return text.view();
        case Field::SecondWords:
            return secondText.view();
        case Field::ManyRows:
            return manyRows ? TextView(u"t") : TextView();
        case Field::OverLimit:
            return overLimit ? TextView(u"t") : TextView();
    }
    return {};
}

// For a flag, whatever text is not empty switches it on, not just "t". The flag counters are not
// touched here; callers that change a flag must move them.
void Line::set(Field f, TextView v) {
    switch (f) {
        case Field::Start:
            start.assign(v);
            break;
        case Field::End:
            end.assign(v);
            break;
        case Field::Words:
            text.assign(v);
            break;
        case Field::SecondWords:
            secondText.assign(v);
            break;
        case Field::ManyRows:
            manyRows = !v.empty();
            break;
        case Field::OverLimit:
            overLimit = !v.empty();
            break;
    }
}

// Gives the length of each of the first five rows, split at '|': "ab|c" gives 2, 1, 0, 0, 0. A
// missing row and an empty one both read 0.
std::array<int, 5> measureRows(TextView text) {
    std::array<int, 5> rows{};
    int row = 0;
    int len = 0;
    for (char16_t c : text) {
        if (c == u'|') {
            if (row < 5) rows[row] = len;
            ++row;
            len = 0;
        } else {
            ++len;
        }
    }
    // The last row has no '|' after it, so its length is stored here.
    if (row < 5) rows[row] = len;
    return rows;
}

// Dropping '\r' makes "\r\n" a single '|'; a '\r' on its own vanishes without a row break.
Text rowBreakConversion(TextView boxText) {
    Text out;
    out.reserve(boxText.size());
    for (char16_t c : boxText) {
        if (c == u'\n')
            out.push_back(u'|');
        else if (c != u'\r')
            out.push_back(c);
    }
    return out;
}

std::optional<int> progressValue(size_t done, size_t total) {
    // Whole-number steps: a total under 100 gives step 0 and no value at all, which also avoids
    // dividing by zero. With a total of 250 the step is 2, so done 200 already gives 100 and the
    // cap holds the rest there.
    const size_t step = total / 100;
    if (step == 0) return std::nullopt;
    return static_cast<int>(std::min<size_t>(done / step, 100));
}

Document::Document() = default;

// --- the rows and their gap --------------------------------------------------------

void Document::moveGap(size_t at) {
    // Rows before gapStart_ sit at their own index, rows from it on sit gapLength_ slots further.
    // `at` is a row index, not a slot. With no gap there is nothing to move, only the place to
    // note.
    if (gapLength_ == 0) {
        gapStart_ = at;
        return;
    }
    const auto b = lines_.begin();
    const auto d = [](size_t n) { return static_cast<std::ptrdiff_t>(n); };
    // Only the rows between the old and the new place move across the gap. With the gap at 2,
    // three slots long, and `at` 4, the rows in slots 5 and 6 go to slots 2 and 3. Moving down the
    // table needs the backward move because source and target may overlap.
    if (at < gapStart_)
        std::move_backward(b + d(at), b + d(gapStart_), b + d(gapStart_ + gapLength_));
    else if (at > gapStart_)
        std::move(b + d(gapStart_ + gapLength_), b + d(at + gapLength_), b + d(gapStart_));
    gapStart_ = at;
}

Line Document::takeRow(size_t i) {
    moveGap(i);
    // With the gap placed at i, row i is the first slot behind it; taking it just widens the gap
    // by one. Repeated deletes at one place thus move no other rows until the gap closes.
    Line gone = std::move(lines_[i + gapLength_]);
    ++gapLength_;
    return gone;
}

Line& Document::openRow(size_t i) {
    // Adding at the end of a table without a gap needs no spare slots, so plain appends stay
    // cheap.
    if (gapLength_ == 0 && i == lines_.size()) return lines_.emplace_back();
    moveGap(i);
    if (gapLength_ == 0) {
        // Outside a bulk the gap is closed right after, so one slot will do.
        const size_t room = bulkDepth_ > 0 ? std::max(kLeastGap, lines_.size() / 16) : 1;
        // In a bulk the room grows with the table: 16000 rows open 1000 slots, 500 rows open the
        // least, 64.
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(i), room, Line{});
        gapLength_ = room;
    }
    Line& fresh = lines_[gapStart_];
    // Slots in the gap may still hold what an earlier take or move left behind, so the row is
    // blanked before use. The returned reference holds only until the gap moves or the vector
    // grows.
    fresh = Line{};
    ++gapStart_;
    --gapLength_;
    return fresh;
}

void Document::closeGap() {
    if (gapLength_ == 0) return;
    const auto from = lines_.begin() + static_cast<std::ptrdiff_t>(gapStart_);
    lines_.erase(from, from + static_cast<std::ptrdiff_t>(gapLength_));
    gapStart_ = gapLength_ = 0;
}

// After rows came or went: outside a bulk the table is whole again at once.
void Document::settle() {
    if (bulkDepth_ == 0) closeGap();
}

// --- companions ---------------------------------------------------------------------

void Document::putFlags(Line& line, bool overLimit, bool manyRows) {
    // The old flags are counted out before they change and the new ones counted in afterwards;
    // setting the fields without this pair would let the counters drift from the rows.
    countFlags(line, -1);
    line.overLimit = overLimit;
    line.manyRows = manyRows;
    countFlags(line, 1);
}

void Document::countFlags(const Line& line, long sign) {
    if (line.overLimit) overLimitCount_ += sign;
    if (line.manyRows) manyRowsCount_ += sign;
}

// What a deleted line takes with it; `pos` is where it stood and the row is
// already gone. Returns how the second-subtitle line count moved.
std::int32_t Document::lowerCompanions(size_t pos, const Line& gone) {
    countFlags(gone, -1);
    const size_t before = secondLineCount_;
    if (pos < secondLineCount_) --secondLineCount_;
    // Deleting the last line of the second subtitle's range leaves the rule
    // above untouched; the count must still never reach past the document.
    secondLineCount_ = std::min(secondLineCount_, lineCount());
    return static_cast<std::int32_t>(static_cast<std::int64_t>(secondLineCount_) -
                                     static_cast<std::int64_t>(before));
}

// --- the undo log -------------------------------------------------------------------

Document::UndoEntry Document::holding(UndoEntry::Kind kind, size_t pos, const Line& from,
                                      std::uint8_t fields) {
    UndoEntry e;
    e.kind = kind;
    e.pos = pos;
    e.fields = fields;
    // Both flags are stored every time; `fields` decides which of them restoreFields() uses.
    e.flags = static_cast<std::uint8_t>((from.manyRows ? 1 : 0) | (from.overLimit ? 2 : 0));
    size_t units = 0;
    // Each kept text takes one unit for its length plus its characters: a start of 2 and words of
    // 3 units need 1+2+1+3 = 7. An empty text that is marked still takes its length unit, so that
    // an edit can be undone back to empty.
    for (Field f : kTextFields)
        if (fields & bit(f)) units += 1 + from.get(f).size();
    if (units == 0) return e;
    e.texts = std::make_unique_for_overwrite<char16_t[]>(units);
    char16_t* out = e.texts.get();
    for (Field f : kTextFields) {
        if (!(fields & bit(f))) continue;
        const TextView v = from.get(f);
        *out++ = static_cast<char16_t>(v.size());
        out = std::copy(v.begin(), v.end(), out);
    }
    return e;
}

void Document::restoreFields(const UndoEntry& e, Line& into) {
    // `in` is null when the entry keeps no texts, and is then not read, since no text bit is set.
    // Unmarked fields are left alone: an edit keeps their present values, and a reopened deleted
    // row is blank already.
    const char16_t* in = e.texts.get();
    for (Field f : kTextFields) {
        if (!(e.fields & bit(f))) continue;
        const size_t n = *in++;
        into.set(f, TextView(in, n));
        in += n;
    }
    if (e.fields & bit(Field::ManyRows)) into.manyRows = (e.flags & 1) != 0;
    if (e.fields & bit(Field::OverLimit)) into.overLimit = (e.flags & 2) != 0;
}

// Must give the same figure when an entry enters a log and when it leaves, or undoBytes_ and
// redoBytes_ would drift; it is worked out from the entry itself, which does not change in
// between.
size_t Document::estimatedBytes(const UndoEntry& e) {
    if (!e.texts) return sizeof(UndoEntry);
    size_t units = 0;
    const char16_t* in = e.texts.get();
    for (Field f : kTextFields) {
        if (!(e.fields & bit(f))) continue;
        const size_t n = *in;
        units += 1 + n;
        in += 1 + n;
    }
    return sizeof(UndoEntry) + units * sizeof(char16_t) + kAllocOverhead;
}

// Adding or deleting a line counts, and so does an edit of start, end or words. An edit of the
// second text or of the flags alone can be undone but does not move the document away from its
// saved state.
bool Document::changesContent(const UndoEntry& e) {
    constexpr std::uint8_t kFileFields = bit(Field::Start) | bit(Field::End) | bit(Field::Words);
    return e.kind != UndoEntry::Kind::Edit || (e.fields & kFileFields) != 0;
}

void Document::record(UndoEntry e) {
    // A new change makes the undone steps meaningless: they were made on
    // lines that are no longer as they were. A saved state among them is out
    // of reach with them.
    clearRedo();
    // This must come before the step count rises. Saved at step 5, undone to 3 and then changed,
    // the document would reach step 5 again with other content and pass for saved.
    if (savedAt_ != kNeverSaved && savedAt_ > contentSteps_) savedAt_ = kNeverSaved;
    if (changesContent(e)) {
        ++contentSteps_;
        changedMark_ = false;
        // No undo leads back past a change that left no step.
        if (!recordUndo_) savedAt_ = kNeverSaved;
    }
    // Without undo recording the step count and saved state above are still kept up, but no entry
    // is filed.
    if (!recordUndo_) return;
    undoBytes_ += estimatedBytes(e);
    undo_.push_back(std::move(e));
    trimUndo();
}

void Document::trimUndo() {
    // Undoing many inserts fills the redo log with the lines' texts. The
    // undone steps furthest from the present go first: a person undoing is
    // heading for the old steps, which must stay. A new change empties the
    // redo log, so it never costs an undo step.
    while (undoBytes_ + redoBytes_ > undoBudget_ && !redo_.empty()) {
        redoBytes_ -= estimatedBytes(redo_.front());
        redo_.pop_front();
    }
    // Reached with too many bytes only once the redo log is empty. The oldest steps go first, and
    // a single entry larger than the budget goes too; undoDropped_ counts each lost step.
    while (undoBytes_ > undoBudget_ && !undo_.empty()) {
        undoBytes_ -= estimatedBytes(undo_.front());
        undo_.pop_front();
        ++undoDropped_;
    }
}

void Document::clearRedo() {
    if (redo_.empty()) return;
    // Swapping with a fresh deque lets the old one release its memory at once, which clear() need
    // not do.
    std::deque<UndoEntry>().swap(redo_);
    redoBytes_ = 0;
}

void Document::setUndoBudget(size_t bytes) {
    undoBudget_ = bytes;
    trimUndo();
}

void Document::clearUndoLog() {
    std::deque<UndoEntry>().swap(undo_);
    undoBytes_ = 0;
    clearRedo();
    // Only the present is left to reach.
    if (savedAt_ != contentSteps_) savedAt_ = kNeverSaved;
}

// --- the record operations -----------------------------------------------------------

void Document::empty() {
    // Emptying a document that has no rows is no change, so it is not marked as modified.
    if (rowCount() > 0) markModified();
    lines_.clear();
    lines_.shrink_to_fit();
    gapStart_ = gapLength_ = 0;
    current_ = 0;
    atEnd_ = true;
    open_ = pending_ = written_ = false;
    // The logged positions refer to rows that are gone, so replaying them on an empty table would
    // be meaningless.
    clearUndoLog();
    notifyStructure();
    notify(kMoved);
}

void Document::implicitCommit() {
    // There are three ways to close an open line: one written to is committed, a new one not
    // written to is taken out again, and an existing one that was only opened is just closed, with
    // no undo step.
    if (!open_) return;
    if (written_) {
        commit();
        return;
    }
    if (pending_) {
        // An untouched new line leaves no trace: the line that was current comes back.
        const size_t gone = current_;
        takeRow(gone - 1);
        settle();
        // The remembered row is cut to the table as it is now, since the new line is no longer
        // counted.
        current_ = std::min(restoreCurrent_, rowCount());
        pending_ = false;
        notifyStructure({RowsChange::Kind::Removed, gone, 1});
    }
    open_ = false;
}

// Must run while current_ still names the old position, because the test depends on it. The move
// is kept in pendingSecondMoved_ until commit() puts it into the insert's undo entry.
void Document::insertHook() {
    pendingSecondMoved_ = 0;
    if (current_ < secondLineCount_) {
        ++secondLineCount_;
        pendingSecondMoved_ = 1;
    }
}

// `index` counts from 0 while current_ counts from 1, hence the + 1. The row is already in the
// table and shown to observers, but gets its undo entry only in commit().
void Document::addPending(size_t index) {
    openRow(index);
    settle();
    current_ = index + 1;
    pending_ = open_ = true;
    written_ = false;
    atEnd_ = false;
    notifyStructure({RowsChange::Kind::Inserted, index + 1, 1});
    notify(kMoved);
}

// The open line is settled first because dropping an unused new line changes both current_ and
// rowCount(). current_ is remembered before addPending() overwrites it.
void Document::append() {
    implicitCommit();
    insertHook();
    restoreCurrent_ = current_;
    addPending(rowCount());
}

void Document::insert() {
    implicitCommit();
    insertHook();
    restoreCurrent_ = current_;
    // The new line takes the current position: at row 5 it opens index 4, becomes row 5, and the
    // old line becomes row 6. On an empty table current_ is 0, which must not be lowered.
    addPending(current_ == 0 ? 0 : current_ - 1);
}

void Document::moveTo(size_t pos) {
    implicitCommit();
    // Read after implicitCommit(), which may have taken a row out. Positions run from 1 to n, so 0
    // lands on row 1 and too large a value on the last row; on an empty table the cursor becomes 0
    // and no notice is sent.
    const size_t n = rowCount();
    if (n == 0) {
        current_ = 0;
        atEnd_ = true;
        return;
    }
    current_ = std::clamp<size_t>(pos, 1, n);
    atEnd_ = false;
    notify(kMoved);
}

void Document::setPosition(size_t pos) {
    moveTo(pos);
}
void Document::first() {
    moveTo(1);
}
void Document::last() {
    // Settled here already, so that the row count handed on no longer includes a line that gets
    // dropped.
    implicitCommit();
    moveTo(rowCount());
}

void Document::next() {
    implicitCommit();
    if (current_ < rowCount()) {
        moveTo(current_ + 1);
    } else {
        // On the last row the cursor stays where it is and only atEnd_ is set, so a loop over the
        // rows must test that or count its steps.
        atEnd_ = true;
    }
}

void Document::prior() {
    implicitCommit();
    if (current_ > 1)
        moveTo(current_ - 1);
    else if (current_ == 1)
        atEnd_ = false;
}

void Document::edit() {
    // An open line keeps its first backup: calling this again must not replace it with a
    // half-edited copy, or commit() would miss the earlier writes.
    if (open_ || current_ == 0) return;
    backup_ = cur();
    open_ = true;
    written_ = false;
}

TextView Document::read(Field f) const {
    if (current_ == 0) return {};
    return cur().get(f);
}

void Document::write(Field f, TextView value) {
    if (current_ == 0) return;
    // Writing is only meaningful on an open line; opening it here keeps a
    // careless caller from changing a line behind the undo log's back.
    if (!open_) edit();
    // Flag counters do not follow a write by themselves; setFlag() and recountFlags() adjust them
    // beside it.
    cur().set(f, value);
    written_ = true;
    notify(kWritten, current_);
}

void Document::commit() {
    if (!open_) return;
    if (pending_) {
        // An insert entry carries no texts: undoing it only takes the row out, and revert() saves
        // the texts at that moment for redo.
        UndoEntry e;
        e.kind = UndoEntry::Kind::Insert;
        e.pos = current_;
        e.secondMoved = pendingSecondMoved_;
        record(std::move(e));
        pending_ = false;
    } else if (written_) {
        const Line& now = cur();
        std::uint8_t changed = 0;
        for (Field f : kAllFields)
            if (backup_.get(f) != now.get(f)) changed |= bit(f);
        // Writing a field back as it was is no step: undo would show nothing.
        if (changed != 0) {
            // The entry holds the old values from backup_, not the new ones. With recording off
            // the texts need not be copied, but record() still needs the kind and fields to judge
            // whether the content changed.
            if (recordUndo_) {
                record(holding(UndoEntry::Kind::Edit, current_, backup_, changed));
            } else {
                UndoEntry e;
                e.kind = UndoEntry::Kind::Edit;
                e.fields = changed;
                record(std::move(e));
            }
        }
        backup_ = Line{};
    }
    open_ = false;
    written_ = false;
    notify(kCommitted, current_);
}

void Document::remove() {
    if (current_ == 0) return;
    if (open_) {
        if (pending_) {
            // A line never committed goes without an undo entry, but the
            // companions follow it as they follow any deleted line.
            countFlags(cur(), -1);
            if (current_ < secondLineCount_) --secondLineCount_;
            // Clearing written_ steers implicitCommit() to the branch that takes the row out; left
            // set, the line would be committed instead of dropped.
            written_ = false;
            implicitCommit();
            secondLineCount_ = std::min(secondLineCount_, lineCount());
            notify(kMoved);
            return;
        }
        // The line goes as it was before it was opened; the counters follow
        // its flags back first.
        Line& l = cur();
        countFlags(l, -1);
        countFlags(backup_, 1);
        l = std::move(backup_);
        backup_ = Line{};
        open_ = false;
        written_ = false;
    }
    const size_t pos = current_;
    Line gone = takeRow(pos - 1);
    settle();
    UndoEntry e = holding(UndoEntry::Kind::Delete, pos, gone, deleteFields(gone));
    // Needs the row to be gone already, because it limits the second count to the lines that
    // remain.
    e.secondMoved = lowerCompanions(pos, gone);
    record(std::move(e));
    // The line below slides into the deleted place and becomes current; after deleting the last
    // line it is the new last one, or 0 when none is left.
    current_ = std::min(pos, rowCount());
    atEnd_ = rowCount() == 0;
    notifyStructure({RowsChange::Kind::Removed, pos, 1});
    notify(kMoved | kCommitted, current_);
}

void Document::removeRange(size_t first, size_t count) {
    if (first == 0) return;
    moveTo(first);  // commits or drops an open line, as the move before a delete does
    if (current_ != first) return;  // `first` lay beyond the end
    // Subtracting instead of adding first and count avoids overflow for a huge count: with 10
    // rows, first 8 and count 100, three rows go.
    const size_t n = std::min(count, rowCount() - (first - 1));
    if (n == 0) return;
    // Each deleted line sat at `first` when its turn came: the entries are
    // those single deletes would leave, so undo brings the lines back one by one.
    for (size_t k = 0; k < n; ++k) {
        Line gone = takeRow(first - 1);
        UndoEntry e = holding(UndoEntry::Kind::Delete, first, gone, deleteFields(gone));
        e.secondMoved = lowerCompanions(first, gone);
        record(std::move(e));
    }
    // Closing the gap once after the loop moves the rows below a single time, however many lines
    // were deleted.
    settle();
    current_ = std::min(first, rowCount());
    atEnd_ = rowCount() == 0;
    notifyStructure({RowsChange::Kind::Removed, first, n});
    notify(kMoved | kCommitted, current_);
}

Document::UndoEntry Document::revert(UndoEntry e) {
    // The step that takes this one back moves the second-subtitle count the
    // other way.
    UndoEntry back;
    // A delete that moved the count by -1 is undone by subtracting -1, which adds one; the entry
    // for the way back holds +1, so redo subtracts it again.
    back.secondMoved = -e.secondMoved;
    const auto moveSecond = [&] {
        const std::int64_t n = static_cast<std::int64_t>(secondLineCount_) - e.secondMoved;
        secondLineCount_ = n < 0 ? 0 : static_cast<size_t>(n);
    };
    const size_t rows = rowCount();
    switch (e.kind) {
        case UndoEntry::Kind::Insert:
            if (e.pos >= 1 && e.pos <= rows) {
                Line gone = takeRow(e.pos - 1);
                countFlags(gone, -1);
                settle();
                back = holding(UndoEntry::Kind::Delete, e.pos, gone, deleteFields(gone));
                back.secondMoved = -e.secondMoved;
            }
            moveSecond();
            current_ = std::min(e.pos, rowCount());
            // The difference is 1 if the row was taken out and 0 if the position did not exist;
            // notifyStructure() ignores a step of 0 rows.
            notifyStructure({RowsChange::Kind::Removed, e.pos, rows - rowCount()});
            break;
        case UndoEntry::Kind::Edit:
            back.kind = UndoEntry::Kind::Edit;
            back.pos = e.pos;
            if (e.pos >= 1 && e.pos <= rows) {
                Line& l = row(e.pos);
                // The present values must be saved before restoreFields() overwrites them; they
                // are what the opposite step will put back. The same field mask is used in both
                // directions.
                back = holding(UndoEntry::Kind::Edit, e.pos, l, e.fields);
                back.secondMoved = -e.secondMoved;
                countFlags(l, -1);
                restoreFields(e, l);
                countFlags(l, 1);
            }
            moveSecond();
            current_ = std::min(e.pos, rows);
            break;
        case UndoEntry::Kind::Delete: {
            const size_t at = std::min(e.pos - 1, rows);
            // The row comes back blank, so the texts the delete entry left out because they were
            // empty are right without being stored. It must be filled and counted before anything
            // else moves the gap.
            Line& l = openRow(at);
            restoreFields(e, l);
            countFlags(l, 1);
            settle();
            moveSecond();
            // No texts are needed for the way back: the row now holds them, and they are saved
            // when this insert is reverted.
            back.kind = UndoEntry::Kind::Insert;
            back.pos = at + 1;
            current_ = at + 1;
            notifyStructure({RowsChange::Kind::Inserted, at + 1, 1});
            break;
        }
    }
    atEnd_ = rowCount() == 0;
    notify(kMoved | kCommitted, current_);
    return back;
}

void Document::undoLast() {
    replay(undo_, undoBytes_, redo_, redoBytes_);
}

void Document::redoLast() {
    replay(redo_, redoBytes_, undo_, undoBytes_);
}

void Document::replay(std::deque<UndoEntry>& from, size_t& fromBytes, std::deque<UndoEntry>& to,
                      size_t& toBytes) {
    // Committing an open line is a new change: it empties the redo log.
    implicitCommit();
    // Tested after the commit above: an undo with an open written line takes back that very edit,
    // while a redo finds its log emptied and does nothing.
    if (from.empty()) return;
    UndoEntry e = std::move(from.back());
    from.pop_back();
    // The size is taken before `e` is moved into revert(), because afterwards its texts are gone.
    fromBytes -= estimatedBytes(e);
    changedMark_ = false;
    if (changesContent(e)) {
        // Which log the entry came from tells the direction: undo lowers the step count, redo
        // raises it, and it then matches savedAt_ again at the saved state.
        if (&from == &undo_)
            --contentSteps_;
        else
            ++contentSteps_;
    }
    UndoEntry back = revert(std::move(e));
    toBytes += estimatedBytes(back);
    to.push_back(std::move(back));
    // A reversed step may be larger than the original, as when an insert without texts becomes a
    // delete with them, so the budget is checked here too.
    trimUndo();
}

// --- indexed edits -------------------------------------------------------------------

void Document::writeAt(size_t pos, std::initializer_list<FieldValue> values) {
    // An open cursor line is settled first, because its later commit would compare against a
    // backup from before this edit. The cursor itself does not move.
    implicitCommit();
    if (pos == 0 || pos > rowCount()) return;
    Line& l = row(pos);
    const Line was = l;
    for (const FieldValue& v : values) l.set(v.field, v.value);
    // Comparing after all values are written means the stored, cut text is what counts, and a
    // field given twice is judged by its last value.
    std::uint8_t changed = 0;
    for (const FieldValue& v : values)
        if (was.get(v.field) != l.get(v.field)) changed |= bit(v.field);
    if (changed == 0) return;
    record(holding(UndoEntry::Kind::Edit, pos, was, changed));
    notify(kCommitted, pos);
}

void Document::storeTextAt(size_t pos, TextView text) {
    implicitCommit();
    if (pos == 0 || pos > rowCount()) return;
    // At most two leading breaks go: "||abc" becomes "abc", but "|||abc" keeps one.
    if (removeLeadingBreaks_ && !text.empty() && text.front() == u'|') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == u'|') text.remove_prefix(1);
    }
    // Cut before comparing, so that an overlong text whose stored part stays the same makes no
    // undo step.
    text = cutUnits(text, kTextFieldSize);
    Line& l = row(pos);
    const Flags now = flagsOf(text, letterLimit_);
    std::uint8_t changed = 0;
    if (text != l.text.view()) changed |= bit(Field::Words);
    changed |= flagChanges(l, now);
    if (changed == 0) return;
    // Built before the row changes, since it must hold the old text and flags. Text and flags
    // share one entry, so one undo takes back both.
    UndoEntry e = holding(UndoEntry::Kind::Edit, pos, l, changed);
    l.text.assign(text);
    putFlags(l, now.overLimit, now.manyRows);
    record(std::move(e));
    notify(kCommitted, pos);
}

void Document::storeText2At(size_t pos, TextView text, std::int32_t secondMove) {
    implicitCommit();
    if (pos == 0 || pos > rowCount()) return;
    text = cutUnits(text, kTextFieldSize);
    Line& l = row(pos);
    // The flags are measured from the first text; the second one has no influence on them.
    const Flags now = flagsOf(l.text.view(), letterLimit_);
    std::uint8_t changed = 0;
    if (text != l.secondText.view()) changed |= bit(Field::SecondWords);
    changed |= flagChanges(l, now);
    const std::int64_t n = static_cast<std::int64_t>(secondLineCount_) + secondMove;
    const size_t second = n < 0 ? 0 : static_cast<size_t>(n);
    // A moved second count alone is still a step: the entry then has no fields and carries just
    // the move.
    if (changed == 0 && second == secondLineCount_) return;
    UndoEntry e = holding(UndoEntry::Kind::Edit, pos, l, changed);
    l.secondText.assign(text);
    putFlags(l, now.overLimit, now.manyRows);
    // The move is recorded after the stop at zero: a count of 1 with secondMove -3 becomes 0 and
    // records -1, so undo returns to 1 and not to 3.
    e.secondMoved = static_cast<std::int32_t>(static_cast<std::int64_t>(second) -
                                              static_cast<std::int64_t>(secondLineCount_));
    secondLineCount_ = second;
    record(std::move(e));
    notify(kCommitted, pos);
}

void Document::retimeAt(size_t pos, TextView start, TextView end, bool reflag) {
    implicitCommit();
    if (pos == 0 || pos > rowCount()) return;
    start = cutUnits(start, kTimeFieldSize);
    end = cutUnits(end, kTimeFieldSize);
    Line& l = row(pos);
    const Flags now =
        reflag ? flagsOf(l.text.view(), letterLimit_) : Flags{l.overLimit, l.manyRows};
    std::uint8_t changed = 0;
    if (start != l.start.view()) changed |= bit(Field::Start);
    if (end != l.end.view()) changed |= bit(Field::End);
    changed |= flagChanges(l, now);
    if (changed == 0) return;
    UndoEntry e = holding(UndoEntry::Kind::Edit, pos, l, changed);
    l.start.assign(start);
    l.end.assign(end);
    putFlags(l, now.overLimit, now.manyRows);
    record(std::move(e));
    notify(kCommitted, pos);
}

// --- bulk and notifications ------------------------------------------------------------

void Document::beginBulk() {
    // Bulks nest; only the outermost clears the gathered changes and tells the observers.
    if (bulkDepth_++ == 0) {
        bulkChange_ = {.what = 0, .bulk = true};
        bulkStructure_ = false;
        bulkRows_.clear();
        // Counting by index keeps the loop valid if a callback links another observer and the
        // vector reallocates.
        for (size_t i = 0; i < observers_.size(); ++i) observers_[i]->bulkBegan();
    }
}

void Document::endBulk() {
    if (bulkDepth_ == 0) return;
    if (--bulkDepth_ > 0) return;
    // The table must be in one piece before observers are called, since the depth is already 0 and
    // they may read or change it.
    closeGap();
    // The gathered state is copied out and reset before the first callback, so a callback that
    // opens a bulk of its own starts from an empty record.
    const Change changed = bulkChange_;
    const bool structure = bulkStructure_;
    const std::vector<RowsChange> rows = std::move(bulkRows_);
    Change whole = changed;
    if (structure) whole.what |= kStructure;
    bulkChange_ = {};
    bulkStructure_ = false;
    bulkRows_.clear();
    for (size_t i = 0; i < observers_.size(); ++i) {
        DocumentObserver* o = observers_[i];
        o->bulkEnded(whole);
        if (structure) o->rowsChanged(rows);
        // Quiet holds back only documentChanged(); bulkEnded() and rowsChanged() are sent
        // regardless, so row views do not fall out of step with the table.
        if (changed.what != 0 && !quiet_) o->documentChanged(changed);
    }
}

void Document::notify(unsigned what, size_t row) {
    if (bulkDepth_ > 0) {
        // Kinds are joined bit by bit and rows widened to one span: notices for rows 7, 3 and 12
        // end as first 3, last 12. Row 0 means no particular row and leaves the span alone.
        Change& c = bulkChange_;
        c.what |= what;
        if (row != 0) {
            c.first = c.first == 0 ? row : std::min(c.first, row);
            c.last = std::max(c.last, row);
        }
        return;
    }
    if (quiet_) return;
    const Change c{.what = what, .bulk = false, .first = row, .last = row};
    for (size_t i = 0; i < observers_.size(); ++i) observers_[i]->documentChanged(c);
}

void Document::notifyStructure(RowsChange step) {
    if (step.kind != RowsChange::Kind::Reset && step.count == 0) return;
    // Unlike notify(), this does not look at quiet_, because a view that missed a row change would
    // address the wrong lines.
    if (bulkDepth_ > 0) {
        bulkStructure_ = true;
        gatherRows(bulkRows_, step);
        return;
    }
    for (size_t i = 0; i < observers_.size(); ++i) observers_[i]->rowsChanged({&step, 1});
}

// --- observers ---------------------------------------------------------------------------

ObserverLink::ObserverLink(Document& doc, DocumentObserver& observer)
    : doc_(&doc), observer_(&observer) {
    // The document keeps a bare pointer, and so does the link: observer and document must both
    // live until the link is reset.
    doc.observers_.push_back(&observer);
}

ObserverLink& ObserverLink::operator=(ObserverLink&& o) noexcept {
    if (this != &o) {
        // This link's own registration ends first. The one taken over stays in the list as it is,
        // as it names the observer and not the link; clearing o.doc_ keeps the old link from
        // ending it.
        reset();
        doc_ = o.doc_;
        observer_ = o.observer_;
        o.doc_ = nullptr;
    }
    return *this;
}

void ObserverLink::reset() {
    if (!doc_) return;
    auto& list = doc_->observers_;
    list.erase(std::remove(list.begin(), list.end(), observer_), list.end());
    doc_ = nullptr;
}

// --- line routines ---------------------------------------------------------------------

void Document::setLetterLimit(int limit) {
    // Only the limit changes here; flags already stored keep their values until a line is measured
    // again or recountFlags() runs.
    letterLimit_ = std::clamp(limit, 10, 99);
}

void Document::setFlag(bool Line::*flag, long& counter, bool on) {
    // Leaving early when nothing changes keeps the counter from being moved twice for the same
    // flag and avoids opening the line without need.
    if (current_ == 0 || cur().*flag == on) return;
    write(flag == &Line::manyRows ? Field::ManyRows : Field::OverLimit, on ? u"t" : u"");
    counter += on ? 1 : -1;
}

void Document::updateFlags() {
    if (current_ == 0) return;
    // Reads the text from the row, so a new text must be written before this is called.
    const Flags f = flagsOf(cur().text.view(), letterLimit_);
    setFlag(&Line::overLimit, overLimitCount_, f.overLimit);
    setFlag(&Line::manyRows, manyRowsCount_, f.manyRows);
}

void Document::recountFlags() {
    // The loop adds one for each flagged line it meets, so the counters have to be reset before it
    // starts.
    resetCounters();
    {
        SweepScope sweep(*this);
        const size_t remembered = current_;
        const size_t n = lineCount();
        first();
        for (size_t done = 1; n > 0 && done <= n; ++done) {
            const Flags f = flagsOf(cur().text.view(), letterLimit_);
            if (f.overLimit) {
                ++overLimitCount_;
                // Each flag is opened, written and committed on its own, so a line where both
                // change leaves two undo steps. A flag that already had this value leaves none, as
                // commit() finds no difference.
                edit();
                write(Field::OverLimit, u"t");
                commit();
            } else if (cur().overLimit) {
                edit();
                write(Field::OverLimit, u"");
                commit();
            }
            if (f.manyRows) {
                ++manyRowsCount_;
                edit();
                write(Field::ManyRows, u"t");
                commit();
            } else if (cur().manyRows) {
                edit();
                write(Field::ManyRows, u"");
                commit();
            }
            if (progress_)
                if (auto v = progressValue(done, n)) progress_->progressSet(*v);
            next();
        }
        // The walk moved the cursor, so it is put back while the sweep is still quiet. 0 means
        // there was no current row to return to.
        if (remembered != 0) setPosition(remembered);
    }
}

void Document::storeText(TextView text, StoreOptions opt) {
    if (opt.openFirst) edit();
    if (removeLeadingBreaks_ && !text.empty() && text.front() == u'|') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == u'|') text.remove_prefix(1);
    }
    write(Field::Words, text);
    // Run before commit(), so the new text and the flags that follow from it land in the same undo
    // step.
    updateFlags();
    // Lifted before commit(): outside a bulk the write notices above are held back if quiet was
    // on, and only the final commit is announced.
    if (opt.clearQuiet) quiet_ = false;
    commit();
}

void Document::storeText2(TextView text, StoreOptions opt) {
    if (opt.openFirst) edit();
    write(Field::SecondWords, text);
    // The flags still come from the first text; this brings them up to date in the same undo step
    // as the second text.
    updateFlags();
    if (opt.clearQuiet) quiet_ = false;
    commit();
}

// --- scopes ------------------------------------------------------------------------------

Text UndoLossWatch::note() const {
    const size_t n = lost();
    if (n == 0) return {};
    return u"\nA legrégebbi " + number(static_cast<long long>(n)) +
           u" lépés már nem vonható vissza.";
}

SweepScope::SweepScope(Document& doc) : doc_(doc) {
    doc_.setQuiet(true);
    if (Progress* p = doc_.progress()) {
        p->progressShow();
        p->progressSet(0);
    }
    // Opened last and closed first in the destructor, so the whole bulk lies inside the quiet
    // period.
    doc_.beginBulk();
}

SweepScope::~SweepScope() {
    // Must come before quiet is lifted, or the end of the bulk would send the documentChanged()
    // notice that the sweep holds back.
    doc_.endBulk();
    doc_.setQuiet(false);
    if (Progress* p = doc_.progress()) {
        p->progressSet(0);
        p->progressHide();
    }
}

}  // namespace melox
