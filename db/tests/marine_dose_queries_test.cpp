// Marine dose assessment queries on a copy of the bundled database: the run record copied from a marine
// compartment run, the reference data of the example coastal site, the stores and their result texts
// read back for the viewer.
#include "velta_db/marine_dose_queries.h"

#include <gtest/gtest.h>

#include <functional>

#include "database_fixture.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/data_module.h"
#include "velta_db/marine_dose_interface.h"
#include "velta_db/run_lists_queries.h"
#include "velta_db/run_type_queries.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;

class MarineDoseQueriesTest : public OpenDatabaseTest {
 protected:
  // A marine compartment run at the example coastal site (model 1, local compartment 32 inside the
  // Irish Sea, compartment 2) with its regional volume.
  int pelagoRun(int type = 1) {
    const int id = makeRun("pelago run", type);
    exec("insert into marine_amt (amt_id, amt_type_id, site_id, model_id, local_volume, local_coastlength, "
         "years_discharge) values (" + std::to_string(id) + ", " + std::to_string(type) +
         ", 2, 1, 2.5e9, 10000, 3)");
    exec("insert into marine_amt_compartment (amt_id, model_id, compartment_id, volume) values (" +
         std::to_string(id) + ", 1, 2, 2.4e12)");
    return id;
  }
  std::string lastMessage() const {
    return messages.texts().isEmpty() ? std::string() : messages.texts().back().toStdString();
  }
  long long rows(const std::string& table, int amtId) {
    return count("select count(*) from " + table + " where amt_id = " + std::to_string(amtId));
  }
  // Cs-137 with Ba-137m, then Co-60: not in nuclide-id order, so the texts must reorder them.
  static MarineDoseValues values(double cs, double ba, double co) {
    return {{"Cs-137", cs, {"Ba-137m"}, {ba}}, {"Co-60", co, {}, {}}};
  }
};

TEST_F(MarineDoseQueriesTest, CreateMarineRunCopiesTheSiteInOneTransaction) {
  const int pelago = pelagoRun();
  int amtId = 0;
  ASSERT_TRUE(CreateMarineRun(amtId, "indi", "d", testing::PROGRAM_VERSION, pelago, 1, "Marine individual dose"));
  EXPECT_EQ(count("select amt_type_id from marine_amt where amt_id = " + std::to_string(amtId)), 9);
  EXPECT_EQ(count("select site_id from marine_amt where amt_id = " + std::to_string(amtId)), 2);
  EXPECT_EQ(count("select model_id from marine_amt where amt_id = " + std::to_string(amtId)), 1);

  const long long runsBefore = count("select count(*) from amt");
  // An unknown type name, a supporting run without a marine row and a failing store leave nothing.
  int other = 0;
  EXPECT_FALSE(CreateMarineRun(other, "x", "", testing::PROGRAM_VERSION, pelago, 1, "No such type"));
  EXPECT_EQ(other, -1);
  EXPECT_FALSE(CreateMarineRun(other, "y", "", testing::PROGRAM_VERSION, amtId + 1000, 1, "Marine collective dose"));
  int stored = 0;
  EXPECT_FALSE(CreateMarineRunAndStore(stored, "z", "", testing::PROGRAM_VERSION, pelago, 1, "Marine collective dose",
                                       [](VeltaQuery& q, int id) {
                                         return StoreModelLinkInternal(q, id, 1) && false;
                                       }));
  EXPECT_EQ(stored, -1);
  EXPECT_EQ(count("select count(*) from amt"), runsBefore);
}

TEST_F(MarineDoseQueriesTest, LocalAndRegionalOfTheRunsOwnCompartmentRow) {
  const int pelago = pelagoRun();
  // Another run's volume for the same compartment must not be taken.
  const int other = makeRun("other pelago", 1);
  exec("insert into marine_amt_compartment (amt_id, model_id, compartment_id, volume) values (" +
       std::to_string(other) + ", 1, 2, 9.9e15)");
  TMarineLocalandRegional site;
  ASSERT_TRUE(GetMarineLocalandRegional(pelago, site));
  EXPECT_EQ(site.SiteName, "Example Coastal Site");
  EXPECT_EQ(site.Country.Name, "United Kingdom");
  EXPECT_EQ(site.RegionalCompartment, "Irish Sea");
  EXPECT_DOUBLE_EQ(site.RegionalVolume, 2.4e12);
  EXPECT_DOUBLE_EQ(site.LocalVolume, 2.5e9);
  EXPECT_FLOAT_EQ(site.LocalCoastLength, 10000.0f);
  EXPECT_FALSE(site.LocalCompartment.empty());
  // A run whose compartment row is missing fails instead of borrowing another run's.
  exec("delete from marine_amt_compartment where amt_id = " + std::to_string(pelago));
  EXPECT_FALSE(GetMarineLocalandRegional(pelago, site));
}

TEST_F(MarineDoseQueriesTest, CatchesCoastsAndOccupanciesOfTheSitesModel) {
  TStringArray names;
  TDoubleArray quantities;
  ASSERT_TRUE(GetCatchData("United Kingdom", "fish", "Example Coastal Site", names, quantities));
  ASSERT_FALSE(names.empty());
  const auto irish = std::find(names.begin(), names.end(), "Irish Sea") - names.begin();
  ASSERT_LT(static_cast<std::size_t>(irish), names.size());
  EXPECT_DOUBLE_EQ(quantities[irish], 40000.0);
  EXPECT_FALSE(GetCatchData("Atlantis", "fish", "Example Coastal Site", names, quantities));

  TDoubleArray lengths;
  ASSERT_TRUE(GetRegionalCoastLengths("United Kingdom", "Example Coastal Site", names, lengths));
  EXPECT_EQ(names.size(), 6u);  // sized to the model's regional compartments
  EXPECT_FALSE(GetRegionalCoastLengths("Atlantis", "Example Coastal Site", names, lengths));

  TSingleArray occupancies;
  ASSERT_TRUE(GetRegionalOccupancies("Example Coastal Site", names, occupancies));
  EXPECT_EQ(names.size(), 6u);
  EXPECT_EQ(names[1], "Irish Sea");
  EXPECT_FALSE(GetRegionalOccupancies("Example Inland Site", names, occupancies));
}

TEST_F(MarineDoseQueriesTest, GlobalDoseInterpolatesFromZeroAndHoldsBeyondTheTable) {
  // World H-3: (1, 7.99556e-19), (10, 5.65402e-18), ... (500, 1e-17) man Sv per Bq/y.
  struct Case {
    const char* name;
    const char* nuclide;
    int time;
    double expected;
  } cases[] = {
      {"at a tabulated time", "H-3", 10, 2.0 * 5.65402e-18},
      {"half way to the first time is interpolated from zero", "H-3", 0, 0.0},
      {"between rows", "C-14", 30, 2.0 * (1.75285e-16 + 20.0 / 40.0 * (8.73357e-16 - 1.75285e-16))},
      {"not a tabulated nuclide", "Cs-137", 10, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double dose = -5;
    EXPECT_TRUE(GetMarineGlobalDose(dose, "World", c.nuclide, 2.0, c.time));
    EXPECT_NEAR(dose, c.expected, 1e-12 * std::abs(c.expected) + 1e-40);
  }
  EXPECT_TRUE(messages.texts().isEmpty());
  double dose = 0;
  EXPECT_TRUE(GetMarineGlobalDose(dose, "World", "H-3", 3.0, 1000));
  EXPECT_DOUBLE_EQ(dose, 3.0 * 1e-17);  // not 0: the last value holds
  EXPECT_NE(lastMessage().find("Requested time 1000 is beyond the global dose data in database"), std::string::npos);
  EXPECT_TRUE(GetMarineGlobalDose(dose, "Atlantis", "H-3", 3.0, 10));
  EXPECT_EQ(dose, 0.0);
}

TEST_F(MarineDoseQueriesTest, SeasprayParamsDecayChainAndBeachOccupancy) {
  TSeasprayParams params;
  EXPECT_FALSE(GetSeasprayParams({"Cs-137", "Nonsense-1", "Co-60"}, params));
  ASSERT_EQ(params.size(), 3u);
  EXPECT_EQ(params[1].tdv, -1);
  EXPECT_NE(params[0].tdv, -1);
  EXPECT_NE(params[2].tdv, -1);

  const int pelago = pelagoRun();
  int indi = 0, coll = 0;
  ASSERT_TRUE(CreateMarineRun(indi, "i", "", testing::PROGRAM_VERSION, pelago, 1, "Marine individual dose"));
  ASSERT_TRUE(CreateMarineRun(coll, "c", "", testing::PROGRAM_VERSION, pelago, 1, "Marine collective dose"));
  EXPECT_FALSE(StoreBeachOccupancy(indi, 3.5));
  EXPECT_TRUE(StoreBeachOccupancy(coll, 3.5));
  double occ = 0;
  ASSERT_TRUE(GetBeachOccupancy(coll, occ));
  EXPECT_DOUBLE_EQ(occ, 3.5);

  auto& q = SharedQuery();
  EXPECT_TRUE(StoreDecayChainInternal(q, indi, {}));
  EXPECT_FALSE(StoreDecayChainInternal(q, indi, {{"Cs-137", 1e9, {}, {}}, {"Nonsense-1", 1, {}, {}}}));
  EXPECT_EQ(rows("amt_nuclides", indi), 0);  // nothing written before the unknown name was found
}

// Each total sums the cells that are not exactly -1: a row or column whose every dose is missing
// totals 0, as does a table without pathways; any other value, -2 included, is added.
TEST(MarineDoseTotals, LeaveOutOnlyTheMissingDoses) {
  struct Case {
    const char* name;
    TTwoDimDoubleArray values;  // [pathway][entry]
    TTwoDimDoubleArray totalled;
  };
  const Case cases[] = {
      {"an all-missing row and column",
       {{1e-6, -1, 2e-6}, {-1, -1, -1}},
       {{1e-6, -1, 2e-6, 3e-6}, {-1, -1, -1, 0}, {1e-6, 0, 2e-6, 3e-6}}},
      {"every dose missing", {{-1, -1}}, {{-1, -1, 0}, {0, 0, 0}}},
      {"no pathways", {}, {{0, 0, 0}}},
      {"-2 and a near -1 are added",
       {{-2, 5, -1.0000001}},
       {{-2, 5, -1.0000001, 3 - 1.0000001}, {-2, 5, -1.0000001, 3 - 1.0000001}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TStringArray captions{"Co-60 (1.00E+9 Bq/y)", "Cs-137 (1.00E+9 Bq/y)"};
    if (!c.values.empty() && c.values[0].size() == 3) captions.push_back("Ba-137m (Cs-137)");
    TStringArray pathways;
    for (std::size_t p = 0; p < c.values.size(); ++p) pathways.push_back("pathway " + std::to_string(p));
    TTwoDimDoubleArray values = c.values;
    AddDoseTotals(captions, pathways, values);
    EXPECT_EQ(captions.back(), "Total");
    EXPECT_EQ(pathways.back(), "Total");
    ASSERT_EQ(values.size(), c.totalled.size());
    for (std::size_t p = 0; p < values.size(); ++p)
      for (std::size_t e = 0; e < values[p].size(); ++e) {
        SCOPED_TRACE(std::to_string(p) + "," + std::to_string(e));
        ASSERT_EQ(values[p].size(), c.totalled[p].size());
        EXPECT_DOUBLE_EQ(values[p][e], c.totalled[p][e]);
      }
  }
}

TEST_F(MarineDoseQueriesTest, IndividualDoseStoredAndReadBackByAgeAndTime) {
  const int pelago = pelagoRun();
  MarineIndividDoseRecord r;
  r.Compartment = "Irish Sea";
  r.Discharge = values(1e12, 0, 5e9);
  r.Times = {1, 50};
  r.Ingestion = {{"fish", "Adult", 100, 0.9, 0.1, true}, {"molluscs", "Child", 5, 0, 1, true}};
  r.IngestionDoses = {{values(1e-6, 2e-7, 3e-8), values(4e-6, 5e-7, 6e-8)},
                      {values(7e-9, 8e-10, -1), values(1, 1, 1)}};
  r.External = {{"External gamma from beaches", "Adult", 500, 0, true}};
  r.ExternalDoses = {{values(1e-9, 2e-9, 3e-9), values(4e-9, 5e-9, 6e-9)}};
  r.Seaspray = {{"Adult", 8000, 2000, 100, "Irish Sea", true, false}};
  r.SeasprayDoses = {{values(0, 0, 0), values(1e-12, 0, 2e-12)}};
  int amtId = 0;
  ASSERT_TRUE(CreateMarineRunAndStore(amtId, "indi", "", testing::PROGRAM_VERSION, pelago, 1,
                                      "Marine individual dose", [&](VeltaQuery& q, int id) {
                                        return StoreModelLinkInternal(q, id, pelago) &&
                                               StoreOutputTimesInternal(q, r.Times, id) &&
                                               StoreMarineIndividDoseInternal(q, id, r);
                                      }));
  int compId = 0;
  std::string compName;
  ASSERT_TRUE(GetMarineCompartment(amtId, compId, compName));
  EXPECT_EQ(compName, "Irish Sea");

  TStringArray pathways, captions;
  TTwoDimDoubleArray v;
  ASSERT_TRUE(ReadMarineIndividDoseForViewer(amtId, 50, "Adult", pathways, captions, v));
  // Entries in nuclide-id order: Co-60 before Cs-137 and its daughter.
  EXPECT_EQ(captions, (TStringArray{"Co-60 (5.00E+9 Bq/y)", "Cs-137 (1.00E+12 Bq/y)", "Ba-137m (Cs-137)", "Total"}));
  EXPECT_EQ(pathways, (TStringArray{"fish", "External gamma from beaches", "Sea spray inhalation", "Total"}));
  ASSERT_EQ(v.size(), 4u);
  EXPECT_DOUBLE_EQ(v[0][0], 6e-8);
  EXPECT_DOUBLE_EQ(v[0][1], 4e-6);
  EXPECT_DOUBLE_EQ(v[0][2], 5e-7);
  EXPECT_DOUBLE_EQ(v[0][3], 6e-8 + 4e-6 + 5e-7);
  EXPECT_DOUBLE_EQ(v[2][0], 2e-12);
  EXPECT_DOUBLE_EQ(v[3][1], 4e-6 + 4e-9 + 1e-12);

  // A missing value (-1) is left out of both totals.
  ASSERT_TRUE(ReadMarineIndividDoseForViewer(amtId, 1, "Child", pathways, captions, v));
  EXPECT_EQ(pathways, (TStringArray{"molluscs", "Total"}));
  EXPECT_EQ(v[0][0], -1);
  EXPECT_DOUBLE_EQ(v[0][3], 7e-9 + 8e-10);
  EXPECT_EQ(v[1][0], 0);  // a column of nothing but missing doses totals 0
  // An age group without pathways gives only the totals, all zero; a time not stored, a collective
  // run and a run without text give False.
  ASSERT_TRUE(ReadMarineIndividDoseForViewer(amtId, 1, "Infant", pathways, captions, v));
  EXPECT_EQ(pathways, (TStringArray{"Total"}));
  for (double x : v[0]) EXPECT_EQ(x, 0);
  EXPECT_FALSE(ReadMarineIndividDoseForViewer(amtId, 7, "Adult", pathways, captions, v));
  EXPECT_FALSE(ReadMarineIndividDoseForViewer(pelago, 1, "Adult", pathways, captions, v));

  // The stored inputs come back for re-opening.
  std::string site;
  TDischarges discharges;
  TModelSummaries models;
  ASSERT_TRUE(ReadMarineEvalorInputs(amtId, site, discharges, models));
  EXPECT_EQ(site, "Example Coastal Site");
  ASSERT_EQ(discharges.size(), 2u);
  EXPECT_EQ(discharges[0].Nuclide, "Co-60");
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(models[0].ID, pelago);
  TExternalPathways ext;
  TIntArray counts;
  TSeasprayPathways spray;
  TIngestionPathways ing;
  ASSERT_TRUE(ReadMarinePathways(amtId, ext, counts, spray, ing));
  EXPECT_EQ(counts, (TIntArray{1, 2, 1}));
  EXPECT_DOUBLE_EQ(spray[0].InLandDistance, 100);
  EXPECT_FALSE(spray[0].UserSelLocal);
  EXPECT_EQ(count("select count(*) from marine_amt_ingestion_pathways where food_id is null and amt_id = " +
                  std::to_string(amtId)),
            0);
}

// A text whose blocks are headed with other pathways than the assessment's is damaged, told once in the
// reader's words, naming the pathway due, and never once per block: 5000 such blocks give no message box
// at all from the reader.
TEST_F(MarineDoseQueriesTest, IndividualBlocksUnderAnotherHeaderAreDamageToldOnce) {
  const int pelago = pelagoRun();
  MarineIndividDoseRecord r;
  r.Compartment = "Irish Sea";
  r.Discharge = {{"Co-60", 1, {}, {}}};
  r.Times = {1};
  r.Ingestion = {{"crustaceans", "Adult", 1, 1, 0, true}, {"fish", "Adult", 1, 1, 0, true}};
  r.IngestionDoses = {{{{"Co-60", 3, {}, {}}}}, {{{"Co-60", 4, {}, {}}}}};
  int amtId = 0;
  ASSERT_TRUE(CreateMarineRunAndStore(amtId, "indi", "", testing::PROGRAM_VERSION, pelago, 1,
                                      "Marine individual dose", [&](VeltaQuery& q, int id) {
                                        return StoreMarineIndividDoseInternal(q, id, r);
                                      }));
  const std::string head = std::to_string(amtId) + "\r\nCo-60\r\n";
  const std::string seaweed = "seaweed Adult\r\n 3.000E+00\r\n";
  std::string times5000 = "5000", blocks5000;
  for (int t = 1; t <= 5000; ++t) {
    times5000 += " " + std::to_string(t);
    blocks5000 += seaweed;
  }
  const struct {
    const char* name;
    std::string text;
    std::string pathway;
  } cases[] = {
      {"the first block of two", head + "1 1\r\n" + seaweed + "fish Adult\r\n 4.000E+00\r\n", "crustaceans"},
      {"the second block of two", head + "1 1\r\ncrustaceans Adult\r\n 3.000E+00\r\n" + seaweed, "fish"},
      {"every block of 5000", head + times5000 + "\r\n" + blocks5000 + blocks5000, "crustaceans"},
  };
  auto& q = SharedQuery();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    q.clear();
    q.add("update amt_output set output = :text where amt_id = :id");
    q.setBlobParam("text", QByteArray::fromStdString(c.text));
    q.setParam("id", amtId);
    ASSERT_EQ(q.execute(), 1);
    messages.clear();
    TStringArray pathways, captions;
    TTwoDimDoubleArray v;
    try {
      ReadMarineIndividDoseForViewer(amtId, 1, "Adult", pathways, captions, v);
      ADD_FAILURE() << "a text of other pathways was read";
    } catch (const DamagedResultText& damaged) {
      EXPECT_EQ(damaged.what(), "There has been an error reading " + c.pathway + " data.");
    }
    EXPECT_TRUE(messages.texts().isEmpty());
  }
}

TEST_F(MarineDoseQueriesTest, CollectiveDoseStoredAndReadByGroupAndTime) {
  const int pelago = pelagoRun();
  MarineCollectDoseRecord r;
  r.Discharge = values(1e12, 0, 5e9);
  r.Groups = {"World", "United Kingdom"};
  r.Times = {1, 10, 100};
  // Dose of pathway q, group g, time k: Cs-137 (q+1) e-(g*3+k), Ba-137m half of it, Co-60 a tenth.
  r.Doses.assign(5, std::vector<MarineDoseSeries>(2, MarineDoseSeries(3)));
  for (std::size_t q = 0; q < 5; ++q)
    for (std::size_t g = 0; g < 2; ++g)
      for (std::size_t k = 0; k < 3; ++k) {
        const double cs = (q + 1) * std::pow(10.0, -static_cast<double>(g * 3 + k));
        r.Doses[q][g][k] = values(cs, cs / 2, cs / 10);
      }
  int amtId = 0;
  auto save = [&](const MarineCollectDoseRecord& record, int& id) {
    return CreateMarineRunAndStore(id, "coll" + std::to_string(record.Groups.size()), "", testing::PROGRAM_VERSION,
                                   pelago, 1, "Marine collective dose", [&](VeltaQuery& q, int newId) {
                                     return StoreRunCountriesInternal(q, record.Groups, newId) &&
                                            StoreBeachOccupancyInternal(q, newId, 1.5) &&
                                            StoreMarineCollectDoseInternal(q, newId, record);
                                   });
  };
  ASSERT_TRUE(save(r, amtId));
  // Id, 3 entries, time line, group count, 2 groups, then 2 groups x 3 times x 3 entry lines of 5 values.
  const std::string text = MarineCollectDoseText(SharedQuery(), amtId, r);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 1u + 3 + 1 + 1 + 2 + 2 * 3 * 3);
  EXPECT_EQ(lines[1], "Co-60");
  EXPECT_EQ(lines[4], "3 1 10 100");
  EXPECT_EQ(lines[8], " 1.000E-01 2.000E-01 3.000E-01 4.000E-01 5.000E-01");  // Co-60, World, year 1

  TStringArray pathways, captions;
  TTwoDimDoubleArray v;
  ASSERT_TRUE(ReadMarineCollectDoseForViewer(amtId, 10, "United Kingdom", pathways, captions, v));
  EXPECT_EQ(pathways, (TStringArray{"fish", "crustaceans", "molluscs", "Beach Sediment Gammas", "Global Circulation",
                                    "Total"}));
  EXPECT_EQ(captions[0], "Co-60 (5.00E+9 Bq/y)");
  const double cs = 3 * 1e-4;  // molluscs (q = 2), group 1, time 1
  EXPECT_DOUBLE_EQ(v[2][1], cs);
  EXPECT_DOUBLE_EQ(v[2][2], cs / 2);
  EXPECT_DOUBLE_EQ(v[2][0], cs / 10);
  EXPECT_NEAR(v[5][1], 15 * 1e-4, 1e-15);
  EXPECT_FALSE(ReadMarineCollectDoseForViewer(amtId, 10, "France", pathways, captions, v));
  EXPECT_FALSE(ReadMarineCollectDoseForViewer(amtId, 5, "World", pathways, captions, v));

  TFourDimDynArray all;
  TThreeDimStringArray allCaptions;
  ASSERT_TRUE(ReadMarineCollectDoseByPathway(amtId, r.Groups, r.Times, pathways, all, allCaptions));
  ASSERT_EQ(all.size(), 2u);
  ASSERT_EQ(all[0].size(), 3u);
  EXPECT_DOUBLE_EQ(all[0][0][4][1], 5.0);
  EXPECT_DOUBLE_EQ(all[1][2][0][1], 1e-5);
  EXPECT_EQ(allCaptions[1][2].back(), "Total");
  EXPECT_EQ(pathways.back(), "Total");

  TCountries countries;
  ASSERT_TRUE(GetRunCountryRecords(amtId, countries));
  EXPECT_EQ(countries.size(), 2u);

  // Repeated groups or times are refused without a message, and the Save leaves nothing.
  auto twice = r;
  twice.Groups = {"World", "World"};
  const long long before = count("select count(*) from amt");
  int refused = 0;
  EXPECT_FALSE(save(twice, refused));
  EXPECT_EQ(count("select count(*) from amt"), before);
}

// A stored text that does not belong to its assessment, is gone, asks for more values than it holds or
// holds values after its last is damaged, not "No results": the viewer says why.
TEST_F(MarineDoseQueriesTest, TextsThatDoNotMatchTheirAssessmentAreDamaged) {
  const int pelago = pelagoRun();
  MarineIndividDoseRecord individual;
  individual.Compartment = "Irish Sea";
  individual.Discharge = {{"Co-60", 1, {}, {}}};
  individual.Times = {1};
  individual.Ingestion = {{"fish", "Adult", 1, 1, 0, true}};
  individual.IngestionDoses = {{{{"Co-60", 4, {}, {}}}}};
  int indi = 0;
  ASSERT_TRUE(CreateMarineRunAndStore(
      indi, "indi", "", testing::PROGRAM_VERSION, pelago, 1, "Marine individual dose",
      [&](VeltaQuery& q, int id) { return StoreMarineIndividDoseInternal(q, id, individual); }));
  MarineCollectDoseRecord collective;
  collective.Discharge = {{"Co-60", 1, {}, {}}};
  collective.Groups = {"World"};
  collective.Times = {1};
  collective.Doses.assign(
      5, std::vector<MarineDoseSeries>(1, MarineDoseSeries(1, MarineDoseValues{{"Co-60", 2, {}, {}}})));
  int coll = 0;
  ASSERT_TRUE(CreateMarineRunAndStore(coll, "coll", "", testing::PROGRAM_VERSION, pelago, 1,
                                      "Marine collective dose", [&](VeltaQuery& q, int id) {
                                        return StoreRunCountriesInternal(q, collective.Groups, id) &&
                                               StoreMarineCollectDoseInternal(q, id, collective);
                                      }));
  const std::string indiId = std::to_string(indi), collId = std::to_string(coll);
  const std::string indiText = indiId + "\r\nCo-60\r\n1 1\r\nfish Adult\r\n 4.000E+00\r\n";
  const std::string collText = collId + "\r\nCo-60\r\n1 1\r\n1\r\nWorld\r\n" +
                               " 2.000E+00 2.000E+00 2.000E+00 2.000E+00 2.000E+00\r\n";
  const auto readIndividual = [&] {
    TStringArray pathways, captions;
    TTwoDimDoubleArray v;
    return ReadMarineIndividDoseForViewer(indi, 1, "Adult", pathways, captions, v) && v[0][0] == 4;
  };
  const auto readCollective = [&] {
    TStringArray pathways, captions;
    TTwoDimDoubleArray v;
    return ReadMarineCollectDoseForViewer(coll, 1, "World", pathways, captions, v) && v[0][0] == 2;
  };
  const auto readAllCollective = [&] {
    TStringArray pathways;
    TFourDimDynArray v;
    TThreeDimStringArray captions;
    return ReadMarineCollectDoseByPathway(coll, {"World"}, {1}, pathways, v, captions);
  };
  const auto store = [&](int id, const std::string& text) {
    auto& q = SharedQuery();
    q.clear();
    q.add("update amt_output set output = :text where amt_id = :id");
    q.setBlobParam("text", QByteArray::fromStdString(text));
    q.setParam("id", id);
    ASSERT_EQ(q.execute(), 1);
  };
  const auto countedOnes = [](int count) {
    std::string line = std::to_string(count);
    for (int i = 0; i < count; ++i) line += " 1";
    return line;
  };
  const auto worlds = [](int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "World\r\n";
    return lines;
  };
  ASSERT_TRUE(readIndividual());
  ASSERT_TRUE(readCollective());
  ASSERT_TRUE(readAllCollective());
  struct Case {
    const char* name;
    int run;
    std::string text;  // empty: the output row deleted
    std::function<bool()> read;
    std::string reason;
  } cases[] = {
      {"individual text of another assessment", indi, "4" + indiText.substr(indiId.size()), readIndividual,
       "it holds the results of assessment 4."},
      {"collective text of another assessment", coll, "4" + collText.substr(collId.size()), readAllCollective,
       "it holds the results of assessment 4."},
      {"individual text of another nuclide", indi, indiId + "\r\nCs-137" + indiText.substr(indiId.size() + 7),
       readIndividual, "\"Cs-137\" stands where the nuclide Co-60 is due."},
      {"collective text of another nuclide", coll, collId + "\r\nCs-137" + collText.substr(collId.size() + 7),
       readCollective, "\"Cs-137\" stands where the nuclide Co-60 is due."},
      {"individual text deleted", indi, "", readIndividual, "the assessment has no stored result text."},
      {"collective text deleted", coll, "", readCollective, "the assessment has no stored result text."},
      {"individual text of 3000 times", indi,
       indiId + "\r\nCo-60\r\n" + countedOnes(3000) + "\r\nfish Adult\r\n 4.000E+00\r\n", readIndividual,
       "its counts ask for 1 x 3000 x 1 values, more than the text holds."},
      {"collective text of 300 groups and 300 times", coll,
       collId + "\r\nCo-60\r\n" + countedOnes(300) + "\r\n300\r\n" + worlds(300) + " 2.000E+00\r\n",
       readCollective, "its counts ask for 300 x 300 x 1 x 5 values, more than the text holds."},
      {"individual text with a value after the last", indi, indiText + " 1.000E+00\r\n", readIndividual,
       "\"1.000E+00\" follows the last value."},
      {"collective text with a value after the last", coll, collText + " 1.000E+00\r\n", readCollective,
       "\"1.000E+00\" follows the last value."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.text.empty())
      exec("delete from amt_output where amt_id = " + std::to_string(c.run));
    else
      store(c.run, c.text);
    try {
      c.read();
      ADD_FAILURE() << "a text that does not match was read";
    } catch (const DamagedResultText& damaged) {
      EXPECT_EQ(damaged.what(), "The stored results of this run are damaged: " + c.reason);
    }
    if (c.text.empty())
      exec("insert into amt_output (amt_id, output) values (" + std::to_string(c.run) + ", '')");
  }
}

TEST_F(MarineDoseQueriesTest, VariableDischargesByYear) {
  const int pelago = pelagoRun(31);
  int amtId = 0;
  ASSERT_TRUE(CreateMarineRunAndStore(amtId, "var", "", testing::PROGRAM_VERSION, pelago, 1,
                                      "Variable Marine Individual Dose", [&](VeltaQuery& q, int id) {
                                        return StoreModelLinkInternal(q, id, pelago);
                                      }));
  ASSERT_TRUE(StoreVariableDischarges(amtId, {{{"Cs-137", 1e9}, {"Co-60", 2e9}}, {}, {{"Cs-137", 3e9}}}));
  TVariableDischarges back;
  ASSERT_TRUE(ReadVariableDischarges(amtId, back));
  ASSERT_EQ(back.size(), 3u);  // the years of the supporting run
  EXPECT_EQ(back[0].size(), 2u);
  EXPECT_TRUE(back[1].empty());
  EXPECT_EQ(back[2], (TDischarges{{"Cs-137", 3e9}}));
}

}  // namespace
}  // namespace velta::db
