// The "&OK" and "&Cancel" buttons at the right of a dialog's last row.
#pragma once

#include <QHBoxLayout>
#include <QPushButton>

namespace velta {

inline QHBoxLayout* okCancelRow(QWidget* parent, QPushButton*& ok, QPushButton*& cancel) {
  auto* row = new QHBoxLayout;
  ok = new QPushButton(QStringLiteral("&OK"), parent);
  cancel = new QPushButton(QStringLiteral("&Cancel"), parent);
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace velta
