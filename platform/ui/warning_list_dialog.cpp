// The window of a calculation's warnings.
#include "warning_list_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "clipboard_text.h"

namespace velta::ui {

WarningListDialog::WarningListDialog(const QStringList& lines, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Warnings"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("The calculation went on with these warnings:"), this));
  list_ = new QPlainTextEdit(this);
  list_->setReadOnly(true);
  list_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  list_->setPlainText(lines.join(QLatin1Char('\n')));
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  auto* copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
  connect(copy, &QPushButton::clicked, this, &WarningListDialog::copyToClipboard);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(640, 320);
}

QString WarningListDialog::listText() const {
  return list_->toPlainText();
}

void WarningListDialog::copyToClipboard() const {
  setClipboardText(listText());
}

}  // namespace velta::ui
