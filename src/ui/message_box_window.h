// The message box window `TKiszoveg`. Where things go is decided by the core
// (MessageBox::layout); this window only places its widgets accordingly and
// tells which button closed it.
#pragma once

#include <QDialog>

#include "core/interaction.h"

class QLabel;
class QPushButton;

namespace melox::ui {

class TKiszoveg : public QDialog {
    Q_OBJECT
  public:
    explicit TKiszoveg(QWidget* parent = nullptr);

    /// Fills and places everything, shows the window modally, centred on the
    /// screen, and returns the button that closed it.
    Button ask(const Message& message, const MessageLayout& layout);

    /// Fills and places everything without showing the window.
    void prepare(const Message& message, const MessageLayout& layout);

    /// The width a line label needs to show `text` whole: measured by a twin
    /// of the labels, in their font, the way a label sizes itself.
    int lineWidth(const QString& text);

  public slots:
    void reject() override;

  private:
    void buttonClicked(Button b);

    QLabel* szoveg_;
    QLabel* szoveg2_;
    QLabel* measure_;  // never shown
    QLabel* infoI_;
    QLabel* kerdesI_;
    QLabel* hibaI_;
    QPushButton* bok_;
    QPushButton* bigen_;
    QPushButton* bnem_;
    QPushButton* bmegsem_;
    Button clicked_ = Button::Ok;
};

}  // namespace melox::ui
