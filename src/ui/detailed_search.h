// The detailed search `TReszletesK`, "Részletes keresés", with whole-word,
// backwards, case-sensitive and row-break options. Not modal: it stays open
// beside the editor, whose quick-search term it takes over. The window only
// runs detailedSearch (edit/search.h); the editor shows the line it leaves.
#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace melox {
struct Session;
}

namespace melox::ui {

class TReszletesK : public QDialog {
    Q_OBJECT
  public:
    /// `term` is the editor's quick-search box `Ekereses`: its term comes
    /// over when the window opens and when it is activated after the term
    /// changed.
    TReszletesK(Session& session, const QLineEdit* term, QWidget* parent = nullptr);

    /// "Részletes>>>" and "Részletes keresés": shows the window centred, or
    /// brings it forward when it is open already, and activates it.
    void open();
    /// Moves the window off `row` (on the screen) when it covers it, below
    /// the row or above it where the screen ends, so that the line found
    /// is in view.
    void keepOff(const QRect& row);

  signals:
    /// A search is about to move the current line: the editor takes in what
    /// its panel holds.
    void searching();
    /// The search ended (found or not): the editor shows the current line.
    void searched();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    bool formKey(int key);
    void activated();
    void bkeresokClick();

    Session& s_;
    QPointer<const QLineEdit> term_;
    QString taken_;  ///< the quick-search term last taken over

    QLabel* label7_;
    QLineEdit* erkereses_;
    QPushButton* bkeresok_;
    QCheckBox* cbteljes_;
    QCheckBox* cbvissza_;
    QCheckBox* cbkisnagy_;
    QCheckBox* cbsortores2_;
    QPushButton* button1_;
};

}  // namespace melox::ui
