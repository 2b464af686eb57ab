// Showing a calculation step's problems.
#include "calculation_problems.h"

#include <QStringList>

#include "user_messages.h"

namespace velta::models {

void showProblems(const Problems& problems) {
  QStringList lines;
  for (const auto& p : problems) lines << QString::fromStdString(p);
  ui::userMessages().showMessage(lines.join(QLatin1Char('\n')));
}

}  // namespace velta::models
