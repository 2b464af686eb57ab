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

void showWarningList(const QStringList& Lines, bool Stopped) {
  if (dynamic_cast<QtUserMessages*>(&userMessages()) != nullptr) {
    WarningListDialog dialog(Lines, Stopped, QApplication::activeWindow());
    dialog.exec();
    return;
  }
  const QStringList shown = Stopped ? QStringList{WarningListHeading(true)} + Lines : Lines;
  userMessages().messageDlg(shown.join(QLatin1Char('\n')), DialogType::Warning, DialogButtons::Ok);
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
