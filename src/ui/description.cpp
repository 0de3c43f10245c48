/*
 * Shows the program's built-in description and version history in a read-only text box. The text
 * is one literal returned by description(), and the constructor loads it once, so showing the
 * window again needs no refill. The event filter sits on the text box because that is where key
 * presses land while the text has the focus: it turns Escape into closing and swallows printable
 * characters.
 */
#include "ui/description.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace melox::ui {

QString TLeiras::description() {
    return QStringLiteral(
        "A Melox filmfeliratok szerkesztésére készült program. Megnyitja a másodperc alapú "
        "SubRip (.srt) és a képkocka alapú MicroDVD (.sub) feliratokat, rácsban mutatja a "
        "sorokat (sorszám, kezdés, befejezés, szöveg), és a kiválasztott sor idejét és "
        "szövegét a rács alatti mezőkben lehet javítani. Az eredményt a felirat saját "
        "formátumában, vagy a \"Mentés másként\" ablakban választható formátumok egyikében "
        "lehet elmenteni.\n"
        "\n"
        "Verziótörténet\n"
        "\n"
        "1.05\n"
        "- SubRip és MicroDVD feliratok beolvasása.\n"
        "- Átváltás a kettő között: másodperc alapúból képkocka alapúba és vissza, a "
        "megadott FPS értékkel.\n"
        "\n"
        "2.10\n"
        "- Fájltársítás: az .srt és .sub fájlok a Melox-szal is megnyithatók, a program ilyenkor "
        "egyből a feliratot mutatja.\n"
        "- Az FPS érték kiolvasása AVI fájlból.\n"
        "- Sor beszúrása és törlése.\n"
        "- Beolvasáskor a hibás sorok ellenőrzése és javítása, a javítások listája.\n"
        "\n"
        "3.20\n"
        "- Két képernyőelrendezés: 800x600 és 1024x768.\n"
        "- Felirat szétvágása két CD-re és két CD feliratának összefűzése.\n"
        "- Keresés a feliratban.\n"
        "\n"
        "4.25\n"
        "- Fordítási munkalap: az eredeti és a fordított felirat egymás mellett.\n"
        "- Részletes eltolás (csak a megadott sorok között) és részletes keresés.\n"
        "- \"Különbség\" mező: a sor hossza a kezdés és a befejezés között.\n"
        "- Sorszám oszlop a rácsban.\n"
        "\n"
        "5.53\n"
        "- Betűhatár: a megadott betűszámnál hosszabb és a kettőnél több soros feliratok "
        "színezése.\n"
        "- Sorok felezése és összevonása.\n"
        "- Üres sorok törlése.\n"
        "- Az \"1-2\", \"2-2\" és \"2-1\" gombok: az előző sor ideje megoszlik az előző és "
        "az aktuális sor között 1:2, 1:1 vagy 2:1 arányban.\n"
        "  Példa: az 1. sor 00:00:01,000-tól 00:00:04,000-ig tart, a 2. sor "
        "00:00:04,000-tól 00:00:05,000-ig. A 2. soron állva az \"1-2\" után az 1. sor "
        "00:00:02,000-kor ér véget, és a 2. sor ekkor kezdődik; a \"2-1\" után ez a pont "
        "00:00:03,000, a \"2-2\" után 00:00:02,500.\n"
        "\n"
        "6.62\n"
        "- Agresszív sortörés: a hosszú sorok tördelése két sorba.\n"
        "- Másik felirat: egy második felirat beolvasása ugyanazokra az időkre, a rácsban az "
        "első mellett.\n"
        "- Az utolsó módosítás visszavonása.\n"
        "- Billentyűparancsok a menüpontokhoz; Esc a szerkesztőben mindig kilépés.\n");
}

TLeiras::TLeiras(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TLeiras"));
    setWindowTitle(QStringLiteral("Leírás"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(525, 484);

    memo1_ = new QPlainTextEdit(this);
    memo1_->setObjectName(QStringLiteral("Memo1"));
    // The width leaves a margin of 8 on both sides of the fixed window: 525 - 2 * 8 = 509.
    memo1_->setGeometry(8, 8, 509, 420);
    // Read-only still allows selecting and copying with the mouse, which a disabled box would not.
    memo1_->setReadOnly(true);
    memo1_->setPlainText(description());
    memo1_->installEventFilter(this);

    auto* bezaras = new QPushButton(QStringLiteral("Bezárás"), this);
    bezaras->setObjectName(QStringLiteral("Button1"));
    // Centred in the window: (525 - 100) / 2 is 212.5, rounded down.
    bezaras->setGeometry(212, 438, 100, 32);
    connect(bezaras, &QPushButton::clicked, this, &QDialog::accept);
}

bool TLeiras::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memo1_ && event->type() == QEvent::KeyPress) {
        // The cast relies on the KeyPress test just before it; other event types are not QKeyEvent
        // objects.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
            // Escape is finished here, so neither the text box nor the dialog handles the same key
            // press again.
            return true;
        }
        // Typed characters go nowhere; moving through the text still works.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
    }
    // Arrows, Page Up and Page Down carry no printable text and so arrive here, as does the copy
    // shortcut, whose text is empty or a control character. Space counts as printable and has
    // already been swallowed above.
    return QDialog::eventFilter(watched, event);
}

}  // namespace melox::ui
