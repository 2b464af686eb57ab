// Numbers read back from the forms' edits and cells.
#include "shown_number.h"

#include <QLineEdit>
#include <QString>
#include <QTableWidgetItem>

#include "list_entry.h"
#include "number_format.h"

namespace velta {
namespace {
// Edits keep their value in a dynamic property of this name, and table cells keep it under
// Qt::UserRole, so both kinds read back through held.
constexpr const char* KEPT_PROPERTY = "keptNumber";

std::optional<double> held(const QVariant& kept) {
  if (!kept.isValid()) return std::nullopt;
  return kept.toDouble();
}

// Gives the kept value only while the shown text is exactly the string that text makes of it: if
// text(8766) is the shown "8.77E+3", the result is 8766, but any typed change makes the strings
// differ and gives nothing.
std::optional<double> keptWhileShown(const QVariant& kept, const QString& shown, const ShownText& text) {
  const auto value = held(kept);
  if (!value || shown.toStdString() != text(*value)) return std::nullopt;
  return value;
}
}  // namespace

// A trimmed text equal to the stored value in pattern gives the stored value itself, so an
// untouched rounded display keeps its full figures; any other text is parsed afresh by
// ReadUserNumber.
std::optional<double> ReadShownNumber(const std::string& text, double stored, std::string_view pattern) {
  if (QString::fromStdString(text).trimmed().toStdString() == format::formatPattern(stored, pattern))
    return stored;
  return ReadUserNumber(text);
}

void ShowKeptNumber(QLineEdit& edit, double value, const ShownText& text) {
  edit.setText(QString::fromStdString(text(value)));
  edit.setProperty(KEPT_PROPERTY, value);
}

void ShowKeptNumber(QTableWidgetItem& cell, double value, const ShownText& text) {
  cell.setText(QString::fromStdString(text(value)));
  cell.setData(Qt::UserRole, value);
}

std::optional<double> KeptNumber(const QLineEdit& edit, const ShownText& text) {
  return keptWhileShown(edit.property(KEPT_PROPERTY), edit.text(), text);
}

std::optional<double> KeptNumber(const QTableWidgetItem& cell, const ShownText& text) {
  return keptWhileShown(cell.data(Qt::UserRole), cell.text(), text);
}

std::optional<double> HeldNumber(const QLineEdit& edit) {
  return held(edit.property(KEPT_PROPERTY));
}

std::optional<double> HeldNumber(const QTableWidgetItem& cell) {
  return held(cell.data(Qt::UserRole));
}

}  // namespace velta
