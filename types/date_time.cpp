// Date-time numbers counted in days from 30 December 1899.
#include "date_time.h"

#include <chrono>
#include <cmath>

namespace velta {
namespace {

// Day 0 of every encoded date.
constexpr std::chrono::sys_days EPOCH = std::chrono::year{1899} / std::chrono::December / 30;

}  // namespace

TDateTime encodeDate(int year, int month, int day) {
  const std::chrono::sys_days date = std::chrono::year{year} /
                                     std::chrono::month{static_cast<unsigned>(month)} /
                                     std::chrono::day{static_cast<unsigned>(day)};
  // Counts whole days, so 1 January 2000 gives 36526 and 29 December 1899 gives -1.
  return static_cast<TDateTime>((date - EPOCH).count());
}

TDateTime encodeTime(int hour, int minute, int second, int millisecond) {
  // Computed in double; 18:00:00 gives 64,800,000 ms / 86,400,000 = 0.75.
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / 86'400'000.0;
}

CalendarDate decodeDate(TDateTime value) {
  // floor, not truncation, so -0.25 (18:00 on 29 December 1899) falls on day -1 rather than on the
  // epoch.
  const auto days = std::chrono::days{static_cast<long>(std::floor(value))};
  const std::chrono::year_month_day date{EPOCH + days};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

}  // namespace velta
