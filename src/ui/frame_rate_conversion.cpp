/*
 * Asks for a source and a target frame rate and lets FpsConversion apply them to the session. A
 * change in the source box passes through cb1Change(), where conversion_ supplies the choices and
 * the text of the target box. button1Click() copies both texts into conversion_ and runs it,
 * lending this window's progress bar to the interaction object meanwhile. The widgets and
 * conversion_ outlive a showing, so exec() starts by resetting them.
 */
#include "ui/frame_rate_conversion.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/qt_interaction.h"
#include "ui/qtext.h"

namespace melox::ui {

TFpsValtas::TFpsValtas(Session& session, QtInteraction& interaction, QWidget* parent)
    : QDialog(parent), s_(session), ui_(interaction) {
    setObjectName(QStringLiteral("TFpsValtas"));
    setWindowTitle(QStringLiteral("Fps átváltása"));

    label1_ = new QLabel(
        QStringLiteral("Adja meg, hogy milyen FPS-ről milyen FPS-re akar áttérni:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    // The question is shown whole whatever the font: the window grows with it.
    const int width = std::max(360, label1_->fontMetrics().horizontalAdvance(label1_->text()) + 24);
    // The added 24 is the label's margin of 12 on both sides: a text 400 pixels wide gives 424,
    // one of 300 stays at 360.
    setFixedSize(width, 160);
    label1_->setGeometry(12, 10, width - 24, 20);
    cb1_ = new QComboBox(this);
    cb1_->setObjectName(QStringLiteral("cb1"));
    cb1_->setEditable(true);
    cb1_->setGeometry(12, 40, 150, 24);
    for (const Text& rate : FpsConversion::rates()) cb1_->addItem(toQString(rate));
    cb2_ = new QComboBox(this);
    cb2_->setObjectName(QStringLiteral("cb2"));
    cb2_->setEditable(true);
    cb2_->setGeometry(198, 40, 150, 24);
    button1_ = new QPushButton(QStringLiteral("Végrehajt"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(12, 80, 150, 28);
    button2_ = new QPushButton(QStringLiteral("<<< Vissza"), this);
    button2_->setObjectName(QStringLiteral("Button2"));
    button2_->setGeometry(198, 80, 150, 28);
    fpsSzazalek_ = new QProgressBar(this);
    fpsSzazalek_->setObjectName(QStringLiteral("FPSszazalek"));
    fpsSzazalek_->setGeometry(12, 122, 336, 18);
    fpsSzazalek_->setRange(0, 100);

    // Choosing from the list or typing both change the source rate.
    connect(cb1_, &QComboBox::currentTextChanged, this, &TFpsValtas::cb1Change);
    connect(button1_, &QPushButton::clicked, this, &TFpsValtas::button1Click);
    connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
}

int TFpsValtas::exec() {
    conversion_.activate();
    {
        // Emptying cb1_ would otherwise call cb1Change() with an empty rate; cb2_ is therefore
        // emptied by hand below.
        const QSignalBlocker block(cb1_);
        cb1_->setCurrentIndex(-1);
        cb1_->setEditText(QString());
    }
    cb2_->clear();
    cb2_->setEditText(QString());
    fpsSzazalek_->setValue(0);
    cb1_->setFocus();
    return QDialog::exec();
}

void TFpsValtas::cb1Change(const QString& text) {
    conversion_.cb1Changed(fromQString(text));
    cb2_->clear();
    for (const Text& rate : conversion_.cb2Items) cb2_->addItem(toQString(rate));
    // Set last, because the first item added to an empty combo box becomes current and puts its
    // own text in the edit field.
    cb2_->setEditText(toQString(conversion_.cb2));
}

void TFpsValtas::button1Click() {
    conversion_.cb1 = fromQString(cb1_->currentText());
    // cb2_ has no change handler, so what was typed or picked there reaches conversion_ only here.
    conversion_.cb2 = fromQString(cb2_->currentText());
    // The walk's gauge is this window's while it runs.
    QProgressBar* editorGauge = ui_.progressBar();
    ui_.setProgressBar(fpsSzazalek_);
    // The callback can return the gauge and close the window from inside run(). The gauge is put
    // back again afterwards for the case where the callback was not called; a second restore
    // writes the same pointer. When run() returns false and the callback stayed unused, the window
    // remains open for another try.
    const bool converted = conversion_.run(s_, [this, editorGauge] {
        ui_.setProgressBar(editorGauge);
        accept();
    });
    ui_.setProgressBar(editorGauge);
    if (converted) accept();
}

}  // namespace melox::ui
