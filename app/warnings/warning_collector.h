// The warnings of one calculation, collected while it runs and shown once at its end in one list:
// each distinct warning once, and warnings that differ only in the nuclide they concern as one line
// naming all of those nuclides. The model runs and the dose assessments get this without doing
// anything: every step of a calculation (TRecipe::Next, a requester form's OK) collects.
#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "warning_reports.h"

namespace velta {

class WarningCollector : public ui::WarningSink {
 public:
  void warn(const std::string& Text, const std::string& Subject) override;
  bool empty() const { return groups_.empty(); }
  // One line per group, in the order the groups were first met; nuclides in the order met.
  QStringList lines() const;
  // The calculation stopped before it saved anything: its list says so.
  void markStopped() { stopped_ = true; }
  bool stopped() const { return stopped_; }

 private:
  struct Group {
    std::string key;  // the text with its subject cut out
    std::string text;
    std::string subject;
    std::vector<std::string> subjects;
  };
  std::vector<Group> groups_;
  bool stopped_ = false;
};

// A calculation stopped at a failing step, or its Save failed: the collection in use (if any) shows its
// list as that of a calculation that stopped and saved nothing.
void ReportCalculationStopped();

// While it lives, warnings go to its collector; at its end they are shown in one list (when there
// are any). Inside another collection it does nothing: the outer one shows everything.
class CollectedWarnings {
 public:
  CollectedWarnings();
  ~CollectedWarnings();
  CollectedWarnings(const CollectedWarnings&) = delete;
  CollectedWarnings& operator=(const CollectedWarnings&) = delete;

 private:
  WarningCollector collector_;
  std::optional<ui::ScopedWarningSink> installed_;
};

}  // namespace velta
