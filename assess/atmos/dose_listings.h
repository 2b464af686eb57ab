// The debug listings of the dose steps: every value of the four dose tables, in "0.00E+0" each followed by
// two blanks, lines ending in CR LF, under the headings "Main results:", "Virev daughters:", "Agrimo
// daughters:" and "Aerol daughters:". Written into Folder (created when missing) over an earlier listing.
// A listing only shows what was computed, so one that cannot be written must not stop the calculation:
// each writer gives the problem (empty when written) for its caller to show as a warning.
#pragma once

#include <filesystem>
#include <string>

#include "indi_dose_binding.h"

namespace velta::atmos {

struct TAtmosCollCalculation;

// "atmos_assesind_res.txt": one line per stack slot, age group, entry, receptor and time (outermost
// first) with the values of every pathway (npath + npathf values, npathf for the food-chain daughters,
// one for the resuspension daughters).
std::string DebugIndiDoseData(const std::filesystem::path& Folder, const TIndiDoses& Doses, int ntim, int No_Rec,
                              int npath, int npathf);

// "atmos_assescol_res.txt": one line per entry, band and time (outermost first), likewise; ntim the times
// of the tables listed.
std::string DebugCollDoseData(const std::filesystem::path& Folder, const TAtmosCollCalculation& Calc, int nband,
                              int ntim, int npath, int npathf);

// Writes the listing of a finished step when the debug-result-files switch is on, into the run folder of
// the atmospheric assessments, and shows a warning when it could not be written.
void WriteIndiDoseListing(const TIndiDoses& Doses, int ntim, int No_Rec, int npath, int npathf);
void WriteCollDoseListing(const TAtmosCollCalculation& Calc, int nband, int ntim, int npath, int npathf);

}  // namespace velta::atmos
