// The new-subtitle window `TUjFelirat`: the user picks a time-based or a
// frame-based document.
#pragma once

#include <QDialog>

class QPushButton;

namespace melox::ui {

class App;

class TUjFelirat : public QDialog {
    Q_OBJECT
  public:
    explicit TUjFelirat(App& app, QWidget* parent = nullptr);

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void newDocument(const char16_t* mode);
    void visszaClick();

    App& app_;
};

}  // namespace melox::ui
