// The export format chooser `TMentesMaskent`: the 56 format names, a double
// click exports.
#pragma once

#include <QDialog>

#include "io/export_command.h"

class QListWidget;
class QPushButton;

namespace melox::ui {

class TMentesMaskent : public QDialog {
    Q_OBJECT
  public:
    explicit TMentesMaskent(Session& session, QWidget* parent = nullptr);

    /// `ListaDblClick`: exports into the selected format; nothing without a selection.
    void listaDblClick();

    /// What the last export did.
    const ExportCommandResult& lastResult() const { return last_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    /// Makes every cell of the list as large as its longest name needs, so
    /// that no name is cut short with an ellipsis.
    void fitGrid();

    Session& session_;
    QListWidget* lista_;
    QPushButton* button1_;
    ExportCommandResult last_;
};

}  // namespace melox::ui
