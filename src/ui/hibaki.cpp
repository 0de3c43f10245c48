/*
 * Shows a list of text lines in a modal window, either as read errors or as changes. Both show
 * methods convert their lines, let fill() replace the caption, labels and items, and then wait in
 * exec() until the window closes. Since fill() overwrites what the last showing left, one window
 * can serve repeatedly.
 */
#include "ui/hibaki.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "ui/qtext.h"

namespace melox::ui {

THibaki::THibaki(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THibaki"));
    setModal(true);
    setWindowTitle(QStringLiteral("Hibák észelelése"));
    setFixedSize(595, 653);

    label1_ = new QLabel(
        QStringLiteral("A következő hibákat észlelte a program a file beolvasásakor:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(8, 8, 579, 18);
    label2_ = new QLabel(
        QStringLiteral("(Ez az ablak csak akkor jelenik meg, ha a file teljesen be lett olvasva)"),
        this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(8, 28, 579, 18);

    lbhiba_ = new QListWidget(this);
    lbhiba_->setObjectName(QStringLiteral("LBhiba"));
    // A broken file of a million lines can list hundreds of thousands of repairs.
    lbhiba_->setUniformItemSizes(true);
    lbhiba_->setGeometry(8, 52, 579, 556);

    bbezar_ = new QPushButton(QStringLiteral("Bezár"), this);
    bbezar_->setObjectName(QStringLiteral("Bbezar"));
    bbezar_->setGeometry((595 - 75) / 2, 618, 75, 25);
    connect(bbezar_, &QPushButton::clicked, this, &QDialog::accept);
}

namespace {

// A template because the two callers pass different containers; it needs size() and elements that
// convert to TextView.
template <typename Lines>
QStringList toItems(const Lines& lines) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(lines.size()));
    for (TextView l : lines) out.append(toQString(l));
    return out;
}

}  // namespace

// The labels speak of errors found while reading a file, so they are hidden when the list holds
// changes.
void THibaki::fill(TextView caption, const QStringList& items, bool labels) {
    setWindowTitle(toQString(caption));
    label1_->setVisible(labels);
    label2_->setVisible(labels);
    lbhiba_->clear();
    lbhiba_->addItems(items);
}

void THibaki::showReadErrors(TextView caption, const std::vector<Text>& lines) {
    fill(caption, toItems(lines), true);
    // With the focus on the close button, the keyboard alone can dismiss the window.
    bbezar_->setFocus();
    exec();
}

void THibaki::showChanges(TextView caption, const ChangeList& lines) {
    fill(caption, toItems(lines), false);
    bbezar_->setFocus();
    exec();
}

}  // namespace melox::ui
