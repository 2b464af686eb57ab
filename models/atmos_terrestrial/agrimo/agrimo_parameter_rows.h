// The parameter rows of the plant- and animal-dependent forms without widgets: for each row its edit,
// labels, restore button, the record field it edits, its display formats and accepted range.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "velta_types.h"

namespace velta::models {

template <typename Record>
struct ParameterRow {
  const char* edit;                   // control name of the edit
  std::vector<const char*> labels;    // label names at the row's place
  std::vector<const char*> captions;  // their captions
  const char* restore;                // restore button name; nullptr for none
  double Record::*field;
  const char* shown;  // format when a model is shown ("0.00", "0.00e+00", "0")
  const char* left;   // format after leaving the edit
  double low, high;   // accepted range, bounds included
};

// The thirteen rows of the plant form and the eight of the animal form, top to bottom.
const std::vector<ParameterRow<TAgrimoPlantModel>>& PlantParameterRows();
const std::vector<ParameterRow<TAgrimoAnimalModel>>& AnimalParameterRows();

// A value in a decimal picture format with the user's decimal separator; "e+00" writes the exponent
// character in lower case, "E+00" in upper case.
QString PictureText(double value, const char* pattern);

// "Parameter value must be between " + low + " and " + high (general form), or nothing within range.
std::optional<QString> ParameterRangeProblem(double value, double low, double high);

// Leaving an edit: a number in the user's locale inside the range is stored into field; one outside
// the range gives the warning text; a text that is not a number changes nothing, without a word. Returns
// the text the edit shows afterwards (the stored value in the row's format for leaving). The
// interception factors are fractions: at most 1.
template <typename Record>
QString CommitParameter(const ParameterRow<Record>& row, const QString& text, Record& record,
                        std::optional<QString>& warning);

}  // namespace velta::models
