// The tables the editor window is made from name its controls by object
// name; a name that matches nothing would silently leave a control unplaced.
// These tests hold the tables and the window together.
#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include "edit/enable_rules.h"
#include "support/time_only_controls.h"
#include "ui/app.h"
#include "ui/editor/commands.h"
#include "ui/editor/editor_window.h"
#include "ui/editor/layouts.h"

using melox::ui::App;
using melox::ui::TFelirat;
namespace editor = melox::ui::editor;
using editor::Where;

namespace {

QSet<QString> namesOf(std::span<const editor::Place> places) {
    QSet<QString> out;
    for (const editor::Place& p : places) out.insert(QLatin1String(p.name));
    return out;
}

}  // namespace

class EditorTablesTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<App> app_;
    TFelirat& editor() { return *app_->felirat(); }

  private slots:
    void init() { app_ = std::make_unique<App>(QStringList{}); }
    void cleanup() { app_.reset(); }

    void everyPlaceNamesAControlOfItsArea_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("area");
        QTest::newRow("large") << 0 << "client";
        QTest::newRow("small") << 1 << "client";
        QTest::newRow("panel") << 2 << "GB1";
        QTest::newRow("texts") << 3 << "GB1";
        QTest::newRow("two texts") << 4 << "GB1";
    }

    void everyPlaceNamesAControlOfItsArea() {
        QFETCH(int, table);
        QFETCH(QString, area);
        const std::span<const editor::Place> tables[] = {
            editor::largeLayout().places, editor::smallLayout().places, editor::panelPlaces(),
            editor::textPlaces(), editor::twoTextPlaces()};
        auto* root = editor().findChild<QWidget*>(area);
        QVERIFY(root);
        QStringList missing;
        for (const editor::Place& p : tables[table])
            if (!root->findChild<QWidget*>(QLatin1String(p.name))) missing << p.name;
        QCOMPARE(missing.join(u' '), QString());
    }

    // Every row names a control of the kind its place says, showing the
    // row's caption, hint and shortcut.
    void everyCommandNamesItsControl() {
        QStringList wrong;
        for (const editor::Command& c : TFelirat::commands()) {
            const QString name = QLatin1String(c.name);
            const QString caption = c.caption ? QString::fromUtf8(c.caption) : QString();
            const QString hint = c.hint ? QString::fromUtf8(c.hint) : QString();
            QObject* o = editor().findChild<QObject*>(name);
            bool ok = false;
            if (editor::inMenu(c.where)) {
                auto* a = qobject_cast<QAction*>(o);
                ok = a && (c.flags & editor::Separator ||
                           (a->text() == caption &&
                            a->shortcut() == QKeySequence(QString::fromLatin1(c.shortcut)) &&
                            a->isCheckable() == bool(c.flags & editor::Checkable)));
            } else if (c.where == Where::Value) {
                ok = qobject_cast<QSpinBox*>(o);
            } else if (c.where == Where::Enter) {
                ok = qobject_cast<QLineEdit*>(o);
            } else if (c.where == Where::Choice) {
                ok = qobject_cast<QComboBox*>(o);
            } else {
                auto* b = qobject_cast<QAbstractButton*>(o);
                ok = b && b->text() == caption && b->toolTip() == hint;
            }
            if (!ok) wrong << name;
        }
        QCOMPARE(wrong.join(u' '), QString());
    }

    // Every command row has a command-list entry and reaches it from its
    // control; a separator or an item that only closes its menu has
    // none and reaches nothing.
    void everyCommandIsWired() {
        QStringList withoutEntry, unwired, wiredWithoutCommand;
        for (const editor::Command& c : TFelirat::commands()) {
            const QString name = QLatin1String(c.name);
            const bool command = !(c.flags & (editor::Separator | editor::NoCommand));
            const bool runs = c.listed != nullptr;
            if (command && !runs) withoutEntry << name;
            if (runs && !editor().isWired(name)) unwired << name;
            if (!runs && editor().isWired(name)) wiredWithoutCommand << name;
        }
        QCOMPARE(withoutEntry.join(u' '), QString());
        QCOMPARE(unwired.join(u' '), QString());
        QCOMPARE(wiredWithoutCommand.join(u' '), QString());
    }

    // Every editor entry of the command list has a control in the editor, which
    // shows the entry's caption and shortcut. A button with words of its own
    // shows those, and then another control of the entry shows its caption;
    // a box shows what is typed into it or chosen, a picture button only its
    // hint, a bare check box nothing. The button of a window the editor opens
    // (entries naming their `windowButton`) and the text boxes typed into
    // stand in no row.
    void everyListedCommandHasAControl() {
        // The step setting both colouring boxes at once: in the editor each
        // box is an entry of its own.
        const QSet<QString> stepsOnly{QStringLiteral("paint")};
        QStringList without, wrongCaption, captionNowhere;
        for (const melox::CommandEntry& entry : melox::commandList()) {
            // The translation workspace's entries are its window's controls.
            if (entry.scope != melox::CommandScope::Editor) continue;
            if (!entry.windowButton.empty() || !entry.typedIntoBox.empty()) continue;
            bool found = false;
            bool boxesOnly = true;
            bool captionShown = false;
            for (const editor::Command& c : TFelirat::commands()) {
                if (c.listed != &entry) continue;
                found = true;
                QObject* control = editor().findChild<QObject*>(QLatin1String(c.name));
                QVERIFY2(control, c.name);
                if (auto* a = qobject_cast<QAction*>(control))
                    QCOMPARE(
                        a->shortcut(),
                        QKeySequence(QString::fromLatin1(entry.shortcut ? entry.shortcut : "")));
                // A box shows what was typed, a picture button no words.
                if (c.where == Where::Enter || c.where == Where::Value ||
                    c.where == Where::Choice || c.flags & (editor::Picture | editor::Bare))
                    continue;
                boxesOnly = false;
                const QString shown = control->property("text").toString();
                if (shown != QString::fromUtf8(c.caption))
                    wrongCaption << QLatin1String(c.name) + u'=' + shown;
                if (shown == QString::fromUtf8(entry.caption)) captionShown = true;
            }
            const QString id = QString::fromUtf8(entry.id.data(), entry.id.size());
            if (!found && !stepsOnly.contains(id)) without << id;
            if (found && stepsOnly.contains(id))
                without << id + QStringLiteral(" (has a control after all)");
            if (found && !boxesOnly && !captionShown) captionNowhere << id;
        }
        QCOMPARE(without.join(u' '), QString());
        QCOMPARE(wrongCaption.join(u' '), QString());
        QCOMPARE(captionNowhere.join(u' '), QString());
    }

    // A command whose button stands in a window the editor opens: another
    // entry's control opens that window (the same action), where a button
    // of that name shows the entry's caption; one the editor runs by typing
    // names a text box, and has no row to run it from.
    void commandsOutsideTheTableHaveTheirControl() {
        QStringList unopened, noButton, noBox, inTable;
        for (const melox::CommandEntry& entry : melox::commandList()) {
            const QString id = QString::fromUtf8(entry.id.data(), entry.id.size());
            const bool rowed =
                std::any_of(TFelirat::commands().begin(), TFelirat::commands().end(),
                            [&](const editor::Command& c) { return c.listed == &entry; });
            if (!entry.windowButton.empty()) {
                if (rowed) inTable << id;
                const bool opened =
                    std::any_of(TFelirat::commands().begin(), TFelirat::commands().end(),
                                [&](const editor::Command& c) {
                                    return c.listed && c.listed->windowButton.empty() &&
                                           c.listed->uiAction == entry.uiAction;
                                });
                if (entry.uiAction.empty() || !opened) unopened << id;
                const QString name =
                    QString::fromUtf8(entry.windowButton.data(), entry.windowButton.size());
                const auto buttons = editor().findChildren<QAbstractButton*>(name);
                if (std::none_of(buttons.begin(), buttons.end(), [&](const QAbstractButton* b) {
                        return b->text() == QString::fromUtf8(entry.caption);
                    }))
                    noButton << id;
            }
            if (!entry.typedIntoBox.empty()) {
                if (rowed || !entry.uiAction.empty()) inTable << id;
                const QString name =
                    QString::fromUtf8(entry.typedIntoBox.data(), entry.typedIntoBox.size());
                if (!editor().findChild<QTextEdit*>(name)) noBox << id;
            }
        }
        QCOMPARE(unopened.join(u' '), QString());
        QCOMPARE(noButton.join(u' '), QString());
        QCOMPARE(noBox.join(u' '), QString());
        QCOMPARE(inTable.join(u' '), QString());
    }

    // An entry the editor runs by an action of its own finds that action,
    // and no action waits for an entry that names it.
    void everyEditorActionIsNamedOnce() {
        QStringList missing, unnamed;
        for (const melox::CommandEntry& entry : melox::commandList()) {
            if (entry.uiAction.empty()) continue;
            const auto actions = TFelirat::uiActions();
            if (std::none_of(actions.begin(), actions.end(),
                             [&](const editor::UiAction& a) { return a.name == entry.uiAction; }))
                missing << QString::fromUtf8(entry.uiAction.data(), entry.uiAction.size());
        }
        for (const editor::UiAction& a : TFelirat::uiActions()) {
            const auto list = melox::commandList();
            if (std::none_of(list.begin(), list.end(), [&](const melox::CommandEntry& entry) {
                    return entry.uiAction == a.name;
                }))
                unnamed << QString::fromUtf8(a.name.data(), a.name.size());
        }
        QCOMPARE(missing.join(u' '), QString());
        QCOMPARE(unnamed.join(u' '), QString());
    }

    // No menu item or button is made or wired outside the table.
    void everyItemAndButtonIsInTheTable() {
        QSet<QString> rows;
        for (const editor::Command& c : TFelirat::commands()) rows.insert(QLatin1String(c.name));
        // The windows the editor owns (the multi-line delete) have their own.
        auto ours = [this](const QObject* o) {
            while (o && !qobject_cast<const QDialog*>(o)) o = o->parent();
            return o == &editor();
        };
        QStringList outside;
        for (QAction* a : editor().findChildren<QAction*>())
            if (ours(a) && !a->objectName().isEmpty() && !rows.contains(a->objectName()))
                outside << a->objectName();
        for (QPushButton* b : editor().findChildren<QPushButton*>())
            if (ours(b) && !rows.contains(b->objectName())) outside << b->objectName();
        QCOMPARE(outside.join(u' '), QString());
    }

    // The command list says once which commands work on time codes; the
    // window finds their controls, which the stage rules switch with the
    // mode: the same controls the rules have always switched.
    void timeOnlyControlsComeFromTheList() {
        QStringList found;
        for (const std::string& name : TFelirat::timeOnlyControls())
            found << QString::fromStdString(name);
        QStringList expected;
        for (const std::string& name : melox::testing_support::kTimeOnlyControls)
            expected << QString::fromStdString(name);
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
    }

    // The enable rules name the window's controls; a name that matches none
    // would leave a control in the state it had.
    void enableRulesNameTheWindowsControls() {
        using melox::EditorStage;
        QSet<QString> missing;
        auto look = [&](EditorStage stage, const melox::LoadFacts& facts) {
            for (const auto& [name, state] :
                 melox::controlStates(stage, facts, TFelirat::timeOnlyControls())) {
                const QString n = QString::fromStdString(name);
                QObject* o = editor().findChild<QObject*>(n);
                if (!o || !(o->isWidgetType() || qobject_cast<QAction*>(o))) missing.insert(n);
            }
        };
        for (EditorStage stage :
             {EditorStage::Created, EditorStage::NoDocument, EditorStage::AfterOpen,
              EditorStage::PostLoad, EditorStage::FirstLine, EditorStage::NewSubtitle})
            look(stage, {});
        for (bool second : {false, true})
            for (bool kind : {false, true})
                look(EditorStage::AfterLoad,
                     {.second = second, .hasLines = true, .kindFound = kind, .readErrors = true});
        QCOMPARE(QStringList(missing.values()).join(u' '), QString());
    }

    // The clean-up buttons are known by a few letters only; the hint under
    // the pointer says what each does.
    void cleanupButtonsShowTheirHint_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        const struct {
            const char* name;
            const char* caption;
            const char* hint;
        } rows[] = {
            {"Bpont", "_.?!", "Ha a . vagy ? vagy ! előtt space van, akkor kiveszi a space-t"},
            {"Bcsillag", "1*-",
             "Ha az egész sorban egy db \"-\" jel van, akkor azt kitörli a program"},
            {"Bkisbetu", "Kisb.", "Nagybetűk átírása kisbetűsre"},
            {"Bekezet", "Ékez.", "Ékezetes betűk átírása ékezet nélkülire"},
            {"BUST", "ŰST", "Üres sorok törlése"},
            {"BF", "F", "38 és 72 betű között elfelezi a sort(ha 1 soros volt a sor)"},
            {"Bl", "_l",
             "Néha az angol feliratokban l (kis L) betű van az I (nagy i) helyett, ezeket cseréli "
             "ki a program"},
            {"Bpontu", ".,u", "Ha a . vagy ? vagy ! vagy , után nincs space, akkor betesz egyet"},
            {"Boh", "öh",
             "35 karakternél kisebb és két sorból álló sorokat egy sorrá huzza össze/akkor ha "
             "nincs bennük párbeszéd/"},
            {"Bfelmp", "0.5 mp", "0.5 mp-es sorok listája"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.caption) << QString::fromLatin1(r.name) << QString::fromUtf8(r.caption)
                                     << QString::fromUtf8(r.hint);
    }

    void cleanupButtonsShowTheirHint() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        auto* b = editor().findChild<QAbstractButton*>(name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), hint);
    }

    // A control added without a place would sit at the corner of its parent.
    void everyControlHasAPlaceInBothLayouts() {
        const QSet<QString> large = namesOf(editor::largeLayout().places);
        const QSet<QString> small = namesOf(editor::smallLayout().places);
        const QSet<QString> panel = namesOf(editor::panelPlaces()) + namesOf(editor::textPlaces());
        // The parts of the letter-limit row are measured from its font.
        const QSet<QString> measured{"SEbetu", "Lbetu", "CB3sor", "Lsor"};
        auto* client = editor().findChild<QWidget*>(QStringLiteral("client"));
        QStringList unplaced;
        for (QWidget* w : client->findChildren<QWidget*>()) {
            const QWidget* parent = w->parentWidget();
            const bool inGroup = qobject_cast<const QGroupBox*>(parent) && parent != client &&
                                 parent->objectName() != QLatin1String("GB12");
            const QString& name = w->objectName();
            if (name.isEmpty()) continue;
            if (parent == client || inGroup) {
                if (!large.contains(name) || !small.contains(name)) unplaced << name;
            } else if (parent->objectName() == QLatin1String("GB1")) {
                if (!panel.contains(name) && !measured.contains(name)) unplaced << name;
            }
        }
        QCOMPARE(unplaced.join(u' '), QString());
    }
};

QTEST_MAIN(EditorTablesTest)
#include "editor_tables_test.moc"
