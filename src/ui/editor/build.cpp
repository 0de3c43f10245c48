// The editor window: construction and the controls it is made of, created
// in the order the focus moves through them.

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

// ---------------------------------------------------------------------------
// Construction

TFelirat::TFelirat(App& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("TFelirat"));
    setWindowTitle(QStringLiteral("Felirat megnyitása"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromColourNumber(9988639));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    Session& s = app_.session();
    model_ = new GridModel(s.doc, this);

    buildControls();
    buildPanel();
    buildMenus();
    buildPopups();
    watchShortcuts();

    torlesTobb_ = new TTorlesTobb(s, this);
    app_.beforeLoad = [this](LoadTarget t) { beforeLoad(t); };
    app_.afterLoad = [this](LoadTarget t, const LoadResult& r) { afterLoad(t, r); };

    s.doc.setObserver(this);
    app_.interaction().setProgressBar(fszazalek_);
    qApp->installEventFilter(this);  // the mouse wheel, anywhere in the program

    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &TFelirat::timerTick);
    timer_->start();
    timerTick();

    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                          : QSize(1024, 768);
    if (app_.state().screenLayout == QStringLiteral("1024x768"))
        applyLargeLayout(screen, availableArea());
    else
        applySmallLayout(screen, availableArea());
    showLayoutItems();
    s.doc.setQuiet(true);
    s.editor.rememberedMode.clear();
    noDocumentSettings();
}

TFelirat::~TFelirat() {
    qApp->removeEventFilter(this);
    Session& s = app_.session();
    s.doc.setObserver(nullptr);
    app_.interaction().setProgressBar(nullptr);
    app_.beforeLoad = nullptr;
    app_.afterLoad = nullptr;
}

void TFelirat::buildControls() {
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("MainMenu1"));
    menu_->setAutoFillBackground(true);
    client_ = make<QWidget>(this, "client");

    ido_ = label(client_, "ido", {});
    fszazalek_ = make<QProgressBar>(client_, "Fszazalek");
    fszazalek_->setTextVisible(false);
    fszazalek_->hide();

    lfeliratnev_ = label(client_, "Lfeliratnev", QStringLiteral("Felirat neve:"));
    efilenev_ = box(client_, "Efilenev");
    efilenev_->setReadOnly(true);
    btallozas_ = button(client_, "Btallozas", QStringLiteral("Tallózás"));

    gbBeallitas_ = make<QGroupBox>(client_, "GbBeallitas");
    gbBeallitas_->setTitle(QStringLiteral("Beállítások"));
    label(gbBeallitas_, "Lbeosztas", QStringLiteral("Beosztás:"));
    beosztas_ = make<QComboBox>(gbBeallitas_, "beosztas");
    beosztas_->addItems({QStringLiteral("Frame"), QStringLiteral("Time")});
    label(gbBeallitas_, "Lfps", QStringLiteral("FPS:"));
    cbFps_ = make<QComboBox>(gbBeallitas_, "cbFps");
    cbFps_->addItems({QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("23,976"),
                      QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("29,976"),
                      QStringLiteral("30")});
    batvaltas_ = button(gbBeallitas_, "Batvaltas", QStringLiteral("Átváltás"));
    bfps_ = button(gbBeallitas_, "BFPS", QStringLiteral("FPS érték AVI-ból"));

    gbTevekenyseg_ = make<QGroupBox>(client_, "GbTevekenyseg");
    gbTevekenyseg_->setTitle(QStringLiteral("Tevékenységek"));
    label(gbTevekenyseg_, "Lmodositas", QStringLiteral("Módosítás:"));
    cbPM_ = make<QComboBox>(gbTevekenyseg_, "CbPM");
    cbPM_->addItems({QStringLiteral("+"), QStringLiteral("-")});
    emodositas_ = box(gbTevekenyseg_, "Emodositas", app_.session().editor.valueMaxLength);
    bmodok_ = button(gbTevekenyseg_, "Bmodok", QStringLiteral("Ok"));
    breszletes_ = button(gbTevekenyseg_, "Breszletes", QStringLiteral("Részletes>>>"));
    label(gbTevekenyseg_, "Lkereses", QStringLiteral("Keresés:"));
    ekereses_ = box(gbTevekenyseg_, "Ekereses");
    bkeresok_ = button(gbTevekenyseg_, "Bkeresok", QStringLiteral("Keresés indítása"));
    bkreszletes_ = button(gbTevekenyseg_, "BKreszletes", QStringLiteral("Részletes>>>"));
    cbugras_ = check(gbTevekenyseg_, "CBugras", QStringLiteral("Ugrás a szóra"));
    cbsortores_ =
        check(gbTevekenyseg_, "CBsortores", QStringLiteral("Sortörés figyelmen kívül hagyása"));

    atlatszo_ = check(client_, "atlatszo", QStringLiteral("Átlátszódás"));
    lugras_ = label(client_, "Lugras", QStringLiteral("Ugrás erre a sorra:"));
    eugras_ = box(client_, "Eugras", 8);
    bugras_ = button(client_, "Bugras", QStringLiteral("Ok"));
    cbki_ = check(client_, "Cbki", QStringLiteral("Kilépésnél: nincs kérdés"));
    bvissza_ = button(client_, "Bvissza", QStringLiteral("Vissza a főmenübe"));
    bki_ = button(client_, "Bki", QStringLiteral("Kilépés"));

    const char* smallNames[] = {"B12", "B22", "B21", "Bvegelso", "Bov", "Bovm"};
    const QString smallCaptions[] = {QStringLiteral("1-2"), QStringLiteral("2-2"),
                                     QStringLiteral("2-1"), QStringLiteral("G"),
                                     QStringLiteral("ÖV"),  QStringLiteral("ÖV-")};
    for (int i = 0; i < 6; ++i) {
        auto* b = button(client_, smallNames[i], smallCaptions[i]);
        setFontPoints(b, 7);
        leftSmall_ << b;
    }
    mov_ = button(client_, "Mov", QStringLiteral("MÖV"));
    movm_ = button(client_, "movm", QStringLiteral("MÖV-"));
    setFontPoints(mov_, 7);
    setFontPoints(movm_, 7);
    mov_->hide();
    movm_->hide();

    belso_ = button(client_, "Belso", QStringLiteral("Első sor"));
    butolso_ = button(client_, "Butolso", QStringLiteral("Utolsó sor"));
    rb1_ = make<QRadioButton>(client_, "RB1");
    rb1_->setText(QStringLiteral("Sor módosítása és felvitele"));
    rb12_ = make<QRadioButton>(client_, "RB12");
    rb12_->setText(QStringLiteral("X CD -> X CD"));
    cbracs_ = check(client_, "CBracs", QStringLiteral("Rácsba kattintáskor ugrás a szövegbe"));
    cbn_ = check(client_, "CBn", {});
    cbu_ = check(client_, "CBu", {});

    racs_ = make<QTableView>(client_, "racs");
    racs_->setModel(model_);
    racs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    racs_->setSelectionMode(QAbstractItemView::SingleSelection);
    racs_->setSelectionBehavior(QAbstractItemView::SelectRows);
    racs_->setTabKeyNavigation(true);
    racs_->setShowGrid(true);
    racs_->setWordWrap(false);
    racs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    racs_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed row heights keep a million rows cheap: no row is ever measured.
    auto* vh = racs_->verticalHeader();
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setDefaultSectionSize(kRowHeight);
    vh->setMinimumSectionSize(kRowHeight);
    vh->setFixedWidth(14);
    auto* hh = racs_->horizontalHeader();
    hh->setSectionResizeMode(QHeaderView::Fixed);
    hh->setDefaultAlignment(Qt::AlignCenter);
    hh->setHighlightSections(false);
    hh->setStretchLastSection(false);
    racs_->setColumnWidth(GridModel::Sorszam, 44);
    racs_->setColumnWidth(GridModel::Kezdes, 96);
    racs_->setColumnWidth(GridModel::Befejezes, 96);
    racs_->setColumnWidth(GridModel::Szoveg, 510);
    racs_->setColumnWidth(GridModel::Szoveg2, 254);
    racs_->setColumnHidden(GridModel::Szoveg2, true);
    racs_->setAutoFillBackground(true);
    racs_->installEventFilter(this);
    racs_->viewport()->installEventFilter(this);

    connect(racs_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (syncingGrid_ || !current.isValid()) return;
                Document& doc = app_.session().doc;
                const auto pos = static_cast<size_t>(current.row()) + 1;
                if (pos <= doc.lineCount() && pos != doc.position()) doc.setPosition(pos);
                selectCurrentRow();
            });

    gb1_ = make<QWidget>(client_, "GB1");
    gb12_ = make<QGroupBox>(client_, "GB12");
    gb12_->hide();
    gb12_->setEnabled(false);

    connect(btallozas_, &QPushButton::clicked, this, &TFelirat::tallozasClick);
    connect(bki_, &QPushButton::clicked, this, &TFelirat::kilepesClick);
    connect(bvissza_, &QPushButton::clicked, this, &TFelirat::visszaClick);
    connect(bugras_, &QPushButton::clicked, this, &TFelirat::bugrasClick);
    connect(belso_, &QPushButton::clicked, this, &TFelirat::belsoClick);
    connect(butolso_, &QPushButton::clicked, this, &TFelirat::butolsoClick);
    connect(rb1_, &QRadioButton::clicked, this, &TFelirat::rb1Click);
    connect(atlatszo_, &QCheckBox::toggled, this,
            [this](bool on) { setWindowOpacity(on ? kAlpha / 255.0 : 1.0); });
    connect(cbki_, &QCheckBox::toggled, this,
            [this](bool on) { app_.session().editor.cbkiChecked = on; });
    auto hidden = [this] {
        Session& s = app_.session();
        s.editor.cbnChecked = cbn_->isChecked();
        s.editor.cbuChecked = cbu_->isChecked();
        hiddenOptionClicked(s);
        showState();
    };
    connect(cbn_, &QCheckBox::clicked, this, hidden);
    connect(cbu_, &QCheckBox::clicked, this, hidden);
    connect(beosztas_, &QComboBox::currentTextChanged, this,
            [this](const QString& mode) { app_.session().editor.beosztas = fromQString(mode); });
    connect(cbFps_, &QComboBox::currentTextChanged, this,
            [this](const QString& fps) { app_.session().editor.cbFps = fromQString(fps); });
    connect(emodositas_, &QLineEdit::textEdited, this,
            [this](const QString& t) { app_.session().editor.emodositas = fromQString(t); });
    efilenev_->installEventFilter(this);
    eugras_->installEventFilter(this);
    emodositas_->installEventFilter(this);

    waiting_ << "Batvaltas"
             << "BFPS"
             << "CbPM"
             << "Bmodok"
             << "Breszletes"
             << "Emodositas (Enter)"
             << "Ekereses"
             << "Bkeresok"
             << "CBugras"
             << "BKreszletes"
             << "CBsortores"
             << "B12"
             << "B22"
             << "B21"
             << "Bvegelso"
             << "Bov"
             << "Bovm"
             << "Mov"
             << "movm"
             << "RB12"
             << "GB12"
             << "CBracs (CD mode part)";
}

void TFelirat::buildPanel() {
    QWidget* p = gb1_;
    lsor_ = label(p, "Lsor1", QStringLiteral("Sor:"));
    esorszam_ = box(p, "Esorszam", 8);
    esorszam_->setReadOnly(true);
    lkezdes_ = label(p, "Lkezdes", QStringLiteral("Kezdés:"));
    kezdes_ = box(p, "kezdes", 12);
    lkulonbseg_ = label(p, "Lkulonbseg", QStringLiteral("Különbség:"));
    kulonbseg_ = box(p, "kulonbseg", 13);
    kulonbseg_->setFocusPolicy(Qt::ClickFocus);
    kulonbseg_->setReadOnly(true);
    lbefejezes_ = label(p, "Lbefejezes", QStringLiteral("Befejezés:"));
    befejezes_ = box(p, "befejezes", 12);
    bertek_ = button(p, "Bertek", QStringLiteral("Értékek beállítása"));

    bbeszuras_ = button(p, "Bbeszuras", {}, QStringLiteral("Egy sor beszúrása a file végéhez"));
    belemoge_ =
        button(p, "Belemoge", {}, QStringLiteral("Egy sor beszúrása az aktuális sor elé/mögé"));
    btorles_ = button(p, "Btorles", {}, QStringLiteral("Egy sor törlése"));
    btorlesTobb_ = button(p, "BTorlesTobb", {}, QStringLiteral("Több egybefüggő sor törlése"));
    const QStyle* st = style();
    bbeszuras_->setIcon(st->standardIcon(QStyle::SP_ArrowDown));
    belemoge_->setIcon(st->standardIcon(QStyle::SP_ArrowRight));
    btorles_->setIcon(st->standardIcon(QStyle::SP_DialogDiscardButton));
    btorlesTobb_->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    bmmn_ = button(p, "BMMN", QStringLiteral("Mentés Más Néven"),
                   QStringLiteral("A feliratot egy másik néven itt elmenthetjük"));
    bmentes_ = button(p, "Bmentes", QStringLiteral("Mentés"),
                      QStringLiteral("A feliratot itt elmenthetjük"));
    cburessor_ = check(p, "cburessor", QStringLiteral("Beszúráskor: üres sor"));
    cbdelete_ = check(p, "CBdelete", QStringLiteral("Ne legyen kérdés a törlésnél"));

    lkarakter_ = label(p, "Lkarakter", QStringLiteral("Karakterszám:"));
    setFontPoints(lkarakter_, 7);
    sordarab_ = label(p, "sordarab", QStringLiteral("0=0 betű"));
    szoveg_ = make<QTextEdit>(p, "szoveg");
    szoveg_->setAcceptRichText(false);
    szoveg_->setTabChangesFocus(true);
    szoveg_->setLineWrapMode(QTextEdit::NoWrap);
    szoveg_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    QFont big = szoveg_->font();
    big.setPixelSize(19);
    szoveg_->setFont(big);
    szoveg_->installEventFilter(this);

    lkarakter2_ = label(p, "Lkarakter2", QStringLiteral("Karakterszám:"));
    setFontPoints(lkarakter2_, 7);
    sordarab2_ = label(p, "sordarab2", QStringLiteral("0=0 betű"));
    szoveg2_ = make<QTextEdit>(p, "szoveg2");
    szoveg2_->setAcceptRichText(false);
    szoveg2_->setLineWrapMode(QTextEdit::NoWrap);
    szoveg2_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    szoveg2_->setFont(big);

    cbhibaki_ = check(p, "CBhibaki", QStringLiteral("Beolvasáskor a hibák ne jelenjenek meg"));
    cburesne_ = check(p, "CBuresne", QStringLiteral("Üres sort ne mentsen ki"));
    cbfosortores_ =
        check(p, "CBfosortores",
              QStringLiteral("Ha (max.2) sortöréssel kezdődik a sor->sortörés törlése"));
    cbtobb_ = check(p, "Cbtobb", QStringLiteral("Színezés             betű felett"));
    sebetu_ = make<QSpinBox>(p, "SEbetu");
    sebetu_->setRange(10, 99);
    sebetu_->setValue(37);
    lbetu_ = label(p, "Lbetu", QStringLiteral("(0)"));
    cb3sor_ = check(p, "CB3sor", QStringLiteral("Színezés 2 sor felett"));
    lsorszam3_ = label(p, "Lsor", QStringLiteral("(0)"));
    lbetu_->hide();
    lsorszam3_->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbhibaki_, cburesne_, cbfosortores_, cbtobb_, cb3sor_,
                                         sebetu_, lbetu_, lsorszam3_, cburessor_, cbdelete_})
        setFontPoints(w, 8);

    const char* names[] = {"BN", "Bpont", "Bcsillag", "BO",  "Bkisbetu", "Bekezet", "BUST",
                           "BF", "Bl",    "Bpontu",   "Boh", "Bfelmp",   "Blista"};
    const QString captions[] = {
        QStringLiteral("N"),    QStringLiteral("_.?!"),  QStringLiteral("1*-"),
        QStringLiteral("Ö"),    QStringLiteral("Kisb."), QStringLiteral("Ékez."),
        QStringLiteral("ŰST"),  QStringLiteral("F"),     QStringLiteral("_l"),
        QStringLiteral(".,u"),  QStringLiteral("öh"),    QStringLiteral("0.5 mp"),
        QStringLiteral("Lista")};
    for (int i = 0; i < 13; ++i) {
        auto* b = button(p, names[i], captions[i]);
        setFontPoints(b, 8);
        cleanup_.push_back(b);
        waiting_ << names[i];
    }
    waiting_ << "Cbtobb"
             << "SEbetu"
             << "CB3sor"
             << "CBhibaki (Cbtobb part)"
             << "CBfosortores (Cbtobb part)"
             << "szoveg2"
             << "SzovegPop";

    connect(bertek_, &QPushButton::clicked, this, &TFelirat::bertekClick);
    connect(bbeszuras_, &QPushButton::clicked, this, &TFelirat::bbeszurasClick);
    connect(btorles_, &QPushButton::clicked, this, &TFelirat::btorlesClick);
    connect(bmentes_, &QPushButton::clicked, this, &TFelirat::mentesClick);
    connect(bmmn_, &QPushButton::clicked, this, &TFelirat::mentesMasNevenClick);
    connect(cburessor_, &QCheckBox::toggled, this, [this](bool on) { p_.cburessor = on; });
    connect(cbdelete_, &QCheckBox::toggled, this, [this](bool on) { p_.cbdelete = on; });
    connect(cbhibaki_, &QCheckBox::toggled, this,
            [this](bool on) { app_.session().editor.hibakiChecked = on; });
    connect(cburesne_, &QCheckBox::toggled, this,
            [this](bool on) { app_.session().editor.uresneChecked = on; });
    connect(cbfosortores_, &QCheckBox::toggled, this,
            [this](bool on) { app_.session().doc.setRemoveLeadingBreaks(on); });
    connect(kulonbseg_, &QLineEdit::selectionChanged, this, [] {});
    kulonbseg_->installEventFilter(this);
    kezdes_->installEventFilter(this);
    befejezes_->installEventFilter(this);
}

}  // namespace melox::ui
