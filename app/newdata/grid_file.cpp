// Reading grid files token by token.
#include "grid_file.h"

#include "number_format.h"
#include "stream_room.h"
#include "text_excerpt.h"

namespace velta {
namespace {

std::string trimmedText(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool GridFileReader::fail(Error error, std::string message) {
  error_ = error;
  message_ = std::move(message);
  return false;
}

bool GridFileReader::refuseValue(const std::string& what) {
  return fail(Error::Value, "Line " + std::to_string(lineNumber_) + ": " + what);
}

// Ring distances grow outwards: a negative one, or one not beyond the one before, would put rings in
// the wrong order or on top of each other. Checked as distance k (from 0) has been read.
bool GridFileReader::distanceUsable(std::size_t k) {
  const double distance = Distances[k];
  if (distance < 0)
    return refuseValue("distance " + std::to_string(k + 1) + " (" + format::formatGeneral(distance) +
                       " m) is negative");
  if (k > 0 && !(distance > Distances[k - 1]))
    return refuseValue("distance " + std::to_string(k + 1) + " (" + format::formatGeneral(distance) +
                       " m) is not beyond distance " + std::to_string(k) + " (" +
                       format::formatGeneral(Distances[k - 1]) + " m)");
  return true;
}

// Tokens line by line, so that a refusal can name the line.
bool GridFileReader::nextToken(std::string& token) {
  while (!(line_ >> token)) {
    std::string text;
    if (!std::getline(in_, text)) return false;
    ++lineNumber_;
    line_.clear();
    line_.str(text);
  }
  return true;
}

bool GridFileReader::roomForNumbers(std::uint64_t count) {
  // The numbers still to read stand in the rest of the current line and in the rest of the file.
  return count <= format::numbersRoom(format::bytesLeft(line_) + format::bytesLeft(in_));
}

bool GridFileReader::readReal(double& value) {
  std::string token;
  if (!nextToken(token)) return fail(Error::Read, "Unexpected end of file");
  const auto parsed = format::parseReal(token);
  if (!parsed) return fail(Error::Read, "Invalid numeric input '" + format::printableExcerpt(token) + "'");
  value = *parsed;
  return true;
}

bool GridFileReader::readInteger(int& value) {
  std::string token;
  if (!nextToken(token)) return fail(Error::Read, "Unexpected end of file");
  const auto parsed = format::parseInteger(token);
  if (!parsed || *parsed < INT32_MIN || *parsed > INT32_MAX)
    return fail(Error::Read, "Invalid numeric input '" + format::printableExcerpt(token) + "'");
  value = static_cast<int>(*parsed);
  return true;
}

bool GridFileReader::readHeader() {
  std::string line;
  std::string rest;
  bool found = false;
  while (std::getline(in_, line)) {
    ++lineNumber_;
    const auto mark = line.find('#');
    if (mark != std::string::npos) {
      rest = trimmedText(line.substr(mark + 1));
      found = true;
      break;
    }
  }
  if (!found) return fail(Error::Ended, {});
  while (rest.empty()) {
    if (!std::getline(in_, line)) return fail(Error::Ended, {});
    ++lineNumber_;
    rest = trimmedText(line);
  }
  const auto count = format::parseInteger(rest);
  if (!count || *count > INT32_MAX || *count < INT32_MIN)
    return fail(Error::Conversion, "'" + format::printableExcerpt(rest) + "' is not a valid integer value");
  DistanceCount = static_cast<int>(*count);
  if (DistanceCount < 1) return fail(Error::Distances, "Number of distances must be positive");
  // Declared counts are checked against the grid's capacity and the rest of the file before they size
  // anything.
  if (DistanceCount > MAX_GRID_DISTANCES)
    return fail(Error::Distances, "Number of distances " + std::to_string(DistanceCount) +
                                      " is more than a grid holds (" + std::to_string(MAX_GRID_DISTANCES) +
                                      ")");
  if (!roomForNumbers(static_cast<std::uint64_t>(DistanceCount)))
    return fail(Error::Distances,
                "Number of distances " + std::to_string(DistanceCount) + " is more than the file holds");
  Distances.assign(DistanceCount, 0.0);
  for (std::size_t k = 0; k < Distances.size(); ++k)
    if (!readReal(Distances[k]) || !distanceUsable(k)) return false;
  if (!readInteger(SectorCount)) return false;
  if (SectorCount < 1) return fail(Error::Sectors, "Number of sectors must be positive");
  if (SectorCount > MAX_SECTORS)
    return fail(Error::Sectors, "Number of sectors " + std::to_string(SectorCount) +
                                    " is more than a grid holds (" + std::to_string(MAX_SECTORS) + ")");
  if (static_cast<std::int64_t>(SectorCount) * DistanceCount > MAX_GRID_CELLS)
    return fail(Error::Sectors, std::to_string(SectorCount) + " sectors of " + std::to_string(DistanceCount) +
                                    " distances are more cells than a grid holds (" +
                                    std::to_string(MAX_GRID_CELLS) + ")");
  // Each sector record holds at least its two distance numbers.
  if (!roomForNumbers(2 * static_cast<std::uint64_t>(SectorCount)))
    return fail(Error::Sectors,
                "Number of sectors " + std::to_string(SectorCount) + " is more than the file holds");
  return true;
}

bool GridFileReader::readSectors(const std::function<void(int)>& sectorsRead) {
  Values.assign(SectorCount, TDoubleArray(DistanceCount, 0.0));
  for (int sector = 0; sector < SectorCount; ++sector) {
    int first = 0, last = 0;
    if (!readInteger(first) || !readInteger(last)) return false;
    // A record must lie within distances 1 to N; one holding no values has L = F - 1.
    if (first < 1 || last > DistanceCount || last < first - 1)
      return fail(Error::SectorRecord, "Sector " + std::to_string(sector + 1) +
                                           " lies outside distances 1 to " + std::to_string(DistanceCount));
    for (int d = first; d <= last; ++d) {
      if (!readReal(Values[sector][d - 1])) return false;
      if (Values[sector][d - 1] < 0)
        return refuseValue("sector " + std::to_string(sector + 1) + " holds a negative value (" +
                           format::formatGeneral(Values[sector][d - 1]) + ") at distance " +
                           std::to_string(d));
    }
    if (sectorsRead) sectorsRead(sector + 1);
  }
  return true;
}

}  // namespace velta
