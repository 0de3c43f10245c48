// The multi-line delete window `TTorlesTobb`, "Több sor törlése": deletes a
// run of lines chosen with two spin boxes.
#pragma once

#include <QDialog>

#include "edit/multi_delete.h"

class QLabel;
class QPushButton;
class QSpinBox;

namespace melox::ui {

class TTorlesTobb : public QDialog {
    Q_OBJECT
  public:
    explicit TTorlesTobb(Session& session, QWidget* parent = nullptr);

    /// Sets the spin boxes from the document and runs modally.
    int exec() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showValues();
    void firstChanged(int value);
    void lastChanged(int value);
    void torlesClick();

    Session& s_;
    MultiDelete md_;
    QLabel* label3_;
    QLabel* label1_;
    QLabel* label2_;
    QSpinBox* spelso_;
    QSpinBox* sputso_;
    QPushButton* btorles_;
    QPushButton* button1_;
    bool showing_ = false;
};

}  // namespace melox::ui
