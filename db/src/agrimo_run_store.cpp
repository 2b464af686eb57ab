// The store of a finished food-chain run, fixed and variable form.
#include "velta_db/agrimo_queries.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/nuclide_queries.h"
#include "velta_db/run_lists_queries.h"

namespace velta::db {
namespace {

// Intake media ids of the run table, with the animal field each stores.
const struct {
  // The id written as it stands to medium_id; the reader finds these rows back by medium name
  // through agrimo_animal_intake_medium.
  int medium;
  // The animal member whose value is stored as the intake for that medium.
  double TAgrimoAnimalModel::*field;
} RUN_INTAKES[] = {{1, &TAgrimoAnimalModel::PastureWeight},
                   {5, &TAgrimoAnimalModel::SoilIngest},
                   {6, &TAgrimoAnimalModel::InhRate}};

// Indexed by an element's mobility value. storeElements checks the range 0 to 2 before indexing,
// so mobility 2 gives "mobile".
const char* const TRANSLOCATION_TYPES[] = {"immobile", "semi-mobile", "mobile"};

// A write counts as done only when it affects exactly one row. Zero rows, or several, are taken as
// failure and end the store.
bool oneRow(VeltaQuery& query) {
  return query.execute() == 1;
}

// Only entries with IsUsed set are written, and the first failed insert ends the call. hasAnimals
// becomes true only once a used animal has all of its intake rows written.
bool storePlantsAndAnimals(VeltaQuery& query, int runId, const AgrimoRunRecord& r, bool& hasAnimals) {
  for (const auto& p : r.Plants) {
    if (!p.IsUsed) continue;
    query.clear();
    query.add("insert into agrimo_amt_plants (amt_id, plant_id, yield, interception_1, interception_2,");
    query.add(" weathering_hl_1, weathering_hl_2, soil_contamination, soil_depth, preparation, dry_weight,");
    query.add(" resuspension, soil_hl, number_crops, dep_vel, soil_density) values (:Amt, :Plant, :Yield,");
    query.add(" :I1, :I2, :W1, :W2, :SC, :Depth, :Prep, :DW, :RC, :SoilHL, :Crops, :DepVel, :Density)");
    query.setParam("Amt", runId);
    query.setParam("Plant", p.ID);
    query.setParam("Yield", p.Yield);
    query.setParam("I1", p.Interception);
    query.setParam("I2", p.Interception2);
    query.setParam("W1", p.WeatheringHL);
    query.setParam("W2", p.WeatheringHL2);
    query.setParam("SC", p.SoilContamination);
    query.setParam("Depth", p.SoilDepth);
    query.setParam("Prep", p.PrepLoss);
    query.setParam("DW", p.DryWeight);
    query.setParam("RC", p.ResuspensionCoef);
    query.setParam("SoilHL", p.SoilHL);
    query.setParam("Crops", p.CropsYear);
    query.setParam("DepVel", p.DepVel);
    query.setParam("Density", p.SoilDensity);
    if (!oneRow(query)) return false;
  }
  // Reset before the loops, so a true passed in by the caller does not survive when no animal is
  // used.
  hasAnimals = false;
  for (const auto& a : r.Animals) {
    if (!a.IsUsed) continue;
    query.clear();
    query.add("insert into agrimo_amt_animals (amt_id, animal_id, life_expectancy, mass_meat, mass_liver,");
    query.add(" milk_production_rate, stocking_density) values (:Amt, :Animal, :Life, :Meat, :Liver, :Milk,");
    query.add(" :Density)");
    query.setParam("Amt", runId);
    query.setParam("Animal", a.ID);
    query.setParam("Life", a.LifeSpan);
    query.setParam("Meat", a.MassCarcass);
    query.setParam("Liver", a.MassLiver);
    query.setParam("Milk", a.MilkProduction);
    query.setParam("Density", a.GrazingDens);
    if (!oneRow(query)) return false;
  }
  // The intakes are written in a second pass, after every used animal row exists. Each used animal
  // gets one row per RUN_INTAKES entry, which is three rows.
  for (const auto& a : r.Animals) {
    if (!a.IsUsed) continue;
    for (const auto& intake : RUN_INTAKES) {
      query.clear();
      query.add("insert into agrimo_amt_animal_intake (amt_id, animal_id, medium_id, intake)");
      query.add(" values (:Amt, :Animal, :Medium, :Intake)");
      query.setParam("Amt", runId);
      query.setParam("Animal", a.ID);
      query.setParam("Medium", intake.medium);
      query.setParam("Intake", a.*intake.field);
      if (!oneRow(query)) return false;
    }
    hasAnimals = true;
  }
  return true;
}

// Writes one amt_elements row per entry of ElementIDs. The same index e selects that element's
// mobility and parameters.
bool storeElements(VeltaQuery& query, int runId, const AgrimoRunRecord& r, bool hasAnimals) {
  for (std::size_t e = 0; e < r.ElementIDs.size(); ++e) {
    std::string code;
    GetElementCodeInternal(query, r.ElementIDs[e], code);
    const bool nobleGas = IsNobleGasInternal(query, code);
    const int mobility = r.ElementMobility.at(e);
    // Only an element that is not a noble gas and has mobility 0, 1 or 2 gets a translocation
    // type. Mobility -1, or any noble gas, is written as NULL.
    const bool typed = !nobleGas && mobility >= 0 && mobility <= 2;
    query.clear();
    query.add("insert into amt_elements (amt_id, element_id, translocation_type, bio_hl_meat, bio_hl_liver,");
    query.add(" fraction_inh_ing) values (:Amt, :Element, :Type, :Meat, :Liver, :Fraction)");
    query.setParam("Amt", runId);
    query.setParam("Element", r.ElementIDs[e]);
    if (typed)
      query.setParam("Type", std::string(TRANSLOCATION_TYPES[mobility]));
    else
      query.setNullParam("Type");
    // Columns 0, 1 and 2 of the element's parameters go, in that order, to the meat half-life, the
    // liver half-life and the inhalation-ingestion fraction. If no animal is used, all three are
    // NULL. The at() calls throw std::out_of_range when a row is shorter than that.
    const char* names[] = {"Meat", "Liver", "Fraction"};
    for (std::size_t i = 0; i < 3; ++i) {
      if (hasAnimals)
        query.setParam(names[i], r.ElementParameters.at(e).at(i));
      else
        query.setNullParam(names[i]);
    }
    if (!oneRow(query)) return false;
  }
  return true;
}

// Writes the transfer factors and then the concentration ratios. A negative value stops the whole
// store.
bool storeFactorsAndRatios(VeltaQuery& query, int runId, const AgrimoRunRecord& r) {
  for (std::size_t p = 0; p < r.AnimalProducts.size(); ++p) {
    query.clear();
    query.add("select ap.product_id, ap.animal_id from agrimo_animal_products ap");
    query.add(" join agrimo_amt_animals ra on ra.animal_id = ap.animal_id and ra.amt_id = :Amt");
    query.add(" where ap.name = :Name");
    query.setParam("Amt", runId);
    query.setParam("Name", r.AnimalProducts[p]);
    query.open();
    // The join with agrimo_amt_animals means this only finds products once storePlantsAndAnimals
    // has written the run's animals, so that step must come first.
    if (CountRecords(query) != 1) continue;  // a product of an animal the run does not keep
    const int product = query.asInteger("product_id");
    const int animal = query.asInteger("animal_id");
    // The ids are read before closing because the same query is reused for the inserts below.
    query.close();
    for (std::size_t e = 0; e < r.ElementIDs.size(); ++e) {
      // AnimalTransFactors is indexed by element first and then by the product's position in
      // AnimalProducts.
      const double factor = r.AnimalTransFactors.at(e).at(p);
      if (factor < 0) return false;
      query.clear();
      query.add("insert into agrimo_amt_animal_trans_fac (amt_id, element_id, product_id, animal_id,");
      query.add(" transfer_factor) values (:Amt, :Element, :Product, :Animal, :Factor)");
      query.setParam("Amt", runId);
      query.setParam("Element", r.ElementIDs[e]);
      query.setParam("Product", product);
      query.setParam("Animal", animal);
      query.setParam("Factor", factor);
      if (!oneRow(query)) return false;
    }
  }
  for (std::size_t k = 0; k < r.Plants.size(); ++k) {
    if (!r.Plants[k].IsUsed) continue;
    for (std::size_t e = 0; e < r.ElementIDs.size(); ++e) {
      // ConcRatios is indexed by element and then by position in the full Plants list, unused
      // plants included. So k is not a count of used plants only.
      const double ratio = r.ConcRatios.at(e).at(k);
      if (ratio < 0) return false;
      query.clear();
      query.add(
          "insert into agrimo_amt_plant_conc_ratios (amt_id, element_id, plant_id, concentration_ratio)");
      query.add(" values (:Amt, :Element, :Plant, :Ratio)");
      query.setParam("Amt", runId);
      query.setParam("Element", r.ElementIDs[e]);
      query.setParam("Plant", r.Plants[k].ID);
      query.setParam("Ratio", ratio);
      if (!oneRow(query)) return false;
    }
  }
  return true;
}

// Each decay chain contributes only its first nuclide, and an empty chain fails the store. Other
// nuclides are looked up by name, where -1 means the name is unknown and fails the store. Each of
// them also gets an agrimo_amt_other_nuclides row marked as discharged.
bool storeNuclides(VeltaQuery& query, int runId, const AgrimoRunRecord& r) {
  for (const auto& chain : r.Chains)
    if (chain.empty() || !StoreRunNuclideInternal(query, runId, chain[0], 0, true)) return false;
  for (const auto& name : r.OtherNuclides) {
    const int id = GetNuclideIDInternal(query, name);
    if (id == -1 || !StoreRunNuclideInternal(query, runId, id, 0, true)) return false;
    query.clear();
    query.add("insert into agrimo_amt_other_nuclides (amt_id, nuclide_id, is_discharged)");
    query.add(" values (:Amt, :Nuclide, 1)");
    query.setParam("Amt", runId);
    query.setParam("Nuclide", id);
    if (!oneRow(query)) return false;
  }
  return true;
}

// The steps run in a fixed order and stop at the first one that returns false. Plants and animals
// come first, because storeElements needs hasAnimals and the transfer factors join on the stored
// animals.
bool store(VeltaQuery& query, int runId, const AgrimoRunRecord& r, bool variable) {
  // The text first: a record whose shapes do not fit is refused before anything is written.
  const std::string text = AgrimoResultText(runId, r, variable);
  bool hasAnimals = false;
  if (!storePlantsAndAnimals(query, runId, r, hasAnimals)) return false;
  if (!StoreOutputTimeValuesInternal(query, r.OutputTimes, runId)) return false;
  if (!storeElements(query, runId, r, hasAnimals)) return false;
  if (!storeFactorsAndRatios(query, runId, r)) return false;
  if (!storeNuclides(query, runId, r)) return false;
  query.clear();
  // Both forms set deposition. Only the variable form also sets years_discharge and evx_type_flag.
  // The update must match exactly one agrimo_amt row, so the run row has to exist already.
  if (variable) {
    query.add("update agrimo_amt set deposition = :Deposition, years_discharge = :Years,");
    query.add(" evx_type_flag = :Flag where amt_id = :Amt");
    query.setParam("Years", r.YearsDischarge);
    query.setParam("Flag", r.EvxTypeFlag);
  } else {
    query.add("update agrimo_amt set deposition = :Deposition where amt_id = :Amt");
  }
  query.setParam("Deposition", r.Deposition);
  query.setParam("Amt", runId);
  if (!oneRow(query)) return false;
  // The result text, built before anything was written, is saved last.
  return StoreTextAsRunOutput(query, runId, text);
}

}  // namespace

// The constant form: no years of discharge or type flag are written.
bool StoreAgrimoRunInternal(VeltaQuery& query, int RunID, const AgrimoRunRecord& Run) {
  return store(query, RunID, Run, false);
}

// The variable form: it also updates years_discharge and evx_type_flag on the run row.
bool StoreVarAgrimoRunInternal(VeltaQuery& query, int RunID, const AgrimoRunRecord& Run) {
  return store(query, RunID, Run, true);
}

}  // namespace velta::db
