/*
 * Lets the user browse drives, folders and files and takes the chosen subtitle's path into the
 * session. Free functions fill the lists; changeFolder() calls them together, so the lists show
 * the same folder. A clicked file is first kept in AppState, and megnyitasClick() copies it to the
 * session's document and lets chooseFile() judge it. Closing a visible dialog leads through done()
 * to closed(), which starts the loading if openExit is Megnyit and, for a second subtitle, puts
 * the document's former file back.
 */
#include "ui/open_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "io/filename_dialog.h"
#include "io/open_checks.h"
#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/qtext.h"

namespace melox::ui {

namespace {

// The closing slash makes prefix tests stop at a folder boundary: "/media/a/" is no prefix of
// "/media/ab/", though "/media/a" would be.
QString withSlash(QString path) {
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

#ifndef Q_OS_WIN
// The kernel marks removable media on the whole disk, not on its partitions.
bool removableDevice(const QByteArray& device) {
    if (!device.startsWith("/dev/")) return false;
    // canonicalFilePath() follows links, so an alias of a device ends at its kernel name. It is
    // empty when the device does not exist.
    const QString name = QFileInfo(QFile::decodeName(device)).canonicalFilePath().section('/', -1);
    if (name.isEmpty()) return false;
    QString node = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (node.isEmpty()) return false;
    // For sdb1 the node ends in "sdb/sdb1" and holds a "partition" entry, so the path moves up to
    // "sdb", where the "removable" flag is.
    if (QFileInfo::exists(node + QStringLiteral("/partition"))) node = QFileInfo(node).path();
    QFile flag(node + QStringLiteral("/removable"));
    // A flag that cannot be read counts as not removable.
    if (!flag.open(QIODevice::ReadOnly)) return false;
    return flag.readAll().trimmed() == "1";
}
#endif

}  // namespace

// The order of the tests matters. Network types come first because their device is usually a
// server and share, which the last test would refuse. That last test drops file systems with no
// device behind them: "ext4" on "/dev/sda1" is offered, "tmpfs" on "tmpfs" is not.
bool offeredVolume(const QByteArray& fileSystemType, const QByteArray& device, bool removable) {
    static const QSet<QByteArray> network{"nfs",        "nfs4", "cifs",     "smb3",  "smbfs",
                                          "fuse.sshfs", "afs",  "ncpfs",    "davfs", "fuse.davfs2",
                                          "9p",         "ceph", "glusterfs"};
    if (network.contains(fileSystemType)) return true;
    if (fileSystemType == "iso9660" || fileSystemType == "udf") return false;
    if (device.startsWith("/dev/sr") || device.startsWith("/dev/cdrom")) return false;
    if (removable) return false;
    // Loop devices carry packaged software images, not the user's files.
    if (device.startsWith("/dev/loop")) return false;
    return device.startsWith("/dev/");
}

QList<Volume> offeredVolumes() {
    QList<Volume> out;
    QSet<QString> seen;
    auto add = [&](const QString& root, const QString& name) {
        const QString r = withSlash(QDir::fromNativeSeparators(root));
        // The same root can come from both QDir::drives() and the mounted volumes. The first one
        // wins, and because the slash is added before the test, "/home" and "/home/" count as one.
        if (seen.contains(r)) return;
        seen.insert(r);
        QString label = QDir::toNativeSeparators(r);
        if (!name.isEmpty()) label += QStringLiteral("  [") + name + QLatin1Char(']');
        out.push_back({r, label});
    };
#ifdef Q_OS_WIN
    for (const QFileInfo& drive : QDir::drives()) {
        // GetDriveTypeW expects a root written with backslashes, such as C:\.
        const QString root = QDir::toNativeSeparators(drive.absoluteFilePath());
        const UINT type = GetDriveTypeW(reinterpret_cast<const wchar_t*>(root.utf16()));
        if (type == DRIVE_REMOVABLE || type == DRIVE_CDROM) continue;
        add(drive.absoluteFilePath(), QString());
    }
#else
    for (const QFileInfo& root : QDir::drives()) add(root.absoluteFilePath(), QString());
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        if (!offeredVolume(v.fileSystemType(), v.device(), removableDevice(v.device()))) continue;
        add(v.rootPath(), v.name());
    }
    // Volumes arrive in mount order; sorting by root puts a parent before what is mounted below
    // it.
    std::sort(out.begin(), out.end(),
              [](const Volume& a, const Volume& b) { return a.root < b.root; });
#endif
    return out;
}

void fillDriveList(QComboBox* box, const QString& folder) {
    const QSignalBlocker block(box);
    box->clear();
    const QString inside = withSlash(QDir::fromNativeSeparators(folder));
    int best = -1;
    qsizetype bestLength = -1;
    for (const Volume& v : offeredVolumes()) {
        box->addItem(v.label, v.root);
        // The longest matching root wins. For "/home/user/" both "/" (1 character) and "/home/"
        // (6) match, so "/home/" is selected. With no match the index stays -1 and nothing is
        // selected.
        if (inside.startsWith(v.root, Qt::CaseInsensitive) && v.root.size() > bestLength) {
            best = box->count() - 1;
            bestLength = v.root.size();
        }
    }
    box->setCurrentIndex(best);
}

void fillFolderList(QListWidget* list, const QString& folder) {
    const QSignalBlocker block(list);
    list->clear();
    QStringList chain;  // the folder and its ancestors, root last
    QDir d(folder);
    for (;;) {
        chain << d.absolutePath();
        // cdUp() also fails when the parent does not exist, so the walk ends there instead of
        // looping.
        if (d.isRoot() || !d.cdUp()) break;
    }
    std::reverse(chain.begin(), chain.end());
    int depth = 0;
    for (const QString& path : chain) {
        // A root has an empty fileName(), so the top entry shows its whole path. Deeper entries
        // show only their own name.
        const QString name =
            depth == 0 ? QDir::toNativeSeparators(withSlash(path)) : QFileInfo(path).fileName();
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, list);
        // The visible text is indented and shortened; the full path travels in UserRole, where
        // folderOf() reads it.
        item->setData(Qt::UserRole, path);
        ++depth;
    }
    // Done before the subfolders are added, while the last row is still the open folder itself.
    list->setCurrentRow(list->count() - 1);
    const QDir here(chain.isEmpty() ? folder : chain.back());
    const QFileInfoList subs =
        here.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // depth now equals the number of folders in the chain. With "/", "/home" and "/home/user" it
    // is 3, so subfolders get 6 spaces and the open folder above them has 4.
    for (const QFileInfo& sub : subs) {
        auto* item =
            new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub.fileName(), list);
        item->setData(Qt::UserRole, sub.absoluteFilePath());
    }
}

QString folderOf(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void fillFileList(QListWidget* list, const QString& folder, TextView mask) {
    const QSignalBlocker block(list);
    list->clear();
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        if (maskMatches(mask, fromQString(name))) list->addItem(name);
}

// Takes the first mask out of a list of label and mask pairs: "Text|*.srt|All|*.*" gives "*.srt".
// With a single bar the rest of the text is the mask, and without a bar the whole text is.
Text filterMask(TextView filter) {
    const size_t bar = filter.find(u'|');
    if (bar == TextView::npos) return Text(filter);
    const size_t next = filter.find(u'|', bar + 1);
    return Text(filter.substr(bar + 1, next == TextView::npos ? TextView::npos : next - bar - 1));
}

void fillFilterList(QComboBox* box, TextView filter) {
    const QSignalBlocker block(box);
    box->clear();
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    // Parts are taken in pairs, the label shown and the mask kept as item data. A last part
    // without a partner is dropped: "A|*.a|B" gives one entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) box->addItem(parts[i], parts[i + 1]);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

TKereses::TKereses(App& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("TKereses"));
    setWindowTitle(QStringLiteral("Felirat megnyitása"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(580, 474);

    drives_ = new QComboBox(this);
    drives_->setObjectName(QStringLiteral("DriveComboBox1"));
    drives_->setGeometry(8, 8, 270, 24);
    dlb_ = new QListWidget(this);
    dlb_->setObjectName(QStringLiteral("dlb"));
    dlb_->setGeometry(8, 40, 270, 330);
    flb_ = new QListWidget(this);
    flb_->setObjectName(QStringLiteral("flb"));
    flb_->setGeometry(290, 8, 282, 362);
    e1_ = new QLineEdit(this);
    e1_->setObjectName(QStringLiteral("e1"));
    e1_->setGeometry(8, 378, 270, 24);
    e1_->setReadOnly(true);
    fcb_ = new QComboBox(this);
    fcb_->setObjectName(QStringLiteral("fcb"));
    fcb_->setGeometry(290, 378, 282, 24);
    bmegnyitas_ = new QPushButton(QStringLiteral("Megnyitás"), this);
    bmegnyitas_->setObjectName(QStringLiteral("Bmegnyitas"));
    bmegnyitas_->setGeometry(290, 424, 130, 32);
    bmegnyitas_->setDefault(true);
    bmegnyitas_->setEnabled(false);
    bvissza_ = new QPushButton(QStringLiteral("<<< Vissza"), this);
    bvissza_->setObjectName(QStringLiteral("Bvissza"));
    bvissza_->setGeometry(442, 424, 130, 32);
    // An auto-default button takes over Enter while it has the focus; this leaves Enter to
    // bmegnyitas_.
    bvissza_->setAutoDefault(false);

    // Only fixed and network drives are offered; offeredVolumes() leaves the others out.
    fillDriveList(drives_, QDir::currentPath());

    // activated comes only from the user's choice, not from setCurrentIndex(), so the refill in
    // changeFolder() does not lead back here.
    connect(drives_, &QComboBox::activated, this, [this](int index) {
        changeFolder(drives_->itemData(index).toString());
        folderClicked();
    });
    // A single click only drops the chosen file; the folder is opened by a double click.
    connect(dlb_, &QListWidget::itemClicked, this, [this] { folderClicked(); });
    connect(dlb_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // changeFolder() clears the list and deletes this item, so its path is read beforehand and
        // the item is not touched afterwards.
        changeFolder(folderOf(item));
        folderClicked();
    });
    connect(flb_, &QListWidget::itemClicked, this, &TKereses::fileClicked);
    // A file reached with the arrow keys is chosen as a clicked one is, so a
    // file can be opened without the mouse. Refilling the list moves the
    // current item too, but then the list does not have the focus.
    connect(flb_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (flb_->hasFocus()) fileClicked(item);
    });
    connect(flb_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        fileClicked(item);
        megnyitasClick();
    });
    connect(fcb_, &QComboBox::activated, this, [this] { refreshFiles(); });
    connect(bmegnyitas_, &QPushButton::clicked, this, &TKereses::megnyitasClick);
    connect(bvissza_, &QPushButton::clicked, this, &TKereses::visszaClick);
}

void TKereses::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Until megnyitasClick() has saved the document's file, closed() has nothing to put back.
    app_.state().previousValid = false;
    activate();
}

void TKereses::activate() {
    AppState& st = app_.state();
    Session& s = app_.session();
    e1_->clear();
    bmegnyitas_->setEnabled(false);
    // Ki stands for leaving without either button, as with the title bar's close box; the buttons'
    // handlers replace it.
    st.openExit = OpenExit::Ki;
    // The filter list has to be filled before changeFolder(), because refreshFiles() reads the
    // mask from it.
    fillFilterList(fcb_, openDialogFilter(st.secondOpen, s.editor.mode()));
    QString folder = fromFsPath(s.document.folder);
    // The document's own folder comes first, then the folder last browsed here, then the current
    // directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = folder_.isEmpty() ? QDir::currentPath() : folder_;
    changeFolder(folder);
}

void TKereses::changeFolder(const QString& folder) {
    // Stored as an absolute path, so the folder stays the same if the current directory changes
    // later.
    folder_ = QDir(folder).absolutePath();
    fillDriveList(drives_, folder_);
    fillFolderList(dlb_, folder_);
    refreshFiles();
}

void TKereses::refreshFiles() {
    fillFileList(flb_, folder_, fromQString(fcb_->currentData().toString()));
}

void TKereses::folderClicked() {
    e1_->clear();
    bmegnyitas_->setEnabled(false);
}

void TKereses::fileClicked(QListWidgetItem* item) {
    // currentItemChanged passes null when the list has no current item.
    if (!item) return;
    AppState& st = app_.state();
    const QString folder = withSlash(folder_);
    // The choice waits in AppState, and the session's document stays untouched until "Megnyitás".
    // With folder_ "/subs" and the item "x.srt", folder becomes "/subs/" and path "/subs/x.srt".
    st.chosen.folder = toFsPath(QDir::toNativeSeparators(folder));
    st.chosen.path = toFsPath(QDir::toNativeSeparators(folder + item->text()));
    st.chosen.name = fromQString(item->text());
    e1_->setText(item->text());
    bmegnyitas_->setEnabled(true);
}

void TKereses::megnyitasClick() {
    if (e1_->text().isEmpty()) return;
    AppState& st = app_.state();
    Session& s = app_.session();
    // Saved before the fields are overwritten; closed() uses this copy to restore them after a
    // second subtitle.
    st.previous = {s.document.folder, s.document.path, s.document.name};
    st.previousValid = true;
    s.document.folder = st.chosen.folder;
    s.document.name = st.chosen.name;
    s.document.path = st.chosen.path;

    const OpenChoice choice = chooseFile(st.openTarget, s.document.path, st.translation);
    // A refusal keeps the dialog open, and activate() clears the choice so that a file has to be
    // picked again.
    if (!choice.refusal.empty()) {
        s.box.report(kDuplicateTitle, u"info", choice.refusal);
        // The dialog is the active window again once the report has gone.
        activate();
        return;
    }
    // Without toEditor, openExit keeps the Ki from activate(), and closed() starts no loading.
    if (choice.toEditor) {
        st.loadedFileMark = true;
        if (TFelirat* editor = app_.felirat()) editor->afterOpenSettings(!st.secondOpen);
        s.doc.setQuiet(false);
        st.openExit = OpenExit::Megnyit;
    }
    // accept() reaches closed() through done(), so the loading runs inside this call and openExit
    // must be set by now.
    accept();
}

void TKereses::visszaClick() {
    app_.state().openExit = OpenExit::Vissza;
    reject();
}

void TKereses::done(int result) {
    // Read before QDialog::done() hides the window. The test keeps a call on an already hidden
    // dialog from running closed().
    const bool wasVisible = isVisible();
    QDialog::done(result);
    if (wasVisible) closed();
}

void TKereses::closed() {
    AppState& st = app_.state();
    Session& s = app_.session();
    // Runs before the names are restored and secondOpen is cleared, so the loading still finds the
    // chosen file in the session and knows which subtitle it is for.
    if (st.openExit == OpenExit::Megnyit) app_.openSequence();
    // The second subtitle's file does not become the document's file.
    if (st.secondOpen && st.previousValid) {
        s.document.folder = st.previous.folder;
        s.document.path = st.previous.path;
        s.document.name = st.previous.name;
    }
    // Both flags last for one opening only; the next one counts as a first subtitle unless
    // secondOpen is set again.
    st.secondOpen = false;
    st.previousValid = false;
}

}  // namespace melox::ui
