// A stand-in for the message dialogs in tests: records every message and answers from a script.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "user_messages.h"

namespace velta::ui {

class RecordingUserMessages : public UserMessages {
 public:
  enum class Kind { Message, Error, Warning, Information, Confirmation, Beep };
  struct Entry {
    Kind kind;
    QString text;  // empty for a beep
    DialogButtons buttons;
  };

  void showMessage(const QString& text) override;
  DialogResult messageDlg(const QString& text, DialogType type, DialogButtons buttons) override;
  void beep() override;

  // The answers the next dialogs give, in order; once they are used up every dialog answers OK.
  void scriptAnswers(std::initializer_list<DialogResult> answers);
  // Each box then behaves as a real one towards the focus: while it is on show a window of its own is
  // active, so that the widget that had the focus loses it (a box left checks its text once more) and
  // gets it back when the box closes. Off at first; clear() leaves it as it is.
  void setModal(bool Modal) { modal_ = Modal; }

  const std::vector<Entry>& entries() const { return entries_; }
  QStringList texts() const;  // texts of every message and dialog, in order (beeps left out)
  int count(Kind kind) const;
  void clear();

 private:
  void whileOpen(const std::function<void()>& record) const;
  std::vector<Entry> entries_;
  std::deque<DialogResult> answers_;
  bool modal_ = false;
};

}  // namespace velta::ui
