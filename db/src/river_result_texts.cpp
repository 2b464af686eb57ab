// The result texts of river runs and river dose assessments: writers and parsers. Numbers use the
// full stop whatever the locale; readers take blank- or line-separated tokens.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "number_format.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/river_queries.h"

namespace velta::db {
namespace {

constexpr const char* EOL = "\r\n";

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string idLine(const TIntArray& ids) {
  std::string line = std::to_string(ids.size()) + " ";
  for (int id : ids) line += std::to_string(id) + " ";
  return line + EOL;
}

std::string doseText(double value) {
  return format::formatPattern(value, "0.00E+0") + " ";
}

// Tokens of a whole file; the file is removed once read.
class Tokens {
 public:
  explicit Tokens(const std::string& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in) return;
    std::ostringstream all;
    all << in.rdbuf();
    in.close();
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(path), ignored);
    std::istringstream words(all.str());
    std::string word;
    while (words >> word) tokens_.push_back(word);
    opened_ = true;
  }
  bool opened() const { return opened_; }
  // A text that ends where a value is due, or holds something else there, is damaged.
  bool word(std::string& out) {
    if (next_ >= tokens_.size()) throw DamagedResultText("the text ends where a value is due.");
    out = tokens_[next_++];
    return true;
  }
  bool real(double& out) {
    std::string w;
    word(w);
    const auto v = format::parseReal(w);
    if (!v) throw DamagedResultText("\"" + w.substr(0, 40) + "\" stands where a number is due.");
    out = *v;
    return true;
  }
  bool integer(int& out) {
    std::string w;
    word(w);
    const auto v = format::parseInteger(w);
    if (!v) throw DamagedResultText("\"" + w.substr(0, 40) + "\" stands where a whole number is due.");
    out = static_cast<int>(*v);
    return true;
  }
  // A count that sizes arrays: not negative and not beyond the tokens left.
  bool count(int& out) {
    integer(out);
    if (out < 0 || static_cast<std::size_t>(out) > tokens_.size())
      throw DamagedResultText("the count " + std::to_string(out) + " is more than the text holds.");
    return true;
  }

 private:
  std::vector<std::string> tokens_;
  std::size_t next_ = 0;
  bool opened_ = false;
};

bool readIds(Tokens& in, TIntArray& ids) {
  int n = 0;
  if (!in.count(n)) return false;
  ids.assign(n, 0);
  for (auto& id : ids)
    if (!in.integer(id)) return false;
  return true;
}

}  // namespace

std::string RiverNumberText(double value) {
  return padded(format::formatExponent(value, 3, 3), 14);
}

std::string RiverScreeningText(const TIntArray& NuclideIDs, const TDoubleArray& Unfiltered,
                               const TDoubleArray& Filtered, const TDoubleArray& BedSediment,
                               const TDoubleArray& Fish) {
  std::string text = idLine(NuclideIDs);
  for (std::size_t n = 0; n < NuclideIDs.size(); ++n)
    text += RiverNumberText(Unfiltered[n]) + RiverNumberText(Filtered[n]) + RiverNumberText(BedSediment[n]) +
            RiverNumberText(Fish[n]) + EOL;
  return text;
}

std::string RiverDynamicText(const TIntArray& NuclideIDs, const TDoubleArray& OutputTimes,
                             std::size_t SectionCount, const TThreeDimDynArray& Filtered,
                             const TThreeDimDynArray& Suspended, const TThreeDimDynArray& BedSediment,
                             const TThreeDimDynArray& Fish, const TThreeDimDynArray& Treated) {
  std::string text = idLine(NuclideIDs);
  text += std::to_string(OutputTimes.size()) + " ";
  for (double t : OutputTimes) text += " " + format::formatFixed(t, 0);
  text += EOL + std::to_string(SectionCount) + EOL;
  for (std::size_t n = 0; n < NuclideIDs.size(); ++n)
    for (std::size_t t = 0; t < OutputTimes.size(); ++t)
      for (std::size_t s = 0; s < SectionCount; ++s)
        text += RiverNumberText(Filtered[n][s][t]) + RiverNumberText(Suspended[n][s][t]) +
                RiverNumberText(BedSediment[n][s][t]) + RiverNumberText(Fish[n][s][t]) +
                RiverNumberText(Treated[n][s][t]) + EOL;
  return text;
}

std::string RiverEvalorText(const RiverEvalorRunRecord& Run) {
  bool beta = false, gamma = false, fish = false, water = false;
  for (const auto& section : Run.Habits)
    for (const auto& h : section)
      if (h.IsUsed) {
        beta = beta || h.ExternalBeta;
        gamma = gamma || h.ExternalGamma;
        fish = fish || h.FishIng;
        water = water || h.WaterIng;
      }
  const auto flag = [](bool f) { return std::string(f ? "1 " : "0 "); };
  std::string text = std::string(Run.IsScreening ? "screening" : "dynamic") + EOL;
  text += flag(beta) + flag(gamma) + flag(fish) + flag(water) + EOL;
  text += std::to_string(Run.Habits.size()) + EOL;
  text += idLine(Run.NuclideIDs);
  if (!Run.IsScreening) {
    text += std::to_string(Run.OutputTimes.size()) + " ";
    for (int t : Run.OutputTimes) text += std::to_string(t) + " ";
    text += EOL;
  }
  const std::size_t n = Run.NuclideIDs.size();
  struct Pathway {
    bool on;
    const TTwoDimDoubleArray& screening;
    const TFourDimDynArray& dynamic;
    bool (*has)(const TRiverHabit&);
  };
  const Pathway pathways[] = {
      {beta, Run.BetaScr, Run.BetaDyn, [](const TRiverHabit& h) { return h.ExternalBeta; }},
      {gamma, Run.GammaScr, Run.GammaDyn, [](const TRiverHabit& h) { return h.ExternalGamma; }},
      {fish, Run.FishScr, Run.FishDyn, [](const TRiverHabit& h) { return h.FishIng; }},
      {water, Run.WaterScr, Run.WaterDyn, [](const TRiverHabit& h) { return h.WaterIng; }}};
  for (const auto& p : pathways) {
    if (!p.on) continue;
    if (Run.IsScreening) {
      for (std::size_t k = 0; k < n; ++k)
        text += doseText(p.screening[k][0]) + doseText(p.screening[k][1]) + doseText(p.screening[k][2]) + EOL;
      continue;
    }
    for (std::size_t s = 0; s < Run.Habits.size(); ++s)
      for (std::size_t a = 0; a < 3; ++a) {
        const auto& h = Run.Habits[s][a];
        const bool used = h.IsUsed && p.has(h);
        for (std::size_t k = 0; k < n; ++k) {
          for (std::size_t t = 0; t < Run.OutputTimes.size(); ++t)
            text += used ? doseText(p.dynamic[k][a][s][t]) : std::string("-1 ");
          text += EOL;
        }
      }
  }
  return text;
}

bool ReadRiverScreeningText(const std::string& Path, TIntArray& IDs, TDoubleArray& Unfiltered,
                            TDoubleArray& Filtered, TDoubleArray& BedSediment, TDoubleArray& Fish) {
  Tokens in(Path);
  if (!in.opened() || !readIds(in, IDs)) return false;
  const std::size_t n = IDs.size();
  Unfiltered.assign(n, 0);
  Filtered.assign(n, 0);
  BedSediment.assign(n, 0);
  Fish.assign(n, 0);
  for (std::size_t k = 0; k < n; ++k)
    if (!in.real(Unfiltered[k]) || !in.real(Filtered[k]) || !in.real(BedSediment[k]) || !in.real(Fish[k]))
      return false;
  return true;
}

bool ReadRiverDynamicText(const std::string& Path, TIntArray& IDs, TIntArray& OutputTimes, int& SectionCount,
                          TThreeDimDynArray& Filtered, TThreeDimDynArray& Suspended,
                          TThreeDimDynArray& BedSediment, TThreeDimDynArray& Fish,
                          TThreeDimDynArray& Treated) {
  Tokens in(Path);
  if (!in.opened() || !readIds(in, IDs) || !readIds(in, OutputTimes) || !in.count(SectionCount)) return false;
  const std::size_t n = IDs.size(), t = OutputTimes.size(), s = static_cast<std::size_t>(SectionCount);
  const TThreeDimDynArray shape(n, TTwoDimDoubleArray(s, TDoubleArray(t, 0.0)));
  Filtered = Suspended = BedSediment = Fish = Treated = shape;
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t j = 0; j < t; ++j)
      for (std::size_t i = 0; i < s; ++i)
        if (!in.real(Filtered[k][i][j]) || !in.real(Suspended[k][i][j]) || !in.real(BedSediment[k][i][j]) ||
            !in.real(Fish[k][i][j]) || !in.real(Treated[k][i][j]))
          return false;
  return true;
}

bool ReadRiverEvalorText(const std::string& Path, RiverEvalorResults& Text) {
  Tokens in(Path);
  std::string kind;
  if (!in.opened() || !in.word(kind)) return false;
  Text = RiverEvalorResults{};
  Text.IsScreening = kind == "screening";
  int flags[4] = {};
  for (int& f : flags)
    if (!in.integer(f)) return false;
  Text.Beta = flags[0] == 1;
  Text.Gamma = flags[1] == 1;
  Text.Fish = flags[2] == 1;
  Text.Water = flags[3] == 1;
  if (!in.count(Text.SectionCount) || !readIds(in, Text.NuclideIDs)) return false;
  if (!Text.IsScreening && !readIds(in, Text.OutputTimes)) return false;
  const std::size_t n = Text.NuclideIDs.size(), t = Text.OutputTimes.size();
  const std::size_t s = static_cast<std::size_t>(Text.SectionCount);
  struct Target {
    bool on;
    TTwoDimDoubleArray& screening;
    TFourDimDynArray& dynamic;
  };
  Target targets[] = {{Text.Beta, Text.BetaScr, Text.BetaDyn},
                      {Text.Gamma, Text.GammaScr, Text.GammaDyn},
                      {Text.Fish, Text.FishScr, Text.FishDyn},
                      {Text.Water, Text.WaterScr, Text.WaterDyn}};
  for (auto& target : targets) {
    if (!target.on) continue;
    if (Text.IsScreening) {
      target.screening.assign(n, TDoubleArray(3, 0.0));
      for (auto& row : target.screening)
        for (double& v : row)
          if (!in.real(v)) return false;
      continue;
    }
    target.dynamic.assign(s, TThreeDimDynArray(3, TTwoDimDoubleArray(n, TDoubleArray(t, 0.0))));
    for (auto& bySlot : target.dynamic)
      for (auto& byNuclide : bySlot)
        for (auto& byTime : byNuclide)
          for (double& v : byTime)
            if (!in.real(v)) return false;
  }
  return true;
}

}  // namespace velta::db
