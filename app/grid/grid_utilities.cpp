// The shared grid and text helpers.
#include "grid_utilities.h"

#include <QScreen>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace velta {

void SortStringsWithValues(TStringArray& Names, TDoubleArray& Values) {
  if (Names.size() != Values.size()) throw std::invalid_argument("List index out of bounds.");
  std::vector<std::size_t> order(Names.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return Names[a] < Names[b]; });
  TStringArray names;
  TDoubleArray values;
  for (const auto i : order) {
    names.push_back(Names[i]);
    values.push_back(Values[i]);
  }
  Names = std::move(names);
  Values = std::move(values);
}

QString SnakeCaseToTitle(const QString& Text) {
  QString result = Text;
  bool startOfWord = true;
  for (auto& ch : result) {
    const char16_t c = ch.unicode();
    const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c == '_') {
      ch = QChar(' ');
      startOfWord = true;
      continue;
    }
    if (isLetter) ch = startOfWord ? ch.toUpper() : ch.toLower();
    startOfWord = false;
  }
  return result;
}

void CenterFormOnWindow(QWidget& Form, const QWidget& Window) {
  const QRect window = Window.frameGeometry();
  int left =
      Form.width() < window.width() ? window.left() + (window.width() - Form.width()) / 2 : window.left();
  int top =
      Form.height() < window.height() ? window.top() + (window.height() - Form.height()) / 2 : window.top();
  // A form larger than the room beside or below the window is moved back onto the screen, as far as it
  // fits: a window reaching past the screen's edge cannot be read there.
  if (const QScreen* screen = Window.screen()) {
    const QRect free = screen->availableGeometry();
    const QSize frame = Form.frameGeometry().size();
    left = std::max(free.left(), std::min(left, free.left() + free.width() - frame.width()));
    top = std::max(free.top(), std::min(top, free.top() + free.height() - frame.height()));
  }
  Form.move(left, top);
}

QObject* cellObject(const QTableWidget& Grid, int Row, int Col) {
  const auto* item = Grid.item(Row, Col);
  if (item == nullptr) return nullptr;
  return item->data(Qt::UserRole + 1).value<QObject*>();
}

void setCellObject(QTableWidget& Grid, int Row, int Col, QObject* Object) {
  auto* item = Grid.item(Row, Col);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    Grid.setItem(Row, Col, item);
  }
  item->setData(Qt::UserRole + 1, QVariant::fromValue(Object));
}

QString cellText(const QTableWidget& Grid, int Row, int Col) {
  const auto* item = Grid.item(Row, Col);
  return item == nullptr ? QString() : item->text();
}

void setCellText(QTableWidget& Grid, int Row, int Col, const QString& Text) {
  auto* item = Grid.item(Row, Col);
  if (item == nullptr) {
    Grid.setItem(Row, Col, new QTableWidgetItem(Text));
  } else {
    item->setText(Text);
  }
}

void DeleteGridRow(QTableWidget& Grid, int Row) {
  if (Row < 0 || Row >= Grid.rowCount()) return;
  for (int col = 0; col < Grid.columnCount(); ++col) {
    QObject* held = cellObject(Grid, Row, col);
    if (held == nullptr) continue;
    setCellObject(Grid, Row, col, nullptr);
    if (auto* window = qobject_cast<QWidget*>(held); window != nullptr && window->isWindow()) {
      window->close();
      window->deleteLater();
    } else if (auto* widget = qobject_cast<QWidget*>(held)) {
      // A control may be inside its own event handler: hidden now, deleted once that has returned.
      widget->hide();
      widget->deleteLater();
    } else {
      delete held;
    }
  }
  Grid.removeRow(Row);  // cell widgets of the row go with it
  if (Grid.rowCount() == 0) Grid.setRowCount(1);
}

}  // namespace velta
