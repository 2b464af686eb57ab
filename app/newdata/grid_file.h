// A population or food-production grid file (*.COL): everything up to the first "#" is a header; then
// the number of distances N alone on its line, N ring distances [m], the number of sectors S, and one
// record per sector: the first and last distance numbers F and L (from 1) followed by the L - F + 1
// values at those distances. Values outside F..L are 0. Numbers are separated by blanks or line ends.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <sstream>
#include <string>

#include "site_capacity.h"
#include "velta_types.h"

namespace velta {

// Reads a grid file in two steps, so that the sector count can be checked before the records are read.
class GridFileReader {
 public:
  enum class Error {
    None,
    Ended,         // the file ends before its "#" or its distance count
    Conversion,    // the distance count is not a whole number alone on its line
    Read,          // a number missing or unreadable after the distance count
    Distances,     // N below 1, beyond the capacity or beyond what the file holds
    Sectors,       // S below 1, beyond the capacity or beyond what the file holds
    SectorRecord,  // a record outside distances 1 to N
    Value,         // a value no grid can hold: a negative or not ascending distance, a negative value
  };

  explicit GridFileReader(std::istream& in) : in_(in) {}

  // The header, N, the distances and S; false with error() set on failure. The distances must be 0 or
  // more and strictly ascending (Error::Value naming the line).
  bool readHeader();
  // The S sector records into Values [sector][distance]; false with error() set on failure. A negative
  // value gives Error::Value naming the line. sectorsRead(n), when given, hears of each sector read and
  // may raise to stop the reading.
  bool readSectors(const std::function<void(int)>& sectorsRead = {});

  Error error() const { return error_; }
  // The error's own text (empty for Ended).
  const std::string& errorMessage() const { return message_; }

  int DistanceCount = 0;   // N
  TDoubleArray Distances;  // [m]
  int SectorCount = 0;     // S
  TTwoDimDoubleArray Values;

 private:
  bool fail(Error error, std::string message);
  // A value that no grid can hold: fails with Error::Value and "Line <n>: " + what.
  bool refuseValue(const std::string& what);
  bool distanceUsable(std::size_t k);
  bool nextToken(std::string& token);
  // True when the rest of the text can hold count more numbers: checked before a count sizes anything.
  bool roomForNumbers(std::uint64_t count);
  bool readReal(double& value);
  bool readInteger(int& value);

  std::istream& in_;
  std::istringstream line_;  // the rest of the line being read token by token
  int lineNumber_ = 0;       // of the line the last token came from, counted from 1
  Error error_ = Error::None;
  std::string message_;
};

}  // namespace velta
