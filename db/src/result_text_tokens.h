// What every stored result text shares: reals written "0.000e+00", numbers read back as blank-separated
// tokens across line ends, and the work file removed however a read ends.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <istream>
#include <iterator>
#include <ostream>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "number_format.h"
#include "stream_room.h"
#include "text_excerpt.h"
#include "velta_db/blob_helpers.h"
#include "velta_types.h"

namespace velta::db {

inline constexpr const char* CRLF = "\r\n";

// The room one result real needs [characters] ("-1.234e-308").
inline constexpr std::size_t RESULT_REAL_ROOM = format::ExponentRoom(3, 2);

// "0.000e+00" written from at, which has RESULT_REAL_ROOM characters of room: four significant digits,
// lower-case e, signed exponent of at least two digits. Gives the end of what was written.
inline char* WriteResultReal(char* at, double value) {
  return format::writeExponent(at, value, 3, 2, format::ExponentSign::Always, 'e');
}

// The same appended to out. The large result texts are written through this, one buffer for the whole
// text.
inline void AppendResultReal(std::string& out, double value) {
  const std::size_t from = out.size();
  out.resize(from + RESULT_REAL_ROOM);
  const char* end = WriteResultReal(out.data() + from, value);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

// A result text written line by line from a pointer into one buffer: each line of reals is written
// straight into the room made for it, no string per number or per line. Room for the whole text is best
// made at the start (reserve), so that the buffer never moves.
class ResultTextWriter {
 public:
  // Writing continues behind what text already holds.
  explicit ResultTextWriter(std::string text) : text_(std::move(text)), size_(text_.size()) {}
  // The room [characters] lines lines of realsPerLine reals take at most.
  static std::size_t linesRoom(std::size_t lines, std::size_t realsPerLine) {
    return lines * (realsPerLine * (RESULT_REAL_ROOM + 1) + 2);
  }
  // Room for that many characters more.
  void reserve(std::size_t characters) { makeRoom(characters); }
  // A line of count reals, each followed by a blank, and its line end; value(i) gives the i-th real.
  template <typename Value>
  void line(std::size_t count, Value value) {
    makeRoom(linesRoom(1, count));
    char* const first = text_.data() + size_;
    char* at = first;
    for (std::size_t i = 0; i < count; ++i) {
      at = WriteResultReal(at, value(i));
      *at++ = ' ';
    }
    *at++ = '\r';
    *at++ = '\n';
    size_ += static_cast<std::size_t>(at - first);
  }
  // A line end alone.
  void lineEnd() {
    line(0, [](std::size_t) { return 0.0; });
  }
  // The text written.
  std::string text() && {
    text_.resize(size_);
    return std::move(text_);
  }

 private:
  void makeRoom(std::size_t characters) {
    if (text_.size() - size_ < characters) text_.resize(std::max(size_ + characters, 2 * text_.size()));
  }

  std::string text_;  // what is written, then room
  std::size_t size_;  // [characters] written
};

inline std::string ResultReal(double value) {
  std::string text;
  AppendResultReal(text, value);
  return text;
}

// Blank-separated tokens across line ends. Every read stands where the text's own counts say a value
// is due, so a text that ends there is damaged (DamagedResultText), also when it was cut exactly at a
// line end, and so is a text that holds something else where a number is due, which therefore never
// reads as zeros or as "no results".
// What the counts ask for is checked against what the rest of the text can hold before anything is sized
// or stepped through: a text that declares more than it holds is damaged, told once, and its reading takes
// memory and time in proportion to the text whatever its counts say.
class Tokens {
 public:
  // The end of in is found once: the room left is told from there as the reading goes on.
  explicit Tokens(std::istream& in) : in_(in), end_(endOf(in)), wholeRoom_(numbersLeft()) {}
  long long integer() {
    const std::string text = token();
    const auto value = format::parseInteger(text);
    if (!value) throw standsWhere(text, "a whole number");
    return *value;
  }
  double realValue() {
    const std::string text = token();
    const auto value = format::parseReal(text);
    if (!value) throw standsWhere(text, "a number");
    return *value;
  }
  // A count: a whole number from 0 to what the rest of the text can hold (each counted item takes at
  // least a character and a separator), so that a damaged count sizes nothing.
  std::size_t count() { return countIn(token(), "a whole number"); }
  // The count written as text (a line of its own), checked as count() checks it; due names what the text
  // should have been when it is no whole number.
  std::size_t countIn(const std::string& text, const char* due) {
    const auto value = format::parseInteger(text);
    if (!value) throw standsWhere(text, due);
    if (*value < 0 || static_cast<std::uint64_t>(*value) > numbersLeft()) throw tooLarge(*value);
    return static_cast<std::size_t>(*value);
  }
  // Checked before counts size an array: the array of these sizes (outermost first) must fit the text, so
  // that a few damaged counts that multiply cannot ask for gigabytes. Its values (the product of the
  // sizes) must fit the rest of the text, each taking at least a character and a separator. The product is
  // never formed past the room, so it cannot overflow.
  // A size of 0 leaves no value due, but the rows above it are still built, empty: a text writes a line
  // end at least for each of them, so they count, with the empty rows of every earlier check, against the
  // whole text. Nothing is built below a size of 0 (ShapeNested), yet the sizes there still declare a grid
  // that readers of the array lay out (a table of distances by categories of no nuclide): together they
  // must be one the text could hold.
  void requireRoomFor(std::initializer_list<std::uint64_t> sizes) {
    const auto zero = std::find(sizes.begin(), sizes.end(), 0);
    if (zero == sizes.end()) {
      if (!productWithin(sizes.begin(), sizes.end(), numbersLeft()))
        throw tooLarge(sizes.begin(), sizes.end(), "values");
      return;
    }
    requireTable(zero + 1, sizes.end());
    requireEmptyRows(sizes.begin(), zero);
  }
  // Sizes that readers of the text lay out as a table whether or not the text holds values for it (the
  // sections by nuclides of a river dose table): leaving out any 0, their product must be one the text
  // could hold.
  void requireTable(std::initializer_list<std::uint64_t> sizes) { requireTable(sizes.begin(), sizes.end()); }
  // Rows of the sizes given (outermost first) that hold no value, built outside shape(): they count
  // against the whole text as the rows above a size of 0 do.
  void requireEmptyRows(std::initializer_list<std::uint64_t> sizes) {
    requireEmptyRows(sizes.begin(), sizes.end());
  }
  // requireRoomFor(sizes), then values sized to them (ShapeNested).
  template <typename Nested>
  void shape(Nested& values, std::initializer_list<std::uint64_t> sizes) {
    requireRoomFor(sizes);
    ShapeNested(values, sizes);
  }
  // Sizes values to sizes (outermost first) level by level, never through a filled row copied into place,
  // so that a level of size 0 builds nothing below it. The sizes must have passed requireRoomFor.
  template <typename Nested>
  static void ShapeNested(Nested& values, std::initializer_list<std::uint64_t> sizes) {
    shapeLevels(values, sizes.begin(), sizes.end());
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
  // Where the reading stands, and a return there: what an early count sizes can be stepped over and read
  // once the counts after it are checked.
  std::istream::pos_type position() const {
    return in_.eof() ? std::istream::pos_type(static_cast<std::streamoff>(end_)) : in_.tellg();
  }
  void goTo(std::istream::pos_type at) {
    in_.clear();
    in_.seekg(at);
  }
  static DamagedResultText endsEarly() { return DamagedResultText("the text ends where a value is due."); }
  // After the last value its counts give: anything more means the counts and the values disagree.
  void requireEnd() {
    std::string text;
    if (in_ >> text)
      throw DamagedResultText("\"" + format::printableExcerpt(text) + "\" follows the last value.");
  }

 private:
  template <typename T>
  struct IsVector : std::false_type {};
  template <typename T, typename A>
  struct IsVector<std::vector<T, A>> : std::true_type {};

  // The level of ShapeNested whose size is *size; end lies behind the innermost size.
  template <typename Row>
  static void shapeLevels(std::vector<Row>& values, const std::uint64_t* size, const std::uint64_t* end) {
    values.clear();
    values.resize(static_cast<std::size_t>(*size));
    if constexpr (IsVector<Row>::value)
      if (size + 1 != end)
        for (auto& row : values) shapeLevels(row, size + 1, end);
  }
  void requireTable(const std::uint64_t* first, const std::uint64_t* last) {
    std::vector<std::uint64_t> table;  // the sizes that are not 0
    std::copy_if(first, last, std::back_inserter(table), [](std::uint64_t size) { return size != 0; });
    if (!productWithin(table.data(), table.data() + table.size(), wholeRoom_))
      throw DamagedResultText("its counts ask for a table of " +
                              product(table.data(), table.data() + table.size()) +
                              " without values, more than the text holds.");
  }
  // The rows of the sizes [first, last), added to the empty rows sized so far; an outermost 0 builds none.
  void requireEmptyRows(const std::uint64_t* first, const std::uint64_t* last) {
    std::uint64_t rows = 0;
    if (first != last && !productWithin(first, last, wholeRoom_ - emptyRows_, &rows))
      throw DamagedResultText("its counts ask for " + product(first, last) + " empty rows" +
                              (emptyRows_ == 0 ? "" : " besides " + std::to_string(emptyRows_) + " others") +
                              ", more than the text holds.");
    emptyRows_ += rows;
  }
  // True when the product of [first, last) is at most room; its value then goes to product.
  static bool productWithin(const std::uint64_t* first, const std::uint64_t* last, std::uint64_t room,
                            std::uint64_t* product = nullptr) {
    std::uint64_t value = 1;
    for (; first != last; ++first) {
      if (*first != 0 && value > room / *first) return false;
      value *= *first;
    }
    if (value > room) return false;
    if (product) *product = value;
    return true;
  }
  static std::string product(const std::uint64_t* first, const std::uint64_t* last) {
    std::string text;
    for (; first != last; ++first) text += (text.empty() ? "" : " x ") + std::to_string(*first);
    return text;
  }
  template <typename Count>
  static DamagedResultText tooLarge(Count count) {
    return DamagedResultText("the count " + std::to_string(count) + " is more than the text holds.");
  }
  static DamagedResultText tooLarge(const std::uint64_t* first, const std::uint64_t* last, const char* what) {
    return DamagedResultText("its counts ask for " + product(first, last) + " " + what +
                             ", more than the text holds.");
  }
  static DamagedResultText standsWhere(const std::string& text, const char* due) {
    return DamagedResultText("\"" + format::printableExcerpt(text) + "\" stands where " + due + " is due.");
  }
  std::string token() {
    std::string text;
    if (!(in_ >> text)) throw endsEarly();
    return text;
  }
  // Where in ends, in is left where it stands; 0 when that cannot be told.
  static std::uint64_t endOf(std::istream& in) {
    const auto at = in.tellg();
    if (at < 0) return 0;
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    in.seekg(at);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
  }
  // How many more numbers the rest of the text can hold, each at least a character and a separator.
  std::uint64_t numbersLeft() const {
    const auto at = in_.good() ? in_.tellg() : std::istream::pos_type(-1);
    const std::uint64_t left =
        at < 0 || static_cast<std::uint64_t>(at) > end_ ? 0 : end_ - static_cast<std::uint64_t>(at);
    return format::numbersRoom(left);
  }

  std::istream& in_;
  const std::uint64_t end_;        // where the text ends
  const std::uint64_t wholeRoom_;  // the numbers the text holds from where its reading starts
  std::uint64_t emptyRows_ = 0;    // the rows without values sized so far
};

// The run a text names is the run it is stored with: a text of another run would show that run's results
// as this run's, DamagedResultText.
inline void RequireSameRun(long long textRunId, int runId) {
  if (textRunId != runId)
    throw DamagedResultText("it holds the results of run " + std::to_string(textRunId) + ".");
}

// The run id a model run's text begins with, checked as RequireSameRun checks it.
inline void RequireRunId(Tokens& tokens, int runId) {
  RequireSameRun(tokens.integer(), runId);
}

// A decay chain begins with the nuclide whose results it holds, so a chain without members holds nothing
// of the run: the text is damaged. chain counts from 0.
inline DamagedResultText ChainWithoutMembers(std::size_t chain) {
  return DamagedResultText("chain " + std::to_string(chain + 1) + " has no members.");
}

// A count and that many whole numbers.
inline void ReadCountedIds(Tokens& tokens, TIntArray& ids) {
  ids.assign(tokens.count(), 0);
  for (auto& id : ids) id = static_cast<std::int32_t>(tokens.integer());
}

// As many reals as the array holds.
inline void ReadReals(Tokens& tokens, TDoubleArray& values) {
  for (auto& v : values) v = tokens.realValue();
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
