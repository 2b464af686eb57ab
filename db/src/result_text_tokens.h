// What every stored result text shares: reals written "0.000e+00", numbers read back as blank-separated
// tokens across line ends, and the work file removed however a read ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "number_format.h"
#include "stream_room.h"
#include "velta_types.h"

namespace velta::db {

inline constexpr const char* CRLF = "\r\n";

// "0.000e+00" appended to out: four significant digits, lower-case e, signed exponent of at least two
// digits. The large result texts are written through this, one buffer for the whole text.
inline void AppendResultReal(std::string& out, double value) {
  const std::size_t from = out.size();
  format::appendExponent(out, value, 3, 2);
  for (std::size_t i = from; i < out.size(); ++i)
    if (out[i] == 'E') out[i] = 'e';
}

inline std::string ResultReal(double value) {
  std::string text;
  AppendResultReal(text, value);
  return text;
}

// Blank-separated tokens across line ends; a missing or malformed token is answered with nothing, so
// a text that ends early or holds something else where a number is due never reads as zeros.
class Tokens {
 public:
  explicit Tokens(std::istream& in) : in_(in) {}
  std::optional<long long> integer() {
    std::string token;
    if (!(in_ >> token)) return std::nullopt;
    return format::parseInteger(token);
  }
  std::optional<double> realValue() {
    std::string token;
    if (!(in_ >> token)) return std::nullopt;
    return format::parseReal(token);
  }
  // A count: a whole number from 0 to what the rest of the text can hold (each counted item takes at
  // least a character and a separator), so that a damaged count sizes nothing.
  std::optional<std::size_t> count() {
    const auto value = integer();
    if (!value || *value < 0 || !roomFor(static_cast<std::uint64_t>(*value))) return std::nullopt;
    return static_cast<std::size_t>(*value);
  }
  // True when the rest of the text can hold that many more numbers: checked before a product of counts
  // sizes an array.
  bool roomFor(std::uint64_t numbers) { return format::roomForNumbers(in_, numbers); }
  // The next token whole, as text (a food code).
  std::optional<std::string> word() {
    std::string token;
    if (!(in_ >> token)) return std::nullopt;
    return token;
  }
  // Moves past the end of the current line (after a count that a list of names follows).
  void skipLine() {
    std::string rest;
    std::getline(in_, rest);
  }
  // The rest of the current line without its line end (a name); nothing at the end of the text.
  std::optional<std::string> line() {
    std::string text;
    if (!std::getline(in_, text)) return std::nullopt;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
  }
  // True when nothing but blanks and line ends is left.
  bool atEnd() {
    std::string token;
    return !(in_ >> token);
  }

 private:
  std::istream& in_;
};

// A count and that many whole numbers.
inline bool ReadCountedIds(Tokens& tokens, TIntArray& ids) {
  const auto n = tokens.count();
  if (!n) return false;
  ids.assign(*n, 0);
  for (auto& id : ids) {
    const auto v = tokens.integer();
    if (!v) return false;
    id = static_cast<std::int32_t>(*v);
  }
  return true;
}

// As many reals as the array holds.
inline bool ReadReals(Tokens& tokens, TDoubleArray& values) {
  for (auto& v : values) {
    const auto x = tokens.realValue();
    if (!x) return false;
    v = *x;
  }
  return true;
}

// "n a b c" (the count, then one blank before each number) and the line end; an empty list gives "0".
inline void WriteCountedIds(std::ostream& out, const TIntArray& ids) {
  out << ids.size();
  for (auto id : ids) out << ' ' << id;
  out << CRLF;
}

// Removes the work file however the read ends.
struct RemoveOnExit {
  std::filesystem::path file;
  ~RemoveOnExit() {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
};

}  // namespace velta::db
