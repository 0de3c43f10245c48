// The frame rate conversion `TFpsValtas`, "Fps átváltása": rescales every
// start and end value from one frame rate to another.
#pragma once

#include <QDialog>

#include "timing/frame_rate.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace melox::ui {

class QtInteraction;

class TFpsValtas : public QDialog {
    Q_OBJECT
  public:
    TFpsValtas(Session& session, QtInteraction& interaction, QWidget* parent = nullptr);

    /// Empties both boxes and runs modally; Accepted when the values were converted.
    int exec() override;

  private:
    void cb1Change(const QString& text);
    void button1Click();

    Session& s_;
    QtInteraction& ui_;
    FpsConversion conversion_;
    QLabel* label1_;
    QComboBox* cb1_;
    QComboBox* cb2_;
    QPushButton* button1_;
    QPushButton* button2_;
    QProgressBar* fpsSzazalek_;
};

}  // namespace melox::ui
