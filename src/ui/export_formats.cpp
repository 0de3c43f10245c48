#include "ui/export_formats.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "commands/export_context.h"
#include "io/catalogue.h"
#include "ui/qtext.h"
#include "ui/screen_place.h"

namespace melox::ui {

TMentesMaskent::TMentesMaskent(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("TMentesMaskent"));
    setWindowTitle(QStringLiteral("Mentés másként"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(554, 278);

    auto* label = new QLabel(QStringLiteral("Dupla kattintás a kiválasztandó formátumra:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(8, 6, 538, 20);

    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setGeometry(8, 28, 538, 204);
    lista_->setViewMode(QListView::IconMode);
    lista_->setResizeMode(QListView::Adjust);
    lista_->setMovement(QListView::Static);
    lista_->setWordWrap(true);
    lista_->setIconSize(QSize(32, 32));
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const CatalogueEntry& format : catalogue())
        new QListWidgetItem(icon, toQString(format.name), lista_);
    fitGrid();

    button1_ = new QPushButton(QStringLiteral("<<< Vissza"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(8, 240, 120, 30);
    button1_->setAutoDefault(false);

    // Esc on the window or the list closes it: QDialog's own Esc does that.
    connect(button1_, &QPushButton::clicked, this, &QDialog::reject);
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { listaDblClick(); });
    lista_->installEventFilter(this);
}

bool TMentesMaskent::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the chosen format exports it, as a double click does, so the
    // window works from the keyboard alone.
    if (watched == lista_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            listaDblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMentesMaskent::showEvent(QShowEvent* event) {
    // The style and the font are final only now.
    fitGrid();
    centreOnScreen(this);
    QDialog::showEvent(event);
}

void TMentesMaskent::fitGrid() {
    ensurePolished();
    constexpr int kMinWidth = 104;
    constexpr int kGap = 4;
    auto largest = [this](int width) {
        lista_->setGridSize(QSize(width, 1000));
        QSize most;
        for (int i = 0; i < lista_->count(); ++i)
            most = most.expandedTo(lista_->sizeHintForIndex(lista_->model()->index(i, 0)));
        return most;
    };
    // A name wraps at its cell's width, but never inside a word: the longest
    // word ("Japanimation") sets the narrowest cell. The cells then share the
    // row that the list's scroll bar leaves, and are as high as the name with
    // the most rows needs.
    const int narrowest = std::max(kMinWidth, largest(kMinWidth).width() + kGap);
    const int row = lista_->contentsRect().width() -
                    lista_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista_) - 1;
    const int width = std::max(narrowest, row / std::max(1, row / narrowest));
    lista_->setGridSize(QSize(width, largest(width).height() + kGap));
}

void TMentesMaskent::listaDblClick() {
    const QListWidgetItem* item = lista_->currentItem();
    if (!item || !item->isSelected()) return;
    const CatalogueEntry* format = findFormat(fromQString(item->text()));
    if (!format) return;
    last_ = exportCommand(session_, *format, exportContextOf(session_.editor));
    // A name question answered with going back leaves the chooser open.
    if (last_.action != ExportAction::Nothing) accept();
}

}  // namespace melox::ui
