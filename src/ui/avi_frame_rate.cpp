/*
 * Lets the user pick a film from drive, folder and file lists and has its frame rate read through
 * the session. The choices and enable flags live in w_: handlers pass the user's input to it, and
 * showState() copies the result back to the controls. prepare() sets the folder before the window
 * is shown, and showing it runs activate(), which fills the lists. The window accepts itself only
 * when the outcome of the extraction says that it closes.
 */
#include "ui/avi_frame_rate.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/app.h"
#include "ui/open_dialog.h"
#include "ui/qtext.h"
#include "ui/screen_place.h"

namespace melox::ui {

TAviKi::TAviKi(Session& session, QWidget* parent) : QDialog(parent), s_(session) {
    setObjectName(QStringLiteral("TAviKi"));
    setWindowTitle(toQString(w_.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(613, 322);

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("DriveComboBox2"));
    drives_->setGeometry(8, 8, 290, 24);
    dirs_ = new QListWidget(this);
    dirs_->setObjectName(QStringLiteral("DirectoryListBox2"));
    dirs_->setGeometry(8, 40, 290, 210);
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("filelistbox2"));
    files_->setGeometry(314, 8, 291, 242);
    e11_ = new QLineEdit(this);
    e11_->setObjectName(QStringLiteral("e11"));
    e11_->setGeometry(8, 258, 290, 24);
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("FilterComboBox2"));
    filter_->setGeometry(314, 258, 291, 24);
    fillFilterList(filter_, kAviFilter);

    bmegnyitas_ = new QPushButton(QStringLiteral("FPS kinyerése"), this);
    bmegnyitas_->setObjectName(QStringLiteral("Bmegnyitas"));
    bmegnyitas_->setGeometry(314, 288, 140, 28);
    bmegnyitas_->setDefault(true);
    // The same place: only one of the two shows, by the window's purpose.
    bopenFilm_ = new QPushButton(QStringLiteral("Film megnyitása"), this);
    bopenFilm_->setObjectName(QStringLiteral("BopenFilm"));
    bopenFilm_->setGeometry(314, 288, 140, 28);
    button1_ = new QPushButton(QStringLiteral("<<< Vissza"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(465, 288, 140, 28);
    button1_->setAutoDefault(false);
    // Touches the name box and both overlapping buttons, so it can run only once they have been
    // made.
    showState();

    // activated is sent for the user's choices only, so refilling the drive list inside
    // changeFolder() does not call it again.
    connect(drives_, &QComboBox::activated, this,
            [this](int index) { changeFolder(drives_->itemData(index).toString()); });
    connect(dirs_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { changeFolder(folderOf(item)); });
    connect(filter_, &QComboBox::activated, this, [this] { refreshFiles(); });
    connect(files_, &QListWidget::itemClicked, this, &TAviKi::fileClicked);
    connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The choice is made again here so that megnyitasClick() works on the item that was
        // double-clicked.
        fileClicked(item);
        megnyitasClick();
    });
    // textEdited ignores setText(), so showState() can write to the box without coming back here.
    connect(e11_, &QLineEdit::textEdited, this, [this](const QString& text) {
        w_.editName(fromQString(text));
        showState();
    });
    connect(bmegnyitas_, &QPushButton::clicked, this, &TAviKi::megnyitasClick);
    connect(button1_, &QPushButton::clicked, this, &QDialog::reject);

    // Escape closes the window from whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// w_ keeps the folder with the system's separators while the Qt side uses '/'; this method and
// folder() convert in opposite directions.
void TAviKi::prepare(const QString& folder) {
    w_.prepare(toFsPath(QDir::toNativeSeparators(folder)));
    setWindowTitle(toQString(w_.caption));
}

QString TAviKi::folder() const {
    return QDir::fromNativeSeparators(fromFsPath(w_.folder));
}

void TAviKi::showEvent(QShowEvent* event) {
    centreOnScreen(this);
    QDialog::showEvent(event);
    activate();
}

// Only the file list is rebuilt on activation. w_ is not touched, so the chosen name and the
// button states survive.
void TAviKi::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Coming back to the window shows the films saved meanwhile; what was
    // chosen stays chosen.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        refreshFiles();
}

bool TAviKi::eventFilter(QObject* watched, QEvent* event) {
    // A list's own pop-up takes its Escape to close itself.
    const bool inWindow =
        !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() == this;
    // A combo box's open list is a window of its own, so its Escape fails this test and reaches
    // the list. For the window's own controls the key is consumed here, which keeps the dialog
    // from handling it a second time.
    if (inWindow && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAviKi::activate() {
    QString start = folder();
    // A folder that has been removed since it was set falls back to the current directory, so the
    // lists start from an existing place.
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::currentPath();
    changeFolder(start);
    w_.activate();
    // changeFolder() has already drawn the state, but w_.activate() comes after it, so the
    // controls are brought in line once more.
    showState();
}

void TAviKi::changeFolder(const QString& to) {
    const QString absolute = QDir(to).absolutePath();
    // w_ must get the new folder before refreshFiles() runs, because that method asks folder(),
    // which reads it from w_.
    w_.changeFolder(toFsPath(QDir::toNativeSeparators(absolute)));
    fillDriveList(drives_, absolute);
    fillFolderList(dirs_, absolute);
    refreshFiles();
    showState();
}

void TAviKi::refreshFiles() {
    fillFileList(files_, folder(), fromQString(filter_->currentData().toString()));
}

void TAviKi::fileClicked(QListWidgetItem* item) {
    if (!item) return;
    w_.chooseFile(fromQString(item->text()));
    showState();
}

void TAviKi::megnyitasClick() {
    // A double click in the file list arrives here without passing through the button, so the
    // enable rule is checked again.
    if (!w_.extractEnabled) return;
    // This changes the control only, not w_.extractEnabled; showState() after the extraction sets
    // the button back to what w_ says. User input is held back while the button is redrawn, so no
    // second click can start another extraction.
    bmegnyitas_->setEnabled(false);
    // The disabled button is drawn before the film is opened.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const AviFpsOutcome out = w_.extract(s_);
    showState();
    if (out.closesWindow()) accept();
}

void TAviKi::showState() {
    // setText() moves the cursor to the end, so it is skipped when the text already matches;
    // otherwise typing in the middle of a name would jump after each letter.
    if (e11_->text() != toQString(w_.e11)) e11_->setText(toQString(w_.e11));
    bmegnyitas_->setVisible(w_.extractVisible);
    bmegnyitas_->setEnabled(w_.extractEnabled);
    bopenFilm_->setVisible(w_.openFilmVisible);
    bopenFilm_->setEnabled(w_.openFilmEnabled);
}

}  // namespace melox::ui
