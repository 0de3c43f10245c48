/*
 * Shows a fixed text in a fixed-size dialog. The constructor fills one read-only text box from the
 * static `history()` and never touches it again, so a change to the text needs no change to the
 * window.
 */
#include "ui/version_info.h"

#include <QPlainTextEdit>

namespace melox::ui {

// Adjacent literals join into one string, so a row needs its own `\n`, and a lone `\n` makes the
// blank row between versions.
QString TVerzioinfo::history() {
    return QStringLiteral(
        "v6.805\n"
        "- Mentés másként: 44 további feliratformátum.\n"
        "- A file-név megadásakor kérdés, ha a file már létezik.\n"
        "\n"
        "v6.62\n"
        "- Agresszív sortörés.\n"
        "- Másik felirat beolvasása és mentése.\n"
        "- Utolsó módosítás visszavonása.\n"
        "\n"
        "v6.30\n"
        "- Hangutánzó szavak és beszélőnevek törlése.\n"
        "- Több egybefüggő sor törlése egyszerre.\n"
        "\n"
        "v6.01\n"
        "- Átfedések vizsgálata és javítása.\n"
        "- A túl rövid sorok listája.\n"
        "\n"
        "v5.92\n"
        "- Ékezetek javítása, kisbetűsítés.\n"
        "- Írásjelek körüli szóközök rendezése.\n"
        "\n"
        "v5.85\n"
        "- Keresés és csere.\n"
        "- A módosítások listája a javító parancsok után.\n");
}

TVerzioinfo::TVerzioinfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TVerzioinfo"));
    setWindowTitle(QStringLiteral("Verzióinformáció"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(250, 316);

    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    // No layout is used: the box matches the fixed size set above, and the two must change
    // together.
    memo->setGeometry(0, 0, 250, 316);
    memo->setReadOnly(true);
    memo->setPlainText(history());
}

}  // namespace melox::ui
