// The format chooser "Mentés másként": every one of the 56 format names must
// be readable in full, however long it is.
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "edit/session.h"
#include "io/catalogue.h"
#include "ui/export_formats.h"
#include "ui/qtext.h"

namespace {

class Silent : public melox::Interaction {
  public:
    int textWidth(melox::TextView text) override { return static_cast<int>(text.size()); }
    melox::Button showMessage(const melox::Message&, const melox::MessageLayout&) override {
        return melox::Button::Ok;
    }
    void notice(melox::TextView) override {}
    void showReadErrors(melox::TextView, const std::vector<melox::Text>&) override {}
};

/// The list as drawn, scrolled through from top to bottom (and left to right).
QList<QImage> drawn(QListWidget* list) {
    QList<QImage> pages;
    QScrollBar* v = list->verticalScrollBar();
    QScrollBar* h = list->horizontalScrollBar();
    for (int y = v->minimum();; y = std::min(y + v->pageStep(), v->maximum())) {
        v->setValue(y);
        for (int x = h->minimum();; x = std::min(x + h->pageStep(), h->maximum())) {
            h->setValue(x);
            pages << list->viewport()->grab().toImage();
            if (x == h->maximum()) break;
        }
        if (y == v->maximum()) break;
    }
    v->setValue(v->minimum());
    h->setValue(h->minimum());
    return pages;
}

}  // namespace

class MentesMaskentTest : public QObject {
    Q_OBJECT

  private slots:
    void everyNameIsShownWhole();
    void enterExportsTheChosenFormat();
};

void MentesMaskentTest::everyNameIsShownWhole() {
    Silent ui;
    melox::Session s(ui);
    melox::ui::TMentesMaskent window(s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QListWidget*>("Lista");
    QVERIFY(list);
    QCOMPARE(list->count(), int(melox::catalogue().size()));

    // Each name gets the room its item asks for, inside the visible width
    // or within reach of the horizontal scroll bar.
    const int contentWidth =
        std::max(list->viewport()->width(),
                 list->viewport()->width() + list->horizontalScrollBar()->maximum());
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        QCOMPARE(item->text(), melox::ui::toQString(melox::catalogue()[size_t(i)].name));
        const QModelIndex index = list->model()->index(i, 0);
        const QSize needs = list->sizeHintForIndex(index);
        const QRect has = list->visualItemRect(item);
        QVERIFY2(has.width() >= needs.width() && has.height() >= needs.height(),
                 qPrintable(item->text()));
        const int left = has.left() + list->horizontalScrollBar()->value();
        QVERIFY2(left >= 0 && left + has.width() <= contentWidth, qPrintable(item->text()));
    }

    // And what is drawn is the whole name: drawing with eliding switched off
    // gives the very same pixels.
    const QList<QImage> elided = drawn(list);
    list->setTextElideMode(Qt::ElideNone);
    const QList<QImage> whole = drawn(list);
    list->setTextElideMode(Qt::ElideRight);
    QCOMPARE(elided.size(), whole.size());
    for (qsizetype p = 0; p < elided.size(); ++p)
        QVERIFY2(elided[p] == whole[p], qPrintable(QString::number(p)));
}

// The keyboard does what the double click does: Enter on a chosen format
// starts its export (a format not written answers with its notice and closes).
void MentesMaskentTest::enterExportsTheChosenFormat() {
    Silent ui;
    melox::Session s(ui);
    melox::ui::TMentesMaskent window(s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* list = window.findChild<QListWidget*>("Lista");
    int unwritten = -1;
    for (size_t i = 0; i < melox::catalogue().size() && unwritten < 0; ++i)
        if (!melox::catalogue()[i].written && melox::catalogue()[i].name != u"SubRip")
            unwritten = int(i);
    QVERIFY(unwritten >= 0);
    list->setFocus();
    list->setCurrentRow(unwritten);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(window.lastResult().action == melox::ExportAction::Notice);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(MentesMaskentTest)
#include "export_formats_test.moc"
