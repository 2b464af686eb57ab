// Reading and binning NWP data.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "nwp_data.h"

#include <pcre2.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <optional>

#include "number_format.h"

namespace velta {
namespace {

// Class names indexed by stabilityClass, 0 for A through 5 for F.
const char* const CLASSES[6] = {"A", "B", "C", "D", "E", "F"};

// Strips spaces, tabs, CR and LF at both ends. An all-blank text gives an empty string.
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Splits at each comma with no quoting, so "a,,b" gives three fields and "" gives one empty field.
// The result is never empty, which NWP_Read relies on when it reads [0].
TStringArray splitAtCommas(const std::string& line) {
  TStringArray fields;
  std::string field;
  for (const char c : line) {
    if (c == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

// Substring match; returns the first matching index, or -1 when no line matches.
int lineContaining(const TStringArray& List, const std::string& text) {
  for (std::size_t i = 0; i < List.size(); ++i)
    if (List[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// The first run of digits in text ("\d+"), or nothing.
std::optional<long long> firstInteger(const std::string& text) {
  // The pattern is compiled on every call and freed before return, so no state is kept between
  // calls.
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* pattern =
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>("\\d+"), PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr);
  if (pattern == nullptr) return std::nullopt;
  pcre2_match_data* match = pcre2_match_data_create_from_pattern(pattern, nullptr);
  std::optional<long long> value;
  if (pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match, nullptr) >
      0) {
    // ovector entries 0 and 1 are the byte offsets where the whole match starts and ends. Example:
    // "Number of preliminary cols = 3" gives the substring "3".
    const PCRE2_SIZE* range = pcre2_get_ovector_pointer(match);
    value = format::parseInteger(text.substr(range[0], range[1] - range[0]));
  }
  pcre2_match_data_free(match);
  pcre2_code_free(pattern);
  return value;
}

// The category of a stability s (1 A .. 6 F) and precipitation p: rain turns C and D into their rain
// categories. From 1.
int categoryOf(double s, double p) {
  // The intervals are closed above, so s = 3.0 with p = 0.2 gives 7 (C Rain), and s = 3.5 with p =
  // 0 gives 4 (D). Any s above 5, up to the 7 NWP_Read allows, is F.
  if (s <= 1) return 1;
  if (s <= 2) return 2;
  if (s <= 3) return p > 0 ? 7 : 3;
  if (s <= 4) return p > 0 ? 8 : 4;
  if (s <= 5) return 5;
  return 6;
}

// Same thresholds as categoryOf, but rain is ignored and the result counts from 0.
int stabilityClass(double s) {  // 0 A .. 5 F
  if (s <= 1) return 0;
  if (s <= 2) return 1;
  if (s <= 3) return 2;
  if (s <= 4) return 3;
  if (s <= 5) return 4;
  return 5;
}

int firstColumnContaining(const TStringArray& Headers, int PrelimCols, const std::string& text) {
  // The search starts after the preliminary columns, so their blank header slots are never
  // matched.
  for (int i = PrelimCols; i < static_cast<int>(Headers.size()); ++i)
    if (Headers[i].find(text) != std::string::npos) return i;
  return -1;
}

// Problems of data rows, reported once per kind with the first lines that have them: a file of many bad
// rows gives a few lines of log, not one per row.
class RowProblems {
 public:
  enum Kind { TooMany, TooFew, NotFloat, KINDS };
  // Stores 1-based line numbers for at most the first 10 rows of a kind, but counts every row.
  void add(Kind kind, std::size_t index) {
    auto& seen = lines_[kind];
    if (seen.size() < SHOWN_LINES) seen.push_back(index + 1);
    ++counts_[kind];
  }
  void report(TStringArray& log) const {
    static const char* const TEXTS[KINDS] = {"Error. Too many columns.", "Error. Too few columns.",
                                             "Error. Value not float."};
    for (int kind = 0; kind < KINDS; ++kind) {
      if (counts_[kind] == 0) continue;
      std::string text = std::string(TEXTS[kind]) + (counts_[kind] == 1 ? " Line " : " Lines ");
      for (std::size_t i = 0; i < lines_[kind].size(); ++i)
        text += (i > 0 ? ", " : "") + std::to_string(lines_[kind][i]);
      if (counts_[kind] > lines_[kind].size())
        text += " and " + std::to_string(counts_[kind] - lines_[kind].size()) + " more";
      log.push_back(text + ".");
    }
  }

 private:
  static constexpr std::size_t SHOWN_LINES = 10;
  std::vector<std::size_t> lines_[KINDS];  // from 1
  std::size_t counts_[KINDS] = {};
};

std::string shortest(double value) {
  return QString::number(value, 'g', 15).toStdString();
}

}  // namespace

int GetNumPrelimColumns(const TStringArray& List) {
  const int line = lineContaining(List, "Number of preliminary cols");
  if (line < 0) return -1;
  // No digits on that line gives 0, as does a number past INT32_MAX. A missing line gives -1.
  const auto value = firstInteger(List[line]);
  return value && *value <= INT32_MAX ? static_cast<int>(*value) : 0;
}

// Appends the trimmed, non-blank names from the line after the first "Req " line. Blank names are
// skipped. Returns the total size including entries already in Headers, or -1 when "Req " is
// missing or on the last line.
int GetHeaderList(const TStringArray& List, TStringArray& Headers) {
  const int line = lineContaining(List, "Req ");
  if (line < 0 || line + 1 >= static_cast<int>(List.size())) return -1;
  for (const auto& name : splitAtCommas(List[line + 1])) {
    const std::string header = trimmed(name);
    if (!header.empty()) Headers.push_back(header);
  }
  return static_cast<int>(Headers.size());
}

TMetTable BinNWPData(const TDoubleArray& Direction, const TDoubleArray& Stability,
                     const TDoubleArray& Precipitation, int Numsectors) {
  // Example: 16 sectors give w = 22.5 and s0 = 11.25, so sector k covers (11.25 + (k-1)·22.5,
  // 11.25 + k·22.5].
  const double w = 360.0 / Numsectors;
  const double s0 = w / 2;
  std::vector<std::vector<double>> counts(Numsectors, std::vector<double>(NWP_CATEGORIES, 0.0));
  double total = 0;
  for (std::size_t row = 0; row < Direction.size(); ++row) {
    // Example: direction 270 gives a = 90, which falls in (78.75, 101.25], so sector 4. Direction
    // 180 gives a = 0, which matches no interval and falls to sector 16.
    double a = Direction[row] - 180;  // the direction the wind blows into
    if (a < 0) a += 360;
    int sector = Numsectors;  // the sector around 0 degrees takes every other angle
    for (int k = 1; k <= Numsectors; ++k) {
      if (a > s0 + (k - 1) * w && a <= s0 + k * w) {
        sector = k;
        break;
      }
    }
    // Stability and Precipitation must be at least as long as Direction, with rows at the same
    // indices.
    counts[sector - 1][categoryOf(Stability[row], Precipitation[row]) - 1] += 1;
    total += 1;
  }
  TMetTable table(Numsectors);
  for (int k = 0; k < Numsectors; ++k)
    for (int c = 0; c < NWP_CATEGORIES; ++c)
      table[k].push_back({k + 1, c + 1, total > 0 ? counts[k][c] / total : 0.0});
  return table;
}

TCategoryArray CategoryStatistics(const TDoubleArray& Values, const TDoubleArray& Stability) {
  std::vector<TDoubleArray> byClass(6);
  for (std::size_t row = 0; row < Values.size(); ++row)
    byClass[stabilityClass(Stability[row])].push_back(Values[row]);
  TCategoryArray result;
  for (int c = 0; c < 6; ++c) {
    TCategoryRecord record{CLASSES[c], 0, 0};
    const auto& values = byClass[c];
    if (!values.empty()) {
      double sum = 0;
      for (const double v : values) sum += v;
      record.mean = sum / values.size();
      // Sample standard deviation (n - 1). Example: 2 and 4 give mean 3 and stdev √2 ≈ 1.414. One
      // value keeps stdev 0, and an empty class keeps 0 and 0.
      if (values.size() > 1) {
        double squares = 0;
        for (const double v : values) squares += (v - record.mean) * (v - record.mean);
        record.stdev = std::sqrt(squares / (values.size() - 1));
      }
    }
    result.push_back(record);
  }
  return result;
}

// Every early return leaves FileOK false with a log line. The exception is a missing wind, depth
// or rain column, which only sets ColumnMissing.
NwpReading NWP_Read(const TStringArray& List, int Numsectors,
                    const std::function<void(std::size_t)>& linesRead) {
  NwpReading reading;
  const int prelim = GetNumPrelimColumns(List);
  if (prelim < 0) {
    reading.Log.push_back("Error finding the line \"Number of preliminary cols\"");
    return reading;
  }
  // A declared count is checked before it sizes anything.
  if (prelim > NWP_MAX_COLUMNS) {
    reading.Log.push_back("Error. Number of preliminary cols " + std::to_string(prelim) + " (line " +
                          std::to_string(lineContaining(List, "Number of preliminary cols") + 1) +
                          ") is more than a row can hold (" + std::to_string(NWP_MAX_COLUMNS) + " columns).");
    return reading;
  }
  // The preliminary columns get empty names first, so each header's index equals its field index
  // in a data row.
  TStringArray headers(prelim);
  if (GetHeaderList(List, headers) < 0) {
    headers.push_back("ERROR");
    reading.Log.push_back("Error finding header list");
    return reading;
  }
  if (headers.size() > static_cast<std::size_t>(NWP_MAX_COLUMNS)) {
    // The count named excludes the preliminary columns. The line number is the one after "Req ",
    // counted from 1.
    reading.Log.push_back("Error. The header list (line " + std::to_string(lineContaining(List, "Req ") + 2) +
                          ") names " + std::to_string(headers.size() - prelim) +
                          " columns: a row holds at most " + std::to_string(NWP_MAX_COLUMNS) +
                          " with the preliminary ones.");
    return reading;
  }
  const int fieldsLine = lineContaining(List, "Fields:");
  if (fieldsLine < 0) {
    reading.Log.push_back("Error finding the line \"Fields:\"");
    return reading;
  }
  // The first line after "Fields:" whose first field is not blank is passed over; the data follow it.
  std::size_t first = fieldsLine + 1;
  while (first < List.size() && trimmed(splitAtCommas(List[first])[0]).empty()) ++first;
  ++first;

  const int direction = firstColumnContaining(headers, prelim, "Wind direction");
  const int speed = firstColumnContaining(headers, prelim, "Wind speed");
  const int depth = firstColumnContaining(headers, prelim, "Boundary layer depth");
  const int rain = firstColumnContaining(headers, prelim, "Precipitation rate");
  const int stability = firstColumnContaining(headers, prelim, "Pasquill Stability");
  if (stability < 0) {
    reading.Log.push_back("Error. NWP file needs Pasquill Stability Category column.");
    return reading;
  }
  if (direction < 0 || speed < 0 || depth < 0 || rain < 0) {
    reading.ColumnMissing = true;
    return reading;
  }

  const std::size_t width = headers.size();
  TDoubleArray directions, speeds, depths, rains, stabilities;
  int skipped = 0;
  RowProblems problems;
  for (std::size_t line = first; line < List.size(); ++line) {
    // The callback gets the 1-based line number of the row about to be read.
    if (linesRead) linesRead(line + 1);
    std::string text = List[line];
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
    TStringArray fields = splitAtCommas(text);
    // Long rows are cut and short rows padded with empty fields, so every row has one field per
    // header.
    if (fields.size() > width) {
      problems.add(RowProblems::TooMany, line);
      fields.resize(width);
    } else if (fields.size() < width) {
      problems.add(RowProblems::TooFew, line);
      fields.resize(width);
    }
    std::vector<std::optional<double>> values(width);
    bool floats = true;
    // Preliminary fields are never parsed. Only named columns count toward NotFloat.
    for (std::size_t f = prelim; f < width; ++f) {
      values[f] = format::parseReal(fields[f]);
      floats = floats && values[f];
    }
    if (!floats) problems.add(RowProblems::NotFloat, line);
    // A row with a missing, unreadable or impossible value in a column used is left out: binned as 0 it
    // would count as a wind from the north in class A.
    const bool usable = values[direction] && values[speed] && values[depth] && values[rain] &&
                        values[stability] && *values[direction] >= 0 && *values[direction] <= 360 &&
                        *values[speed] >= 0 && *values[depth] >= 0 && *values[rain] >= 0 &&
                        *values[stability] >= 0 && *values[stability] <= 7;
    if (!usable) {
      ++skipped;
      continue;
    }
    directions.push_back(*values[direction]);
    speeds.push_back(*values[speed]);
    depths.push_back(*values[depth]);
    rains.push_back(*values[rain]);
    stabilities.push_back(*values[stability]);
  }
  // Problems are logged once after the loop, grouped by kind.
  problems.report(reading.Log);
  if (skipped > 0)
    reading.Log.push_back(std::to_string(skipped) + " rows left out: values missing or out of range.");
  if (directions.empty()) {
    reading.Log.push_back("Error. NWP file has no usable data rows.");
    return reading;
  }
  // All three results use the same filtered rows, so the arrays line up index by index.
  reading.WeatherData = BinNWPData(directions, stabilities, rains, Numsectors);
  reading.SpeedCats = CategoryStatistics(speeds, stabilities);
  reading.BoundCats = CategoryStatistics(depths, stabilities);
  reading.Log.push_back("NWP file loaded");
  reading.FileOK = true;
  return reading;
}

TStringArray BuildMetText(const std::string& Title, int Numsectors, const TMetTable& WeatherData) {
  // The third line holds the sector count and half a sector's width. Example: 16 gives "16,
  // 11.25".
  TStringArray lines = {Title, "1", std::to_string(Numsectors) + ", " + shortest(360.0 / Numsectors / 2),
                        "A,  B,  C,  D,  E,  F,  C Rain,  D Rain"};
  // One line per category in the header's order, each with one frequency per sector. It stops
  // early if WeatherData has fewer sectors.
  for (int c = 0; c < NWP_CATEGORIES; ++c) {
    std::string line;
    for (int k = 0; k < Numsectors && k < static_cast<int>(WeatherData.size()); ++k)
      line += format::formatPattern(WeatherData[k][c].Frequency, "0.000E+00") + "  ";
    lines.push_back(line);
  }
  return lines;
}

TStringArray StatisticsText(const TCategoryArray& SpeedCats, const TCategoryArray& BoundCats) {
  // One line per class: name, mean and, in brackets, the standard deviation, separated by double
  // tabs.
  const auto classLines = [](const TCategoryArray& cats, TStringArray& lines) {
    for (const auto& cat : cats)
      lines.push_back(cat.Category + "\t\t" + format::formatPattern(cat.mean, "0.000E+00") + "\t\t(" +
                      format::formatPattern(cat.stdev, "0.000E+00") + ")");
  };
  TStringArray lines = {"Category Statistics", " ", "Wind Speed (m/s)",
                        "Category\t\tMean\t\t(Standard Deviation)"};
  classLines(SpeedCats, lines);
  lines.push_back(" ");
  lines.push_back("Boundary layer (m)");
  lines.push_back("");
  classLines(BoundCats, lines);
  return lines;
}

}  // namespace velta
