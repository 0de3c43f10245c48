// The version information window `TVerzioinfo`, "Verzióinformáció": the
// changes of each version, newest first.
#pragma once

#include <QDialog>

namespace melox::ui {

class TVerzioinfo : public QDialog {
    Q_OBJECT
  public:
    explicit TVerzioinfo(QWidget* parent = nullptr);

    /// The text the window shows.
    static QString history();
};

}  // namespace melox::ui
