// Warnings grouped by their text and shown once.
#include "warning_collector.h"

#include <QString>
#include <algorithm>

namespace velta {
namespace {

constexpr char SUBJECT_MARK = '\x01';

// The text with the first occurrence of its subject replaced by a mark; the whole text when the
// subject is empty or not in it.
std::string groupKey(const std::string& text, const std::string& subject) {
  const auto at = subject.empty() ? std::string::npos : text.find(subject);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + SUBJECT_MARK + text.substr(at + subject.size());
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

void WarningCollector::warn(const std::string& Text, const std::string& Subject) {
  const std::string key = groupKey(Text, Subject);
  auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.key == key; });
  if (group == groups_.end()) {
    groups_.push_back({key, Text, Subject, {}});
    group = groups_.end() - 1;
  }
  if (!Subject.empty() &&
      std::find(group->subjects.begin(), group->subjects.end(), Subject) == group->subjects.end())
    group->subjects.push_back(Subject);
}

QStringList WarningCollector::lines() const {
  QStringList out;
  for (const auto& g : groups_) {
    std::string line = g.text;
    if (g.subjects.size() > 1) {
      const auto at = g.key.find(SUBJECT_MARK);
      line = at == std::string::npos ? g.text + " (" + joined(g.subjects) + ")"
                                     : g.key.substr(0, at) + joined(g.subjects) + g.key.substr(at + 1);
    }
    out << QString::fromStdString(line);
  }
  return out;
}

void ReportCalculationStopped() {
  if (auto* collector = dynamic_cast<WarningCollector*>(ui::installedWarningSink())) collector->markStopped();
}

CollectedWarnings::CollectedWarnings() {
  if (ui::installedWarningSink() == nullptr) installed_.emplace(collector_);
}

CollectedWarnings::~CollectedWarnings() {
  if (!installed_) return;
  installed_.reset();
  if (!collector_.empty()) ui::showWarningList(collector_.lines(), collector_.stopped());
}

}  // namespace velta
