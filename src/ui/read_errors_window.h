// The read-errors window `THibaki`, which lists what reading a file repaired;
// the clean-up commands show their change lists in the same list box.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "core/change_list.h"
#include "core/text.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace melox::ui {

class THibaki : public QDialog {
    Q_OBJECT
  public:
    explicit THibaki(QWidget* parent = nullptr);

    /// The read-error list with both explaining labels; modal.
    void showReadErrors(TextView caption, const std::vector<Text>& lines);
    /// A change list: the labels speak of reading, so they are hidden; modal.
    void showChanges(TextView caption, const ChangeList& lines);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    static constexpr int kWidth = 595;
    static constexpr int kHeight = 653;

    /// The window's size on this screen and the list between the labels
    /// shown and "Bezár".
    void fit();
    void fill(TextView caption, const QStringList& items, bool labels);

    QLabel* label1_;
    QLabel* label2_;
    QListWidget* lbhiba_;
    QPushButton* bbezar_;
};

}  // namespace melox::ui
