// Enter commits a typed cell value.
#include "enter_commits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <utility>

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

class EnterRunsHandler : public QObject {
 public:
  EnterRunsHandler(QWidget* widget, std::function<void()> handler, AfterEnter then)
      : QObject(widget), handler_(std::move(handler)), then_(then) {}

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(object, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    handler_();
    return then_ == AfterEnter::KeyUsed;
  }

 private:
  std::function<void()> handler_;
  AfterEnter then_;
};

// A view tells whether a cell is being edited only to its subclasses: this reads it through one. (Its
// index widgets are no help: they hold the cell controls as well as the editor.)
struct EditingView : QAbstractItemView {
  static bool editing(const QAbstractItemView& View) {
    const auto state = &EditingView::state;  // a member of QAbstractItemView, named through a subclass
    return (View.*state)() == QAbstractItemView::EditingState;
  }
};

}  // namespace

void CommitTypedValueOnEnter(QAbstractItemView& View) {
  View.setItemDelegate(new EnterCommitsDelegate(&View));
}

void CommitOpenEditor(QAbstractItemView& View) {
  const QModelIndex current = View.currentIndex();
  if (!current.isValid() || !EditingView::editing(View)) return;
  QWidget* editor = View.indexWidget(current);
  QAbstractItemDelegate* delegate = View.itemDelegateForIndex(current);
  if (editor == nullptr || delegate == nullptr) return;
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void RunOnEnter(QWidget& Widget, AfterEnter Then, std::function<void()> Handler) {
  Widget.installEventFilter(new EnterRunsHandler(&Widget, std::move(Handler), Then));
}

}  // namespace velta
