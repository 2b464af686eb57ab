// Habits, stacks, meteorological files and dose rows of the atmospheric dose assessment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enumerations.h"
#include "nuclide_records.h"

namespace velta {

// One food of a habit.
struct TIngRecord {
  TIngRateType Rate_Type = TIngRateType::Critical;
  double Rate = 0;
  double Local_Fraction = 0;
  bool Include = false;
  bool operator==(const TIngRecord&) const = default;
};

// Habits of one age group at one receptor (table atmos_amt_occ_loc).
struct THabitRecord {
  double TimeAtX = 0;          // occupancy
  double FractionIndoors = 0;  // time_indoors
  double CG = 0;               // cg_loc_fac
  double DG = 0;               // dg_loc_fac
  double CldBeta = 0;          // cldbeta_LF
  double DepBeta = 0;          // depbeta_LF
  double LocInh = 0;           // inhale_LF
  bool Is_Used = false;
  std::vector<TIngRecord> IngestionData;  // one entry per food
  bool operator==(const THabitRecord&) const = default;
};
using TAtmosHabitRecords = std::vector<std::vector<THabitRecord>>;  // by age group, then receptor

struct TChimneyStack {
  std::int32_t Number = 0;  // stack_number
  std::string Name;
  double Distance = 0;
  double Bearing = 0;
  double ReleaseHeight = 0;
  TDischarges Discharges;
  bool operator==(const TChimneyStack&) const = default;
};
using TChimneyStacks = std::vector<TChimneyStack>;

// A meteorological data file.
struct TMetFile {
  std::int32_t ID = 0;  // met_data_files.met_id
  std::string Scheme;   // met_schemes.name
  std::string Description;
  double StartAngle = 0;
  std::int32_t BlowsInto = 0;
  bool Velta_Default = false;  // user_supplied = 0: delivered with the database
  bool operator==(const TMetFile&) const = default;
};
using TMetFiles = std::vector<TMetFile>;

struct TPopulationGrid {
  TPopulationGridType GridType = TPopulationGridType::UK;
  std::int32_t ID = 0;
  bool operator==(const TPopulationGrid&) const = default;
};

// One row of a dose table as the viewers list it.
struct TEvalorDose {
  std::int32_t DoseNuc = 0;    // the nuclide the row is for
  std::int32_t SourceNuc = 0;  // the discharged nuclide it grew from; -1 for a discharged nuclide
  std::int32_t DoseIdx = 0;    // index within the list DoseType names
  std::string DoseType;        // "discharged", "virev" or "agrimo"
  bool operator==(const TEvalorDose&) const = default;
};
using TEvalorDoses = std::vector<TEvalorDose>;

}  // namespace velta
