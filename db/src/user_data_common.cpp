// Helpers of the user-data query routines.
#include "user_data_common.h"

#include "user_messages.h"

namespace velta::db {

int nextIdentifier(VeltaQuery& query, const std::string& select) {
  query.clear();
  query.add(select);
  query.open();
  const int next = (query.eof() || query.isNull(std::size_t{0})) ? 1 : query.asInteger(std::size_t{0}) + 1;
  query.close();
  return next;
}

bool givesRow(VeltaQuery& query) {
  query.open();
  const bool found = !query.eof();
  query.close();
  return found;
}

void showMessage(const std::string& text) {
  ui::userMessages().showMessage(QString::fromStdString(text));
}

}  // namespace velta::db
