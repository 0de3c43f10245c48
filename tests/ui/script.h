// Scripted answers for modal windows in Qt tests.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace melox::test {

/// Acts on the modal windows as they come up, one step per window. A window
/// nobody scripted is closed after a while so that a fault cannot hang the run.
class Script {
  public:
    using Step = std::function<void(QDialog*)>;

    /// `passOver` names a modal window the steps are not for (the editor
    /// when the script drives the windows it opens).
    explicit Script(std::initializer_list<Step> steps, QString passOver = {})
        : steps_(steps), passOver_(std::move(passOver)) {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start(5);
    }

    bool done() const { return steps_.empty() && !timedOut_; }
    QStringList seen;  ///< object names of the windows the script met

  private:
    void tick() {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (w && !passOver_.isEmpty() && w->objectName() == passOver_) w = nullptr;
        // A step handed over but not started yet still owns the window: on a
        // slow machine the next tick may come first, and must not give the
        // same window the following step as well.
        if (pending_) return;
        if (w && w->isVisible() && !steps_.empty()) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            clock_.restart();
            seen << w->objectName();
            pending_ = true;
            // Run outside the timer's own slot: a step may open another modal
            // window, and a timer never fires again inside its own slot.
            QTimer::singleShot(0, &timer_, [this, step = std::move(step), window = QPointer(w)] {
                pending_ = false;
                if (window) step(window);
            });
        } else if (w && clock_.elapsed() > 5000) {
            timedOut_ = true;
            w->done(QDialog::Rejected);
        }
    }

    std::deque<Step> steps_;
    QString passOver_;
    QTimer timer_;
    QElapsedTimer clock_;
    bool timedOut_ = false;
    bool pending_ = false;
};

/// The editor itself is up under every window these scripts act on.
class EditorScript : public Script {
  public:
    EditorScript(std::initializer_list<Step> steps = {})
        : Script(steps, QStringLiteral("TFelirat")) {}
};

/// The program's message box as it was shown: title, then its lines.
struct Shown {
    QString title;
    QString line1;
    QString line2;
};

/// Notes the message box and closes it with "OK".
inline Script::Step note(Shown& into) {
    return [&into](QDialog* w) {
        into.title = w->windowTitle();
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("szoveg"))) into.line1 = l->text();
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("szoveg2"))) into.line2 = l->text();
        if (auto* ok = w->findChild<QPushButton*>(QStringLiteral("Bok")); ok && ok->isVisible())
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            w->done(QDialog::Rejected);
    };
}

}  // namespace melox::test
