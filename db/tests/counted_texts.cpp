// Result texts written from their counts, reader by reader.
#include "counted_texts.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "velta_db/river_queries.h"

namespace velta::db::testing {
namespace {

// The two-character line end that closes every written line; Writer::text cuts only just after one
// of these, so a cut text never ends inside a line.
const std::string EOL = "\r\n";

// A text written piece by piece up to a size: what would grow past it is left out, and the text is then
// cut at its last line end within the size.
class Writer {
 public:
  // limit is the most bytes the finished text keeps.
  explicit Writer(std::size_t limit) : limit_(limit) {}
  // piece appended count times, as far as the size allows.
  Writer& repeat(std::size_t count, const std::string& piece) {
    // The size is checked before each piece, so the text overshoots limit by at most one piece and
    // then stops growing; a count of 2^50 costs only as many passes as fit below the limit.
    for (std::size_t i = 0; i < count && text_.size() <= limit_; ++i) text_ += piece;
    return *this;
  }
  // The text and its line end go in as one piece.
  Writer& line(const std::string& text) { return repeat(1, text + EOL); }
  Writer& line(std::size_t count) { return line(std::to_string(count)); }
  // "n item item … item" and its line end.
  Writer& list(std::size_t count, const std::string& item) {
    // Count, items and line end go in as separate pieces, so a list can stop midway; text() then
    // drops the unfinished line. list(3, "1") writes "3 1 1 1" and a line end.
    repeat(1, std::to_string(count));
    repeat(count, " " + item);
    return repeat(1, EOL);
  }
  std::string text() && {
    if (text_.size() > limit_) {
      // The search goes backward from limit - 2, so the line end it finds closes at or before
      // limit. With limit 10 and the 13 bytes "123", line end, "45678", line end, "9", the search
      // starts at 8, finds the line end at 3 and keeps 5 bytes.
      const auto lineEnd = text_.rfind(EOL, limit_ - EOL.size());
      // With no line end within the size, nothing is kept.
      text_.resize(lineEnd == std::string::npos ? 0 : lineEnd + EOL.size());
    }
    // Callable only on an rvalue, as std::move(w).text(), so the written text is moved out once.
    return std::move(text_);
  }

 private:
  const std::size_t limit_;
  std::string text_;
};

// The product of the counts, held at a bound that no text reaches instead of overflowing.
std::size_t product(std::initializer_list<std::size_t> counts) {
  // 2^50, about 1.1e15, lies far above the limits passed here, so a capped product still makes
  // Writer::repeat fill up to its size.
  constexpr std::size_t BOUND = std::size_t{1} << 50;
  std::size_t p = 1;
  for (const std::size_t c : counts) {
    // A zero count returns 0 at once, even after the product has reached BOUND, so a zero level
    // always writes no rows.
    if (c == 0) return 0;
    // p > BOUND / c tests p * c > BOUND without forming the product. For four counts of 100000:
    // 1e5, 1e10, 1e15, and then 1e15 exceeds BOUND / 1e5 (about 1.1e10), so p stays at BOUND.
    p = p > BOUND / c ? BOUND : p * c;
  }
  return p;
}

// A line of count values and its line end; a line end alone for none.
std::string values(std::size_t count) {
  // values(3) is "1 1 1 " and a line end; values(0) is the line end alone, the form of a row
  // without values that EmptyRowTexts counts on.
  return Repeated("1 ", count) + EOL;
}

// A reader's text as its store lays it out, written from one count per level.
struct Family {
  // Matched exactly against the names in EmptyRowTexts' rows, and the first part of each text's
  // name.
  std::string reader;
  std::vector<std::string> levels;  // the names of its counts
  // Writes the text from one count per entry of levels, in the order of levels.
  std::function<void(Writer&, const std::vector<std::size_t>&)> write;
  std::function<void(const std::vector<std::size_t>&, const std::string&)> read;  // the counts, the path
};

// Counts are distances, release heights, categories, nuclides and daughters, in the order of the
// plume levels in families().
void plume(Writer& w, const std::vector<std::size_t>& n) {
  const std::size_t D = n[0], H = n[1], C = n[2], N = n[3], M = n[4];
  // Head "5", then the lists of distances, heights and categories, the nuclides, and two lists of
  // M daughters, the second with "56" items.
  w.line("5").list(D, "1").list(H, "1").list(C, "1").list(N, "55").list(M, "55").list(M, "56");
  for (int block = 0; block < 3; ++block) {
    // Each block has a row per nuclide or daughter, distance and category, each of H values; with
    // H 0 every row is one line end, so a category costs its " 1" item and 3 x 2 bytes, the 8 of
    // its table entry.
    w.repeat(product({N + M, D, C}), values(H));
    // Blank lines separate the three blocks, none after the last.
    if (block < 2) w.line("");
  }
}

// Counts are chains, members, other nuclides, times and foods; variable adds the lines a variable
// run has between times and foods.
void foodChain(Writer& w, const std::vector<std::size_t>& n, bool variable) {
  const std::size_t chains = n[0], members = std::min<std::size_t>(n[1], 4), others = n[2], times = n[3],
                    foods = n[4];
  std::string chain;
  // A chain line has four slots: members beyond 4 are clamped and unused slots hold -1, so members
  // 1 gives "55 -1 -1 -1 ".
  for (std::size_t j = 0; j < 4; ++j) chain += j < members ? "55 " : "-1 ";
  w.line("5").line(chains).repeat(chains, chain + EOL).line(others).repeat(others, "Cs-134" + EOL).line("");
  w.list(times, "1").line("");
  if (variable) w.line("1").line("").list(times, "365").line("").list(times, "365").line("");
  w.line(foods).repeat(foods, "Milk" + EOL).line("");
  // A row per food and chain: members lines of times values, then a blank line. With foods and
  // members 1 and times 0, each chain costs its 14-byte chain line and a 4-byte row, the 18 of its
  // table entry.
  w.repeat(product({foods, chains}), Repeated(values(times), members) + EOL);
  // One value line per food and other nuclide.
  w.repeat(product({foods, others}), "1" + EOL);
}

// Counts are chains, members, times, organs and layers; members are not clamped here.
void depositedGamma(Writer& w, const std::vector<std::size_t>& n, bool variable) {
  const std::size_t chains = n[0], members = n[1], times = n[2], organs = n[3], layers = n[4];
  w.line(chains).repeat(chains,
                        "Cs-137" + EOL + std::to_string(members) + EOL + Repeated("Cs-137" + EOL, members));
  w.list(times, "1");
  if (variable) w.list(times, "365");
  w.line(organs).repeat(organs, "effective" + EOL).line(layers);
  // Two soil blocks of chains x layers x times rows of member values, each closed by a blank line.
  for (int block = 0; block < 2; ++block)
    w.repeat(product({chains, layers, times}), values(members)).line("");
  // Two dose blocks of chains x times rows of organ values. With chains 1 and layers and organs 0,
  // each time costs its " 1" item and two line ends, the 6 bytes of its table entry, or 10 with
  // the " 365" item of a variable run.
  w.repeat(product({chains, times}), values(organs)).line("");
  w.repeat(product({chains, times}), values(organs));
}

void resuspension(Writer& w, const std::vector<std::size_t>& n, bool variable) {
  const std::size_t chains = n[0], members = std::min<std::size_t>(n[1], 4), times = n[2];
  std::string chain;
  // Four name lines per chain, "-1" past members; with one member a chain takes 8 + 3 x 4 = 20
  // bytes.
  for (std::size_t j = 0; j < 4; ++j) chain += (j < members ? "Cs-137" : "-1") + EOL;
  w.line("5").line(chains).repeat(chains, chain).list(times, "1");
  if (variable) w.line("1").list(times, "365");
  // A row of times values per chain member; with times 0 each is a line end, making the 22 bytes
  // per chain of its table entry.
  w.repeat(product({chains, members}), values(times)).line("");
}

// Counts are chains, members, times, compartments and media; media are clamped to the eight flags.
void marineCompartments(Writer& w, const std::vector<std::size_t>& n) {
  const std::size_t chains = n[0], members = n[1], times = n[2], compartments = n[3],
                    media = std::min<std::size_t>(n[4], 8);
  w.line(chains).repeat(chains, std::to_string(members) + EOL + Repeated("Cs-137" + EOL, members));
  w.list(times, "365").list(compartments, "3");
  std::string flags;
  // media 3 gives "1 1 1 0 0 0 0 0 ".
  for (std::size_t m = 0; m < 8; ++m) flags += m < media ? "1 " : "0 ";
  // A row of times values per medium, chain, member and compartment; with compartments 0 the text
  // ends with the flags, and each one-member chain costs 3 + 8 = 11 bytes.
  w.line(flags).repeat(product({media, chains, members, compartments}), values(times));
}

void riverScreening(Writer& w, const std::vector<std::size_t>& n) {
  // Each nuclide adds " 55" to the list and a line of four numbers.
  w.list(n[0], "55").repeat(n[0], Repeated(RiverNumberText(1), 4) + EOL);
}

void dynamicRiver(Writer& w, const std::vector<std::size_t>& n) {
  const std::size_t nuclides = n[0], times = n[1], sections = n[2];
  w.list(nuclides, "55").list(times, "10").line(sections);
  // A line of five numbers per nuclide, time and section.
  w.repeat(product({nuclides, times, sections}), Repeated(RiverNumberText(1), 5) + EOL);
}

// Four flags, the first pathways of them 1: pathwayFlags(2) is "1 1 0 0 ".
std::string pathwayFlags(std::size_t pathways) {
  std::string flags;
  for (std::size_t p = 0; p < 4; ++p) flags += p < pathways ? "1 " : "0 ";
  return flags;
}

void screeningRiverDose(Writer& w, const std::vector<std::size_t>& n) {
  const std::size_t pathways = std::min<std::size_t>(n[0], 4), nuclides = n[1];
  w.line("screening").line(pathwayFlags(pathways)).line("1").list(nuclides, "55");
  // Three values per pathway and nuclide; with one pathway each nuclide adds its 3-byte list item
  // and a 26-byte line, the 29 of its table entry.
  w.repeat(product({pathways, nuclides}), "1.00E+0 1.00E+0 1.00E+0 " + EOL);
}

void dynamicRiverDose(Writer& w, const std::vector<std::size_t>& n) {
  const std::size_t pathways = std::min<std::size_t>(n[0], 4), sections = n[1], nuclides = n[2], times = n[3];
  w.line("dynamic").line(pathwayFlags(pathways)).line(sections).list(nuclides, "55").list(times, "10");
  // A row per pathway, section, each of the fixed 3, and nuclide; with pathways and sections 1 and
  // times 0, each nuclide costs " 55" and three line ends, 9 bytes.
  w.repeat(product({pathways, sections, 3, nuclides}), values(times));
}

// The seven nuclide lists of an atmospheric dose text: discharged, plume daughters and their parents,
// food-chain daughters and their parents, resuspension daughters (the food-chain ones) and their parents.
void nuclideLists(Writer& w, std::size_t discharged, std::size_t plume, std::size_t food) {
  // The food-chain daughter and parent lists are written twice, once for food chain and once for
  // resuspension.
  w.list(discharged, "55").list(plume, "56").list(plume, "55");
  for (int list = 0; list < 2; ++list) w.list(food, "57").list(food, "55");
}

// Counts follow the levels of atmospheric individual dose in families(): times, foods, pathways,
// age groups, receptors, stack slots, nuclides, plume and food-chain daughters.
void individualDose(Writer& w, const std::vector<std::size_t>& n) {
  const std::size_t T = n[0], F = n[1], P = n[2], A = n[3], R = n[4], S = n[5], N = n[6], Dp = n[7],
                    Ds = n[8];
  w.line("5").list(T, "1").list(F, "1").list(P, "1").list(A, "3").line(R).line(S);
  // A pathway line and a food line per age group and receptor.
  w.repeat(product({A, R}), CountedLine(P, "1") + CountedLine(F, "1"));
  nuclideLists(w, N, Dp, Ds);
  // One line of nuclide values fewer than there are stack slots; S 0 writes none instead of
  // wrapping around.
  w.repeat(S == 0 ? 0 : S - 1, values(N));
  w.repeat(product({S, A, N, T, R}), values(P + F)).line("");
  w.repeat(product({S, A, Dp, T, R}), values(P + F)).line("");
  w.repeat(product({S, A, Ds, T, R}), values(F)).line("");
  // With times 0 only this block grows with food-chain daughters: each costs four 3-byte list
  // items and a line end per stack slot, age group and receptor, 14 bytes when those are 1.
  w.repeat(product({S, A, Ds, R}), values(T));
}

void collectiveDose(Writer& w, const std::vector<std::size_t>& n) {
  const std::size_t T = n[0], F = n[1], B = n[2], N = n[3], Dp = n[4], Ds = n[5];
  // Foods are listed by the name "Mlk".
  w.line("5").list(T, "1").list(F, "Mlk").list(B, "1");
  nuclideLists(w, N, Dp, Ds);
  w.repeat(product({N, B, T}), values(6 + F));
  w.repeat(product({Dp, B, T}), values(6 + F));
  w.repeat(product({Ds, B, T}), values(F));
  // With times 0, each band costs its " 1" item and one line end here when food-chain daughters is
  // 1, the 4 bytes of its table entry.
  w.repeat(product({Ds, B}), values(T));
}

std::vector<Family> families() {
  using Counts = const std::vector<std::size_t>&;
  // Adapts a reader of a path alone, dropping the counts.
  const auto fixed = [](bool (*read)(const std::string&)) {
    return [read](Counts, const std::string& path) { read(path); };
  };
  // Adapts a reader that takes the variable flag, fixing the flag.
  const auto either = [](bool (*read)(const std::string&, bool), bool variable) {
    return [read, variable](Counts, const std::string& path) { read(path, variable); };
  };
  const std::vector<std::string> foodLevels = {"chains", "members", "other nuclides", "times", "foods"};
  const std::vector<std::string> gammaLevels = {"chains", "members", "times", "organs", "layers"};
  const std::vector<std::string> marineLevels = {"chains", "members", "times", "compartments", "media"};
  // Nine fixed families; the variable marine one passes the times count as the reader's series
  // length, the plain one -1.
  std::vector<Family> all = {
      {"plume",
       {"distances", "release heights", "categories", "nuclides", "daughters"},
       plume,
       fixed(ReadPlumeFile)},
      {"river screening", {"nuclides"}, riverScreening, fixed(ReadRiverScreeningFile)},
      {"dynamic river", {"nuclides", "times", "sections"}, dynamicRiver, fixed(ReadDynamicRiverFile)},
      {"river dose of a screening run",
       {"pathways", "nuclides"},
       screeningRiverDose,
       fixed(ReadRiverDoseFile)},
      {"river dose of a dynamic run",
       {"pathways", "sections", "nuclides", "times"},
       dynamicRiverDose,
       fixed(ReadRiverDoseFile)},
      {"marine compartments", marineLevels, marineCompartments,
       [](Counts, const std::string& path) { ReadMarineCompartmentsFile(path, -1); }},
      {"variable marine compartments", marineLevels, marineCompartments,
       [](Counts n, const std::string& path) { ReadMarineCompartmentsFile(path, static_cast<int>(n[2])); }},
      {"atmospheric individual dose",
       {"times", "foods", "pathways", "age groups", "receptors", "stack slots", "nuclides", "plume daughters",
        "food-chain daughters"},
       individualDose,
       [](Counts, const std::string& path) { ReadIndiDoseFile(path); }},
      {"atmospheric collective dose",
       {"times", "foods", "bands", "nuclides", "plume daughters", "food-chain daughters"},
       collectiveDose,
       [](Counts, const std::string& path) { ReadCollDoseFile(path); }},
  };
  // Adds six more, food chain, deposited gamma and resuspension each in a plain and a "variable "
  // form, for 15 families in all.
  for (const bool variable : {false, true}) {
    const std::string form = variable ? "variable " : "";
    using namespace std::placeholders;
    all.push_back({form + "food chain", foodLevels, std::bind(foodChain, _1, _2, variable),
                   either(ReadFoodChainFile, variable)});
    all.push_back({form + "deposited gamma", gammaLevels, std::bind(depositedGamma, _1, _2, variable),
                   either(ReadDepositedGammaFile, variable)});
    all.push_back({form + "resuspension",
                   {"chains", "members", "times"},
                   std::bind(resuspension, _1, _2, variable),
                   either(ReadResuspensionFile, variable)});
  }
  return all;
}

// For example "river screening: 0 nuclides" or "dynamic river: 0 nuclides x 100000 times x 100000
// sections".
std::string named(const Family& family, const std::vector<std::size_t>& counts) {
  std::string name = family.reader + ":";
  for (std::size_t level = 0; level < counts.size(); ++level)
    name += (level == 0 ? " " : " x ") + std::to_string(counts[level]) + " " + family.levels[level];
  return name;
}

// Writes the family's text for counts, cut to limit, and pairs it with a read of a path alone; the
// text gets no reason and accepts either answer.
DamagedText written(const Family& family, const std::vector<std::size_t>& counts, std::size_t limit) {
  Writer w(limit);
  family.write(w, counts);
  // read is copied out of family and counts captured by value, so the returned read outlives the
  // vector from families() that its callers drop.
  const auto read = family.read;
  return {named(family, counts), std::move(w).text(),
          [read, counts](const std::string& path) { read(counts, path); }, "", true};
}

}  // namespace

// One text per family and level, 66 in all for the 15 families.
std::vector<DamagedText> ZeroLevelTexts(std::size_t limit) {
  std::vector<DamagedText> texts;
  for (const auto& family : families())
    for (std::size_t zero = 0; zero < family.levels.size(); ++zero) {
      // LARGE_COUNT at every level; since Writer stops at its limit, most of what these counts ask
      // for is left out.
      std::vector<std::size_t> counts(family.levels.size(), LARGE_COUNT);
      counts[zero] = 0;
      texts.push_back(written(family, counts, limit));
    }
  return texts;
}

std::vector<DamagedText> EmptyRowTexts(std::size_t bytes) {
  // Per reader the counts whose rows hold no values, the count that the size sets standing for the
  // characters each of its items takes.
  struct Rows {
    const char* reader;
    std::vector<std::size_t> counts;  // the level of 0 left at 0
    std::size_t sized;                // the level the size sets
    std::size_t perItem;              // [characters] of the text per item of that level
  } rows[] = {
      {"plume", {1, 0, 0, 1, 0}, 2, 8},                          // no release heights: a line end per row
      {"river screening", {0}, 0, 61},                           // rows of values
      {"dynamic river", {0, 1, 1}, 0, 76},                       // rows of values
      {"river dose of a screening run", {1, 0}, 1, 29},          // rows of values
      {"river dose of a dynamic run", {1, 1, 0, 0}, 2, 9},       // no times
      {"marine compartments", {0, 1, 1, 0, 1}, 0, 11},           // no compartments
      {"variable marine compartments", {0, 1, 1, 0, 1}, 0, 11},  //
      {"atmospheric individual dose", {0, 0, 1, 1, 1, 1, 1, 0, 0}, 8, 14},  // no times
      {"atmospheric collective dose", {0, 0, 0, 0, 0, 1}, 2, 4},            // no times
      {"food chain", {0, 1, 0, 0, 1}, 0, 18},                               // no times
      {"variable food chain", {0, 1, 0, 0, 1}, 0, 18},                      //
      {"deposited gamma", {1, 1, 0, 0, 0}, 2, 6},                           // no organs, no layers
      {"variable deposited gamma", {1, 1, 0, 0, 0}, 2, 10},                 //
      {"resuspension", {0, 1, 0}, 0, 22},                                   // no times
      {"variable resuspension", {0, 1, 0}, 0, 22},                          //
  };
  const auto all = families();
  std::vector<DamagedText> texts;
  for (const auto& r : rows) {
    // Each reader in rows must name a family exactly, since the one found is used unchecked.
    const auto family =
        std::find_if(all.begin(), all.end(), [&](const Family& f) { return f.reader == r.reader; });
    auto counts = r.counts;
    // bytes / perItem items of the sized level make a text of about bytes: for 1 MB and plume's 8
    // bytes, 131072 categories.
    counts[r.sized] = bytes / r.perItem;
    // A limit of half again as many bytes keeps a text that comes out a little longer than its
    // estimate from being cut.
    DamagedText text = written(*family, counts, bytes + bytes / 2);
    text.eitherAnswer = false;  // the reader reads it
    texts.push_back(std::move(text));
  }
  return texts;
}

}  // namespace velta::db::testing
