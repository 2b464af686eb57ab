// Pathway doses of the marine individual and collective assessments, and their Saves.
#include "marine_dose_calc.h"

#include <algorithm>
#include <cmath>

#include "missing_value.h"
#include "velta_db/marine_dose_interface.h"
#include "velta_db/message_list.h"
#include "velta_db/run_lists_queries.h"
#include "velta_db/run_type_queries.h"

namespace velta::marine {

namespace {

constexpr double HOURS_PER_YEAR = 8760;
constexpr double MICRO = 1e6;  // [uSv/Sv]

bool isFood(const std::string& name) {
  return name == "fish" || name == "crustaceans" || name == "molluscs";
}

// The stored form of a result. A container that carries an error would read -2 for every value, which
// the viewer and the totals would take as a dose: its values are stored missing (-1) instead, and its
// reasons are shown once.
db::MarineDoseValues storable(const TContamination& dose, TStringArray& messages) {
  auto values = dose.StoreValues();
  if (!dose.Error()) return values;
  for (const auto& text : dose.OwnErrors()) db::AddMessageOnce(text, messages);
  for (auto& v : values) {
    v.Value = -1;
    for (double& d : v.DaughterValues) d = -1;
  }
  return values;
}

db::MarineDoseSeries storable(const T1DContam& series, TStringArray& messages) {
  db::MarineDoseSeries out;
  for (const auto& dose : series) out.push_back(storable(dose, messages));
  return out;
}

// The environment model's arrays hold the yearly-scaled activities while a variable Save runs, and the
// stored ones again afterwards, however the Save ends.
class VariableScaling {
 public:
  VariableScaling(TMarineEnvModel& env, const TVariableDischarges& discharges, bool active)
      : env_(env), active_(active) {
    if (active_) env_.VariableDischargeScaling(discharges);
  }
  ~VariableScaling() {
    if (active_) env_.GetOriginalActivities();
  }

 private:
  TMarineEnvModel& env_;
  bool active_;
};

double yearRate(const TDischarges& year, const std::string& nuclide) {
  for (const auto& d : year)
    if (d.Nuclide == nuclide) return d.Discharge;
  return 0;
}

void blankDose(MarineDoseContext& c, TContamination& result, const TContamination& discharge) {
  result.Initialise(&discharge);
  result.AddDaughters(c.EnviroData.DecayChain);
  result.Blank();
}

// A collective pathway part that failed: its reasons stay with the result, which holds every chain
// member of the discharge as missing, so that nothing of it is stored or shown as a dose.
void missingDose(MarineDoseContext& c, TContamination& result, const TContamination& discharge) {
  const TStringArray reasons = result.OwnErrors();
  blankDose(c, result, discharge);
  for (const auto& reason : reasons) result.NewError(reason);
}

// The sum starts at a zero dose for every chain member, so that compartments left out leave it whole.
void zeroDose(MarineDoseContext& c, TContamination& result, const TContamination& discharge) {
  result.Initialise(&discharge);
  result.AddDaughters(c.EnviroData.DecayChain);
  result.Times(0);
}

void collectiveIngestionDose(MarineDoseContext& c, TContamination& result, const std::string& food,
                             TContamination& discharge, const TMarineHabits& habits, int time) {
  zeroDose(c, result, discharge);
  bool anyCatch = false;
  for (int comp = 0; comp < c.EnviroData.NumComps(); ++comp) {
    const std::string name = c.EnviroData.NameofComp(comp);
    // A compartment without catch data for the country is left out (FoodOrigin has warned once).
    const double tonnes = habits.FoodOrigin(food, name);  // [t/y]
    if (IsMissingValue(tonnes)) continue;
    anyCatch = true;
    TContamination part(&c.Messages);
    bool ok = c.EnviroData.ActConcIn(food, time, name, part, discharge);
    if (ok) ok = part.ActivityToDose(c.reference(), "Adult", "Ingestion");
    part.Times(1000);  // [kg/t]
    part.Times(tonnes);
    result.Add(&part);
    if (!ok || part.Error()) {
      result.NewError("Error Calculating ingestion doses");
      return;
    }
  }
  if (!anyCatch) result.Blank();  // no catch anywhere: the dose is missing, not zero
}

void beachSedimentGammaDose(MarineDoseContext& c, TContamination& result, int time, TContamination& discharge,
                            const TMarineHabits& habits) {
  bool anyCoast = false;
  for (int comp = 0; comp < c.EnviroData.NumComps(); ++comp) {
    const std::string name = c.EnviroData.NameofComp(comp);
    const double coast = habits.CoastLength(name);  // [m]
    if (coast <= 0) continue;
    // A compartment without beach occupancy is left out (HoursPerYearPerMetre has warned once).
    const double occupancy = habits.HoursPerYearPerMetre(name);  // [h/y/m]
    if (IsMissingValue(occupancy)) continue;
    if (!anyCoast) zeroDose(c, result, discharge);
    anyCoast = true;
    TContamination part(&c.Messages);
    bool ok = c.EnviroData.ActConcIn("bed sediment", time, name, part, discharge);
    part.Times(8.95752e-6);
    if (ok) ok = part.TimesGammaMev(c.reference());
    part.Times(occupancy);
    part.Times(coast);
    part.Times(1e-7);
    result.Add(&part);
    if (!ok || part.Error()) {
      result.NewError("Error calculating beach doses");
      return;
    }
  }
  // No coast in the country: a zero dose for every chain member of the discharge.
  if (!anyCoast) zeroDose(c, result, discharge);
}

void globalCirculationDose(TContamination& result, int time, const TContamination& discharge,
                           const std::string& country, const TVariableDischarges* variable) {
  result.Initialise(&discharge);
  for (int i = 0; i < result.ParentCount(); ++i) {
    const std::string nuclide = result.GetParents(i);
    for (int d = 0; d < result.GetNumsDaughs(i); ++d)
      result.SetDaughterConc(nuclide, result.GetDaughters(i, d), 0);
    double dose = 0;
    if (variable == nullptr) {
      if (!db::GetMarineGlobalDose(dose, country, nuclide, discharge.GetConc(nuclide), time)) {
        result.NewError("Error calculating global circulation dose");
        return;
      }
    } else {
      // Year y's discharge has been circulating for (time - y) years at the output time.
      for (int y = 0; y < static_cast<int>(variable->size()) && y < time; ++y) {
        double part = 0;
        if (!db::GetMarineGlobalDose(part, country, nuclide,
                                     yearRate((*variable)[static_cast<std::size_t>(y)], nuclide), time - y)) {
          result.NewError("Error calculating global circulation dose");
          return;
        }
        dose += part;
      }
    }
    result.SetConc(nuclide, dose);
  }
}

}  // namespace

const db::ReferenceSnapshot& MarineDoseContext::reference() {
  if (!Reference) {
    TStringArray members;
    for (const auto& chain : EnviroData.DecayChain)
      for (const auto& member : chain) members.push_back(memberName(member).first);
    Reference = db::ReferenceSnapshot::read(members);
  }
  return *Reference;
}

// ---- Individual ----------------------------------------------------------------------------------------

std::optional<TContamination> IngestionDose(MarineDoseContext& c, const TIngestionPathway& Path,
                                            const std::string& Compartment, double Fraction, int Time,
                                            TContamination& Dis) {
  TContamination dose(&c.Messages);
  if (!c.EnviroData.ActConcIn(Path.Food, Time, Compartment, dose, Dis)) return std::nullopt;
  dose.Times(Path.Ingestion_Rate * Fraction);  // [Bq/kg] x [kg/y]
  dose.Times(MICRO);
  if (!dose.ActivityToDose(c.reference(), Path.Age, "Ingestion"))
    dose.NewError("Error calculating ingestion dose");
  return dose;
}

std::optional<TContamination> ExternalDose(MarineDoseContext& c, const std::string& Name,
                                           const std::string& Age, const std::string& Compartment,
                                           double Hours, int Time, TContamination& Dis) {
  (void)Age;  // the external factors do not depend on the age group
  static const char* names[] = {"External beta from beaches", "External gamma from beaches",
                                "External gamma from fishing equipment",
                                "External beta from fishing equipment"};
  if (std::find(std::begin(names), std::end(names), Name) == std::end(names)) return std::nullopt;
  TContamination dose(&c.Messages);
  if (!c.EnviroData.ActConcIn("bed sediment", Time, Compartment, dose, Dis)) return std::nullopt;
  if (Name == names[0]) {
    dose.Times(6.5);
    dose.Times(Hours * 0.01 / HOURS_PER_YEAR);
    dose.Times(MICRO);
    dose.TimesSkinDoseF(c.reference());
  } else if (Name == names[1]) {
    dose.Times(8.95752e-5);
    dose.Times(Hours);
    dose.TimesGammaMev(c.reference());
  } else if (Name == names[2]) {
    dose.Times(8.95752e-7);
    dose.Times(Hours);
    dose.TimesGammaMev(c.reference());
  } else {
    dose.Times(0.000288);
    dose.TimesFFG(c.reference());
    dose.Times(0.01);
    dose.Times(Hours);
    dose.TimesBetaMev(c.reference());
  }
  return dose;
}

TContamination SeaSprayDose(MarineDoseContext& c, const TSeasprayPathway& Path, int Time,
                            TContamination& Dis) {
  TContamination dose(&c.Messages);
  bool ok = c.EnviroData.ActConcIn("unfiltered water", Time, Path.Location, dose, Dis);
  dose.Times(1000);  // [l/m3]
  dose.Times(Path.InhalationRate);
  dose.ActivityToDose(c.reference(), Path.Age, "Inhalation");
  dose.Times(Path.ExposureTime / HOURS_PER_YEAR);
  dose.Times(MICRO);
  ok = dose.TimesMarineSprayEmpiricConvFac(c.reference(), Path.InLandDistance) && ok;
  if (!ok) dose.NewError("Error calculation seaspray");
  return dose;
}

namespace {
template <typename Part>
T1DContam localPlusRegional(MarineDoseContext& c, const TIntArray& Times, Part part) {
  T1DContam result;
  for (int t : Times) {
    auto local = part(true, t);
    auto regional = part(false, t);
    if (!local || !regional) break;
    TContamination sum(&c.Messages);
    sum.Initialise(&*local);
    sum.Add(&*regional);
    result.push_back(std::move(sum));
  }
  return result;
}
}  // namespace

T1DContam CalculateDose(MarineDoseContext& c, const TIngestionPathway& Path, const TIntArray& Times,
                        TContamination& Dis, const std::string& Location, const std::string& Region) {
  return localPlusRegional(c, Times, [&](bool local, int t) {
    return IngestionDose(c, Path, local ? Location : Region,
                         local ? Path.LocalFraction : Path.RegionalFraction, t, Dis);
  });
}

T1DContam CalculateDose(MarineDoseContext& c, const TExternalPathway& Path, const TIntArray& Times,
                        TContamination& Dis, const std::string& Location, const std::string& Region) {
  return localPlusRegional(c, Times, [&](bool local, int t) {
    return ExternalDose(c, Path.Name, Path.Age, local ? Location : Region,
                        local ? Path.TimeLocal : Path.TimeRegional, t, Dis);
  });
}

T1DContam CalculateDose(MarineDoseContext& c, const TSeasprayPathway& Path, const TIntArray& Times,
                        TContamination& Dis) {
  T1DContam result;
  for (int t : Times) result.push_back(SeaSprayDose(c, Path, t, Dis));
  return result;
}

// ---- Collective ----------------------------------------------------------------------------------------

TContamination Calculate_dose(MarineDoseContext& c, const std::string& Path, int Time,
                              const TContamination& Discharge, const TMarineHabits& Habits,
                              const TVariableDischarges* Variable) {
  TContamination result(&c.Messages);
  TContamination discharge(&c.Messages);
  discharge.Initialise(&Discharge);
  if (isFood(Path)) {
    if (c.EnviroData.PathDataExists(Path)) {
      collectiveIngestionDose(c, result, Path, discharge, Habits, Time);
      if (result.Error()) missingDose(c, result, discharge);
    } else {
      blankDose(c, result, discharge);
    }
  } else if (Path == "Beach Sediment Gammas") {
    if (c.EnviroData.PathDataExists("bed sediment")) {
      beachSedimentGammaDose(c, result, Time, discharge, Habits);
      if (result.Error()) missingDose(c, result, discharge);
    } else {
      blankDose(c, result, discharge);
    }
  } else if (Path == "Global Circulation") {
    // A failed lookup leaves the discharge rates in the result: they must never be stored as doses.
    globalCirculationDose(result, Time, discharge, Habits.locale(), Variable);
    if (result.Error()) missingDose(c, result, discharge);
  }
  return result;
}

// ---- Saves ---------------------------------------------------------------------------------------------

namespace {
void status(MarineDoseContext& c, const char* caption) {
  if (c.Status) c.Status(caption);
}
void progress(MarineDoseContext& c, int position) {
  if (c.Progress) c.Progress(position);
}
}  // namespace

MarineSaveResult SaveMarineIndividDose(MarineDoseContext& c, MarineIndividInputs Inputs,
                                       const MarineRunNaming& Run) {
  const bool variable = Inputs.TypeName == "Variable Marine Individual Dose";
  c.Reference.reset();  // each Save reads the reference values afresh, once
  c.reference();
  VariableScaling scaling(c.EnviroData, Inputs.VariableDischarges, variable);
  MarineSaveResult result;
  TContamination& dis = Inputs.Discharge;
  dis.AddDaughters(c.EnviroData.DecayChain);
  const std::size_t times = Inputs.Times.size();

  db::MarineIndividDoseRecord record;
  record.Compartment = Inputs.Location;
  record.Times = Inputs.Times;
  // After each pathway: 10 + ceil(0.8 p) with p = 100 k div n, k the pathways done before it.
  const int n = static_cast<int>(Inputs.Ingestion.size() + Inputs.External.size() + Inputs.Seaspray.size());
  int k = 0;
  const auto pathwayDone = [&] {
    const int p = 100 * k++ / std::max(n, 1);
    progress(c, 10 + (4 * p + 4) / 5);
  };
  status(c, "Calculating ingestion doses");
  for (const auto& p : Inputs.Ingestion) {
    const auto doses = CalculateDose(c, p, Inputs.Times, dis, Inputs.Location, Inputs.Region);
    if (doses.size() < times) return {false, -1, "Error calculating ingestion doses"};
    record.IngestionDoses.push_back(storable(doses, c.Messages));
    pathwayDone();
  }
  status(c, "Calculating External doses");
  for (const auto& p : Inputs.External) {
    const auto doses = CalculateDose(c, p, Inputs.Times, dis, Inputs.Location, Inputs.Region);
    if (doses.size() < times) return {false, -1, "Error calculating external exposure"};
    record.ExternalDoses.push_back(storable(doses, c.Messages));
    pathwayDone();
  }
  status(c, "Calculating Inhalation doses");
  for (const auto& p : Inputs.Seaspray) {
    const auto doses = CalculateDose(c, p, Inputs.Times, dis);
    if (doses.size() < times) return {false, -1, "Error calculating sea spray doses"};
    record.SeasprayDoses.push_back(storable(doses, c.Messages));
    pathwayDone();
  }
  record.Discharge = dis.StoreValues();
  record.Ingestion = Inputs.Ingestion;
  record.External = Inputs.External;
  record.Seaspray = Inputs.Seaspray;

  status(c, "Saving to the Database");
  result.Done = db::CreateMarineRunAndStore(
      result.AmtID, Run.Name, Run.Description, Run.Version, Inputs.PelagoRunID, Run.ProjectID,
      Inputs.TypeName, [&](db::VeltaQuery& q, int id) {
        return db::StoreModelLinkInternal(q, id, Inputs.PelagoRunID) &&
               db::StoreOutputTimesInternal(q, Inputs.Times, id) &&
               db::StoreMarineIndividDoseInternal(q, id, record) &&
               (!variable || db::StoreVariableDischargesInternal(q, id, Inputs.VariableDischarges));
      });
  if (!result.Done) result.Error = "Unable to save assessment to the database";
  return result;
}

MarineSaveResult SaveMarineCollectDose(MarineDoseContext& c, MarineCollectInputs Inputs,
                                       const MarineRunNaming& Run) {
  const bool variable = Inputs.TypeName == "Variable Marine Collective Dose";
  c.Reference.reset();  // each Save reads the reference values afresh, once
  c.reference();
  VariableScaling scaling(c.EnviroData, Inputs.VariableDischarges, variable);
  MarineSaveResult result;
  TContamination& dis = Inputs.Discharge;
  dis.AddDaughters(c.EnviroData.DecayChain);

  std::vector<TMarineHabits> habits;
  db::MarineCollectDoseRecord record;
  for (const auto& country : Inputs.Countries) {
    habits.emplace_back(country, Inputs.SiteBeachOccu, Inputs.Site, &c.Messages);
    record.Groups.push_back(country.Name);
  }
  record.Times = Inputs.Times;
  status(c, "Calculating ingestion doses");
  for (const auto& pathway : db::MarineCollectivePathways()) {
    if (pathway == "Beach Sediment Gammas") status(c, "Calculating beach sediment doses");
    if (pathway == "Global Circulation") status(c, "Calculating global circulation doses");
    record.Doses.emplace_back();
    for (const auto& h : habits) {
      record.Doses.back().emplace_back();
      for (int t : Inputs.Times) {
        record.Doses.back().back().push_back(
            storable(Calculate_dose(c, pathway, t, dis, h, variable ? &Inputs.VariableDischarges : nullptr),
                     c.Messages));
        // 25 + 6 p div 7 with p = 100 x (steps before this one) div (T + C T + 5 C T), C countries, T times.
        const int T = static_cast<int>(Inputs.Times.size()), C = static_cast<int>(habits.size());
        const int done =
            static_cast<int>((record.Doses.size() - 1) * C * T + (record.Doses.back().size() - 1) * T +
                             record.Doses.back().back().size() - 1);
        progress(c, 25 + 6 * (100 * done / (T + C * T + 5 * C * T)) / 7);
      }
    }
  }
  record.Discharge = dis.StoreValues();

  bool created = false;
  result.Done = db::CreateMarineRunAndStore(
      result.AmtID, Run.Name, Run.Description, Run.Version, Inputs.PelagoRunID, Run.ProjectID,
      Inputs.TypeName, [&](db::VeltaQuery& q, int id) {
        created = true;
        return db::StoreModelLinkInternal(q, id, Inputs.PelagoRunID) &&
               db::StoreOutputTimesInternal(q, Inputs.Times, id) &&
               db::StoreRunCountriesInternal(q, record.Groups, id) &&
               db::StoreBeachOccupancyInternal(q, id, Inputs.SiteBeachOccu) &&
               db::StoreMarineCollectDoseInternal(q, id, record) &&
               (!variable || db::StoreVariableDischargesInternal(q, id, Inputs.VariableDischarges));
      });
  if (!result.Done)
    result.Error =
        created ? "Error saving doses to the database" : "Unable to save assessment to the database, error";
  return result;
}

}  // namespace velta::marine
