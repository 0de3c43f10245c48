#include "ui/read_errors_window.h"

#include <algorithm>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "ui/qtext.h"
#include "ui/screen_place.h"

namespace melox::ui {

THibaki::THibaki(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("THibaki"));
    setModal(true);
    setWindowTitle(QStringLiteral("Hibák észelelése"));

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

    bbezar_ = new QPushButton(QStringLiteral("Bezár"), this);
    bbezar_->setObjectName(QStringLiteral("Bbezar"));
    connect(bbezar_, &QPushButton::clicked, this, &QDialog::accept);
    fit();
}

void THibaki::fit() {
    // 595 x 653 where the screen has room for it; on a lower screen the list
    // gives up rows, so that "Bezár" is always there to press.
    const QSize room = roomFor(this);
    const int width = std::min(kWidth, room.width());
    const int height = std::min(kHeight, room.height());
    setFixedSize(width, height);
    // Without the labels about reading, the list takes their place.
    const int top = label2_->isHidden() ? 8 : label2_->geometry().bottom() + 7;
    lbhiba_->setGeometry(8, top, width - 16, height - 45 - top);
    bbezar_->setGeometry((width - 75) / 2, height - 35, 75, 25);
}

void THibaki::showEvent(QShowEvent* event) {
    fit();
    QDialog::showEvent(event);
}

namespace {

template <typename Lines>
QStringList toItems(const Lines& lines) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(lines.size()));
    for (TextView l : lines) out.append(toQString(l));
    return out;
}

}  // namespace

void THibaki::fill(TextView caption, const QStringList& items, bool labels) {
    setWindowTitle(toQString(caption));
    label1_->setVisible(labels);
    label2_->setVisible(labels);
    fit();
    lbhiba_->clear();
    lbhiba_->addItems(items);
}

void THibaki::showReadErrors(TextView caption, const std::vector<Text>& lines) {
    fill(caption, toItems(lines), true);
    bbezar_->setFocus();
    exec();
}

void THibaki::showChanges(TextView caption, const ChangeList& lines) {
    fill(caption, toItems(lines), false);
    bbezar_->setFocus();
    exec();
}

}  // namespace melox::ui
