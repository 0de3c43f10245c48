// The tables the editor window is made from name its controls by object
// name; a name that matches nothing would silently leave a control unplaced.
// These tests hold the tables and the window together.
#include <QGroupBox>
#include <QSet>
#include <QTest>

#include "ui/app.h"
#include "ui/editor/felirat.h"
#include "ui/editor/layouts.h"

using melox::ui::App;
using melox::ui::TFelirat;
namespace editor = melox::ui::editor;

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
