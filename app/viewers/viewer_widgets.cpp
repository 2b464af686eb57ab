// Widget helpers shared by the viewer windows.
#include "viewer_widgets.h"

#include <QFont>

namespace velta::viewers {

QLabel* captionLabel(const QString& text) {
  auto* label = new QLabel(text);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

QLabel* valueLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setWordWrap(true);
  return label;
}

QLabel* tableTitleLabel(const char* name) {
  auto* label = valueLabel(name);
  QFont title = label->font();
  title.setBold(true);
  title.setPointSize(10);
  label->setFont(title);
  label->setStyleSheet(QStringLiteral("color: blue"));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->hide();
  return label;
}

void showTitleAboveTable(QLabel& label, QTableView& table, const QString& title, int titleRows) {
  label.setText(title);
  label.setVisible(!title.isEmpty());
  for (int r = 0; r < titleRows; ++r) table.setRowHidden(r, !title.isEmpty());
}

}  // namespace velta::viewers
