// The CD join's target window `TErtek2cd`, "Kezdő érték és a File nevének
// megadása": where the second file of a CD join starts and which file the
// joined subtitle is saved to.
#pragma once

#include <QDialog>
#include <filesystem>

#include "core/kinds.h"
#include "core/text.h"

class QLineEdit;
class QPushButton;

namespace melox::ui {

class App;

class TErtek2cd : public QDialog {
    Q_OBJECT
  public:
    explicit TErtek2cd(App& app, QWidget* parent = nullptr);

    /// `Edit2`: where the second file's first line starts.
    Text start() const;
    /// `E2cdfilenev`: the file the join is saved to.
    std::filesystem::path target() const;
    /// `Edit4`: what the two files count in.
    DocumentMode mode() const { return mode_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void activate();
    void edit2Change();
    void btallozClick();
    void b2ervenyesitClick();

    App& app_;
    DocumentMode mode_ = DocumentMode::Time;
    QLineEdit* edit2_;
    QLineEdit* e2cdfilenev_;
    QLineEdit* edit4_;
    QPushButton* btalloz_;
    QPushButton* b2ervenyesit_;
    QPushButton* button2_;
};

}  // namespace melox::ui
