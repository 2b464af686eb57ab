// River models and river dose: nuclides, sections, default rivers, habits and run summaries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velta {

// Element is held by name, not by an element ID, so matching it to element data compares strings.
struct TRiverNuclide {
  std::string Name;
  std::int32_t ID = 0;
  double Discharge = 0;
  std::string Element;
  bool operator==(const TRiverNuclide&) const = default;
};

// One river section (river_default_river_sections or river_amt_sections).
struct TRiverSection {
  double WCV = 0;
  double BSV = 0;
  double SSL = 0;
  double Length = 0;  // len or lrc
  double Depth = 0;
  double Width = 0;
  double SedDepth = 0;  // sed_depth or depth_bed_sed_comp
  bool operator==(const TRiverSection&) const = default;
};
using TRiverSections = std::vector<TRiverSection>;

struct TDefaultRiver {
  std::int32_t ID = 0;
  std::string Name;
  bool IsDefault = false;
  bool operator==(const TDefaultRiver&) const = default;
};
using TDefaultRivers = std::vector<TDefaultRiver>;

// Each rate sits beside its own flag, and the record stores a rate whatever its flag says;
// TRiverHabits indexes these by age group, then river section.
struct TRiverHabit {
  bool IsUsed = false;
  bool ExternalBeta = false;
  bool ExternalGamma = false;
  double Occupancy = 0;
  bool FishIng = false;
  double FishIngRate = 0;
  bool WaterIng = false;
  bool WaterTreated = false;
  bool CanUseTreated = false;
  bool IsSandFilt = false;
  double WaterIngRate = 0;
  bool operator==(const TRiverHabit&) const = default;
};
using TRiverHabits = std::vector<std::vector<TRiverHabit>>;  // by age group, then river section

struct TRiverModelSummary {
  std::int32_t ID = 0;
  std::string Name;
  std::string Description;
  // Date is text here, whereas TModelSummary keeps a TDateTime, so sorting or comparing it orders
  // characters, not dates.
  std::string Date;
  std::string ModelType;
  std::string TreatmentType;
  bool operator==(const TRiverModelSummary&) const = default;
};
using TRiverModelSummaries = std::vector<TRiverModelSummary>;

struct TRivScreenModelChar {
  // TypeModel names the model as text; the numbers beside it are compared exactly by the defaulted
  // equality.
  std::string TypeModel;
  double MeanFlowRate = 0;
  double SSL = 0;
  double Depth = 0;
  double Width = 0;
  double DownstreamDist = 0;
  double DilutionFactor = 0;
  double EffluentFlowRate = 0;
  bool operator==(const TRivScreenModelChar&) const = default;
};

}  // namespace velta
