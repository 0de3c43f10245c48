// The editor window: construction and the controls it is made of, created
// in the order the focus moves through them.

#include "ui/editor/editor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

#include "ui/app.h"
#include "ui/avi_frame_rate.h"
#include "ui/detailed_shift.h"
#include "ui/editor/commands.h"
#include "ui/editor/parts.h"
#include "ui/frame_rate_conversion.h"
#include "ui/grid_model.h"
#include "ui/multi_delete_window.h"
#include "ui/overlap_check.h"

namespace melox::ui {

using namespace editor;

namespace {

// A control that starts a command takes its caption and hint from the
// command table.
QString captionOf(const char* name) {
    const Command* c = findCommand(name);
    // An unknown name and a command without a caption both give an empty string, so a missing
    // table entry shows as a blank control and not as a crash.
    return c && c->caption ? QString::fromUtf8(c->caption) : QString();
}

// The name does two jobs: it is handed to button() and it is the key into the command table. A
// name without an entry still yields a button, with empty caption and hint.
QPushButton* commandButton(QWidget* parent, const char* name) {
    const Command* c = findCommand(name);
    return button(parent, name, captionOf(name),
                  c && c->hint ? QString::fromUtf8(c->hint) : QString());
}

QCheckBox* commandCheck(QWidget* parent, const char* name) {
    return check(parent, name, captionOf(name));
}

QRadioButton* commandRadio(QWidget* parent, const char* name) {
    auto* r = make<QRadioButton>(parent, name);
    r->setText(captionOf(name));
    return r;
}

}  // namespace

// The order matters throughout. Controls come first because the later steps use them; the hooks
// into the session, the interaction and the application follow once there is a complete window to
// call back into, and the layout is applied last.
TFelirat::TFelirat(App& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("TFelirat"));
    setWindowTitle(QStringLiteral("Felirat megnyitása"));
    // CustomizeWindowHint makes Qt show just the title bar parts listed with it, so the window can
    // be minimised and closed but has no maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromColourNumber(9988639));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    Session& s = app_.session();
    // The model has to exist before buildControls, which gives it to the grid and then connects to
    // the selection model that this creates.
    model_ = new GridModel(s.doc, this);

    // buildControls creates the empty gb1_ that buildPanel fills, so these two calls cannot be
    // swapped.
    buildControls();
    buildPanel();
    buildMenus();
    indexControls();
    wireCommands();
    bindOptions();
    watchShortcuts();
    applyStage(EditorStage::Created);

    // These windows are children of the editor, so Qt deletes them with it.
    torlesTobb_ = new TTorlesTobb(s, this);
    fpsValtas_ = new TFpsValtas(s, app_.interaction(), this);
    aviKi_ = new TAviKi(s, this);
    reszletes_ = new TReszletes(s, this);
    atfedes_ = new TAtfedes(s, app_.interaction(), this);
    // The check walks the document beside the editor: the editor shows what
    // it left before the report.
    connect(atfedes_, &TAtfedes::checked, this, [this] {
        refreshCurrentLine();
        afterCommand({});
    });
    buildSearchWindows();
    // Both callbacks capture this window. The destructor clears them, as a later load would
    // otherwise call into a destroyed object.
    app_.beforeLoad = [this](Side t) { beforeLoad(t); };
    app_.afterLoad = [this](Side t, const LoadResult& r) { afterLoad(t, r); };

    // The handle is kept until the destructor resets it. Observation starts after the controls are
    // built, so a change reported by the document finds them in place.
    observing_ = s.doc.observe(*this);
    app_.interaction().setProgressBar(fszazalek_);
    // An application filter sees the events of every object in this thread, before the filters set
    // on single objects. For a box that also has this window as its own filter, eventFilter
    // therefore runs twice for one event unless the first call consumes it.
    qApp->installEventFilter(this);  // the mouse wheel, anywhere in the program

    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &TFelirat::timerTick);
    timer_->start();
    // Called once directly, so that what the tick updates is current at once and not after the
    // first 100 ms.
    timerTick();

    // Without a primary screen the layout is worked out for 1024 by 768.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                          : QSize(1024, 768);
    if (app_.state().screenLayout == ScreenLayout::Large)
        applyLargeLayout(screen, availableArea());
    else
        applySmallLayout(screen, availableArea());
    showLayoutItems();
    // The window starts with a quiet document, whose updates do not reach cdLineChanged.
    // bvegre21Click ends the quiet after it has shown a joined document.
    s.doc.setQuiet(true);
    s.editor.rememberedMode.reset();
    noDocumentSettings();
}

// Whatever was registered outside the window is withdrawn here. The child widgets still exist in
// this body, since Qt deletes them later, in the base class destructor.
TFelirat::~TFelirat() {
    qApp->removeEventFilter(this);
    observing_.reset();
    // The bar is a child of this window, so the interaction must let go of it before it is
    // deleted.
    app_.interaction().setProgressBar(nullptr);
    app_.beforeLoad = nullptr;
    app_.afterLoad = nullptr;
}

// Qt's default Tab order is the order of creation, so a new control belongs at the point where the
// focus should reach it, not at the end.
void TFelirat::buildControls() {
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("MainMenu1"));
    menu_->setAutoFillBackground(true);
    client_ = make<QWidget>(this, "client");

    ido_ = label(client_, "ido", {});
    fszazalek_ = make<QProgressBar>(client_, "Fszazalek");
    fszazalek_->setTextVisible(false);

    lfeliratnev_ = label(client_, "Lfeliratnev", QStringLiteral("Felirat neve:"));
    efilenev_ = box(client_, "Efilenev");
    efilenev_->setReadOnly(true);
    btallozas_ = commandButton(client_, "Btallozas");

    gbBeallitas_ = make<QGroupBox>(client_, "GbBeallitas");
    gbBeallitas_->setTitle(QStringLiteral("Beállítások"));
    label(gbBeallitas_, "Lbeosztas", QStringLiteral("Beosztás:"));
    beosztas_ = make<QComboBox>(gbBeallitas_, "beosztas");
    beosztas_->addItems({QStringLiteral("Frame"), QStringLiteral("Time")});
    label(gbBeallitas_, "Lfps", QStringLiteral("FPS:"));
    cbFps_ = make<QComboBox>(gbBeallitas_, "cbFps");
    // The rates are added in list order to an empty box, so item n of the box is entry n of
    // fpsItems.
    for (const Text& rate : app_.session().editor.fpsItems) cbFps_->addItem(toQString(rate));
    batvaltas_ = commandButton(gbBeallitas_, "Batvaltas");
    bfps_ = commandButton(gbBeallitas_, "BFPS");

    gbTevekenyseg_ = make<QGroupBox>(client_, "GbTevekenyseg");
    gbTevekenyseg_->setTitle(QStringLiteral("Tevékenységek"));
    label(gbTevekenyseg_, "Lmodositas", QStringLiteral("Módosítás:"));
    cbPM_ = make<QComboBox>(gbTevekenyseg_, "CbPM");
    cbPM_->addItems({QStringLiteral("+"), QStringLiteral("-")});
    emodositas_ = box(gbTevekenyseg_, "Emodositas", app_.session().editor.valueMaxLength);
    bmodok_ = commandButton(gbTevekenyseg_, "Bmodok");
    breszletes_ = commandButton(gbTevekenyseg_, "Breszletes");
    label(gbTevekenyseg_, "Lkereses", QStringLiteral("Keresés:"));
    ekereses_ = box(gbTevekenyseg_, "Ekereses");
    bkeresok_ = commandButton(gbTevekenyseg_, "Bkeresok");
    bkreszletes_ = commandButton(gbTevekenyseg_, "BKreszletes");
    cbugras_ = check(gbTevekenyseg_, "CBugras", QStringLiteral("Ugrás a szóra"));
    cbsortores_ =
        check(gbTevekenyseg_, "CBsortores", QStringLiteral("Sortörés figyelmen kívül hagyása"));

    atlatszo_ = commandCheck(client_, "atlatszo");
    lugras_ = label(client_, "Lugras", QStringLiteral("Ugrás erre a sorra:"));
    eugras_ = box(client_, "Eugras", 8);
    bugras_ = commandButton(client_, "Bugras");
    cbki_ = check(client_, "Cbki", QStringLiteral("Kilépésnél: nincs kérdés"));
    bvissza_ = commandButton(client_, "Bvissza");
    bki_ = commandButton(client_, "Bki");

    // No member points to these six; the name is what ties each one to its command.
    for (const char* name : {"B12", "B22", "B21", "Bvegelso", "Bov", "Bovm"})
        setFontPoints(commandButton(client_, name), 7);
    mov_ = commandButton(client_, "Mov");
    movm_ = commandButton(client_, "movm");
    setFontPoints(mov_, 7);
    setFontPoints(movm_, 7);

    belso_ = commandButton(client_, "Belso");
    butolso_ = commandButton(client_, "Butolso");
    // Radio buttons with the same parent exclude each other in Qt, so RB1 and RB12 form one pair.
    // The two that buildCd puts into GB12 have another parent and form a separate pair.
    rb1_ = commandRadio(client_, "RB1");
    rb12_ = commandRadio(client_, "RB12");
    cbracs_ = check(client_, "CBracs", QStringLiteral("Rácsba kattintáskor ugrás a szövegbe"));
    cbn_ = commandCheck(client_, "CBn");
    cbu_ = commandCheck(client_, "CBu");

    racs_ = make<QTableView>(client_, "racs");
    // Setting a model gives the view a new selection model. The connection to currentRowChanged
    // further down must come after this, and would have to be made again if the model were ever
    // replaced.
    racs_->setModel(model_);
    racs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    racs_->setSelectionMode(QAbstractItemView::SingleSelection);
    racs_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab steps through the cells here and does not leave the grid.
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
    // This form sets the mode of all columns, so it must precede the Stretch set on the two text
    // columns below, which it would otherwise undo.
    hh->setSectionResizeMode(QHeaderView::Fixed);
    hh->setDefaultAlignment(Qt::AlignCenter);
    hh->setHighlightSections(false);
    hh->setStretchLastSection(false);
    // The fixed columns take 44 + 96 + 96 = 236 pixels and the row header 14. In a grid 650 wide,
    // leaving the frame aside, 400 remain for Szoveg, or 200 for each text column when Szoveg2 is
    // shown.
    racs_->setColumnWidth(GridModel::Sorszam, 44);
    racs_->setColumnWidth(GridModel::Kezdes, 96);
    racs_->setColumnWidth(GridModel::Befejezes, 96);
    // The text columns share what the others leave, so the grid never
    // scrolls sideways and the line numbers stay in view: the designed 510,
    // or 254 each beside a second subtitle, are wider than this grid holds
    // with the fonts of this system.
    hh->setSectionResizeMode(GridModel::Szoveg, QHeaderView::Stretch);
    hh->setSectionResizeMode(GridModel::Szoveg2, QHeaderView::Stretch);
    racs_->setColumnHidden(GridModel::Szoveg2, true);
    racs_->setAutoFillBackground(true);
    // Both filters are needed: keys go to the view itself, while mouse events are delivered to its
    // viewport.
    racs_->installEventFilter(this);
    racs_->viewport()->installEventFilter(this);
    // The drag of a second text records the row and column under the pointer.
    racs_->viewport()->setMouseTracking(true);

    connect(racs_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // While syncingGrid_ is set, a row change is not written back to the document. The
                // current index is invalid when the grid has no current row.
                if (syncingGrid_ || !current.isValid()) return;
                Document& doc = app_.session().doc;
                // Grid rows count from 0 and document lines from 1. In a document of three lines,
                // row 2 becomes position 3 and is accepted, while a row 3 would become 4 and leave
                // the position alone.
                const auto pos = static_cast<size_t>(current.row()) + 1;
                if (pos <= doc.lineCount() && pos != doc.position()) doc.setPosition(pos);
                selectCurrentRow();
            });

    // gb1_ holds the line panel and gb12_ the CD group; rb12Click hides the first and shows the
    // second. buildCd puts its controls into gb12_, so it can run only once that exists.
    gb1_ = make<QWidget>(client_, "GB1");
    gb12_ = make<QGroupBox>(client_, "GB12");
    buildCd();

    // As filter of these boxes, the window gets their events first and can hold a key back.
    efilenev_->installEventFilter(this);
    eugras_->installEventFilter(this);
    emodositas_->installEventFilter(this);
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
    // Tab passes over this box, from kezdes_ on to befejezes_, but a click still focuses it, so
    // its text can be selected and copied.
    kulonbseg_->setFocusPolicy(Qt::ClickFocus);
    kulonbseg_->setReadOnly(true);
    lbefejezes_ = label(p, "Lbefejezes", QStringLiteral("Befejezés:"));
    befejezes_ = box(p, "befejezes", 12);
    bertek_ = commandButton(p, "Bertek");

    bbeszuras_ = commandButton(p, "Bbeszuras");
    belemoge_ = commandButton(p, "Belemoge");
    btorles_ = commandButton(p, "Btorles");
    btorlesTobb_ = commandButton(p, "BTorlesTobb");
    const QStyle* st = style();
    bbeszuras_->setIcon(st->standardIcon(QStyle::SP_ArrowDown));
    belemoge_->setIcon(st->standardIcon(QStyle::SP_ArrowRight));
    btorles_->setIcon(st->standardIcon(QStyle::SP_DialogDiscardButton));
    btorlesTobb_->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    bmmn_ = commandButton(p, "BMMN");
    bmentes_ = commandButton(p, "Bmentes");
    cburessor_ = check(p, "cburessor", QStringLiteral("Beszúráskor: üres sor"));
    cbdelete_ = check(p, "CBdelete", QStringLiteral("Ne legyen kérdés a törlésnél"));

    lkarakter_ = label(p, "Lkarakter", QStringLiteral("Karakterszám:"));
    setFontPoints(lkarakter_, 7);
    sordarab_ = label(p, "sordarab", QStringLiteral("0=0 betű"));
    szoveg_ = make<QTextEdit>(p, "szoveg");
    // Pasted text loses its formatting and arrives as plain characters.
    szoveg_->setAcceptRichText(false);
    // Tab moves the focus on and cannot put a tab character into the subtitle.
    szoveg_->setTabChangesFocus(true);
    szoveg_->setLineWrapMode(QTextEdit::NoWrap);
    // A centred text is laid out to the box's width, so the option itself
    // must not wrap either: a box line is a row of the subtitle.
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::NoWrap);
    // The option belongs to the document and not to single paragraphs, so text put in later is
    // centred too.
    szoveg_->document()->setDefaultTextOption(centred);
    QFont big = szoveg_->font();
    // A size in pixels does not change with the font resolution of the display, as one in points
    // would.
    big.setPixelSize(19);
    szoveg_->setFont(big);
    szoveg_->installEventFilter(this);

    lkarakter2_ = label(p, "Lkarakter2", QStringLiteral("Karakterszám:"));
    setFontPoints(lkarakter2_, 7);
    sordarab2_ = label(p, "sordarab2", QStringLiteral("0=0 betű"));
    szoveg2_ = make<QTextEdit>(p, "szoveg2");
    szoveg2_->setAcceptRichText(false);
    szoveg2_->setLineWrapMode(QTextEdit::NoWrap);
    szoveg2_->document()->setDefaultTextOption(centred);
    szoveg2_->setFont(big);

    cbhibaki_ = commandCheck(p, "CBhibaki");
    cburesne_ = check(p, "CBuresne", QStringLiteral("Üres sort ne mentsen ki"));
    cbfosortores_ = commandCheck(p, "CBfosortores");
    cbtobb_ = commandCheck(p, "Cbtobb");
    sebetu_ = make<QSpinBox>(p, "SEbetu");
    // The spin box clamps a value set outside this range to the nearer end: 5 becomes 10.
    sebetu_->setRange(10, 99);
    sebetu_->setValue(37);
    lbetu_ = label(p, "Lbetu", QStringLiteral("(0)"));
    cb3sor_ = commandCheck(p, "CB3sor");
    lsorszam3_ = label(p, "Lsor", QStringLiteral("(0)"));
    // The list type is spelled out because the braces hold pointers to different widget classes,
    // from which the compiler could not deduce one element type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbhibaki_, cburesne_, cbfosortores_, cbtobb_, cb3sor_,
                                         sebetu_, lbetu_, lsorszam3_, cburessor_, cbdelete_})
        setFontPoints(w, 8);

    for (const char* name : {"Bhangutanzo", "Bpont", "Bcsillag", "BOsszes", "Bkisbetu", "Bekezet",
                             "BUST", "BF", "Bl", "Bpontu", "Boh", "Bfelmp", "Blista"})
        setFontPoints(commandButton(p, name), 8);

    // A read-only box still receives keys and clicks, so kulonbseg_ is filtered along with the two
    // editable time boxes.
    kulonbseg_->installEventFilter(this);
    kezdes_->installEventFilter(this);
    befejezes_->installEventFilter(this);
}

}  // namespace melox::ui
