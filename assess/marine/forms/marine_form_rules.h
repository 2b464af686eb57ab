// Decisions of the marine dose assessments' input forms, without widgets: which assessment types show a
// location or yearly tabs, the member hints of the country groups, and the beach occupancy and
// discharge rates the user types.
#pragma once

#include <optional>
#include <string>

#include "reference_records.h"

namespace velta::marine {

// The screen names of the four marine dose assessment types.
inline constexpr const char* MARINE_INDIVIDUAL_DOSE = "Marine individual dose";
inline constexpr const char* MARINE_COLLECTIVE_DOSE = "Marine collective dose";
inline constexpr const char* VARIABLE_MARINE_INDIVIDUAL_DOSE = "Variable Marine Individual Dose";
inline constexpr const char* VARIABLE_MARINE_COLLECTIVE_DOSE = "Variable Marine Collective Dose";

bool IsIndividualMarineType(const std::string& AssessmentType);
bool IsVariableMarineType(const std::string& AssessmentType);

// ---- Supporting run ----
// Where the nuclide group box sits: lower and shorter when the location choice is shown [px].
struct NuclideBoxPlace {
  int top;
  int height;
};
NuclideBoxPlace NuclideBoxPlacement(bool LocationShown);
// The location offered first for a run at that site.
std::string DefaultLocation(const std::string& SiteName);

// ---- Countries ----
// The hint over a country list item: for "EU12", "EU25" and "EU27" the list's countries carrying that
// membership (the groups themselves left out), " A, B, C."; empty for every other item and for a
// group without members in the list.
std::string GroupMembersHint(const TCountries& CountryList, const std::string& ItemName);

// ---- Beach occupancy [man h y-1 m-1] ----
// The form's limit (its requester takes up to 1.0E+30).
inline constexpr double MAX_BEACH_OCCUPANCY = 1e6;
inline constexpr const char* BEACH_OCCUPANCY_FIELD = "Beach occupancy near the site (man h y-1 m-1)";
struct OccupancyReading {
  std::optional<double> value;  // empty: refused
  std::string message;          // why it was refused
  bool notANumber = false;      // the cell gets back what it held and the grid takes the focus
};
// Text that is not a number is refused with the line naming the field and what it takes and, on a second
// line, "Beach occupancy must be a number greater than or equal to zero"; a number below 0 or above the
// limit with the limit.
OccupancyReading ReadBeachOccupancy(const std::string& Text);
// "Beach occupancy must be a number less than 1.00e+6": the refusal of a value above the limit.
std::string BeachOccupancyTooLarge();

// ---- Discharge rates [Bq/y] ----
inline constexpr double MIN_DISCHARGE_RATE = 1.0E-30;
inline constexpr double MAX_DISCHARGE_RATE = 1.0E+30;
std::string DischargeRateText(double Rate);  // "0.00E+0"
// The rate a shown text stands for (read back from its three significant digits); empty when the text
// is not a number.
std::optional<double> ShownRate(const std::string& Text);

struct RateCommit {
  bool accepted = false;
  double rate = 0;      // the rate taken when accepted [Bq/y]
  std::string text;     // what the cell shows afterwards
  std::string warning;  // shown when refused
};
// The name a refusal gives a nuclide's rate cell: "The discharge rate (Bq/y) of Co-60".
std::string DischargeRateField(const std::string& Nuclide);
// A typed rate: a number from 1.0E-30 to 1.0E+30 is taken and shown in "0.00E+0"; anything else (text
// that is not a number too) is refused with the warning of the range, and the cell shows PreviousText
// again, the rate still in force.
RateCommit CommitDischargeRate(const std::string& Typed, const std::string& PreviousText);

inline constexpr double NOT_A_RATE = -3;  // the rate of a cell whose text is not a number
struct RateReading {
  double rate = 0;  // -1 too small, NOT_A_RATE not a number
  std::string message;
};
// The rate cell of a nuclide read on OK: below 1e-30 is -1, not a number NOT_A_RATE with the one line naming
// the nuclide's rate and what it takes.
RateReading ReadDischargeRate(const std::string& Text, const std::string& Nuclide);

// "Year n" for the variable types (years from 1), else the single "Continuous".
std::string DischargeTabCaption(bool Variable, int Year);
std::string CopyYearQuestion(int FromYear, int ToYear);  // years from 1

}  // namespace velta::marine
