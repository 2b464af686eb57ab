// The result texts of river runs and river dose assessments: writers and parsers. Numbers use the
// full stop whatever the locale; readers take blank- or line-separated tokens.
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "number_format.h"
#include "result_text_tokens.h"
#include "velta_db/river_queries.h"

namespace velta::db {
namespace {

// Every line of these texts ends with a carriage return and line feed, whatever the platform.
constexpr const char* EOL = "\r\n";

// Pads on the right to the given width and never truncates, so a longer number keeps all its
// characters and pushes the next column along.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Writes the count followed by the ids, each followed by a blank. For example, ids {3, 7} give "2
// 3 7 " and the line end, which ReadCountedIds reads back as a count and then that many ids.
std::string idLine(const TIntArray& ids) {
  std::string line = std::to_string(ids.size()) + " ";
  for (int id : ids) line += std::to_string(id) + " ";
  return line + EOL;
}

// Dose values use two decimals and an exponent, and each is followed by a blank so that neighbours
// stay separate tokens.
std::string doseText(double value) {
  return format::formatPattern(value, "0.00E+0") + " ";
}

// The text of a work file, read as blank- or line-separated tokens; the file is removed however the
// read ends.
struct WorkText {
  // The removal is declared before the stream, so it is built first and destroyed last. The stream
  // is therefore closed before the file is removed, and the removal still runs when a read throws.
  explicit WorkText(const std::string& path)
      : removal{path}, file(std::filesystem::path(path), std::ios::binary) {}
  const RemoveOnExit removal;
  std::ifstream file;
  // Declared after the stream, so it is bound to an already opened file.
  Tokens in{file};
};

// Narrows the count token to int for callers that store counts as int.
int countOf(Tokens& in) {
  return static_cast<int>(in.count());
}

}  // namespace

// Three decimals and a three-digit exponent, padded to a column of fourteen characters.
std::string RiverNumberText(double value) {
  return padded(format::formatExponent(value, 3, 3), 14);
}

std::string RiverScreeningText(const TIntArray& NuclideIDs, const TDoubleArray& Unfiltered,
                               const TDoubleArray& Filtered, const TDoubleArray& BedSediment,
                               const TDoubleArray& Fish) {
  // The layout is the id line, then one line per nuclide with its four media in the order that
  // ReadRiverScreeningText reads them.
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
  // The blank after the count and the blank before each time both give a double blank, which the
  // blank-separated reader skips.
  for (double t : OutputTimes) text += " " + format::formatFixed(t, 0);
  text += EOL + std::to_string(SectionCount) + EOL;
  // Lines go nuclide by nuclide, then by time, then by section, while the arrays are indexed
  // [nuclide][section][time]. ReadRiverDynamicText loops in this same order.
  for (std::size_t n = 0; n < NuclideIDs.size(); ++n)
    for (std::size_t t = 0; t < OutputTimes.size(); ++t)
      for (std::size_t s = 0; s < SectionCount; ++s)
        text += RiverNumberText(Filtered[n][s][t]) + RiverNumberText(Suspended[n][s][t]) +
                RiverNumberText(BedSediment[n][s][t]) + RiverNumberText(Fish[n][s][t]) +
                RiverNumberText(Treated[n][s][t]) + EOL;
  return text;
}

std::string RiverEvalorText(const RiverEvalorRunRecord& Run) {
  // A pathway is written when at least one used habit in any section takes it. A pathway that no
  // habit uses is left out of the text entirely.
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
  // The reader treats any first word other than "screening" as dynamic.
  std::string text = std::string(Run.IsScreening ? "screening" : "dynamic") + EOL;
  text += flag(beta) + flag(gamma) + flag(fish) + flag(water) + EOL;
  text += std::to_string(Run.Habits.size()) + EOL;
  text += idLine(Run.NuclideIDs);
  if (!Run.IsScreening) {
    text += std::to_string(Run.OutputTimes.size()) + " ";
    for (int t : Run.OutputTimes) text += std::to_string(t) + " ";
    text += EOL;
  }
  // Each entry ties a pathway's flag to its two result arrays and to the habit field that decides
  // whether a section and age take it.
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
      // A screening pathway gives one line per nuclide with its three age values.
      for (std::size_t k = 0; k < n; ++k)
        text += doseText(p.screening[k][0]) + doseText(p.screening[k][1]) + doseText(p.screening[k][2]) + EOL;
      continue;
    }
    // Each section is assumed to hold three age habits. The lines run by section, then age, then
    // nuclide, with one value per output time on each line.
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
  WorkText text(Path);
  // Returns false only when the file cannot be opened. Damaged content is left to the token
  // reader.
  if (!text.file) return false;
  auto& in = text.in;
  ReadCountedIds(in, IDs);
  const std::size_t n = IDs.size();
  in.requireRoomFor({n, 4});  // four media per nuclide
  // Each medium is sized to the nuclide count first, then filled in the writer's order: four
  // values per nuclide line.
  for (TDoubleArray* medium : {&Unfiltered, &Filtered, &BedSediment, &Fish}) medium->assign(n, 0);
  for (std::size_t k = 0; k < n; ++k)
    for (TDoubleArray* medium : {&Unfiltered, &Filtered, &BedSediment, &Fish}) (*medium)[k] = in.realValue();
  // Anything left after the expected values marks the text as damaged.
  in.requireEnd();
  return true;
}

bool ReadRiverDynamicText(const std::string& Path, TIntArray& IDs, TIntArray& OutputTimes, int& SectionCount,
                          TThreeDimDynArray& Filtered, TThreeDimDynArray& Suspended,
                          TThreeDimDynArray& BedSediment, TThreeDimDynArray& Fish,
                          TThreeDimDynArray& Treated) {
  WorkText text(Path);
  if (!text.file) return false;
  auto& in = text.in;
  ReadCountedIds(in, IDs);
  ReadCountedIds(in, OutputTimes);
  // The section count comes from the text itself, not from the database.
  SectionCount = countOf(in);
  const std::size_t n = IDs.size(), t = OutputTimes.size(), s = static_cast<std::size_t>(SectionCount);
  // Five media of [nuclide][section][time], written one line per nuclide, time and section.
  in.requireRoomFor({5, n, s, t});
  const std::array<TThreeDimDynArray*, 5> media = {&Filtered, &Suspended, &BedSediment, &Fish, &Treated};
  // All five media are shaped [nuclide][section][time] before any value is read, so even an empty
  // run yields arrays of the right shape.
  for (auto* medium : media) Tokens::ShapeNested(*medium, {n, s, t});
  if (s > 0)  // without sections there are no lines to step through
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t j = 0; j < t; ++j)
        for (std::size_t i = 0; i < s; ++i)
          for (auto* medium : media) (*medium)[k][i][j] = in.realValue();
  in.requireEnd();
  return true;
}

bool ReadRiverEvalorText(const std::string& Path, RiverEvalorResults& Text) {
  WorkText text(Path);
  if (!text.file) return false;
  auto& in = text.in;
  Text = RiverEvalorResults{};
  // Any first word other than "screening" is taken as a dynamic run, matching how the writer emits
  // only these two words.
  Text.IsScreening = in.word() == "screening";
  bool* flags[] = {&Text.Beta, &Text.Gamma, &Text.Fish, &Text.Water};
  // Only the integer 1 switches a pathway on. Any other value, including 0, leaves it off.
  for (bool* flag : flags) *flag = in.integer() == 1;
  Text.SectionCount = countOf(in);
  // An assessment has a river section at least, and the viewer shows the sections the text has: without
  // one, its tables would be empty and its times out of range.
  if (Text.SectionCount == 0) throw DamagedResultText("it has no river sections.");
  ReadCountedIds(in, Text.NuclideIDs);
  // Screening texts have no times line, so t stays zero for them.
  if (!Text.IsScreening) ReadCountedIds(in, Text.OutputTimes);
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
  // Each pathway in use holds [nuclide][3 ages] (screening) or [section][3 ages][nuclide][time].
  const std::size_t pathways = std::size_t{Text.Beta} + Text.Gamma + Text.Fish + Text.Water;
  // The expected sizes are declared before any array is shaped from the counts read off the file.
  if (Text.IsScreening) {
    in.requireRoomFor({pathways, n, 3});
    in.requireTable({s, n});  // the viewer's table of sections by nuclides
  } else
    in.requireRoomFor({pathways, s, 3, n, t});
  for (auto& target : targets) {
    if (!target.on) continue;
    if (Text.IsScreening) {
      // Pathways that are off keep the empty arrays of the freshly reset result.
      Tokens::ShapeNested(target.screening, {n, 3});
      for (auto& row : target.screening)
        for (double& v : row) v = in.realValue();
      continue;
    }
    // Values fill [section][age][nuclide][time] in the writer's line order, so -1 placeholders
    // land where unused habits were.
    Tokens::ShapeNested(target.dynamic, {s, 3, n, t});
    for (auto& bySlot : target.dynamic)
      for (auto& byNuclide : bySlot)
        for (auto& byTime : byNuclide)
          for (double& v : byTime) v = in.realValue();
  }
  in.requireEnd();
  return true;
}

}  // namespace velta::db
