// The store of a finished atmospheric collective dose assessment, constant and variable form. Food
// codes, yearly nuclide names and the dose arrays are checked before the first row is written.
#include <stdexcept>

#include "velta_db/atmos_queries.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/nuclide_queries.h"

namespace velta::db {
namespace {

// The age group whose habits stand for the collective receptor (Adult).
constexpr int COLLECTIVE_AGE_ID = 3;

// Food codes and the yearly discharge arrays are checked, and the text is written in memory,
// before any row is stored. After that come the text, one collective receptor, its occupancy row,
// and for the variable form the years and the yearly rates.
bool storeColl(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuc, const AtmosCollDoseRecord& Run,
               bool variable) {
  for (const auto& code : Run.FoodCodes) {
    if (code.size() != 3) return false;  // the text gives each code exactly three characters
    query.clear();
    query.add("select count(*) from atmos_food where food_code = :Code");
    query.setParam("Code", code);
    query.open();
    // Each code must match exactly one atmos_food row.
    if (query.asInteger(std::size_t{0}) != 1) return false;
  }
  const std::size_t N = Nuc.Discharged.size();
  struct Yearly {
    int nuclide, stack, year;
    double rate;
  };
  std::vector<Yearly> yearly;
  if (variable) {
    // Both yearly arrays are indexed by discharged nuclide, then stack, then year, and must have
    // one entry per discharged nuclide. A negative number of years is refused.
    if (Run.YearsOfDischarge < 0 || Run.YearlyNuclides.size() != N || Run.YearlyRates.size() != N)
      return false;
    std::vector<const TStringArray*> names;  // each resolved once
    for (const auto& byStack : Run.YearlyNuclides)
      for (const auto& years : byStack) names.push_back(&years);
    const NuclideIdLookup lookup(query, names);
    for (std::size_t n = 0; n < N; ++n) {
      if (Run.YearlyRates[n].size() != Run.YearlyNuclides[n].size()) return false;
      for (std::size_t s = 0; s < Run.YearlyNuclides[n].size(); ++s) {
        if (Run.YearlyRates[n][s].size() != Run.YearlyNuclides[n][s].size()) return false;
        for (std::size_t y = 0; y < Run.YearlyNuclides[n][s].size(); ++y) {
          const auto& name = Run.YearlyNuclides[n][s][y];
          // An empty name skips that year. Stack and year are stored counting from 1, so s = 0 and
          // y = 2 become stack 1 and year 3.
          if (name.empty()) continue;
          const int id = lookup(name);
          if (id == -1) return false;
          yearly.push_back({id, static_cast<int>(s) + 1, static_cast<int>(y) + 1, Run.YearlyRates[n][s][y]});
        }
      }
    }
  }
  CollDoseText text;
  text.RunID = RunID;
  text.TruncationTimes = Run.TruncationTimes;
  text.FoodCodes = Run.FoodCodes;
  text.Bands = Run.Bands;
  text.Nuclides = Nuc;
  text.TotalDoses = Run.TotalDoses;
  text.FirstDaughterDoses = Run.FirstDaughterDoses;
  text.AgrimoDoses = Run.AgrimoDoses;
  text.AerolDoses = Run.AerolDoses;
  std::string written;
  try {
    // Parent and daughter lists must pair up. Any dose array smaller than the lists makes
    // WriteCollDoseText throw, which is caught below, so a bad shape is refused before the first
    // write.
    if (Nuc.VirevParents.size() != Nuc.VirevDaughters.size() ||
        Nuc.AgrimoParents.size() != Nuc.AgrimoDaughters.size() ||
        Nuc.AerolParents.size() != Nuc.AerolDaughters.size())
      return false;
    written = WriteCollDoseText(text);
  } catch (const std::out_of_range&) {
    return false;
  }

  // The result text is the first thing stored.
  if (!StoreTextAsRunOutput(query, RunID, written)) return false;
  query.clear();
  query.add("insert into atmos_amt_receptor (amt_id, receptor_number, name, angle, distance)");
  // A single receptor, number 1, named Collective at angle 0 and distance 0. The occupancy row
  // below refers to it by that number.
  query.add(" values (:Amt_ID, 1, 'Collective', 0, 0)");
  query.setParam("Amt_ID", RunID);
  if (query.execute() != 1) return false;
  const auto& h = Run.Occupancy;
  query.clear();
  query.add(
      "insert into atmos_amt_occ_loc (amt_id, age_id, receptor_number, occupancy, cg_loc_fac, dg_loc_fac,");
  query.add(
      " time_indoors, cldbeta_lf, depbeta_lf, inhale_lf) values (:Amt_ID, :Age, 1, :Occupancy, :CG, :DG,");
  query.add(" :Indoors, :CldBeta, :DepBeta, :Inh)");
  query.setParam("Amt_ID", RunID);
  query.setParam("Age", COLLECTIVE_AGE_ID);
  query.setParam("Occupancy", h.TimeAtX);  // kept as given: a re-opened assessment shows the same value
  query.setParam("CG", h.CG);
  query.setParam("DG", h.DG);
  query.setParam("Indoors", h.FractionIndoors);
  query.setParam("CldBeta", h.CldBeta);
  query.setParam("DepBeta", h.DepBeta);
  query.setParam("Inh", h.LocInh);
  if (query.execute() != 1) return false;
  // The constant form ends here.
  if (!variable) return true;

  query.clear();
  query.add("update atmos_amt set years_discharge = :Years where amt_id = :Amt_ID");
  query.setParam("Years", Run.YearsOfDischarge);
  query.setParam("Amt_ID", RunID);
  // The update must match exactly one atmos_amt row, so the run row must already exist.
  if (query.execute() != 1) return false;
  for (const auto& row : yearly) {
    query.clear();
    query.add("insert into amt_variable_discharges (amt_id, nuclide_id, stack_number, year_number,");
    query.add(" discharge_rate) values (:Amt_ID, :Nuclide, :Stack, :Year, :Rate)");
    query.setParam("Amt_ID", RunID);
    query.setParam("Nuclide", row.nuclide);
    query.setParam("Stack", row.stack);
    query.setParam("Year", row.year);
    query.setParam("Rate", row.rate);
    if (query.execute() != 1) return false;
  }
  return true;
}

}  // namespace

// The constant form: yearly arrays are neither checked nor written.
bool StoreAtmosCollDoseInternal(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuclides,
                                const AtmosCollDoseRecord& Run) {
  return storeColl(query, RunID, Nuclides, Run, false);
}

// The variable form: yearly arrays are checked before anything is written, and the years and
// yearly rates are stored after the occupancy row.
bool StoreAtmosVarCollDoseInternal(VeltaQuery& query, int RunID, const AtmosNuclideIds& Nuclides,
                                   const AtmosCollDoseRecord& Run) {
  return storeColl(query, RunID, Nuclides, Run, true);
}

}  // namespace velta::db
