// The file chooser `TCd2cd1` of the CD join, "File-ok kiválasztása": the two
// files of a CD join, chosen by double clicks in a file list. Its rules live
// in melox::CdFileChoice; the window shows the folder and the two boxes and
// hands it every double click.
#pragma once

#include <QDialog>
#include <QString>

#include "timing/cd.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace melox::ui {

class App;

class TCd2cd1 : public QDialog {
    Q_OBJECT
  public:
    explicit TCd2cd1(App& app, QWidget* parent = nullptr);

    /// The two files chosen; accepted by "Érvényesítés" when they are of one kind.
    const CdFileChoice& choice() const { return choice_; }
    /// The folder the lists show, with '/' separators.
    QString folder() const { return folder_; }

  public slots:
    /// Esc and the close box leave as "<<< Vissza" does.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void activate();
    void changeFolder(const QString& folder);
    void refreshFiles();
    void fileDoubleClicked(QListWidgetItem* item);
    void showChoice();
    void bervenyesitClick();

    App& app_;
    CdFileChoice choice_;
    QString folder_;
    QComboBox* drives_;
    QListWidget* dlb_;
    QListWidget* flb_;
    QComboBox* fcb_;
    QLineEdit* eelsofile_;
    QLineEdit* emasodikfile_;
    QLineEdit* e1_;
    QPushButton* bervenyesit_;
    QPushButton* button2_;
};

}  // namespace melox::ui
