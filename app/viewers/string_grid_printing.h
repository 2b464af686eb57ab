// Printing a string grid in landscape: three text lines on every page, shaded header rows repeated
// after each page break, the columns split into bands that fit the page width (column 0 in every
// band), and a footer with the print date and the page number. Whatever the grid's column widths,
// every cell's text reaches the paper: a column is printed as wide as its words need and column 0
// leaves room on the page for the others; a row taller than a page, cut at its foot, is named to the
// user.
#pragma once

#include <QString>

class QPrinter;
class QTableView;

namespace velta::viewers {

// Prints rows 1 … last of the grid on a printer the caller has set up (the print dialog comes first);
// row 0 is the grid's title, which callers pass as the heading. Rows 1 … HeaderRows − 1 are shaded and
// repeated on every page. False when the printer could not be started.
bool PrintStringGrid(QPrinter& printer, const QTableView& grid, const QString& title, const QString& subTitle,
                     const QString& heading, int HeaderRows);

}  // namespace velta::viewers
