// The search and replace window `TKeresesCsere`, "Keresés és csere": finds
// the next line with a term, replaces it in the current line, or replaces
// every occurrence in the document and lists each replacement in the change
// list. Modal. The window only runs the searches and replacements of
// edit/search.h; the editor shows what they leave.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace melox {
struct Session;
}

namespace melox::ui {

class QtInteraction;

class TKeresesCsere : public QDialog {
    Q_OBJECT
  public:
    TKeresesCsere(Session& session, QtInteraction& interaction, QWidget* parent = nullptr);

    /// "Keresés és csere" of the editor's menu: both boxes empty, "Csere"
    /// off, then the window runs modally, centred.
    int exec() override;

  signals:
    /// A button is about to work on the document: the editor takes in what
    /// its panel holds.
    void starting();
    /// It ended: the editor shows the current line and, when `changed`, the
    /// modified state and the flagged-line counters.
    void ran(bool changed);
    /// "Összes találat cseréje" runs: the editor's "Ö" is off meanwhile.
    void replacingAll(bool running);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void bkskeresesClick();
    void bcsereClick();
    void bosszesClick();
    void blistaaClick();
    void button2Click();

    Session& s_;
    QtInteraction& ui_;

    QLabel* label1_;
    QLineEdit* emit_;
    QLabel* label2_;
    QLineEdit* emire_;
    QPushButton* bkskereses_;
    QPushButton* bcsere_;
    QPushButton* bosszes_;
    QPushButton* blistaa_;
    QPushButton* button2_;
    QCheckBox* cbknb_;
    QCheckBox* cbelsok_;
    QPushButton* button4_;
};

}  // namespace melox::ui
