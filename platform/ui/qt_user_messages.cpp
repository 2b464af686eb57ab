// Qt message boxes, parented to the active window so that they stay above the program's windows.
#include "qt_user_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace velta::ui {
namespace {

QMessageBox::Icon iconOf(DialogType type) {
  switch (type) {
    case DialogType::Error:
      return QMessageBox::Critical;
    case DialogType::Warning:
      return QMessageBox::Warning;
    case DialogType::Information:
      return QMessageBox::Information;
    case DialogType::Confirmation:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QString dialogCaption(DialogType type) {
  switch (type) {
    case DialogType::Error:
      return QStringLiteral("Error");
    case DialogType::Warning:
      return QStringLiteral("Warning");
    case DialogType::Information:
      return QStringLiteral("Information");
    case DialogType::Confirmation:
      return QStringLiteral("Confirm");
  }
  return {};
}

void QtUserMessages::showMessage(const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

DialogResult QtUserMessages::messageDlg(const QString& text, DialogType type, DialogButtons buttons) {
  QMessageBox::StandardButtons standardButtons = QMessageBox::Ok;
  if (buttons == DialogButtons::OkCancel) standardButtons = QMessageBox::Ok | QMessageBox::Cancel;
  if (buttons == DialogButtons::YesNo) standardButtons = QMessageBox::Yes | QMessageBox::No;
  if (buttons == DialogButtons::YesNoCancel) standardButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  QMessageBox box(iconOf(type), dialogCaption(type), text, standardButtons, QApplication::activeWindow());
  switch (box.exec()) {
    case QMessageBox::Ok:
      return DialogResult::Ok;
    case QMessageBox::Yes:
      return DialogResult::Yes;
    case QMessageBox::No:
      return DialogResult::No;
    default:
      return DialogResult::Cancel;
  }
}

void QtUserMessages::beep() {
  QApplication::beep();
}

}  // namespace velta::ui
