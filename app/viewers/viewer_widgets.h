// Small widget helpers shared by the viewer windows: text conversions and identification labels.
#pragma once

#include <QLabel>
#include <QString>
#include <QTableView>
#include <string>

namespace velta::viewers {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline std::string ss(const QString& text) { return text.toStdString(); }

// A bold caption of the identification panel.
QLabel* captionLabel(const QString& text);
// A word-wrapped value label, found by its object name in tests.
QLabel* valueLabel(const char* name);

// The title of a table shown whole above it: bold, blue, 10 points, wrapped to the width it is given.
// Hidden until it has a text.
QLabel* tableTitleLabel(const char* name);
// Shows the title (lines joined by line breaks) in the label and hides the grid's own title rows: they
// stay in the grid for the copy and the printout, but a long title, drawn in a row, is cut at the
// table's edge or under its frozen first column. An empty title shows the rows again.
void showTitleAboveTable(QLabel& label, QTableView& table, const QString& title, int titleRows);

}  // namespace velta::viewers
