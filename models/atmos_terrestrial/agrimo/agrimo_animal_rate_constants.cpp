// Rate constants of the cow and sheep models, which sit on the pasture model's compartments 1 to 13:
// the animal grazes the pasture compartments, eats soil, inhales resuspended soil and passes activity
// into meat, liver and (cow) milk.
#include <cmath>
#include <set>

#include "agrimo_rate_constants.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/nuclides.h"

namespace velta::models {
namespace {

constexpr double SECONDS_PER_DAY = 86400.0;

// Animal product positions of the transfer factors (agrimo_animal_products ids 1 to 5, less one).
constexpr std::size_t COW_LIVER = 0, COW_MEAT = 1, COW_MILK = 2, SHEEP_LIVER = 3, SHEEP_MEAT = 4;

struct AnimalContext {
  TAgrimoData& data;
  const TAgrimoAnimalModel& animal;
  const TAgrimoPlantModel& pasture;
  Problems& problems;
};

std::string describe(const AnimalContext& c, std::size_t e) {
  return c.animal.Name + ", " + c.data.GetElementName(static_cast<int>(e));
}

// Parameters the common formulas divide by.
bool commonParametersValid(const AnimalContext& c) {
  const std::size_t before = c.problems.size();
  if (!(c.animal.LifeSpan > 0))
    c.problems.push_back(c.animal.Name + ": the life span must be greater than zero.");
  if (!(c.pasture.DryWeight > 0 && c.pasture.Yield > 0))
    c.problems.push_back(c.animal.Name + ": the pasture's dry weight and yield must be greater than zero.");
  if (!(c.pasture.SoilDensity > 0))
    c.problems.push_back(c.animal.Name + ": the pasture's soil density must be greater than zero.");
  return c.problems.size() == before;
}

// The parametric model of one element: the records of the computed model, or a problem when the
// fractions transferred leave nothing to the loss (sum of at least 1, which would give infinite or
// negative rates).
struct Parametric {
  int gut, meat, liver, milk, lung;  // compartments; milk 0 for the sheep
  double fM, fL, fK;
};

bool parametricRecords(const AnimalContext& c, std::size_t e, const Parametric& m, TAnimalRC& list) {
  const auto& other = c.data.OtherElementDep[e];
  if (!(other[0] > 0) || !(other[1] > 0)) {
    c.problems.push_back(describe(c, e) +
                         ": the biological half-lives in meat and liver must be greater than zero.");
    return false;
  }
  const double ln2 = std::log(2.0);
  const double rMeat = ln2 / (other[0] * 365), rLiver = ln2 / (other[1] * 365);
  const double rLife = 1 / (c.animal.LifeSpan * 365);
  const double fraction = other[2];
  const bool cow = m.milk != 0;
  list = {{m.gut, 1, 1.11}, {m.meat, 1, rMeat}, {m.liver, 1, rLiver}};
  auto stage = [&](int from, double outRate, double fM, double fL, double fK) {
    const double sum = fM * rMeat + fL * rLiver + fK;
    if (sum >= 1) {
      c.problems.push_back(ANIMAL_FRACTIONS_TEXT);
      c.problems.push_back("(" + describe(c, e) + ")");
      return false;
    }
    const double d = 1 - sum;
    list.push_back({from, m.meat, fM * outRate * rMeat / d});
    list.push_back({from, m.liver, fL * outRate * rLiver / d});
    if (cow) list.push_back({from, m.milk, fK * outRate / d});
    return true;
  };
  if (!stage(m.gut, 1.11, m.fM, m.fL, m.fK)) return false;
  list.push_back({m.lung, 1, 1.0});
  if (!stage(m.lung, 1.0, m.fM * fraction, m.fL * fraction, m.fK * fraction)) return false;
  list.push_back({m.gut, m.gut, rLife});
  if (cow) list.push_back({m.milk, m.milk, rLife});
  list.push_back({m.meat, m.meat, rLife});
  list.push_back({m.liver, m.liver, rLife});
  list.push_back({m.lung, m.lung, rLife});
  return true;
}

// Inhalation, grazing and soil ingestion, after the model's own records.
void commonRecords(const AnimalContext& c, std::size_t e, int lung, TAnimalRC& list) {
  const int id = c.data.GetElementID(static_cast<int>(e));
  const auto& a = c.animal;
  const auto& p = c.pasture;
  double inhalation = a.GrazingDens / 1e6 * a.InhRate * p.ResuspensionCoef * 60 * 60 * 24;
  if (db::IsTransuranicElement(id)) inhalation *= 0.63;
  list.push_back({1, lung, inhalation});
  const double grazing = a.GrazingDens * a.PastureWeight / (p.DryWeight / 100 * p.Yield);
  for (int from : {10, 9, 8, 7, 6}) list.push_back({from, 14, grazing});
  const bool caesium = id == CAESIUM_ELEMENT_ID;
  if (caesium) {
    list.push_back({13, 14, grazing});
    list.push_back({12, 14, grazing});
  }
  const double soil = (p.DryWeight / 100 * p.Yield * a.SoilIngest * SECONDS_PER_DAY) /
                      (std::pow(10.0, 7) * p.SoilDensity * 100);
  list.push_back({1, 6, soil});
  list.push_back({11, 13, caesium ? soil : 0.0});
}

// The database model: its rows, then one loss record per distinct source compartment.
TAnimalRC databaseRecords(const AnimalContext& c, const TAnimalRC& rows) {
  TAnimalRC list = rows;
  std::set<int> seen;
  const double rLife = 1 / (c.animal.LifeSpan * 365);
  for (const auto& r : rows)
    if (seen.insert(r.CompFrom).second) list.push_back({r.CompFrom, r.CompFrom, rLife});
  return list;
}

Problems animalRateConstants(TAgrimoData& Data, std::size_t a, std::size_t k, bool cow) {
  Problems problems;
  const auto animal = Data.AnimalModels[a];
  const auto pasture = Data.PlantModels[k];
  AnimalContext c{Data, animal, pasture, problems};
  if (!commonParametersValid(c)) return problems;
  for (std::size_t e = 0; e < static_cast<std::size_t>(Data.ElementTally()); ++e) {
    TAnimalRC rows;
    bool computed = false;
    const bool found =
        db::GetAnimalModelRates(Data.GetElementID(static_cast<int>(e)), animal.Name, rows, computed);
    if (!found && !cow) continue;  // no sheep model for the element: the sheep takes none of it in
    TAnimalRC list;
    if (computed) {
      const auto& tf = Data.AnimalTransFactors[e];
      const Parametric model = cow ? Parametric{14,
                                                18,
                                                19,
                                                17,
                                                21,
                                                animal.MassCarcass * tf[COW_MEAT],
                                                animal.MassLiver * tf[COW_LIVER],
                                                animal.MilkProduction * tf[COW_MILK]}
                                   : Parametric{14,
                                                16,
                                                17,
                                                0,
                                                20,
                                                animal.MassCarcass * tf[SHEEP_MEAT],
                                                animal.MassLiver * tf[SHEEP_LIVER],
                                                0.0};
      if (!parametricRecords(c, e, model, list)) continue;
    } else {
      list = databaseRecords(c, rows);
    }
    commonRecords(c, e, cow ? 21 : 20, list);
    Data.AnimalRC[a][e] = std::move(list);
  }
  return problems;
}

}  // namespace

Problems CowRateConstants(TAgrimoData& Data, std::size_t a, std::size_t k) {
  return animalRateConstants(Data, a, k, true);
}

Problems SheepRateConstants(TAgrimoData& Data, std::size_t a, std::size_t k) {
  return animalRateConstants(Data, a, k, false);
}

}  // namespace velta::models
