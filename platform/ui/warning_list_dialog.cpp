// The window of a calculation's warnings.
#include "warning_list_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "clipboard_text.h"

namespace velta::ui {

QString WarningListHeading(bool Stopped) {
  return Stopped ? QStringLiteral(
                       "The calculation stopped and nothing was saved. These warnings came before it "
                       "stopped:")
                 : QStringLiteral("The calculation went on with these warnings:");
}

WarningListDialog::WarningListDialog(const QStringList& lines, bool stopped, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Warnings"));
  auto* layout = new QVBoxLayout(this);
  heading_ = new QLabel(WarningListHeading(stopped), this);
  heading_->setWordWrap(true);
  layout->addWidget(heading_);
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

QString WarningListDialog::heading() const {
  return heading_->text();
}

QString WarningListDialog::listText() const {
  return list_->toPlainText();
}

void WarningListDialog::copyToClipboard() const {
  setClipboardText(listText());
}

}  // namespace velta::ui
