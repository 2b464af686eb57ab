// Decisions of the marine dose assessments' input forms.
#include "marine_form_rules.h"

#include <algorithm>
#include <cmath>

#include "list_entry.h"
#include "number_format.h"
#include "typed_number.h"

namespace velta::marine {
namespace {

// The membership flag of a group that has a member hint; nullptr for other items.
bool TCountry::*memberFlag(const std::string& Group) {
  // Only these three groups carry a member flag; "EU15" and every other item fall through to
  // nullptr and so get no hint.
  if (Group == "EU12") return &TCountry::Is_Eu12;
  if (Group == "EU25") return &TCountry::Is_Eu25;
  if (Group == "EU27") return &TCountry::Is_Eu27;
  return nullptr;
}

}  // namespace

bool IsIndividualMarineType(const std::string& AssessmentType) {
  return AssessmentType == MARINE_INDIVIDUAL_DOSE || AssessmentType == VARIABLE_MARINE_INDIVIDUAL_DOSE;
}

bool IsVariableMarineType(const std::string& AssessmentType) {
  return AssessmentType == VARIABLE_MARINE_INDIVIDUAL_DOSE ||
         AssessmentType == VARIABLE_MARINE_COLLECTIVE_DOSE;
}

// With the location row shown, the box starts 32 px lower and ends at 433 instead of 425 (128 +
// 305 against 96 + 329).
NuclideBoxPlace NuclideBoxPlacement(bool LocationShown) {
  return LocationShown ? NuclideBoxPlace{128, 305} : NuclideBoxPlace{96, 329};
}

std::string DefaultLocation(const std::string& SiteName) {
  return SiteName + " (local compartment)";
}

std::string GroupMembersHint(const TCountries& CountryList, const std::string& ItemName) {
  const auto flag = memberFlag(ItemName);
  if (flag == nullptr) return {};
  static const char* const GROUPS[] = {"EU12", "EU15", "EU25", "EU27"};
  std::string hint;
  for (const auto& country : CountryList) {
    // The member pointer reads this country's flag for the group, e.g. Is_Eu25 for "EU25".
    if (!(country.*flag)) continue;
    // Group items in the list may carry the flag too; they are left out so the hint names
    // countries only.
    if (std::find(std::begin(GROUPS), std::end(GROUPS), country.Name) != std::end(GROUPS)) continue;
    hint += " " + country.Name + ",";
  }
  // Each member adds " Name,", so two members give " A, B," and the last comma becomes the closing
  // full stop: " A, B."; with no members the hint stays empty.
  if (!hint.empty()) hint.back() = '.';
  return hint;
}

OccupancyReading ReadBeachOccupancy(const std::string& Text) {
  const auto read = ReadTypedNumber(Text, {BEACH_OCCUPANCY_FIELD, 0, MAX_BEACH_OCCUPANCY});
  // With no value, the refusal ReadTypedNumber gives gets the second line, and notANumber is set
  // so the cell gets its old text back and the grid takes the focus.
  if (!read.value)
    return {std::nullopt, read.refusal + "\nBeach occupancy must be a number greater than or equal to zero",
            true};
  // The limit is tested before the sign, so 2e6 gets the too-large message and -5 the
  // positive-number one; neither sets notANumber.
  if (*read.value > MAX_BEACH_OCCUPANCY) return {std::nullopt, BeachOccupancyTooLarge(), false};
  if (*read.value < 0) return {std::nullopt, "Beach occupancy must be a positive number", false};
  return {read.value, {}, false};
}

std::string BeachOccupancyTooLarge() {
  std::string limit = format::formatPattern(MAX_BEACH_OCCUPANCY, "0.00E+0");
  // Lower-casing the exponent turns the pattern's "1.00E+6" for 1e6 into the "1.00e+6" the message
  // shows.
  std::replace(limit.begin(), limit.end(), 'E', 'e');
  return "Beach occupancy must be a number less than " + limit;
}

std::string DischargeRateText(double Rate) {
  return format::formatPattern(Rate, "0.00E+0");
}

std::optional<double> ShownRate(const std::string& Text) {
  // A shown text keeps three significant digits, so "1.23E+5" reads back as 123000 whatever was
  // typed before.
  return ReadUserNumber(Text);
}

std::string DischargeRateField(const std::string& Nuclide) {
  return "The discharge rate (Bq/y) of " + Nuclide;
}

RateCommit CommitDischargeRate(const std::string& Typed, const std::string& PreviousText) {
  const auto rate = ReadUserNumber(Typed);
  // Both bounds are inclusive: 1e-30 and 1e30 are taken, 5e-31 is refused.
  if (rate && *rate >= MIN_DISCHARGE_RATE && *rate <= MAX_DISCHARGE_RATE)
    return {true, *rate, DischargeRateText(*rate), {}};
  return {false, 0, PreviousText, "Discharge rate must be between 1.0E-30 Bq/y and 1.0E+30 Bq/y"};
}

RateReading ReadDischargeRate(const std::string& Text, const std::string& Nuclide) {
  const auto read =
      ReadTypedNumber(Text, {DischargeRateField(Nuclide), MIN_DISCHARGE_RATE, MAX_DISCHARGE_RATE});
  // -3 keeps text that is not a number apart from the -1 of a number that is too small.
  if (!read.value) return {NOT_A_RATE, read.refusal};
  if (*read.value < MIN_DISCHARGE_RATE)
    return {-1, "All numbers must be positive number and greater than 1e-30"};
  return {*read.value, {}};
}

std::string DischargeTabCaption(bool Variable, int Year) {
  return Variable ? "Year " + std::to_string(Year) : "Continuous";
}

std::string CopyYearQuestion(int FromYear, int ToYear) {
  return "Copy all data from year " + std::to_string(FromYear) + " to year " + std::to_string(ToYear) + "?";
}

}  // namespace velta::marine
