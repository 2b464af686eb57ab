// Date-time as a number of days: the whole part counts days since 30 December 1899, the fraction is
// the time of day, so a date column and a time-of-day column read from the database add to one value.
#pragma once

namespace velta {

using TDateTime = double;  // [d]

// Whole days from 30 December 1899 to the given calendar date (proleptic Gregorian).
TDateTime encodeDate(int year, int month, int day);

// Fraction of a day of a time of day.
TDateTime encodeTime(int hour, int minute, int second, int millisecond = 0);

struct CalendarDate {
  int year = 1899;
  int month = 12;
  int day = 30;
};

// The calendar date of the whole part of a date-time.
CalendarDate decodeDate(TDateTime value);

}  // namespace velta
