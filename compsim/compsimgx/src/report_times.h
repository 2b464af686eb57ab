// Shifted output times per discharge year and the distinct report times derived from them.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "compsim_core.h"

namespace velta::compsim {

struct ReportTimes {
  std::vector<double> ToTime;       // [(NoYearsDisch + 1) × NoOutTime], year fastest
  std::vector<double> AllNewTimes;  // distinct whole days of all rows, in visiting order (unsorted)
  std::vector<double> NewTimes;     // the same of rows 1 … NoYearsDisch, in visiting order (unsorted)
  std::vector<std::string> warnings;
};

// ToTime(k, i) is the time elapsed at output time i since the start of discharge year k (day 365·(k − 1)),
// 0 for a year not begun. Values sharing a whole day are represented by the first visited; values within
// one day of 0 are never report times (the food-chain runs rely on both rules). A warning is given for each
// output time the result file will not carry as such. More than maxReportTimes distinct days throw a
// CompsimFailure (COMPSIM_CAPACITY_EXCEEDED); each list costs one lookup per value.
ReportTimes computeReportTimes(const std::vector<double>& OutTime, int NoYearsDisch,
                               long maxReportTimes = std::numeric_limits<long>::max());

// The large solver's rule: ToTime(k, i) = t + 365 − 365·k while whole days of t ≥ 365·k (k ≤ NoYearsDisch),
// else 0; output times below 365 days give no report time. Distinct days as above; row NoYearsDisch + 1
// is 0 and AllNewTimes equals NewTimes.
ReportTimes computeReportTimesWholeYears(const std::vector<double>& OutTime, int NoYearsDisch,
                                         long maxReportTimes = std::numeric_limits<long>::max());

// The libraries' rule: the output times themselves are the report times, repeats included; no ToTime.
ReportTimes reportTimesAsGiven(const std::vector<double>& OutTime);

// The rule of a variant.
ReportTimes computeReportTimes(ReportTimeRule rule, const std::vector<double>& OutTime, int NoYearsDisch,
                               long maxReportTimes = std::numeric_limits<long>::max());

}  // namespace velta::compsim
