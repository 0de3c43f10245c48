// The editor window's two screen layouts: the tables of places and the rules
// that fit the window to the screen.

#include "ui/editor/layouts.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>

#include "ui/editor/editor_window.h"
#include "ui/editor/parts.h"

namespace melox::ui {

using namespace editor;

namespace editor {

namespace {

constexpr Place kLarge[] = {
    {"ido", 8, 6, 200, 20},
    {"Lfeliratnev", 224, 8, 80, 20},
    {"Efilenev", 306, 6, 300, 22},
    {"Btallozas", 612, 5, 90, 24},
    {"atlatszo", 860, 8, 110, 20, Shown},
    {"Fszazalek", 720, 10, 130, 14},
    // The groups first: their contents take the font they set.
    {"GbBeallitas", 8, 48, 193, 152, Fixed, kDefaultFont},
    {"GbTevekenyseg", 8, 200, 193, 193, Fixed, kDefaultFont},
    {"Lbeosztas", 8, 22, 70, 20, Fixed, 9},
    {"beosztas", 80, 20, 100, 22, Fixed, 9},
    {"Lfps", 8, 50, 70, 20, Fixed, 9},
    {"cbFps", 80, 48, 100, 22, Fixed, 9},
    {"Batvaltas", 8, 78, 172, 24, Fixed, 9},
    {"BFPS", 8, 106, 172, 24, Fixed, 9},
    {"Lmodositas", 8, 20, 80, 18, Fixed, 9},
    {"CbPM", 8, 40, 40, 22, Fixed, 9},
    {"Emodositas", 52, 40, 92, 22, Fixed, 9},
    {"Bmodok", 148, 40, 36, 22, Fixed, 9},
    {"Breszletes", 8, 66, 176, 22, Fixed, 9},
    {"Lkereses", 8, 92, 80, 18, Fixed, 9},
    {"Ekereses", 8, 110, 176, 22, Fixed, 9},
    {"Bkeresok", 8, 134, 110, 22, Fixed, 9},
    {"BKreszletes", 120, 134, 64, 22, Fixed, 9},
    {"CBugras", 8, 156, 176, 17, Fixed, 9},
    {"CBsortores", 8, 173, 180, 18, Fixed, 9},
    {"Lugras", 8, 400, 120, 19},
    {"Eugras", 8, 420, 90, 22},
    {"Bugras", 102, 419, 40, 24},
    {"Cbki", 8, 448, 200, 20},
    {"Bvissza", 8, 472, 193, 26, Fixed, 9},
    {"Bki", 8, 502, 193, 26, Fixed, 9},
    {"CBracs", 8, 536, 214, 34, DownSome, 9},
    {"CBn", 8, 574, 17, 17, DownSome},
    {"CBu", 28, 574, 17, 17, DownSome},
    {"Belso", 8, 600, 95, 26, DownSome, 9},
    {"Butolso", 106, 600, 95, 26, DownSome, 9},
    {"racs", 224, 33, 745, 485, Taller},
    {"B12", 202, 60, 21, 24},
    {"B22", 202, 86, 21, 24},
    {"B21", 202, 112, 21, 24},
    {"Bvegelso", 202, 138, 21, 24},
    {"Bov", 202, 164, 21, 24},
    {"Bovm", 202, 190, 21, 24},
    {"Mov", 971, 60, 42, 24},
    {"movm", 971, 86, 42, 24},
    {"RB1", 224, 520, 220, 16, Down},
    {"RB12", 470, 520, 150, 16, Down},
    {"GB1", 224, 536, 745, 184, Down},
    {"GB12", 224, 536, 745, 184, Down},
};

// The groups are lower here and their contents squeezed to them, with
// smaller fonts: labels 10 points, the rest 8.
constexpr Place kSmall[] = {
    {"ido", 4, 4, 180, 18},
    {"Lfeliratnev", 192, 4, 80, 18},
    {"Efilenev", 272, 2, 220, 22},
    {"Btallozas", 496, 1, 80, 24},
    {"atlatszo", 0, 0, 0, 0, Hidden},
    {"Fszazalek", 592, 6, 100, 12},
    {"Lugras", 192, 27, 114, 18},
    {"Eugras", 308, 25, 62, 22},
    {"Bugras", 372, 24, 36, 24},
    {"Cbki", 410, 27, 170, 18},
    {"CBracs", 612, 24, 190, 22, Left, 7},
    {"CBn", 4, 26, 17, 17},
    {"CBu", 24, 26, 17, 17},
    {"GbBeallitas", 0, 48, 192, 112, Fixed, 10},
    {"GbTevekenyseg", 0, 160, 192, 172, Fixed, 10},
    {"Lbeosztas", 6, 18, 70, 18, Fixed, 10},
    {"beosztas", 80, 16, 100, 20, Fixed, 8},
    {"Lfps", 6, 40, 70, 18, Fixed, 10},
    {"cbFps", 80, 38, 100, 20, Fixed, 8},
    {"Batvaltas", 6, 62, 178, 21, Fixed, 8},
    {"BFPS", 6, 86, 178, 21, Fixed, 8},
    {"Lmodositas", 6, 16, 80, 16, Fixed, 10},
    {"CbPM", 6, 32, 40, 20, Fixed, 8},
    {"Emodositas", 50, 32, 96, 20, Fixed, 8},
    {"Bmodok", 150, 32, 36, 20, Fixed, 8},
    {"Breszletes", 6, 54, 180, 20, Fixed, 8},
    {"Lkereses", 6, 76, 80, 16, Fixed, 10},
    {"Ekereses", 6, 92, 180, 20, Fixed, 8},
    {"Bkeresok", 6, 114, 110, 20, Fixed, 8},
    {"BKreszletes", 118, 114, 68, 20, Fixed, 8},
    {"CBugras", 6, 136, 180, 17, Fixed, 8},
    {"CBsortores", 6, 153, 184, 17, Fixed, 8},
    // Beside the radio buttons rather than under the groups: a window
    // shorter than designed raises everything under the grid, and there
    // they would cover the search options.
    {"Bvissza", 604, 344, 110, 23, Down | Left, 8},
    {"Bki", 716, 344, 78, 23, Down | Left, 8},
    {"Belso", 0, 372, 54, 24, Down, 7},
    {"Butolso", 0, 400, 54, 24, Down, 7},
    {"racs", 192, 48, 609, 273, Taller | Narrower},
    {"B12", 2, 430, 26, 22, Down},
    {"B22", 29, 430, 26, 22, Down},
    {"B21", 2, 454, 26, 22, Down},
    {"Bvegelso", 29, 454, 26, 22, Down},
    {"Bov", 2, 478, 26, 22, Down},
    {"Bovm", 29, 478, 26, 22, Down},
    {"Mov", 740, 322, 30, 22, Down | Left},
    {"movm", 772, 322, 30, 22, Down | Left},
    {"RB1", 200, 350, 220, 16, Down},
    {"RB12", 440, 350, 140, 16, Down},
    {"GB1", 56, 367, 752, 184, Down | Narrower},
    {"GB12", 56, 367, 752, 184, Down | Narrower},
};

constexpr Place kPanel[] = {
    {"Lsor1", 8, 6, 60, 20},
    {"Esorszam", 80, 4, 70, 22},
    {"Lkezdes", 8, 32, 70, 20},
    {"kezdes", 80, 30, 110, 22},
    {"Lkulonbseg", 8, 58, 70, 20},
    {"kulonbseg", 80, 56, 110, 22},
    {"Lbefejezes", 8, 84, 70, 20},
    {"befejezes", 80, 82, 110, 22},
    {"Bertek", 8, 108, 182, 24},
    {"Bbeszuras", 200, 4, 38, 24},
    {"Belemoge", 242, 4, 38, 24},
    {"Btorles", 284, 4, 38, 24},
    {"BTorlesTobb", 326, 4, 38, 24},
    {"BMMN", 200, 32, 166, 26, Narrower},
    {"Bmentes", 200, 62, 166, 26, Narrower},
    {"cburessor", 200, 92, 172, 18, Narrower},
    {"CBdelete", 200, 112, 172, 18, Narrower},
    // The options stay where they are when the panel is narrower: the
    // clean-up buttons reach up to them on the left.
    {"CBhibaki", 376, 104, 330, 16},
    {"CBuresne", 376, 120, 330, 16},
    {"CBfosortores", 376, 136, 0, 16, ToRight},
    // The clean-up buttons, two rows of seven.
    {"Bhangutanzo", 8, 138, 50, 21},
    {"Bpont", 60, 138, 50, 21},
    {"Bcsillag", 112, 138, 50, 21},
    {"BOsszes", 164, 138, 50, 21},
    {"Bkisbetu", 216, 138, 50, 21},
    {"Bekezet", 268, 138, 50, 21},
    {"BUST", 320, 138, 50, 21},
    {"BF", 8, 160, 50, 21},
    {"Bl", 60, 160, 50, 21},
    {"Bpontu", 112, 160, 50, 21},
    {"Boh", 164, 160, 50, 21},
    {"Bfelmp", 216, 160, 50, 21},
    {"Blista", 268, 160, 50, 21},
    // The letter-limit row starts here; the widths of its parts are measured
    // from the font (placeLetterLimitRow).
    {"Cbtobb", 376, 153, 0, 16},
};

constexpr Place kTexts[] = {
    {"szoveg", 376, 22, 360, 78, Left | Narrower}, {"Lkarakter", 376, 4, 72, 18, Left},
    {"sordarab", 448, 4, 140, 18, Left},           {"szoveg2", 376, 22, 360, 78, Left | Narrower},
    {"Lkarakter2", 376, 4, 72, 18, Left},          {"sordarab2", 448, 4, 140, 18, Left},
};

// The room the line's times and "Értékek beállítása" leave: left of the
// insert and delete buttons, down to the clean-up buttons.
constexpr Place kTwoTexts[] = {
    {"szoveg", 8, 22, 184, 110},
    {"Lkarakter", 8, 4, 72, 18},
    {"sordarab", 80, 4, 112, 18},
};

// The CD group `GB12`, the same in both layouts: the split on the left, the
// join on the right, inside the narrowest width the small layout leaves it.
constexpr Place kCd[] = {
    {"RB12cd1", 8, 14, 200, 20},      {"Label9", 28, 38, 440, 20},
    {"Label13", 28, 62, 440, 20},     {"E4kezdo", 28, 88, 110, 22},
    {"Label11", 144, 89, 40, 20},     {"E4kezdouj", 188, 88, 110, 22},
    {"Bvegrehajt", 28, 120, 150, 28}, {"szazalek12", 28, 156, 270, 14},
    {"RB12cd2", 490, 14, 200, 20},    {"Bfileki", 510, 42, 200, 28},
    {"Bvegre21", 510, 78, 200, 28},
};

constexpr Layout kLargeLayout{1020, 742, kLarge};
constexpr Layout kSmallLayout{808, 574, kSmall};

void applyFont(QWidget* w, int points) {
    if (points == 0) return;
    if (points == kDefaultFont) {
        w->setFont(QFont());
        return;
    }
    setFontPoints(w, points);
    for (QWidget* part : w->findChildren<QWidget*>()) setFontPoints(part, points);
}

}  // namespace

const Layout& largeLayout() {
    return kLargeLayout;
}

const Layout& smallLayout() {
    return kSmallLayout;
}

std::span<const Place> panelPlaces() {
    return kPanel;
}

std::span<const Place> textPlaces() {
    return kTexts;
}

std::span<const Place> twoTextPlaces() {
    return kTwoTexts;
}

void applyPlaces(QWidget* root, std::span<const Place> places, int give, int squeeze) {
    for (const Place& p : places) {
        auto* w = root->findChild<QWidget*>(QLatin1String(p.name));
        if (!w) continue;
        applyFont(w, p.points);
        if (p.w != 0 || p.h != 0) {
            const int x = p.x - (p.follow & Left ? squeeze : 0);
            int y = p.y;
            if (p.follow & Down) y += give;
            if (p.follow & DownSome) y += std::max(give, -kMostRise);
            int width = p.w - (p.follow & Narrower ? squeeze : 0);
            if (p.follow & ToRight) width = w->parentWidget()->width() - x;
            const int height = p.h + (p.follow & Taller ? give : 0);
            w->setGeometry(x, y, width, height);
        }
        if (p.follow & Shown) w->show();
        if (p.follow & Hidden) w->hide();
    }
}

}  // namespace editor

int TFelirat::frameHeight() const {
    // The window system's title bar and borders; known once the window has
    // been shown, guessed before.
    const int known = frameGeometry().height() - height();
    return known > 0 ? known : kFrameGuess;
}

void TFelirat::applyLargeLayout(QSize screen, QRect available) {
    const Layout& layout = editor::largeLayout();
    large_ = true;
    if (available.isNull()) available = QRect(QPoint(0, 0), screen);
    const int room = available.height() - frameHeight();
    int height = layout.height;
    int growth = 0;
    int top = 35;
    if (screen == QSize(1024, 768)) {
        // Maximised: the window takes the whole screen and the grid the rest.
        height = room;
        growth = room - layout.height;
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
    setFixedSize(layout.width, height);
    move(43 + layout.width > available.right() + 1 ? available.left() : 43, top);
    menu_->setGeometry(0, 0, layout.width, kMenuHeight);
    client_->setGeometry(0, kMenuHeight, layout.width, height - kMenuHeight);
    applyPlaces(client_, layout.places, growth, 0);
    placePanel(0);
    fitTexts();
    scrollBarRule();
}

void TFelirat::applySmallLayout(QSize screen, QRect available) {
    const Layout& layout = editor::smallLayout();
    large_ = false;
    if (available.isNull()) available = QRect(QPoint(0, 0), screen);
    // Maximised on a screen of exactly 800 x 600; there, and wherever the
    // designed size does not fit, the grid gives up what is missing.
    const int roomH = available.height() - frameHeight();
    const int roomW = available.width() - kFrameSides;
    int height = layout.height;
    int width = layout.width;
    if (screen == QSize(800, 600)) {
        height = roomH;
        width = roomW;
    }
    height = std::min(height, roomH);
    width = std::min(width, roomW);
    setWindowState(Qt::WindowNoState);
    setFixedSize(width, height);
    move(available.left() + std::max(0, (available.width() - width - kFrameSides) / 2),
         available.top() + std::max(0, (available.height() - height - frameHeight()) / 2));
    menu_->setGeometry(0, 0, width, kMenuHeight);
    client_->setGeometry(0, kMenuHeight, width, height - kMenuHeight);
    const int squeeze = layout.width - width;
    applyPlaces(client_, layout.places, height - layout.height, squeeze);
    placePanel(squeeze);
    fitTexts();
    scrollBarRule();
}

void TFelirat::placePanel(int squeeze) {
    squeeze_ = squeeze;
    applyPlaces(gb1_, panelPlaces(), 0, squeeze);
    applyPlaces(gb12_, kCd, 0, squeeze);
    placeTexts();
    placeLetterLimitRow();
}

void TFelirat::placeTexts() {
    applyPlaces(gb1_, textPlaces(), 0, squeeze_);
    if (!szoveg2_->isHidden()) applyPlaces(gb1_, twoTextPlaces(), 0, squeeze_);
}

void TFelirat::placeLetterLimitRow() {
    // "Színezés             betű felett": the letter limit stands in the gap
    // of the caption, sized to the gap this font leaves; it takes typed
    // digits, the arrow keys and the wheel. The counters and "Színezés 2 sor
    // felett" follow on the same row, in the same font, as far as the panel
    // leaves room.
    const QPoint at = cbtobb_->pos();
    const int room = gb1_->width() - at.x();
    const int rowHeight = cbtobb_->height();
    const QString before = QStringLiteral("Színezés");
    const int spaces = static_cast<int>(cbtobb_->text().count(u' ')) - 1;  // "betű felett" has one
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
        cbtobb_->setGeometry(at.x(), at.y(), tobbWidth, rowHeight);
        sebetu_->setGeometry(at.x() + gapStart, at.y(), std::max(gapWidth, 20), rowHeight);
        int x = at.x() + tobbWidth + 2;
        lbetu_->setGeometry(x, at.y(), 44, rowHeight);
        x += 46;
        const int sorWidth = cb3sor_->sizeHint().width();
        cb3sor_->setGeometry(x, at.y(), sorWidth, rowHeight);
        x += sorWidth + 2;
        lsorszam3_->setGeometry(x, at.y(), 44, rowHeight);
        if (x + 44 - at.x() <= room) break;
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

}  // namespace melox::ui
