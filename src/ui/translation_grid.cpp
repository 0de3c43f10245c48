/*
 * Serves a vector of lines to a table view in place, and keeps in rows_ the row count the view was
 * last told. The owner changes the vector first and then calls follow() or reset(), which bring
 * rows_ up to date inside Qt's begin and end notices. Until then rowCount() gives the old number
 * while data() already reads the live vector.
 */
#include "ui/translation_grid.h"

#include "ui/qtext.h"

namespace melox::ui {

WorkGridModel::WorkGridModel(const std::vector<WorkLine>& lines, QObject* parent)
    : QAbstractTableModel(parent), lines_(lines), rows_(static_cast<int>(lines.size())) {}

int WorkGridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : rows_;
}

int WorkGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WorkGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    const auto row = static_cast<size_t>(index.row());
    // Between a removal and the notice of it the view may ask for a row that is gone.
    if (row >= lines_.size()) return {};
    const WorkLine& l = lines_[row];
    switch (index.column()) {
        case Kezdes:
            return toQString(l.start.view());
        case Befejezes:
            return toQString(l.end.view());
        case Szoveg:
            return toQString(l.text.view());
        default:
            return {};
    }
}

QVariant WorkGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical || role != Qt::DisplayRole) return {};
    switch (section) {
        case Kezdes:
            return QStringLiteral("Kezdés");
        case Befejezes:
            return QStringLiteral("Befejezés");
        case Szoveg:
            return QStringLiteral("Szöveg");
        default:
            return {};
    }
}

Qt::ItemFlags WorkGridModel::flags(const QModelIndex& index) const {
    // Never edited in place: the line boxes under the grid change a line.
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void WorkGridModel::reset() {
    beginResetModel();
    rows_ = static_cast<int>(lines_.size());
    endResetModel();
}

// With 10 rows told and 11 lines present, follow(10) appends a row; with 9 lines, follow(9) drops
// the last. A jump to 12 resets, and an equal count does nothing.
void WorkGridModel::follow(int row) {
    const int now = static_cast<int>(lines_.size());
    if (now == rows_ + 1 && row >= 0 && row <= rows_) {
        beginInsertRows({}, row, row);
        // Changed between the two notices, because the view must find the old count before and the
        // new one after.
        rows_ = now;
        endInsertRows();
    } else if (now == rows_ - 1 && row >= 0 && row < rows_) {
        beginRemoveRows({}, row, row);
        rows_ = now;
        endRemoveRows();
    } else if (now != rows_) {
        reset();
    }
}

void WorkGridModel::touchAll() {
    // An empty table has no last row to name.
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, ColumnCount - 1));
}

}  // namespace melox::ui
