// The marine dose calculation: the nuclide container's rules, the matching of stored compartments, and
// hand-computed individual and collective doses saved whole and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "contamination.h"
#include "database_fixture.h"
#include "marine_dose_calc.h"
#include "marine_env_model.h"
#include "stored_pelago_run.h"
#include "velta_db/catalogue.h"
#include "velta_db/database_connection.h"
#include "velta_db/marine_dose_interface.h"
#include "velta_db/pelago_interface.h"

namespace velta::marine {
namespace {

using db::testing::OpenDatabaseTest;

// Message boxes recorded instead of shown.
class RecordedMessages : public ::testing::Test {
 protected:
  ui::RecordingUserMessages recorded;
  ui::ScopedUserMessages installed{recorded};
};

TEST(Contamination, MissingValuesErrorsAndSecularDaughters) {
  TStringArray messages;
  TContamination a(&messages);
  a.Initialise({{"Cs-137", "Ba-137m (S)"}, {"Co-60"}}, {10, 20});
  EXPECT_EQ(a.NuclideCount(), 3);
  EXPECT_EQ(a.GetDaughters(0, 0), "Ba-137m (S)");  // Initialise takes names as they stand
  EXPECT_FALSE(a.IsSecular(0, 0));
  a.AddDaughters({{"Cs-137", "Ba-137m (S)"}});
  EXPECT_EQ(a.GetDaughters(0, 0), "Ba-137m");
  EXPECT_TRUE(a.IsSecular(0, 0));

  TContamination b(&messages);
  b.Initialise(&a);
  b.SetConc("Co-60", -1);
  b.SetDaughterConc("Cs-137", "Ba-137m", 5);
  a.Add(&b);
  EXPECT_EQ(a.GetConc("Co-60"), -1);  // missing stays missing through a sum
  EXPECT_EQ(a.GetConc("Cs-137"), 20);
  EXPECT_EQ(a.GetDaughterConc("Cs-137", "Ba-137m"), 5);
  a.Times(3);
  EXPECT_EQ(a.GetConc("Co-60"), -1);
  EXPECT_EQ(a.GetConc("Cs-137"), 60);
  EXPECT_EQ(a.GetConc("I-131"), 0);  // not a parent: 0, not -1

  // A bad addend marks the container erroneous and leaves its values; they then read -2.
  TContamination bad(&messages);
  bad.Initialise({{"Co-60"}}, {1});
  bad.Times(-2);
  EXPECT_TRUE(bad.Error());
  a.Add(&bad);
  EXPECT_TRUE(a.Error());
  EXPECT_EQ(a.OwnErrors().back(), "Addition with a bad value");
  EXPECT_EQ(a.GetConc("Cs-137"), -2);
  EXPECT_FALSE(a.TimesGammaMev(db::ReferenceSnapshot()));
}

TEST(Contamination, FishingGearAndSprayFactors) {
  struct Case {
    double meanBeta, factor;
  } gear[] = {{0.02, 0}, {0.1, 0.3}, {0.5, 0.1}, {1.0 / 3, 0.3}};
  for (const auto& c : gear) EXPECT_EQ(FishingGearFactor(c.meanBeta), c.factor) << c.meanBeta;
  const TSeasprayParam p{5e-9, 0.1, 10, 1, 2};
  // 2 km: a 10^-0.2 (b 10^-2 + 1) / tdv; just beyond: the one-term form.
  EXPECT_NEAR(SprayConversionFactor(p, 2000), 5e-9 * std::pow(10, -0.2) * (10 * 0.01 + 1) / 2, 1e-22);
  EXPECT_NEAR(SprayConversionFactor(p, 2001), 5e-9 * std::pow(10, -0.2001) / 2, 1e-22);
  EXPECT_EQ(SprayConversionFactor({1, 1, 1, 1, -1}, 10), -1);
}

// The reference rules of a dose: only a daughter marked secular counts 0 without a word when it has no
// coefficient of its own; any other daughter without one is missing (-1), warned of once per age and
// nuclide, however short-lived it is; a nuclide without beta emission has no beta dose (0, no warning);
// a member without sea-spray parameters is left out with one warning naming it. Hand-built values:
// Pb-211 36.1 min -> Bi-211 2.14 min -> Tl-207 4.77 min; Pu-239 decays by alpha only.
TEST_F(RecordedMessages, ReferenceRulesOfMissingValues) {
  const double perMinute = 1440 * std::log(2.0);  // decay rate [1/d] = this / half-life [min]
  TNuclideReference values;
  auto& lead = values.Nuclides["Pb-211"];
  lead.DecayRate = perMinute / 36.1;
  lead.Ingestion["Adult"] = 1.8e-10;
  lead.Ingestion["Child"] = 3.0e-10;
  lead.MeanBeta = 0.45;
  lead.Seaspray = TSeasprayParam{5e-9, 0.1, 10, 1, 2};
  values.Nuclides["Bi-211"].DecayRate = perMinute / 2.14;
  values.Nuclides["Tl-207"].DecayRate = perMinute / 4.77;
  auto& plutonium = values.Nuclides["Pu-239"];
  plutonium.DecayRate = std::log(2.0) / (2.41e4 * 365.25);
  plutonium.EmitsBeta = false;
  plutonium.Element = "Plutonium";
  const db::ReferenceSnapshot ref(values);

  // Activities of the chain with Tl-207 marked secular (from a run's chain) and Bi-211 not.
  TStringArray messages;
  TContamination discharge(&messages);
  discharge.DaughterLessIncrease("Pb-211", 1);
  TContamination dose(&messages);
  ASSERT_TRUE(discharge.MultipleByDecayChain(dose, {{"Pb-211", "Bi-211", "Tl-207 (S)"}},
                                             {{{{10}}, {{10}}, {{10}}}}, 0, 0));
  ASSERT_FALSE(dose.IsSecular(0, 0));
  ASSERT_TRUE(dose.IsSecular(0, 1));
  for (const char* age : {"Adult", "Adult", "Child"}) {  // the adult twice: warned of once
    SCOPED_TRACE(age);
    TContamination aged(&messages);
    aged.Initialise(&dose);
    ASSERT_TRUE(aged.ActivityToDose(ref, age, "Ingestion"));
    EXPECT_EQ(aged.GetDaughterConc("Pb-211", "Bi-211"), -1);  // not marked secular: missing
    EXPECT_EQ(aged.GetDaughterConc("Pb-211", "Tl-207"), 0);   // marked secular: in Pb-211's coefficient
  }
  TContamination adult(&messages);
  adult.Initialise(&dose);
  ASSERT_TRUE(adult.ActivityToDose(ref, "Adult", "Ingestion"));
  EXPECT_DOUBLE_EQ(adult.GetConc("Pb-211"), 1.8e-9);
  EXPECT_EQ(recorded.texts(),
            (QStringList{"No adult ingestion dose coefficient found for Bi-211. Dose set to zero.",
                         "No child ingestion dose coefficient found for Bi-211. Dose set to zero."}));
  recorded.clear();

  EXPECT_EQ(ref.meanEnergy("Pu-239", "MEB"), 0);
  EXPECT_EQ(ref.skinBetaFactor("Pu-239"), 0);
  EXPECT_TRUE(recorded.entries().empty());
  EXPECT_EQ(ref.meanEnergy("Bi-211", "MEB"), -1);  // a beta emitter without its value: missing
  EXPECT_EQ(ref.meanEnergy("Bi-211", "MEB"), -1);
  EXPECT_EQ(recorded.texts(),
            QStringList{"MEB not found in the database for Bi-211, dose to set to zero for that "
                        "nuclide."});

  recorded.clear();
  TContamination spray(&messages);
  spray.Initialise({{"Pu-239"}, {"Pb-211"}}, {4, 6});
  EXPECT_TRUE(spray.TimesMarineSprayEmpiricConvFac(ref, 1000));
  EXPECT_EQ(spray.GetConc("Pu-239"), -1);                                                      // left out ...
  EXPECT_DOUBLE_EQ(spray.GetConc("Pb-211"), 6 * SprayConversionFactor(*lead.Seaspray, 1000));  // ... alone
  EXPECT_EQ(
      recorded.texts(),
      QStringList{"No sea-spray parameters found for Plutonium (Pu-239): its sea-spray dose is left out."});
}

// A reference value the snapshot lacks is missing (-1) with one warning in the words of the read it
// stands for; only a quiet coefficient lookup gives 0 without a word. Xe-133 (a noble gas) has no dose
// coefficient, no mean gamma energy and no skin beta factor here; Cs-137 holds its adult ingestion one.
TEST_F(RecordedMessages, ReferenceValuesNotHeldAreMissingWithTheirWarning) {
  TNuclideReference values;
  values.Nuclides["Xe-133"].Element = "Xenon";
  values.Nuclides["Cs-137"].Ingestion["Adult"] = 1.3e-8;
  const char* noMessage = "";
  struct Case {
    const char* name;
    std::function<double(const db::ReferenceSnapshot&)> lookup;
    double expected;
    const char* message;
  } cases[] = {
      {"ingestion coefficient",
       [](const auto& r) { return r.doseCoefficient("Ingestion", "Xe-133", "Adult", false); }, -1,
       "No adult ingestion dose coefficient found for Xe-133. Dose set to zero."},
      {"inhalation coefficient",
       [](const auto& r) { return r.doseCoefficient("Inhalation", "Xe-133", "Child", false); }, -1,
       "No child inhalation dose coefficient found for Xe-133. Dose set to zero."},
      {"quiet coefficient",
       [](const auto& r) { return r.doseCoefficient("Inhalation", "Xe-133", "Child", true); }, 0, noMessage},
      {"held coefficient",
       [](const auto& r) { return r.doseCoefficient("Ingestion", "Cs-137", "Adult", false); }, 1.3e-8,
       noMessage},
      {"coefficient as the table reads it",
       [](const auto& r) { return r.doseCoefficientOfTable("Ingestion", "Xe-133", "Infant"); }, -1,
       "No infant ingestion dose coefficient found for Xe-133."},
      {"coefficient of a nuclide not read",
       [](const auto& r) { return r.doseCoefficient("Ingestion", "Xx-1", "Adult", false); }, -1,
       "No adult ingestion dose coefficient found for Xx-1. Dose set to zero."},
      {"mean gamma energy", [](const auto& r) { return r.meanEnergy("Xe-133", "MEG"); }, -1,
       "MEG not found in the database for Xe-133, dose to set to zero for that nuclide."},
      {"gamma energy with daughters", [](const auto& r) { return r.meanGammaWithSecularDaughters("Xe-133"); },
       -1, "MEG not found in the database for Xe-133, value to set to zero for that nuclide."},
      {"skin beta factor", [](const auto& r) { return r.skinBetaFactor("Xe-133"); }, -1,
       "SKIN_BETA_CF not found in the database for Xe-133, value to set to zero for that nuclide."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    recorded.clear();
    const db::ReferenceSnapshot ref(values);
    EXPECT_EQ(c.lookup(ref), c.expected);
    EXPECT_EQ(c.lookup(ref), c.expected);  // asked again: said once
    EXPECT_EQ(recorded.texts(), *c.message == 0 ? QStringList{} : QStringList{c.message});
  }
}

TEST_F(RecordedMessages, DecayChainProductStopsAtAParentWithoutChain) {
  TStringArray messages;
  TContamination discharge(&messages);
  discharge.DaughterLessIncrease("Co-60", 2);
  discharge.DaughterLessIncrease("Sr-90", 4);
  // Concs[chain][member][compartment][time]
  const TFourDimDynArray concs{{{{1, 3}, {5, 7}}}};
  TContamination product(&messages);
  EXPECT_FALSE(discharge.MultipleByDecayChain(product, {{"Co-60"}}, concs, 1, 1));
  EXPECT_EQ(product.GetConc("Co-60"), 14);  // the parent handled before the failure stays
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Couldn't find all the parents in the environment model, aborting calculation.");
}

TEST_F(RecordedMessages, CompartmentLayersAndBaseNames) {
  EXPECT_EQ(CompartmentLayerCode("North Sea"), Bottom | Surface);
  EXPECT_EQ(CompartmentLayerCode("North Sea (surface)"), Surface);
  EXPECT_EQ(CompartmentLayerCode("North Sea (mid)"), 0);
  EXPECT_EQ(CompartmentLayerCode("North Sea (bottom)"), Bottom);
  EXPECT_EQ(CompartmentLayerCode("Site local waters"), Bottom | Surface | Local);
  EXPECT_EQ(CompartmentBaseName("North Sea (surface)"), "North Sea");
  EXPECT_EQ(CompartmentBaseName("(x) Sea"), "(x) Sea");
  EXPECT_EQ(CompartmentBaseName("Irish Sea"), "Irish Sea");

  TStringArray messages;
  TMarineEnvModel env(&messages);
  db::PelagoEvalorData data;
  data.Chains = {{"Co-60"}};
  data.Times = {1, 10};
  data.CompartmentNames = {"North Sea (surface)", "North Sea (mid)", "North Sea (bottom)", "Site local waters"};
  auto series = [](double base) {
    TFourDimDynArray a{{TThreeDimDynArray{TTwoDimDoubleArray(4, TDoubleArray(2))}}};
    for (std::size_t c = 0; c < 4; ++c)
      for (std::size_t t = 0; t < 2; ++t) a[0][0][c][t] = base * (1 + c + 10 * t);
    return a;
  };
  data.Concentrations[db::Unfiltered] = series(1);
  data.Concentrations[db::Seabed] = series(100);
  data.Concentrations[db::Fish] = series(1000);
  env.setData(7, data);
  TContamination discharge(&messages);
  discharge.Initialise({{"Co-60"}}, {1});
  TContamination out(&messages);
  struct Case {
    const char* medium;
    const char* compartment;
    double expected;
  } cases[] = {{"unfiltered water", "North Sea", 1 + 0 + 10},    // surface layer
               {"bed sediment", "North Sea", 100 * (1 + 2 + 10)},  // bottom layer
               {"fish", "North Sea", 1000 * (1 + 0 + 10)},         // the first of the three
               {"fish", "Site local waters", 1000 * (1 + 3 + 10)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.medium) + " in " + c.compartment);
    ASSERT_TRUE(env.ActConcIn(c.medium, 10, c.compartment, out, discharge));
    EXPECT_DOUBLE_EQ(out.GetConc("Co-60"), c.expected);
  }
  EXPECT_FALSE(env.ActConcIn("fish", 5, "North Sea", out, discharge));
  EXPECT_EQ(messages.back(), "Failed to load fish activity concentrations in North Sea. Error calculating dose.");
  EXPECT_FALSE(env.ActConcIn("fish", 10, "Other local sea", out, discharge));  // "local" matches only local names
  EXPECT_FALSE(env.PathDataExists("crustaceans"));
  EXPECT_TRUE(env.PathDataExists("bed sediment"));
}

TEST(MarineEnvModel, VariableScalingTakesOnlyContributingYears) {
  TMarineEnvModel env;
  db::PelagoEvalorData data;
  data.Chains = {{"Co-60"}};
  data.Times = {1, 2};
  data.CompartmentNames = {"Irish Sea"};
  data.Concentrations[db::Fish] = {{{{10, 20, 30}}}};  // solver times 365, 730, 1095
  env.setData(1, data);
  env.NoYearsDischarge = 2;
  env.EnvNoOutTime = 2;
  env.EnvTimes = {365, 730, 1095};
  // [output time][year]: at year 1 only the first year contributes (365); at year 2 both (730, 365).
  env.EnvToTimes = {365, 0, 730, 365};
  env.StoreOriginalActivities();
  env.VariableDischargeScaling({{{"Co-60", 2}}, {{"Co-60", 0}}});
  EXPECT_EQ(env.Res[db::Fish][0][0][0], (TDoubleArray{20, 40}));
  env.GetOriginalActivities();
  EXPECT_EQ(env.Res[db::Fish][0][0][0], (TDoubleArray{10, 20, 30}));
}

// A marine compartment run at the example coastal site and an environment model holding its
// concentrations per unit discharge: Co-60 only, in the Irish Sea and the site's local waters.
class MarineDoseSaveTest : public testing::StoredPelagoRunTest {
 protected:
  static constexpr const char* LOCAL = "Example Coastal Site (local compartment)";

  MarineDoseSaveTest() : env(&list), context{env, list} {
    pelago = makeRun("pelago run", 1);
    exec("insert into marine_amt (amt_id, amt_type_id, site_id, model_id, local_volume, local_coastlength) values (" +
         std::to_string(pelago) + ", 1, 2, 1, 2.5e9, 10000)");
    exec("insert into marine_amt_compartment (amt_id, model_id, compartment_id, volume) values (" +
         std::to_string(pelago) + ", 1, 2, 2.4e12)");
    db::PelagoEvalorData data;
    data.Chains = {{"Co-60"}};
    data.Times = {1, 10};
    data.CompartmentNames = {"Irish Sea", LOCAL};
    // [chain][member][compartment][time]: the values at time 10 are the ones used below.
    data.Concentrations[db::Fish] = {{{{0, 5e-14}, {0, 2e-12}}}};      // [Bq/kg per Bq/y]
    data.Concentrations[db::Seabed] = {{{{0, 1e-11}, {0, 4e-10}}}};  // [Bq/kg per Bq/y]
    env.setData(pelago, data);
  }

  // An individual assessment of a stored run: 1E+6 Bq/y Cs-137 at 10 years, at the site's local
  // compartment and its regional compartment.
  MarineIndividInputs storedRunInputs(int stored) {
    TMarineLocalandRegional site;
    EXPECT_TRUE(db::GetMarineLocalandRegional(stored, site));
    MarineIndividInputs in;
    in.PelagoRunID = stored;
    in.Times = {10};
    in.Location = site.LocalCompartment;
    in.Region = site.RegionalCompartment;
    in.Discharge = TContamination(&list);
    in.Discharge.DaughterLessIncrease("Cs-137", 1e6);
    return in;
  }

  TContamination discharge(double rate) {
    TContamination d(&list);
    d.DaughterLessIncrease("Co-60", rate);
    return d;
  }

  TStringArray list;
  TMarineEnvModel env;
  MarineDoseContext context;
  int pelago = 0;
};

TEST_F(MarineDoseSaveTest, IndividualSeafoodAndBeachDosesByHand) {
  MarineIndividInputs in;
  in.PelagoRunID = pelago;
  in.Times = {10};
  in.Location = LOCAL;
  in.Region = "Irish Sea";
  in.Discharge = discharge(1e9);
  in.Ingestion = {{"fish", "Adult", 100, 0.9, 0.1, true}};
  in.External = {{"External gamma from beaches", "Adult", 500, 0, true}};
  TIntArray positions;
  context.Progress = [&](int position) { positions.push_back(position); };
  const auto saved = SaveMarineIndividDose(context, in, {"indi", "", db::testing::PROGRAM_VERSION, 1});
  ASSERT_TRUE(saved.Done) << saved.Error;
  // After each of the two pathways: 10 + ceil(0.8 x (100 x pathways before it div 2)).
  EXPECT_EQ(positions, (TIntArray{10, 50}));

  TStringArray pathways, captions;
  TTwoDimDoubleArray v;
  ASSERT_TRUE(db::ReadMarineIndividDoseForViewer(saved.AmtID, 10, "Adult", pathways, captions, v));
  EXPECT_EQ(captions[0], "Co-60 (1.00E+9 Bq/y)");
  // 1e9 Bq/y x (2e-12 x 100 kg/y x 0.1 + 5e-14 x 100 kg/y x 0.9) Bq/kg x 3.4e-9 Sv/Bq (adult Co-60)
  // x 1e6 uSv/Sv = 8.33e-5 uSv/y.
  EXPECT_NEAR(v[0][0], 8.33e-5, 1e-8);
  // 1e9 x 4e-10 x 8.95752e-5 x 500 h/y x 2.5037283 MeV (Co-60 mean gamma energy) = 4.485e-2 uSv/y.
  EXPECT_NEAR(v[1][0], 4.485e-2, 1e-5);
}

TEST_F(MarineDoseSaveTest, IndividualWithoutConcentrationsOrRunStoresNothing) {
  const long long runs = count("select count(*) from amt");
  MarineIndividInputs in;
  in.PelagoRunID = pelago;
  in.Times = {5};  // not an output time of the run
  in.Location = LOCAL;
  in.Region = "Irish Sea";
  in.Discharge = discharge(1e9);
  in.Ingestion = {{"fish", "Adult", 100, 0.9, 0.1, true}};
  auto saved = SaveMarineIndividDose(context, in, {"indi", "", db::testing::PROGRAM_VERSION, 1});
  EXPECT_FALSE(saved.Done);
  EXPECT_EQ(saved.Error, "Error calculating ingestion doses");

  // A supporting run without its marine row: the run record cannot be made, nothing remains.
  in.Times = {10};
  in.PelagoRunID = pelago + 1000;
  saved = SaveMarineIndividDose(context, in, {"indi", "", db::testing::PROGRAM_VERSION, 1});
  EXPECT_FALSE(saved.Done);
  EXPECT_EQ(saved.AmtID, -1);
  EXPECT_EQ(saved.Error, "Unable to save assessment to the database");
  EXPECT_EQ(count("select count(*) from amt"), runs);
}

TEST_F(MarineDoseSaveTest, CollectiveFishByHandAndMissingPathwaysMarked) {
  MarineCollectInputs in;
  in.PelagoRunID = pelago;
  in.Times = {10};
  in.Discharge = discharge(1e9);
  TCountry uk;
  uk.Name = "United Kingdom";
  in.Countries = {uk};
  in.SiteBeachOccu = 0.5;
  ASSERT_TRUE(db::GetMarineLocalandRegional(pelago, in.Site));
  env.Res[db::Seabed].clear();  // no bed sediment results: the beach pathway is missing
  TIntArray positions;
  context.Progress = [&](int position) { positions.push_back(position); };
  const auto saved = SaveMarineCollectDose(context, in, {"coll", "", db::testing::PROGRAM_VERSION, 1});
  ASSERT_TRUE(saved.Done) << saved.Error;
  // One country, one time: after step s of five, 25 + 6 x (100 s div 7) div 7.
  EXPECT_EQ(positions, (TIntArray{25, 37, 49, 61, 73}));

  TStringArray pathways, captions;
  TTwoDimDoubleArray v;
  ASSERT_TRUE(db::ReadMarineCollectDoseForViewer(saved.AmtID, 10, "United Kingdom", pathways, captions, v));
  // UK fish catch in the Irish Sea 40000 t/y; the local share 40000 x 2.5e9 / 2.4e12 = 41.667 t/y.
  // 1e9 x 3.4e-9 Sv/Bq x 1000 kg/t x (5e-14 x 39958.333 + 2e-12 x 41.667) = 7.076e-6 man Sv/y.
  EXPECT_NEAR(v[0][0], 7.076e-6, 1e-9);
  EXPECT_EQ(v[3][0], -1);  // beach sediment: no results in the run
  EXPECT_EQ(v[4][0], 0);   // Co-60 has no global-circulation dose
  EXPECT_NEAR(v[5][0], v[0][0], 1e-12);  // the missing beach value is left out of the total
  double occ = 0;
  ASSERT_TRUE(db::GetBeachOccupancy(saved.AmtID, occ));
  EXPECT_EQ(occ, 0.5);
}

// A country without catch rows for a compartment of the run: that compartment is left out of its food
// doses with one warning per food for the whole run, and the other compartments are computed, so the
// doses equal those with a catch of 0 there (France's bundled Irish Sea catches are 0), never missing.
TEST_F(MarineDoseSaveTest, CollectiveFoodDosesLeaveOutACompartmentWithoutCatches) {
  MarineCollectInputs in;
  in.PelagoRunID = pelago;
  in.Times = {1, 10};
  in.Discharge = discharge(1e9);
  TCountry france;
  france.Name = "France";  // coast and catch only along the English Channel and the Mediterranean
  in.Countries = {france};
  in.SiteBeachOccu = 0.5;
  ASSERT_TRUE(db::GetMarineLocalandRegional(pelago, in.Site));
  env.Res[db::Crustaceans] = env.Res[db::Fish];
  env.Res[db::Molluscs] = env.Res[db::Fish];
  const auto doses = [&](const char* name) {
    const auto saved = SaveMarineCollectDose(context, in, {name, "", db::testing::PROGRAM_VERSION, 1});
    EXPECT_TRUE(saved.Done) << saved.Error;
    std::vector<TTwoDimDoubleArray> byTime;
    for (int time : {1, 10}) {
      TStringArray pathways, captions;
      byTime.emplace_back();
      EXPECT_TRUE(
          db::ReadMarineCollectDoseForViewer(saved.AmtID, time, "France", pathways, captions, byTime.back()));
    }
    return byTime;
  };
  const auto withZeroCatches = doses("coll zero");

  exec("delete from marine_catch_data where country = 'France' and compartment = 'Irish Sea'");
  ui::RecordingUserMessages recorded;
  ui::ScopedUserMessages installed{recorded};
  const auto withoutCatches = doses("coll none");
  EXPECT_EQ(withoutCatches, withZeroCatches);
  for (const auto& v : withoutCatches)
    for (int food = 0; food < 3; ++food) EXPECT_GE(v[static_cast<std::size_t>(food)][0], 0) << food;
  const QStringList texts = recorded.texts();
  for (const char* food : {"fish", "crustaceans", "molluscs"})
    EXPECT_EQ(
        texts.count(QString("Couldn't find %1 catch data for France in Irish Sea in the database").arg(food)),
        1)
        << food;
  EXPECT_EQ(texts.count("Error Calculating ingestion doses"), 0);
}

// The bundled catches and coasts of World and the EU groups: World's collective food and beach doses
// are at least those of one member country.
TEST_F(MarineDoseSaveTest, CollectiveWorldDosesAtLeastThoseOfAMemberCountry) {
  MarineCollectInputs in;
  in.PelagoRunID = pelago;
  in.Times = {10};
  in.Discharge = discharge(1e9);
  TCountry world, uk;
  world.Name = "World";
  world.Is_group = true;
  uk.Name = "United Kingdom";
  in.Countries = {world, uk};
  in.SiteBeachOccu = 0.5;
  ASSERT_TRUE(db::GetMarineLocalandRegional(pelago, in.Site));
  env.Res[db::Crustaceans] = env.Res[db::Fish];
  env.Res[db::Molluscs] = env.Res[db::Fish];
  const auto saved = SaveMarineCollectDose(context, in, {"coll", "", db::testing::PROGRAM_VERSION, 1});
  ASSERT_TRUE(saved.Done) << saved.Error;
  TStringArray pathways, captions;
  TTwoDimDoubleArray w, u;
  ASSERT_TRUE(db::ReadMarineCollectDoseForViewer(saved.AmtID, 10, "World", pathways, captions, w));
  ASSERT_TRUE(db::ReadMarineCollectDoseForViewer(saved.AmtID, 10, "United Kingdom", pathways, captions, u));
  for (std::size_t q = 0; q < 4; ++q) {
    SCOPED_TRACE(pathways[q]);
    EXPECT_GT(u[q][0], 0);
    EXPECT_GE(w[q][0], u[q][0]);
  }
  // Irish Sea catches: UK 40000 t/y, Ireland 30000 t/y of fish. World's fish dose is the UK's with the
  // regional catch scaled by 70000 / 40000 (the local share follows the regional catch).
  EXPECT_NEAR(w[0][0], u[0][0] * 70000.0 / 40000.0, 1e-3 * u[0][0]);
}

// A global-circulation dose that cannot be looked up is missing, never the discharge rate read as a dose.
TEST_F(MarineDoseSaveTest, FailedGlobalCirculationLookupIsMissingNotTheDischarge) {
  TMarineLocalandRegional site;
  ASSERT_TRUE(db::GetMarineLocalandRegional(pelago, site));
  TCountry uk;
  uk.Name = "United Kingdom";
  const TMarineHabits habits(uk, 0.5, site, &list);
  TContamination h3(&list);
  h3.DaughterLessIncrease("H-3", 1e12);

  const TContamination looked = Calculate_dose(context, "Global Circulation", 10, h3, habits, nullptr);
  ASSERT_FALSE(looked.Error());
  EXPECT_GT(looked.GetConc("H-3"), 0);
  EXPECT_LT(looked.GetConc("H-3"), 1);  // [man Sv]: a dose, far below the 1E+12 Bq/y discharged

  ASSERT_TRUE(db::CloseDatabase());  // the lookup now fails
  const TContamination failed = Calculate_dose(context, "Global Circulation", 10, h3, habits, nullptr);
  EXPECT_TRUE(failed.Error());  // stored as missing, and its reason shown
  EXPECT_LT(failed.GetConc("H-3"), 0);
}

// A solved run keeps Cs-137 alone in its chain; Ba-137m, in secular equilibrium with it, carries the
// 662 keV line. The beach gamma dose counts it at Cs-137's concentration times the branching.
TEST_F(MarineDoseSaveTest, BeachGammaOfASolvedRunCountsTheSecularDaughter) {
  const int stored = storeExamplePelagoRun({db::Seabed}, "Solved run", false);
  TMarineEnvModel stored_env(&list);
  TContamination fromRun(&list);
  ASSERT_TRUE(stored_env.load(stored, fromRun, (database.folder() / "temp").string()));
  EXPECT_EQ(fromRun.NuclideCount(), 1);  // the discharges keep the run's own chain
  EXPECT_EQ(stored_env.DecayChain, (TTwoDimStringArray{{"Cs-137", "Ba-137m (S)"}}));
  MarineDoseContext ctx{stored_env, list};
  MarineIndividInputs in = storedRunInputs(stored);
  in.External = {{"External gamma from beaches", "Adult", 1000, 0, true}};
  const auto saved = SaveMarineIndividDose(ctx, in, {"indi", "", db::testing::PROGRAM_VERSION, 1});
  ASSERT_TRUE(saved.Done) << saved.Error;
  TStringArray pathways, captions;
  TTwoDimDoubleArray v;
  ASSERT_TRUE(db::ReadMarineIndividDoseForViewer(saved.AmtID, 10, "Adult", pathways, captions, v));
  ASSERT_EQ(captions, (TStringArray{"Cs-137 (1.00E+6 Bq/y)", "Ba-137m (Cs-137)", "Total"}));
  // Bed sediment of the local waters at 10 y: 4E-9 per unit discharge (stored at three digits);
  // Ba-137m: 1e6 x 4e-9 x 0.94399 (branching) = 3.77596e-3 Bq/kg; dose 3.77596e-3 x 8.95752e-5
  // x 1000 h/y x 0.59570788 MeV = 2.01488e-4 uSv/y, stored at four digits. Cs-137 itself emits no
  // gamma line.
  EXPECT_EQ(v[0][0], 0);
  EXPECT_NEAR(v[0][1], 2.01488e-4, 1e-7);
  EXPECT_NEAR(v[0][2], 2.01488e-4, 1e-7);
}

// Secular daughters join a chain after their member with the branching, unless the run holds them.
TEST_F(MarineDoseSaveTest, SecularDaughtersJoinTheChainsOfTheRun) {
  TMarineEnvModel model(&list);
  db::PelagoEvalorData data;
  data.Chains = {{"Ru-106"}, {"Ce-144"}, {"Cs-137", "Ba-137m"}, {"Co-60"}};
  data.Times = {1};
  data.CompartmentNames = {"Irish Sea"};
  data.Concentrations[db::Seabed] = {{{{2}}}, {{{3}}}, {{{5}}, {{7}}}, {{{11}}}};
  model.setData(1, data);
  model.AddSecularDaughters();
  EXPECT_EQ(model.DecayChain, (TTwoDimStringArray{
                                  {"Ru-106", "Rh-106 (S)"}, {"Ce-144", "Pr-144 (S)"}, {"Cs-137", "Ba-137m"}, {"Co-60"}}));
  const auto& bed = model.Res[db::Seabed];
  // Branching from the nuclide table: Ru-106 to Rh-106 1.0, Ce-144 to Pr-144 0.99023.
  EXPECT_EQ(bed[0], (TThreeDimDynArray{{{2}}, {{2}}}));
  EXPECT_EQ(bed[1][1][0][0], 3 * 0.99023);
  EXPECT_EQ(bed[2], (TThreeDimDynArray{{{5}}, {{7}}}));
  EXPECT_EQ(bed[3], (TThreeDimDynArray{{{11}}}));
  EXPECT_TRUE(model.Res[db::Fish].empty());
}

// The example run stored through its own store (stored_pelago_run.h): Cs-137 per unit discharge in fish.
TEST_F(MarineDoseSaveTest, IndividualFromAStoredRunInItsNuclideOrder) {
  const int stored = storeExamplePelagoRun({db::Fish});
  TMarineEnvModel stored_env(&list);
  TContamination fromRun(&list);
  ASSERT_TRUE(stored_env.load(stored, fromRun, (database.folder() / "temp").string()));
  EXPECT_EQ(fromRun.GetConc("Cs-137"), 2e12);
  MarineDoseContext ctx{stored_env, list};
  MarineIndividInputs in = storedRunInputs(stored);
  in.Ingestion = {{"fish", "Adult", 100, 0.5, 0.5, true}};
  const auto saved = SaveMarineIndividDose(ctx, in, {"indi", "", db::testing::PROGRAM_VERSION, 1});
  ASSERT_TRUE(saved.Done) << saved.Error;
  TStringArray pathways, captions;
  TTwoDimDoubleArray v;
  ASSERT_TRUE(db::ReadMarineIndividDoseForViewer(saved.AmtID, 10, "Adult", pathways, captions, v));
  EXPECT_EQ(captions, (TStringArray{"Cs-137 (1.00E+6 Bq/y)", "Ba-137m (Cs-137)", "Total"}));
  // The stored text keeps three digits: Cs-137 per unit discharge at 10 years 4.00E-9 in the local
  // waters (output compartment 2) and 2.00E-9 in the Irish Sea:
  // 1e6 x 100 x (0.5 x 4e-9 + 0.5 x 2e-9) x 1.3e-8 x 1e6 = 3.9e-3 uSv/y.
  const double cs137 = 1.3e-8;  // adult ingestion [Sv/Bq]
  EXPECT_NEAR(v[0][0], 1e6 * 100 * (0.5 * 4e-9 + 0.5 * 2e-9) * cs137 * 1e6, 1e-6);
}

}  // namespace
}  // namespace velta::marine
