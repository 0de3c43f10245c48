// The detailed shift `TReszletes`, "Részletes módosítás": shifts the start
// values, the end values or both from the current line upwards or downwards,
// to the first or last line or up to a given line. The window only shows
// DetailedShift (timing/shift.h).
#pragma once

#include <QDialog>
#include <memory>

#include "timing/shift.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace melox::ui {

class TReszletes : public QDialog {
    Q_OBJECT
  public:
    explicit TReszletes(Session& session, QWidget* parent = nullptr);
    ~TReszletes() override;

    /// Opens the window the way "Részletes>>>" does: the editor's amount (in
    /// Time mode set to "00:00:00,000" unless it has 12 characters, which the
    /// editor shows again afterwards) goes into `Emodositas2`, the window is
    /// activated and runs modally. Accepted after a shift, rejected by
    /// "<<< Vissza".
    int exec() override;

  signals:
    /// The lines were shifted and the window is closing: the editor refreshes
    /// its current-line fields and, when `gridFocus`, focuses its grid.
    void shifted(bool gridFocus);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    class Gauge;

    void pull();
    void push();
    void directionClick(ShiftDirection d);
    void rb3Click();
    void rb4Click();
    void cbKezdoClick();
    void bmodokClick();

    Session& s_;
    DetailedShift shift_;
    QComboBox* cbPMR_;
    QLineEdit* emodositas2_;
    QPushButton* bmodok_;
    QLabel* label1_;
    QPushButton* button1_;
    QGroupBox* gbl_;
    QRadioButton* rb3_;
    QRadioButton* rb4_;
    QLineEdit* edit2_;
    QGroupBox* gbfl_;
    QRadioButton* felfele_;
    QRadioButton* lefele_;
    QProgressBar* szazalek_;
    QLineEdit* edit3_;
    QLabel* label2_;
    QLineEdit* edit4_;
    QLineEdit* edit5_;
    QLineEdit* edit6_;
    QGroupBox* gbm_;
    QCheckBox* cbKezdo_;
    QCheckBox* cbBefejezo_;
    std::unique_ptr<Gauge> gauge_;
};

}  // namespace melox::ui
