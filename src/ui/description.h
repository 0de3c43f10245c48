// The description window `TLeiras`, "Leírás": what Melox does and how it
// grew, version by version.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace melox::ui {

class TLeiras : public QDialog {
    Q_OBJECT
  public:
    explicit TLeiras(QWidget* parent = nullptr);

    /// The text the window shows.
    static QString description();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPlainTextEdit* memo1_;
};

}  // namespace melox::ui
