// Messages and typed dialogs shown to the user, behind one interface so that tests can record the
// texts and script the answers. Forms reach the installed implementation through userMessages().
#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace velta::ui {

enum class DialogType { Error, Warning, Information, Confirmation };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class DialogResult { Ok, Cancel, Yes, No };

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // A plain message with an OK button, titled with the program's name.
  virtual void showMessage(const QString& text) = 0;
  // A typed dialog; gives the button pressed (Cancel also when the dialog is closed otherwise).
  virtual DialogResult messageDlg(const QString& text, DialogType type, DialogButtons buttons) = 0;
  // The default message beep.
  virtual void beep() = 0;

  void showError(const QString& text) { messageDlg(text, DialogType::Error, DialogButtons::Ok); }
  void showWarning(const QString& text) { messageDlg(text, DialogType::Warning, DialogButtons::Ok); }
  void showInformation(const QString& text) { messageDlg(text, DialogType::Information, DialogButtons::Ok); }
  // True when the user pressed OK.
  bool confirm(const QString& text) {
    return messageDlg(text, DialogType::Confirmation, DialogButtons::OkCancel) == DialogResult::Ok;
  }
  // A question with Yes and No: True for Yes (a scripted OK counts as Yes).
  bool askYesNo(const QString& text) {
    const auto answer = messageDlg(text, DialogType::Confirmation, DialogButtons::YesNo);
    return answer == DialogResult::Yes || answer == DialogResult::Ok;
  }
};

// The implementation in use: the Qt dialogs unless a test installed another one.
UserMessages& userMessages();

// Installs an implementation for the lifetime of this object and puts back the previous one after.
class ScopedUserMessages {
 public:
  explicit ScopedUserMessages(UserMessages& replacement);
  ~ScopedUserMessages();
  ScopedUserMessages(const ScopedUserMessages&) = delete;
  ScopedUserMessages& operator=(const ScopedUserMessages&) = delete;

 private:
  UserMessages* previous_;
};

}  // namespace velta::ui
