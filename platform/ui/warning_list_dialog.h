// The warnings of a calculation in one window: one line per distinct warning, selectable, with a
// button that copies them all to the clipboard.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;

namespace velta::ui {

// The line above the list: "The calculation went on with these warnings:", or, for a calculation that
// stopped before it saved anything, "The calculation stopped and nothing was saved. These warnings came
// before it stopped:".
QString WarningListHeading(bool Stopped);

class WarningListDialog : public QDialog {
 public:
  explicit WarningListDialog(const QStringList& lines, bool stopped = false, QWidget* parent = nullptr);
  QString heading() const;   // WarningListHeading of the calculation
  QString listText() const;  // the lines, one a line, as Copy puts them on the clipboard
  void copyToClipboard() const;

 private:
  QLabel* heading_;
  QPlainTextEdit* list_;
};

}  // namespace velta::ui
