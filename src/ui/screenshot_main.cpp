// melox-screenshots: draws the main menu, the editor in both layouts with the
// bundled sample loaded, and the file-name dialog into PNG files, offscreen.
//
//     QT_QPA_PLATFORM=offscreen melox-screenshots OUTDIR
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "io/catalogue.h"
#include "io/filename_dialog.h"
#include "ui/app.h"
#include "ui/editor/editor_window.h"
#include "ui/file_name_window.h"
#include "ui/main_menu.h"

namespace {

bool save(QWidget* w, const QString& file) {
    QApplication::processEvents();
    const bool ok = w->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(out);
    melox::ui::App app(QStringList{});
    bool ok = true;

    ok &= save(app.foForm(), out + QStringLiteral("/tfoform.png"));

    melox::ui::TFelirat& ed = *app.felirat();
    ed.findChild<QCheckBox*>(QStringLiteral("CBhibaki"))->setChecked(true);
    app.state().startPath = QStringLiteral(MELOX_SOURCE_DIR "/samples/minta.srt");
    app.state().entryMode = melox::ui::EntryMode::Mas;
    ed.activate();
    const QSize big(1280, 1024);  // a screen where the large layout is not maximised
    ed.applyLargeLayout(big);
    ok &= save(&ed, out + QStringLiteral("/tfelirat_1024x768.png"));
    ed.applySmallLayout(QSize(1024, 768));
    ok &= save(&ed, out + QStringLiteral("/tfelirat_800x600.png"));

    // The file-name dialog as an export shows it: in the sample's folder, the
    // document's name offered, the format's filter chosen.
    melox::Session& session = app.session();
    session.document.folder = MELOX_SOURCE_DIR "/samples";
    session.document.name = u"minta.srt";
    session.namePurpose = u"MentesMaskent";
    melox::FileNameDialog dialog(session, melox::DocumentMode::Time, melox::findFormat(u"SubRip"));
    dialog.open();
    QTimer::singleShot(0, [&] {
        ok &= save(app.fileneve(), out + QStringLiteral("/tfileneve.png"));
        app.fileneve()->reject();
    });
    app.fileneve()->run(dialog);
    return ok ? 0 : 1;
}
