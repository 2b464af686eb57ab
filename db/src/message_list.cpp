// Messages kept and reported once per list.
#include "velta_db/message_list.h"

#include "warning_reports.h"

namespace velta::db {

bool AddMessageOnce(const std::string& Msg, TStringArray& Messages, const std::string& Subject) {
  std::size_t slot = 0;
  while (slot < Messages.size() && !Messages[slot].empty()) {
    if (Messages[slot] == Msg) return false;
    ++slot;
  }
  // Callers size their lists with empty entries in advance; a full list grows instead of losing the text.
  if (slot == Messages.size()) Messages.emplace_back();
  Messages[slot] = Msg;
  ui::reportWarning(Msg, Subject);
  return true;
}

}  // namespace velta::db
