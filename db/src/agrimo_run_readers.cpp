// Inputs of a stored food-chain run read back: its animals and plants, concentration ratios, animal
// transfer factors and element values.
#include "agrimo_intakes.h"
#include "velta_db/agrimo_queries.h"

namespace velta::db {

bool ReadAgrimoAnimalsAndPlantsInternal(VeltaQuery& query, int RunID, TAgrimoAnimalModels& Animals,
                                        TAgrimoPlantModels& Plants) {
  // The animal rows come first and the same query object is then reused for every intake lookup,
  // so all animals are collected before any intake query clears it.
  query.clear();
  query.add("select a.animal_id, a.name, r.life_expectancy, r.mass_meat, r.mass_liver,");
  query.add(" r.milk_production_rate, r.stocking_density, a.mass_meat_fitted, a.mass_liver_fitted");
  query.add(" from agrimo_amt_animals r join agrimo_animal a on a.animal_id = r.animal_id");
  query.add(" where r.amt_id = :Run order by a.animal_id");
  query.setParam("Run", RunID);
  Animals.clear();
  // The rows arrive ordered by animal id; agrimoAnimalFromRow builds one model from the current
  // row.
  for (query.open(); !query.eof(); query.next()) Animals.push_back(agrimoAnimalFromRow(query));
  for (auto& animal : Animals) {
    // This runs before the stored intakes are read, so whatever it sets for a medium stays in
    // place when that medium's lookup below finds no row or more than one.
    agrimoReferenceIntakes(query, animal);
    for (const auto& m : AGRIMO_INTAKE_MEDIA) {
      query.clear();
      query.add("select i.intake from agrimo_amt_animal_intake i");
      query.add(" join agrimo_animal_intake_medium m on m.medium_id = i.medium_id");
      query.add(" where i.amt_id = :Run and i.animal_id = :Animal and m.intake_medium = :Medium");
      query.setParam("Run", RunID);
      query.setParam("Animal", animal.ID);
      query.setParam("Medium", std::string(m.medium));
      query.open();
      // The value is written only when exactly one row matches: zero or duplicate rows leave the
      // field as agrimoReferenceIntakes left it. It goes through the pointer to member held in the
      // media entry.
      if (query.recordCount() == 1) animal.*m.field = query.asDouble(std::size_t{0});
    }
  }

  query.clear();
  query.add("select p.plant_id, p.name, r.yield, r.dry_weight, r.number_crops, r.interception_1,");
  query.add(" r.interception_2, r.weathering_hl_1, r.weathering_hl_2, r.dep_vel, r.resuspension,");
  query.add(" r.soil_contamination, r.soil_depth, r.soil_hl, r.soil_density, r.preparation");
  query.add(" from agrimo_amt_plants r join agrimo_plant p on p.plant_id = r.plant_id");
  // The join with agrimo_amt keeps only plant rows whose run row exists in that table.
  query.add(" join agrimo_amt g on g.amt_id = r.amt_id");
  query.add(" where r.amt_id = :Run order by p.plant_id");
  query.setParam("Run", RunID);
  Plants.clear();
  for (query.open(); !query.eof(); query.next()) {
    TAgrimoPlantModel plant = agrimoPlantFromRow(query);
    // SoilDensity is set here from the soil_density column, looked up by name, whatever
    // agrimoPlantFromRow put in it.
    plant.SoilDensity = query.asDouble("soil_density");
    Plants.push_back(plant);
  }
  // The result is true even when the run has no animals or plants, so a caller can only tell from
  // empty lists.
  return true;
}

// The three output arrays run in parallel: entry i of Plants, Elements and Ratios comes from one
// row, and rows are ordered by plant id and then element name. The result is false when the run
// stores no ratios, in which case all three arrays are left empty.
bool ReadAgrimoConcRatiosInternal(VeltaQuery& query, int RunID, TStringArray& Plants, TStringArray& Elements,
                                  TDoubleArray& Ratios) {
  query.clear();
  query.add("select p.name, e.name, r.concentration_ratio from agrimo_amt_plant_conc_ratios r");
  query.add(" join element e on e.element_id = r.element_id");
  query.add(" join agrimo_plant p on p.plant_id = r.plant_id");
  query.add(" where r.amt_id = :Run order by r.plant_id, e.name");
  query.setParam("Run", RunID);
  Plants.clear();
  Elements.clear();
  Ratios.clear();
  for (query.open(); !query.eof(); query.next()) {
    Plants.push_back(query.asString(std::size_t{0}));
    Elements.push_back(query.asString(std::size_t{1}));
    Ratios.push_back(query.asDouble(std::size_t{2}));
  }
  return !Ratios.empty();
}

// Like the concentration ratio reader, but keyed by animal product: entry i of Products, Elements
// and Factors comes from one row. The result is false when the run has no transfer factors.
bool ReadAgrimoTransferFactorsInternal(VeltaQuery& query, int RunID, TStringArray& Products,
                                       TStringArray& Elements, TDoubleArray& Factors) {
  query.clear();
  query.add("select p.name, e.name, r.transfer_factor from agrimo_amt_animal_trans_fac r");
  query.add(" join element e on e.element_id = r.element_id");
  query.add(" join agrimo_animal_products p on p.product_id = r.product_id");
  query.add(" where r.amt_id = :Run order by r.product_id, e.name");
  query.setParam("Run", RunID);
  Products.clear();
  Elements.clear();
  Factors.clear();
  for (query.open(); !query.eof(); query.next()) {
    Products.push_back(query.asString(std::size_t{0}));
    Elements.push_back(query.asString(std::size_t{1}));
    Factors.push_back(query.asDouble(std::size_t{2}));
  }
  return !Factors.empty();
}

// The six arrays are parallel, one entry per element row of the run, ordered by element name. This
// reader uses amt_elements and not a table with the agrimo prefix. The result is false when no
// element is stored.
bool ReadAgrimoElementsInternal(VeltaQuery& query, int RunID, TIntArray& ElementIDs, TStringArray& Names,
                                TDoubleArray& BioHLMeat, TDoubleArray& BioHLLiver,
                                TStringArray& TranslocationTypes, TDoubleArray& FracInhIng) {
  query.clear();
  query.add("select r.element_id, e.name, r.bio_hl_meat, r.bio_hl_liver, r.translocation_type,");
  query.add(" r.fraction_inh_ing from amt_elements r join element e on e.element_id = r.element_id");
  query.add(" where r.amt_id = :Run order by e.name");
  query.setParam("Run", RunID);
  ElementIDs.clear();
  Names.clear();
  BioHLMeat.clear();
  BioHLLiver.clear();
  TranslocationTypes.clear();
  FracInhIng.clear();
  for (query.open(); !query.eof(); query.next()) {
    ElementIDs.push_back(query.asInteger(std::size_t{0}));
    Names.push_back(query.asString(std::size_t{1}));
    BioHLMeat.push_back(query.asDouble(std::size_t{2}));
    BioHLLiver.push_back(query.asDouble(std::size_t{3}));
    TranslocationTypes.push_back(query.asString(std::size_t{4}));
    FracInhIng.push_back(query.asDouble(std::size_t{5}));
  }
  return !ElementIDs.empty();
}

}  // namespace velta::db
