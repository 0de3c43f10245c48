#include "felirat.h"

namespace melox::ui {

TFelirat::TFelirat(App& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("TFelirat"));
}

void TFelirat::noDocumentSettings() {}

void TFelirat::afterOpenSettings(bool /*showName*/) {}

}  // namespace melox::ui
