// Food-chain queries on a copy of the bundled database: the defaults, per-element lists, translocation
// rates, animal models and the readers of a stored run's inputs.
#include "velta_db/agrimo_queries.h"

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/data_module.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;

constexpr int CAESIUM = 23;
constexpr int STRONTIUM = 38;

class AgrimoQueriesTest : public OpenDatabaseTest {};

TEST_F(AgrimoQueriesTest, DefaultsGiveBothAnimalsWithIntakesEveryPlantAndTheProducts) {
  TAgrimoAnimalModels animals;
  TAgrimoPlantModels plants;
  TStringArray products;
  ASSERT_TRUE(GetAgrimoDefaults(animals, plants, products));
  ASSERT_EQ(animals.size(), 2u);
  EXPECT_EQ(animals[0].Name, "Cow");
  EXPECT_EQ(animals[1].Name, "Sheep");
  EXPECT_DOUBLE_EQ(animals[0].PastureWeight, 13.0);
  EXPECT_DOUBLE_EQ(animals[0].SoilIngest, 5.0);
  EXPECT_DOUBLE_EQ(animals[0].InhRate, 0.0015);
  EXPECT_DOUBLE_EQ(animals[1].MassCarcassTrans, animals[1].MassCarcassFitted);
  EXPECT_TRUE(animals[1].IsUsed);
  EXPECT_EQ(products, (TStringArray{"Cow Liver", "Cow Meat", "Cow Milk", "Sheep Liver", "Sheep Meat"}));
  ASSERT_EQ(plants.size(), 5u);
  const TStringArray names{"Green vegetables", "Grain", "Pasture", "Root vegetables", "Fruit"};
  for (std::size_t k = 0; k < plants.size(); ++k) {
    EXPECT_EQ(plants[k].Name, names[k]);
    EXPECT_EQ(plants[k].ID, static_cast<int>(k) + 1);
    EXPECT_DOUBLE_EQ(plants[k].SoilDensity, 1.3);
  }
  EXPECT_EQ(plants[4].EndGrowing, 240);
  EXPECT_EQ(plants[4].EndFallow, 300);
  EXPECT_DOUBLE_EQ(plants[4].EquilibriumFactor, 0.1);
}

TEST_F(AgrimoQueriesTest, ConcentrationRatiosAreIndexedByPlantIdWithMissingEntries) {
  exec("insert into agrimo_plant (plant_id, name) values (6, 'Test crop')");
  exec("delete from agrimo_plant_conc_ratios where element_id = 2 and plant_id in (3, 4)");
  TDoubleArray ratios;
  ASSERT_TRUE(GetPlantConcRatios(2, ratios));
  ASSERT_EQ(ratios.size(), 6u);
  EXPECT_DOUBLE_EQ(ratios[0], 0.02);
  EXPECT_DOUBLE_EQ(ratios[1], 0.01);
  EXPECT_EQ(ratios[2], -1.0);
  EXPECT_EQ(ratios[3], -1.0);
  EXPECT_DOUBLE_EQ(ratios[4], 0.005);
  EXPECT_EQ(ratios[5], -1.0);

  exec("delete from agrimo_plant_conc_ratios where element_id = 2");
  EXPECT_FALSE(GetPlantConcRatios(2, ratios));
  EXPECT_EQ(ratios, TDoubleArray(6, -1.0));

  TDoubleArray factors;
  exec("delete from agrimo_animal_trans_factors where element_id = 2");
  EXPECT_FALSE(GetAnimalTransFactors(2, factors));
  EXPECT_EQ(factors, TDoubleArray(5, -1.0));
  ASSERT_TRUE(GetAnimalTransFactors(CAESIUM, factors));
  EXPECT_EQ(factors.size(), 5u);
  for (double f : factors) EXPECT_GT(f, 0.0);
}

TEST_F(AgrimoQueriesTest, TranslocationRatesNeedExactlyThreeRows) {
  double immobile = 0, semi = 0, mobile = 0;
  ASSERT_TRUE(GetPlantTransRate(1, 2, 4, immobile, semi, mobile));
  EXPECT_DOUBLE_EQ(immobile, 0.0005);
  EXPECT_DOUBLE_EQ(semi, 0.005);
  EXPECT_DOUBLE_EQ(mobile, 0.05);

  exec(
      "delete from agrimo_plant_model_trans_rc where plant_id = 1 and comp_from = 2 and comp_to = 4"
      " and translocation_type = 'mobile'");
  immobile = semi = mobile = 7.0;
  EXPECT_FALSE(GetPlantTransRate(1, 2, 4, immobile, semi, mobile));
  EXPECT_EQ(immobile, 7.0);
  EXPECT_EQ(semi, 7.0);
  EXPECT_EQ(mobile, 7.0);
  EXPECT_FALSE(GetPlantTransRate(1, 9, 9, immobile, semi, mobile));
}

TEST_F(AgrimoQueriesTest, AnimalModelsAndSharedModels) {
  TAnimalRC rates;
  bool computed = false;
  ASSERT_TRUE(GetAnimalModelRates(CAESIUM, "Cow", rates, computed));
  EXPECT_TRUE(computed);
  EXPECT_EQ(rates, (TAnimalRC{{14, 1, 1.11}, {21, 1, 1.0}}));
  ASSERT_TRUE(GetAnimalModelRates(CAESIUM, "Sheep", rates, computed));
  EXPECT_TRUE(computed);

  // A database model of its own for strontium in the cow: stored rates, not computed.
  exec("insert into agrimo_animal_models (model_id, animal_id) values (7, 1)");
  exec("insert into agrimo_animal_model_rc (model_id, comp_from, comp_to, rate) values (7, 14, 17, 0.5)");
  exec("insert into agrimo_animal_model_rc (model_id, comp_from, comp_to, rate) values (7, 17, 1, null)");
  exec("delete from agrimo_animal_model_finder where element_id = 38 and model_id = 5");
  exec("insert into agrimo_animal_model_finder (element_id, model_id) values (38, 7)");
  ASSERT_TRUE(GetAnimalModelRates(STRONTIUM, "Cow", rates, computed));
  EXPECT_FALSE(computed);
  EXPECT_EQ(rates, (TAnimalRC{{14, 17, 0.5}}));

  EXPECT_TRUE(CountAnimalModels(CAESIUM, 2, "Cow"));
  EXPECT_FALSE(CountAnimalModels(CAESIUM, STRONTIUM, "Cow"));
  EXPECT_TRUE(CountAnimalModels(CAESIUM, STRONTIUM, "Sheep"));
  EXPECT_FALSE(CountAnimalModels(CAESIUM, STRONTIUM, "Goat"));
  EXPECT_FALSE(GetAnimalModelRates(CAESIUM, "Goat", rates, computed));
  EXPECT_FALSE(computed);
}

TEST_F(AgrimoQueriesTest, StoredRunInputsReadBack) {
  const int run = makeRun("food chain", 3);
  ASSERT_EQ(count("select count(*) from agrimo_amt where amt_id = " + std::to_string(run)), 1);
  const std::string r = std::to_string(run);
  exec(
      "insert into agrimo_amt_animals (amt_id, animal_id, life_expectancy, mass_meat, mass_liver,"
      " milk_production_rate, stocking_density) values (" +
      r + ", 1, 6, 300, 12, 20, 90)");
  exec("insert into agrimo_amt_animal_intake (amt_id, animal_id, medium_id, intake) values (" + r +
       ", 1, 1, 11)");
  exec("insert into agrimo_amt_plants (amt_id, plant_id, yield, soil_density, preparation) values (" + r +
       ", 4, 123, 1.5, 0.25)");
  exec("insert into agrimo_amt_plants (amt_id, plant_id, yield) values (" + r + ", 1, 456)");
  for (const char* row : {"1, 38, 0.1", "1, 23, 0.2", "4, 23, 0.3", "4, 38, 0.4"})
    exec(
        "insert into agrimo_amt_plant_conc_ratios (amt_id, plant_id, element_id, concentration_ratio)"
        " values (" +
        r + ", " + row + ")");
  exec("insert into agrimo_amt_animal_trans_fac (amt_id, product_id, element_id, transfer_factor) values (" +
       r + ", 2, 23, 0.05)");
  exec(
      "insert into amt_elements (amt_id, element_id, bio_hl_meat, bio_hl_liver, translocation_type,"
      " fraction_inh_ing) values (" +
      r + ", 23, 0.1, 0.2, 'mobile', 0.3)");
  exec("insert into amt_elements (amt_id, element_id) values (" + r + ", 1)");

  TAgrimoAnimalModels animals;
  TAgrimoPlantModels plants;
  ASSERT_TRUE(ReadAgrimoAnimalsAndPlants(run, animals, plants));
  ASSERT_EQ(animals.size(), 1u);
  EXPECT_EQ(animals[0].Name, "Cow");
  EXPECT_DOUBLE_EQ(animals[0].MassCarcass, 300);
  EXPECT_DOUBLE_EQ(animals[0].MassCarcassFitted, 250);
  EXPECT_DOUBLE_EQ(animals[0].PastureWeight, 11);  // the run's own intake
  EXPECT_DOUBLE_EQ(animals[0].SoilIngest, 5.0);    // the reference intake
  ASSERT_EQ(plants.size(), 2u);
  EXPECT_EQ(plants[0].Name, "Green vegetables");
  EXPECT_EQ(plants[1].Name, "Root vegetables");
  EXPECT_DOUBLE_EQ(plants[1].SoilDensity, 1.5);
  EXPECT_DOUBLE_EQ(plants[1].PrepLoss, 0.25);

  TStringArray plantNames, elements;
  TDoubleArray ratios;
  ASSERT_TRUE(ReadAgrimoConcRatios(run, plantNames, elements, ratios));
  EXPECT_EQ(plantNames,
            (TStringArray{"Green vegetables", "Green vegetables", "Root vegetables", "Root vegetables"}));
  EXPECT_EQ(elements, (TStringArray{"Caesium", "Strontium", "Caesium", "Strontium"}));
  EXPECT_EQ(ratios, (TDoubleArray{0.2, 0.1, 0.3, 0.4}));

  TStringArray products;
  TDoubleArray factors;
  ASSERT_TRUE(ReadAgrimoTransferFactors(run, products, elements, factors));
  EXPECT_EQ(products, TStringArray{"Cow Meat"});

  TIntArray ids;
  TStringArray names, types;
  TDoubleArray meat, liver, frac;
  ASSERT_TRUE(ReadAgrimoElements(run, ids, names, meat, liver, types, frac));
  EXPECT_EQ(names, (TStringArray{"Caesium", "Helium"}));
  EXPECT_EQ(types, (TStringArray{"mobile", ""}));
  EXPECT_EQ(meat, (TDoubleArray{0.1, 0.0}));
  EXPECT_EQ(frac, (TDoubleArray{0.3, 0.0}));

  // An unknown run: False and empty lists from the list readers, empty models and True from the first.
  EXPECT_TRUE(ReadAgrimoAnimalsAndPlants(run + 1000, animals, plants));
  EXPECT_TRUE(animals.empty() && plants.empty());
  EXPECT_FALSE(ReadAgrimoConcRatios(run + 1000, plantNames, elements, ratios));
  EXPECT_TRUE(ratios.empty() && plantNames.empty());
  EXPECT_FALSE(ReadAgrimoElements(run + 1000, ids, names, meat, liver, types, frac));
  EXPECT_TRUE(ids.empty());
}

}  // namespace
}  // namespace velta::db
