// The open dialog `TKereses`, which chooses subtitle files for the editor and
// the translation workspace, and the drive, folder and file lists it shares
// with the file-name dialog.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "core/text.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace melox::ui {

class App;

/// A place the drive list offers: a drive or a mounted volume.
struct Volume {
    QString root;   ///< with '/' separators, ending in '/'
    QString label;  ///< what the list shows
};

/// Whether a mounted volume is offered: fixed disks and network shares are,
/// removable and optical media and the system's pseudo file systems are not.
bool offeredVolume(const QByteArray& fileSystemType, const QByteArray& device, bool removable);

/// The drives (on systems with drive letters) or the file-system roots and
/// mounted volumes (elsewhere) that the drive lists offer, in a stable order.
QList<Volume> offeredVolumes();

/// Fills a drive list and selects the volume that holds `folder`.
void fillDriveList(QComboBox* box, const QString& folder);

/// Fills a folder list the way folder lists show a folder: its ancestors from
/// the root down, then its subfolders; every item holds its path.
void fillFolderList(QListWidget* list, const QString& folder);

/// The folder an item of a folder list stands for.
QString folderOf(const QListWidgetItem* item);

/// Fills a file list with the folder's files that pass `mask` ("*.srt;*.sub").
void fillFileList(QListWidget* list, const QString& folder, TextView mask);

/// The filter list: "Caption|mask" pairs, the current one first.
void fillFilterList(QComboBox* box, TextView filter);

/// The mask part of a "Caption|mask" filter.
Text filterMask(TextView filter);

class TKereses : public QDialog {
    Q_OBJECT
  public:
    explicit TKereses(App& app, QWidget* parent = nullptr);

    /// The folder the lists show, with '/' separators.
    QString folder() const { return folder_; }

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void activate();
    void changeFolder(const QString& folder);
    void refreshFiles();
    void folderClicked();
    void fileClicked(QListWidgetItem* item);
    void megnyitasClick();
    void visszaClick();
    void closed();

    App& app_;
    QString folder_;
    QComboBox* drives_;
    QListWidget* dlb_;
    QListWidget* flb_;
    QComboBox* fcb_;
    QLineEdit* e1_;
    QPushButton* bmegnyitas_;
    QPushButton* bvissza_;
};

}  // namespace melox::ui
