// Warnings of a running calculation: data problems that do not stop it (a dose coefficient the
// reference data lack, a compartment without catches). While a collector is installed they go to it,
// to be shown together once the calculation ends; otherwise each is shown at once in a warning box.
// Errors that stop a calculation do not come this way: they are shown at once.
#pragma once

#include <QStringList>
#include <string>

namespace velta::ui {

class WarningSink {
 public:
  virtual ~WarningSink() = default;
  // Text is the whole warning as the user reads it; Subject, when given, is the nuclide (or other name)
  // it concerns and stands somewhere in Text, so that warnings differing only in it can be shown as one.
  virtual void warn(const std::string& Text, const std::string& Subject) = 0;
};

void reportWarning(const std::string& Text, const std::string& Subject = {});

// The warnings a calculation collected, shown together once, one line each: in a window of their own
// from which the user can copy them, or as one warning when a stand-in for the dialogs is installed.
// Stopped: the calculation stopped before it saved anything, and the list says so above its lines (the
// stand-in's warning then starts with that heading as its own line).
void showWarningList(const QStringList& Lines, bool Stopped = false);

// The collector in use, or nullptr while none is installed.
WarningSink* installedWarningSink();

// Installs a collector for the lifetime of this object and puts back the previous one after.
class ScopedWarningSink {
 public:
  explicit ScopedWarningSink(WarningSink& sink);
  ~ScopedWarningSink();
  ScopedWarningSink(const ScopedWarningSink&) = delete;
  ScopedWarningSink& operator=(const ScopedWarningSink&) = delete;

 private:
  WarningSink* previous_;
};

}  // namespace velta::ui
