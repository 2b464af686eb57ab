// Debug listings of the individual and collective dose steps.
#include "dose_listings.h"

#include <fstream>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "coll_assessment.h"
#include "installation_paths.h"
#include "number_format.h"
#include "program_state.h"
#include "user_messages.h"

namespace velta::atmos {
namespace {

// Each line ends in CR LF, and the file is opened in binary mode, so the pair is written unchanged
// on any platform.
constexpr const char* LINE_END = "\r\n";

// One line of count values.
void line(std::string& out, int count, const std::function<double(int)>& value) {
  // Each value is followed by two blanks, so a line always ends in two blanks before its line end;
  // a count of 0 gives a line with only the line end.
  for (int p = 0; p < count; ++p) out += format::formatPattern(value(p), "0.00E+0") + "  ";
  out += LINE_END;
}

void heading(std::string& out, const char* title, bool first) {
  // Every heading but the first gets an extra line end in front of it, which leaves a blank line
  // between sections.
  if (!first) out += LINE_END;
  out += title;
  out += LINE_END;
}

// Writes the text over an earlier listing; the problem, or empty.
std::string writeListing(const std::filesystem::path& folder, const char* name,
                         const std::function<void(std::string&)>& fill) {
  const std::filesystem::path file = folder / name;
  const std::string problem = "The debug listing \"" + file.string() + "\" could not be written.";
  std::string text;
  // The whole text is built in memory before the file is opened, so a failed lookup returns before
  // an earlier listing is truncated.
  try {
    fill(text);
  } catch (const std::out_of_range&) {  // a table shorter than its counts: nothing half-written
    return problem;
  }
  std::error_code error;
  // A folder that cannot be created is not reported here; the stream then fails to open and the
  // check below gives the problem.
  std::filesystem::create_directories(folder, error);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  // The stream state after close covers both a file that could not be opened and a write that
  // failed.
  return out ? std::string() : problem;
}

void warn(const std::string& problem) {
  if (!problem.empty()) ui::userMessages().showWarning(QString::fromStdString(problem));
}

}  // namespace

std::string DebugIndiDoseData(const std::filesystem::path& Folder, const TIndiDoses& Doses, int ntim, int No_Rec,
                              int npath, int npathf) {
  return writeListing(Folder, "atmos_assesind_res.txt", [&](std::string& out) {
    // [s][a][entry][p][t][r], the lines running over slot, age group, entry, receptor and time.
    const auto sixDim = [&](const TSixDimDynArray& table, int pathways) {
      // Slots, age groups and entries follow the table's own sizes, while receptors and times come
      // from No_Rec and ntim; for example, 2 slots, 1 age group, 3 entries, No_Rec 2 and ntim 4
      // give 48 lines per section.
      for (const auto& slot : table)
        for (const auto& age : slot)
          for (const auto& entry : age)
            for (int r = 0; r < No_Rec; ++r)
              for (int t = 0; t < ntim; ++t) line(out, pathways, [&](int p) { return entry.at(p).at(t).at(r); });
    };
    heading(out, "Main results:", true);
    sixDim(Doses.Doses, npath + npathf);
    heading(out, "Virev daughters:", false);
    sixDim(Doses.Doses_P, npath + npathf);
    heading(out, "Agrimo daughters:", false);
    // The food-chain daughter table has only the npathf food pathways, so its lines are shorter
    // than those of the two sections above.
    sixDim(Doses.Doses_F, npathf);
    heading(out, "Aerol daughters:", false);
    // The resuspension daughter table has no pathway level ([s][a][entry][t][r]), so each of its
    // lines holds one value.
    for (const auto& slot : Doses.Doses_R)
      for (const auto& age : slot)
        for (const auto& entry : age)
          for (int r = 0; r < No_Rec; ++r)
            for (int t = 0; t < ntim; ++t) line(out, 1, [&](int) { return entry.at(t).at(r); });
  });
}

std::string DebugCollDoseData(const std::filesystem::path& Folder, const TAtmosCollCalculation& Calc, int nband,
                              int ntim, int npath, int npathf) {
  return writeListing(Folder, "atmos_assescol_res.txt", [&](std::string& out) {
    // [entry][p][b][t], the lines running over entry, band and time.
    const auto fourDim = [&](const TFourDimDynArray& table, int pathways) {
      // Entries follow the table's size, while bands and times come from nband and ntim, so a
      // table with fewer bands or times throws and nothing is written.
      for (const auto& entry : table)
        for (int b = 0; b < nband; ++b)
          for (int t = 0; t < ntim; ++t) line(out, pathways, [&](int p) { return entry.at(p).at(b).at(t); });
    };
    heading(out, "Main results:", true);
    fourDim(Calc.calcTDoses, npath + npathf);
    heading(out, "Virev daughters:", false);
    fourDim(Calc.calcTDosesDpl, npath + npathf);
    heading(out, "Agrimo daughters:", false);
    fourDim(Calc.calcTDosesDfm, npathf);
    heading(out, "Aerol daughters:", false);
    // calcTDosesDre is [entry][b][t], with one value per line.
    for (const auto& entry : Calc.calcTDosesDre)
      for (int b = 0; b < nband; ++b)
        for (int t = 0; t < ntim; ++t) line(out, 1, [&](int) { return entry.at(b).at(t); });
  });
}

void WriteIndiDoseListing(const TIndiDoses& Doses, int ntim, int No_Rec, int npath, int npathf) {
  // The folder is looked up and the listing built only when the switch is on; a write problem only
  // becomes a warning, so the dose step goes on.
  if (DebugResultFiles) warn(DebugIndiDoseData(debugFolder("atmos"), Doses, ntim, No_Rec, npath, npathf));
}

void WriteCollDoseListing(const TAtmosCollCalculation& Calc, int nband, int ntim, int npath, int npathf) {
  if (DebugResultFiles) warn(DebugCollDoseData(debugFolder("atmos"), Calc, nband, ntim, npath, npathf));
}

}  // namespace velta::atmos
