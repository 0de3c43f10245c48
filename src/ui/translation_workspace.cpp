/*
 * Shows the source and the translation side by side with one set of controls each, and passes user
 * input to a Workspace that holds the lines and decides what is allowed. Most commands go through
 * run(), which executes them, then lets mirror() copy the Workspace's state into the widgets and
 * applyFocus() move the keyboard focus where asked. While mirroring_ is set, signals raised by
 * that copying are not taken for user input. A visit starts with enter(), which opens the
 * Workspace, and ends in done(), which closes it. Both sides share the same code, told apart by
 * Panel::side and a table of object names.
 */
#include "ui/translation_workspace.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>
#include <string_view>

#include "commands/command_list.h"
#include "edit/session.h"
#include "ui/app.h"
#include "ui/named.h"
#include "ui/open_dialog.h"
#include "ui/qtext.h"
#include "ui/translation_grid.h"
#include "ui/workspace_chooser.h"

namespace melox::ui {

namespace {

// The transparency of "Átlátszódás".
constexpr int kAlpha = 210;

// Object names of one side's controls, in the order buildPanel() reads them.
enum Name {
    NPath,
    NMode,
    NOpen,
    NCheck,
    NGrid,
    // These three stay consecutive and in the order of kBoxes, since buildPanel() reads them as
    // names[NBox0 + i].
    NBox0,
    NBox1,
    NBox2,
    NBreak,
    NSave,
    NInsert,
    NDelete,
    NFirst,
    NLast,
    NSearchBox,
    NSearch,
    NGauge,
    NInsertMenu,
    NAfter,
    NBefore,
    NGridMenu,
    NDolt,
    NVastagitott,
    NAlahuzott,
    NMinden,
    NEle,
    NMoge,
    NKivagas,
    NMasolas,
    NBeillesztes,
    NSaveItem,
    NSearchItem,
    NOpenItem,
    NameCount
};

// Matched to Name by position: NGrid is 4, so the source's grid is "Racsef". A list that is too
// short still compiles and leaves null pointers at its end, so a new Name needs its entry in both
// tables at the same place.
constexpr const char* kSourceNames[NameCount] = {
    "Efe",      "EEfm",         "BitBtn2",
    "BEell",    "Racsef",       "Edit0",
    "Edit1",    "Edit2",        "Button8",
    "Esave",    "Esorbe",       "EsorDel",
    "Button1",  "Button2",      "EkerE",
    "BkerE",    "GaugeE",       "PopupMenu1",
    "Epmu",     "Epme",         "Pef",
    "DoltE",    "VastagitottE", "AlahuzottE",
    "MindenE",  "eleE",         "MogeE",
    "KivagasE", "MasolasE",     "BeillesztesE",
    "Pem",      "Kef",          "Eredetifeliratmegnyitasa1"};

constexpr const char* kTranslationNames[NameCount] = {
    "Eff",      "EFfm",         "BitBtn4",
    "BFell",    "Racsff",       "Edit4",
    "Edit5",    "Edit6",        "Button9",
    "Fsave",    "Fsorbe",       "FsorDel",
    "Button4",  "Button5",      "EkerF",
    "BkerF",    "GaugeF",       "PopupMenu2",
    "Fpmu",     "Fpme",         "Pff",
    "DoltF",    "VastagitottF", "AlahuzottF",
    "MindenF",  "EleF",         "MogeF",
    "KivagasF", "MasolasF",     "BeillesztesF",
    "Pfm",      "kff",          "Forditottfeliratmegnyitasa1"};

// Turns the index of Panel::boxes into the core's name for the box: 0 is the start, 1 the end, 2
// the text. applyFocus() writes the same indices out by hand and must agree with this order.
constexpr LineBox kBoxes[3] = {LineBox::Start, LineBox::End, LineBox::Words};

QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint = {}) {
    auto* b = named(new QPushButton(caption, parent), name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    // Enter belongs to the line boxes and the grids, never to a default button.
    b->setAutoDefault(false);
    // A mouse click leaves the keyboard focus where it was, so the box or grid being worked in
    // keeps it while a button runs its command.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}

// The workspace's commands come from the command list, as the command line's
// steps do: a control shows its entry's words and runs its entry.
const CommandEntry& entry(std::string_view id) {
    const CommandEntry* c = findListedCommand(id, CommandScope::Workspace);
    // The found entry must carry exactly the id asked for. Each id run from this window also
    // supplies a caption while the controls are built, so an id without an entry throws in the
    // constructor and not at some later click.
    if (!c || c->id != id) throw std::logic_error("no workspace command has this id");
    return *c;
}

QString captionOf(std::string_view id) {
    return QString::fromUtf8(entry(id).caption);
}

QString hintOf(std::string_view id) {
    const char* hint = entry(id).hint;
    // An entry may have no hint; the empty string then makes button() leave the tool tip unset.
    return hint ? QString::fromUtf8(hint) : QString();
}

/// Runs entry `id` on side `side`. A control gives no values but the ones it
/// gathers (`values`, one per parameter when given); a command that stops
/// short has shown its messages already.
void runEntry(Workspace& ws, Session& session, WorkSide side, std::string_view id,
              ParamValues values = {}) {
    const CommandEntry& c = entry(id);
    // Values match parameters by position, so both lists must be equally long. A control that
    // gathers nothing passes an empty list, which grows here to one default value per parameter.
    values.resize(c.params.size());
    WorkspaceContext context(ws, session, side);
    // Asked against the live workspace at the moment of the click. A command that is off there
    // ends without a message.
    if (!c.enabledIn(context)) return;
    c.runIn(context, CommandArgs(c.params, values));
}

/// One given value, the text or the flag of a control.
ParamValues given(const Text& text) {
    ParamValue v;
    v.text = text;
    return {v};
}

ParamValues given(bool flag) {
    ParamValue v;
    v.flag = flag;
    return {v};
}

void setTextKeepingCaret(QLineEdit* box, const QString& text) {
    // setText() moves the caret to the end and drops the undo history. mirror() runs after nearly
    // every command, so without this comparison an unchanged box would lose the place where the
    // user was editing.
    if (box->text() != text) box->setText(text);
}

}  // namespace

TForditas::TForditas(App& app, QWidget* parent)
    : QDialog(parent), app_(app), ws_(std::make_unique<Workspace>(app.session())) {
    setObjectName(QStringLiteral("TForditas"));
    setWindowTitle(QStringLiteral("Forditás"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The sides are set before build(), because buildPanel() picks the line table and the extra
    // menu item by them and wire() copies them into its handlers.
    e_.side = WorkSide::Source;
    f_.side = WorkSide::Translation;
    build();
    const ScreenLayout layout = app_.state().screenLayout;
    // From here on the calls use the finished controls: showLayoutItems() needs the menu items and
    // mirror() needs every widget of both panels, so none of them can move above build().
    applyLayout(layout == ScreenLayout::Large);
    showLayoutItems();
    mirror();
}

TForditas::~TForditas() = default;

// ---------------------------------------------------------------------------
// The controls

void TForditas::buildPanel(Panel& p, const char* const names[]) {
    // Creates one side's controls and menus without placing or connecting them; sideWidget() and
    // wire() do that later. The File, save and search menu items of the side come from
    // buildMenus().
    p.path = named(new QLineEdit(this), names[NPath]);
    p.mode = named(new QLineEdit(this), names[NMode]);
    // Never placed in a layout either; mirrorPanel() still writes "Frame", "Time" or nothing into
    // it.
    p.mode->hide();
    p.mode->setReadOnly(true);
    p.open = button(this, names[NOpen], QString(), QStringLiteral("Felirat megnyitása"));
    p.open->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    p.check = button(this, names[NCheck], captionOf("workspace-check"), hintOf("workspace-check"));
    p.grid = named(new QTableView(this), names[NGrid]);
    // The model keeps a reference to this very vector. The workspace may refill it, but the vector
    // object must stay the same one for as long as the grid shows it.
    p.model = new WorkGridModel(ws_->side(p.side).lines, p.grid);
    p.grid->setModel(p.model);
    p.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tab leaves the grid for the next control instead of stepping from cell to cell.
    p.grid->setTabKeyNavigation(false);
    p.grid->setWordWrap(false);
    // Rows of one height: the view never measures a million of them.
    p.grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    p.grid->verticalHeader()->setDefaultSectionSize(20);
    p.grid->verticalHeader()->hide();
    p.grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    p.grid->horizontalHeader()->setStretchLastSection(true);
    p.grid->setColumnWidth(WorkGridModel::Kezdes, 92);
    p.grid->setColumnWidth(WorkGridModel::Befejezes, 92);
    for (int i = 0; i < 3; ++i) {
        p.boxes[i] = named(new QLineEdit(this), names[NBox0 + i]);
        // The limit comes from the core, so the box accepts no longer typing than the core's own
        // rule for that field.
        p.boxes[i]->setMaxLength(static_cast<int>(Workspace::boxMaxLength(kBoxes[i])));
    }
    p.rowBreak = button(this, names[NBreak], captionOf("workspace-break"));
    p.save = button(this, names[NSave], captionOf("workspace-save"));
    // Has no entry in the command list, since it only opens the menu whose two items do the
    // inserting.
    p.insert =
        button(this, names[NInsert], QStringLiteral("Beszúrás"), QStringLiteral("Sor beszúrása"));
    p.del = button(this, names[NDelete], captionOf("workspace-delete"), hintOf("workspace-delete"));
    p.first = button(this, names[NFirst], QStringLiteral("Első sor"));
    p.last = button(this, names[NLast], QStringLiteral("Utolsó sor"));
    p.searchBox = named(new QLineEdit(this), names[NSearchBox]);
    p.search = button(this, names[NSearch], captionOf("workspace-find"));
    p.gauge = named(new QProgressBar(this), names[NGauge]);
    p.gauge->setRange(0, 100);
    p.gauge->setTextVisible(false);
    p.gauge->hide();

    p.insertMenu = named(new QMenu(this), names[NInsertMenu]);
    p.after =
        item(p.insertMenu, names[NAfter], QStringLiteral("Sor beillesztése az aktuális sor után"));
    p.before =
        item(p.insertMenu, names[NBefore], QStringLiteral("Sor beillesztése az aktuális sor elé"));

    p.gridMenu = named(new QMenu(this), names[NGridMenu]);
    p.dolt = item(p.gridMenu, names[NDolt], captionOf("workspace-italic"));
    p.vastagitott = item(p.gridMenu, names[NVastagitott], captionOf("workspace-bold"));
    p.alahuzott = item(p.gridMenu, names[NAlahuzott], captionOf("workspace-underline"));
    // The ticks show the current line's formatting as the core reports it; mirrorPanel() sets
    // them.
    for (QAction* a : {p.dolt, p.vastagitott, p.alahuzott}) a->setCheckable(true);
    p.minden = item(p.gridMenu, names[NMinden], captionOf("workspace-untag"));
    p.gridMenu->addSeparator();
    p.ele = item(p.gridMenu, names[NEle], captionOf("workspace-insert-before"));
    p.moge = item(p.gridMenu, names[NMoge], captionOf("workspace-insert-after"));
    // The menu names the command as the button's tool tip does.
    if (p.side == WorkSide::Translation)
        p.torles = item(p.gridMenu, "Sortrlse1", hintOf("workspace-delete"));
    p.gridMenu->addSeparator();
    p.kivagas = item(p.gridMenu, names[NKivagas], captionOf("workspace-cut"));
    p.masolas = item(p.gridMenu, names[NMasolas], captionOf("workspace-copy"));
    p.beillesztes = item(p.gridMenu, names[NBeillesztes], captionOf("workspace-paste"));

    // A filter gets events ahead of the control itself. That is what lets gridKey() and boxKey()
    // hold back a key before the grid or the box acts on it.
    p.grid->installEventFilter(this);
    p.path->installEventFilter(this);
    p.searchBox->installEventFilter(this);
    for (QLineEdit* b : p.boxes) b->installEventFilter(this);
}

// Arranges one side's finished controls in three strips: file and search, the grid, then the line
// boxes above the buttons. The controls were created as children of the dialog; the layouts pass
// them on to this widget.
QWidget* TForditas::sideWidget(Panel& p, const QString& caption) {
    auto* w = new QWidget(this);
    w->setObjectName(p.side == WorkSide::Source ? QStringLiteral("PanelE")
                                                : QStringLiteral("PanelF"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(caption, w);
    top->addWidget(label);
    top->addWidget(p.path, 1);
    top->addWidget(p.open);
    top->addWidget(p.check);
    p.check->setFixedWidth(28);
    top->addSpacing(8);
    top->addWidget(p.searchBox);
    p.searchBox->setFixedWidth(120);
    top->addWidget(p.search);
    v->addLayout(top);

    // The stretch gives the grid all the height the fixed strips leave over.
    v->addWidget(p.grid, 1);

    auto* line = new QHBoxLayout;
    p.boxes[0]->setFixedWidth(96);
    p.boxes[1]->setFixedWidth(96);
    line->addWidget(p.boxes[0]);
    line->addWidget(p.boxes[1]);
    line->addWidget(p.boxes[2], 1);
    p.rowBreak->setFixedWidth(28);
    line->addWidget(p.rowBreak);
    v->addLayout(line);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {p.save, p.insert, p.del, p.first, p.last}) buttons->addWidget(b);
    buttons->addWidget(p.gauge, 1);
    buttons->addStretch();
    v->addLayout(buttons);
    // A hidden control keeps its room, so that showing the boxes or the
    // gauge never shifts the grid under the pointer.
    for (QWidget* c : std::initializer_list<QWidget*>{p.boxes[0], p.boxes[1], p.boxes[2],
                                                      p.rowBreak, p.gauge, p.first, p.last}) {
        QSizePolicy sp = c->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        c->setSizePolicy(sp);
    }
    return w;
}

// Besides building the menu bar, stores each side's open, save and search items in its panel.
// wire() connects them from there, so this has to run before it.
void TForditas::buildMenus() {
    menu_ = named(new QMenuBar(this), "MainMenu1");
    QMenu* file = menu_->addMenu(QStringLiteral("File"));
    jprojectmegnyits1_ = item(file, "jprojectmegnyits1", QStringLiteral("Új project megnyitás"));
    e_.openItem = item(file, kSourceNames[NOpenItem], QStringLiteral("Eredeti felirat megnyitása"));
    f_.openItem =
        item(file, kTranslationNames[NOpenItem], QStringLiteral("Fordított felirat megnyitása"));
    file->addSeparator();
    vissza1_ = item(file, "Visszaafomenube1", QStringLiteral("Vissza a főmenübe"));
    QMenu* save = menu_->addMenu(QStringLiteral("Mentés"));
    e_.saveItem = item(save, kSourceNames[NSaveItem], QStringLiteral("Eredeti felirat mentése"));
    f_.saveItem =
        item(save, kTranslationNames[NSaveItem], QStringLiteral("Fordított felirat mentése"));
    pmm_ = item(save, "Pmm", captionOf("workspace-save-both"));
    QMenu* search = menu_->addMenu(QStringLiteral("Keresés"));
    e_.searchItem = item(search, kSourceNames[NSearchItem], QStringLiteral("Eredeti feliratban"));
    f_.searchItem =
        item(search, kTranslationNames[NSearchItem], QStringLiteral("Fordított feliratban"));
    QMenu* layouts = menu_->addMenu(QStringLiteral("Felbontás"));
    felbonts11_ = item(layouts, "felbonts11", QStringLiteral("800x600"));
    felbonts22_ = item(layouts, "felbonts22", QStringLiteral("1024x768"));
}

// The order matters: panels and menus are created first, then laid out, then connected.
// sideWidget() and wire() both dereference controls that the earlier steps made.
void TForditas::build() {
    buildPanel(e_, kSourceNames);
    buildPanel(f_, kTranslationNames);
    buildMenus();

    bitBtn3_ =
        button(this, "BitBtn3", QStringLiteral("Project"), QStringLiteral("Project megnyitása"));
    bitBtn3_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cb1_ = named(new QCheckBox(captionOf("workspace-sync"), this), "cb1");
    cb1_->setChecked(ws_->together());
    atlatszo2_ = named(new QCheckBox(QStringLiteral("Átlátszódás"), this), "atlatszo2");
    ido1_ = named(new QLabel(this), "ido1");
    ido1_->setAlignment(Qt::AlignCenter);
    bfKilepes_ = button(this, "BfKilepes", QStringLiteral("Kilépés"));
    bfvissza_ = button(this, "Bfvissza", QStringLiteral("<<< Vissza"));
    timer1_ = named(new QTimer(this), "Timer1");
    timer1_->setInterval(1000);

    auto* v = new QVBoxLayout(this);
    // A dialog has no menu bar of its own; the layout holds it above the contents and outside the
    // margins.
    v->setMenuBar(menu_);
    v->setContentsMargins(6, 4, 6, 6);
    v->setSpacing(4);
    // Equal stretch on the two sides splits the height evenly between the grids.
    v->addWidget(sideWidget(e_, QStringLiteral("Eredeti:")), 1);
    v->addWidget(sideWidget(f_, QStringLiteral("Fordított:")), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(bitBtn3_);
    bottom->addWidget(cb1_);
    bottom->addWidget(atlatszo2_);
    bottom->addWidget(ido1_, 1);
    bottom->addWidget(bfKilepes_);
    bottom->addWidget(bfvissza_);
    v->addLayout(bottom);

    wire(e_);
    wire(f_);
    connect(bitBtn3_, &QPushButton::clicked, this, &TForditas::bitBtn3Click);
    connect(jprojectmegnyits1_, &QAction::triggered, this, &TForditas::jprojectmegnyits1Click);
    connect(pmm_, &QAction::triggered, this, &TForditas::pmmClick);
    connect(vissza1_, &QAction::triggered, this, &TForditas::bfvisszaClick);
    connect(bfvissza_, &QPushButton::clicked, this, &TForditas::bfvisszaClick);
    connect(bfKilepes_, &QPushButton::clicked, this, &TForditas::bfKilepesClick);
    connect(felbonts11_, &QAction::triggered, this, &TForditas::felbonts11Click);
    connect(felbonts22_, &QAction::triggered, this, &TForditas::felbonts22Click);
    connect(atlatszo2_, &QCheckBox::clicked, this, &TForditas::atlatszo2Click);
    // clicked() comes from the user alone, while toggled() would also answer the setChecked() in
    // mirror() and run the command again. The setting covers both sides, so the side given here
    // only fills the parameter.
    connect(cb1_, &QCheckBox::clicked, this, [this](bool on) {
        runEntry(*ws_, app_.session(), WorkSide::Source, "workspace-sync", given(on));
    });
    connect(timer1_, &QTimer::timeout, this, &TForditas::timer1Timer);
    // Called once by hand, or the clock label would stay empty for the first second.
    timer1Timer();
    timer1_->start();
}

// Handlers hold the side by value or the panel by reference. The references stay good because both
// panels are members of the dialog that receives the signals.
void TForditas::wire(Panel& p) {
    const WorkSide s = p.side;
    connect(p.open, &QPushButton::clicked, this, [this, s] { openClick(s); });
    connect(p.openItem, &QAction::triggered, this, [this, s] { openClick(s); });
    connect(p.check, &QPushButton::clicked, this, [this, s] { checkClick(s); });
    connect(p.first, &QPushButton::clicked, this, [this, s] { firstClick(s); });
    connect(p.last, &QPushButton::clicked, this, [this, s] { lastClick(s); });
    connect(p.save, &QPushButton::clicked, this, [this, s] { saveClick(s); });
    connect(p.saveItem, &QAction::triggered, this, [this, s] { saveClick(s); });
    // The controls that run a command of the list on their side, with no values.
    auto listed = [this, s](std::string_view id) {
        // The view in id is kept for the life of the connection, which works because the callers
        // below pass string literals. Do not hand it a temporary string.
        return [this, s, id] { run([&] { runEntry(*ws_, app_.session(), s, id); }); };
    };
    connect(p.del, &QPushButton::clicked, this, listed("workspace-delete"));
    // The source's grid menu has no delete item, so its pointer is null here.
    if (p.torles) connect(p.torles, &QAction::triggered, this, listed("workspace-delete"));
    // The insert buttons open their menu at the button (EsorbeMouseDown).
    connect(p.insert, &QPushButton::pressed, this, [this, &p] {
        // The open menu takes the mouse release that would normally let the button up, so it is
        // raised by hand. The point (0, height) is its lower left corner, where the menu then
        // hangs.
        p.insert->setDown(false);
        p.insertMenu->popup(p.insert->mapToGlobal(QPoint(0, p.insert->height())));
    });
    connect(p.after, &QAction::triggered, this, [this, s] { run([&] { ws_->insertAfter(s); }); });
    connect(p.before, &QAction::triggered, this, [this, s] { run([&] { ws_->insertBefore(s); }); });
    connect(p.ele, &QAction::triggered, this, listed("workspace-insert-before"));
    connect(p.moge, &QAction::triggered, this, listed("workspace-insert-after"));
    // A checkable item flips its own tick before triggered() arrives. The mirror() at the end of
    // run() then sets the tick to what the core reports, also when the command did nothing.
    connect(p.dolt, &QAction::triggered, this, listed("workspace-italic"));
    connect(p.vastagitott, &QAction::triggered, this, listed("workspace-bold"));
    connect(p.alahuzott, &QAction::triggered, this, listed("workspace-underline"));
    connect(p.minden, &QAction::triggered, this, listed("workspace-untag"));
    connect(p.rowBreak, &QPushButton::clicked, this, listed("workspace-break"));
    connect(p.kivagas, &QAction::triggered, this, listed("workspace-cut"));
    connect(p.masolas, &QAction::triggered, this, listed("workspace-copy"));
    connect(p.beillesztes, &QAction::triggered, this, listed("workspace-paste"));
    connect(p.searchItem, &QAction::triggered, this,
            [this, s] { run([&] { ws_->focusSearch(s); }, true); });
    // Passes focusing as true: a second search may end at the same focus target as the first, and
    // the focus would otherwise stay on the search box or wherever it was.
    connect(p.search, &QPushButton::clicked, this, [this, &p] {
        const Text term = fromQString(p.searchBox->text());
        run([&] { runEntry(*ws_, app_.session(), p.side, "workspace-find", given(term)); }, true);
    });
    // A scroll area reports the point relative to its viewport, so the viewport and not the grid
    // converts it to the screen.
    connect(p.grid, &QWidget::customContextMenuRequested, this,
            [&p](const QPoint& at) { p.gridMenu->popup(p.grid->viewport()->mapToGlobal(at)); });
    // Needed beside currentChanged, which stays silent when the cell clicked is already the
    // current one. A click on another cell raises both, the cursor move first and the click on
    // release.
    connect(p.grid, &QTableView::clicked, this, [this, &p](const QModelIndex& index) {
        if (mirroring_ || !index.isValid()) return;
        run([&] { ws_->gridClick(p.side, static_cast<size_t>(index.row()), index.column()); });
    });
    // The selection model exists only once setModel() has been called, and another setModel()
    // would replace it and leave this connection behind.
    connect(p.grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, &p](const QModelIndex& now) {
                // Arrows, Page Up/Down, Home/End: the core follows the cursor's
                // line and column, so that typing goes into the cell it is on.
                if (mirroring_ || !now.isValid()) return;
                run([&] { ws_->gridCursor(p.side, static_cast<size_t>(now.row()), now.column()); });
            });
    // textEdited() reports typing but not setText(). The core is told directly, without run(), so
    // typing in a box does not refresh all the controls for each character.
    for (int i = 0; i < 3; ++i)
        connect(p.boxes[i], &QLineEdit::textEdited, this, [this, &p, i](const QString& text) {
            if (mirroring_) return;
            ws_->setBoxText(p.side, kBoxes[i], fromQString(text));
        });
}

// ---------------------------------------------------------------------------
// Showing the core's state

template <class F>
void TForditas::run(F&& command, bool focusing) {
    // The progress bar found on entry is put back after the command, whatever the command set
    // meanwhile. A caller that wants a gauge used must therefore set it before run(), as
    // checkClick() and saveClick() do.
    QtInteraction& ui = app_.interaction();
    QProgressBar* const before = ui.progressBar();
    // Taken as a copy, because the core's own target may change during the command and the
    // comparison below needs the old one.
    const FocusTarget focusBefore = ws_->focus();
    command();
    ui.setProgressBar(before);
    mirror();
    // The core keeps the last focus it asked for; only a command that asks
    // again, or asks for another control, moves the keyboard focus.
    if (focusing || !(ws_->focus() == focusBefore)) applyFocus();
}

void TForditas::mirror() {
    // Saved and restored instead of simply cleared, so that a nested call does not end the
    // protection of the outer one. Without the flag, selectCell() would raise currentChanged and
    // start run() again from inside the mirroring.
    const bool was = mirroring_;
    mirroring_ = true;
    mirrorPanel(e_);
    mirrorPanel(f_);
    pmm_->setEnabled(ws_->controls().saveBoth);
    cb1_->setChecked(ws_->together());
    mirroring_ = was;
}

// Expects mirror() to have run already: a box that the command has just opened is shown there, and
// a control still hidden or disabled is passed over below.
void TForditas::applyFocus() {
    const FocusTarget& focus = ws_->focus();
    Panel& p = focus.side == WorkSide::Source ? e_ : f_;
    QWidget* target = nullptr;
    switch (focus.control) {
        case FocusControl::Grid:
            target = p.grid;
            break;
        case FocusControl::StartBox:
            target = p.boxes[0];
            break;
        case FocusControl::EndBox:
            target = p.boxes[1];
            break;
        case FocusControl::TextBox:
            target = p.boxes[2];
            break;
        case FocusControl::SearchBox:
            target = p.searchBox;
            break;
        case FocusControl::None:
            return;
    }
    if (!target->isVisible() || !target->isEnabled()) return;
    target->setFocus(Qt::OtherFocusReason);
    // end(false) moves the caret without selecting, so the next character is added to the text and
    // does not replace it.
    if (auto* box = qobject_cast<QLineEdit*>(target); box && focus.caretAtEnd) box->end(false);
    const SideTable& t = ws_->side(p.side);
    // A negative column means no cell was asked for, and the cursor stays where selectCell() left
    // it. The flag keeps this move from going back to the core as if the user had made it.
    if (focus.control == FocusControl::Grid && focus.column >= 0 && !t.empty()) {
        const bool was = mirroring_;
        mirroring_ = true;
        p.grid->setCurrentIndex(p.model->index(static_cast<int>(t.current), focus.column));
        mirroring_ = was;
    }
}

// Copies one side's state in a fixed order: switches first, then texts, then rows, and the cursor
// last.
void TForditas::mirrorPanel(Panel& p) {
    const SideControls& c = ws_->controls()[p.side];
    const SideTable& t = ws_->side(p.side);
    p.save->setEnabled(c.save);
    p.saveItem->setEnabled(c.saveMenu);
    p.insert->setEnabled(c.insertButton);
    p.del->setEnabled(c.deleteButton);
    p.check->setEnabled(c.check);
    p.searchBox->setEnabled(c.search);
    p.search->setEnabled(c.search);
    p.searchItem->setEnabled(c.searchMenu);
    p.rowBreak->setVisible(c.breakButtonVisible);
    for (QLineEdit* b : p.boxes) b->setVisible(c.lineBoxesVisible);
    p.first->setVisible(c.firstLastVisible);
    p.last->setVisible(c.firstLastVisible);
    p.gauge->setVisible(c.gaugeVisible);
    p.dolt->setEnabled(c.italicItem);
    p.vastagitott->setEnabled(c.boldItem);
    p.alahuzott->setEnabled(c.underlineItem);
    p.minden->setEnabled(c.removeTagsItem);
    p.ele->setEnabled(c.insertBeforeItem);
    p.moge->setEnabled(c.insertAfterItem);
    p.kivagas->setEnabled(c.cutItem);
    p.masolas->setEnabled(c.copyItem);
    p.beillesztes->setEnabled(c.pasteItem);
    p.dolt->setChecked(c.italicChecked);
    p.vastagitott->setChecked(c.boldChecked);
    p.alahuzott->setChecked(c.underlineChecked);
    // The grid does not repaint while the core has painting off; this line also turns it on again
    // afterwards.
    p.grid->setUpdatesEnabled(c.painting);

    setTextKeepingCaret(p.path, fromFsPath(t.path));
    setTextKeepingCaret(p.mode, !t.mode                          ? QString()
                                : *t.mode == DocumentMode::Frame ? QStringLiteral("Frame")
                                                                 : QStringLiteral("Time"));
    const LineBoxTexts& boxes = ws_->boxes(p.side);
    for (int i = 0; i < 3; ++i) setTextKeepingCaret(p.boxes[i], toQString(boxes[kBoxes[i]]));

    // Lines changed: one insertion or removal is told as such, and the rows
    // in view are painted again; a load resets the model itself.
    const std::uint64_t revision = ws_->revision(p.side);
    // The current line serves as the changed row: if 500 rows were told, the table has 501 and the
    // current line is 20, follow(20) inserts there. When only texts changed the counts agree and
    // touchAll() alone is enough. With an unchanged revision the grid is left as it is.
    if (revision != p.revision) {
        p.revision = revision;
        if (p.model->rowCount() != static_cast<int>(t.size()))
            p.model->follow(static_cast<int>(t.current));
        p.model->touchAll();
    }
    // Comes after the row update, since index() gives an invalid index for a row the model has not
    // announced yet.
    selectCell(p);
}

// The grid's cursor on the core's current line, in the column the core keeps for it.
void TForditas::selectCell(Panel& p) {
    const SideTable& t = ws_->side(p.side);
    if (t.empty()) return;
    const QModelIndex now = p.model->index(static_cast<int>(t.current), ws_->cursorColumn(p.side));
    // Acts only on a real move. Scrolling every time would pull the grid back to the current line
    // after each command, even when the user had scrolled elsewhere.
    if (p.grid->currentIndex() != now) {
        p.grid->setCurrentIndex(now);
        p.grid->scrollTo(now);
    }
}

// ---------------------------------------------------------------------------
// Keys

bool TForditas::eventFilter(QObject* watched, QEvent* event) {
    // Returning true swallows the event, false lets the watched control have it. Path boxes react
    // to keys and mouse presses; the other controls are looked at for keys alone.
    const bool key = event->type() == QEvent::KeyPress;
    for (Panel* p : {&e_, &f_}) {
        if (watched == p->path) {
            // The path box only shows the side's file; the core says where a
            // key or a click sends the focus.
            if (key || event->type() == QEvent::MouseButtonPress) {
                const WorkSide s = p->side;
                run([&] { ws_->pathBoxTouched(s); }, true);
                return true;
            }
            return false;
        }
        if (!key) continue;
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == p->grid) return gridKey(*p, k);
        for (int i = 0; i < 3; ++i)
            if (watched == p->boxes[i]) return boxKey(*p, i, k);
        // Enter goes through the button, so the keyboard and the mouse run the same search.
        // Swallowing the key keeps it from travelling on to the dialog.
        if (watched == p->searchBox && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            p->search->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TForditas::gridKey(Panel& p, QKeyEvent* k) {
    const WorkSide s = p.side;
    switch (k->key()) {
        case Qt::Key_Escape:
            // Swallowed without effect, so the key cannot reach the dialog from the grid.
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            run([&] { ws_->gridKeyPress(s, kEnterKey); }, true);
            return true;
        case Qt::Key_Delete:
            // The key deletes in the translation only, just as only that side's menu has a delete
            // item; on the source it is left to the grid.
            if (s == WorkSide::Translation) {
                run([&] { ws_->gridKeyDown(s, NavKey::Delete); });
                return true;
            }
            return false;
        default:
            break;
    }
    const QString text = k->text();
    // Arrow keys carry no text and control characters are not printable, so both fall through to
    // the grid. With Ctrl or Alt held the key counts as a shortcut and not as typing.
    if (text.size() != 1 || !text.at(0).isPrint() ||
        (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;  // moving keys go to the grid
    // A character that opens a box fills it, even when the box held just
    // that character before; one that does not leaves the focus in the grid.
    bool opened = false;
    run([&] { opened = ws_->gridKeyPress(s, text.at(0).unicode()); });
    if (opened) applyFocus();
    return true;
}

bool TForditas::boxKey(Panel& p, int i, QKeyEvent* k) {
    const WorkSide s = p.side;
    const LineBox b = kBoxes[i];
    switch (k->key()) {
        case Qt::Key_Up:
            // These keys always go to the core and never to the box. It may move to another line
            // or close the boxes, so the focus is applied even if its target looks unchanged.
            run([&] { ws_->boxKeyDown(s, b, NavKey::Up); }, true);
            return true;
        case Qt::Key_Down:
            run([&] { ws_->boxKeyDown(s, b, NavKey::Down); }, true);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            run([&] { ws_->boxKeyPress(s, b, kEnterKey); }, true);
            return true;
        case Qt::Key_Escape:
            run([&] { ws_->boxKeyPress(s, b, kEscapeKey); }, true);
            return true;
        case Qt::Key_Backspace:
            // Inverted on purpose: a key the core accepts must return false so that the box does
            // the erasing itself, and its textEdited() then reports the new text through
            // setBoxText(). A refused key returns true and disappears.
            return !ws_->boxKeyPress(s, b, u'\b');
        default:
            break;
    }
    const QString text = k->text();
    // Left, Home or Delete bring no printable character and stay with the box, past the core's
    // filter.
    if (text.size() != 1 || !text.at(0).isPrint() ||
        (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The core's key filter decides; a taken character goes on into the box.
    return !ws_->boxKeyPress(s, b, text.at(0).unicode());
}

// ---------------------------------------------------------------------------
// Entering, leaving, loading

void TForditas::enter() {
    // Lets the same dialog be used again, as done() ignores calls while this is set.
    closing_ = false;
    ws_->open();
    // The models are reset after open(), so that they count the rows it left behind.
    e_.model->reset();
    f_.model->reset();
    // The revisions are noted by hand; otherwise mirror() would take the opening for an edit and
    // announce the rows a second time.
    e_.revision = ws_->revision(WorkSide::Source);
    f_.revision = ws_->revision(WorkSide::Translation);
    e_.searchBox->clear();
    f_.searchBox->clear();
    // Read again at each entry, because the stored layout may have changed since the dialog was
    // built.
    const ScreenLayout layout = app_.state().screenLayout;
    applyLayout(layout == ScreenLayout::Large);
    showLayoutItems();
    mirror();
    // Nothing is loaded yet: the keys go to the source's grid, not into a path box.
    e_.grid->setFocus();
}

void TForditas::tablesReplaced() {
    // A load replaces whole tables: the grids read them again.
    e_.model->reset();
    f_.model->reset();
    // Marks both tables as already shown, so the mirror() below skips follow() and touchAll() for
    // rows just reset.
    e_.revision = ws_->revision(WorkSide::Source);
    f_.revision = ws_->revision(WorkSide::Translation);
    mirror();
    applyFocus();
}

// Calls freshStart() on the chooser first, which the menu item in jprojectmegnyits1Click() does
// not. If the application has no chooser, the click does nothing.
void TForditas::bitBtn3Click() {
    TFordElott* chooser = app_.fordElott();
    if (!chooser) return;
    chooser->freshStart();
    chooser->exec();
}

void TForditas::jprojectmegnyits1Click() {
    if (TFordElott* chooser = app_.fordElott()) chooser->exec();
}

void TForditas::openClick(WorkSide side) {
    AppState& st = app_.state();
    // The open dialog checks the chosen file against the other side's box.
    st.translation.eredeti = ws_->side(WorkSide::Source).path;
    st.translation.forditott = ws_->side(WorkSide::Translation).path;
    // Tells the dialog which side the file is for; it has to be set before exec().
    st.openTarget = side == WorkSide::Source ? OpenTarget::Eredeti : OpenTarget::Forditott;
    TKereses* dialog = app_.kereses();
    // Cancelling leaves both tables and their unsaved lines as they were.
    if (!dialog || dialog->exec() != QDialog::Accepted) return;
    Panel& p = side == WorkSide::Source ? e_ : f_;
    // Set before the load so that the side's own gauge shows its progress. run() is not used here,
    // because tablesReplaced() does the mirroring and focusing with a full reset in place of a
    // one-row change.
    app_.interaction().setProgressBar(p.gauge);
    ws_->openSideFile(side, app_.session().document.path);
    tablesReplaced();
}

void TForditas::checkClick(WorkSide side) {
    Panel& p = side == WorkSide::Source ? e_ : f_;
    // Outside run() on purpose: run() restores the bar it finds, and here that is already this
    // side's gauge.
    app_.interaction().setProgressBar(p.gauge);
    run([&] { runEntry(*ws_, app_.session(), side, "workspace-check"); });
}

void TForditas::firstClick(WorkSide side) {
    // The forced focus brings the keyboard back to the core's target even when the same target had
    // been asked for before.
    run([&] { ws_->first(side); }, true);
}

void TForditas::lastClick(WorkSide side) {
    run([&] { ws_->last(side); }, true);
}

void TForditas::saveClick(WorkSide side) {
    Panel& p = side == WorkSide::Source ? e_ : f_;
    app_.interaction().setProgressBar(p.gauge);
    run([&] { runEntry(*ws_, app_.session(), side, "workspace-save"); }, true);
}

void TForditas::pmmClick() {
    run([&] { ws_->saveBoth(); });
}

bool TForditas::mayLeave() {
    // The answer leaves the lambda through this variable. Going through run() means that whatever
    // leave() changes is visible if the user decides to stay.
    bool leaving = false;
    run([&] { leaving = ws_->leave(); });
    return leaving;
}

void TForditas::bfKilepesClick() {
    if (!mayLeave()) return;
    // Set before done(), which hands the state on to whoever opened the dialog.
    app_.state().foState = MainState::Ki;
    done(QDialog::Rejected);
}

void TForditas::bfvisszaClick() {
    if (!mayLeave()) return;
    // Must precede done(), which would otherwise turn the state into Ki.
    app_.state().foState = MainState::Vissza;
    done(QDialog::Rejected);
}

void TForditas::reject() {
    // The close box: changed lines are asked about as on "Kilépés".
    if (mayLeave()) done(QDialog::Rejected);
}

// Receives keys that neither the filter nor the focused control used up, such as Esc in a search
// box, which QDialog would answer with reject().
void TForditas::keyPressEvent(QKeyEvent* event) {
    // Esc is the line boxes' and the grids' key; it never closes the workspace.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void TForditas::done(int result) {
    // The closing steps run once per visit; a second call before the next enter() returns here.
    if (closing_) return;
    closing_ = true;
    AppState& st = app_.state();
    // After this line the state is either Vissza or Ki, whatever it held before.
    if (st.foState != MainState::Vissza) st.foState = MainState::Ki;
    ws_->close();
    // Reset after close(), so the grids count what it left in the tables and not the rows from
    // before.
    e_.model->reset();
    f_.model->reset();
    // The gauges belong to this dialog, so later work elsewhere must not report into them.
    app_.interaction().setProgressBar(nullptr);
    QDialog::done(result);
}

// ---------------------------------------------------------------------------
// Layout, transparency, clock

void TForditas::applyLayout(bool large) {
    // Remembered as the starting point for the next switchLayout().
    large_ = large;
    const WindowSize size =
        workspaceWindowSize(large ? WorkspaceLayout::Large : WorkspaceLayout::Small);
    setFixedSize(size.width, size.height);
}

void TForditas::showLayoutItems() {
    const ScreenLayout layout = app_.state().screenLayout;
    // A screen no rule fits counts as the larger layout in the menus.
    const LayoutMenu items =
        layoutMenu(layout == ScreenLayout::Small ? WorkspaceLayout::Small : WorkspaceLayout::Large);
    felbonts11_->setEnabled(items.small);
    felbonts22_->setEnabled(items.large);
}

void TForditas::switchLayout(bool large) {
    // The full screen counts here, including the parts a task bar covers.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const WorkspaceLayout current = large_ ? WorkspaceLayout::Large : WorkspaceLayout::Small;
    const WorkspaceLayout wanted = large ? WorkspaceLayout::Large : WorkspaceLayout::Small;
    const WorkspaceLayout now =
        switchWorkspaceLayout(app_.session().box, current, wanted, screen.width(), screen.height());
    // The result is the layout to use from now on, which need not be the wanted one. Asking for
    // Large while Small is shown and getting Small back means no switch, and nothing is stored or
    // resized.
    if (now == current) return;
    // Stored in the application state so that the next enter() opens in the same layout.
    app_.state().screenLayout =
        now == WorkspaceLayout::Large ? ScreenLayout::Large : ScreenLayout::Small;
    applyLayout(now == WorkspaceLayout::Large);
    showLayoutItems();
    show();
}

void TForditas::felbonts11Click() {
    switchLayout(false);
}

void TForditas::felbonts22Click() {
    switchLayout(true);
}

void TForditas::atlatszo2Click() {
    // Opacity runs from 0 to 1, so 210 of 255 gives about 0.82.
    setWindowOpacity(atlatszo2_->isChecked() ? kAlpha / 255.0 : 1.0);
}

void TForditas::timer1Timer() {
    // Date and time follow the system's locale. The long time format shows seconds, which is why
    // the timer fires once a second.
    const QLocale loc = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    ido1_->setText(loc.toString(now.date(), QLocale::ShortFormat) + u' ' +
                   loc.toString(now.time(), QLocale::LongFormat));
}

}  // namespace melox::ui
