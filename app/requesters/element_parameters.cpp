// Element-dependent parameter decisions.
#include "element_parameters.h"

#include "list_entry.h"
#include "number_format.h"

namespace velta {

double LowerParameterBound(ElementParamsOwner owner) {
  return owner == ElementParamsOwner::FoodChain ? 1e-30 : 0.0;
}

ParameterCommit CommitParameterText(const std::string& text, ElementParamsOwner owner, double& value) {
  if (text == ParameterText(value, false)) return {};  // not typed over: the value, not as it shows
  const double low = LowerParameterBound(owner);
  const auto number = ReadUserNumber(text);
  if (!number) return {};
  if (*number < low || *number > MAX_ELEMENT_PARAMETER) {
    const std::string lowText = owner == ElementParamsOwner::FoodChain ? "1E-30" : "0";
    return {false, "Parameter value must be between " + lowText + " and 1.0E+30"};
  }
  value = *number;
  return {true, ""};
}

std::string ParameterText(double value, bool readOnly) {
  if (value == -1.0) return readOnly ? "-" : "";
  return format::formatPattern(value, "0.00E+0");
}

int ParameterColumnWidth(ElementParamsOwner owner, const std::string& heading) {
  int width = 90;
  if (owner == ElementParamsOwner::MarineCompartment) width = 80;
  if (owner == ElementParamsOwner::FoodChain) width = 130;
  if (heading == "Crustaceans CF") width += 20;
  return width;
}

std::optional<GridCell> NextParameterCell(GridCell from, int paramCount, const TBoolArray& readOnlyRows) {
  const int rows = static_cast<int>(readOnlyRows.size());
  const auto editable = [&](int row) { return row >= 1 && row <= rows && !readOnlyRows[row - 1]; };
  if (from.col + 1 <= paramCount + 1) return GridCell{from.col + 1, from.row};
  for (int row = from.row + 1; row <= rows; ++row) {
    if (editable(row)) return GridCell{2, row};
  }
  for (int row = 1; row <= rows; ++row) {
    if (editable(row)) return GridCell{2, row};
  }
  return std::nullopt;
}

std::string MissingParameterMessage(const TTwoDimDoubleArray& values, const TStringArray& headings,
                                    const TStringArray& elements, const TBoolArray& readOnly) {
  for (std::size_t e = 0; e < elements.size(); ++e) {
    if (e < readOnly.size() && readOnly[e]) continue;
    for (std::size_t p = 0; p < headings.size() && p < values.size(); ++p) {
      if (e < values[p].size() && values[p][e] == -1.0) {
        return "No value of " + headings[p] + " for " + elements[e] + ": please enter one.";
      }
    }
  }
  return {};
}

}  // namespace velta
