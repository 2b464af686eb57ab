// Warnings to the installed collector, or at once to the user.
#include "warning_reports.h"

#include <QApplication>
#include <QString>

#include "qt_user_messages.h"
#include "user_messages.h"
#include "warning_list_dialog.h"

namespace velta::ui {
namespace {

WarningSink* installed = nullptr;

}  // namespace

void reportWarning(const std::string& Text, const std::string& Subject) {
  if (installed != nullptr) {
    installed->warn(Text, Subject);
    return;
  }
  userMessages().showWarning(QString::fromStdString(Text));
}

void showWarningList(const QStringList& Lines) {
  if (dynamic_cast<QtUserMessages*>(&userMessages()) != nullptr) {
    WarningListDialog dialog(Lines, QApplication::activeWindow());
    dialog.exec();
    return;
  }
  userMessages().messageDlg(Lines.join(QLatin1Char('\n')), DialogType::Warning, DialogButtons::Ok);
}

WarningSink* installedWarningSink() {
  return installed;
}

ScopedWarningSink::ScopedWarningSink(WarningSink& sink) : previous_(installed) {
  installed = &sink;
}

ScopedWarningSink::~ScopedWarningSink() {
  installed = previous_;
}

}  // namespace velta::ui
