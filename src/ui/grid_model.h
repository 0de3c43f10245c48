// The grid `racs` reads the document where it lies: no copy of a line is ever
// made, so a million-line document scrolls as fast as a ten-line one.
#pragma once

#include <QAbstractTableModel>
#include <span>

#include "core/document.h"
#include "edit/presentation.h"

namespace melox::ui {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Sorszam, Kezdes, Befejezes, Szoveg, Szoveg2, ColumnCount };

    explicit GridModel(const Document& doc, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Lines were added or removed: the view forgets its rows and asks again.
    void reset();
    /// Rows came or went as `steps` say: the view is told of those rows only,
    /// so it keeps its scroll position and selection, and every row from the
    /// first that came or went on is painted again (their numbers moved).
    /// Steps that do not lead to the document's row count reset it instead.
    void follow(std::span<const RowsChange> steps);
    /// Some line may show new values. A burst of these within one pass of the
    /// event loop becomes a single repaint of the rows that were touched.
    void touch(size_t pos);
    /// Rows `first`..`last` (1-based) may show new values.
    void touchRows(size_t first, size_t last);
    /// Sends what `touch` gathered now instead of at the next event-loop pass.
    void flush();

    /// The field a column shows ("Sorszam", "Kezdes", ...).
    static QString fieldName(int column);

    /// How rows are marked (the colouring boxes, the limit, the mode); every
    /// row is painted again.
    void setPaint(const PaintOptions& paint);
    [[nodiscard]] const PaintOptions& paint() const { return paint_; }

  private:
    const Document& doc_;
    PaintOptions paint_;
    int rows_ = 0;  // what the view was last told; the document may be ahead
    int firstTouched_ = -1;
    int lastTouched_ = -1;
    bool flushQueued_ = false;
};

}  // namespace melox::ui
