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
#include "velta_db/blob_helpers.h"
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

// Blank-separated tokens across line ends. Every read stands where the text's own counts say a value
// is due, so a text that ends there is damaged (DamagedResultText), also when it was cut exactly at a
// line end; a malformed token is answered with nothing, so a text that holds something else where a
// number is due never reads as zeros. A reader whose text may end sooner asks atEnd() first.
class Tokens {
 public:
  explicit Tokens(std::istream& in) : in_(in) {}
  std::optional<long long> integer() { return format::parseInteger(token()); }
  std::optional<double> realValue() { return format::parseReal(token()); }
  // A count: a whole number from 0 to what the rest of the text can hold (each counted item takes at
  // least a character and a separator), so that a damaged count sizes nothing.
  std::optional<std::size_t> count() {
    const auto value = integer();
    if (!value) return std::nullopt;
    if (*value < 0 || !format::roomForNumbers(in_, static_cast<std::uint64_t>(*value)))
      throw DamagedResultText("the count " + std::to_string(*value) + " is more than the text holds.");
    return static_cast<std::size_t>(*value);
  }
  // Checked before a product of counts sizes an array: a text whose rest cannot hold that many more
  // numbers is damaged.
  void requireRoomFor(std::uint64_t numbers) {
    if (!format::roomForNumbers(in_, numbers))
      throw DamagedResultText("the text ends before the values its counts give.");
  }
  // The next token whole, as text (a food code).
  std::string word() { return token(); }
  // Moves past the end of the current line (after a count that a list of names follows).
  void skipLine() {
    std::string rest;
    std::getline(in_, rest);
  }
  // The rest of the current line without its line end (a name).
  std::string line() {
    std::string text;
    if (!std::getline(in_, text)) throw endsEarly();
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
  }
  // True when nothing but blanks and line ends is left.
  bool atEnd() {
    std::string token;
    return !(in_ >> token);
  }

 private:
  static DamagedResultText endsEarly() { return DamagedResultText("the text ends where a value is due."); }
  std::string token() {
    std::string text;
    if (!(in_ >> text)) throw endsEarly();
    return text;
  }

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
