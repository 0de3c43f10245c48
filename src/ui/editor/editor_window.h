// The editor window `TFelirat`: the grid over the document, the current-line
// panel and the buttons, boxes and menus that start the commands.
//
// One file per concern in this folder: build.cpp (the controls), layouts.cpp
// (the tables of places of the two screen layouts), commands.cpp (the command
// table and its wiring), menus.cpp, keys.cpp (keys, mouse, wheel), binding.cpp
// (panel <-> edit state, document notices, the enable rules applied,
// loading), activation.cpp (becoming active, leaving) and handlers.cpp (the
// commands so far). A feature area brings a handlers file of its own, its
// members declared below and named in its rows of the command table.
#pragma once

#include <functional>

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "core/document.h"
#include "edit/editor_panel.h"
#include "edit/enable_rules.h"
#include "io/load.h"
#include "timing/cd.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTextEdit;
class QTimer;

namespace melox {
struct CommandEntry;
}

namespace melox::ui {

namespace editor {
struct Command;
struct UiAction;
}  // namespace editor

class App;
class GridModel;
class TTorlesTobb;
class TFpsValtas;
class TAviKi;
class TReszletes;
class TAtfedes;
class TReszletesK;
class TKeresesCsere;

class TFelirat : public QDialog, private DocumentObserver {
    Q_OBJECT
  public:
    explicit TFelirat(App& app, QWidget* parent = nullptr);
    ~TFelirat() override;

    /// "Megnyitás" of the main menu: every line control off, every box empty.
    void noDocumentSettings();
    /// A file was chosen in the open dialog: the loaded-file mark, the name in
    /// `Efilenev` when `showName`, the grid and the search controls on.
    void afterOpenSettings(bool showName);
    /// The line controls on, as after every load.
    void postLoadSettings();

    /// The open sequence for `path` with the editor's own steps around it: the
    /// grid is prepared for a main or second subtitle before the reader runs
    /// and the controls follow what was read afterwards.
    LoadResult openSequence(const std::filesystem::path& path, Side target);
    void beforeLoad(Side target);
    void afterLoad(Side target, const LoadResult& result);

    /// What the window does each time it becomes active.
    void activate();
    /// Shows the current line in the panel.
    void refreshCurrentLine();

    /// The two layouts (editor/layouts.h); `screen` is the screen size they
    /// are fitted to, `available` the screen's area without its panels (the
    /// whole screen when empty). Nothing is placed outside it.
    void applyLargeLayout(QSize screen, QRect available = {});
    void applySmallLayout(QSize screen, QRect available = {});
    bool largeLayout() const { return large_; }
    /// The grid's vertical scroll bar only when the lines do not fit.
    void scrollBarRule();
    /// "Felbontás": the item of the layout in use is off, the other on.
    void showLayoutItems();
    void singleTextLayout();
    void twoTextLayout();

    GridModel& gridModel() { return *model_; }
    QTableView* grid() const { return racs_; }

    /// A command's handler.
    using Handler = void (TFelirat::*)();
    /// The window's command table (editor/commands.h).
    static std::span<const editor::Command> commands();
    /// The editor's own actions that command-list entries name (editor/commands.h).
    static std::span<const editor::UiAction> uiActions();
    /// The controls of the commands that work on time codes, which the stage
    /// rules switch with the document's mode.
    static const TimeOnlyControls& timeOnlyControls();
    /// Whether the command of the control named `name` reaches its handler.
    bool isWired(const QString& name) const;

  public slots:
    void reject() override;
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // DocumentObserver
    void documentChanged(const Change& change) override;
    void rowsChanged(std::span<const RowsChange> steps) override;
    void structureChanged() override;
    void bulkBegan() override;
    void bulkEnded(const Change& whole) override;

    void showCounters();

    void buildControls();
    void buildPanel();
    void buildMenus();
    void indexControls();
    QObject* control(const QString& name) const;
    void wireCommands();
    /// Runs a command of the command list as its control does.
    void runListed(const CommandEntry& entry);
    /// Runs a row of the command table: its entry or its handler.
    void runCommand(const editor::Command& c);
    void watchShortcuts();
    bool runEnterCommand(QObject* box);

    // state <-> controls
    void bindOptions();
    /// Sets the controls as the enable rules say for `stage` (edit/enable_rules.h).
    void applyStage(EditorStage stage, const LoadFacts& facts = {});
    bool* boundEnabled(std::string_view name);
    void pullPanel();
    void pushPanel();
    void showState();
    void afterCommand(const Outcome& o);
    void applyFocus(Focus f);
    void selectCurrentRow();
    void setLetterCounter(QLabel* label, TextView storedText, bool emptyBox);

    // Handlers of the command table (handlers.cpp). A feature area adds its
    // own block here and a file of its own beside handlers.cpp.

    // the window's own commands
    void tallozasClick();
    void kilepesClick();
    void visszaClick();
    void felbontas800Click();
    void felbontas1024Click();
    void leirasClick();
    void infoClick();
    void atlatszoClick();
    void rb1Click();
    // the CD split and join (cd.cpp)
    void rb12Click();
    void rb12cd1Click();
    void rb12cd2Click();
    void bvegrehajtClick();
    void bfilekiClick();
    void bvegre21Click();
    void buildCd();
    void placeCd();
    void showCd();
    void cdLineChanged(const Change& change);
    bool cdStartKey(QEvent* event);
    // saving
    void mentesMaskentClick();
    void cbnClick();
    // typing, inserting and deleting lines
    void belemogeMouseDown();
    void btorlesTobbMouseDown();
    void btobbsorClick();
    // timing (timing.cpp)
    void beosztasChange();
    void cbFpsChange();
    void batvaltasClick();
    void bfpsClick();
    void breszletesClick();
    // clean-up (cleanup.cpp)
    void listaClick();
    // search row, colouring, tags, clipboard, undo (presentation.cpp)
    void kereses2Click();
    void reszleteskeresesClick();
    void keresesescsereClick();
    void buildSearchWindows();
    void searchRan(bool changed);
    /// Where the current line's row of the grid is on the screen; empty when
    /// it is not in view.
    QRect currentRowOnScreen() const;
    void showPaint();
    void cbtobbClick();
    void cb3sorClick();
    void szinezes38Click();
    void szinezes3Click();
    void racsMenuShown();
    TextSelection szovegSelection() const;
    void szovegMenuShown();
    // second subtitle (second.cpp)
    void masikfeliratClick();
    void showSecondColumn(bool joinButtons);
    void atfedesClick();
    /// A command of the editing layer on the panel as typed, then shown.
    void runPanelCommand(const std::function<Outcome(Session&)>& command);

    void racsRightButtonUp(const QPoint& pos);
    /// Dragging a second-subtitle text onto the text column; true: the event is used.
    bool racsDragMouse(QMouseEvent* event);
    void beszrsasorel1Click();
    void beszrsasorutn1Click();
    void timerTick();

    bool szovegKey(QEvent* event);
    bool szoveg2Released();
    bool mayDropDocument();
    void stepAside(bool away);
    bool valueBoxKey(QLineEdit* box, QEvent* event);
    bool gridKey(QEvent* event);
    bool comboKey(const QKeyEvent* event);
    int frameHeight() const;
    void placePanel(int squeeze);
    void placeTexts();
    void placeLetterLimitRow();
    void fitTexts();
    void sizeNumberColumn();
    bool wheel(QEvent* event);

    App& app_;
    EditPanel p_;
    DragState drag_;
    GridModel* model_ = nullptr;
    TTorlesTobb* torlesTobb_ = nullptr;
    TFpsValtas* fpsValtas_ = nullptr;
    TAviKi* aviKi_ = nullptr;
    TReszletes* reszletes_ = nullptr;
    TAtfedes* atfedes_ = nullptr;
    TReszletesK* reszletesK_ = nullptr;
    TKeresesCsere* keresesCsere_ = nullptr;
    bool large_ = true;
    bool tableOpen_ = true;
    bool syncingGrid_ = false;
    bool activationQueued_ = false;
    bool shownAnew_ = false;  // the next activation follows a show, not a modal child closing
    bool closing_ = false;
    CdControls cd_;
    int wheelRest_ = 0;
    ObserverLink observing_;
    int boxLimit_ = -1;                              // the value boxes' typing limit last applied
    int squeeze_ = 0;                                // how much narrower the panel is than designed
    size_t shownRow_ = 0;                            // the row the indicator was last drawn on
    QHash<QString, QObject*> controls_;              // the window's controls and items by name
    QHash<QString, QMetaObject::Connection> wired_;  // by object name
    QHash<QObject*, const editor::Command*> enterCommands_;  // boxes whose Enter runs a command

    // the window
    QMenuBar* menu_;
    QWidget* client_;
    QTimer* timer_;
    QLabel* ido_;
    QProgressBar* fszazalek_;
    QLabel* lfeliratnev_;
    QLineEdit* efilenev_;
    QPushButton* btallozas_;
    QGroupBox* gbBeallitas_;
    QComboBox* beosztas_;
    QComboBox* cbFps_;
    QPushButton* batvaltas_;
    QPushButton* bfps_;
    QGroupBox* gbTevekenyseg_;
    QComboBox* cbPM_;
    QLineEdit* emodositas_;
    QPushButton* bmodok_;
    QPushButton* breszletes_;
    QLineEdit* ekereses_;
    QPushButton* bkeresok_;
    QCheckBox* cbugras_;
    QPushButton* bkreszletes_;
    QCheckBox* cbsortores_;
    QCheckBox* atlatszo_;
    QLabel* lugras_;
    QLineEdit* eugras_;
    QPushButton* bugras_;
    QCheckBox* cbki_;
    QPushButton* bvissza_;
    QPushButton* bki_;
    QPushButton* mov_;
    QPushButton* movm_;
    QPushButton* belso_;
    QPushButton* butolso_;
    QRadioButton* rb1_;
    QRadioButton* rb12_;
    QCheckBox* cbracs_;
    QCheckBox* cbn_;
    QCheckBox* cbu_;
    QTableView* racs_;
    QWidget* gb1_;
    QWidget* gb12_;

    // the CD mode's group
    QRadioButton* rb12cd1_;
    QLabel* label9_;
    QLabel* label13_;
    QLineEdit* e4kezdo_;
    QLabel* label11_;
    QLineEdit* e4kezdouj_;
    QPushButton* bvegrehajt_;
    QProgressBar* szazalek12_;
    QRadioButton* rb12cd2_;
    QPushButton* bfileki_;
    QPushButton* bvegre21_;

    // the current-line panel
    QLabel* lsor_;
    QLineEdit* esorszam_;
    QLabel* lkezdes_;
    QLineEdit* kezdes_;
    QLabel* lkulonbseg_;
    QLineEdit* kulonbseg_;
    QLabel* lbefejezes_;
    QLineEdit* befejezes_;
    QPushButton* bertek_;
    QLabel* lkarakter_;
    QLabel* sordarab_;
    QTextEdit* szoveg_;
    QLabel* lkarakter2_;
    QLabel* sordarab2_;
    QTextEdit* szoveg2_;
    QPushButton* bbeszuras_;
    QPushButton* belemoge_;
    QPushButton* btorles_;
    QPushButton* btorlesTobb_;
    QPushButton* bmmn_;
    QPushButton* bmentes_;
    QCheckBox* cburessor_;
    QCheckBox* cbdelete_;
    QCheckBox* cbhibaki_;
    QCheckBox* cburesne_;
    QCheckBox* cbfosortores_;
    QCheckBox* cbtobb_;
    QSpinBox* sebetu_;
    QLabel* lbetu_;
    QCheckBox* cb3sor_;
    QLabel* lsorszam3_;

    // menus
    QAction* masikFeliratBeolvasasa_;
    QAction* mentes1_;
    QAction* mentM1_;
    QAction* felbonts1_;
    QAction* felbonts2_;
    QAction* visszavonas_;
    QAction* visszavonasVissza_;

    QMenu* racsPM_;
    QAction* sortorlesRacs_;
    QMenu* popupMenuEM_;
    QMenu* pmTorlesTobb_;
    QMenu* beTorlesPM_;
    QMenu* athuzas_;
    QMenu* pmSz2_;
    QAction* mentesMF_;
};

}  // namespace melox::ui
