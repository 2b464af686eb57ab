// The warnings of a calculation in one window: one line per distinct warning, selectable, with a
// button that copies them all to the clipboard.
#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace velta::ui {

class WarningListDialog : public QDialog {
 public:
  explicit WarningListDialog(const QStringList& lines, QWidget* parent = nullptr);
  QString listText() const;  // the lines, one a line, as Copy puts them on the clipboard
  void copyToClipboard() const;

 private:
  QPlainTextEdit* list_;
};

}  // namespace velta::ui
