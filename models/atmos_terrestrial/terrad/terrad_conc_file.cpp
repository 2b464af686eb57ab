// The soil-concentration file of a deposited-gamma run from a file.
#include "terrad_conc_file.h"

#include <QLabel>
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <unordered_map>

#include "file_dialogs.h"
#include "list_entry.h"
#include "number_format.h"
#include "stream_room.h"
#include "terrad.h"
#include "text_excerpt.h"
#include "user_messages.h"
#include "velta_db/nuclides.h"

namespace velta::models {
namespace {

constexpr const char* NOT_VALID = "The selected file does not appear to be valid.";

// The refusal with its reason on a second line.
std::string refused(const std::string& reason) {
  return std::string(NOT_VALID) + "\r\n" + reason;
}

class Reader {
 public:
  explicit Reader(std::istream& in) : in_(in) {}
  std::optional<double> real() {
    std::string token;
    if (!(in_ >> token)) return std::nullopt;
    return format::parseReal(token);
  }
  std::optional<long long> integer() {
    std::string token;
    if (!(in_ >> token)) return std::nullopt;
    return format::parseInteger(token);
  }
  void skipLine() {
    std::string rest;
    std::getline(in_, rest);
  }
  // The line without the blanks and control characters at its ends, as the database trims a name it
  // looks up: a name the check finds is then the name the run's store finds.
  std::optional<std::string> line() {
    std::string text;
    if (!std::getline(in_, text)) return std::nullopt;
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
  }
  // True when the rest of the file has room for n more numbers (each a character and a separator), so
  // that a declared count is checked against the file before anything is sized by it.
  bool canHold(std::uint64_t n) { return format::roomForNumbers(in_, n); }

 private:
  std::istream& in_;
};

bool readReals(Reader& in, std::size_t n, TDoubleArray& values) {
  values.assign(n, 0.0);
  for (auto& v : values) {
    const auto x = in.real();
    if (!x) return false;
    v = *x;
  }
  return true;
}

// A count of at least least, with room for that many numbers in the rest of the file.
std::optional<std::size_t> count(Reader& in, long long least = 1) {
  const auto n = in.integer();
  if (!n || *n < least || !in.canHold(static_cast<std::uint64_t>(*n))) return std::nullopt;
  return static_cast<std::size_t>(*n);
}

bool depthsUsable(const TDoubleArray& depths) {
  if (depths.size() < 2 || depths.size() > MAX_SOIL_FILE_DEPTHS) return false;
  for (std::size_t k = 1; k < depths.size(); ++k)
    if (!(depths[k] > depths[k - 1])) return false;
  return terrad::terradSliceCount(depths.data(), static_cast<int>(depths.size()) - 1) <= terrad::MAX_SLICES;
}

// A count beyond what the dose library takes: the run would read the whole file and then be refused.
std::string beyondLibrary(const std::string& whose, std::uint64_t count, const std::string& what, int most) {
  return whose + " lists " + std::to_string(count) + " " + what + ", more than the " + std::to_string(most) +
         " the dose library takes.";
}

// The first time listed twice, or nothing: each output time is stored once with the run.
std::optional<double> repeatedTime(const TDoubleArray& times) {
  TDoubleArray sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const auto twice = std::adjacent_find(sorted.begin(), sorted.end());
  if (twice == sorted.end()) return std::nullopt;
  return *twice;
}

// The first member name, in file order, that is no nuclide of the database. Each distinct name is looked
// up once: a file of a thousand chains of a hundred members names the same few nuclides over and over,
// so the look-ups stay as few as its distinct names however long the file.
std::optional<std::string> firstUnknownName(const TTwoDimStringArray& chains) {
  std::unordered_map<std::string, bool> known;
  for (const auto& chain : chains)
    for (const auto& name : chain) {
      const auto [entry, first] = known.try_emplace(name, false);
      if (first) entry->second = db::GetNuclideID(name) != -1;
      if (!entry->second) return name;
    }
  return std::nullopt;
}

// One chain's member count and names.
std::string readMembers(Reader& in, std::size_t chain, std::uint64_t perMember, TStringArray& names) {
  const std::string which = "chain " + std::to_string(chain + 1);
  const auto members = in.integer();
  if (!members) return refused("The member count of " + which + " is missing or not a whole number.");
  if (*members < 1) return "No Nuclides listed in file";
  if (!in.canHold(static_cast<std::uint64_t>(*members) * perMember))
    return refused("The file ends before the " + std::to_string(*members * perMember) + " values of " +
                   which + " (" + std::to_string(*members) + " members).");
  // Refused on its count, before a name is read: the run could not take it.
  if (*members > terrad::MAX_CHAIN_MEMBERS)
    return refused(beyondLibrary("Chain " + std::to_string(chain + 1), static_cast<std::uint64_t>(*members),
                                 "members", terrad::MAX_CHAIN_MEMBERS));
  in.skipLine();
  for (long long m = 0; m < *members; ++m) {
    const auto name = in.line();
    if (!name) return refused("The file ends in the member names of " + which + ".");
    names.push_back(*name);
  }
  return {};
}

// One chain's values, [kind][box][time][member], divided by the deposition rate.
std::string readValues(Reader& in, std::size_t chain, std::size_t boxes, std::size_t times, double rate,
                       const TStringArray& names, std::array<TThreeDimDynArray, 2>& values) {
  const std::string which = "chain " + std::to_string(chain + 1);
  for (auto& kind : values) kind.assign(boxes, TTwoDimDoubleArray(times, TDoubleArray(names.size(), 0.0)));
  for (std::size_t m = 0; m < names.size(); ++m)
    for (std::size_t kind = 0; kind < values.size(); ++kind)
      for (std::size_t b = 0; b < boxes; ++b)
        for (std::size_t t = 0; t < times; ++t) {
          const auto value = in.real();
          if (!value) return refused("A value of " + which + " is missing or not a number.");
          // A negative activity or time integral would run and store negative doses.
          if (*value < 0)
            return refused(std::string(kind == 0 ? "The activity" : "The time integral") + " of " +
                           format::printableExcerpt(names[m]) + " in box " + std::to_string(b + 1) +
                           " at output time " + std::to_string(t + 1) + " is negative.");
          values[kind][b][t][m] = *value / rate;
        }
  return {};
}

}  // namespace

std::string ReadSoilConcentrationFile(const std::filesystem::path& file, SoilConcentrationFile& contents) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return refused("The file cannot be opened.");
  Reader in(stream);
  SoilConcentrationFile read;
  const auto chains = count(in);
  if (!chains) return refused("The number of chains is missing, below 1 or more than the file holds.");
  if (*chains > static_cast<std::size_t>(terrad::MAX_CHAINS))
    return refused(beyondLibrary("The file", *chains, "chains", terrad::MAX_CHAINS));
  const auto times = count(in);
  if (!times) return refused("The number of output times is missing, below 1 or more than the file holds.");
  if (*times > static_cast<std::size_t>(terrad::MAX_TIMES))
    return refused(beyondLibrary("The file", *times, "output times", terrad::MAX_TIMES));
  if (!readReals(in, *times, read.OutputTimes)) return refused("An output time is missing or not a number.");
  for (const double time : read.OutputTimes)
    if (const auto problem = OutputTimeProblem(time); !problem.empty()) return refused(problem);
  if (const auto twice = repeatedTime(read.OutputTimes))
    return refused("The output time " + format::formatRoundTrip(*twice) + " is listed twice.");
  const auto depths = count(in);
  if (!depths || !readReals(in, *depths, read.SoilLayers) || !depthsUsable(read.SoilLayers))
    return refused("The depths must be 2 to " + std::to_string(MAX_SOIL_FILE_DEPTHS) +
                   " numbers, each deeper than the one before and within the soil the dose library models.");
  const auto rate = in.real();
  if (!rate || !(*rate > 0)) return refused("The deposition rate must be a number above 0.");
  read.DepositionRate = *rate;
  in.skipLine();
  const std::size_t boxes = *depths - 1;
  // The chains are sized one at a time as their members are read: a declared count allocates nothing.
  read.Values.assign(2, {});
  // The chain each first member heads: the run stores every chain's first member as its deposited
  // nuclide, once, so a second chain of it could never be saved. It is refused on its names, before its
  // values or any later chain are read.
  std::unordered_map<std::string, std::size_t> chainOfHead;
  for (std::size_t c = 0; c < *chains; ++c) {
    TStringArray names;
    if (auto problem = readMembers(in, c, std::uint64_t{2} * boxes * *times, names); !problem.empty())
      return problem;
    if (const auto [earlier, first] = chainOfHead.try_emplace(names.front(), c); !first)
      return refused("Chain " + std::to_string(c + 1) + " begins with " +
                     format::printableExcerpt(names.front()) + ", as chain " +
                     std::to_string(earlier->second + 1) +
                     " does: a run keeps one chain for each deposited nuclide.");
    std::array<TThreeDimDynArray, 2> values;
    if (auto problem = readValues(in, c, boxes, *times, read.DepositionRate, names, values); !problem.empty())
      return problem;
    read.DecayChain.push_back(std::move(names));
    for (int kind = 0; kind < 2; ++kind) read.Values[kind].push_back(std::move(values[kind]));
  }
  if (const auto unknown = firstUnknownName(read.DecayChain))
    return "Invalid nuclide: " + format::printableExcerpt(*unknown);
  contents = std::move(read);
  return {};
}

TfrmTerradConcFile::TfrmTerradConcFile(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setObjectName("frmTerradConcFile");
  setWindowTitle("Soil concentration file");
  QWidget* area = clientArea();
  area->setMinimumSize(520, 90);
  auto* label = new QLabel("File containing soil concentrations:", area);
  label->setGeometry(8, 8, 300, 18);
  txtURL = new QLineEdit(area);
  txtURL->setGeometry(8, 30, 400, 22);
  cmdBrowse = new QPushButton("Browse...", area);
  cmdBrowse->setGeometry(414, 29, 90, 24);
  cmdCheck = new QPushButton("Check compatibility", area);
  cmdCheck->setGeometry(8, 60, 140, 24);
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowseClick(); });
  connect(cmdCheck, &QPushButton::clicked, this, [this] { cmdCheckClick(); });
}

bool TfrmTerradConcFile::ReadSelectedFile(SoilConcentrationFile& contents) {
  const auto message =
      ReadSoilConcentrationFile(std::filesystem::path(txtURL->text().trimmed().toStdString()), contents);
  if (message.empty()) return true;
  ui::userMessages().showMessage(QString::fromStdString(message));
  return false;
}

void TfrmTerradConcFile::cmdBrowseClick() {
  const auto chosen = ui::fileDialogs().openFile(
      {QStringLiteral("Soil concentration file"), QString(), QStringLiteral("Text files (*.txt)"), QString()},
      this);
  if (chosen) txtURL->setText(*chosen);
}

void TfrmTerradConcFile::cmdCheckClick() {
  if (txtURL->text().trimmed().isEmpty()) {
    ui::userMessages().showMessage(QStringLiteral("A file must be selected."));
    return;
  }
  SoilConcentrationFile scratch;
  if (ReadSelectedFile(scratch))
    ui::userMessages().showMessage(QStringLiteral("The file appears to be valid"));
}

}  // namespace velta::models
