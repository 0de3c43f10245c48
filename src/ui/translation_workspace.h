// The translation workspace `TForditas`: the source above, the translation
// below, each with its grid, line boxes, buttons and menus. The window owns
// no behaviour: the workspace core (translate/workspace.h) holds the two
// tables, the current lines and every enable, visible and check state; the
// window forwards clicks and keys to it and shows what it then holds.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "translate/workspace.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace melox::ui {

class App;
class TFordElott;
class WorkGridModel;

class TForditas : public QDialog {
    Q_OBJECT
  public:
    explicit TForditas(App& app, QWidget* parent = nullptr);
    ~TForditas() override;

    /// The controls of one side; the source's and the translation's differ
    /// only in their names.
    struct Panel {
        WorkSide side = WorkSide::Source;
        QLineEdit* path = nullptr;     ///< `Efe` / `Eff`
        QLineEdit* mode = nullptr;     ///< `EEfm` / `EFfm`, hidden
        QPushButton* open = nullptr;   ///< `BitBtn2` / `BitBtn4`
        QPushButton* check = nullptr;  ///< "E": `BEell` / `BFell`
        QTableView* grid = nullptr;    ///< `Racsef` / `Racsff`
        WorkGridModel* model = nullptr;
        std::array<QLineEdit*, 3> boxes{};  ///< `Edit0`-`Edit2` / `Edit4`-`Edit6`
        QPushButton* rowBreak = nullptr;    ///< "|": `Button8` / `Button9`
        QPushButton* save = nullptr;        ///< `Esave` / `Fsave`
        QPushButton* insert = nullptr;      ///< `Esorbe` / `Fsorbe`
        QPushButton* del = nullptr;         ///< `EsorDel` / `FsorDel`
        QPushButton* first = nullptr;       ///< "Első sor"
        QPushButton* last = nullptr;        ///< "Utolsó sor"
        QLineEdit* searchBox = nullptr;     ///< `EkerE` / `EkerF`
        QPushButton* search = nullptr;      ///< `BkerE` / `BkerF`
        QProgressBar* gauge = nullptr;
        QMenu* insertMenu = nullptr;  ///< `PopupMenu1` / `PopupMenu2`
        QAction* after = nullptr;     ///< "Sor beillesztése az aktuális sor után"
        QAction* before = nullptr;    ///< "Sor beillesztése az aktuális sor elé"
        QMenu* gridMenu = nullptr;    ///< `Pef` / `Pff`
        QAction* dolt = nullptr;
        QAction* vastagitott = nullptr;
        QAction* alahuzott = nullptr;
        QAction* minden = nullptr;
        QAction* ele = nullptr;   ///< "Egy sor beszúrása az aktuális sor elé"
        QAction* moge = nullptr;  ///< "Egy sor beszúrása az aktuális sor mögé"
        QAction* kivagas = nullptr;
        QAction* masolas = nullptr;
        QAction* beillesztes = nullptr;
        QAction* torles = nullptr;      ///< "Sor törlése", translation only
        QAction* saveItem = nullptr;    ///< `Pem` / `Pfm`
        QAction* searchItem = nullptr;  ///< `Kef` / `kff`
        QAction* openItem = nullptr;    ///< "Eredeti/Fordított felirat megnyitása"
        std::uint64_t revision = 0;     ///< the table's revision the grid shows
    };

    /// The core the window shows.
    Workspace& workspace() { return *ws_; }
    const Panel& panel(WorkSide side) const { return side == WorkSide::Source ? e_ : f_; }

    /// The main menu's "Fordítás": every table empty, the controls as at a
    /// fresh start, the line clipboard emptied; then shown modally.
    void enter();

    /// The screen layouts: 678 x 616 for "1024x768", 681 x 565 otherwise.
    void applyLayout(bool large);
    /// "Felbontás": the item of the layout in use is off, the other on.
    void showLayoutItems();

    /// A load replaced whole tables: the grids read them again and every
    /// control shows the core's state.
    void tablesReplaced();

    // Handlers by the names the window's commands keep.
    void bitBtn3Click();  ///< "Project megnyitása"
    void jprojectmegnyits1Click();
    void openClick(WorkSide side);   ///< "Felirat megnyitása" of a side
    void checkClick(WorkSide side);  ///< "E"
    void firstClick(WorkSide side);  ///< "Első sor"
    void lastClick(WorkSide side);   ///< "Utolsó sor"
    void saveClick(WorkSide side);   ///< "Mentés"
    void pmmClick();                 ///< "Mindkettő mentése"
    void bfKilepesClick();
    void bfvisszaClick();
    void felbonts11Click();  ///< "800x600"
    void felbonts22Click();  ///< "1024x768"
    void atlatszo2Click();
    void timer1Timer();

  public slots:
    void done(int result) override;
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build();
    void buildPanel(Panel& p, const char* const names[]);
    QWidget* sideWidget(Panel& p, const QString& caption);
    void buildMenus();
    void wire(Panel& p);

    /// Runs a command of the core and shows what it left.
    /// `focusing`: the command decides where the keyboard focus goes.
    template <class F>
    void run(F&& command, bool focusing = false);
    /// Every control as the core holds it.
    void mirror();
    void mirrorPanel(Panel& p);
    void selectCell(Panel& p);
    /// The keyboard focus where the core last asked for it.
    void applyFocus();

    /// The leave question when a side was changed; true when the window may close.
    bool mayLeave();
    bool gridKey(Panel& p, QKeyEvent* key);
    bool boxKey(Panel& p, int box, QKeyEvent* key);
    void switchLayout(bool large);

    App& app_;
    std::unique_ptr<Workspace> ws_;
    Panel e_;
    Panel f_;
    QMenuBar* menu_ = nullptr;
    QAction* jprojectmegnyits1_ = nullptr;
    QAction* pmm_ = nullptr;
    QAction* vissza1_ = nullptr;
    QAction* felbonts11_ = nullptr;
    QAction* felbonts22_ = nullptr;
    QPushButton* bitBtn3_ = nullptr;
    QCheckBox* cb1_ = nullptr;
    QCheckBox* atlatszo2_ = nullptr;
    QLabel* ido1_ = nullptr;
    QTimer* timer1_ = nullptr;
    QPushButton* bfKilepes_ = nullptr;
    QPushButton* bfvissza_ = nullptr;
    bool large_ = true;
    bool closing_ = false;
    bool mirroring_ = false;  // the grids' own signals are the window's doing, not the user's
};

}  // namespace melox::ui
