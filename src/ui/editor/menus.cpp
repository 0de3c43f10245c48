// The editor window: its main menu and pop-up menus.

#include "ui/editor/editor_window.h"

#include "edit/second_subtitle.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <map>

#include "ui/app.h"
#include "ui/editor/commands.h"
#include "ui/editor/parts.h"

namespace melox::ui {

using namespace editor;

namespace {

/// The menus the command table's items go into, in the order the menu bar
/// shows them; a menu without a title is a pop-up menu.
struct MenuOf {
    Where where;
    const char* name;
    const char* title = nullptr;
};

constexpr MenuOf kMenus[] = {
    {Where::FileMenu, "File1", "File"},
    {Where::KeresesMenu, "Kereses1", "Keresés"},
    {Where::FelbontasMenu, "Felbontas1", "Felbontás"},
    {Where::FeliratMenu, "Felirat1", "Felirat"},
    {Where::InfoMenu, "Info1", "Info"},
    {Where::RacsPM, "RacsPM"},
    {Where::PopupMenuEM, "PopupMenuEM"},
    {Where::PMTorlesTobb, "PMTorlesTobb"},
    {Where::BeTorlesPM, "BeTorlesPM"},
    {Where::SzovegPop, "SzovegPop"},
    {Where::PMSz2, "PMSz2"},
    {Where::Athuzas, "Athuzas"},
};

}  // namespace

void TFelirat::buildMenus() {
    std::map<Where, QMenu*> menus;
    for (const MenuOf& m : kMenus) {
        QMenu* menu = m.title ? menu_->addMenu(QString::fromUtf8(m.title)) : new QMenu(this);
        menu->setObjectName(QLatin1String(m.name));
        menus[m.where] = menu;
    }
    for (const Command& c : commands()) {
        if (!inMenu(c.where)) continue;
        QMenu* menu = menus.at(c.where);
        if (c.flags & Separator) {
            separator(menu, c.name);
            continue;
        }
        QAction* a = item(menu, c.name, QString::fromUtf8(c.caption),
                          QKeySequence(QString::fromLatin1(c.shortcut)));
        a->setCheckable(c.flags & Checkable);
    }
    // Shortcuts belong to the window, whichever control has the focus.
    for (const MenuOf& m : kMenus)
        if (m.title) addActions(menus.at(m.where)->actions());

    auto action = [this](const char* name) { return findChild<QAction*>(QLatin1String(name)); };
    masikFeliratBeolvasasa_ = action("Masikfelirat");
    mentes1_ = action("Mentes1");
    mentM1_ = action("MentM1");
    felbonts1_ = action("Felbonts1");
    felbonts2_ = action("Felbonts2");
    visszavonas_ = action("Utolsomodositasvisszavonasa1");
    visszavonasVissza_ = action("Visszavonasvisszavonasa1");
    sortorlesRacs_ = action("Sortorlese1");
    racsPM_ = menus.at(Where::RacsPM);
    popupMenuEM_ = menus.at(Where::PopupMenuEM);
    pmTorlesTobb_ = menus.at(Where::PMTorlesTobb);
    beTorlesPM_ = menus.at(Where::BeTorlesPM);
    athuzas_ = menus.at(Where::Athuzas);
    pmSz2_ = menus.at(Where::PMSz2);
    // The grid's menu shows the current line's formats; the text box's menu
    // offers what its selection and the line clipboard allow.
    connect(racsPM_, &QMenu::aboutToShow, this, &TFelirat::racsMenuShown);
    QMenu* szovegPop = menus.at(Where::SzovegPop);
    connect(szovegPop, &QMenu::aboutToShow, this, &TFelirat::szovegMenuShown);
    szoveg_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(szoveg_, &QWidget::customContextMenuRequested, this,
            [this, szovegPop](const QPoint& pos) { szovegPop->popup(szoveg_->mapToGlobal(pos)); });
    mentesMF_ = action("MentesMF");

    // "Dőlt" of the second column's menu shows whether the row is italic.
    QAction* doltSz2 = action("doltSz2");
    connect(beTorlesPM_, &QMenu::aboutToShow, this,
            [this, doltSz2] { doltSz2->setChecked(secondRowItalic(app_.session())); });
    // The second text box offers its own menu in place of the toolkit's.
    szoveg2_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(szoveg2_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmSz2_->popup(szoveg2_->mapToGlobal(pos)); });

    // Opening "Felirat" offers the undo and the redo only when there is
    // something to take back or to make again. Once it closes, both are on
    // again: their shortcuts must work after changes made without the menu,
    // and either command does nothing when its log is empty.
    QMenu* felirat = menus.at(Where::FeliratMenu);
    connect(felirat, &QMenu::aboutToShow, this, [this] {
        const Session& s = app_.session();
        visszavonas_->setEnabled(mayRun(*findListedCommand("undo"), s, p_));
        visszavonasVissza_->setEnabled(mayRun(*findListedCommand("redo"), s, p_));
    });
    connect(felirat, &QMenu::aboutToHide, this, [this] {
        visszavonas_->setEnabled(true);
        visszavonasVissza_->setEnabled(true);
    });
}

void TFelirat::watchShortcuts() {
    // Menu shortcuts come before the focused control: no box may claim Esc,
    // Ctrl+A, Ctrl+Y and the like for its own editing.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

}  // namespace melox::ui
