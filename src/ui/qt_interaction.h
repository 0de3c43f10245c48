// The core's questions, reports and progress, answered by the Qt windows.
#pragma once

#include <QPointer>
#include <QProgressBar>

#include "core/interaction.h"
#include "ui/message_box_window.h"
#include "ui/read_errors_window.h"

class QWidget;

namespace melox::ui {

class TFileneve;

class QtInteraction : public Interaction {
  public:
    /// The windows are made once here and live as long as this object; they
    /// are top-level windows of their own, `parent` only owns the notices.
    explicit QtInteraction(QWidget* parent = nullptr);
    ~QtInteraction() override;

    /// The gauge that shows progress; none means progress is not shown.
    void setProgressBar(QProgressBar* bar) { bar_ = bar; }
    [[nodiscard]] QProgressBar* progressBar() const { return bar_; }

    int textWidth(TextView text) override;
    Button showMessage(const Message& message, const MessageLayout& layout) override;
    void notice(TextView text) override;
    void showReadErrors(TextView caption, const std::vector<Text>& lines) override;
    void busy(bool on) override;
    void runDialog(DialogRules& rules) override;

    /// The file-name dialog's window; without one the dialog closes unconfirmed.
    void setFileNameWindow(TFileneve* window) { fileneve_ = window; }

    void progressShow() override;
    void progressSet(int value) override;
    void progressHide() override;

    TKiszoveg& kiszoveg() { return kiszoveg_; }
    THibaki& hibaki() { return hibaki_; }

  private:
    class NormalPointer;
    class ReturnActivation;

    QWidget* parent_;
    TKiszoveg kiszoveg_;
    THibaki hibaki_;
    QPointer<QProgressBar> bar_;
    TFileneve* fileneve_ = nullptr;
    bool busy_ = false;
};

}  // namespace melox::ui
