// Numbers read back from the forms' edits and cells. A value is shown rounded ("8.77E+3" for 8766 h);
// reading the rounded text back would change stored values the user never touched, so a text still
// showing the stored value gives the stored value exactly.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;
class QString;
class QTableWidgetItem;

namespace velta {

std::optional<double> ReadShownNumber(const std::string& text, double stored, std::string_view pattern);

// An edit or cell that shows a value in its format keeps the value itself, so that a value typed with
// more figures than it is shown with is stored as typed.
using ShownText = std::function<std::string(double)>;
void ShowKeptNumber(QLineEdit& edit, double value, const ShownText& text);
void ShowKeptNumber(QTableWidgetItem& cell, double value, const ShownText& text);
// The kept value while the edit or cell still shows it as text(value); nothing once typed over.
std::optional<double> KeptNumber(const QLineEdit& edit, const ShownText& text);
std::optional<double> KeptNumber(const QTableWidgetItem& cell, const ShownText& text);
// The value the edit or cell was last shown with, also once typed over: what it held before the typing,
// and what it keeps when the typed text is refused. Nothing when it never showed a kept value.
std::optional<double> HeldNumber(const QLineEdit& edit);
std::optional<double> HeldNumber(const QTableWidgetItem& cell);

}  // namespace velta
