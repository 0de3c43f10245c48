/*
 * Builds and runs the subtitle editor's window. The constructor creates the controls, menus and
 * pop-ups once, and one of two layout functions then places them for the large or the small
 * arrangement. The session holds the document and the editor state, while `p_` is the working copy
 * of the current-line panel: a typical command fills it with `pullPanel`, calls an editing
 * function and gives the `Outcome` to `afterCommand`, which brings boxes, grid, buttons and focus
 * up to date. The window also observes the document, so changes made elsewhere reach the grid and
 * the panel, except that line changes are ignored while the document is quiet. Keys, wheel steps
 * and right clicks go through one event filter that sends them to the handler of the control
 * concerned.
 */
#include "ui/felirat.h"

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
#include "ui/foform.h"
#include "ui/grid_model.h"
#include "ui/info.h"
#include "ui/kereses.h"
#include "ui/leiras.h"
#include "ui/mentesmaskent.h"
#include "ui/qtext.h"
#include "ui/torlestobb.h"

namespace melox::ui {

namespace {

// Delphi-style colour numbers are 0x00BBGGRR.
QColor fromColourNumber(int n) {
    // The lowest byte is red, the reverse of the usual RRGGBB order, so the number is taken apart
    // from the bottom: 9988639 is 0x986A1F and gives red 31, green 106 and blue 152.
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

// Window opacity out of 255 while `atlatszo_` is ticked: 210 / 255 is about 0.82.
constexpr int kAlpha = 210;
// The menu bar is placed by hand, so `client_` starts this far down and is this much lower than
// the window. The places in both layouts count from the top of `client_`, not of the window.
constexpr int kMenuHeight = 22;
// Serves as both the default and the minimum height of a grid row.
constexpr int kRowHeight = 18;
// Used by `frameHeight` as long as the window has no frame that can be measured.
constexpr int kFrameGuess = 30;
constexpr int kFrameSides =
    4;  // left and right border together  // title bar and borders before the window system tells

// The parent owns the new widget and deletes it. The object name is more than a label:
// `placeGroupContents` finds controls by it, so a renamed control also has to be renamed in
// `kGroupPlaces`.
template <class W>
W* make(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = make<QLabel>(parent, name);
    l->setText(text);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text,
                    const QString& hint = {}) {
    auto* b = make<QPushButton>(parent, name);
    b->setText(text);
    if (!hint.isEmpty()) b->setToolTip(hint);
    // Tab reaches the button but a click leaves the focus where it was, so pressing a button does
    // not by itself take the caret out of the box being edited.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QCheckBox* check(QWidget* parent, const char* name, const QString& text) {
    auto* c = make<QCheckBox>(parent, name);
    c->setText(text);
    return c;
}

// The default limit is QLineEdit's own, so a box made without one behaves like an ordinary line
// edit.
QLineEdit* box(QWidget* parent, const char* name, int maxLength = 32767) {
    auto* e = make<QLineEdit>(parent, name);
    e->setMaxLength(maxLength);
    return e;
}

// The action belongs to the menu. An empty shortcut is not set, so pop-up items made without one
// claim no key.
QAction* item(QMenu* menu, const char* name, const QString& text,
              const QKeySequence& shortcut = {}) {
    auto* a = menu->addAction(text);
    a->setObjectName(QString::fromUtf8(name));
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    return a;
}

// A disabled item with a dashed caption in place of a toolkit separator. The leading dash has a
// use: `afterLoad` skips items whose text starts with it when it switches the grid's menu on, so
// another caption here would make the line selectable.
QAction* separator(QMenu* menu, const char* name) {
    auto* a = menu->addAction(QStringLiteral("-----------------------------------------------"));
    a->setObjectName(QString::fromUtf8(name));
    a->setEnabled(false);
    return a;
}

/// The screen without its panels and taskbars.
QRect availableArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the result is a null rectangle, which both layout functions replace
    // by the whole screen size they are given.
    return screen ? screen->availableGeometry() : QRect();
}

void setFontPoints(QWidget* w, int points) {
    // Works on a copy of the widget's present font, so family and weight stay and only the size
    // changes.
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

/// Shows a value the program wrote. The box keeps its caret and selection
/// unless the text really changes: the key filters read the caret, so a box
/// refreshed after every key would only ever be edited at its end.
void setBoxText(QLineEdit* box, const QString& text) {
    if (box->text() == text) return;
    // A value the program writes is shown whole even past the typing limit.
    if (text.size() > box->maxLength()) box->setMaxLength(static_cast<int>(text.size()));
    // QLineEdit puts the caret at the end after this, which is why the equal case returns earlier.
    box->setText(text);
}

/// The typing limit of a value box; a value already longer stays whole.
void setBoxLimit(QLineEdit* box, int maxLength) {
    // Lowering the limit of a QLineEdit cuts off what no longer fits. With 12 characters in the
    // box and a new limit of 6, the limit set here is 12 and the value survives.
    box->setMaxLength(std::max<int>(maxLength, static_cast<int>(box->text().size())));
}

Text boxText(const QTextEdit* e) {
    return fromQString(e->toPlainText());
}

}  // namespace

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
    // Made before the controls because `buildControls` hands it to the grid. It reads the
    // session's document directly and is deleted with the window.
    model_ = new GridModel(s.doc, this);

    // The order is binding: `buildPanel` fills the `gb1_` that `buildControls` makes,
    // `buildPopups` connects buttons made by `buildPanel`, and `watchShortcuts` goes through the
    // children that exist when it is called.
    buildControls();
    buildPanel();
    buildMenus();
    buildPopups();
    watchShortcuts();

    torlesTobb_ = new TTorlesTobb(s, this);
    // The two hooks let the window arrange its columns before a load and take in the result after
    // it. They hold `this`, so they must be cleared before the window is gone; the destructor does
    // that.
    app_.beforeLoad = [this](LoadTarget t) { beforeLoad(t); };
    app_.afterLoad = [this](LoadTarget t, const LoadResult& r) { afterLoad(t, r); };

    // From here on the document calls back into the window, and the callbacks use the grid, the
    // panel boxes and the model, so this has to stand after the build steps.
    s.doc.setObserver(this);
    app_.interaction().setProgressBar(fszazalek_);
    qApp->installEventFilter(this);  // the mouse wheel, anywhere in the program

    timer_ = new QTimer(this);
    timer_->setInterval(100);
    connect(timer_, &QTimer::timeout, this, &TFelirat::timerTick);
    timer_->start();
    // One tick by hand fills the clock at once, without waiting for the first timeout.
    timerTick();

    // Without a primary screen the size of the large layout's own screen is assumed, so that a
    // layout can still be computed.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                          : QSize(1024, 768);
    // Any stored value other than "1024x768" leads to the small layout.
    if (app_.state().screenLayout == QStringLiteral("1024x768"))
        applyLargeLayout(screen, availableArea());
    else
        applySmallLayout(screen, availableArea());
    showLayoutItems();
    // The window starts without a document: notices are silenced, the remembered mode is emptied
    // so that no earlier "Time" lingers, and `noDocumentSettings` switches input off. It comes
    // after the layout because it ends by showing the state in the finished controls.
    s.doc.setQuiet(true);
    s.editor.rememberedMode.clear();
    noDocumentSettings();
}

// Takes back what the constructor registered with objects the window does not own. The document,
// the interaction object and the app's two hooks would otherwise still point at a window that is
// gone.
TFelirat::~TFelirat() {
    qApp->removeEventFilter(this);
    Session& s = app_.session();
    s.doc.setObserver(nullptr);
    app_.interaction().setProgressBar(nullptr);
    app_.beforeLoad = nullptr;
    app_.afterLoad = nullptr;
}

// Creates what stands outside the current-line panel and connects it. `gb1_` is only made here as
// an empty container; `buildPanel` fills it.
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
    // The places given inside the two group boxes equal the large layout's column in
    // `kGroupPlaces`. Whichever layout the constructor applies writes over them, so a change made
    // here alone has no lasting effect.
    label(gbBeallitas_, "Lbeosztas", QStringLiteral("Beosztás:"))->setGeometry(8, 22, 70, 20);
    beosztas_ = make<QComboBox>(gbBeallitas_, "beosztas");
    beosztas_->addItems({QStringLiteral("Frame"), QStringLiteral("Time")});
    beosztas_->setGeometry(80, 20, 100, 22);
    label(gbBeallitas_, "Lfps", QStringLiteral("FPS:"))->setGeometry(8, 50, 70, 20);
    cbFps_ = make<QComboBox>(gbBeallitas_, "cbFps");
    cbFps_->addItems({QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("23,976"),
                      QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("29,976"),
                      QStringLiteral("30")});
    cbFps_->setGeometry(80, 48, 100, 22);
    batvaltas_ = button(gbBeallitas_, "Batvaltas", QStringLiteral("Átváltás"));
    batvaltas_->setGeometry(8, 78, 172, 24);
    bfps_ = button(gbBeallitas_, "BFPS", QStringLiteral("FPS érték AVI-ból"));
    bfps_->setGeometry(8, 106, 172, 24);

    gbTevekenyseg_ = make<QGroupBox>(client_, "GbTevekenyseg");
    gbTevekenyseg_->setTitle(QStringLiteral("Tevékenységek"));
    label(gbTevekenyseg_, "Lmodositas", QStringLiteral("Módosítás:"))->setGeometry(8, 20, 80, 18);
    cbPM_ = make<QComboBox>(gbTevekenyseg_, "CbPM");
    cbPM_->addItems({QStringLiteral("+"), QStringLiteral("-")});
    cbPM_->setGeometry(8, 40, 40, 22);
    // Starts with the limit of the session's present mode; `showState` changes it later together
    // with the limits of the start and end boxes.
    emodositas_ = box(gbTevekenyseg_, "Emodositas", app_.session().editor.valueMaxLength);
    emodositas_->setGeometry(52, 40, 92, 22);
    bmodok_ = button(gbTevekenyseg_, "Bmodok", QStringLiteral("Ok"));
    bmodok_->setGeometry(148, 40, 36, 22);
    breszletes_ = button(gbTevekenyseg_, "Breszletes", QStringLiteral("Részletes>>>"));
    breszletes_->setGeometry(8, 66, 176, 22);
    label(gbTevekenyseg_, "Lkereses", QStringLiteral("Keresés:"))->setGeometry(8, 92, 80, 18);
    ekereses_ = box(gbTevekenyseg_, "Ekereses");
    ekereses_->setGeometry(8, 110, 176, 22);
    bkeresok_ = button(gbTevekenyseg_, "Bkeresok", QStringLiteral("Keresés indítása"));
    bkeresok_->setGeometry(8, 134, 110, 22);
    bkreszletes_ = button(gbTevekenyseg_, "BKreszletes", QStringLiteral("Részletes>>>"));
    bkreszletes_->setGeometry(120, 134, 64, 22);
    cbugras_ = check(gbTevekenyseg_, "CBugras", QStringLiteral("Ugrás a szóra"));
    cbugras_->setGeometry(8, 156, 176, 18);
    cbsortores_ =
        check(gbTevekenyseg_, "CBsortores", QStringLiteral("Sortörés figyelmen kívül hagyása"));
    cbsortores_->setGeometry(8, 172, 180, 18);

    atlatszo_ = check(client_, "atlatszo", QStringLiteral("Átlátszódás"));
    lugras_ = label(client_, "Lugras", QStringLiteral("Ugrás erre a sorra:"));
    eugras_ = box(client_, "Eugras", 8);
    bugras_ = button(client_, "Bugras", QStringLiteral("Ok"));
    cbki_ = check(client_, "Cbki", QStringLiteral("Kilépésnél: nincs kérdés"));
    bvissza_ = button(client_, "Bvissza", QStringLiteral("Vissza a főmenübe"));
    bki_ = button(client_, "Bki", QStringLiteral("Kilépés"));

    // The order is a contract, because `leftSmall_` is addressed by index elsewhere: 0 to 2 follow
    // the "Time" mode, 3 comes on when a load brought lines, and 4 and 5 come on in
    // `postLoadSettings`. The captions below must keep the same order.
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
    // Both belong to the second text column: `beforeLoad` shows them for a second subtitle and
    // hides them again for a main one.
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
    // Whole rows are selected as long as there is one text. `beforeLoad` changes to single cells
    // for two texts, and `selectCurrentRow` asks for the present setting before it selects.
    racs_->setSelectionBehavior(QAbstractItemView::SelectRows);
    racs_->setTabKeyNavigation(true);
    racs_->setShowGrid(true);
    racs_->setWordWrap(false);
    racs_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only a starting value: `scrollBarRule` switches the vertical bar by the number of rows. The
    // horizontal one stays off, so the column widths must fit the grid.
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
    // With two texts `beforeLoad` narrows the first column from 510 to 254, so that both together
    // take 508, about the room that one had.
    racs_->setColumnWidth(GridModel::Szoveg2, 254);
    racs_->setColumnHidden(GridModel::Szoveg2, true);
    racs_->setAutoFillBackground(true);
    // Keys arrive at the table itself but mouse buttons at its viewport, and `eventFilter` looks
    // for both.
    racs_->installEventFilter(this);
    racs_->viewport()->installEventFilter(this);

    connect(racs_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // `selectCurrentRow` raises the flag while it moves the selection itself. Without
                // the check, its own move would come back here and the grid and the document would
                // keep answering each other.
                if (syncingGrid_ || !current.isValid()) return;
                Document& doc = app_.session().doc;
                // Grid rows count from 0 and document positions from 1, so a click on row 4 asks
                // for position 5.
                const auto pos = static_cast<size_t>(current.row()) + 1;
                // A row past the last line does not move the document; `selectCurrentRow` then
                // puts the selection back on the line that is current. An equal position is left
                // alone, so no needless move is reported.
                if (pos <= doc.lineCount() && pos != doc.position()) doc.setPosition(pos);
                selectCurrentRow();
            });

    gb1_ = make<QWidget>(client_, "GB1");
    gb12_ = make<QGroupBox>(client_, "GB12");
    // Takes the place of `gb1_` in the entry mode "2cd1cd"; see `activate`.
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
    // One handler serves both boxes: it copies both ticks before `hiddenOptionClicked` works on
    // the state, then shows what that call left. It hangs on `clicked`, which a tick set by the
    // program does not emit, so `showState` cannot start it again.
    auto hidden = [this] {
        Session& s = app_.session();
        s.editor.cbnChecked = cbn_->isChecked();
        s.editor.cbuChecked = cbu_->isChecked();
        hiddenOptionClicked(s);
        showState();
    };
    connect(cbn_, &QCheckBox::clicked, this, hidden);
    connect(cbu_, &QCheckBox::clicked, this, hidden);
    // Only stores the choice in the state. `showState` blocks the signals of both combo boxes
    // while it sets them, so a value shown by the program does not travel back through these two
    // handlers.
    connect(beosztas_, &QComboBox::currentTextChanged, this,
            [this](const QString& mode) { app_.session().editor.beosztas = fromQString(mode); });
    connect(cbFps_, &QComboBox::currentTextChanged, this,
            [this](const QString& fps) { app_.session().editor.cbFps = fromQString(fps); });
    // `textEdited` comes from the user's typing only, not from `setText`, so values written by the
    // program are not stored a second time.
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

// Creates the contents of `gb1_`. The labels and boxes on the left, the four icon buttons and the
// clean-up buttons get their final places here, the same in both layouts; the text boxes, the save
// buttons and the option boxes are placed by `placePanel`, which knows how much width is missing.
void TFelirat::buildPanel() {
    QWidget* p = gb1_;
    lsor_ = label(p, "Lsor1", QStringLiteral("Sor:"));
    lsor_->setGeometry(8, 6, 60, 20);
    esorszam_ = box(p, "Esorszam", 8);
    esorszam_->setReadOnly(true);
    esorszam_->setGeometry(80, 4, 70, 22);
    lkezdes_ = label(p, "Lkezdes", QStringLiteral("Kezdés:"));
    lkezdes_->setGeometry(8, 32, 70, 20);
    // Twelve characters hold a time such as 00:00:01,000. `showState` puts the limit of the
    // document mode on this box, the end box and `emodositas_` when that limit changes.
    kezdes_ = box(p, "kezdes", 12);
    kezdes_->setGeometry(80, 30, 110, 22);
    lkulonbseg_ = label(p, "Lkulonbseg", QStringLiteral("Különbség:"));
    lkulonbseg_->setGeometry(8, 58, 70, 20);
    kulonbseg_ = box(p, "kulonbseg", 13);
    // The box shows a computed value: Tab passes it by, and a mouse press on it is turned into
    // focus for `befejezes_` by `eventFilter`.
    kulonbseg_->setFocusPolicy(Qt::ClickFocus);
    kulonbseg_->setReadOnly(true);
    kulonbseg_->setGeometry(80, 56, 110, 22);
    lbefejezes_ = label(p, "Lbefejezes", QStringLiteral("Befejezés:"));
    lbefejezes_->setGeometry(8, 84, 70, 20);
    befejezes_ = box(p, "befejezes", 12);
    befejezes_->setGeometry(80, 82, 110, 22);
    bertek_ = button(p, "Bertek", QStringLiteral("Értékek beállítása"));
    bertek_->setGeometry(8, 108, 182, 24);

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
    // Four buttons 38 wide in steps of 42, at 200, 242, 284 and 326. The last ends at 364, just
    // inside the right edge of the unsqueezed save buttons below, which is 366.
    int x = 200;
    for (QPushButton* b : {bbeszuras_, belemoge_, btorles_, btorlesTobb_}) {
        b->setGeometry(x, 4, 38, 24);
        x += 42;
    }
    bmmn_ = button(p, "BMMN", QStringLiteral("Mentés Más Néven"),
                   QStringLiteral("A feliratot egy másik néven itt elmenthetjük"));
    bmmn_->setGeometry(200, 32, 166, 26);
    bmentes_ = button(p, "Bmentes", QStringLiteral("Mentés"),
                      QStringLiteral("A feliratot itt elmenthetjük"));
    bmentes_->setGeometry(200, 62, 166, 26);
    cburessor_ = check(p, "cburessor", QStringLiteral("Beszúráskor: üres sor"));
    cburessor_->setGeometry(200, 92, 170, 18);
    cbdelete_ = check(p, "CBdelete", QStringLiteral("Ne legyen kérdés a törlésnél"));
    cbdelete_->setGeometry(200, 112, 170, 18);

    lkarakter_ = label(p, "Lkarakter", QStringLiteral("Karakterszám:"));
    setFontPoints(lkarakter_, 7);
    sordarab_ = label(p, "sordarab", QStringLiteral("0=0 betű"));
    szoveg_ = make<QTextEdit>(p, "szoveg");
    // Only plain text goes back to the document, so formatting that came with a paste would be
    // shown and then lost.
    szoveg_->setAcceptRichText(false);
    // Tab moves on to the next control and so cannot put a tab character into a subtitle line.
    szoveg_->setTabChangesFocus(true);
    // Without wrapping, a row in the box is a row of the stored text and not an effect of the
    // box's width.
    szoveg_->setLineWrapMode(QTextEdit::NoWrap);
    szoveg_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    QFont big = szoveg_->font();
    // Given in pixels, so the rows keep their height in a box of fixed height, whatever scale the
    // system uses for point sizes.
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
    // The run of blanks in the caption is measured: `placeLetterLimitRow` counts it to find the
    // room for `sebetu_`. Another number of blanks, or another first word, moves or resizes that
    // box.
    cbtobb_ = check(p, "Cbtobb", QStringLiteral("Színezés             betű felett"));
    sebetu_ = make<QSpinBox>(p, "SEbetu");
    // Two digits at most, so that the value fits into the gap of the caption.
    sebetu_->setRange(10, 99);
    sebetu_->setValue(37);
    lbetu_ = label(p, "Lbetu", QStringLiteral("(0)"));
    cb3sor_ = check(p, "CB3sor", QStringLiteral("Színezés 2 sor felett"));
    lsorszam3_ = label(p, "Lsor", QStringLiteral("(0)"));
    // The counters stay hidden, yet `showCounters` and the layouts keep setting their text and
    // place.
    lbetu_->hide();
    lsorszam3_->hide();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cbhibaki_, cburesne_, cbfosortores_, cbtobb_, cb3sor_,
                                         sebetu_, lbetu_, lsorszam3_, cburessor_, cbdelete_})
        setFontPoints(w, 8);

    // Names and captions are matched by index, so both lists must keep the same order and the
    // loop's count of 13.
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
        // Seven buttons to a row, 52 apart. Button 8 is column 1 of row 1 and stands at x = 60, y
        // = 160. The seventh column ends at 370, left of the text column at 376, and the second
        // row ends at 181 in a panel 184 high.
        b->setGeometry(8 + (i % 7) * 52, 138 + (i / 7) * 22, 50, 21);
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
    // The two ticks for inserting and deleting live in `p_`, because the line commands get them
    // with the panel. The ones below go to the editor state or straight to the document.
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

// Builds the menu bar. Each action belongs to its menu and is also added to the window:
// `eventFilter` searches the window's own action list, so an action left out there could lose its
// shortcut to the box that has the focus.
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
    // Stays off until `afterLoad` has taken in a second subtitle that brought lines.
    mentesMF_->setEnabled(false);
    visszaFomenu_ = item(mFile_, "VisszaaFomenube1", QStringLiteral("Vissza a Főmenübe"));
    kilepes_ = item(mFile_, "Kilepes1", QStringLiteral("Kilépés"), QKeySequence(Qt::Key_Escape));

    mKereses_ = menu_->addMenu(QStringLiteral("Keresés"));
    mKereses_->setObjectName(QStringLiteral("Kereses1"));
    // Kept in one list because the three are switched together: off without a document, on again
    // in `afterOpenSettings` and when a new subtitle is started.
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
    // The app may have no such window to give; then the item does nothing.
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

// Builds the pop-up menus of the grid, of the insert and delete buttons and of the second column.
// Actions kept in members are those that other methods switch on and off; the rest are only needed
// here for their connections.
void TFelirat::buildPopups() {
    racsPM_ = new QMenu(this);
    racsPM_->setObjectName(QStringLiteral("RacsPM"));
    racsFormat_ << item(racsPM_, "Dolt1", QStringLiteral("Dőlt"))
                << item(racsPM_, "Dolt2fajta1", QStringLiteral("Dőlt /2.fajta/"))
                << item(racsPM_, "Vastagitott1", QStringLiteral("Vastagított"))
                << item(racsPM_, "Alahuzott1", QStringLiteral("Aláhúzott"))
                << item(racsPM_, "Mindenformazaseltavolitasa1",
                        QStringLiteral("Minden formázás eltávolítása"));
    // The last entry removes formatting and is a plain command, so it gets no check mark. Another
    // entry added behind it would become the one without a mark.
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

    // The items of the button's menu and of the grid's menu share their handlers, so both ways do
    // the same to the current line.
    connect(pmsorele, &QAction::triggered, this, &TFelirat::pmsoreleClick);
    connect(soreleRacs_, &QAction::triggered, this, &TFelirat::pmsoreleClick);
    connect(pmsormoge, &QAction::triggered, this, &TFelirat::pmsormogeClick);
    connect(sormogeRacs_, &QAction::triggered, this, &TFelirat::pmsormogeClick);
    connect(sor5mogeRacs_, &QAction::triggered, this, &TFelirat::sor5mogeRacsClick);
    connect(sortorlesRacs_, &QAction::triggered, this, &TFelirat::btorlesClick);
    // The grid's own "Több sor törlése" opens the same window as the button's menu.
    connect(tobbsortorlesRacs_, &QAction::triggered, this, &TFelirat::btobbsorClick);
    connect(btobbsor, &QAction::triggered, this, &TFelirat::btobbsorClick);
    // The menu opens on the press, not on the release. The open pop-up then takes the mouse, the
    // button would miss the release and stay drawn as pressed, so it is raised by hand first. The
    // menu's later end is not waited for.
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

// ---------------------------------------------------------------------------
// State <-> controls

void TFelirat::pullPanel() {
    // Reads the boxes into `p_`, the copy the editing functions work on. A command that works on
    // the panel calls this first; otherwise `afterCommand` would push the older copy back over
    // what the user has typed.
    p_.kezdes = fromQString(kezdes_->text());
    p_.befejezes = fromQString(befejezes_->text());
    p_.szoveg = boxText(szoveg_);
    p_.szovegCaret = szoveg_->textCursor().position();
    p_.szoveg2 = boxText(szoveg2_);
    p_.eugras = fromQString(eugras_->text());
    p_.cburessor = cburessor_->isChecked();
    p_.cbdelete = cbdelete_->isChecked();
    app_.session().editor.emodositas = fromQString(emodositas_->text());
}

// Writes `p_` into the boxes. The editable ones are written only where their text differs, because
// setting a text moves the caret, and this runs after single keys too.
void TFelirat::pushPanel() {
    setBoxText(kezdes_, toQString(p_.kezdes));
    setBoxText(befejezes_, toQString(p_.befejezes));
    kulonbseg_->setText(toQString(p_.kulonbseg));
    QPalette pal = kulonbseg_->palette();
    // Red and white are set; with any other value the box keeps the colour it has.
    if (p_.kulonbsegColour == BoxColour::Red)
        pal.setColor(QPalette::Base, Qt::red);
    else if (p_.kulonbsegColour == BoxColour::White)
        pal.setColor(QPalette::Base, Qt::white);
    kulonbseg_->setPalette(pal);
    const QString sz = toQString(p_.szoveg);
    if (szoveg_->toPlainText() != sz) {
        szoveg_->setPlainText(sz);
        QTextCursor c = szoveg_->textCursor();
        // The remembered caret may lie past the end of the new text, and a text cursor refuses
        // such a position. With caret 12 and a text of 5 characters it goes to 5.
        c.setPosition(std::min<int>(p_.szovegCaret, static_cast<int>(sz.size())));
        szoveg_->setTextCursor(c);
        szoveg_->ensureCursorVisible();
    }
    const QString sz2 = toQString(p_.szoveg2);
    if (szoveg2_->toPlainText() != sz2) szoveg2_->setPlainText(sz2);
    const QString ug = toQString(p_.eugras);
    if (eugras_->text() != ug) eugras_->setText(ug);
    // The flags in `p_` decide here. Enabling one of these buttons directly lasts only until the
    // next push, so code that wants a lasting change must set the flag.
    btorles_->setEnabled(p_.btorlesEnabled);
    sortorlesRacs_->setEnabled(p_.btorlesEnabled);
    belemoge_->setEnabled(p_.belemogeEnabled);
    btorlesTobb_->setEnabled(p_.btorlesTobbEnabled);
    masikFeliratBeolvasasa_->setEnabled(p_.masikFeliratEnabled);
}

// Shows the session's editor state in the controls: the save and value buttons, the file name, the
// mode and rate boxes and the ticks. Like the flags in `p_`, the state decides, and a button
// enabled by hand against it is switched back here.
void TFelirat::showState() {
    const Session& s = app_.session();
    const EditorState& e = s.editor;
    bmentes_->setEnabled(e.modified);
    mentes1_->setEnabled(e.modified);
    bertek_->setEnabled(e.bertekEnabled);
    mentM1_->setEnabled(e.mentM1Enabled);
    const QString name = toQString(e.efilenev);
    if (efilenev_->text() != name) efilenev_->setText(name);
    {
        // A combo box without an edit line takes only texts from its list: `setCurrentText` picks
        // the matching entry and changes nothing when there is none.
        const QSignalBlocker b(beosztas_);
        beosztas_->setCurrentText(toQString(e.beosztas));
    }
    {
        const QSignalBlocker b(cbFps_);
        cbFps_->setCurrentText(toQString(e.cbFps));
    }
    setBoxText(emodositas_, toQString(e.emodositas));
    // Setting a limit moves the caret to the end, so the limits are set when
    // the document mode sets them, never after a key.
    if (boxLimit_ != e.valueMaxLength) {
        // Remembered so that later calls in the same mode leave the limits, and with them the
        // carets, alone.
        boxLimit_ = e.valueMaxLength;
        for (QLineEdit* b : {emodositas_, kezdes_, befejezes_}) setBoxLimit(b, boxLimit_);
    }
    {
        // The handlers of `cbki_`, `cbhibaki_` and `cburesne_` write into the very state being
        // shown here, so their signals are blocked until the end of these braces.
        const QSignalBlocker b1(cbki_), b2(cbhibaki_), b3(cburesne_), b4(cbn_), b5(cbu_);
        cbki_->setChecked(e.cbkiChecked);
        cbhibaki_->setChecked(e.hibakiChecked);
        cburesne_->setChecked(e.uresneChecked);
        cbn_->setChecked(e.cbnChecked);
        cbu_->setChecked(e.cbuChecked);
    }
}

// Writes the letters of each row and their sum; "|" in the stored text ends a row and is not a
// letter. "ab|cde" gives "2+3=5 betű", "abc" gives "3 betű", and a closing bar counts as one more
// empty row: "ab|" gives "2+0=2 betű". For an empty text `emptyBox` chooses between the two
// wordings.
void TFelirat::setLetterCounter(QLabel* l, TextView stored, bool emptyBox) {
    if (stored.empty()) {
        l->setText(emptyBox ? QStringLiteral("0=0 betű") : QStringLiteral("0 betű"));
        return;
    }
    QStringList rows;
    size_t breaks = 0;
    size_t start = 0;
    // Runs one step past the last character, so that the last row is closed although no bar
    // follows it.
    for (size_t i = 0; i <= stored.size(); ++i) {
        if (i == stored.size() || stored[i] == u'|') {
            rows << QString::number(i - start);
            start = i + 1;
            if (i < stored.size()) ++breaks;
        }
    }
    const size_t letters = stored.size() - breaks;
    l->setText(rows.size() == 1 ? QStringLiteral("%1 betű").arg(letters)
                                : QStringLiteral("%1=%2 betű").arg(rows.join(u'+')).arg(letters));
}

// Makes the grid follow the document's position. `shownRow_` is the position shown last, counted
// from 1, with 0 for none; the old and the new row are both touched so that each is drawn in its
// new role.
void TFelirat::selectCurrentRow() {
    const Document& doc = app_.session().doc;
    if (shownRow_ != 0) model_->touch(shownRow_);
    shownRow_ = doc.position();
    // A position the model has no row for leaves the selection as it is.
    if (!doc.hasCurrent() || doc.position() > static_cast<size_t>(model_->rowCount())) return;
    model_->touch(shownRow_);
    const int row = static_cast<int>(doc.position()) - 1;
    // When the grid already stands there, for instance after a click, nothing is selected or
    // scrolled again.
    if (racs_->currentIndex().row() == row) return;
    syncingGrid_ = true;
    // Keeps the column the user was in. Without a current cell the column is -1, and the first one
    // is taken.
    const int column = std::max(racs_->currentIndex().column(), 0);
    // `NoUpdate` adds nothing to the flags, so with cell selection just the one cell is marked;
    // with row selection `Rows` widens it to the whole line.
    racs_->selectionModel()->setCurrentIndex(
        model_->index(row, column), QItemSelectionModel::ClearAndSelect |
                                        (racs_->selectionBehavior() == QAbstractItemView::SelectRows
                                             ? QItemSelectionModel::Rows
                                             : QItemSelectionModel::NoUpdate));
    racs_->scrollTo(model_->index(row, column));
    syncingGrid_ = false;
}

// Carries out the focus an editing function asked for. `Keep` leaves the focus alone, which
// ordinary typing relies on.
void TFelirat::applyFocus(Focus f) {
    switch (f) {
        case Focus::Keep:
            break;
        case Focus::Grid:
            racs_->setFocus();
            break;
        case Focus::Szoveg:
            szoveg_->setFocus();
            break;
        case Focus::Kezdes:
            kezdes_->setFocus();
            break;
        case Focus::Befejezes:
            befejezes_->setFocus();
            break;
        case Focus::Bertek:
            bertek_->setFocus();
            break;
    }
}

// The common end of the commands: panel, grid, scroll bar, buttons and focus are brought up to
// date from `p_` and the session. It does not read the current line again, so a caller whose
// command leaves `p_` out of date calls `refreshCurrentLine` first.
void TFelirat::afterCommand(const Outcome& o) {
    Session& s = app_.session();
    pushPanel();
    if (o.postLoad) {
        // The first line of an empty document: the line controls come on as
        // after a load, but the new line is still unsaved.
        const bool modified = s.editor.modified;
        postLoadSettings();
        // `postLoadSettings` clears the mark and shows it cleared. Putting it back here lets the
        // `showState` further down switch the save button on again.
        s.editor.modified = modified;
    }
    if (o.showCounters) showCounters();
    model_->touch(s.doc.position());
    selectCurrentRow();
    scrollBarRule();
    showState();
    esorszam_->setText(s.doc.hasCurrent() ? QString::number(s.doc.position()) : QString());
    // Comes last because a disabled control cannot take the focus, and the steps above may only
    // now have enabled it.
    applyFocus(o.focus);
}

// ---------------------------------------------------------------------------
// Document notifications

void TFelirat::documentChanged(const Change& change) {
    // Called by the document after a change or a move. With `rb1_` and `cbracs_` ticked, a move to
    // another line also hands the focus to the text box, provided that it is enabled.
    Session& s = app_.session();
    // `refreshCurrentLine` makes the document quiet while it works, so what it does there cannot
    // come back as a notice and start it again.
    if (s.doc.quiet()) return;
    // A bulk change may concern many lines, so the whole grid is drawn anew and not just one row.
    if (change.bulk) model_->touchAll();
    refreshCurrentLine();
    selectCurrentRow();
    // Format checkmarks of the grid menu come with the format commands.
    if (rb1_->isChecked() && cbracs_->isChecked() && (change.what & kMoved) && szoveg_->isEnabled())
        szoveg_->setFocus();
}

// Widens the number column to the largest of three: the designed 44, the heading with 12 pixels of
// margin, and the highest row number with 10. An empty document is measured as if it had one row.
void TFelirat::sizeNumberColumn() {
    const QFontMetrics head(racs_->horizontalHeader()->font());
    const QFontMetrics cell(racs_->font());
    const QString largest = QString::number(std::max<size_t>(app_.session().doc.rowCount(), 1));
    const int width = std::max({44, head.horizontalAdvance(QStringLiteral("Sorszám")) + 12,
                                cell.horizontalAdvance(largest) + 10});
    if (racs_->columnWidth(GridModel::Sorszam) != width)
        racs_->setColumnWidth(GridModel::Sorszam, width);
}

// For changes in the number or order of rows. After the model's reset the grid has no current cell
// and the old row numbers mean nothing, so `shownRow_` goes to 0 before `selectCurrentRow`;
// otherwise that would touch a row that may no longer exist.
void TFelirat::structureChanged() {
    sizeNumberColumn();
    model_->reset();
    shownRow_ = 0;
    selectCurrentRow();
    scrollBarRule();
}

// Stops the grid's painting during a long run of changes. It must be followed by `bulkEnded`, or
// the grid stays frozen.
void TFelirat::bulkBegan() {
    racs_->setUpdatesEnabled(false);
}

// Painting is allowed again first, and then the whole grid is marked, so that what changed in
// between is drawn in one go.
void TFelirat::bulkEnded() {
    racs_->setUpdatesEnabled(true);
    model_->touchAll();
}

// Holds one caret position for the matching `restoreCaret`; a second save replaces the first.
void TFelirat::saveCaret() {
    savedCaret_ = szoveg_->textCursor().position();
}

void TFelirat::restoreCaret() {
    // -1 means that nothing is saved, so a restore without a save, or a second one after it, does
    // nothing.
    if (savedCaret_ < 0) return;
    QTextCursor c = szoveg_->textCursor();
    // The text may have become shorter since the save; the caret then goes to its end.
    c.setPosition(std::min(savedCaret_, static_cast<int>(szoveg_->toPlainText().size())));
    szoveg_->setTextCursor(c);
    savedCaret_ = -1;
}

void TFelirat::showCounters() {
    const Document& doc = app_.session().doc;
    lbetu_->setText(QStringLiteral("(%1)").arg(doc.betu38Count()));
    lsorszam3_->setText(QStringLiteral("(%1)").arg(doc.sor3Count()));
}

// Loads the panel anew from the document's current line. Whatever the boxes hold is replaced, so
// text the user has typed must have been stored before this is called.
void TFelirat::refreshCurrentLine() {
    Session& s = app_.session();
    Document& doc = s.doc;
    doc.setQuiet(true);
    // Tells `showCurrentLine` whether the second text is on display too.
    p_.szoveg2Shown = !racs_->isColumnHidden(GridModel::Szoveg2);
    if (doc.hasCurrent() && doc.position() <= doc.rowCount()) {
        showCurrentLine(s, p_);
    } else {
        // With no current line, or a position past the rows, the old values are emptied;
        // `pushPanel` would otherwise show the previous line again.
        p_.kezdes.clear();
        p_.befejezes.clear();
        p_.kulonbseg.clear();
        p_.szoveg.clear();
        p_.szoveg2.clear();
    }
    p_.szovegCaret = 0;
    // The box is refilled from scratch, so its caret goes to the start.
    szoveg_->clear();
    pushPanel();
    // An empty document has no line to show: its boxes stay as the
    // no-document settings left them.
    if (doc.hasCurrent()) {
        kezdes_->setEnabled(true);
        befejezes_->setEnabled(true);
        kulonbseg_->setEnabled(true);
    }
    // An empty document has no field to read, so the counter gets an empty text and shows "0=0
    // betű".
    const TextView text = doc.hasCurrent() ? doc.read(Field::Szoveg) : TextView{};
    setLetterCounter(sordarab_, text, true);
    if (p_.szoveg2Shown)
        setLetterCounter(sordarab2_, doc.hasCurrent() ? doc.read(Field::Szoveg2) : TextView{},
                         true);
    esorszam_->setText(doc.hasCurrent() ? QString::number(doc.position()) : QString());
    // Notices are switched on here whatever they were at the start. A caller that needs the
    // document quiet after this call has to silence it again.
    doc.setQuiet(false);
}

// ---------------------------------------------------------------------------
// Settings

void TFelirat::noDocumentSettings() {
    // Brings the window into its state without a document: input is disabled, and the state and
    // the boxes are emptied.
    Session& s = app_.session();
    for (QWidget* w : std::initializer_list<QWidget*>{
             beosztas_,    bfps_,        batvaltas_, emodositas_, bmodok_, bbeszuras_, belemoge_,
             btorlesTobb_, btorles_,     bertek_,    bmentes_,    bmmn_,   ekereses_,  bkeresok_,
             breszletes_,  bkreszletes_, rb1_,       cburessor_,  kezdes_, befejezes_, kulonbseg_,
             esorszam_,    cbtobb_,      cb3sor_,    sebetu_,     szoveg_})
        w->setEnabled(false);
    // Without a document nothing may take input: a text typed here would be
    // lost by the next save, which has no line to put it in.
    for (QPushButton* b : leftSmall_) b->setEnabled(false);  // 1-2, 2-2, 2-1, G, ÖV, ÖV-
    for (QPushButton* b : cleanup_) b->setEnabled(false);
    for (QAction* a : keresesItems_) a->setEnabled(false);
    for (QAction* a : racsPM_->actions()) a->setEnabled(false);
    masikFeliratBeolvasasa_->setEnabled(false);
    mentM1_->setEnabled(false);
    // The save, value and rename controls take their enabled state from these flags in
    // `showState`, so switching the widgets off above would not be enough.
    s.editor.modified = false;
    s.editor.bertekEnabled = false;
    s.editor.mentM1Enabled = false;
    s.editor.efilenev.clear();
    // The copies in `p_` are emptied together with the boxes, or the `pushPanel` below would write
    // the old line back.
    p_.kezdes.clear();
    p_.befejezes.clear();
    p_.kulonbseg.clear();
    p_.szoveg.clear();
    p_.btorlesEnabled = p_.belemogeEnabled = p_.btorlesTobbEnabled = false;
    p_.masikFeliratEnabled = false;
    kezdes_->clear();
    befejezes_->clear();
    kulonbseg_->clear();
    szoveg_->clear();
    efilenev_->clear();
    esorszam_->clear();
    sordarab_->setText(QStringLiteral("0=0 betű"));
    rb12_->setChecked(false);
    belso_->hide();
    butolso_->hide();
    pushPanel();
    showState();
}

void TFelirat::afterOpenSettings(bool showName) {
    // Runs when a file has been chosen and before it is read; `activate` calls it ahead of
    // `openSequence`. With `showName` the name is taken from the session, so `documentFileName`
    // must be set by then; otherwise the displayed name stays.
    AppState& st = app_.state();
    Session& s = app_.session();
    st.loadedFileMark = true;
    if (showName) s.editor.efilenev = s.documentFileName;
    racs_->setEnabled(true);
    for (QAction* a : keresesItems_) a->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ekereses_, bkeresok_, bmodok_, breszletes_,
                                                      bkreszletes_, rb1_})
        w->setEnabled(true);
    rb1_->setChecked(true);
    showState();
}

void TFelirat::postLoadSettings() {
    // Enables the controls that need a loaded document and clears the modified mark. A caller
    // whose document is not yet saved has to set the mark again afterwards, as `activate`,
    // `afterLoad` and `afterCommand` do.
    Session& s = app_.session();
    for (QWidget* w : std::initializer_list<QWidget*>{kezdes_, befejezes_, szoveg_, kulonbseg_,
                                                      emodositas_, bmodok_, breszletes_,
                                                      bkreszletes_, batvaltas_, bfps_, beosztas_})
        w->setEnabled(true);
    for (QPushButton* b : cleanup_) b->setEnabled(true);
    leftSmall_[4]->setEnabled(true);  // ÖV
    leftSmall_[5]->setEnabled(true);  // ÖV-
    s.editor.modified = false;
    rb1_->setChecked(true);
    belso_->show();
    butolso_->show();
    showState();
}

// Back to one text: the second box with its label and counter goes away, the first returns to the
// right-hand side, and the time boxes come back on the left. The copy in `p_` is emptied too, so
// that `pushPanel` does not refill the hidden box.
void TFelirat::singleTextLayout() {
    szoveg2_->clear();
    p_.szoveg2.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{szoveg2_, lkarakter2_, sordarab2_}) w->hide();
    // `placeTexts` tells the arrangement by whether `szoveg2_` is hidden, so hiding must come
    // before it.
    placeTexts();
    for (QWidget* w :
         std::initializer_list<QWidget*>{lsor_, lkezdes_, lkulonbseg_, lbefejezes_, esorszam_,
                                         kezdes_, kulonbseg_, befejezes_, bertek_})
        w->show();
}

// The counterpart for two texts. As above, the second box must be shown before `placeTexts` is
// called.
void TFelirat::twoTextLayout() {
    szoveg2_->clear();
    p_.szoveg2.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{szoveg2_, lkarakter2_, sordarab2_}) w->show();
    placeTexts();
    // The first text now starts at x = 8, right where these controls stand. Hidden boxes keep
    // their contents, so `pullPanel` still reads the start and end times from them.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lsor_, lkezdes_, lkulonbseg_, lbefejezes_, esorszam_,
                                         kezdes_, kulonbseg_, befejezes_, bertek_})
        w->hide();
}

// The item of the layout in use is switched off, so it cannot be chosen again.
void TFelirat::showLayoutItems() {
    const QString& layout = app_.state().screenLayout;
    felbonts1_->setEnabled(layout != QLatin1String("800x600"));
    felbonts2_->setEnabled(layout != QLatin1String("1024x768"));
}

void TFelirat::scrollBarRule() {
    // `showEvent` raises the flag and `done` lowers it, so while the window is closed the rule
    // leaves the bar as it is.
    if (!tableOpen_) return;
    // The bar comes by a fixed number of rows and not by what fits into the grid: with the 16th
    // row in the large layout, with the 11th in the small one.
    const size_t limit = large_ ? 15 : 10;
    racs_->setVerticalScrollBarPolicy(
        app_.session().doc.rowCount() > limit ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// ---------------------------------------------------------------------------
// Loading

void TFelirat::beforeLoad(LoadTarget target) {
    // Prepares the grid for what is about to be read. A second subtitle gets its own column beside
    // a narrowed first one, with cells selectable singly; a main subtitle puts the grid back to
    // one wide text column and whole rows.
    if (target == LoadTarget::Second) {
        racs_->setColumnHidden(GridModel::Szoveg2, false);
        racs_->setColumnWidth(GridModel::Szoveg, 254);
        racs_->setColumnWidth(GridModel::Szoveg2, 254);
        racs_->setSelectionBehavior(QAbstractItemView::SelectItems);
        // A second subtitle is read into a document that already has lines, so it is put on its
        // first line beforehand.
        app_.session().doc.first();
        mov_->show();
        movm_->show();
    } else {
        racs_->setColumnHidden(GridModel::Szoveg2, true);
        racs_->setColumnWidth(GridModel::Szoveg, 510);
        racs_->setSelectionBehavior(QAbstractItemView::SelectRows);
        mov_->hide();
        movm_->hide();
    }
    // On these screens the window goes up to y = 10, the same top that `applyLargeLayout` chooses
    // for 1280x800 and 1280x768.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (screen.width() == 1280 && screen.height() >= 768) move(x(), 10);
}

void TFelirat::afterLoad(LoadTarget target, const LoadResult& result) {
    // Takes in the outcome of a load. The general settings come first, then what depends on there
    // being lines, then the case without a kind, which takes some of it back; the order of these
    // blocks therefore matters.
    Session& s = app_.session();
    AppState& st = app_.state();
    Document& doc = s.doc;
    // The model must know the new rows before the current line is shown and selected.
    structureChanged();
    refreshCurrentLine();
    postLoadSettings();
    // Has to stand after `postLoadSettings`, which clears the mark: a load with read errors leaves
    // the document counted as modified.
    if (s.readErrorFlag) s.editor.modified = true;

    const bool lines = doc.lineCount() > 0;
    p_.btorlesEnabled = p_.belemogeEnabled = p_.btorlesTobbEnabled = lines;
    if (lines) {
        esorszam_->setEnabled(true);
        // The paste item is left as it is, and the dash test leaves out the lines made by
        // `separator`.
        for (QAction* a : racsPM_->actions())
            if (a != beillesztesRacs_ && !a->text().startsWith(u'-')) a->setEnabled(true);
        leftSmall_[3]->setEnabled(true);  // G
        p_.masikFeliratEnabled = true;
        if (target == LoadTarget::Main) {
            singleTextLayout();
        } else {
            mentesMF_->setEnabled(true);
            twoTextLayout();
        }
        // These items, the colouring boxes and the first three small buttons are offered only when
        // the remembered mode is "Time"; in any other mode they are switched off.
        const bool time = s.editor.rememberedMode == u"Time";
        for (QAction* a : {atfedes_, agressziv_, szinezes37_, szinezes2_}) a->setEnabled(time);
        for (QWidget* w : std::initializer_list<QWidget*>{cbtobb_, cb3sor_, sebetu_, leftSmall_[0],
                                                          leftSmall_[1], leftSmall_[2]})
            w->setEnabled(time);
    }
    bbeszuras_->setEnabled(true);
    cburessor_->setEnabled(true);
    // With "felvitt" here the next `activate` does not open the file chooser again, although the
    // entry mode is "megnyitas": that needs the state "be".
    st.foState = QStringLiteral("felvitt");
    st.entryMode = QStringLiteral("megnyitas");
    bmmn_->setEnabled(true);
    // "Felirat mentése más néven" is the load driver's to enable, after a reader ran.

    if (result.kind.empty()) {
        // An empty kind means the load left no recognised subtitle. Part of what was switched on
        // above is switched off again, so this block must stay behind those steps.
        p_.szoveg.clear();
        p_.kezdes.clear();
        p_.befejezes.clear();
        for (QWidget* w : std::initializer_list<QWidget*>{rb1_, batvaltas_, esorszam_, cbtobb_,
                                                          cb3sor_, sebetu_})
            w->setEnabled(false);
        // The first four of `leftSmall_`; the last two stay as `postLoadSettings` left them.
        for (QPushButton* b : leftSmall_.mid(0, 4)) b->setEnabled(false);
        for (QAction* a : racsPM_->actions()) a->setEnabled(false);
        if (target == LoadTarget::Second) mentesMF_->setEnabled(false);
        // An emptied document has nothing to save under another name.
        if (target == LoadTarget::Main) s.editor.mentM1Enabled = false;
        fszazalek_->hide();
    }
    pushPanel();
    // The first refresh showed the line the load ended on. After the step to the first line, panel
    // and grid have to be brought up to date once more.
    doc.first();
    refreshCurrentLine();
    selectCurrentRow();
    scrollBarRule();
    showState();
    racs_->setFocus();
}

LoadResult TFelirat::openSequence(const std::filesystem::path& path, LoadTarget target) {
    // Path and target travel through the session and the app state, because the app's own
    // `openSequence` takes no arguments; both must be set before the call.
    Session& s = app_.session();
    AppState& st = app_.state();
    s.documentPath = path;
    st.loadTarget = target;
    st.loadedFileMark = true;
    const LoadResult r = app_.openSequence();
    if (!r.opened) structureChanged();  // nothing was read; the grid shows what is there
    return r;
}

// ---------------------------------------------------------------------------
// Activation and leaving

void TFelirat::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    closing_ = false;
    // From now on `scrollBarRule` applies; `done` has closed the table if the window was shown
    // before.
    tableOpen_ = true;
    if (!timer_->isActive()) timer_->start();
    // `activate` may open another window and wait for it, so it is put off until the event loop
    // runs again and this window is really on the screen. The flag is shared with `changeEvent`,
    // so showing and activating together queue it only once.
    if (!activationQueued_) {
        activationQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            activationQueued_ = false;
            // The window may have been closed between the queuing and this call.
            if (isVisible()) activate();
        });
    }
}

void TFelirat::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Coming back to the window, for example from another program, runs `activate` again. The test
    // on the modal window leaves this out while a window opened on top of the editor is still
    // waiting for an answer.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() &&
        !activationQueued_ && QApplication::activeModalWidget() == this) {
        activationQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            activationQueued_ = false;
            if (isVisible() && isActiveWindow()) activate();
        });
    }
}

void TFelirat::activate() {
    // Decides from `entryMode`, `foState` and `startPath` what to do now that the window is in
    // front: begin a new subtitle, show the other panel, load a given file or open the chooser. It
    // can run many times in one showing, so each one-time case changes its trigger before the long
    // part begins: "uj" and "megnyitas" become "mas", and the start path is cleared.
    Session& s = app_.session();
    AppState& st = app_.state();
    Document& doc = s.doc;
    fszazalek_->hide();

    if (st.entryMode == QStringLiteral("uj")) {
        // The document is built up step by step below; half-made lines must not be shown.
        doc.setQuiet(true);
        bbeszuras_->setEnabled(true);
        cburessor_->setEnabled(true);
        singleTextLayout();
        rb1_->setEnabled(true);
        s.editor.efilenev.clear();
        ekereses_->clear();
        p_.kezdes.clear();
        p_.befejezes.clear();
        p_.szoveg.clear();
        p_.kulonbseg.clear();
        pushPanel();
        st.entryMode = QStringLiteral("mas");
        const bool frame = s.editor.beosztas == u"Frame";
        // The boxes' limits follow the mode the new subtitle was made in; a
        // "Time" subtitle in six-character boxes could not be typed into.
        s.editor.valueMaxLength = modeBoxSettings(s.editor.beosztas).maxLength;
        doc.empty();
        doc.append();
        // The new subtitle starts with one line: frames 0 to 10 in "Frame" mode, otherwise from
        // zero time to one second.
        doc.write(Field::Kezdes, frame ? TextView(u"0") : kZeroTime);
        doc.write(Field::Befejezes, frame ? TextView(u"10") : TextView(u"00:00:01,000"));
        // Notices are on again before the commit, so that whatever the commit reports is not
        // swallowed.
        doc.setQuiet(false);
        doc.commit();
        s.editor.emodositas = frame ? Text(u"0") : Text(kZeroTime);
        postLoadSettings();
        for (QAction* a : keresesItems_) a->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{bkeresok_, bertek_, belemoge_,
                                                          btorlesTobb_, btorles_, bmmn_, bmentes_})
            w->setEnabled(true);
        // The buttons enabled above also need their flags, in `p_` and in the state;
        // `afterCommand` below would otherwise switch them off again.
        p_.btorlesEnabled = p_.belemogeEnabled = p_.btorlesTobbEnabled = true;
        s.editor.bertekEnabled = true;
        s.editor.mentM1Enabled = true;
        // Set after `postLoadSettings`, which clears it: a subtitle just made is in no file yet.
        s.editor.modified = true;
        for (QAction* a : racsFormat_) a->setEnabled(true);
        for (QAction* a : {soreleRacs_, sormogeRacs_, sor5mogeRacs_, sortorlesRacs_,
                           tobbsortorlesRacs_, kivagasRacs_, masolasRacs_})
            a->setEnabled(true);
        gb12_->hide();
        refreshCurrentLine();
        afterCommand({});
        szoveg_->setFocus();
    } else if (st.entryMode == QStringLiteral("2cd1cd")) {
        gb1_->hide();
        gb12_->show();
    } else {
        gb1_->show();
        gb12_->hide();
        rb12_->setChecked(false);
    }

    // Opening was chosen but no file is named yet, so there is no document whose mode could be
    // switched.
    if (efilenev_->text().isEmpty() && st.entryMode == QStringLiteral("megnyitas"))
        beosztas_->setEnabled(false);

    if (!st.startPath.isEmpty() && opensInEditor(st.startPath)) {
        const std::filesystem::path path(st.startPath.toStdU16String());
        s.documentPath = path;
        // The name is taken from the path before `afterOpenSettings` runs, since that copies
        // `documentFileName` into the box's state.
        s.documentFolder = path.parent_path();
        s.documentFileName = fromQString(QString::fromStdU16String(path.filename().u16string()));
        s.editor.efilenev = s.documentFileName;
        st.loadTarget = LoadTarget::Main;
        afterOpenSettings(true);
        // Cleared before the load, so that another activation during it does not load the same
        // file a second time.
        st.startPath.clear();
        openSequence(path, LoadTarget::Main);
    }

    // Opens the chooser when the window was entered to open a file. Once `afterLoad` has run, the
    // state is "felvitt" and the condition fails, so a start path that has just been loaded does
    // not bring up the chooser as well.
    if (st.foState == QStringLiteral("be") && st.entryMode == QStringLiteral("megnyitas")) {
        doc.empty();
        st.openTarget = QStringLiteral("Felirat");
        st.entryMode = QStringLiteral("mas");
        st.loadTarget = LoadTarget::Main;
        singleTextLayout();
        if (TKereses* k = app_.kereses()) k->exec();
    }
    doc.setQuiet(false);
}

void TFelirat::reject() {
    // Esc, the window's close button and "Kilépés" all ask before leaving:
    // closing any other way would throw unsaved changes away without a word.
    kilepesClick();
}

void TFelirat::kilepesClick() {
    // `leaveQuestion` decides whether the window may close. The state is shown again after either
    // answer, since the buttons depend on it.
    if (leaveQuestion(app_.session())) done(QDialog::Rejected);
    showState();
}

void TFelirat::visszaClick() {
    AppState& st = app_.state();
    if (TFoForm* f = app_.foForm()) f->show();
    app_.session().doc.setQuiet(true);
    // Must be set before `done`, which turns any state other than "be2" into "ki".
    st.foState = QStringLiteral("be2");
    done(QDialog::Rejected);
}

void TFelirat::done(int result) {
    // Closing runs once per showing; a second call while it is under way returns here. `showEvent`
    // lowers the flag again.
    if (closing_) return;
    closing_ = true;
    timer_->stop();
    AppState& st = app_.state();
    if (st.foState != QStringLiteral("be2")) st.foState = QStringLiteral("ki");
    // The table closes with the window; whoever shows the editor next fills it again.
    tableOpen_ = false;
    Session& s = app_.session();
    // Emptied quietly, since the panel need not follow a window on its way out; the grid's model
    // is reset by hand to match.
    s.doc.setQuiet(true);
    s.doc.empty();
    model_->reset();
    QDialog::done(result);
}

// ---------------------------------------------------------------------------
// Commands

void TFelirat::tallozasClick() {
    AppState& st = app_.state();
    // The chooser gets its orders through the app state, not through arguments, so target and
    // purpose are set before it opens. A load it starts reaches the window through the two load
    // hooks while `exec` is still running.
    st.loadedFileMark = false;
    ekereses_->clear();
    st.loadTarget = LoadTarget::Main;
    st.openTarget = QStringLiteral("Felirat");
    // The editor is modal: a window it opens only gets input if it is modal too.
    if (TKereses* k = app_.kereses()) k->exec();
    afterCommand({});
}

void TFelirat::mentesClick() {
    // The boxes are read first and the line is shown again afterwards, so that the panel agrees
    // with the document after the save, whatever the save did to it.
    pullPanel();
    saveCommand(app_.session());
    refreshCurrentLine();
    afterCommand({});
}

void TFelirat::mentesMasNevenClick() {
    pullPanel();
    // Both boxes stay empty while the name is asked for; `refreshCurrentLine` fills them again,
    // also when the save was given up.
    kulonbseg_->clear();
    esorszam_->clear();
    saveUnderAnotherName(app_.session());
    refreshCurrentLine();
    afterCommand({});
}

void TFelirat::mentesMaskentClick() {
    if (TMentesMaskent* m = app_.mentesMaskent()) m->exec();
    afterCommand({});
}

void TFelirat::bbeszurasClick() {
    // The pattern of the insert commands: the typed values go into `p_`, the editing function
    // changes document and panel copy, and its outcome goes straight to `afterCommand`.
    pullPanel();
    afterCommand(insertAtEnd(app_.session(), p_));
}

void TFelirat::pmsoreleClick() {
    pullPanel();
    afterCommand(insertBefore(app_.session(), p_));
}

void TFelirat::pmsormogeClick() {
    pullPanel();
    afterCommand(insertAfter(app_.session(), p_));
}

void TFelirat::sor5mogeRacsClick() {
    pullPanel();
    afterCommand(insertFiveAfter(app_.session(), p_));
}

void TFelirat::btorlesClick() {
    pullPanel();
    const Outcome o = deleteCurrentLine(app_.session(), p_);
    masikFeliratBeolvasasa_->setEnabled(p_.masikFeliratEnabled);
    // After the deletion `p_` may still hold the line that is gone. Without this refresh,
    // `afterCommand` would push its text into the boxes of the line that took its place.
    refreshCurrentLine();
    afterCommand(o);
}

void TFelirat::btobbsorClick() {
    torlesTobb_->exec();
    refreshCurrentLine();
    afterCommand({});
}

void TFelirat::bertekClick() {
    pullPanel();
    afterCommand(storeStartEnd(app_.session(), p_));
}

void TFelirat::bugrasClick() {
    pullPanel();
    Document& doc = app_.session().doc;
    // The bulk marks bracket the jump, so that the grid is not painted at each step on the way.
    // Each `beginBulk` needs its `endBulk`.
    doc.beginBulk();
    const Outcome o = jumpToLine(app_.session(), p_);
    doc.endBulk();
    if (o.done) racs_->setFocus();
    afterCommand(o);
}

void TFelirat::belsoClick() {
    Document& doc = app_.session().doc;
    // Notices must be on: the move itself fills the panel through `documentChanged`, while
    // `selectCurrentRow` below only moves the grid's selection.
    doc.setQuiet(false);
    doc.first();
    selectCurrentRow();
    racs_->setFocus();
}

void TFelirat::butolsoClick() {
    Document& doc = app_.session().doc;
    doc.setQuiet(false);
    doc.last();
    if (doc.position() != doc.lineCount() && doc.lineCount() > 0) {
        doc.prior();
        doc.next();
    }
    selectCurrentRow();
    racs_->setFocus();
}

void TFelirat::rb1Click() {
    gb1_->show();
    gb12_->hide();
}

void TFelirat::felbontas800Click() {
    Session& s = app_.session();
    // The same field carries the question in and the answer out: it is set to the kind of question
    // first and compared with `Igen` after the box has closed.
    s.box.action = ActionCode::Felbontas;
    s.box.show(question(u"Felbontás átállítása!",
                        u"Biztos át akar térni a 800x600-as programbéli felbontásra?"));
    if (s.box.action != ActionCode::Igen) return;
    app_.state().screenLayout = QStringLiteral("800x600");
    felbonts1_->setEnabled(false);
    felbonts2_->setEnabled(true);
    applySmallLayout(QGuiApplication::primaryScreen()->size(), availableArea());
    show();
}

void TFelirat::felbontas1024Click() {
    Session& s = app_.session();
    s.box.action = ActionCode::Felbontas;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // An 800x600 screen is turned away before the question is asked. The size is read once and
    // handed on to the layout, so both judge the same screen.
    if (screen.width() < 801 || screen.height() < 601) {
        s.box.report(u"Felbontás átállítása!", u"info", u"Túl kicsi a képernyő felbontása ahhoz,",
                     u"hogy átállítsam a program felbontását!");
        return;
    }
    s.box.show(question(u"Felbontás átállítása!",
                        u"Biztos át akar térni a 1024x768-as programbéli felbontásra?"));
    if (s.box.action != ActionCode::Igen) return;
    app_.state().screenLayout = QStringLiteral("1024x768");
    felbonts1_->setEnabled(true);
    felbonts2_->setEnabled(false);
    applyLargeLayout(screen, availableArea());
}

void TFelirat::racsRightButtonUp(const QPoint& pos) {
    // The position is in the viewport's coordinates, which `columnAt` expects. Right of the last
    // column it gives -1, and the ordinary grid menu opens.
    const int column = racs_->columnAt(pos.x());
    const Document& doc = app_.session().doc;
    if (column == GridModel::Szoveg2) {
        // The second column's menu opens only if the second subtitle has a line at the document's
        // position; what counts is the current line, not the row under the pointer.
        if (doc.position() <= doc.secondLineCount())
            beTorlesPM_->popup(racs_->viewport()->mapToGlobal(pos));
        return;
    }
    // Opening the menu sets the format checkmarks once the format commands exist.
    racsPM_->popup(racs_->viewport()->mapToGlobal(pos));
}

void TFelirat::timerTick() {
    const QLocale loc = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    ido_->setText(loc.toString(now.date(), QLocale::ShortFormat) + u' ' +
                  loc.toString(now.time(), QLocale::LongFormat));
}

// ---------------------------------------------------------------------------
// Layouts

namespace {

/// The group contents, one row table per layout: name, left, top, width, height.
struct Place {
    // The object name given in `make`; an entry whose control is not found is passed over.
    const char* name;
    int large[4];
    int small[4];
};

// Places inside the two group boxes. They must fit the group heights set by the layouts: the
// lowest control ends at 190 of 193 in the large layout and at 160 of 161 in the small one.
constexpr Place kGroupPlaces[] = {
    {"Lbeosztas", {8, 22, 70, 20}, {6, 18, 70, 18}},
    {"beosztas", {80, 20, 100, 22}, {80, 16, 100, 20}},
    {"Lfps", {8, 50, 70, 20}, {6, 40, 70, 18}},
    {"cbFps", {80, 48, 100, 22}, {80, 38, 100, 20}},
    {"Batvaltas", {8, 78, 172, 24}, {6, 62, 178, 21}},
    {"BFPS", {8, 106, 172, 24}, {6, 86, 178, 21}},
    {"Lmodositas", {8, 20, 80, 18}, {6, 16, 80, 16}},
    {"CbPM", {8, 40, 40, 22}, {6, 32, 40, 20}},
    {"Emodositas", {52, 40, 92, 22}, {50, 32, 96, 20}},
    {"Bmodok", {148, 40, 36, 22}, {150, 32, 36, 20}},
    {"Breszletes", {8, 66, 176, 22}, {6, 54, 180, 20}},
    {"Lkereses", {8, 92, 80, 18}, {6, 75, 80, 16}},
    {"Ekereses", {8, 110, 176, 22}, {6, 91, 180, 20}},
    {"Bkeresok", {8, 134, 110, 22}, {6, 113, 110, 20}},
    {"BKreszletes", {120, 134, 64, 22}, {118, 113, 68, 20}},
    {"CBugras", {8, 156, 176, 18}, {6, 134, 180, 13}},
    {"CBsortores", {8, 172, 180, 18}, {6, 147, 184, 13}},
};

void placeGroupContents(QWidget* window, bool large) {
    for (const Place& p : kGroupPlaces) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(p.name));
        if (!w) continue;
        const int* g = large ? p.large : p.small;
        w->setGeometry(g[0], g[1], g[2], g[3]);
    }
}

}  // namespace

int TFelirat::frameHeight() const {
    // The window system's title bar and borders; known once the window has
    // been shown, guessed before.
    const int known = frameGeometry().height() - height();
    return known > 0 ? known : kFrameGuess;
}

// Places the controls for the large layout, designed 1020 x 742. `growth` is the height the grid
// gains, negative when it gives some up, and what stands below the grid moves with it. On a
// 1920x1080 screen with room for 1010 the window is 776 high and the grid 485 + 28 = 513.
void TFelirat::applyLargeLayout(QSize screen, QRect available) {
    large_ = true;
    if (available.isNull()) available = QRect(QPoint(0, 0), screen);
    const int room = available.height() - frameHeight();
    int height = 742;
    int growth = 0;
    int top = 35;
    if (screen == QSize(1024, 768)) {
        // Maximised: the window takes the whole screen and the grid the rest.
        height = room;
        growth = room - 742;
        top = available.top();
    } else if (screen.width() == 1280 && (screen.height() == 800 || screen.height() == 768)) {
        height += 3;
        top = 10;
    } else if (screen.width() > 1024 || screen.height() > 768) {
        height = 776;
        growth = 28;
    }
    // Fonts of this system may not fit the designed heights, and a taskbar
    // takes its share: the grid gives up rows before any control goes off
    // the bottom of the screen.
    if (height > room) {
        // On a 1280x800 screen with room for 730, the wanted 745 is 15 too much: the window gets
        // 730 and `growth` goes from 0 to -15.
        growth -= height - room;
        height = room;
    }
    // QRect's bottom is the last row inside, hence the + 1. If the window would reach below the
    // free area from the chosen top, it starts at the area's upper edge.
    if (top + height + frameHeight() > available.bottom() + 1) top = available.top();
    setWindowState(Qt::WindowNoState);
    setFixedSize(1020, height);
    // 43 from the left if that leaves room for the width, otherwise at the left edge: on a screen
    // 1024 wide, 43 + 1020 = 1063 is too far.
    move(43 + 1020 > available.right() + 1 ? available.left() : 43, top);
    menu_->setGeometry(0, 0, 1020, kMenuHeight);
    client_->setGeometry(0, kMenuHeight, 1020, height - kMenuHeight);

    ido_->setGeometry(8, 6, 200, 20);
    lfeliratnev_->setGeometry(224, 8, 80, 20);
    efilenev_->setGeometry(306, 6, 300, 22);
    btallozas_->setGeometry(612, 5, 90, 24);
    atlatszo_->setGeometry(860, 8, 110, 20);
    atlatszo_->show();
    fszazalek_->setGeometry(720, 10, 130, 14);

    gbBeallitas_->setGeometry(8, 48, 193, 153);
    gbTevekenyseg_->setGeometry(8, 200, 193, 193);
    for (QGroupBox* g : {gbBeallitas_, gbTevekenyseg_}) {
        // The default font replaces the size that the small layout may have set on the group
        // before a switch; the contents then get their own size.
        g->setFont(QFont());
        for (QWidget* w : g->findChildren<QWidget*>()) setFontPoints(w, 9);
    }
    placeGroupContents(this, true);
    for (QWidget* w : std::initializer_list<QWidget*>{bvissza_, bki_, belso_, butolso_})
        setFontPoints(w, 9);
    lugras_->setGeometry(8, 400, 120, 20);
    eugras_->setGeometry(8, 420, 90, 22);
    bugras_->setGeometry(102, 419, 40, 24);
    cbki_->setGeometry(8, 448, 200, 20);
    bvissza_->setGeometry(8, 472, 193, 26);
    bki_->setGeometry(8, 502, 193, 26);
    // Under "Kilépés" the left column may move up only a little.
    const int left = std::max(growth, -6);
    cbracs_->setGeometry(8, 536 + left, 214, 34);
    setFontPoints(cbracs_, 9);
    cbn_->setGeometry(8, 574 + left, 17, 17);
    cbu_->setGeometry(28, 574 + left, 17, 17);
    belso_->setGeometry(8, 600 + left, 95, 26);
    butolso_->setGeometry(106, 600 + left, 95, 26);

    // At the designed height the grid ends at 518, the radio buttons stand at 520 and the panel
    // fills 536 to 720, which is the client's height of 742 - 22. These four places must keep the
    // same `growth`, or they overlap.
    racs_->setGeometry(224, 33, 745, 485 + growth);
    for (int i = 0; i < leftSmall_.size(); ++i)
        leftSmall_[i]->setGeometry(202, 60 + i * 26, 21, 24);
    mov_->setGeometry(971, 60, 42, 24);
    movm_->setGeometry(971, 86, 42, 24);
    rb1_->setGeometry(224, 520 + growth, 220, 16);
    rb12_->setGeometry(470, 520 + growth, 150, 16);
    gb1_->setGeometry(224, 536 + growth, 745, 184);
    gb12_->setGeometry(224, 536 + growth, 745, 184);
    // The panel's width must be set before this, because `placePanel` fits its last rows to it.
    placePanel(0);
    // Compares captions with the places just given, so it comes after the placing.
    fitTexts();
    scrollBarRule();
}

void TFelirat::placeTexts() {
    // `isHidden` tells whether the box itself was put away. `isVisible` would be false for both
    // cases as long as the window is not on the screen, and the layouts are already applied in the
    // constructor.
    const bool two = !szoveg2_->isHidden();
    // Missing width is taken twice on this side: with a squeeze of 12 the right-hand text starts
    // at 364 and not at 376, and is 348 wide and not 360.
    const int right = 376 - squeeze_;
    const int x = two ? 8 : right;
    szoveg_->setGeometry(x, 22, 360 - (two ? 0 : squeeze_), 78);
    lkarakter_->setGeometry(x, 4, 72, 18);
    sordarab_->setGeometry(x + 72, 4, 140, 18);
    szoveg2_->setGeometry(right, 22, 360 - squeeze_, 78);
    lkarakter2_->setGeometry(right, 4, 72, 18);
    sordarab2_->setGeometry(right + 72, 4, 140, 18);
}

void TFelirat::placePanel(int squeeze) {
    // Kept because `singleTextLayout` and `twoTextLayout` call `placeTexts` later, without a
    // layout being applied.
    squeeze_ = squeeze;
    const int right = 376 - squeeze;
    // The save buttons stay at 200 and give up width. They end at 366 less the squeeze, always 10
    // short of the right-hand column, which moves by the same amount.
    bmmn_->setGeometry(200, 32, 166 - squeeze, 26);
    bmentes_->setGeometry(200, 62, 166 - squeeze, 26);
    cburessor_->setGeometry(200, 92, 172 - squeeze, 18);
    cbdelete_->setGeometry(200, 112, 172 - squeeze, 18);
    cbhibaki_->setGeometry(right, 104, 330, 16);
    cburesne_->setGeometry(right, 120, 330, 16);
    cbfosortores_->setGeometry(right, 136, gb1_->width() - right, 16);
    placeTexts();
    placeLetterLimitRow(gb1_->width() - right);
}

void TFelirat::placeLetterLimitRow(int room) {
    // "Színezés             betű felett": the letter limit stands in the gap
    // of the caption, sized to the gap this font leaves; it takes typed
    // digits, the arrow keys and the wheel.
    const QString before = QStringLiteral("Színezés");
    const int spaces = static_cast<int>(cbtobb_->text().count(u' ')) - 1;  // "betű felett" has one
    const int x0 = 376 - squeeze_;
    sebetu_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    sebetu_->setAlignment(Qt::AlignCenter);
    // Tries 8, 7 and 6 points and stops at the first size with which the row fits into `room`. The
    // places are written in each round, so if even 6 points are too wide, those places stay.
    for (int points = 8; points >= 6; --points) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{cbtobb_, sebetu_, lbetu_, cb3sor_, lsorszam3_})
            setFontPoints(w, points);
        const QFontMetrics fm(cbtobb_->font());
        // The style alone knows how wide the tick and its margin are; asking it for the contents
        // rectangle gives the x where the caption starts.
        QStyleOptionButton opt;
        opt.initFrom(cbtobb_);
        opt.text = cbtobb_->text();
        const int textStart =
            style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, cbtobb_).x();
        const int gapStart = textStart + fm.horizontalAdvance(before + u' ');
        // One of the blanks stays between the word and the box, and the others give the box its
        // width.
        const int gapWidth = fm.horizontalAdvance(QString(spaces - 1, u' '));
        const int tobbWidth = cbtobb_->sizeHint().width();
        cbtobb_->setGeometry(x0, 152, tobbWidth, 16);
        // The box lies on top of the caption because it is created after `cbtobb_` in `buildPanel`
        // and siblings are stacked in that order. It is at least 20 wide, even where the blanks of
        // this font are narrower.
        sebetu_->setGeometry(x0 + gapStart, 150, std::max(gapWidth, 20), 18);
        // The rest of the row is chained: each control starts 2 pixels after the one before, and a
        // counter takes 44. With a first caption 170 wide, `lbetu_` stands at `x0` + 172 and
        // `cb3sor_` at `x0` + 218.
        int x = x0 + tobbWidth + 2;
        lbetu_->setGeometry(x, 152, 44, 16);
        x += 46;
        const int sorWidth = cb3sor_->sizeHint().width();
        cb3sor_->setGeometry(x, 152, sorWidth, 16);
        x += sorWidth + 2;
        lsorszam3_->setGeometry(x, 152, 44, 16);
        // `x` is now the left edge of the last counter, so `x + 44 - x0` is the length of the row.
        // The large layout has 745 - 376 = 369 for it.
        if (x + 44 - x0 <= room) break;
    }
}

void TFelirat::fitTexts() {
    // The designed places suit the fonts the program was drawn for; where
    // this system's fonts are wider, a caption gets a smaller font rather
    // than being cut.
    for (QWidget* w : client_->findChildren<QWidget*>()) {
        if (w == cbtobb_) continue;  // its gap holds the letter limit
        // Gives the width the caption needs with the present font, or 0 for a control to be left
        // alone: an empty or wrapping label, a button without text, any other kind of widget.
        auto width = [w]() -> int {
            if (auto* l = qobject_cast<QLabel*>(w))
                return l->wordWrap() || l->text().isEmpty()
                           ? 0
                           : l->fontMetrics().horizontalAdvance(l->text()) + 2;
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                if (b->text().isEmpty()) return 0;
                int need = b->fontMetrics().horizontalAdvance(b->text()) + 8;
                if (!b->icon().isNull()) need += b->iconSize().width() + 4;
                return need;
            }
            if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                return static_cast<QAbstractButton*>(w)->text().isEmpty() ? 0
                                                                          : w->sizeHint().width();
            return 0;
        };
        // Takes one point at a time and measures again after each step, down to 6 points. A
        // caption that is still too wide at 6 stays cut.
        for (int points = w->font().pointSize(); points > 6 && width() > w->width(); --points)
            setFontPoints(w, points - 1);
    }
}

// Places the controls for the small layout, designed 808 x 574. On an 800x600 screen without a
// taskbar and with a frame of 30, the room is 796 x 570: `dx` is 12, `dy` is 4, and the grid
// shrinks from 609 x 273 to 597 x 269. Controls below the grid rise by `dy`, those at its right
// edge move left by `dx`.
void TFelirat::applySmallLayout(QSize screen, QRect available) {
    large_ = false;
    if (available.isNull()) available = QRect(QPoint(0, 0), screen);
    // Maximised on a screen of exactly 800 x 600; there, and wherever the
    // designed 808 x 574 does not fit, the grid gives up what is missing.
    const int roomH = available.height() - frameHeight();
    const int roomW = available.width() - kFrameSides;
    int height = 574;
    int width = 808;
    // Only here can the window be higher than designed: a frame of 20 leaves 580, `dy` becomes -6
    // and the grid gains 6.
    if (screen == QSize(800, 600)) {
        height = roomH;
        width = roomW;
    }
    height = std::min(height, roomH);
    width = std::min(width, roomW);
    const int dy = 574 - height;  // rows the grid gives up
    const int dx = 808 - width;   // the grid's and the panel's squeeze
    setWindowState(Qt::WindowNoState);
    setFixedSize(width, height);
    // Centred in the free area; the lower bound of 0 keeps the title bar from starting outside it.
    move(available.left() + std::max(0, (available.width() - width - kFrameSides) / 2),
         available.top() + std::max(0, (available.height() - height - frameHeight()) / 2));
    menu_->setGeometry(0, 0, width, kMenuHeight);
    client_->setGeometry(0, kMenuHeight, width, height - kMenuHeight);
    ido_->setGeometry(4, 4, 180, 18);
    lfeliratnev_->setGeometry(192, 4, 80, 18);
    efilenev_->setGeometry(272, 2, 220, 22);
    btallozas_->setGeometry(496, 1, 80, 24);
    // Only hidden: its tick stays, and with it the opacity chosen in the large layout.
    atlatszo_->hide();
    fszazalek_->setGeometry(592, 6, 100, 12);
    lugras_->setGeometry(192, 27, 120, 18);
    eugras_->setGeometry(312, 25, 70, 22);
    bugras_->setGeometry(386, 24, 36, 24);
    cbki_->setGeometry(430, 27, 180, 18);
    cbracs_->setGeometry(612 - dx, 24, 190, 22);
    setFontPoints(cbracs_, 7);
    cbn_->setGeometry(4, 26, 17, 17);
    cbu_->setGeometry(24, 26, 17, 17);

    gbBeallitas_->setGeometry(0, 48, 193, 113);
    gbTevekenyseg_->setGeometry(0, 160, 193, 161);
    for (QGroupBox* g : {gbBeallitas_, gbTevekenyseg_}) {
        setFontPoints(g, 10);
        for (QWidget* w : g->findChildren<QWidget*>())
            setFontPoints(w, qobject_cast<QLabel*>(w) ? 10 : 8);
    }
    placeGroupContents(this, false);
    setFontPoints(bvissza_, 8);
    setFontPoints(bki_, 8);
    // The group contents are squeezed to the lower group heights.
    bvissza_->setGeometry(0, 322 - dy, 110, 24);
    bki_->setGeometry(112, 322 - dy, 78, 24);
    belso_->setGeometry(0, 372 - dy, 54, 24);
    butolso_->setGeometry(0, 400 - dy, 54, 24);
    setFontPoints(belso_, 7);
    setFontPoints(butolso_, 7);

    // At the designed size the grid ends at 321, the panel spans 367 to 551 of the client's 552,
    // and its right edge is 56 + 752 = 808, the window's. The same `dx` and `dy` must therefore go
    // into the places below.
    racs_->setGeometry(192, 48, 609 - dx, 273 - dy);
    // Two buttons to a row: button 3 stands at x = 29 and, with `dy` at 0, at y = 454.
    for (int i = 0; i < leftSmall_.size(); ++i)
        leftSmall_[i]->setGeometry(2 + (i % 2) * 27, 430 - dy + (i / 2) * 24, 26, 22);
    mov_->setGeometry(740 - dx, 322 - dy, 30, 22);
    movm_->setGeometry(772 - dx, 322 - dy, 30, 22);
    rb1_->setGeometry(200, 350 - dy, 220, 16);
    rb12_->setGeometry(440, 350 - dy, 150, 16);
    gb1_->setGeometry(56, 367 - dy, 752 - dx, 184);
    gb12_->setGeometry(56, 367 - dy, 752 - dx, 184);
    placePanel(dx);
    fitTexts();
    scrollBarRule();
}

// ---------------------------------------------------------------------------
// Keys, mouse and wheel

namespace {

// Translates toolkit keys into the editing layer's own. Enter is not among them and becomes
// `Other`: the boxes get it as a character through `typedChar`. Qt has one code for both Windows
// keys, so either gives `LeftWindows`.
Key keyOf(int k) {
    switch (k) {
        case Qt::Key_Shift:
            return Key::Shift;
        case Qt::Key_Control:
            return Key::Ctrl;
        case Qt::Key_Alt:
            return Key::Alt;
        case Qt::Key_Left:
            return Key::Left;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Right:
            return Key::Right;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_Home:
            return Key::Home;
        case Qt::Key_End:
            return Key::End;
        case Qt::Key_PageUp:
            return Key::PageUp;
        case Qt::Key_PageDown:
            return Key::PageDown;
        case Qt::Key_NumLock:
            return Key::NumLock;
        case Qt::Key_Meta:
            return Key::LeftWindows;
        case Qt::Key_Delete:
            return Key::Delete;
        case Qt::Key_Backspace:
            return Key::Backspace;
        case Qt::Key_Insert:
            return Key::Insert;
        case Qt::Key_Space:
            return Key::Space;
        case Qt::Key_C:
            return Key::C;
        case Qt::Key_V:
            return Key::V;
        case Qt::Key_X:
            return Key::X;
        default:
            return Key::Other;
    }
}

Modifiers modsOf(Qt::KeyboardModifiers m) {
    // Other toolkit flags, such as the one for the number pad, are dropped, so its keys count like
    // those of the main block.
    return {m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier),
            m.testFlag(Qt::AltModifier)};
}

/// The character a key press types, as the value boxes' filters see it.
char16_t typedChar(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return u'\r';
    if (e->key() == Qt::Key_Backspace) return kBackspace;
    const QString t = e->text();
    // 0 stands for "nothing typed", as with the arrow keys. A character that needs two UTF-16
    // units gives 0 as well, so the filters are not asked about it.
    return t.size() == 1 ? static_cast<char16_t>(t.at(0).unicode()) : char16_t{0};
}

}  // namespace

// The one entrance for keys, wheel and grid clicks. Returning true ends the event here; false lets
// the control have it. The tests run from the general to the special, so shortcuts and disabled
// controls are settled before a box's own rules.
bool TFelirat::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Stands before the window test, because wheel steps are translated in the program's other
    // windows too.
    if (type == QEvent::Wheel) return wheel(event);
    auto* w = qobject_cast<QWidget*>(watched);
    // The filter sits on the whole application, so events of other windows pass by. `isAncestorOf`
    // stops at a window's border, so dialogs opened from the editor are left to themselves.
    if (!w || (w != this && !isAncestorOf(w))) return QDialog::eventFilter(watched, event);

    if (type == QEvent::ShortcutOverride) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const QKeySequence seq(ke->keyCombination());
        // Qt first asks the focused control whether it wants a key for itself. Swallowing the
        // question, unaccepted, leaves the key to the menu: Ctrl+A starts the menu command and
        // does not select the box's text. A disabled action is skipped, and then the box may have
        // the key.
        for (QAction* a : actions())
            if (a->isEnabled() && a->shortcut() == seq) {
                event->ignore();
                return true;  // the window's menu takes the key
            }
        return false;
    }
    // A disabled box takes no keys, whoever sends them.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && !w->isEnabled())
        return QDialog::eventFilter(watched, event);
    // This box needs the release too, because its text is stored only then.
    if (watched == szoveg_ && (type == QEvent::KeyPress || type == QEvent::KeyRelease))
        return szovegKey(event);
    if ((watched == kezdes_ || watched == befejezes_ || watched == emodositas_) &&
        type == QEvent::KeyPress)
        return valueBoxKey(static_cast<QLineEdit*>(watched), event);
    if (watched == racs_ && type == QEvent::KeyPress) return gridKey(event);
    // The grid's menu opens on the release of the right button, and the event ends here.
    if (watched == racs_->viewport() && type == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::RightButton) {
            racsRightButtonUp(me->position().toPoint());
            return true;
        }
    }
    if ((watched == cbFps_ || watched == beosztas_) && type == QEvent::KeyPress)
        return comboKey(static_cast<QKeyEvent*>(event));
    // The file name is only displayed, so any key pressed in it goes no further and moves the
    // focus to the browse button.
    if (watched == efilenev_ && type == QEvent::KeyPress) {
        btallozas_->setFocus();
        return true;
    }
    if (watched == eugras_ && type == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            bugrasClick();
            return true;
        }
        const char16_t ch = typedChar(ke);
        // Keys without a character, such as the arrows, pass; a character must be one the jump box
        // accepts.
        if (ch != 0 && !jumpBoxKeyPasses(ch)) return true;
        return false;
    }
    if (watched == kulonbseg_ && type == QEvent::MouseButtonPress) {
        // The difference is computed, so a click on it leads to the end time, which can be edited.
        // The selection is dropped so that the next key does not replace the whole value.
        befejezes_->setFocus();
        befejezes_->deselect();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFelirat::szovegKey(QEvent* event) {
    // The press applies the key rules to the text as it was before the key. The box then types the
    // key itself, and the release stores the result in the document.
    Session& s = app_.session();
    auto* ke = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        pullPanel();
        const Outcome o = szovegKeyDown(s, p_, keyOf(ke->key()), modsOf(ke->modifiers()),
                                        szoveg_->textCursor().hasSelection());
        // The key led out of the box, so it must not be typed as well.
        if (o.focus == Focus::Grid) {
            afterCommand(o);
            return true;
        }
        if (!ke->text().isEmpty()) szovegKeyPress(s, p_);
        showState();
        return false;  // the box types the key itself
    }
    // Key release: whatever the box now holds becomes the line's text.
    if (!s.doc.hasCurrent() || !szoveg_->isEnabled()) return false;
    // The box is read afresh, because `p_` was filled at the press and lacks the character typed
    // since.
    const Outcome o = storeTypedText(s, p_, boxText(szoveg_));
    const TextView stored = s.doc.read(Field::Szoveg);
    // Counts the text as the document stored it, not as the box shows it.
    setLetterCounter(sordarab_, stored, false);
    model_->touch(s.doc.position());
    showState();
    applyFocus(o.focus);
    return false;
}

bool TFelirat::valueBoxKey(QLineEdit* box, QEvent* event) {
    // Serves the start, end and shift boxes in two stages, as the editing layer has them: first
    // the key with its modifiers, then the character it types. Each stage may change the value,
    // swallow the key or move the focus.
    Session& s = app_.session();
    auto* ke = static_cast<QKeyEvent*>(event);
    pullPanel();
    const Key key = keyOf(ke->key());
    const Modifiers mods = modsOf(ke->modifiers());
    // Taken before `afterCommand`, which may rewrite the box and move the caret; both stages are
    // to see the caret as it was when the key came.
    const int caret = box->cursorPosition();
    Outcome down;
    if (box == kezdes_)
        down = kezdesKeyDown(s, key, mods, caret);
    else if (box == befejezes_)
        down = befejezesKeyDown(s, key, mods, caret);
    else
        down = emodositasKeyDown(s, key, mods, caret);
    if (down.boxChanged || down.swallowKey || down.focus != Focus::Keep) {
        afterCommand(down);
        if (down.swallowKey) return true;
    }
    const char16_t ch = typedChar(ke);
    // No character, so no second stage: arrows and the like go on to the box.
    if (ch == 0) return false;
    Outcome press;
    if (box == kezdes_)
        press = kezdesKeyPress(s, p_, ch, caret);
    else if (box == befejezes_)
        press = befejezesKeyPress(s, p_, ch, caret);
    else
        press = emodositasKeyPress(s, ch, caret);
    // The shift of every line (Enter in `Emodositas`) comes with the timing commands.
    afterCommand(press);
    // If the editing function has already put the change into the box, the key must not reach it
    // too, or the character would be entered twice.
    return press.swallowKey || press.boxChanged;
}

bool TFelirat::comboKey(const QKeyEvent* ke) {
    // The frame rate and the document mode change only by a choice from the
    // list: a typed letter or an arrow key would switch the mode without
    // converting a single value. Keys that open the list or move on pass.
    const int k = ke->key();
    const bool alt = ke->modifiers().testFlag(Qt::AltModifier);
    const bool opens =
        k == Qt::Key_F4 || k == Qt::Key_Space || (alt && (k == Qt::Key_Down || k == Qt::Key_Up));
    // True swallows the key. What passes is F4, Space, Alt with Up or Down, and the two Tab keys.
    return !(opens || k == Qt::Key_Tab || k == Qt::Key_Backtab);
}

bool TFelirat::gridKey(QEvent* event) {
    auto* ke = static_cast<QKeyEvent*>(event);
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    // Only Delete without any modifier removes the line; combinations are left to the table.
    if (ke->key() == Qt::Key_Delete && ke->modifiers() == Qt::NoModifier) {
        btorlesClick();
        return true;
    }
    // Checked before plain Enter, which would match as well. With two texts the start box is
    // hidden, and then the key does nothing.
    if (enter && ke->modifiers().testFlag(Qt::ControlModifier)) {
        if (kezdes_->isEnabled() && kezdes_->isVisible()) kezdes_->setFocus();
        return true;
    }
    if (enter) {
        // The column decides where Enter leads: number and text to the first text box, the second
        // text to its own. In the two time columns the focus stays, but the key is still
        // swallowed.
        const int column = racs_->currentIndex().column();
        if (column == GridModel::Szoveg2) {
            if (szoveg2_->isEnabled() && szoveg2_->isVisible()) szoveg2_->setFocus();
        } else if (column == GridModel::Szoveg || column == GridModel::Sorszam) {
            if (szoveg_->isEnabled()) szoveg_->setFocus();
        }
        return true;
    }
    return false;
}

bool TFelirat::wheel(QEvent* event) {
    // Anywhere in the program, a wheel step is one arrow key for the focused control.
    auto* we = static_cast<QWheelEvent*>(event);
    QWidget* target = QApplication::focusWidget();
    // Without a focused control there is nothing to send keys to, so the wheel keeps its usual
    // effect.
    if (!target) return false;
    // One notch of an ordinary wheel is 120. Finer devices send less, so the parts are added up:
    // three events of 50 make 150, which is one step with 30 kept for the next time.
    wheelRest_ += we->angleDelta().y();
    while (std::abs(wheelRest_) >= 120) {
        const bool towardsUser = wheelRest_ < 0;
        wheelRest_ += towardsUser ? 120 : -120;
        const int key = towardsUser ? Qt::Key_Down : Qt::Key_Up;
        // Press and release are both sent because the text box stores on the release. The made-up
        // keys pass `eventFilter` like real ones, so a wheel turn over a focused mode or rate box
        // changes nothing: `comboKey` swallows the arrows.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    return true;
}

}  // namespace melox::ui
