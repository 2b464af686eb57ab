// Decisions of the element-dependent parameters form, without widgets: the range a value must lie in,
// how a value is shown, column widths and where Enter moves the editing cell.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "velta_types.h"

namespace velta {

// The requester that owns the form decides the range and the column widths.
enum class ElementParamsOwner { Other, FoodChain, MarineCompartment, RiverScreening };

inline constexpr double MAX_ELEMENT_PARAMETER = 1e30;

// Lower bound of a value: 1e-30 for the food-chain model, 0 for the others (bounds included).
double LowerParameterBound(ElementParamsOwner owner);

struct ParameterCommit {
  bool stored = false;  // the value went into the grid values
  std::string warning;  // the range warning, empty when none
};
// A typed text for one parameter: a number inside the owner's range is stored; a number outside it gives
// "Parameter value must be between <1E-30 or 0> and 1.0E+30" and keeps the old value; text that is no
// number keeps the old value without a word, the cell then showing it again. A cell still showing its
// value keeps the value exactly.
ParameterCommit CommitParameterText(const std::string& text, ElementParamsOwner owner, double& value);

// "0.00E+0"; a missing value (-1) is empty in an editable cell and "-" in a read-only one.
std::string ParameterText(double value, bool readOnly);

// Width [px] of a parameter or mobility column.
int ParameterColumnWidth(ElementParamsOwner owner, const std::string& heading);

// Rows are data rows 1..rowCount, columns 2..2+paramCount-1 the parameters. From (col, row): the next
// parameter column, else column 2 of the next editable row below, else of the first editable row.
// Gives nothing when no row is editable.
struct GridCell {
  int col = 0;
  int row = 0;
  bool operator==(const GridCell&) const = default;
};
std::optional<GridCell> NextParameterCell(GridCell from, int paramCount, const TBoolArray& readOnlyRows);

// A value must not reach a model as the missing value: the message naming the first parameter and
// element of an editable row that still holds -1 (values[parameter][element]), empty when none does.
std::string MissingParameterMessage(const TTwoDimDoubleArray& values, const TStringArray& headings,
                                    const TStringArray& elements, const TBoolArray& readOnly);

}  // namespace velta
