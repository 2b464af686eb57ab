// Food-chain reference data: the defaults a new run starts from, per-element ratios and factors, plant
// translocation rates and the animals' compartment models. No statement here writes.
#include <algorithm>

#include "agrimo_intakes.h"
#include "velta_db/agrimo_queries.h"

namespace velta::db {

// Runs one statement per entry of AGRIMO_INTAKE_MEDIA and writes the result through that entry's
// member pointer. animal.ID must therefore be set before the call.
void agrimoReferenceIntakes(VeltaQuery& query, TAgrimoAnimalModel& animal) {
  for (const auto& m : AGRIMO_INTAKE_MEDIA) {
    // The statement is built by successive add calls, so it is cleared for each medium.
    query.clear();
    query.add("select r.rate from agrimo_animal_intake_rates r");
    query.add(" join agrimo_animal_intake_medium m on m.medium_id = r.medium_id");
    query.add(" where r.animal_id = :Animal and m.intake_medium = :Medium");
    query.setParam("Animal", animal.ID);
    query.setParam("Medium", std::string(m.medium));
    query.open();
    // Only the first row counts when several match; no row at all gives 0.
    animal.*m.field = query.eof() ? 0.0 : query.asDouble(std::size_t{0});
  }
}

// Reads every column by name, so the statement may list its columns in any order but must include
// all nine.
TAgrimoAnimalModel agrimoAnimalFromRow(const VeltaQuery& query) {
  TAgrimoAnimalModel animal;
  animal.ID = query.asInteger("animal_id");
  animal.Name = query.asString("name");
  animal.IsUsed = true;
  animal.LifeSpan = query.asDouble("life_expectancy");
  animal.MassCarcass = query.asDouble("mass_meat");
  animal.MassLiver = query.asDouble("mass_liver");
  animal.MilkProduction = query.asDouble("milk_production_rate");
  animal.GrazingDens = query.asDouble("stocking_density");
  animal.MassCarcassFitted = query.asDouble("mass_meat_fitted");
  animal.MassLiverFitted = query.asDouble("mass_liver_fitted");
  animal.MassCarcassTrans = animal.MassCarcassFitted;
  animal.MassLiverTrans = animal.MassLiverFitted;
  return animal;
}

// Only the shared columns are read here. The defaults reader sets EndGrowing, EndFallow and
// EquilibriumFactor itself, and SoilDensity comes from a table of its own.
TAgrimoPlantModel agrimoPlantFromRow(const VeltaQuery& query) {
  TAgrimoPlantModel plant;
  plant.ID = query.asInteger("plant_id");
  plant.Name = query.asString("name");
  plant.IsUsed = true;
  plant.Yield = query.asDouble("yield");
  plant.DryWeight = query.asDouble("dry_weight");
  plant.CropsYear = query.asDouble("number_crops");
  plant.Interception = query.asDouble("interception_1");
  plant.Interception2 = query.asDouble("interception_2");
  plant.WeatheringHL = query.asDouble("weathering_hl_1");
  plant.WeatheringHL2 = query.asDouble("weathering_hl_2");
  plant.DepVel = query.asDouble("dep_vel");
  plant.ResuspensionCoef = query.asDouble("resuspension");
  plant.SoilContamination = query.asDouble("soil_contamination");
  plant.SoilDepth = query.asDouble("soil_depth");
  plant.SoilHL = query.asDouble("soil_hl");
  plant.PrepLoss = query.asDouble("preparation");
  return plant;
}

namespace {

// Values by id - 1 of a per-element list: sized to the largest id of the table, -1 where no row.
bool valuesById(VeltaQuery& query, const char* maxSql, const char* rowsSql, int ElementID,
                TDoubleArray& Values) {
  // Example: a largest id of 4 with rows for ids 1 and 3 gives {r1, -1, r3, -1} and true. A
  // largest id of 0 or below, or no row at all, gives an empty list.
  query.clear();
  query.add(maxSql);
  query.open();
  const int size = query.eof() ? 0 : query.asInteger(std::size_t{0});
  Values.assign(static_cast<std::size_t>(std::max(size, 0)), -1.0);
  query.clear();
  query.add(rowsSql);
  query.setParam("Element", ElementID);
  bool any = false;
  for (query.open(); !query.eof(); query.next()) {
    const int id = query.asInteger(std::size_t{0});
    // Ids outside 1..size are skipped, so the index never leaves Values. The result is true only
    // if at least one value was stored.
    if (id < 1 || id > size) continue;
    Values[static_cast<std::size_t>(id - 1)] = query.asDouble(std::size_t{1});
    any = true;
  }
  return any;
}

}  // namespace

bool GetAgrimoDefaultsInternal(VeltaQuery& query, TAgrimoAnimalModels& Animals, TAgrimoPlantModels& Plants,
                               TStringArray& Products) {
  query.clear();
  query.add("select animal_id, name, life_expectancy, mass_meat, mass_liver, milk_production_rate,");
  query.add(" stocking_density, mass_meat_fitted, mass_liver_fitted from agrimo_animal");
  query.add(" where animal_id in (1, 2) order by animal_id");
  // Animals is always two entries long. When fewer rows come back, the remaining entries stay
  // default-constructed and are still passed to agrimoReferenceIntakes.
  Animals.assign(2, TAgrimoAnimalModel{});
  std::size_t a = 0;
  for (query.open(); !query.eof() && a < Animals.size(); query.next(), ++a)
    Animals[a] = agrimoAnimalFromRow(query);
  // Intakes are read only after the row loop ends, because agrimoReferenceIntakes clears and
  // reuses the same query the loop walks.
  for (auto& animal : Animals) agrimoReferenceIntakes(query, animal);

  query.clear();
  query.add("select name from agrimo_animal_products order by product_id");
  Products.clear();
  for (query.open(); !query.eof(); query.next()) Products.push_back(query.asString(std::size_t{0}));

  query.clear();
  query.add("select plant_id, name, yield, dry_weight, number_crops, interception_1, interception_2,");
  query.add(" weathering_hl_1, weathering_hl_2, dep_vel, resuspension, soil_contamination, soil_depth,");
  query.add(" soil_hl, preparation, end_growing, end_fallow, equilibrium_factor");
  query.add(" from agrimo_plant order by plant_id");
  Plants.clear();
  for (query.open(); !query.eof(); query.next()) {
    TAgrimoPlantModel plant = agrimoPlantFromRow(query);
    // These three columns are not among the shared ones that agrimoPlantFromRow reads, so they are
    // set here.
    plant.EndGrowing = static_cast<std::int16_t>(query.asInteger("end_growing"));
    plant.EndFallow = static_cast<std::int16_t>(query.asInteger("end_fallow"));
    plant.EquilibriumFactor = query.asDouble("equilibrium_factor");
    Plants.push_back(plant);
  }

  query.clear();
  query.add("select soil_density from agrimo_soil_density");
  query.open();
  // One density, taken from the table's first row or 0 when the table is empty, is given to every
  // plant.
  const double density = query.eof() ? 0.0 : query.asDouble(std::size_t{0});
  for (auto& plant : Plants) plant.SoilDensity = density;
  return true;
}

bool GetPlantConcRatiosInternal(VeltaQuery& query, int ElementID, TDoubleArray& Ratios) {
  return valuesById(query, "select max(plant_id) from agrimo_plant",
                    "select plant_id, concentration_ratio from agrimo_plant_conc_ratios"
                    " where element_id = :Element order by plant_id",
                    ElementID, Ratios);
}

bool GetAnimalTransFactorsInternal(VeltaQuery& query, int ElementID, TDoubleArray& Factors) {
  return valuesById(query, "select max(product_id) from agrimo_animal_products",
                    "select product_id, transfer_factor from agrimo_animal_trans_factors"
                    " where element_id = :Element order by product_id",
                    ElementID, Factors);
}

bool GetPlantTransRateInternal(VeltaQuery& query, int PlantID, int CompFrom, int CompTo, double& Immobile,
                               double& SemiMobile, double& Mobile) {
  query.clear();
  query.add("select translocation_type, rate from agrimo_plant_model_trans_rc");
  query.add(" where plant_id = :Plant and comp_from = :CompFrom and comp_to = :CompTo");
  query.setParam("Plant", PlantID);
  query.setParam("CompFrom", CompFrom);
  query.setParam("CompTo", CompTo);
  query.open();
  // With any count other than three, the outputs are left as they came in and false returns. A
  // type starting with none of i, s or m changes nothing. Two rows with the same first letter
  // leave the later rate.
  if (query.recordCount() != 3) return false;
  for (; !query.eof(); query.next()) {
    const std::string type = query.asString(std::size_t{0});
    const double rate = query.asDouble(std::size_t{1});
    const char first = type.empty() ? '\0' : type.front();
    if (first == 'i')
      Immobile = rate;
    else if (first == 's')
      SemiMobile = rate;
    else if (first == 'm')
      Mobile = rate;
  }
  return true;
}

bool GetAnimalModelRatesInternal(VeltaQuery& query, int ElementID, const std::string& Animal,
                                 TAnimalRC& Rates, bool& IsComputedModel) {
  query.clear();
  query.add("select m.model_id from agrimo_animal_models m");
  query.add(" join agrimo_animal a on a.animal_id = m.animal_id");
  query.add(" where a.name = :Animal and m.model_id in");
  query.add("  (select f.model_id from agrimo_animal_model_finder f where f.element_id = :Element)");
  query.setParam("Animal", Animal);
  query.setParam("Element", ElementID);
  query.open();
  Rates.clear();
  IsComputedModel = false;
  // With no matching model, Rates is empty, IsComputedModel is false and the result is false.
  if (query.eof()) return false;
  const int model = query.asInteger(std::size_t{0});
  // The model id is read from the first row, and a second matching row throws instead of picking
  // one.
  if (query.recordCount() > 1)
    throw DbError("More than one animal model for element " + std::to_string(ElementID) + " in " + Animal);
  // Only model ids 5 and 10 set IsComputedModel.
  IsComputedModel = model == 5 || model == 10;
  query.clear();
  query.add("select comp_from, comp_to, rate from agrimo_animal_model_rc");
  query.add(" where model_id = :Model and rate is not null");
  query.setParam("Model", model);
  for (query.open(); !query.eof(); query.next())
    Rates.push_back(
        {query.asInteger(std::size_t{0}), query.asInteger(std::size_t{1}), query.asDouble(std::size_t{2})});
  query.close();
  // True only when the model has at least one non-null rate.
  return !Rates.empty();
}

// Counts distinct models across both elements. If both elements find the same model the count is 1
// and the result is true; two different models count 2 and give false, as does none.
bool CountAnimalModelsInternal(VeltaQuery& query, int ElementID1, int ElementID2, const std::string& Animal) {
  query.clear();
  query.add("select count(distinct f.model_id) from agrimo_animal_model_finder f");
  query.add(" join agrimo_animal_models m on m.model_id = f.model_id");
  query.add(" join agrimo_animal a on a.animal_id = m.animal_id");
  query.add(" where f.element_id in (:Element1, :Element2) and a.name = :Animal");
  query.setParam("Element1", ElementID1);
  query.setParam("Element2", ElementID2);
  query.setParam("Animal", Animal);
  query.open();
  return !query.eof() && query.asInteger(std::size_t{0}) == 1;
}

}  // namespace velta::db
