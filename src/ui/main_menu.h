// The main menu window `TFoForm`. It is the program's main window: closing it
// ends the program, and it decides what follows when a window it opened
// returns.
#pragma once

#include <QStringList>
#include <QWidget>

class QPushButton;

namespace melox::ui {

class App;

class TFoForm : public QWidget {
    Q_OBJECT
  public:
    TFoForm(App& app, const QStringList& args, QWidget* parent = nullptr);

    /// Closed once; the program ends when it is.
    bool isClosed() const { return closed_; }

    void bitBtn3Click();  ///< "Megnyitás"
    void bitBtn2Click();  ///< "Új felirat készítése"
    void bitBtn4Click();  ///< "Fordítás"
    void button1Click();  ///< "Verzióinfo"

  signals:
    void closed();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void scheduleActivation();
    void activate();
    void backFromWindow();

    App& app_;
    bool closed_ = false;
    bool activationPending_ = false;
    bool activating_ = false;
    QPushButton* bitBtn3_;
    QPushButton* bitBtn2_;
    QPushButton* bitBtn4_;
    QPushButton* button1_;
    QPushButton* bitBtn1_;
};

}  // namespace melox::ui
