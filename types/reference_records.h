// Reference data: countries and ingestion rates.
#pragma once

#include <string>
#include <vector>

namespace velta {

struct TCountry {
  std::string Name;
  bool Is_Eu12 = false;
  bool Is_Eu15 = false;  // no column holds it: always false
  bool Is_Eu25 = false;
  bool Is_Eu27 = false;
  bool Is_group = false;   // the row is a group of countries
  bool ForAtmos = false;   // display_atmospheric
  bool ForMarine = false;  // display_marine
  bool operator==(const TCountry&) const = default;
};
using TCountries = std::vector<TCountry>;

// Average and critical-group ingestion rate of one food for one age group.
struct TIngestionRate {
  double Average = 0;
  double Critical = 0;
  bool operator==(const TIngestionRate&) const = default;
};
using TIngestionRates = std::vector<std::vector<TIngestionRate>>;  // by age group, then food

}  // namespace velta
