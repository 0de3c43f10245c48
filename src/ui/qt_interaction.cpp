#include "ui/qt_interaction.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>

#include "ui/fileneve.h"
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
    NormalPointer pointer(busy_);
    return kiszoveg_.ask(message, layout);
}

void QtInteraction::notice(TextView text) {
    NormalPointer pointer(busy_);
    QMessageBox::information(parent_, QApplication::applicationDisplayName(), toQString(text));
}

void QtInteraction::showReadErrors(TextView caption, const std::vector<Text>& lines) {
    NormalPointer pointer(busy_);
    hibaki_.showReadErrors(caption, lines);
}

void QtInteraction::runFileNameDialog(FileNameDialog& dialog) {
    NormalPointer pointer(busy_);
    if (fileneve_) fileneve_->run(dialog);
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
