#pragma once

#include <QDialog>

namespace melox::ui {

class App;

// The editor window: the grid over the document and the current-line panel.
class TFelirat : public QDialog {
    Q_OBJECT
public:
    explicit TFelirat(App& app, QWidget* parent = nullptr);

    void noDocumentSettings();
    void afterOpenSettings(bool showName);

private:
    App& app_;
};

}  // namespace melox::ui
