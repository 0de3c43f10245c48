// The grids of the translation workspace `TForditas` (`WorkGridModel`) read a
// side's line table where it lies, as the editor's grid reads the document:
// no row is copied and no row has a widget, so a million-line side scrolls
// and moves instantly.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "translate/side.h"

namespace melox::ui {

class WorkGridModel : public QAbstractTableModel {
  public:
    enum Column { Kezdes, Befejezes, Szoveg, ColumnCount };

    explicit WorkGridModel(const std::vector<WorkLine>& lines, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// The table was read again: the view forgets its rows.
    void reset();
    /// The table's line count changed by one insertion or removal at `row`
    /// (0-based); anything else is a reset.
    void follow(int row);
    /// Any row may show new values: the view paints what it shows again.
    void touchAll();

  private:
    const std::vector<WorkLine>& lines_;
    int rows_ = 0;  // what the view was last told; the table may be ahead
};

}  // namespace melox::ui
