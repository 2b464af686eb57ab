// Numerical-weather-prediction data of one site: reading the text file (hourly wind direction, wind
// speed, boundary-layer depth, precipitation rate and Pasquill stability), binning the time steps by
// wind sector and weather category, statistics per stability class, and the met-data text of the table.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "velta_types.h"

namespace velta {

struct TMetRecord {
  int sector = 0;    // from 1
  int Category = 0;  // from 1: A, B, C, D, E, F, C Rain, D Rain
  double Frequency = 0;
};
using TMetTable = std::vector<std::vector<TMetRecord>>;  // [sector][category]

struct TCategoryRecord {
  std::string Category;
  double mean = 0;
  double stdev = 0;  // sample standard deviation
};
using TCategoryArray = std::vector<TCategoryRecord>;  // classes A .. F

constexpr int NWP_CATEGORIES = 8;
// Columns of a data row, the preliminary ones included: a file declaring more is refused before anything
// is sized by its counts.
constexpr int NWP_MAX_COLUMNS = 1000;

// P, the leading columns without data: the first number in the line holding "Number of preliminary
// cols" (0 when it holds none); -1 when there is no such line.
int GetNumPrelimColumns(const TStringArray& List);
// Appends the trimmed, non-empty column names of the line after the one holding "Req "; their count,
// or -1 when there is no such line.
int GetHeaderList(const TStringArray& List, TStringArray& Headers);

// The outcome of reading a file.
struct NwpReading {
  bool FileOK = false;
  TStringArray Log;            // the lines added to the dialog's text box
  bool ColumnMissing = false;  // "Column Missing." is shown as a message
  TMetTable WeatherData;
  TCategoryArray SpeedCats;  // [m/s]
  TCategoryArray BoundCats;  // [m]
};

// Reads and bins the lines of an NWP file (blank lines at its end already removed) into Numsectors
// sectors. Rows with a direction outside 0..360, a negative or unreadable value in a column used, are
// left out and counted in the log; a file without a usable row is not loaded. linesRead(n), when given,
// hears of the lines read so far after each data row and may raise to stop the reading.
NwpReading NWP_Read(const TStringArray& List, int Numsectors,
                    const std::function<void(std::size_t)>& linesRead = {});

// The table of the data rows: one entry per row of Direction [degrees from], Stability and
// Precipitation, binned into n sectors of the direction the wind blows into and the eight categories.
TMetTable BinNWPData(const TDoubleArray& Direction, const TDoubleArray& Stability,
                     const TDoubleArray& Precipitation, int Numsectors);
// Mean and sample standard deviation of Values per stability class A .. F.
TCategoryArray CategoryStatistics(const TDoubleArray& Values, const TDoubleArray& Stability);

// The met-data text of the table (scheme 1, frequencies "0.000E+00").
TStringArray BuildMetText(const std::string& Title, int Numsectors, const TMetTable& WeatherData);
// The statistics text of wind speed and boundary-layer depth.
TStringArray StatisticsText(const TCategoryArray& SpeedCats, const TCategoryArray& BoundCats);

}  // namespace velta
