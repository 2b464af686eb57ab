// Records messages and gives scripted answers.
#include "recording_user_messages.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace velta::ui {
namespace {

RecordingUserMessages::Kind kindOf(DialogType type) {
  switch (type) {
    case DialogType::Error:
      return RecordingUserMessages::Kind::Error;
    case DialogType::Warning:
      return RecordingUserMessages::Kind::Warning;
    case DialogType::Information:
      return RecordingUserMessages::Kind::Information;
    case DialogType::Confirmation:
      return RecordingUserMessages::Kind::Confirmation;
  }
  return RecordingUserMessages::Kind::Message;
}

}  // namespace

void RecordingUserMessages::whileOpen(const std::function<void()>& record) const {
  if (!modal_) return record();
  QWidget* const active = QApplication::activeWindow();
  QWidget box;
  box.show();
  box.activateWindow();
  QApplication::processEvents();
  record();
  box.hide();
  if (active != nullptr) active->activateWindow();
  QApplication::processEvents();
}

void RecordingUserMessages::showMessage(const QString& text) {
  whileOpen([&] { entries_.push_back({Kind::Message, text, DialogButtons::Ok}); });
}

DialogResult RecordingUserMessages::messageDlg(const QString& text, DialogType type, DialogButtons buttons) {
  whileOpen([&] { entries_.push_back({kindOf(type), text, buttons}); });
  if (answers_.empty()) return DialogResult::Ok;
  const auto answer = answers_.front();
  answers_.pop_front();
  // A dialog with only an OK button cannot answer Cancel.
  return buttons == DialogButtons::Ok ? DialogResult::Ok : answer;
}

void RecordingUserMessages::beep() {
  entries_.push_back({Kind::Beep, QString(), DialogButtons::Ok});
}

void RecordingUserMessages::scriptAnswers(std::initializer_list<DialogResult> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

QStringList RecordingUserMessages::texts() const {
  QStringList result;
  for (const auto& entry : entries_) {
    if (entry.kind != Kind::Beep) result << entry.text;
  }
  return result;
}

int RecordingUserMessages::count(Kind kind) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [kind](const Entry& entry) { return entry.kind == kind; }));
}

void RecordingUserMessages::clear() {
  entries_.clear();
  answers_.clear();
}

}  // namespace velta::ui
