// The "Info" window: who made Melox, its version and where to write.
#pragma once

#include <QDialog>

class QLabel;

namespace melox::ui {

class App;

class TInfo : public QDialog {
    Q_OBJECT
  public:
    explicit TInfo(App& app, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    App& app_;
    QLabel* image1_;
    QLabel* verzio_;
};

/// The version as the main window's caption gives it, from its eighth character.
QString versionFromCaption(const QString& caption);

}  // namespace melox::ui
