/*
 * Runs a modal file-name prompt whose widgets mirror a FileNameDialog. The constructor wires the
 * widgets; run() lends the window a dialog for one exec() and drops the pointer afterwards, so
 * dialog_ is null outside that call. A user action goes to the dialog first, then the lists are
 * refilled from it where needed, syncOk() asks again whether Ok is allowed, and closeIfDone() ends
 * the window once the dialog no longer reports itself open.
 */
#include "ui/file_name_window.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "io/filename_dialog.h"
#include "ui/app.h"
#include "ui/open_dialog.h"
#include "ui/qtext.h"

namespace melox::ui {

TFileneve::TFileneve(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFileneve"));
    setWindowTitle(QStringLiteral("File nevének megadása"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(557, 424);

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("DriveComboBox1"));
    drives_->setGeometry(8, 8, 260, 24);
    dlb_ = new QListWidget(this);
    dlb_->setObjectName(QStringLiteral("dlb"));
    dlb_->setGeometry(8, 40, 260, 300);
    flb_ = new QListWidget(this);
    flb_->setObjectName(QStringLiteral("flb"));
    flb_->setGeometry(280, 8, 269, 332);
    e1_ = new QLineEdit(this);
    e1_->setObjectName(QStringLiteral("e1"));
    e1_->setGeometry(8, 348, 260, 24);
    // The filter sees each key before the line edit does, which lets eventFilter() swallow those
    // the dialog turns down.
    e1_->installEventFilter(this);
    fcb_ = new QComboBox(this);
    fcb_->setObjectName(QStringLiteral("fcb"));
    fcb_->setGeometry(280, 348, 269, 24);
    bok_ = new QPushButton(QStringLiteral("Ok"), this);
    bok_->setObjectName(QStringLiteral("Bok"));
    bok_->setGeometry(280, 384, 125, 32);
    bok_->setEnabled(false);
    button1_ = new QPushButton(QStringLiteral("<<< Vissza"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(424, 384, 125, 32);
    button1_->setAutoDefault(false);

    // The drive list offers fixed and network drives only; see offeredVolumes().
    fillDriveList(drives_, QDir::currentPath());
    fillFilterList(fcb_, u"All files (*.srt;*.sub)|*.srt;*.sub");

    // activated is emitted for user choices only, so the refill in showFolder() cannot call this
    // handler again.
    connect(drives_, &QComboBox::activated, this, [this](int index) {
        if (!dialog_) return;
        dialog_->openFolder(toFsPath(drives_->itemData(index).toString()));
        e1_->clear();
        showFolder();
        syncOk();
    });
    connect(dlb_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (!dialog_) return;
        dialog_->openFolder(toFsPath(folderOf(item)));
        e1_->clear();
        showFolder();
        syncOk();
    });
    connect(flb_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!dialog_ || !item) return;
        dialog_->pickFile(fromQString(item->text()));
        e1_->setText(toQString(dialog_->name()));
        syncOk();
    });
    connect(fcb_, &QComboBox::activated, this, [this] { refreshFiles(); });
    // textEdited, unlike textChanged, stays silent on setText(), so names written by the program
    // are not sent back to the dialog.
    connect(e1_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!dialog_) return;
        dialog_->setName(fromQString(text));
        syncOk();
    });
    connect(bok_, &QPushButton::clicked, this, [this] {
        if (!dialog_) return;
        dialog_->ok();
        // After "Nem" to the overwrite question the dialog stays open for another name.
        refreshFiles();
        closeIfDone();
    });
    connect(button1_, &QPushButton::clicked, this, [this] {
        if (dialog_) dialog_->back();
        closeIfDone();
    });
}

// The caller keeps ownership of the dialog, which must live until this returns. A dialog that is
// already closed shows no window.
void TFileneve::run(FileNameDialog& dialog) {
    dialog_ = &dialog;
    fillFilterList(fcb_, dialog.filter());
    e1_->setText(toQString(dialog.name()));
    showFolder();
    syncOk();
    e1_->setFocus();
    if (dialog.isOpen()) exec();
    // Still open here means the modal loop ended without the dialog knowing, so it is told before
    // the pointer goes.
    if (dialog.isOpen()) dialog.escape();
    dialog_ = nullptr;
}

// Needs a bound dialog_: the handlers test it first and run() has just set it.
void TFileneve::showFolder() {
    const QString folder = fromFsPath(dialog_->folder());
    fillDriveList(drives_, folder);
    fillFolderList(dlb_, folder);
    refreshFiles();
}

void TFileneve::refreshFiles() {
    // Clearing and refilling would otherwise send selection signals for a list that is half built.
    const QSignalBlocker block(flb_);
    flb_->clear();
    if (!dialog_) return;
    for (const Text& name : dialog_->fileList()) flb_->addItem(toQString(name));
}

void TFileneve::syncOk() {
    bok_->setEnabled(dialog_ && dialog_->okEnabled());
}

void TFileneve::closeIfDone() {
    // done() is called directly because reject() would send escape() to a dialog that has already
    // finished.
    if (dialog_ && !dialog_->isOpen()) QDialog::done(dialog_->confirmed() ? Accepted : Rejected);
}

void TFileneve::reject() {
    // Esc and the close box leave the action code as it was.
    if (dialog_) dialog_->escape();
    QDialog::reject();
}

bool TFileneve::eventFilter(QObject* watched, QEvent* event) {
    if (watched == e1_ && event->type() == QEvent::KeyPress && dialog_) {
        auto* key = static_cast<QKeyEvent*>(event);
        // 0 stands for a key without a single character, such as an arrow; the line edit gets it
        // without the dialog being asked.
        char16_t c = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            c = u'\r';
        else if (key->key() == Qt::Key_Escape)
            c = 27;
        else if (key->text().size() == 1)
            c = key->text().at(0).unicode();
        // False from nameKeyPress() means the key stops here: neither the line edit nor QDialog's
        // own Enter and Esc handling sees it. The key may also have closed the dialog, hence the
        // check before returning.
        if (c != 0 && !dialog_->nameKeyPress(c)) {
            if (dialog_->focusOkRequested() && c == u'\r') bok_->setFocus();
            closeIfDone();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace melox::ui
