#include "ui/qt_interaction.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>

#include "io/filename_dialog.h"
#include "ui/file_name_window.h"
#include "ui/qtext.h"

namespace melox::ui {

// A modal window waits for a click, so it gets the normal pointer even when
// it pops up in the middle of a load that shows the hourglass.
class QtInteraction::NormalPointer {
  public:
    explicit NormalPointer(bool busy) : busy_(busy) {
        if (busy_) QApplication::restoreOverrideCursor();
    }
    ~NormalPointer() {
        if (busy_) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

  private:
    bool busy_;
};

// A box asked from a window that is not modal (the overlap check beside the
// editor) would leave the window manager to activate whichever window it
// likes when the box closes, usually the modal editor: the asking window
// takes the activation back, so its keys keep working.
class QtInteraction::ReturnActivation {
  public:
    ReturnActivation() : window_(QApplication::activeWindow()) {}
    ~ReturnActivation() {
        if (window_ && window_->isVisible() && QApplication::activeWindow() != window_) {
            window_->raise();
            window_->activateWindow();
        }
    }
    ReturnActivation(const ReturnActivation&) = delete;
    ReturnActivation& operator=(const ReturnActivation&) = delete;

  private:
    QPointer<QWidget> window_;
};

QtInteraction::QtInteraction(QWidget* parent) : parent_(parent) {}

QtInteraction::~QtInteraction() {
    busy(false);
}

int QtInteraction::textWidth(TextView text) {
    // The width the message box's own label needs, not a bare advance: a
    // label adds its margins and measures the bounding box of the glyphs.
    return kiszoveg_.lineWidth(toQString(text));
}

Button QtInteraction::showMessage(const Message& message, const MessageLayout& layout) {
    ReturnActivation back;
    NormalPointer pointer(busy_);
    return kiszoveg_.ask(message, layout);
}

void QtInteraction::notice(TextView text) {
    ReturnActivation back;
    NormalPointer pointer(busy_);
    QMessageBox::information(parent_, QApplication::applicationDisplayName(), toQString(text));
}

void QtInteraction::showReadErrors(TextView caption, const std::vector<Text>& lines) {
    NormalPointer pointer(busy_);
    hibaki_.showReadErrors(caption, lines);
}

void QtInteraction::runDialog(DialogRules& rules) {
    NormalPointer pointer(busy_);
    auto* dialog = dynamic_cast<FileNameDialog*>(&rules);
    if (fileneve_ && dialog) fileneve_->run(*dialog);
}

void QtInteraction::busy(bool on) {
    // The core may switch the hourglass off without having switched it on;
    // Qt's cursor stack must stay balanced all the same.
    if (on == busy_) return;
    busy_ = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtInteraction::progressShow() {
    if (!bar_) return;
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->show();
}

void QtInteraction::progressSet(int value) {
    if (bar_) bar_->setValue(value);
}

void QtInteraction::progressHide() {
    if (bar_) bar_->hide();
}

}  // namespace melox::ui
