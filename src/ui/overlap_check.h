// The overlap check `TAtfedes`, "Felirat átfedésének vizsgálata": checks the
// document's timing line against line, lists the overlaps and optionally
// repairs them and lengthens lines shorter than half a second. Not modal: the
// editor stays usable beside it. The window only shows OverlapCheck
// (timing/overlap.h).
#pragma once

#include <QDialog>

#include "timing/overlap.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace melox::ui {

class QtInteraction;

class TAtfedes : public QDialog {
    Q_OBJECT
  public:
    TAtfedes(Session& session, QtInteraction& interaction, QWidget* parent = nullptr);

    /// The editor's mode box changed: a frame-based document has no time
    /// codes to check, so the window goes.
    void documentModeChanged();

    [[nodiscard]] const OverlapCheck& check() const { return check_; }

  signals:
    /// A run has walked the document (the first line is current, the
    /// modified state may have changed); sent before the report shows, so
    /// the editor can refresh its fields and buttons first.
    void checked();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool rbCsakKeyDown(int key);
    void pull();
    void push();
    void binditasClick();
    void blistaClick();
    void cbHibaClick();
    void statClick();

    Session& s_;
    QtInteraction& ui_;
    OverlapCheck check_;
    QRadioButton* rbCsak_;
    QRadioButton* rbv_;
    QPushButton* binditas_;
    QLabel* label1_;
    QProgressBar* fszazalekAF_;
    QPushButton* button2_;
    QPushButton* blista_;
    QCheckBox* cbHiba_;
    QCheckBox* cbStat_;
    QPushButton* stat_;
    QCheckBox* cb5_;
};

}  // namespace melox::ui
