// Room left in a file being read: a count that the file declares is checked against the bytes still to
// read before it sizes an array or a number of rows, so that a few bytes cannot ask for gigabytes.
#pragma once

#include <cstdint>
#include <istream>

namespace velta::format {

// The bytes of in not yet read; 0 when its position cannot be told. The position is kept.
std::uint64_t bytesLeft(std::istream& in);

// How many numbers a text of bytes can hold, each at least a character and a separator.
inline std::uint64_t numbersRoom(std::uint64_t bytes) {
  return bytes / 2 + 1;
}

// How many more numbers the rest of in can hold.
inline std::uint64_t numbersRoom(std::istream& in) {
  return numbersRoom(bytesLeft(in));
}

// True when the rest of in can hold count more numbers.
inline bool roomForNumbers(std::istream& in, std::uint64_t count) { return count <= numbersRoom(in); }

}  // namespace velta::format
