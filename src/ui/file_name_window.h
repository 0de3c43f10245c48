// The file-name dialog window `TFileneve`. Its rules live in
// melox::FileNameDialog; the window shows that object's folder, filter and
// name and hands it every click and key.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace melox {
class FileNameDialog;
}

namespace melox::ui {

class TFileneve : public QDialog {
    Q_OBJECT
  public:
    explicit TFileneve(QWidget* parent = nullptr);

    /// Shows the window modally, bound to `dialog`, until the dialog closes.
    void run(FileNameDialog& dialog);

  public slots:
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showFolder();
    void refreshFiles();
    void syncOk();
    void closeIfDone();

    FileNameDialog* dialog_ = nullptr;
    QComboBox* drives_;
    QListWidget* dlb_;
    QListWidget* flb_;
    QComboBox* fcb_;
    QLineEdit* e1_;
    QPushButton* bok_;
    QPushButton* button1_;
};

}  // namespace melox::ui
