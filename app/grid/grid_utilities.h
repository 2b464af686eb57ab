// Small helpers shared across the program: a paired sort, a message list that
// reports each message once, column headings from database column names, placing a window over
// another, and rows of a QTableWidget removed together with the objects they hold.
#pragma once

#include <QObject>
#include <QString>
#include <string>

#include "velta_db/message_list.h"
#include "velta_types.h"  // IsMissingValue, shared with the database layer

class QTableWidget;
class QWidget;

namespace velta {

// Sorts Names ascending by ordinal, case-sensitive comparison; each value moves with its name.
void SortStringsWithValues(TStringArray& Names, TDoubleArray& Values);

// Shows Msg in an error box unless it is already in Messages. The list grows when it has no empty
// entry left, so nothing is ever written past its end; otherwise Msg takes the first empty entry.
// Gives True when the message was new (and shown). One implementation, shared with the database layer.
using db::AddMessageOnce;

// "amt_type_id" -> "Amt Type Id": underscores become blanks, the first letter and every letter after
// an underscore upper case, every other letter (a-z, A-Z) lower case.
QString SnakeCaseToTitle(const QString& Text);

// For each direction: in the middle of the window when the form is smaller, else at its left (top);
// then moved back inside the screen's free area where it would reach past its edge.
void CenterFormOnWindow(QWidget& Form, const QWidget& Window);

// The object a cell holds (stored in the cell item's user data); nullptr when none.
QObject* cellObject(const QTableWidget& Grid, int Row, int Col);
void setCellObject(QTableWidget& Grid, int Row, int Col, QObject* Object);
// Cell text, empty for a cell without item.
QString cellText(const QTableWidget& Grid, int Row, int Col);
void setCellText(QTableWidget& Grid, int Row, int Col, const QString& Text);

// Removes a data row with what it holds: a window held in a cell is closed and deleted once its
// pending events are handled, any other object held is deleted. Later rows move up. The grid keeps at
// least one (then blank) data row.
void DeleteGridRow(QTableWidget& Grid, int Row);

}  // namespace velta
