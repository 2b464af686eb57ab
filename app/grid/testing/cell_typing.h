// Test support: typing into a grid cell as a user does, through the cell's own editor, ended with a key
// (Enter or Tab), or into a text box; the messages Qt writes meanwhile are collected.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>

namespace velta::testing {

// Qt's own warnings while it lives ("commitData called with an editor that does not belong to this view").
class QtMessageLog {
 public:
  QtMessageLog() : previous_(qInstallMessageHandler(&QtMessageLog::record)) { texts().clear(); }
  ~QtMessageLog() { qInstallMessageHandler(previous_); }
  static QStringList& texts() {
    static QStringList list;
    return list;
  }

 private:
  static void record(QtMsgType, const QMessageLogContext&, const QString& text) { texts() << text; }
  QtMessageHandler previous_;
};

// Opens the editor of cell (row, col) and types text into it, leaving the editor open, as a user who
// then clicks a tab or a tool button does (neither takes the focus); nullptr when no editor opened.
inline QLineEdit* TypeWithoutLeaving(QTableWidget& grid, int row, int col, const QString& text) {
  if (grid.item(row, col) == nullptr) grid.setItem(row, col, new QTableWidgetItem);
  grid.setCurrentCell(row, col);
  grid.editItem(grid.item(row, col));  // the form may have opened the editor already
  auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.model()->index(row, col)));
  if (editor != nullptr) editor->setText(text);
  return editor;
}

// Opens the editor of cell (row, col), types text and presses key in it; false when no editor opened.
inline bool TypeIntoCell(QTableWidget& grid, int row, int col, const QString& text, Qt::Key key) {
  QLineEdit* editor = TypeWithoutLeaving(grid, row, col, text);
  if (editor == nullptr) return false;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(editor, &press);
  QApplication::processEvents();
  return true;
}

// Types text over what the box shows, as a user does: the box is modified, unlike by setText.
inline void TypeIntoEdit(QLineEdit& edit, const QString& text) {
  edit.selectAll();
  edit.insert(text);
}

// Gives the box of a shown window the focus, types text over what it shows key by key and presses key:
// Tab leaves the box for the next control, Enter stays in it.
inline void TypeAndPress(QLineEdit& edit, const QString& text, Qt::Key key) {
  edit.window()->activateWindow();
  edit.setFocus();
  QApplication::processEvents();
  edit.selectAll();
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&edit, &press);
  }
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&edit, &press);
  QApplication::processEvents();
}

}  // namespace velta::testing
