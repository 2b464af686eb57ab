// Re-opening a stored atmospheric assessment.
#include "restore_assessment.h"

#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>

#include "missing_value.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/catalogue.h"
#include "velta_db/run_lists.h"

namespace velta::atmos {
namespace {

constexpr const char* PLUME_MODEL = "Virev model";
// Result column headings that count as foods: RestoreIndiPathways adds "Ingestion" when one of
// these columns holds a non-zero dose.
constexpr const char* FOODS[] = {"Cow meat",   "Cow milk",    "Cow milk products", "Cow liver",
                                 "Sheep meat", "Sheep liver", "Green vegetables",  "Root vegetables",
                                 "Grain",      "Fruit"};
// The database numbers the age groups Infant 1, Child 2, Adult 3; the habits hold Adult, Child, Infant.
constexpr int AGE_GROUPS = 3;

// Case-insensitive whole-string comparison done through QString; b is read as Latin-1.
bool sameText(const std::string& a, const char* b) {
  return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Reads the stored run's header and succeeds only when the read works and its TypeID equals the
// endpoint asked for; on failure only Problem is written, so the caller can return before touching
// the assessment.
bool isStoredType(int Assessment_ID, int EndPoint, const char* kind, std::string& Problem) {
  TAssessment run;
  if (db::GetAssessment(Assessment_ID, run) && run.TypeID == EndPoint) return true;
  Problem = "The stored run " + std::to_string(Assessment_ID) + " is not an " + kind +
            " assessment of this type and cannot be opened as one.";
  return false;
}

// The stored times, ascending; a failed read leaves none.
TIntArray storedTimes(int Assessment_ID) {
  TIntArray times;
  // A failed read may have filled part of the array, so it is cleared to give "none" rather than a
  // partial list.
  if (!db::ReadRunOutputTimes(Assessment_ID, times)) times.clear();
  // Ascending order makes front() the earliest time, which RestoreIndiPathways reads doses at.
  std::sort(times.begin(), times.end());
  return times;
}

// Constant assessments always give 1. Variable ones give the stored count, 1 when the read fails,
// and never less than 1, so a stored 0 becomes 1.
int storedYears(int Assessment_ID, bool variable) {
  int years = 1;
  if (variable && !db::GetYearsOfDischarge(Assessment_ID, years)) years = 1;
  return std::max(1, years);
}

// The locations of a set reduced to its first, then as many added as there are stored ones.
void resizeTo(TPolarLocations& Set, std::size_t Count) {
  while (Set.Count() > 1) Set.Delete(Set.Count() - 1);
  while (static_cast<std::size_t>(Set.Count()) < std::max<std::size_t>(Count, 1)) Set.Add();
}

// One stack discharging nothing, the site and the stored runs (each also a model of Pathways when
// given), then the stored output times. Runs are chosen while no stack discharges anything, so no choice
// asks to drop discharges.
void restoreRuns(int Assessment_ID, TStacks& Stacks, const std::string& Site, const TModelSummaries& Runs,
                 TAtmosPathways* Pathways, TIntArray& Times) {
  // Stacks beyond the first are dropped here; callers regrow them after the runs are chosen.
  resizeTo(Stacks, 1);
  Stacks.GetDischargeObject(0).Clear();
  Stacks.SetSite(Site);
  for (const auto& run : Runs) {
    // A stored Terrad-from-file run lands in the "Terrad model" slot; SetModelID ignores a type
    // the stacks do not list.
    const std::string type = SupportingModelType(run.ModelType);
    Stacks.SetModelID(type, run.ID);
    if (Pathways != nullptr) Pathways->AddModel(type);
  }
  // The times are replaced only when the store gives some; an empty or failed read leaves Times as
  // it was.
  if (const TIntArray times = storedTimes(Assessment_ID); !times.empty()) Times = times;
}

// What a collective assessment stores of its inputs.
struct CollInputs {
  // Filled by one ReadAtmosCollInputs call; metId stays -1 until a read sets it.
  std::string site, metDescription, grid;
  TModelSummaries runs;
  int metId = -1, height = 0;
  TDischarges discharges;
  THabitRecord occupancy;
};

// Shared by RestoreCollSupportingModels and RestorePopulations; each call reads the whole stored
// set again.
bool readCollInputs(int Assessment_ID, CollInputs& in) {
  return db::ReadAtmosCollInputs(Assessment_ID, in.site, in.runs, in.metId, in.metDescription, in.height,
                                 in.grid, in.discharges, in.occupancy);
}

void restoreHabits(THabitData& h, int Receptor, const TAtmosHabitRecords& Habits,
                   const TDoubleArray& Inhalation, const TStringArray& FoodNames) {
  // a walks the habit ages Adult, Child, Infant, capped by both AGE_GROUPS and the ages h holds.
  for (int a = 0; a < std::min(AGE_GROUPS, h.AgeCount()); ++a) {
    // The order is reversed: a = 0 (Adult) reads stored 2, and a = 2 (Infant) reads stored 0.
    const std::size_t stored = static_cast<std::size_t>(AGE_GROUPS - 1 - a);  // age id 3 - a
    // The inhalation rate is set even when this age has no habit record for the receptor.
    if (stored < Inhalation.size()) h.SetInhalationRate(a, Inhalation[stored]);
    // With no record for this age or receptor, the foods, occupancy and used flag keep whatever h
    // already holds.
    if (stored >= Habits.size() || static_cast<std::size_t>(Receptor) >= Habits[stored].size()) continue;
    const THabitRecord& record = Habits[stored][Receptor];
    // Foods are matched by name, not position: stored food k is written to every food of h with
    // the same name. Names h lacks are skipped.
    for (std::size_t k = 0; k < FoodNames.size() && k < record.IngestionData.size(); ++k)
      for (int f = 0; f < h.FoodCount(); ++f)
        if (h.GetFood(f) == FoodNames[k]) {
          const TIngRecord& food = record.IngestionData[k];
          h.SetIngRate(Receptor, a, f, food.Rate);
          h.SetIngRateType(Receptor, a, f, food.Rate_Type);
          h.SetRateFraction(Receptor, a, f, food.Local_Fraction);
          h.SetIngestedFlag(Receptor, a, f, food.Include);
        }
    // The seven values go in this order because SetOccupancyData addresses them by position i.
    const double values[OCCUPANCY_VALUES] = {
        record.CG,      record.DG,      record.TimeAtX, record.FractionIndoors,
        record.CldBeta, record.DepBeta, record.LocInh};
    for (int i = 0; i < OCCUPANCY_VALUES; ++i) h.SetOccupancyData(Receptor, a, i, values[i]);
    h.SetRecordUsed(Receptor, a, record.Is_Used);
  }
}

}  // namespace

// The two file-based deposited-gamma types map to "Terrad model", compared without regard to case.
// Any other string comes back unchanged, case included.
std::string SupportingModelType(const std::string& StoredType) {
  if (sameText(StoredType, "Terrad from concentration file") ||
      sameText(StoredType, "Terrad model from file"))
    return "Terrad model";
  return StoredType;
}

int RunsYearsOfDischarge(const TStacks& Stacks, int NoLimit) {
  int limit = NoLimit;
  // Starts at 1, so the first model slot is never counted. Unchosen runs (id ≤ 0), failed reads
  // and counts below 1 are ignored. For example, runs allowing 5 and 3 years with NoLimit 100 give
  // 3.
  for (int i = 1; i < Stacks.Modelcount(); ++i) {
    const int run = Stacks.ModelIDList()[i];
    int years = 0;
    if (run > 0 && db::GetYearsOfDischarge(run, years) && years >= 1) limit = std::min(limit, years);
  }
  return limit;
}

bool RestoreIndiSupportingModels(int Assessment_ID, TAtmosIndiAssessment& A, std::string& Problem) {
  if (!isStoredType(Assessment_ID, A.EndPoint, "atmospheric individual dose", Problem)) return false;
  std::string site, metDescription;
  TModelSummaries runs;
  TChimneyStacks stacks, receptors;
  int metId = -1;
  TAtmosHabitRecords habits;
  TDoubleArray inhalation;
  TStringArray foods;
  // A failed read also returns before A is changed.
  if (!db::ReadAtmosIndiInputs(Assessment_ID, site, runs, stacks, metId, metDescription, receptors, habits,
                               inhalation, foods)) {
    Problem = "The inputs of the stored assessment could not be read.";
    return false;
  }
  TStacks& s = A.recipeStacks;
  // Runs are chosen while stack 0 has no discharges. The stored discharges are added only
  // afterwards, so SetModelID finds nothing to drop and never prompts.
  restoreRuns(Assessment_ID, s, site, runs, &A.recipePathways, A.recipeTimes);

  resizeTo(s, stacks.size());
  for (std::size_t i = 0; i < stacks.size(); ++i) {
    const int at = static_cast<int>(i);
    s.SetName(at, stacks[i].Name);
    s.SetDistance(at, stacks[i].Distance);
    s.SetBearing(at, stacks[i].Bearing);
    s.SetHeight(at, static_cast<std::int32_t>(std::nearbyint(stacks[i].ReleaseHeight)));  // halves to even
    // AddDischarge trims names and skips a nuclide already present, so a repeated stored nuclide
    // keeps its first rate.
    for (const auto& d : stacks[i].Discharges) s.GetDischargeObject(at).AddDischarge(d.Nuclide, d.Discharge);
  }

  TReceptors& r = A.recipeReceptors;
  resizeTo(r, receptors.size());
  THabitData& h = r.HabitData();
  h.SetFromLoad(true);
  for (std::size_t i = 0; i < receptors.size(); ++i) {
    const int at = static_cast<int>(i);
    r.SetName(at, receptors[i].Name);
    r.SetDistance(at, receptors[i].Distance);
    r.SetBearing(at, receptors[i].Bearing);
    // Each receptor's habits come from column at of every stored age group.
    restoreHabits(h, at, habits, inhalation, foods);
  }
  // The years are set before SetVariableStackArraySize, which runs once the stacks exist.
  A.setYearsDischarge(storedYears(Assessment_ID, A.IsVariable()));
  A.SetVariableStackArraySize();
  // The met ID is set after SetSite has run in restoreRuns, so SetSite's check of Met_ID against
  // the plume run's met files does not apply to it.
  s.SetMetID(metId);
  return true;
}

bool RestoreCollSupportingModels(int Assessment_ID, TAtmosCollAssessment& A, std::string& Problem) {
  if (!isStoredType(Assessment_ID, A.EndPoint, "atmospheric collective dose", Problem)) return false;
  CollInputs in;
  if (!readCollInputs(Assessment_ID, in)) {
    Problem = "The inputs of the stored assessment could not be read.";
    return false;
  }
  TStacks& s = A.recipeStacks;
  // No pathways object is passed, so the runs are not added as pathway models.
  restoreRuns(Assessment_ID, s, in.site, in.runs, nullptr, A.recipeTimes);
  // Only the first stack's height is restored; its name, distance and bearing stay as the new
  // recipe made them.
  s.SetHeight(0, in.height);
  A.setYearsDischarge(storedYears(Assessment_ID, A.IsVariable()));
  A.SetVariableStackArraySize();
  // Every stored discharge goes to stack 0.
  for (const auto& d : in.discharges) s.GetDischargeObject(0).AddDischarge(d.Nuclide, d.Discharge);
  const THabitRecord& occupancy = in.occupancy;

  THabitData& h = A.recipeColReceptor.HabitData();
  for (int a = 0; a < h.AgeCount(); ++a)
    if (h.GetAge(a) == "Adult" && A.recipeColReceptor.Count() > 0) {
      const double values[OCCUPANCY_VALUES] = {
          occupancy.CG,      occupancy.DG,      occupancy.TimeAtX, occupancy.FractionIndoors,
          occupancy.CldBeta, occupancy.DepBeta, occupancy.LocInh};
      for (int i = 0; i < OCCUPANCY_VALUES; ++i) h.SetOccupancyData(0, a, i, values[i]);
    }
  s.SetMetID(in.metId);
  return true;
}

void SetYearlyDischarges(TAtmosDoseInputs& A, const TVariableStackDischarges& Yearly) {
  // Read once for all tabs. This call also refreshes the stacks' allowable-nuclide cache from the
  // chosen runs.
  const TStringArray nuclides = A.recipeStacks.GetAllowableNuclides();
  // Both bounds apply, so stored stacks or years beyond what the recipe holds are dropped, and
  // recipe tabs beyond the stored ones are left alone.
  for (std::size_t s = 0; s < Yearly.size() && s < A.VariableStackDis.size(); ++s)
    for (std::size_t y = 0; y < Yearly[s].size() && y < A.VariableStackDis[s].size(); ++y) {
      auto tab = std::make_unique<TTabDataStorage>(nuclides);
      for (const auto& d : Yearly[s][y]) tab->AddDischarge(d.Nuclide, d.Discharge);
      // The allowable nuclides this tab does not discharge are handed to SyncUnSelected.
      TStringArray offered;
      for (const auto& name : nuclides)
        if (!tab->IsDischarged(name)) offered.push_back(name);
      tab->SyncUnSelected(offered);
      A.VariableStackDis[s][y] = std::move(tab);
    }
}

void RestoreYearlyDischarges(int Assessment_ID, TAtmosDoseInputs& A) {
  TVariableStackDischarges yearly;
  // Constant assessments, and a failed read, leave the tabs unchanged.
  if (A.IsVariable() && db::ReadAtmosVarDischarges(Assessment_ID, yearly)) SetYearlyDischarges(A, yearly);
}

void RestoreIndiPathways(int Assessment_ID, TAtmosIndiAssessment& A) {
  TAtmosPathways& p = A.recipePathways;
  // Every pathway is cleared first, so an early return leaves none selected.
  for (int i = 0; i < p.PathwayCount(); ++i) p.SetPathwaySelected(i, false);
  if (A.recipeTimes.empty() || A.recipeStacks.Count() == 0) return;
  // The temporary directory's path is given to the dose reader as its working path. QTemporaryDir
  // removes the directory when the function returns.
  const QTemporaryDir work;
  TStringArray names;
  for (int r = 0; r < A.recipeReceptors.Count(); ++r)
    for (const char* age : {"Adult", "Child", "Infant"}) {
      TStringArray rows, columns;
      TTwoDimDoubleArray values;
      // Endpoint 41 reads through the variable-discharge viewer query, and every other endpoint
      // through the constant one.
      const auto read = A.EndPoint == 41 ? db::ReadAtmosVarIndiDoseForViewer : db::ReadAtmosIndiDoseForViewer;
      // Doses are read only at the earliest output time and for the first stack. A failed read
      // skips that receptor and age.
      if (!read(Assessment_ID, rows, columns, A.recipeTimes.front(), age, A.recipeReceptors.GetName(r),
                A.recipeStacks.GetName(0), values, work.path().toStdString()))
        continue;
      for (std::size_t c = 0; c < columns.size(); ++c) {
        // Every column heading is collected, whether or not its column holds a dose.
        names.push_back(columns[c]);
        const bool food =
            std::any_of(std::begin(FOODS), std::end(FOODS), [&](const char* f) { return columns[c] == f; });
        double total = 0;
        if (food && c < values.size())
          for (const double v : values[c])
            if (!IsMissingValue(v)) total += v;
        // Missing values are skipped in the sum. For example, a food column holding {missing, 0}
        // totals 0 and adds no "Ingestion".
        if (total != 0) names.push_back("Ingestion");
      }
    }
  // A pathway is selected when its name equals any collected name; duplicates in names do no harm.
  for (int i = 0; i < p.PathwayCount(); ++i)
    if (std::find(names.begin(), names.end(), p.GetPathwayName(i)) != names.end())
      p.SetPathwaySelected(i, true);
}

void RestoreFoodDelays(int Assessment_ID, bool Individual, TStringArray& Codes, TDoubleArray& Delays) {
  Codes.clear();
  Delays.clear();
  // The arrays are cleared again after a failed read, so no partial rows are left behind.
  if (!db::ReadAtmosFoodDelays(Assessment_ID, Individual, Codes, Delays)) Codes.clear(), Delays.clear();
}

int RestorePopulations(int Assessment_ID, TAtmosCollAssessment& A) {
  CollInputs in;
  if (!readCollInputs(Assessment_ID, in)) return -1;
  TIntArray ids;
  TStringArray names;
  // The grids are listed for the site currently held by the stacks, not the stored site.
  if (!db::GetPopulationGrids(A.recipeStacks.Site(), ids, names)) return -1;
  int row = -1;
  // There is no break, so when several grids share the stored name, the last one sets both
  // Populations and the returned row. With no match, Populations is left unchanged.
  for (std::size_t i = 0; i < names.size() && i < ids.size(); ++i)
    if (names[i] == in.grid) {
      A.Populations = {TPopulationGridType::Other, ids[i]};
      row = static_cast<int>(i);
    }
  return row;
}

}  // namespace velta::atmos
