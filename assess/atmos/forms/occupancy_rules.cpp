// Decisions of the occupancy form.
#include "occupancy_rules.h"

#include "list_entry.h"
#include "number_format.h"
#include "shown_number.h"
#include "typed_number.h"

namespace velta::atmos {

std::vector<OccupancyColumn> OccupancyColumns(bool DepGamma) {
  // Column order is fixed. Deposited Gamma is added as the fourth value column only when chosen,
  // shifting the later columns one place right. Occupancy is not a fraction, so it has no upper
  // limit.
  std::vector<OccupancyColumn> columns = {
      {"Occupancy (h/y)", TimeAtReceptor, "0.00E+0", false, 105},
      {"Time spent indoors", FractionIndoors, "0.00", true, 115},
      {"Cloud Gamma", CloudGammaLF, "0.00", true, 105},
  };
  if (DepGamma) columns.push_back({"Deposited Gamma", DepGammaLF, "0.00", true, 115});
  columns.push_back({"Cloud Beta", CloudBetaLF, "0.00", true, 105});
  columns.push_back({"Deposited Beta", DepBetaLF, "0.00", true, 105});
  columns.push_back({"Inhalation factor", InhalationLF, "0.00", true, 105});
  return columns;
}

std::string OccupancyText(const OccupancyColumn& column, double value) {
  return format::formatPattern(value, column.pattern);
}

double CheckedOccupancyValue(const OccupancyColumn& column, const std::string& typed, double stored) {
  const auto v = ReadUserNumber(typed);
  // Example: "1.5" in Cloud Gamma exceeds MAX_FRACTION, so the stored value is returned silently.
  // "-2" or "abc" in any column does the same.
  return v && *v >= 0 && (!column.fraction || *v <= MAX_FRACTION) ? *v : stored;
}

std::string CheckOccupancyCell(const OccupancyColumn& column, const std::string& typed, double stored) {
  return OccupancyText(column, CheckedOccupancyValue(column, typed, stored));
}

std::string InhalationText(double rate) {
  return format::formatPattern(rate, "0.00E+0");
}

InhalationCommit CommitInhalationRate(const std::string& typed, double stored) {
  InhalationCommit out;
  out.rate = stored;
  // Text still showing the stored rate in this format yields the stored rate exactly. Unreadable
  // text skips the block: taken stays false, there is no warning, and the rate stays stored.
  if (const auto v = ReadShownNumber(typed, stored, "0.00E+0")) {
    // Example: 2E5 is above MAX_INHALATION_RATE, so taken is false, a warning is set and the
    // stored rate remains.
    out.taken = *v >= 0 && *v <= MAX_INHALATION_RATE;
    if (out.taken)
      out.rate = *v;
    else
      out.warning = "Inhalation rate must be between 0 and 1E5";
  }
  out.text = InhalationText(out.rate);
  return out;
}

}  // namespace velta::atmos
