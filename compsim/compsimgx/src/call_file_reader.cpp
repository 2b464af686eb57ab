// Reading "compsim_call.csv": scalars and blocks, every label, header and count checked, line numbers in
// every message so that a caller can find what is out of step.
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

#include "compsim_core.h"
#include "compsim_failure.h"
#include "number_format.h"

namespace velta::compsim {
namespace {

constexpr int SKIPPED_HEAD_LINES = 3;  // a title, an empty line and "Single integer/double variables:"

// The lines of the whole file, held as views into one text (a call file of 3100 states has some 20000).
class LineCursor {
 public:
  explicit LineCursor(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw CompsimFailure(COMPSIM_CALL_FILE_MISSING, "cannot open " + file.filename().string());
    std::error_code kindError;
    if (!std::filesystem::is_regular_file(file, kindError)) {
      throw CompsimFailure(COMPSIM_CALL_FILE_UNREADABLE, file.filename().string() + " is not a plain file");
    }
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
      text_.resize(static_cast<std::size_t>(size));
      in.read(text_.data(), size);
    }
    if (in.bad() || size < 0 || in.gcount() != size)
      throw CompsimFailure(COMPSIM_CALL_FILE_UNREADABLE, "cannot read " + file.filename().string());
    // The writer ends every line, the last one included; a last line without its end was cut short,
    // possibly inside a number that would still read as a different one.
    if (!text_.empty() && text_.back() != '\n') {
      throw CompsimFailure(COMPSIM_CALL_FILE_UNREADABLE,
                           file.filename().string() + " ends inside its last line: the file is cut short");
    }
    const std::string_view all(text_);
    for (std::size_t start = 0; start < all.size();) {
      auto end = all.find('\n', start);
      if (end == std::string_view::npos) end = all.size();
      auto line = all.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.push_back(line);
      start = end + 1;
    }
  }

  bool atEnd() const { return next_ >= lines_.size(); }
  bool nextIsBlank() const { return !atEnd() && isBlank(lines_[next_]); }
  std::string_view peek(std::size_t ahead = 0) const {
    return next_ + ahead < lines_.size() ? lines_[next_ + ahead] : std::string_view();
  }

  std::string_view take(std::string_view what) {
    if (atEnd()) fail("the file ends where " + std::string(what) + " was expected", lines_.size() + 1);
    return lines_[next_++];
  }
  int lineNumber() const { return static_cast<int>(next_); }  // of the line taken last

  [[noreturn]] void fail(const std::string& what, std::size_t line) const {
    throw CompsimFailure(COMPSIM_CALL_FILE_UNREADABLE,
                         std::string(CALL_FILE_NAME) + " line " + std::to_string(line) + ": " + what);
  }
  [[noreturn]] void fail(const std::string& what) const { fail(what, next_); }

  static bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
  }

 private:
  std::string text_;
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

std::string str(std::string_view text) {
  return std::string(text);
}

// Views into the cursor's text, valid while the cursor lives.
struct Entry {
  std::string_view label;
  std::string_view value;
};

// Label up to the first comma or blank; the comma and blanks around it skipped; the value up to the next
// blank or comma; the rest of the line ignored.
Entry splitEntry(LineCursor& cursor, std::string_view line) {
  const auto start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) cursor.fail("an empty line where an entry was expected");
  const auto labelEnd = line.find_first_of(", \t", start);
  Entry entry{line.substr(start, labelEnd - start), {}};
  if (labelEnd == std::string_view::npos) cursor.fail("no value after \"" + std::string(entry.label) + "\"");
  const auto valueStart = line.find_first_not_of(", \t", labelEnd);
  if (valueStart == std::string_view::npos)
    cursor.fail("no value after \"" + std::string(entry.label) + "\"");
  entry.value = line.substr(valueStart, line.find_first_of(", \t", valueStart) - valueStart);
  return entry;
}

Entry takeEntry(LineCursor& cursor, const std::string& expectedLabel) {
  const auto entry = splitEntry(cursor, cursor.take(expectedLabel));
  if (entry.label != expectedLabel) {
    cursor.fail("expected the label \"" + expectedLabel + "\", found \"" + std::string(entry.label) + "\"");
  }
  return entry;
}

// The same for the entry "<stem><index>]" of a block, compared without building the label.
Entry takeIndexedEntry(LineCursor& cursor, const std::string& stem, std::size_t index) {
  const auto entry = splitEntry(cursor, cursor.take(stem));
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  const std::string_view number(digits, static_cast<std::size_t>(end - digits));
  const auto& label = entry.label;
  if (label.size() != stem.size() + number.size() + 1 || label.substr(0, stem.size()) != stem ||
      label.substr(stem.size(), number.size()) != number || label.back() != ']') {
    cursor.fail("expected the label \"" + stem + str(number) + "]\", found \"" + str(label) + "\"");
  }
  return entry;
}

long long integerValue(LineCursor& cursor, const Entry& entry, long long low, long long high) {
  const auto value = velta::format::parseInteger(entry.value);
  if (!value) cursor.fail("\"" + str(entry.value) + "\" of " + str(entry.label) + " is not a whole number");
  if (*value < low || *value > high) {
    cursor.fail(str(entry.label) + " = " + str(entry.value) + " lies outside " + std::to_string(low) + " … " +
                std::to_string(high));
  }
  return *value;
}

double realValue(LineCursor& cursor, const Entry& entry) {
  const auto value = velta::format::parseReal(entry.value);
  if (!value) cursor.fail("\"" + str(entry.value) + "\" of " + str(entry.label) + " is not a number");
  return *value;
}

constexpr long long INT32_LOW = std::numeric_limits<int>::min();
constexpr long long INT32_HIGH = std::numeric_limits<int>::max();
constexpr long long INT16_LOW = std::numeric_limits<short>::min();
constexpr long long INT16_HIGH = std::numeric_limits<short>::max();

CompsimScalars readScalars(LineCursor& cursor) {
  for (int i = 0; i < SKIPPED_HEAD_LINES; ++i) cursor.take("the head of the file");
  CompsimScalars s;
  struct Scalar {
    const char* label;
    int* target;
    bool sixteenBit;
  } const integers[] = {
      {"EvxTypeFlag", &s.EvxTypeFlag, false},
      {"NoYearsDisch", &s.NoYearsDisch, false},
      {"NoChain", &s.NoChain, false},
      {"Conv", &s.Conv, false},
      {"NoComp", &s.NoComp, false},
      {"NoChgTran", &s.NoChgTran, false},
      {"NoChgSou", &s.NoChgSou, false},
      {"NoSou", &s.NoSou, false},
      {"InitInvFlag", &s.InitInvFlag, false},
      {"NoChgInv", &s.NoChgInv, false},
      {"NoOutTime", &s.NoOutTime, false},
      {"OutOption", &s.OutOption, false},
      {"NoOut", &s.NoOut, false},
      {"iDisc", &s.iDisc, false},
      {"iFail", &s.iFail, false},
      {"iNeg", &s.iNeg, false},
      {"NoSetComp", &s.NoSetComp, true},
      {"SetInvToZero", &s.SetInvToZero, true},
      {"NoOutVal", &s.NoOutVal, true},
      {"InpNoTran", &s.InpNoTran, true},
  };
  for (const auto& scalar : integers) {
    const auto entry = takeEntry(cursor, scalar.label);
    *scalar.target = static_cast<int>(integerValue(cursor, entry, scalar.sixteenBit ? INT16_LOW : INT32_LOW,
                                                   scalar.sixteenBit ? INT16_HIGH : INT32_HIGH));
  }
  s.InitTime = realValue(cursor, takeEntry(cursor, "InitTime"));
  return s;
}

// What a block's entries may be.
enum class EntryRule {
  Exact,            // exactly the expected number
  PlaceholderZero,  // as Exact, or one entry [0] standing for none when none is expected (ChgInvTime)
  Ignored,          // any number, none kept (event lists when SetInvToZero is 0)
};

struct BlockEntry {
  Entry entry;
  int line;
};

// The counts a header line carries after its closing parenthesis: "Decay (NoChain), 3" gives 3,
// "InpSou (NoSou;NoChgSou+1) (2;3)" gives 2 and 3, "ToDi_ChgInvTime1 (2*MxTime)" nothing.
std::vector<long long> headerCounts(std::string_view header) {
  std::vector<long long> counts;
  const auto close = header.find(')');
  if (close == std::string::npos) return counts;
  std::string number;
  for (std::size_t i = close + 1; i <= header.size(); ++i) {
    const char c = i < header.size() ? header[i] : ' ';
    if ((c >= '0' && c <= '9') || (c == '-' && number.empty())) {
      number += c;
    } else if (!number.empty()) {
      if (const auto value = velta::format::parseInteger(number)) counts.push_back(*value);
      number.clear();
    }
  }
  return counts;
}

std::string countsText(const std::vector<long long>& counts) {
  std::string text;
  for (auto count : counts) text += (text.empty() ? "" : ";") + std::to_string(count);
  return "(" + text + ")";
}

// Saturates instead of overflowing: counts of a bad file may be large.
long long product(const std::vector<long long>& dims) {
  long long entries = 1;
  for (auto d : dims) {
    if (__builtin_mul_overflow(entries, d, &entries)) return std::numeric_limits<long long>::max();
  }
  return entries;
}

std::vector<BlockEntry> readBlock(LineCursor& cursor, const std::string& name, const std::string& labelPrefix,
                                  const std::vector<long long>& dims, EntryRule rule) {
  const auto before = cursor.take("the empty line before block " + name);
  if (!LineCursor::isBlank(before)) cursor.fail("expected the empty line before block " + name);
  const auto header = cursor.take("the header of block " + name);
  const auto nameStart = header.find_first_not_of(" \t");
  const auto nameEnd = header.find_first_of(" \t(,", nameStart);
  const auto headerName = nameStart == std::string_view::npos ? std::string_view()
                                                              : header.substr(nameStart, nameEnd - nameStart);
  if (headerName != name)
    cursor.fail("expected the header of block " + name + ", found \"" + str(header) + "\"");
  const auto counts = headerCounts(header);
  if (!counts.empty() && rule != EntryRule::Ignored && counts != dims) {
    cursor.fail("the header of block " + name + " gives " + countsText(counts) + " where the scalars give " +
                countsText(dims));
  }
  std::vector<BlockEntry> entries;
  const std::string stem = labelPrefix + name + "[";
  while (!cursor.atEnd() && !cursor.nextIsBlank()) {
    auto entry = takeIndexedEntry(cursor, stem, entries.size());
    entries.push_back({entry, cursor.lineNumber()});
  }
  const long long expected = product(dims);
  if (rule == EntryRule::Ignored) return {};
  if (rule == EntryRule::PlaceholderZero && expected == 0 && entries.size() == 1) return {};
  if (static_cast<long long>(entries.size()) != expected) {
    cursor.fail("block " + name + " has " + std::to_string(entries.size()) +
                " entries where the scalars give " + std::to_string(expected));
  }
  return entries;
}

std::vector<double> reals(LineCursor& cursor, const std::vector<BlockEntry>& entries) {
  std::vector<double> values;
  values.reserve(entries.size());
  for (const auto& e : entries) {
    const auto value = velta::format::parseReal(e.entry.value);
    if (!value)
      cursor.fail("\"" + str(e.entry.value) + "\" of " + str(e.entry.label) + " is not a number", e.line);
    values.push_back(*value);
  }
  return values;
}

std::vector<int> integers(LineCursor& cursor, const std::vector<BlockEntry>& entries, bool sixteenBit) {
  std::vector<int> values;
  values.reserve(entries.size());
  const long long low = sixteenBit ? INT16_LOW : INT32_LOW;
  const long long high = sixteenBit ? INT16_HIGH : INT32_HIGH;
  for (const auto& e : entries) {
    const auto value = velta::format::parseInteger(e.entry.value);
    if (!value || *value < low || *value > high) {
      cursor.fail("\"" + str(e.entry.value) + "\" of " + str(e.entry.label) + " is not a whole number in " +
                      std::to_string(low) + " … " + std::to_string(high),
                  e.line);
    }
    values.push_back(static_cast<int>(*value));
  }
  return values;
}

void refuseNegativeCounts(const CompsimScalars& s) {
  const std::pair<const char*, int> counts[] = {
      {"NoYearsDisch", s.NoYearsDisch}, {"NoChain", s.NoChain},     {"NoComp", s.NoComp},
      {"NoChgTran", s.NoChgTran},       {"NoChgSou", s.NoChgSou},   {"NoSou", s.NoSou},
      {"NoChgInv", s.NoChgInv},         {"NoOutTime", s.NoOutTime}, {"NoOut", s.NoOut},
      {"NoSetComp", s.NoSetComp},       {"InpNoTran", s.InpNoTran},
  };
  for (const auto& [name, value] : counts) {
    if (value < 0) throw CompsimFailure(COMPSIM_INVALID_INPUT, std::string(name) + " is negative");
  }
}

CompsimInput readBlocks(LineCursor& cursor, const CompsimScalars& s, const CompsimVariant& variant) {
  refuseNegativeCounts(s);
  CompsimInput in;
  in.scalars = s;
  using L = long long;
  const L noState = L{s.NoChain} * s.NoComp;
  in.Decay = reals(cursor, readBlock(cursor, "Decay", "", {s.NoChain}, EntryRule::Exact));
  in.ChgTranTime = reals(cursor, readBlock(cursor, "ChgTranTime", "", {s.NoChgTran}, EntryRule::Exact));
  in.ChgSouTime = reals(cursor, readBlock(cursor, "ChgSouTime", "", {s.NoChgSou}, EntryRule::Exact));
  in.NucSou = integers(cursor, readBlock(cursor, "NucSou", "", {s.NoSou}, EntryRule::Exact), false);
  in.CompSou = integers(cursor, readBlock(cursor, "CompSou", "", {s.NoSou}, EntryRule::Exact), false);
  const auto chgInvRule = variant.chgInvPlaceholder ? EntryRule::PlaceholderZero : EntryRule::Exact;
  in.ChgInvTime = reals(cursor, readBlock(cursor, "ChgInvTime", "", {s.NoChgInv}, chgInvRule));
  in.OutTime = reals(cursor, readBlock(cursor, "OutTime", "", {s.NoOutTime}, EntryRule::Exact));
  in.OutComp = integers(cursor, readBlock(cursor, "OutComp", "", {s.NoOut}, EntryRule::Exact), false);
  in.CompFrom = integers(cursor, readBlock(cursor, "CompFrom", "", {s.InpNoTran}, EntryRule::Exact), true);
  in.CompTo = integers(cursor, readBlock(cursor, "CompTo", "", {s.InpNoTran}, EntryRule::Exact), true);
  // The marine model's writer adds the compartments set to zero; the other models leave the block out.
  if (cursor.nextIsBlank() && cursor.peek(1).find("SetToZeroComp") != std::string::npos) {
    in.SetToZeroComp =
        integers(cursor, readBlock(cursor, "SetToZeroComp", "", {s.NoComp}, EntryRule::Exact), true);
  }
  // With SetInvToZero 0 the event lists are not used, whatever entries the writer put there.
  const bool eventsUsed = variant.setToZeroEvents && s.SetInvToZero != 0;
  const auto eventRule = eventsUsed ? EntryRule::Exact : EntryRule::Ignored;
  const L events = eventsUsed ? L{s.NoSetComp} + 1 : 0;
  in.ToDi_ChgInvTime1 =
      integers(cursor, readBlock(cursor, "ToDi_ChgInvTime1", "", {events}, eventRule), true);
  in.ToDi_ChgInvTime2 =
      integers(cursor, readBlock(cursor, "ToDi_ChgInvTime2", "", {events}, eventRule), true);
  in.InpSou =
      reals(cursor, readBlock(cursor, "InpSou", "FLAT_", {s.NoSou, L{s.NoChgSou} + 1}, EntryRule::Exact));
  in.InpInitInv =
      reals(cursor, readBlock(cursor, "InpInitInv", "FLAT_", {L{s.NoChgInv} + 1, noState}, EntryRule::Exact));
  in.InpTranRate = reals(cursor, readBlock(cursor, "InpTranRate", "FLAT_",
                                           {s.InpNoTran, L{s.NoChgTran} + 1, s.NoChain}, EntryRule::Exact));
  while (!cursor.atEnd()) {
    if (!LineCursor::isBlank(cursor.take("the end of the file"))) {
      cursor.fail("text after the last block");
    }
  }
  return in;
}

template <typename Read>
CallFileRead guarded(Read read) {
  CallFileRead result;
  try {
    result.input = read();
  } catch (const CompsimFailure& failure) {
    result.status = failure.status;
    result.message = failure.what();
  }
  return result;
}

}  // namespace

CallFileRead readCallFileScalars(const std::filesystem::path& file) {
  return guarded([&] {
    LineCursor cursor(file);
    CompsimInput in;
    in.scalars = readScalars(cursor);
    return in;
  });
}

CallFileRead readCallFileBlocks(const std::filesystem::path& file, const CompsimScalars& scalars,
                                const CompsimVariant& variant) {
  return guarded([&] {
    LineCursor cursor(file);
    for (int i = 0; i < SKIPPED_HEAD_LINES + 21; ++i) cursor.take("the scalars");
    return readBlocks(cursor, scalars, variant);
  });
}

CallFileRead readCallFile(const std::filesystem::path& file, const CompsimVariant& variant) {
  return guarded([&] {
    LineCursor cursor(file);
    const auto scalars = readScalars(cursor);
    return readBlocks(cursor, scalars, variant);
  });
}

}  // namespace velta::compsim
