// The frame rate reader `TAviKi`, "Fps érték kinyerése Avi file-ból": a file
// chooser over the drive, folder and file lists of the open dialog that reads
// a film's frame rate into the editor's rate box. The choices and enable rules
// live in AviWindow; this window lays the controls over them.
#pragma once

#include <QDialog>

#include "edit/session.h"
#include "timing/avi_window.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace melox::ui {

class TAviKi : public QDialog {
    Q_OBJECT
  public:
    explicit TAviKi(Session& session, QWidget* parent = nullptr);

    /// What the editor's "FPS érték AVI-ból" does before showing the window:
    /// the folder list shows the subtitle's folder, the purpose is "FPS".
    void prepare(const QString& folder);

    /// The folder the lists show, with '/' separators.
    QString folder() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void activate();
    void changeFolder(const QString& folder);
    void refreshFiles();
    void fileClicked(QListWidgetItem* item);
    void megnyitasClick();
    void showState();

    Session& s_;
    AviWindow w_;
    QComboBox* drives_;
    QListWidget* dirs_;
    QComboBox* filter_;
    QListWidget* files_;
    QLineEdit* e11_;
    QPushButton* bmegnyitas_;
    QPushButton* bopenFilm_;
    QPushButton* button1_;
};

}  // namespace melox::ui
