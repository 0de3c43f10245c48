/*
 * Lets the user choose the two files of a CD join by double clicks in one file list. Each double
 * click goes to choice_, which decides where the file belongs, and showChoice() mirrors the result
 * in two read-only boxes and the confirm button. Confirming closes the window only if choice_
 * validates the pair. Leaving through reject() marks the entry mode as CdJoin, and activate()
 * reads that mark at the next showing to tell whether the earlier choices stay.
 */
#include "ui/cd_join_files.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "ui/app.h"
#include "ui/open_dialog.h"
#include "ui/qtext.h"

namespace melox::ui {

namespace {

// Labels and patterns alternate, separated by '|': "Srt (*.srt)" is the text of the first entry
// and "*.srt" its pattern.
constexpr TextView kFilter = u"Srt (*.srt)|*.srt|Sub (*.sub)|*.sub";

// The widget is owned by its parent, so the pointers kept from here need no delete.
template <class W>
W* make(QWidget* parent, const char* name, QRect place) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(place);
    return w;
}

}  // namespace

TCd2cd1::TCd2cd1(App& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("TCd2cd1"));
    setWindowTitle(QStringLiteral("File-ok kiválasztása"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(580, 466);

    make<QLabel>(this, "Label3", {8, 8, 560, 20})
        ->setText(QStringLiteral("Dupla kattintással válassza ki a file-okat:"));
    drives_ = make<QComboBox>(this, "DriveComboBox1", {8, 32, 270, 24});
    dlb_ = make<QListWidget>(this, "DirectoryListBox1", {8, 62, 270, 280});
    flb_ = make<QListWidget>(this, "filelistbox", {290, 32, 282, 280});
    fcb_ = make<QComboBox>(this, "FilterComboBox1", {290, 318, 282, 24});
    // Never shown: it only holds the name last clicked in the file list, and is emptied when the
    // choices start afresh.
    e1_ = make<QLineEdit>(this, "e1", {0, 0, 10, 10});
    e1_->hide();
    make<QLabel>(this, "Label1", {8, 352, 120, 20})->setText(QStringLiteral("Az első file:"));
    eelsofile_ = make<QLineEdit>(this, "Eelsofile", {130, 350, 442, 24});
    make<QLabel>(this, "Label2", {8, 382, 120, 20})->setText(QStringLiteral("A második file:"));
    emasodikfile_ = make<QLineEdit>(this, "Emasodikfile", {130, 380, 442, 24});
    for (QLineEdit* e : {eelsofile_, emasodikfile_}) {
        e->setReadOnly(true);
        // Lets eventFilter() catch mouse presses on the two boxes before the boxes handle them.
        e->installEventFilter(this);
    }
    bervenyesit_ = make<QPushButton>(this, "Bervenyesit", {290, 420, 130, 32});
    bervenyesit_->setText(QStringLiteral("Érvényesítés"));
    button2_ = make<QPushButton>(this, "Button2", {442, 420, 130, 32});
    button2_->setText(QStringLiteral("<<< Vissza"));
    // Buttons in a dialog are auto-default unless told otherwise; with this off, Enter in a list
    // or box does not press one of them.
    for (QPushButton* b : {bervenyesit_, button2_}) b->setAutoDefault(false);

    connect(drives_, &QComboBox::activated, this,
            [this](int index) { changeFolder(drives_->itemData(index).toString()); });
    connect(dlb_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { changeFolder(folderOf(item)); });
    // A single click only notes the name. A file enters the join through fileDoubleClicked().
    connect(flb_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { e1_->setText(item ? item->text() : QString()); });
    connect(flb_, &QListWidget::itemDoubleClicked, this, &TCd2cd1::fileDoubleClicked);
    connect(fcb_, &QComboBox::activated, this, [this] { refreshFiles(); });
    connect(bervenyesit_, &QPushButton::clicked, this, &TCd2cd1::bervenyesitClick);
    connect(button2_, &QPushButton::clicked, this, &TCd2cd1::reject);
}

void TCd2cd1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    activate();
}

void TCd2cd1::activate() {
    // Returning from the editor with the choices kept shows them again.
    if (app_.state().entryMode != EntryMode::CdJoin) {
        // Any entry mode other than CdJoin starts a new selection, so the previous pair must not
        // linger in choice_.
        choice_.activate();
        e1_->clear();
    }
    fillFilterList(fcb_, kFilter);
    QString folder = folder_;
    // The folder last shown in this window comes first, then the document's folder, then the
    // current directory. The last also stands in for a folder that no longer exists.
    if (folder.isEmpty()) folder = fromFsPath(app_.session().document.folder);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
    changeFolder(folder);
    showChoice();
}

void TCd2cd1::changeFolder(const QString& folder) {
    // Stored as an absolute path before the lists are filled, since refreshFiles() and
    // fileDoubleClicked() both build on folder_.
    folder_ = QDir(folder).absolutePath();
    fillDriveList(drives_, folder_);
    fillFolderList(dlb_, folder_);
    refreshFiles();
}

void TCd2cd1::refreshFiles() {
    fillFileList(flb_, folder_, fromQString(fcb_->currentData().toString()));
}

void TCd2cd1::fileDoubleClicked(QListWidgetItem* item) {
    if (!item) return;
    e1_->setText(item->text());
    // The list items hold bare names, so the folder is put in front: on Windows "D:/film" and
    // "a.srt" become "D:\film\a.srt".
    const QString path = QDir::toNativeSeparators(QDir(folder_).filePath(item->text()));
    choice_.fill(toFsPath(path), app_.session().box);
    // fill() may have changed either file, so both boxes and the button are set again from choice_
    // rather than from the clicked item.
    showChoice();
}

void TCd2cd1::showChoice() {
    eelsofile_->setText(fromFsPath(choice_.first));
    emasodikfile_->setText(fromFsPath(choice_.second));
    bervenyesit_->setEnabled(choice_.validateEnabled());
}

void TCd2cd1::bervenyesitClick() {
    // A pair that does not validate leaves the window open with the choices as they stand.
    if (choice_.validate(app_.session().box)) accept();
}

void TCd2cd1::reject() {
    // Set before the dialog closes, so whoever continues after it already finds the mark.
    // Accepting the dialog does not pass through here and leaves the entry mode as it was.
    app_.state().entryMode = EntryMode::CdJoin;
    QDialog::reject();
}

bool TCd2cd1::eventFilter(QObject* watched, QEvent* event) {
    // The boxes are filled by double clicks only: a click on one goes to the list.
    if ((watched == eelsofile_ || watched == emasodikfile_) &&
        event->type() == QEvent::MouseButtonPress) {
        // The press is consumed, so the box gets neither focus nor cursor, and the keyboard stays
        // with the file list.
        flb_->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace melox::ui
