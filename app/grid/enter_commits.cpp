// Enter commits a typed cell value.
#include "enter_commits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace velta {
namespace {

class EnterCommitsDelegate : public QStyledItemDelegate {
 public:
  explicit EnterCommitsDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor != nullptr && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Committed and closed now, as Tab does, rather than after the key has been handled.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QApplication::sendEvent(view_, &again);
        return true;
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

void CommitTypedValueOnEnter(QAbstractItemView& View) {
  View.setItemDelegate(new EnterCommitsDelegate(&View));
}

}  // namespace velta
