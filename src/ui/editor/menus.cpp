// The editor window: its main menu and pop-up menus.

#include "ui/editor/felirat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include "edit/line_edit.h"
#include "io/save.h"
#include "ui/app.h"
#include "ui/editor/parts.h"
#include "ui/foform.h"
#include "ui/grid_model.h"
#include "ui/info.h"
#include "ui/kereses.h"
#include "ui/leiras.h"
#include "ui/mentesmaskent.h"
#include "ui/qtext.h"
#include "ui/torlestobb.h"

namespace melox::ui {

using namespace editor;

void TFelirat::buildMenus() {
    mFile_ = menu_->addMenu(QStringLiteral("File"));
    mFile_->setObjectName(QStringLiteral("File1"));
    feliratMegnyitasa_ = item(mFile_, "Feliratmegnyitasa1", QStringLiteral("Felirat megnyitása"),
                              QKeySequence(QStringLiteral("Ctrl+O")));
    masikFeliratBeolvasasa_ =
        item(mFile_, "Masikfeliratbeolvasasa1", QStringLiteral("Másik felirat beolvasása"),
             QKeySequence(QStringLiteral("Ctrl+M")));
    mentes1_ = item(mFile_, "Mentes1", QStringLiteral("Felirat mentése"),
                    QKeySequence(QStringLiteral("Ctrl+S")));
    mentesMaskent_ =
        item(mFile_, "Feliratmentesemaskent1", QStringLiteral("Felirat mentése másként"),
             QKeySequence(QStringLiteral("Shift+Ctrl+S")));
    mentM1_ = item(mFile_, "MentM1", QStringLiteral("Felirat mentése más néven"),
                   QKeySequence(QStringLiteral("Shift+Ctrl+M")));
    mentesMF_ = item(mFile_, "MentesMF", QStringLiteral("Másik felirat mentése"),
                     QKeySequence(QStringLiteral("Ctrl+F")));
    mentesMF_->setEnabled(false);
    visszaFomenu_ = item(mFile_, "VisszaaFomenube1", QStringLiteral("Vissza a Főmenübe"));
    kilepes_ = item(mFile_, "Kilepes1", QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape));

    mKereses_ = menu_->addMenu(QStringLiteral("Keresés"));
    mKereses_->setObjectName(QStringLiteral("Kereses1"));
    keresesItems_ << item(mKereses_, "Kereses2", QStringLiteral("Keresés"),
                          QKeySequence(QStringLiteral("Ctrl+K")))
                  << item(mKereses_, "Reszleteskereses1", QStringLiteral("Részletes keresés"),
                          QKeySequence(QStringLiteral("Ctrl+R")))
                  << item(mKereses_, "Keresesescsere1", QStringLiteral("Keresés és csere"),
                          QKeySequence(QStringLiteral("Ctrl+Y")));

    mFelbontas_ = menu_->addMenu(QStringLiteral("Felbontás"));
    mFelbontas_->setObjectName(QStringLiteral("Felbontas1"));
    felbonts1_ =
        item(mFelbontas_, "Felbonts1", QStringLiteral("800X600"), QKeySequence(Qt::Key_F1));
    felbonts2_ =
        item(mFelbontas_, "Felbonts2", QStringLiteral("1024X768"), QKeySequence(Qt::Key_F2));

    mFelirat_ = menu_->addMenu(QStringLiteral("Felirat"));
    mFelirat_->setObjectName(QStringLiteral("Felirat1"));
    visszavonas_ = item(mFelirat_, "Utolsomodositasvisszavonasa1",
                        QStringLiteral("Utolsó módosítás visszavonása"),
                        QKeySequence(QStringLiteral("Ctrl+U")));
    atfedes_ = item(mFelirat_, "Atfedesvizsgalata1", QStringLiteral("Átfedés vizsgálata"),
                    QKeySequence(QStringLiteral("Ctrl+B")));
    agressziv_ = item(mFelirat_, "Agresszivsortores1", QStringLiteral("Agresszív sortörés"),
                      QKeySequence(QStringLiteral("Ctrl+A")));
    szinezes37_ = item(mFelirat_, "Szinezes37betufelett1",
                       QStringLiteral("Színezés 37 betű felett"), QKeySequence(Qt::Key_F3));
    szinezes2_ = item(mFelirat_, "Szinezes2sorfelett1", QStringLiteral("Színezés 2 sor felett"),
                      QKeySequence(Qt::Key_F4));
    uresMasik_ = item(mFelirat_, "Uresmasikfelirat1", QStringLiteral("Üres másik felirat"));
    lista_ = item(mFelirat_, "Lista1", QStringLiteral("Lista"), QKeySequence(Qt::Key_F5));

    mInfo_ = menu_->addMenu(QStringLiteral("Info"));
    mInfo_->setObjectName(QStringLiteral("Info1"));
    leiras_ =
        item(mInfo_, "Leiras1", QStringLiteral("Leírás"), QKeySequence(QStringLiteral("Ctrl+L")));
    info_ = item(mInfo_, "Info2", QStringLiteral("Info"), QKeySequence(QStringLiteral("Ctrl+I")));

    // Shortcuts belong to the window, whichever control has the focus.
    for (QMenu* m : {mFile_, mKereses_, mFelbontas_, mFelirat_, mInfo_}) addActions(m->actions());

    connect(feliratMegnyitasa_, &QAction::triggered, this, &TFelirat::tallozasClick);
    connect(mentes1_, &QAction::triggered, this, &TFelirat::mentesClick);
    connect(mentM1_, &QAction::triggered, this, &TFelirat::mentesMasNevenClick);
    connect(mentesMaskent_, &QAction::triggered, this, &TFelirat::mentesMaskentClick);
    connect(visszaFomenu_, &QAction::triggered, this, &TFelirat::visszaClick);
    connect(kilepes_, &QAction::triggered, this, &TFelirat::kilepesClick);
    connect(felbonts1_, &QAction::triggered, this, &TFelirat::felbontas800Click);
    connect(felbonts2_, &QAction::triggered, this, &TFelirat::felbontas1024Click);
    connect(leiras_, &QAction::triggered, this, [this] {
        if (TLeiras* w = app_.leiras()) w->exec();
    });
    connect(info_, &QAction::triggered, this, [this] {
        if (TInfo* w = app_.info()) w->exec();
    });
    connect(mFelirat_, &QMenu::aboutToShow, this,
            [this] { visszavonas_->setEnabled(app_.session().doc.changeCount() > 0); });

    waiting_ << "Masikfeliratbeolvasasa1"
             << "MentesMF"
             << "Kereses2"
             << "Reszleteskereses1"
             << "Keresesescsere1"
             << "Utolsomodositasvisszavonasa1"
             << "Atfedesvizsgalata1"
             << "Agresszivsortores1"
             << "Szinezes37betufelett1"
             << "Szinezes2sorfelett1"
             << "Uresmasikfelirat1"
             << "Lista1";
}

void TFelirat::buildPopups() {
    racsPM_ = new QMenu(this);
    racsPM_->setObjectName(QStringLiteral("RacsPM"));
    racsFormat_ << item(racsPM_, "Dolt1", QStringLiteral("Dőlt"))
                << item(racsPM_, "Dolt2fajta1", QStringLiteral("Dőlt /2.fajta/"))
                << item(racsPM_, "Vastagitott1", QStringLiteral("Vastagított"))
                << item(racsPM_, "Alahuzott1", QStringLiteral("Aláhúzott"))
                << item(racsPM_, "Mindenformazaseltavolitasa1",
                        QStringLiteral("Minden formázás eltávolítása"));
    for (QAction* a : racsFormat_) a->setCheckable(a != racsFormat_.last());
    separator(racsPM_, "N1");
    soreleRacs_ =
        item(racsPM_, "soreleRacs", QStringLiteral("Egy sor beszúrása az aktuális sor elé"));
    sormogeRacs_ =
        item(racsPM_, "sormogeRacs", QStringLiteral("Egy sor beszúrása az aktuális sor mögé"));
    sor5mogeRacs_ =
        item(racsPM_, "sor5mogeRacs", QStringLiteral("5 sor beszúrása az aktuális sor mögé"));
    sortorlesRacs_ = item(racsPM_, "Sortorlese1", QStringLiteral("Sor törlése"));
    tobbsortorlesRacs_ = item(racsPM_, "Tobbsortorlese1", QStringLiteral("Több sor törlése"));
    separator(racsPM_, "N2");
    kivagasRacs_ = item(racsPM_, "Kivagas1", QStringLiteral("Kivágás"));
    masolasRacs_ = item(racsPM_, "Masolas1", QStringLiteral("Másolás"));
    beillesztesRacs_ = item(racsPM_, "Beillesztes1", QStringLiteral("Beillesztés"));

    popupMenuEM_ = new QMenu(this);
    popupMenuEM_->setObjectName(QStringLiteral("PopupMenuEM"));
    auto* pmsorele =
        item(popupMenuEM_, "pmsorele", QStringLiteral("Egy sor beszúrása az aktuális sor elé"));
    auto* pmsormoge =
        item(popupMenuEM_, "pmsormoge", QStringLiteral("Egy sor beszúrása az aktuális sor mögé"));

    pmTorlesTobb_ = new QMenu(this);
    pmTorlesTobb_->setObjectName(QStringLiteral("PMTorlesTobb"));
    auto* btobbsor = item(pmTorlesTobb_, "Btobbsor", QStringLiteral("Több sor törlése..."));

    beTorlesPM_ = new QMenu(this);
    beTorlesPM_->setObjectName(QStringLiteral("BeTorlesPM"));
    item(beTorlesPM_, "Dolt3", QStringLiteral("Dőlt"));
    item(beTorlesPM_, "Sorbeszurasa2", QStringLiteral("Sor beszúrása"));
    item(beTorlesPM_, "Sortorlese2", QStringLiteral("Sor törlése"));

    connect(pmsorele, &QAction::triggered, this, &TFelirat::pmsoreleClick);
    connect(soreleRacs_, &QAction::triggered, this, &TFelirat::pmsoreleClick);
    connect(pmsormoge, &QAction::triggered, this, &TFelirat::pmsormogeClick);
    connect(sormogeRacs_, &QAction::triggered, this, &TFelirat::pmsormogeClick);
    connect(sor5mogeRacs_, &QAction::triggered, this, &TFelirat::sor5mogeRacsClick);
    connect(sortorlesRacs_, &QAction::triggered, this, &TFelirat::btorlesClick);
    // The grid's own "Több sor törlése" opens the same window as the button's menu.
    connect(tobbsortorlesRacs_, &QAction::triggered, this, &TFelirat::btobbsorClick);
    connect(btobbsor, &QAction::triggered, this, &TFelirat::btobbsorClick);
    connect(belemoge_, &QPushButton::pressed, this, [this] {
        belemoge_->setDown(false);
        popupMenuEM_->popup(QCursor::pos());
    });
    connect(btorlesTobb_, &QPushButton::pressed, this, [this] {
        btorlesTobb_->setDown(false);
        pmTorlesTobb_->popup(QCursor::pos());
    });

    waiting_ << "Dolt1"
             << "Dolt2fajta1"
             << "Vastagitott1"
             << "Alahuzott1"
             << "Mindenformazaseltavolitasa1"
             << "Kivagas1"
             << "Masolas1"
             << "Beillesztes1"
             << "BeTorlesPM"
             << "Athuzas (drag of Szoveg2)";
}

void TFelirat::watchShortcuts() {
    // Menu shortcuts come before the focused control: no box may claim Esc,
    // Ctrl+A, Ctrl+Y and the like for its own editing.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

}  // namespace melox::ui
