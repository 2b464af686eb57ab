// Report times: the year shift of every output time and the lists of distinct days.
#include "report_times.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "compsim_failure.h"
#include "number_format.h"

namespace velta::compsim {
namespace {

constexpr double DAYS_PER_YEAR = 365.0;
// Single-precision constants widened to double: the food-chain run looks its results up at 364.9 days.
constexpr double LAST_DAY_OF_YEAR = static_cast<double>(364.9f);
constexpr double LAST_DAY_TOLERANCE = static_cast<double>(0.01f);
// Whole days at which a year-1 output time is kept for later years too (plant data of the food chain).
constexpr double KEPT_DAY_A = 120.0;
constexpr double KEPT_DAY_B = 150.0;

// A list of values with distinct whole days, in visiting order, with an index by day so that each value
// costs one lookup: lists of millions of report times are built in linear time.
// Beyond `limit` values the list is refused (COMPSIM_CAPACITY_EXCEEDED) before it grows further.
class DistinctDays {
 public:
  DistinctDays(std::vector<double>& list, long limit) : list_(list), limit_(limit) {}

  // Appends v unless its whole day is 0 or already present; returns the value that represents v's day
  // (v itself, or the earlier value), or nothing for day 0.
  std::optional<double> add(double v) {
    const double day = std::trunc(v);
    if (day == 0) return std::nullopt;
    const auto [at, added] = index_.try_emplace(day, list_.size());
    if (added) {
      if (static_cast<long>(list_.size()) >= limit_) {
        throw CompsimFailure(COMPSIM_CAPACITY_EXCEEDED,
                             "the output times and years of discharge give more than " +
                                 std::to_string(limit_) + " report times");
      }
      list_.push_back(v);
    }
    return list_[at->second];
  }

 private:
  std::vector<double>& list_;
  long limit_;
  std::unordered_map<double, std::size_t> index_;
};

std::string text(double days) {
  return velta::format::formatExponent(days, 9, 2);
}

}  // namespace

ReportTimes computeReportTimes(const std::vector<double>& OutTime, int NoYearsDisch, long maxReportTimes) {
  ReportTimes r;
  const int years = NoYearsDisch + 1;
  r.ToTime.assign(static_cast<std::size_t>(years) * OutTime.size(), 0.0);
  for (std::size_t i = 0; i < OutTime.size(); ++i) {
    const double t = OutTime[i];
    const double w = std::trunc(t);
    for (int k = 1; k <= years; ++k) {
      double shifted = 0;
      if (w + DAYS_PER_YEAR >= DAYS_PER_YEAR * k) {
        shifted = (t + DAYS_PER_YEAR) - DAYS_PER_YEAR * k;
      } else if (w == KEPT_DAY_A || w == KEPT_DAY_B ||
                 std::fabs(LAST_DAY_OF_YEAR - t) <= LAST_DAY_TOLERANCE) {
        shifted = t;
      }
      r.ToTime[i * years + (k - 1)] = shifted;
    }
  }
  DistinctDays all(r.AllNewTimes, maxReportTimes), reported(r.NewTimes, maxReportTimes);
  for (std::size_t i = 0; i < OutTime.size(); ++i) {
    for (int k = 1; k <= years; ++k) {
      const double v = r.ToTime[i * years + (k - 1)];
      all.add(v);
      if (k > NoYearsDisch) continue;
      const auto kept = reported.add(v);
      // Only the output times themselves (row 1) are worth a warning; later rows repeat them.
      if (k != 1) continue;
      if (!kept && OutTime[i] <= -1) {
        r.warnings.push_back("output time " + text(OutTime[i]) +
                             " lies before the start of the discharge and is not reported");
      } else if (!kept) {
        r.warnings.push_back("output time " + text(OutTime[i]) +
                             " lies within one day of 0 and is not reported");
      } else if (*kept != v) {
        r.warnings.push_back("output time " + text(OutTime[i]) + " shares its day with " + text(*kept) +
                             " and is reported there");
      }
    }
  }
  return r;
}

ReportTimes computeReportTimesWholeYears(const std::vector<double>& OutTime, int NoYearsDisch,
                                         long maxReportTimes) {
  ReportTimes r;
  const int years = NoYearsDisch + 1;
  r.ToTime.assign(static_cast<std::size_t>(years) * OutTime.size(), 0.0);
  for (std::size_t i = 0; i < OutTime.size(); ++i) {
    const double t = OutTime[i];
    const double w = std::trunc(t);  // as a double: output times of millions of years do not overflow
    for (int k = 1; k <= NoYearsDisch && w >= DAYS_PER_YEAR * k; ++k) {
      r.ToTime[i * years + (k - 1)] = t + DAYS_PER_YEAR - DAYS_PER_YEAR * k;
    }
  }
  DistinctDays reported(r.NewTimes, maxReportTimes);
  for (std::size_t i = 0; i < OutTime.size(); ++i) {
    for (int k = 1; k <= NoYearsDisch; ++k) reported.add(r.ToTime[i * years + (k - 1)]);
  }
  r.AllNewTimes = r.NewTimes;
  return r;
}

ReportTimes reportTimesAsGiven(const std::vector<double>& OutTime) {
  ReportTimes r;
  r.NewTimes = OutTime;
  r.AllNewTimes = OutTime;
  return r;
}

ReportTimes computeReportTimes(ReportTimeRule rule, const std::vector<double>& OutTime, int NoYearsDisch,
                               long maxReportTimes) {
  switch (rule) {
    case ReportTimeRule::WholeYears:
      return computeReportTimesWholeYears(OutTime, NoYearsDisch, maxReportTimes);
    case ReportTimeRule::OutputTimes:
      return reportTimesAsGiven(OutTime);
    case ReportTimeRule::FoodChainYears:
      break;
  }
  return computeReportTimes(OutTime, NoYearsDisch, maxReportTimes);
}

}  // namespace velta::compsim
