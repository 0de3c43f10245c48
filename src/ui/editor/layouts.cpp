// The editor window's two screen layouts.

#include "ui/editor/felirat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateTime>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

#include "edit/line_edit.h"
#include "io/save.h"
#include "ui/app.h"
#include "ui/editor/parts.h"
#include "ui/foform.h"
#include "ui/grid_model.h"
#include "ui/info.h"
#include "ui/kereses.h"
#include "ui/leiras.h"
#include "ui/mentesmaskent.h"
#include "ui/qtext.h"
#include "ui/torlestobb.h"

namespace melox::ui {

using namespace editor;

// ---------------------------------------------------------------------------
// Layouts

namespace {

/// The group contents, one row table per layout: name, left, top, width, height.
struct Place {
    const char* name;
    int large[4];
    int small[4];
};

constexpr Place kGroupPlaces[] = {
    {"Lbeosztas", {8, 22, 70, 20}, {6, 18, 70, 18}},
    {"beosztas", {80, 20, 100, 22}, {80, 16, 100, 20}},
    {"Lfps", {8, 50, 70, 20}, {6, 40, 70, 18}},
    {"cbFps", {80, 48, 100, 22}, {80, 38, 100, 20}},
    {"Batvaltas", {8, 78, 172, 24}, {6, 62, 178, 21}},
    {"BFPS", {8, 106, 172, 24}, {6, 86, 178, 21}},
    {"Lmodositas", {8, 20, 80, 18}, {6, 16, 80, 16}},
    {"CbPM", {8, 40, 40, 22}, {6, 32, 40, 20}},
    {"Emodositas", {52, 40, 92, 22}, {50, 32, 96, 20}},
    {"Bmodok", {148, 40, 36, 22}, {150, 32, 36, 20}},
    {"Breszletes", {8, 66, 176, 22}, {6, 54, 180, 20}},
    {"Lkereses", {8, 92, 80, 18}, {6, 75, 80, 16}},
    {"Ekereses", {8, 110, 176, 22}, {6, 91, 180, 20}},
    {"Bkeresok", {8, 134, 110, 22}, {6, 113, 110, 20}},
    {"BKreszletes", {120, 134, 64, 22}, {118, 113, 68, 20}},
    {"CBugras", {8, 156, 176, 18}, {6, 134, 180, 13}},
    {"CBsortores", {8, 172, 180, 18}, {6, 147, 184, 13}},
};

void placeGroupContents(QWidget* window, bool large) {
    for (const Place& p : kGroupPlaces) {
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(p.name));
        if (!w) continue;
        const int* g = large ? p.large : p.small;
        w->setGeometry(g[0], g[1], g[2], g[3]);
    }
}

}  // namespace

int TFelirat::frameHeight() const {
    // The window system's title bar and borders; known once the window has
    // been shown, guessed before.
    const int known = frameGeometry().height() - height();
    return known > 0 ? known : kFrameGuess;
}

void TFelirat::applyLargeLayout(QSize screen, QRect available) {
    large_ = true;
    if (available.isNull()) available = QRect(QPoint(0, 0), screen);
    const int room = available.height() - frameHeight();
    int height = 742;
    int growth = 0;
    int top = 35;
    if (screen == QSize(1024, 768)) {
        // Maximised: the window takes the whole screen and the grid the rest.
        height = room;
        growth = room - 742;
        top = available.top();
    } else if (screen.width() == 1280 && (screen.height() == 800 || screen.height() == 768)) {
        height += 3;
        top = 10;
    } else if (screen.width() > 1024 || screen.height() > 768) {
        height = 776;
        growth = 28;
    }
    // Fonts of this system may not fit the designed heights, and a taskbar
    // takes its share: the grid gives up rows before any control goes off
    // the bottom of the screen.
    if (height > room) {
        growth -= height - room;
        height = room;
    }
    if (top + height + frameHeight() > available.bottom() + 1) top = available.top();
    setWindowState(Qt::WindowNoState);
    setFixedSize(1020, height);
    move(43 + 1020 > available.right() + 1 ? available.left() : 43, top);
    menu_->setGeometry(0, 0, 1020, kMenuHeight);
    client_->setGeometry(0, kMenuHeight, 1020, height - kMenuHeight);

    ido_->setGeometry(8, 6, 200, 20);
    lfeliratnev_->setGeometry(224, 8, 80, 20);
    efilenev_->setGeometry(306, 6, 300, 22);
    btallozas_->setGeometry(612, 5, 90, 24);
    atlatszo_->setGeometry(860, 8, 110, 20);
    atlatszo_->show();
    fszazalek_->setGeometry(720, 10, 130, 14);

    gbBeallitas_->setGeometry(8, 48, 193, 153);
    gbTevekenyseg_->setGeometry(8, 200, 193, 193);
    for (QGroupBox* g : {gbBeallitas_, gbTevekenyseg_}) {
        g->setFont(QFont());
        for (QWidget* w : g->findChildren<QWidget*>()) setFontPoints(w, 9);
    }
    placeGroupContents(this, true);
    for (QWidget* w : std::initializer_list<QWidget*>{bvissza_, bki_, belso_, butolso_})
        setFontPoints(w, 9);
    lugras_->setGeometry(8, 400, 120, 20);
    eugras_->setGeometry(8, 420, 90, 22);
    bugras_->setGeometry(102, 419, 40, 24);
    cbki_->setGeometry(8, 448, 200, 20);
    bvissza_->setGeometry(8, 472, 193, 26);
    bki_->setGeometry(8, 502, 193, 26);
    // Under "Kilépés" the left column may move up only a little.
    const int left = std::max(growth, -6);
    cbracs_->setGeometry(8, 536 + left, 214, 34);
    setFontPoints(cbracs_, 9);
    cbn_->setGeometry(8, 574 + left, 17, 17);
    cbu_->setGeometry(28, 574 + left, 17, 17);
    belso_->setGeometry(8, 600 + left, 95, 26);
    butolso_->setGeometry(106, 600 + left, 95, 26);

    racs_->setGeometry(224, 33, 745, 485 + growth);
    for (int i = 0; i < leftSmall_.size(); ++i)
        leftSmall_[i]->setGeometry(202, 60 + i * 26, 21, 24);
    mov_->setGeometry(971, 60, 42, 24);
    movm_->setGeometry(971, 86, 42, 24);
    rb1_->setGeometry(224, 520 + growth, 220, 16);
    rb12_->setGeometry(470, 520 + growth, 150, 16);
    gb1_->setGeometry(224, 536 + growth, 745, 184);
    gb12_->setGeometry(224, 536 + growth, 745, 184);
    placePanel(0);
    fitTexts();
    scrollBarRule();
}

void TFelirat::placeTexts() {
    const bool two = !szoveg2_->isHidden();
    const int right = 376 - squeeze_;
    const int x = two ? 8 : right;
    szoveg_->setGeometry(x, 22, 360 - (two ? 0 : squeeze_), 78);
    lkarakter_->setGeometry(x, 4, 72, 18);
    sordarab_->setGeometry(x + 72, 4, 140, 18);
    szoveg2_->setGeometry(right, 22, 360 - squeeze_, 78);
    lkarakter2_->setGeometry(right, 4, 72, 18);
    sordarab2_->setGeometry(right + 72, 4, 140, 18);
}

void TFelirat::placePanel(int squeeze) {
    squeeze_ = squeeze;
    const int right = 376 - squeeze;
    bmmn_->setGeometry(200, 32, 166 - squeeze, 26);
    bmentes_->setGeometry(200, 62, 166 - squeeze, 26);
    cburessor_->setGeometry(200, 92, 172 - squeeze, 18);
    cbdelete_->setGeometry(200, 112, 172 - squeeze, 18);
    cbhibaki_->setGeometry(right, 104, 330, 16);
    cburesne_->setGeometry(right, 120, 330, 16);
    cbfosortores_->setGeometry(right, 136, gb1_->width() - right, 16);
    placeTexts();
    placeLetterLimitRow(gb1_->width() - right);
}

void TFelirat::placeLetterLimitRow(int room) {
    // "Színezés             betű felett": the letter limit stands in the gap
    // of the caption, sized to the gap this font leaves; it takes typed
    // digits, the arrow keys and the wheel.
    const QString before = QStringLiteral("Színezés");
    const int spaces = static_cast<int>(cbtobb_->text().count(u' ')) - 1;  // "betű felett" has one
    const int x0 = 376 - squeeze_;
    sebetu_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    sebetu_->setAlignment(Qt::AlignCenter);
    for (int points = 8; points >= 6; --points) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{cbtobb_, sebetu_, lbetu_, cb3sor_, lsorszam3_})
            setFontPoints(w, points);
        const QFontMetrics fm(cbtobb_->font());
        QStyleOptionButton opt;
        opt.initFrom(cbtobb_);
        opt.text = cbtobb_->text();
        const int textStart =
            style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, cbtobb_).x();
        const int gapStart = textStart + fm.horizontalAdvance(before + u' ');
        const int gapWidth = fm.horizontalAdvance(QString(spaces - 1, u' '));
        const int tobbWidth = cbtobb_->sizeHint().width();
        cbtobb_->setGeometry(x0, 152, tobbWidth, 16);
        sebetu_->setGeometry(x0 + gapStart, 150, std::max(gapWidth, 20), 18);
        int x = x0 + tobbWidth + 2;
        lbetu_->setGeometry(x, 152, 44, 16);
        x += 46;
        const int sorWidth = cb3sor_->sizeHint().width();
        cb3sor_->setGeometry(x, 152, sorWidth, 16);
        x += sorWidth + 2;
        lsorszam3_->setGeometry(x, 152, 44, 16);
        if (x + 44 - x0 <= room) break;
    }
}

void TFelirat::fitTexts() {
    // The designed places suit the fonts the program was drawn for; where
    // this system's fonts are wider, a caption gets a smaller font rather
    // than being cut.
    for (QWidget* w : client_->findChildren<QWidget*>()) {
        if (w == cbtobb_) continue;  // its gap holds the letter limit
        auto width = [w]() -> int {
            if (auto* l = qobject_cast<QLabel*>(w))
                return l->wordWrap() || l->text().isEmpty()
                           ? 0
                           : l->fontMetrics().horizontalAdvance(l->text()) + 2;
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                if (b->text().isEmpty()) return 0;
                int need = b->fontMetrics().horizontalAdvance(b->text()) + 8;
                if (!b->icon().isNull()) need += b->iconSize().width() + 4;
                return need;
            }
            if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
                return static_cast<QAbstractButton*>(w)->text().isEmpty() ? 0
                                                                          : w->sizeHint().width();
            return 0;
        };
        for (int points = w->font().pointSize(); points > 6 && width() > w->width(); --points)
            setFontPoints(w, points - 1);
    }
}

void TFelirat::applySmallLayout(QSize screen, QRect available) {
    large_ = false;
    if (available.isNull()) available = QRect(QPoint(0, 0), screen);
    // Maximised on a screen of exactly 800 x 600; there, and wherever the
    // designed 808 x 574 does not fit, the grid gives up what is missing.
    const int roomH = available.height() - frameHeight();
    const int roomW = available.width() - kFrameSides;
    int height = 574;
    int width = 808;
    if (screen == QSize(800, 600)) {
        height = roomH;
        width = roomW;
    }
    height = std::min(height, roomH);
    width = std::min(width, roomW);
    const int dy = 574 - height;  // rows the grid gives up
    const int dx = 808 - width;   // the grid's and the panel's squeeze
    setWindowState(Qt::WindowNoState);
    setFixedSize(width, height);
    move(available.left() + std::max(0, (available.width() - width - kFrameSides) / 2),
         available.top() + std::max(0, (available.height() - height - frameHeight()) / 2));
    menu_->setGeometry(0, 0, width, kMenuHeight);
    client_->setGeometry(0, kMenuHeight, width, height - kMenuHeight);
    ido_->setGeometry(4, 4, 180, 18);
    lfeliratnev_->setGeometry(192, 4, 80, 18);
    efilenev_->setGeometry(272, 2, 220, 22);
    btallozas_->setGeometry(496, 1, 80, 24);
    atlatszo_->hide();
    fszazalek_->setGeometry(592, 6, 100, 12);
    lugras_->setGeometry(192, 27, 120, 18);
    eugras_->setGeometry(312, 25, 70, 22);
    bugras_->setGeometry(386, 24, 36, 24);
    cbki_->setGeometry(430, 27, 180, 18);
    cbracs_->setGeometry(612 - dx, 24, 190, 22);
    setFontPoints(cbracs_, 7);
    cbn_->setGeometry(4, 26, 17, 17);
    cbu_->setGeometry(24, 26, 17, 17);

    gbBeallitas_->setGeometry(0, 48, 193, 113);
    gbTevekenyseg_->setGeometry(0, 160, 193, 161);
    for (QGroupBox* g : {gbBeallitas_, gbTevekenyseg_}) {
        setFontPoints(g, 10);
        for (QWidget* w : g->findChildren<QWidget*>())
            setFontPoints(w, qobject_cast<QLabel*>(w) ? 10 : 8);
    }
    placeGroupContents(this, false);
    setFontPoints(bvissza_, 8);
    setFontPoints(bki_, 8);
    // The group contents are squeezed to the lower group heights.
    bvissza_->setGeometry(0, 322 - dy, 110, 24);
    bki_->setGeometry(112, 322 - dy, 78, 24);
    belso_->setGeometry(0, 372 - dy, 54, 24);
    butolso_->setGeometry(0, 400 - dy, 54, 24);
    setFontPoints(belso_, 7);
    setFontPoints(butolso_, 7);

    racs_->setGeometry(192, 48, 609 - dx, 273 - dy);
    for (int i = 0; i < leftSmall_.size(); ++i)
        leftSmall_[i]->setGeometry(2 + (i % 2) * 27, 430 - dy + (i / 2) * 24, 26, 22);
    mov_->setGeometry(740 - dx, 322 - dy, 30, 22);
    movm_->setGeometry(772 - dx, 322 - dy, 30, 22);
    rb1_->setGeometry(200, 350 - dy, 220, 16);
    rb12_->setGeometry(440, 350 - dy, 150, 16);
    gb1_->setGeometry(56, 367 - dy, 752 - dx, 184);
    gb12_->setGeometry(56, 367 - dy, 752 - dx, 184);
    placePanel(dx);
    fitTexts();
    scrollBarRule();
}

}  // namespace melox::ui
