// The project chooser `TFordElott` of the translation workspace: the source
// file, and either a translation file or an empty translation made from the
// source's times. Its rules live in melox::ProjectChooser; the window shows
// that object's boxes and switches and hands it every click.
#pragma once

#include <QDialog>

#include "translate/workspace.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace melox::ui {

class App;

class TFordElott : public QDialog {
    Q_OBJECT
  public:
    explicit TFordElott(App& app, QWidget* parent = nullptr);

    /// "Project megnyitása": the source box emptied and "Fordított felirat:"
    /// selected before the window shows.
    void freshStart();

    void k1Click();  ///< the open dialog for the source box
    void k2Click();  ///< the open dialog for the translation box
    void ferb1Click();
    void ferb2Click();
    void bFetovabbClick();  ///< "Betöltés"
    void button1Click();    ///< "<<< Vissza"

    [[nodiscard]] const ProjectChooser& chooser() const { return chooser_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void mirror();
    void chooseFor(WorkSide side);

    App& app_;
    ProjectChooser chooser_;
    QLabel* label1_;
    QLineEdit* eef_;
    QPushButton* k1_;
    QRadioButton* ferb1_;
    QRadioButton* ferb2_;
    QLineEdit* eff_;
    QPushButton* k2_;
    QPushButton* bFetovabb_;
    QPushButton* button1_;
};

}  // namespace melox::ui
