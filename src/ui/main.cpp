// melox: for now it opens one subtitle through the real windows, so that the
// message box and the read-error window can be seen at work, and then says
// what it read. The editor window takes over here once it exists.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <filesystem>

#include "core/session.h"
#include "io/load.h"
#include "ui/qt_interaction.h"
#include "ui/qtext.h"

namespace {

QString bundledSample() {
    // Installed: <prefix>/bin/melox and <prefix>/share/melox/minta.srt.
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/melox/minta.srt");
    if (QFileInfo::exists(installed)) return QFileInfo(installed).canonicalFilePath();
    return QStringLiteral(MELOX_SOURCE_DIR "/samples/minta.srt");
}

QString summary(const melox::Session& s, const melox::LoadResult& r) {
    if (!r.opened) return QStringLiteral("A file nem nyílt meg.");
    QStringList out;
    out << QStringLiteral("%1 sor beolvasva").arg(s.doc.lineCount());
    if (r.kind == u"1")
        out << QStringLiteral("Típus: MicroDVD (képkocka alapú)");
    else if (r.kind == u"2")
        out << QStringLiteral("Típus: SubRip (idő alapú)");
    else if (r.kind == u"4")
        out << QStringLiteral("Típus: SubViewer-szerű (idő alapú)");
    else
        out << QStringLiteral("Típus: ismeretlen");
    size_t entries = 0;
    for (const auto& line : s.readErrors)
        if (line.empty()) ++entries;  // every entry opens with an empty list line
    out << QStringLiteral("%1 javítás beolvasáskor").arg(entries);
    return out.join(QLatin1Char('\n'));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("melox"));
    QApplication::setApplicationDisplayName(QStringLiteral("Melox"));

    const QStringList args = QApplication::arguments();
    const QString file = args.size() > 1 ? args.at(1) : bundledSample();

    melox::ui::QtInteraction ui;
    melox::Session session(ui);
    const auto result =
        melox::openFile(session, std::filesystem::path(QFile::encodeName(file).toStdString()));

    QMessageBox::information(nullptr, QFileInfo(file).fileName(), summary(session, result));
    return result.opened ? 0 : 1;
}
