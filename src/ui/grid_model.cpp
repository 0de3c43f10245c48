/*
 * Serves the document's lines as table rows, reading each cell on request and storing only a row
 * count and one range of changed rows. Document positions count from 1 and model rows from 0, so
 * position 5 is row 4. rows_ is brought level with the document by reset() or follow(). touch()
 * and touchRows() merely widen the pending range; flush() announces it as a single change, from a
 * queued timer or directly at the end of follow().
 */
#include "ui/grid_model.h"

#include <QBrush>
#include <QColor>
#include <QTimer>
#include <algorithm>

#include "ui/qtext.h"

namespace melox::ui {

GridModel::GridModel(const Document& doc, QObject* parent)
    : QAbstractTableModel(parent), doc_(doc), rows_(static_cast<int>(doc.rowCount())) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Answers with rows_ and not the document's count, since a view may learn of a new count only
    // through the begin and end calls. A valid parent has no children because the table is flat.
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Between a removal and the notice that follows it (a modal question in
    // the middle of a bulk) the view may still ask for a row that is gone.
    const auto pos = static_cast<size_t>(index.row()) + 1;
    // With rows_ still 10 and 8 lines left, row 8 becomes position 9 and gets an empty value
    // instead of a read past the end.
    if (pos > doc_.rowCount()) return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Sorszam ? QVariant(Qt::AlignCenter)
                                         : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole) {
        // Every cell of a row gets the mark its line calls for.
        const Line& l = doc_.lineAt(pos);
        PaintOptions o = paint_;
        // Taken from the document at each paint, so the flag in paint_ itself is never the one
        // used.
        o.quiet = doc_.quiet();
        switch (rowPaint(l.start.view(), l.end.view(), l.text.view(), o)) {
            case RowPaint::Silver:
                return QBrush(QColor(0xC0, 0xC0, 0xC0));
            case RowPaint::Red:
                return QBrush(QColor(0xFF, 0x00, 0x00));
            case RowPaint::Green:
                return QBrush(QColor(0x00, 0x80, 0x00));
            case RowPaint::None:
                return {};
        }
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    const Line& line = doc_.lineAt(pos);
    switch (index.column()) {
        case Sorszam:
            // The number comes from the row and not from the line, which is why follow() must
            // repaint the rows below a change.
            return QString::number(index.row() + 1);
        case Kezdes:
            return toQString(line.start.view());
        case Befejezes:
            return toQString(line.end.view());
        case Szoveg:
            return toQString(line.text.view());
        case Szoveg2:
            return toQString(line.secondText.view());
        default:
            return {};
    }
}

void GridModel::setPaint(const PaintOptions& paint) {
    paint_ = paint;
    // An empty model has no valid corner indexes to send. Naming the background role tells views
    // that the texts are unchanged.
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, ColumnCount - 1), {Qt::BackgroundRole});
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // The row indicator: a mark on the current line only.
        if (role == Qt::DisplayRole && doc_.hasCurrent() &&
            static_cast<size_t>(section) + 1 == doc_.position())
            return QStringLiteral("\u25B6");
        if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
        return {};
    }
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
        case Sorszam:
            return QStringLiteral("Sorszám");
        case Kezdes:
            return QStringLiteral("Kezdés");
        case Befejezes:
            return QStringLiteral("Befejezés");
        case Szoveg:
            return QStringLiteral("Szöveg");
        case Szoveg2:
            return QStringLiteral("Szöveg2");
        default:
            return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Selectable but never editable: the document changes only through the panel.
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridModel::reset() {
    beginResetModel();
    rows_ = static_cast<int>(doc_.rowCount());
    // The view asks for everything again, so the pending range is dropped. A timer already queued
    // still fires, and flush() then finds nothing to send.
    firstTouched_ = lastTouched_ = -1;
    endResetModel();
}

// Works in two passes: all steps are checked before the first signal goes out, so the view is
// never left with half of them. With 10 rows, removing 2 from position 3 leaves 8, then inserting
// 1 at position 9 is allowed as an append and gives 9, which must equal the document's count.
void GridModel::follow(std::span<const RowsChange> steps) {
    using enum RowsChange::Kind;
    // Every step must fit the rows the one before left, and the last must
    // leave the document's count; otherwise the view starts over.
    long long rows = rows_;
    for (const RowsChange& c : steps) {
        // Signed values keep the subtractions below from wrapping round.
        const auto first = static_cast<long long>(c.first);
        const auto count = static_cast<long long>(c.count);
        const bool fits = c.kind == Inserted  ? first >= 1 && first <= rows + 1
                          : c.kind == Removed ? first >= 1 && first + count - 1 <= rows
                                              : false;
        if (!fits) {
            reset();
            return;
        }
        rows += c.kind == Inserted ? count : -count;
    }
    if (rows != static_cast<long long>(doc_.rowCount())) {
        reset();
        return;
    }
    for (const RowsChange& c : steps) {
        const int from = static_cast<int>(c.first) - 1;
        const int count = static_cast<int>(c.count);
        // The document already holds the result of all the steps, while rows_ passes through the
        // counts in between. It must change between the begin and end calls, as Qt requires.
        if (c.kind == Inserted) {
            beginInsertRows({}, from, from + count - 1);
            rows_ += count;
            endInsertRows();
        } else {
            beginRemoveRows({}, from, from + count - 1);
            rows_ -= count;
            endRemoveRows();
        }
        // The rows below show new numbers; rows touched before keep their
        // place above `from` and are covered below it.
        firstTouched_ = firstTouched_ < 0 ? from : std::min(firstTouched_, from);
        // After removing rows 2 and 3 of 10, the range is 2 to 7. Removing the last two instead
        // gives 8 to 7, which flush() takes as nothing to repaint.
        lastTouched_ = rows_ - 1;
    }
    flush();
}

void GridModel::touch(size_t pos) {
    touchRows(pos, pos);
}

void GridModel::touchRows(size_t first, size_t last) {
    // Position 0 and positions beyond the rows the view knows are ignored; a `last` that is too
    // large is cut, so 8 to 99 with 10 rows becomes rows 7 to 9.
    if (first == 0 || first > static_cast<size_t>(rows_) || last < first) return;
    const int from = static_cast<int>(first) - 1;
    const int to = static_cast<int>(std::min(last, static_cast<size_t>(rows_))) - 1;
    // -1 marks an empty range. There is one range only, so touching rows 2 and 90 also repaints
    // those between.
    firstTouched_ = firstTouched_ < 0 ? from : std::min(firstTouched_, from);
    lastTouched_ = std::max(lastTouched_, to);
    if (!flushQueued_) {
        flushQueued_ = true;
        // A zero timer fires once control is back in the event loop, and flushQueued_ keeps a
        // burst to one timer. With `this` as context, the call is dropped if the model is
        // destroyed first.
        QTimer::singleShot(0, this, [this] { flush(); });
    }
}

void GridModel::flush() {
    flushQueued_ = false;
    if (firstTouched_ < 0) return;
    const int first = firstTouched_;
    const int last = std::min(lastTouched_, rows_ - 1);
    // Cleared before the signals, so a slot that touches rows starts a new range instead of losing
    // it.
    firstTouched_ = lastTouched_ = -1;
    if (first > last) return;
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
    // The current-line mark sits in the vertical header, which dataChanged does not cover.
    emit headerDataChanged(Qt::Vertical, first, last);
}

// These are unaccented identifiers, separate from the headings in headerData(); an unknown column
// gives a null string.
QString GridModel::fieldName(int column) {
    switch (column) {
        case Sorszam:
            return QStringLiteral("Sorszam");
        case Kezdes:
            return QStringLiteral("Kezdes");
        case Befejezes:
            return QStringLiteral("Befejezes");
        case Szoveg:
            return QStringLiteral("Szoveg");
        case Szoveg2:
            return QStringLiteral("Szoveg2");
        default:
            return {};
    }
}

}  // namespace melox::ui
