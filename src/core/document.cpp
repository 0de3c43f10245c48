#include "core/document.h"

#include <algorithm>
#include <cstring>

#include "core/encoding.h"

namespace melox {

std::optional<Field> fieldByName(TextView name) {
    const Text n = lowerAscii(name);
    if (n == u"kezdes") return Field::Kezdes;
    if (n == u"befejezes") return Field::Befejezes;
    if (n == u"szoveg") return Field::Szoveg;
    if (n == u"szoveg2") return Field::Szoveg2;
    if (n == u"sor3") return Field::Sor3;
    if (n == u"betu38") return Field::Betu38;
    return std::nullopt;
}

size_t fieldSize(Field f) {
    switch (f) {
        case Field::Kezdes:
        case Field::Befejezes:
            return kTimeFieldSize;
        case Field::Szoveg:
        case Field::Szoveg2:
            return kTextFieldSize;
        case Field::Sor3:
        case Field::Betu38:
            return 1;
    }
    return 0;
}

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

void TimeText::assign(TextView v) {
    v = cutUnits(v, kTimeFieldSize);
    std::copy(v.begin(), v.end(), chars_.begin());
    size_ = static_cast<std::uint8_t>(v.size());
}

TextView Line::get(Field f) const {
    switch (f) {
        case Field::Kezdes:
            return kezdes.view();
        case Field::Befejezes:
            return befejezes.view();
        case Field::Szoveg:
            return szoveg.view();
        case Field::Szoveg2:
            return szoveg2.view();
        case Field::Sor3:
            return sor3 ? TextView(u"t") : TextView();
        case Field::Betu38:
            return betu38 ? TextView(u"t") : TextView();
    }
    return {};
}

void Line::set(Field f, TextView v) {
    switch (f) {
        case Field::Kezdes:
            kezdes.assign(v);
            break;
        case Field::Befejezes:
            befejezes.assign(v);
            break;
        case Field::Szoveg:
            szoveg.assign(v);
            break;
        case Field::Szoveg2:
            szoveg2.assign(v);
            break;
        case Field::Sor3:
            sor3 = !v.empty();
            break;
        case Field::Betu38:
            betu38 = !v.empty();
            break;
    }
}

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
    if (row < 5) rows[row] = len;
    return rows;
}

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
    const size_t step = total / 100;
    if (step == 0) return std::nullopt;
    return static_cast<int>(std::min<size_t>(done / step, 100));
}

Document::Document() = default;

void Document::empty() {
    lines_.clear();
    lines_.shrink_to_fit();
    current_ = 0;
    atEnd_ = true;
    open_ = pending_ = written_ = false;
    undo_.clear();
    undo_.shrink_to_fit();
    notifyStructure();
    notify(kMoved);
}

void Document::implicitCommit() {
    if (!open_) return;
    if (written_) {
        commit();
        return;
    }
    if (pending_) {
        // An untouched new line leaves no trace: the line that was current comes back.
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(current_ - 1));
        current_ = std::min(restoreCurrent_, lines_.size());
        pending_ = false;
        notifyStructure();
    }
    open_ = false;
}

void Document::insertHook() {
    if (current_ < secondLineCount_) ++secondLineCount_;
}

void Document::addPending(size_t index) {
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{});
    current_ = index + 1;
    pending_ = open_ = true;
    written_ = false;
    atEnd_ = false;
    notifyStructure();
    notify(kMoved);
}

void Document::append() {
    implicitCommit();
    insertHook();
    restoreCurrent_ = current_;
    addPending(lines_.size());
}

void Document::insert() {
    implicitCommit();
    insertHook();
    restoreCurrent_ = current_;
    addPending(current_ == 0 ? 0 : current_ - 1);
}

void Document::moveTo(size_t pos) {
    implicitCommit();
    const size_t n = lines_.size();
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
    implicitCommit();
    moveTo(lines_.size());
}

void Document::next() {
    implicitCommit();
    if (current_ < lines_.size()) {
        moveTo(current_ + 1);
    } else {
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
    cur().set(f, value);
    written_ = true;
    notify(kWritten);
}

void Document::commit() {
    if (!open_) return;
    if (pending_) {
        if (recordUndo_) undo_.push_back({UndoEntry::Kind::Insert, current_, nullptr});
        pending_ = false;
    } else if (written_ && recordUndo_) {
        undo_.push_back(
            {UndoEntry::Kind::Edit, current_, std::make_unique<Line>(std::move(backup_))});
        backup_ = Line{};
    }
    open_ = false;
    written_ = false;
    notify(kCommitted);
}

void Document::remove() {
    if (current_ == 0) return;
    if (open_) {
        if (pending_) {
            written_ = false;
            implicitCommit();
            notify(kMoved);
            return;
        }
        cur() = backup_;
        open_ = false;
        written_ = false;
    }
    const size_t pos = current_;
    undo_.push_back({UndoEntry::Kind::Delete, pos, std::make_unique<Line>(std::move(cur()))});
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(pos - 1));
    current_ = std::min(pos, lines_.size());
    atEnd_ = lines_.empty();
    notifyStructure();
    notify(kMoved | kCommitted);
}

void Document::removeRange(size_t first, size_t count) {
    if (first == 0) return;
    moveTo(first);  // commits or drops an open line, as the move before a delete does
    if (current_ != first) return;  // `first` lay beyond the end
    const size_t begin = first - 1;
    const size_t n = std::min(count, lines_.size() - begin);
    if (n == 0) return;
    // Each deleted line sat at `first` when its turn came: the entries are
    // those single deletes would leave, so undo brings the lines back one by one.
    for (size_t i = begin; i < begin + n; ++i)
        undo_.push_back(
            {UndoEntry::Kind::Delete, first, std::make_unique<Line>(std::move(lines_[i]))});
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(begin),
                 lines_.begin() + static_cast<std::ptrdiff_t>(begin + n));
    current_ = std::min(first, lines_.size());
    atEnd_ = lines_.empty();
    notifyStructure();
    notify(kMoved | kCommitted);
}

void Document::undoLast() {
    implicitCommit();
    if (undo_.empty()) return;
    UndoEntry e = std::move(undo_.back());
    undo_.pop_back();
    switch (e.kind) {
        case UndoEntry::Kind::Insert:
            if (e.pos >= 1 && e.pos <= lines_.size())
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(e.pos - 1));
            current_ = std::min(e.pos, lines_.size());
            notifyStructure();
            break;
        case UndoEntry::Kind::Edit:
            if (e.pos >= 1 && e.pos <= lines_.size()) lines_[e.pos - 1] = std::move(*e.old);
            current_ = std::min(e.pos, lines_.size());
            break;
        case UndoEntry::Kind::Delete: {
            const size_t at = std::min(e.pos - 1, lines_.size());
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(*e.old));
            current_ = at + 1;
            notifyStructure();
            break;
        }
    }
    atEnd_ = lines_.empty();
    notify(kMoved | kCommitted);
}

void Document::clearUndoLog() {
    undo_.clear();
    undo_.shrink_to_fit();
}

void Document::beginBulk() {
    if (bulkDepth_++ == 0) {
        bulkChanges_ = 0;
        bulkStructure_ = false;
        if (observer_) observer_->bulkBegan();
    }
}

void Document::endBulk() {
    if (bulkDepth_ == 0) return;
    if (--bulkDepth_ > 0) return;
    if (observer_) {
        observer_->bulkEnded();
        if (bulkStructure_) observer_->structureChanged();
        if (bulkChanges_ != 0 && !quiet_) observer_->documentChanged({bulkChanges_, true});
    }
    bulkChanges_ = 0;
    bulkStructure_ = false;
}

void Document::notify(unsigned what) {
    if (bulkDepth_ > 0) {
        bulkChanges_ |= what;
        return;
    }
    if (quiet_ || !observer_) return;
    observer_->documentChanged({what, false});
}

void Document::notifyStructure() {
    if (bulkDepth_ > 0) {
        bulkStructure_ = true;
        return;
    }
    if (observer_) observer_->structureChanged();
}

void Document::setLetterLimit(int limit) {
    letterLimit_ = std::clamp(limit, 10, 99);
}

void Document::lowerCountersFor(const Line& line) {
    if (line.betu38) --betu38Count_;
    if (line.sor3) --sor3Count_;
}

void Document::setFlag(bool Line::*flag, long& counter, bool on, bool keepCaret) {
    if (current_ == 0 || cur().*flag == on) return;
    if (keepCaret && observer_) observer_->saveCaret();
    write(flag == &Line::sor3 ? Field::Sor3 : Field::Betu38, on ? u"t" : u"");
    counter += on ? 1 : -1;
    if (keepCaret && observer_) observer_->restoreCaret();
}

void Document::updateFlags(bool keepCaret) {
    if (current_ == 0) return;
    const auto rows = measureRows(cur().szoveg.view());
    const bool over =
        std::any_of(rows.begin(), rows.end(), [&](int n) { return n > letterLimit_; });
    const bool third = rows[2] > 0 || rows[3] > 0 || rows[4] > 0;
    setFlag(&Line::betu38, betu38Count_, over, keepCaret);
    setFlag(&Line::sor3, sor3Count_, third, keepCaret);
    if (keepCaret && observer_) observer_->showCounters();
}

void Document::recountFlags() {
    resetCounters();
    quiet_ = true;
    if (progress_) {
        progress_->progressShow();
        progress_->progressSet(0);
    }
    beginBulk();
    const size_t remembered = current_;
    const size_t n = lineCount();
    first();
    for (size_t done = 1; n > 0 && done <= n; ++done) {
        const auto rows = measureRows(cur().szoveg.view());
        const bool over =
            std::any_of(rows.begin(), rows.end(), [&](int r) { return r > letterLimit_; });
        if (over) {
            ++betu38Count_;
            edit();
            write(Field::Betu38, u"t");
            commit();
        } else if (cur().betu38) {
            edit();
            write(Field::Betu38, u"");
            commit();
        }
        if (rows[2] > 0 || rows[3] > 0 || rows[4] > 0) {
            ++sor3Count_;
            edit();
            write(Field::Sor3, u"t");
            commit();
        } else if (cur().sor3) {
            edit();
            write(Field::Sor3, u"");
            commit();
        }
        if (progress_)
            if (auto v = progressValue(done, n)) progress_->progressSet(*v);
        next();
    }
    if (remembered != 0) setPosition(remembered);
    endBulk();
    quiet_ = false;
    if (progress_) {
        progress_->progressSet(0);
        progress_->progressHide();
    }
    if (observer_) observer_->showCounters();
}

void Document::storeText(TextView text, StoreOptions opt) {
    if (opt.openFirst) edit();
    if (removeLeadingBreaks_ && !text.empty() && text.front() == u'|') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == u'|') text.remove_prefix(1);
    }
    write(Field::Szoveg, text);
    updateFlags(opt.keepCaret);
    if (opt.clearQuiet) quiet_ = false;
    commit();
}

void Document::storeText2(TextView text, StoreOptions opt) {
    if (opt.openFirst) edit();
    write(Field::Szoveg2, text);
    updateFlags(opt.keepCaret);
    if (opt.clearQuiet) quiet_ = false;
    commit();
}

}  // namespace melox
