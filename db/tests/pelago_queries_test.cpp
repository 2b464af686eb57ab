// Marine compartment model queries on a copy of the bundled database: the reference data of the example
// coastal site, the nuclide library and its chains, the result text, and a stored run read back by the
// viewer, input and assessment readers.
#include "velta_db/pelago_queries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database_fixture.h"
#include "velta_db/data_module.h"
#include "velta_db/pelago_interface.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;

// A series of distinct values per [chain][member][compartment][time], so that a misplaced index shows.
TFourDimDynArray series(const TTwoDimStringArray& chains, std::size_t compartments, std::size_t times,
                        double scale) {
  // One outer entry per chain; each value is scale x (1 + t + 10k + 100m + 1000c), so chain c,
  // member m, compartment k and time t can be read off the value as long as t and k stay below 10
  // and m below 10. For example, chain 1, member 0, compartment 0, time 1 gives 1 + 1 + 1000 =
  // 1002.
  TFourDimDynArray a(chains.size());
  for (std::size_t c = 0; c < chains.size(); ++c) {
    // Each member gets compartments x times zeros, which the loops below then overwrite.
    a[c].assign(chains[c].size(), TTwoDimDoubleArray(compartments, TDoubleArray(times)));
    for (std::size_t m = 0; m < chains[c].size(); ++m)
      for (std::size_t k = 0; k < compartments; ++k)
        for (std::size_t t = 0; t < times; ++t) a[c][m][k][t] = scale * (1 + t + 10 * k + 100 * m + 1000 * c);
  }
  return a;
}

// Checks the text line by line: the chain count, then each chain's member count and names, then
// the times line, the compartments line and the media flags line, and then one value line per
// chain member and compartment.
TEST(PelagoResultText, LinesOfTheDescribedLayout) {
  PelagoResultText text;
  text.Chains = {{"Co-60"}, {"Cs-137", "Ba-137m"}};
  text.Times = {365, 3650};
  text.Compartments = {12, 15, 101};
  text.Media[Fish] = true;
  text.Concentrations[Fish] = series(text.Chains, 3, 2, 1.0);
  // These overrides check three things: how zero is written, how a small value is rounded to three
  // significant digits and how a large exponent is written.
  text.Concentrations[Fish][0][0][0][0] = 0;
  text.Concentrations[Fish][0][0][0][1] = 0.000123456;
  text.Concentrations[Fish][1][0][0][0] = 12345.6;
  // The last argument is the number of values written per line, and it has to match the time
  // dimension of the arrays: two here.
  const std::string out = PelagoResultTextOf(text, true, 2);
  std::vector<std::string> lines;
  std::stringstream in(out);
  for (std::string line; std::getline(in, line);) {
    // Every line ends in CR LF, so the CR is cut off before comparing.
    ASSERT_EQ(line.back(), '\r');
    lines.push_back(line.substr(0, line.size() - 1));
  }
  // Nine header lines: "2", "1", "Co-60", "2", "Cs-137", "Ba-137m", times, compartments and media.
  // They are followed by 3 members x 3 compartments = 9 value lines.
  ASSERT_EQ(lines.size(), 9u + 9u);
  EXPECT_EQ(lines[0], "2");
  EXPECT_EQ(lines[1], "1");
  EXPECT_EQ(lines[2], "Co-60");
  EXPECT_EQ(lines[3], "2");
  EXPECT_EQ(lines[5], "Ba-137m");
  // The count comes first, then each time followed by a blank.
  EXPECT_EQ(lines[6], "2 365 3650 ");
  EXPECT_EQ(lines[7], "3 12 15 101");
  // One flag per medium; the single 1 is Fish, the only medium set.
  EXPECT_EQ(lines[8], "0 0 0 0 1 0 0 0 ");
  // Each value is written as a mantissa with two decimals and an unpadded exponent, followed by
  // two blanks: 0.000123456 becomes 1.23E-4.
  EXPECT_EQ(lines[9], "0.00E+0  1.23E-4  ");
  // Value lines run by chain, member and compartment, so the second member overall (Cs-137) starts
  // at 9 + 1 x 3 = 12. The first value, 12345.6, becomes 1.23E+4.
  EXPECT_EQ(lines[12], "1.23E+4  1.00E+3  ");  // Cs-137, first compartment (second value 1 + 1000 + 1)
  // Without an output local compartment the compartment line ends with a blank.
  const std::string regionalOnly = PelagoResultTextOf(text, false, 2);
  // The same arrays with the second argument false: the only change is the blank after the last
  // compartment.
  EXPECT_NE(regionalOnly.find("3 12 15 101 \r\n"), std::string::npos);
  // A series length that does not fit the arrays is refused.
  EXPECT_THROW(PelagoResultTextOf(text, true, 3), std::invalid_argument);
}

// Writes a text to a file, parses it back and expects the parser to remove the file, both after a
// good parse and after a failing one.
TEST(PelagoResultText, ParsesBackAtThreeDigitsAndDeletesTheFile) {
  const QTemporaryDir work(QDir::tempPath() + QStringLiteral("/velta-pelago-text-XXXXXX"));
  ASSERT_TRUE(work.isValid());
  const std::filesystem::path folder = work.path().toStdString();
  PelagoResultText text;
  text.Chains = {{"Cs-137", "Ba-137m"}};
  text.Times = {365, 730, 1095};
  text.Compartments = {2, 32};
  text.Media[Seabed] = true;
  // Times holds three output times, but each series holds 40 values. The series length is not
  // taken from Times.
  text.Concentrations[Seabed] = series(text.Chains, 2, 40, 1.23456e-7);  // a variable run: 40 solver times
  const auto file = folder / "var.txt";
  {
    std::ofstream out(file, std::ios::binary);
    // PelagoSeriesLength gives the length that is written; since a length that does not fit would
    // throw, it must be 40 here.
    out << PelagoResultTextOf(text, true, PelagoSeriesLength(text, true));
  }
  PelagoResultText back;
  // The parser is told to expect 40 values per series, and it deletes the file once it has read
  // it.
  ParsePelagoResultText(file, 40, back);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(back.Chains, text.Chains);
  EXPECT_EQ(back.Times, text.Times);
  EXPECT_EQ(back.Compartments, text.Compartments);
  EXPECT_EQ(back.Media, text.Media);
  // Only Seabed was flagged, so no Fish series is read back.
  EXPECT_TRUE(back.Concentrations[Fish].empty());
  // Index [0][1][1] is chain 0, member Ba-137m, compartment 32.
  ASSERT_EQ(back.Concentrations[Seabed][0][1][1].size(), 40u);
  // 1.23456e-7 x (1 + 39 + 10 + 100) = 1.85184e-5, stored as 1.85E-5.
  EXPECT_DOUBLE_EQ(back.Concentrations[Seabed][0][1][1][39], 1.85e-5);

  // An empty run: first line 0, no value lines; a text that ends early is refused.
  PelagoResultText empty;
  // A run with no chains but one medium flagged. With a series length of 0 it still writes a first
  // line of 0.
  empty.Media[Fish] = true;
  EXPECT_EQ(PelagoResultTextOf(empty, false, 0).substr(0, 3), "0\r\n");
  {
    std::ofstream out(file, std::ios::binary);
    // This text has one chain, one member, one time, one compartment and a media line with Fish
    // set, but no value line, so it ends before the values the header promises.
    out << "1\r\n1\r\nCs-137\r\n1 365 \r\n1 2 \r\n0 0 0 0 1 0 0 0 \r\n";
  }
  EXPECT_THROW(ParsePelagoResultText(file, -1, back), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Fixture on an open copy of the bundled database that stores example Pelago runs and reads them
// back through each reader.
class PelagoQueriesTest : public OpenDatabaseTest {
 protected:
  // The readers get this folder for their work files. The viewer test expects it to be empty
  // afterwards.
  std::string workFolder() const { return (database.folder() / "temp").string(); }
  // Gives an empty string when no message has been recorded, so a check on "no message" does not
  // fail on an empty list.
  std::string lastMessage() const {
    return messages.texts().isEmpty() ? std::string() : messages.texts().back().toStdString();
  }

  int elementOf(const std::string& nuclide) {
    // count is used here to read back the one integer the query returns, which is the element
    // identifier of the named nuclide.
    return static_cast<int>(count("select element_id from nuclide where name = '" + nuclide + "'"));
  }

  // A run at the example coastal site: Co-60 alone and Cs-137 with Ba-137m, output compartments the
  // Irish Sea, the North Sea and the local compartment, fish and seabed sediment.
  PelagoRunRecord exampleRun(std::size_t times = 2) {
    // Builds the run from the site model as stored, so that its compartments and transfers fit the
    // model when StorePelagoRun checks them.
    PelagoRunRecord r;
    int modelId = 0;
    TPelagoModelTransfers transfers;
    EXPECT_TRUE(ReadPelagoSiteModel("Example Coastal Site", modelId, r.SiteID, r.RegionalCompartments,
                                    r.LocalCompartment, transfers));
    r.ModelID = modelId;
    // Compartment identifiers 2 and 4 are the regional output compartments; the viewer lists them
    // as Irish Sea and North Sea.
    for (auto& c : r.RegionalCompartments) c.OutputCompartment = c.ID == 2 || c.ID == 4;
    // The local volume is set apart from the site model; StoredInputsReadBack reads this 2.5e9
    // back as the first local input.
    r.LocalCompartment.Volume = 2.5e9;
    r.NuclideIDs = {static_cast<int>(count("select nuclide_id from nuclide where name = 'Co-60'")),
                    static_cast<int>(count("select nuclide_id from nuclide where name = 'Cs-137'"))};
    // There is one discharge rate per chain, in Bq/y, and the viewer multiplies the stored
    // concentrations by it. Co-60 gets 1e9 and Cs-137 gets 2e12.
    r.DischargeRates = {1e9, 2e12};
    r.Chains = {{"Co-60"}, {"Cs-137", "Ba-137m"}};
    // One element per chain member, in chain order: Co, Cs, then Ba.
    r.ElementIDs = {elementOf("Co-60"), elementOf("Cs-137"), elementOf("Ba-137m")};
    for (std::size_t e = 0; e < 3; ++e) {
      // Element e gets the Kds 100(e+1) and 10(e+1). These read back as coastal and deep, so the
      // deep value 10(e+1) tells which record a row came from.
      r.KDs.push_back({"", 100.0 * (e + 1), 10.0 * (e + 1)});
      // The factors are 1+e to 4+e. When read back by food id, the first two come back swapped.
      r.CFs.push_back({"", 1.0 + e, 2.0 + e, 3.0 + e, 4.0 + e});
    }
    // Output times are whole years in days: 365, 730 and so on.
    for (std::size_t t = 1; t <= times; ++t) r.OutputTimes.push_back(365.0 * t);
    r.Media[Fish] = r.Media[Seabed] = true;
    // The model's transfer list is split into the three parallel arrays that the run record holds.
    for (const auto& f : transfers) {
      r.CompFrom.push_back(f.CompFrom);
      r.CompTo.push_back(f.CompTo);
      r.TransferRates.push_back(f.Rate);
    }
    // Three output compartments for each medium. The scales 1e-3 for fish and 1e-6 for seabed keep
    // the two media's values apart.
    r.Concentrations[Fish] = series(r.Chains, 3, times, 1e-3);
    r.Concentrations[Seabed] = series(r.Chains, 3, times, 1e-6);
    return r;
  }

  // The run row is made with type 1 before the Pelago data is stored under its identifier.
  int storedRun(const PelagoRunRecord& r) {
    const int amtId = makeRun("pelago run", 1);
    EXPECT_TRUE(StorePelagoRun(amtId, r));
    return amtId;
  }
};

TEST_F(PelagoQueriesTest, SiteModelOfTheExampleCoastalSite) {
  int modelId = 0, siteId = 0;
  TPelagoRegionalCompartments regional;
  TPelagoLocalCompartment local;
  TPelagoModelTransfers transfers;
  ASSERT_TRUE(ReadPelagoSiteModel("Example Coastal Site", modelId, siteId, regional, local, transfers));
  // The example site is linked to model 1 and has site identifier 2.
  EXPECT_EQ(modelId, 1);
  EXPECT_EQ(siteId, 2);
  ASSERT_EQ(regional.size(), 6u);
  // Regional compartments come back in compartment number order, starting at 1.
  for (std::size_t i = 0; i < regional.size(); ++i)
    EXPECT_EQ(regional[i].CompartmentNumber, static_cast<int>(i) + 1);
  EXPECT_EQ(regional[1].Name, "Irish Sea");
  EXPECT_DOUBLE_EQ(regional[1].Volume, 2.4e12);
  EXPECT_TRUE(regional[1].IsCoastal);
  EXPECT_FALSE(regional[0].IsCoastal);
  EXPECT_TRUE(regional[5].OutputCompartment);
  EXPECT_EQ(local.ID, 32);
  EXPECT_EQ(local.RegionalCompartmentID, 2);
  EXPECT_DOUBLE_EQ(local.VolumetricExchangeRate, 5e10);
  EXPECT_DOUBLE_EQ(local.CoastLength, 10000);
  EXPECT_DOUBLE_EQ(local.Depth, 20);
  EXPECT_DOUBLE_EQ(local.SedPorosity, 0.7);
  // Transfers by source number, then target number, carrying numbers: 1->2, 1->3, 1->4, 1->5 (27), ...
  ASSERT_EQ(transfers.size(), 10u);
  for (std::size_t i = 1; i < transfers.size(); ++i) {
    const auto& a = transfers[i - 1];
    const auto& b = transfers[i];
    EXPECT_TRUE(a.CompFrom < b.CompFrom || (a.CompFrom == b.CompFrom && a.CompTo < b.CompTo));
  }
  // The fourth transfer in the sorted order is 1 -> 5, and its target name comes with it.
  EXPECT_EQ(transfers[3].CompFrom, 1);
  EXPECT_EQ(transfers[3].CompTo, 5);
  EXPECT_EQ(transfers[3].CompToName, "Gulf of Cadiz");

  // A site linked in two models, and a site without a link, have no model.
  exec(
      "insert into marine_local_compartment (model_id, compartment_id, is_regional, regional_compartment, "
      "regional_flow) values (2, 32, 0, 27, 1e10)");
  // The example site now also has a link in model 2, so the lookup no longer finds a single model.
  exec("insert into marine_site_compartment (model_id, site_id, local_compartment) values (2, 2, 32)");
  modelId = -5;
  EXPECT_FALSE(ReadPelagoSiteModel("Example Coastal Site", modelId, siteId, regional, local, transfers));
  // A failed lookup leaves the model identifier as it was.
  EXPECT_EQ(modelId, -5);
  EXPECT_FALSE(ReadPelagoSiteModel("Example Inland Site", modelId, siteId, regional, local, transfers));
}

TEST_F(PelagoQueriesTest, SiteOverviewAndDefaultCompartment) {
  TPelagoSiteOverview overview;
  ASSERT_TRUE(ReadPelagoSiteOverview(overview));
  ASSERT_EQ(overview.size(), 1u);
  EXPECT_EQ(overview[0].Name, "Example Coastal Site");
  EXPECT_EQ(overview[0].RegionalCompartment, "Irish Sea");
  EXPECT_EQ(overview[0].MarineModel, "North Europe (North-East Atlantic and North European seas)");

  TNewMarineCompartment c;
  double flow = 0, coast = 0;
  // Reads model 1's default local compartment, its regional flow (5e10) and its coast length
  // (10000).
  ASSERT_TRUE(GetPelagoDefaultCompartment(1, c, flow, coast));
  EXPECT_EQ(c.CompartmentID, 1);
  EXPECT_EQ(c.Name, "Local compartment");
  EXPECT_DOUBLE_EQ(c.Volume, 1e9);
  EXPECT_DOUBLE_EQ(c.SedRework, 0.1);
  EXPECT_TRUE(c.IsCoastal && c.OnFloor && !c.IsRegional);
  EXPECT_DOUBLE_EQ(flow, 5e10);
  EXPECT_DOUBLE_EQ(coast, 10000);
  EXPECT_FALSE(GetPelagoDefaultCompartment(2, c, flow, coast));
  // Model 2 has no default, and the compartment that was read before is left unchanged.
  EXPECT_EQ(c.CompartmentID, 1);
}

TEST_F(PelagoQueriesTest, ModelMapsHoldEveryModelWithItsCompartmentsAndExchanges) {
  std::vector<MarineModelMap> maps;
  ASSERT_TRUE(ReadMarineModelMaps(maps));
  // Only the two bundled models are present, listed in identifier order.
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0].ModelID, 1);
  EXPECT_EQ(maps[0].Name, "North Europe");
  EXPECT_EQ(maps[1].Name, "Mediterranean");
  ASSERT_EQ(maps[1].Compartments.size(), 6u);
  EXPECT_EQ(maps[1].Compartments[2].CompartmentNumber, 3);
  EXPECT_EQ(maps[1].Compartments[2].Name, "Alboran Sea");
  ASSERT_EQ(maps[1].Transfers.size(), 10u);

  // The map of a site's model holds the exchanges its run starts from.
  int modelId = 0, siteId = 0;
  TPelagoRegionalCompartments regional;
  TPelagoLocalCompartment local;
  TPelagoModelTransfers transfers;
  ASSERT_TRUE(ReadPelagoSiteModel("Example Coastal Site", modelId, siteId, regional, local, transfers));
  ASSERT_EQ(modelId, 1);
  // The map's transfers are compared whole with the ones the site model read gives, so order and
  // fields must agree.
  EXPECT_EQ(maps[0].Transfers, transfers);
  ASSERT_EQ(maps[0].Compartments.size(), regional.size());
  for (std::size_t i = 0; i < regional.size(); ++i) {
    EXPECT_EQ(maps[0].Compartments[i].CompartmentNumber, regional[i].CompartmentNumber);
    EXPECT_EQ(maps[0].Compartments[i].Name, regional[i].Name);
  }

  // A model without compartments is listed with an empty map.
  exec("insert into marine_model (model_id, name, description) values (7, 'Baltic', 'Baltic Sea')");
  ASSERT_TRUE(ReadMarineModelMaps(maps));
  // The new model with no compartments still gets an entry, placed after the two bundled ones.
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ(maps[2].Name, "Baltic");
  EXPECT_TRUE(maps[2].Compartments.empty() && maps[2].Transfers.empty());
}

TEST_F(PelagoQueriesTest, LibraryAndChainsWithShortLivedDaughters) {
  // X -> Y (short-lived) -> Z -> W (short-lived); V -> U (short-lived). Decay rates [1/d].
  const int x = testNuclide("Xx-1"), y = testNuclide("Yy-2"), z = testNuclide("Zz-3"),
            w = testNuclide("Ww-4");
  const int v = testNuclide("Vv-5"), u = testNuclide("Uu-6");
  // Sets a test nuclide's decay rate, marine status and first daughter. A daughter of 0 leaves
  // daughter_1 untouched.
  const auto set = [&](int id, double rate, int daughter, int status) {
    exec("update nuclide set decay_rate = " + std::to_string(rate) + ", marine_status = " +
         std::to_string(status) + (daughter ? ", daughter_1 = " + std::to_string(daughter) : std::string()) +
         " where nuclide_id = " + std::to_string(id));
  };
  set(x, 1e-5, y, 2);
  set(y, 1.0, z, 1);
  set(z, 1e-6, w, 0);
  set(w, 10.0, 0, 0);
  set(v, 1e-4, u, 2);
  set(u, 5.0, 0, 0);

  TNucLibrary library;
  ASSERT_TRUE(ReadPelagoNuclides(library));
  // Finds the library entry whose chain head is the given nuclide and throws if there is none. It
  // returns a reference so that the details below fill in the library's own entry.
  auto entry = [&](int id) -> TNucLibraryNuclide& {
    for (auto& e : library)
      if (e.Chain[0].NuclideID == id) return e;
    throw std::runtime_error("not in the library");
  };
  // The library is listed in strictly rising order of head nuclide identifier.
  for (std::size_t i = 1; i < library.size(); ++i)
    EXPECT_LT(library[i - 1].Chain[0].NuclideID, library[i].Chain[0].NuclideID);
  // X has marine status 2 and is marked common; Y, with status 1, is not.
  EXPECT_TRUE(entry(x).IsCommonNuclide);
  EXPECT_FALSE(entry(y).IsCommonNuclide);
  EXPECT_TRUE(entry(x).HasDaughters);
  EXPECT_FALSE(entry(w).HasDaughters);
  // The test nuclides all belong to element 9001, named Testium.
  EXPECT_EQ(entry(x).Chain[0].ElementName, "Testium");

  TNucLibraryNuclide& xe = entry(x);
  // Fetching the chain drops the short-lived members Y and W into SecularDaughters with an "(S)"
  // mark. It keeps X and Z as the chain.
  GetPelagoNuclideDetails(xe);
  EXPECT_TRUE(xe.FetchedChain);
  EXPECT_TRUE(xe.HasDaughters);
  ASSERT_EQ(xe.Chain.size(), 2u);
  EXPECT_EQ(xe.Chain[1].NuclideName, "Zz-3");
  EXPECT_EQ(xe.Chain[1].NuclideID, z);
  EXPECT_EQ(xe.Chain[1].ElementID, 9001);
  EXPECT_EQ(xe.SecularDaughters, (TStringArray{" +Yy-2(S)", " +Ww-4(S)"}));

  TNucLibraryNuclide& ve = entry(v);
  // V's only daughter is short-lived, so nothing joins the chain. The call answers false and
  // clears HasDaughters, but it still marks the chain as fetched.
  EXPECT_FALSE(GetPelagoNuclideDetails(ve));
  EXPECT_EQ(ve.Chain.size(), 1u);
  EXPECT_FALSE(ve.HasDaughters);
  EXPECT_TRUE(ve.FetchedChain);
}

TEST_F(PelagoQueriesTest, ElementKdAndConcentrationFactors) {
  const int cs = elementOf("Cs-137");
  double kd = 0;
  // A null coastal Kd and a set deep Kd let both answers be checked on one element.
  exec("update element set coastal_kd = null, deep_kd = 2000 where element_id = " + std::to_string(cs));
  EXPECT_TRUE(GetElementKd("Coastal KD", cs, kd));
  // A null column still counts as found, and it reads as -1.
  EXPECT_EQ(kd, -1);
  EXPECT_TRUE(GetElementKd("Deep KD", cs, kd));
  EXPECT_EQ(kd, 2000);
  // An unknown element answers false and also sets -1.
  EXPECT_FALSE(GetElementKd("Deep KD", 987654, kd));
  EXPECT_EQ(kd, -1);

  const std::string csName = "select name from element where element_id = " + std::to_string(cs);
  // GetMarineConcFactor takes element names, so the caesium name is read from the element table
  // first.
  auto q = NewQuery();
  q.setSql(csName);
  q.open();
  const std::string name = q.asString(std::size_t{0});
  exec("delete from marine_concentration_factors where food = 'seaweed' and element_id = " +
       std::to_string(cs));
  exec("update marine_concentration_factors set cf = 123 where food = 'fish' and element_id = " +
       std::to_string(cs));
  TDoubleArray factors;
  // The food is given as "Fish" while the rows hold 'fish', and the factor is still found. An
  // unknown element gives -1 without failing the call.
  ASSERT_TRUE(GetMarineConcFactor("Fish", {name, "Nothingium"}, factors));
  EXPECT_EQ(factors, (TDoubleArray{123, -1}));
  // After the seaweed row was deleted, caesium gets -1 for that food.
  ASSERT_TRUE(GetMarineConcFactor("seaweed", {name}, factors));
  EXPECT_EQ(factors, (TDoubleArray{-1}));
}

TEST_F(PelagoQueriesTest, StoredRunReadBackByTheViewerTable) {
  const PelagoRunRecord r = exampleRun();
  const int amtId = storedRun(r);
  // Six regional compartment rows, 3 elements x 4 foods = 12 factor rows, and 2 output times.
  EXPECT_EQ(count("select count(*) from marine_amt_compartment where amt_id = " + std::to_string(amtId)), 6);
  EXPECT_EQ(count("select count(*) from marine_amt_cfs where amt_id = " + std::to_string(amtId)), 12);
  EXPECT_EQ(count("select count(*) from amt_times where amt_id = " + std::to_string(amtId)), 2);

  TIntArray times;
  TStringArray captions;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(ReadPelagoForViewer(amtId, "Fish", "North Sea", times, captions, values, workFolder()));
  EXPECT_EQ(times, (TIntArray{365, 730}));
  // Chain heads are captioned with their discharge rate to three digits, and daughters with the
  // name of their chain head.
  EXPECT_EQ(captions, (TStringArray{"Co-60 (1.00E+9 Bq/y)", "Cs-137 (2.00E+12 Bq/y)", "Ba-137m (Cs-137)"}));
  // Values are indexed [time][column], with one column per chain member.
  ASSERT_EQ(values.size(), 2u);
  // North Sea is the second output compartment: Ba-137m, time 2 = 1e-3 x (1 + 1 + 10 + 100 + 1000) x 2e12,
  // stored at three digits (1.11 -> 1.11E+0).
  EXPECT_DOUBLE_EQ(values[1][2], 1.11 * 2e12);
  // Co-60, first time, North Sea: 1e-3 x (1 + 10) = 1.1e-2, scaled by its 1e9 Bq/y.
  EXPECT_DOUBLE_EQ(values[0][0], 1.1e-2 * 1e9);

  // "All": three compartments of 3 + 2 columns, name and blank columns at -1.
  ASSERT_TRUE(ReadPelagoForViewer(amtId, "Seabed sediment", "All", times, captions, values, workFolder()));
  // Each block is laid out as name, Co-60, Cs-137, Ba-137m, blank. The blocks are in the order
  // Irish Sea, North Sea, local.
  ASSERT_EQ(captions.size(), 15u);
  EXPECT_EQ(captions[0], "Irish Sea");
  EXPECT_EQ(captions[4], "");
  EXPECT_EQ(captions[5], "North Sea");
  EXPECT_EQ(captions[10], "Example Coastal Site (local compartment)");
  EXPECT_EQ(values[0][0], -1);
  // Column 9 is the blank that closes the North Sea block.
  EXPECT_EQ(values[1][9], -1);
  // Column 11 is Co-60 in the local compartment (k = 2): 1e-6 x (1 + 20), times 1e9.
  EXPECT_DOUBLE_EQ(values[0][11], 1e-6 * 21 * 1e9);

  // The local compartment, asked with extra text after its name.
  ASSERT_TRUE(ReadPelagoForViewer(amtId, "Fish", "Example Coastal Site (local compartment) as output", times,
                                  captions, values, workFolder()));
  // Local compartment, fish, Co-60, first time: 1e-3 x 21 = 2.1e-2, times 1e9.
  EXPECT_DOUBLE_EQ(values[0][0], 2.1e-2 * 1e9);
  EXPECT_TRUE(messages.texts().isEmpty());

  // A regional compartment that the run does not report, and the local one when the run does not report it.
  EXPECT_FALSE(ReadPelagoForViewer(amtId, "Fish", "English Channel", times, captions, values, workFolder()));
  EXPECT_EQ(lastMessage(), "Could not find the requested compartment in the database.");
  exec("update marine_amt_compartment set output_compartment = 1 where compartment_id = 3 and amt_id = " +
       std::to_string(amtId));
  // Once the compartment is marked as output, the message changes to "not in the result set",
  // because the stored text holds no values for it.
  EXPECT_FALSE(ReadPelagoForViewer(amtId, "Fish", "English Channel", times, captions, values, workFolder()));
  EXPECT_EQ(lastMessage(), "Could not find the requested compartment in the result set.");
  // With the local compartment no longer an output, asking for it by name gives the database
  // message again.
  exec("update marine_amt set local_output_compartment = 0 where amt_id = " + std::to_string(amtId));
  EXPECT_FALSE(ReadPelagoForViewer(amtId, "Fish", "Example Coastal Site (local compartment)", times, captions,
                                   values, workFolder()));
  EXPECT_EQ(lastMessage(), "Could not find the requested compartment in the database.");

  // A chain whose first nuclide has no amt_nuclides row is shown at unit discharge.
  exec("delete from amt_nuclides where amt_id = " + std::to_string(amtId) +
       " and nuclide_id = " + std::to_string(r.NuclideIDs[0]));
  ASSERT_TRUE(ReadPelagoForViewer(amtId, "Fish", "Irish Sea", times, captions, values, workFolder()));
  EXPECT_EQ(captions[0], "Co-60 (1.00E+0 Bq/y)");
  EXPECT_EQ(lastMessage(),
            "Could not determine discharge rate for Co-60. Results now based on unit discharge.");
  // None of the viewer reads above leaves a file behind in the work folder.
  EXPECT_TRUE(std::filesystem::is_empty(workFolder()));
}

// A text whose chains head nuclides without a rate in the run and whose compartments are unknown warns
// once per lack, naming every chain's nuclide, one or twenty.
TEST_F(PelagoQueriesTest, ChainsWithoutRateAndUnknownCompartmentsAreToldOnce) {
  const int amtId = storedRun(exampleRun());
  // The loop variable shadows the fixture's count helper inside the loop.
  for (const int count : {1, 20}) {
    SCOPED_TRACE(std::to_string(count) + " chains and compartments");
    PelagoResultText text;
    std::string listed;
    for (int k = 1; k <= count; ++k) {
      // Names X1..Xk are not nuclides of the stored run, and compartment numbers 900001 onward are
      // unknown to the model.
      text.Chains.push_back({"X" + std::to_string(k)});
      text.Compartments.push_back(900000 + k);
      listed += (k == 1 ? "" : ", ") + text.Chains.back()[0];
    }
    text.Times = {365};
    text.Media[Fish] = true;
    text.Concentrations[Fish] = series(text.Chains, text.Compartments.size(), 1, 1.0);
    // Swaps the stored result text for this made-up one, leaving the rest of the run as stored.
    replaceStoredText(amtId, PelagoResultTextOf(text, false, 1));
    messages.clear();
    PelagoEvalorData read;
    ASSERT_TRUE(ReadPelagoForEvalor(amtId, read, workFolder()));
    // Exactly two messages: one for all unknown compartments, and one listing every chain head
    // joined by ", ".
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("The name of a compartment could not be determined."),
                           QString::fromStdString("Could not determine discharge rate for " + listed +
                                                  ". Results now based on unit discharge.")}));
    EXPECT_EQ(read.CompartmentNames.back(), "Unknown - ID=" + std::to_string(900000 + count));
    // Every chain without a rate is read at unit discharge.
    EXPECT_EQ(read.Rates, TDoubleArray(count, 1.0));
  }
}

TEST_F(PelagoQueriesTest, StoredInputsReadBack) {
  PelagoRunRecord r = exampleRun();
  // Clears every medium and sets only Fish, so the media read back is exactly {"Fish"}.
  r.Media = {};
  r.Media[Fish] = true;
  r.IsContinuous = false;
  const int amtId = storedRun(r);

  TStringArray media;
  ASSERT_TRUE(ReadPelagoMedia(amtId, media));
  EXPECT_EQ(media, (TStringArray{"Fish"}));
  // An unknown run answers false and posts the abort message.
  EXPECT_FALSE(ReadPelagoMedia(987654, media));
  EXPECT_EQ(lastMessage(), "Requested assessment not found in database - aborting");

  bool continuous = true;
  PelagoMediaFlags flags{};
  TDoubleArray local;
  ASSERT_TRUE(ReadPelagoLocalInputs(amtId, continuous, flags, local));
  EXPECT_FALSE(continuous);
  EXPECT_EQ(flags, r.Media);
  ASSERT_EQ(local.size(), 8u);
  EXPECT_DOUBLE_EQ(local[0], 2.5e9);
  // Index 2 is the coast length and index 3 the exchange rate, both copied from the site model's
  // local compartment.
  EXPECT_DOUBLE_EQ(local[2], 10000);
  EXPECT_DOUBLE_EQ(local[3], 5e10);

  TStringArray compartments;
  ASSERT_TRUE(ReadPelagoOutputCompartments(amtId, compartments));
  // Here the local compartment comes first, while the Evalor read below lists it last.
  EXPECT_EQ(compartments,
            (TStringArray{"Example Coastal Site (local compartment)", "Irish Sea", "North Sea"}));

  // Concentration factors by food id (1 fish, 2 crustaceans, 3 molluscs, 4 seaweed), Kds [deep, coastal].
  TStringArray elements;
  TTwoDimDoubleArray kds, cfs;
  ASSERT_TRUE(ReadPelagoElementInputs(amtId, elements, kds, cfs));
  ASSERT_EQ(elements.size(), 3u);
  // Elements come back sorted by name rather than in record order, so each row's record is worked
  // out from its own Kd.
  EXPECT_TRUE(std::is_sorted(elements.begin(), elements.end()));
  for (std::size_t i = 0; i < 3; ++i) {
    const double e = kds[i][0] / 10.0 - 1;  // the record's index, recovered from its deep Kd
    EXPECT_DOUBLE_EQ(kds[i][1], 100.0 * (e + 1));
    EXPECT_EQ(cfs[i], (TDoubleArray{2 + e, 1 + e, 3 + e, 4 + e}));
  }

  TPelagoRegionalCompartments regional;
  TPelagoModelTransfers transfers;
  ASSERT_TRUE(ReadPelagoRegionalInputs(amtId, regional, transfers));
  ASSERT_EQ(regional.size(), 6u);
  EXPECT_EQ(regional[1].Name, "Irish Sea");
  EXPECT_FALSE(regional[1].OutputCompartment);
  EXPECT_DOUBLE_EQ(regional[1].SedPorosity, 0.7);
  ASSERT_EQ(transfers.size(), 10u);
  EXPECT_EQ(transfers[3].CompTo, 5);
  EXPECT_EQ(transfers[3].CompToName, "Gulf of Cadiz");

  TTwoDimStringArray chains;
  ASSERT_TRUE(ReadPelagoChains(amtId, chains, workFolder()));
  EXPECT_EQ(chains, r.Chains);
  PelagoEvalorData data;
  ASSERT_TRUE(ReadPelagoForEvalor(amtId, data, workFolder()));
  EXPECT_FALSE(data.IsContinuous);
  EXPECT_EQ(data.Rates, r.DischargeRates);
  EXPECT_EQ(data.CompartmentNames,
            (TStringArray{"Irish Sea", "North Sea", "Example Coastal Site (local compartment)"}));
  // Chain Cs-137, member Ba-137m, local compartment: one value per output time.
  EXPECT_EQ(data.Concentrations[Fish][1][1][2].size(), 2u);
  // Seabed was not flagged in this run, so no seabed series is read.
  EXPECT_TRUE(data.Concentrations[Seabed].empty());
}

TEST_F(PelagoQueriesTest, FailedStoreLeavesNothing) {
  PelagoRunRecord r = exampleRun();
  // The target compartment 7 lies beyond the model's six. The store refuses the record with a
  // message and writes nothing.
  r.CompTo[0] = 7;  // a compartment number beyond the model
  const int amtId = makeRun("pelago run", 1);
  EXPECT_FALSE(StorePelagoRun(amtId, r));
  EXPECT_EQ(lastMessage(), "Could not save the Pelago run: its inputs do not fit together. Save aborted.");
  // A database failure half-way (an element that does not exist) takes back the rows already written.
  r = exampleRun();
  // This element fails only when its row is written, after earlier rows. The table checks then
  // show that those rows were taken back when DbError was thrown.
  r.ElementIDs[2] = 987654;
  EXPECT_THROW(StorePelagoRun(amtId, r), DbError);
  for (const char* table : {"amt_nuclides", "amt_elements", "marine_amt", "amt_output"})
    EXPECT_EQ(
        count(std::string("select count(*) from ") + table + " where amt_id = " + std::to_string(amtId)), 0)
        << table;
}

TEST_F(PelagoQueriesTest, VariableRunKeepsTheSolverOutput) {
  // Three solver times (1, 2, 3 years in days) and one discharge year per output time.
  PelagoRunRecord r = exampleRun(3);
  // A solver output file in the layout that StoreVarPelagoRun keeps with the run: three output
  // compartments, three times, and one discharge year.
  const auto output = database.folder() / "compsim_output.txt";
  {
    std::ofstream out(output, std::ios::binary);
    out << " Output from Compsim, Inventories and Integrals\r\n Inventories and Integrals, 2\r\n"
        << " NoChain = ,          2\r\n NoOut = ,          3\r\n NoYrsDisch = ,          1\r\n"
        << " NoOutTime = ,          3\r\n ntime = ,          3\r\n Times (ntime) = ,\r\n"
        << "    0.3650000000E+003    0.7300000000E+003    0.1095000000E+004\r\n"
        << " ToTime (NoYrsDisch,NoOutTime) = ,\r\n"
        << "    0.3650000000E+003    0.7300000000E+003    0.1095000000E+004\r\n"
        << " OutVal (2,NoChain,NoOut,ntime) = ,\r\n    0.0000000000E+000\r\n";
  }
  const int amtId = makeRun("variable pelago run", 31);
  // The first field ends up as years_discharge (5) and the third as the evx type flag (2).
  ASSERT_TRUE(StoreVarPelagoRun(amtId, r, {5, 3, 2, output}));
  int evx = 0;
  ASSERT_TRUE(GetPelagoEvxTypeFlag(amtId, evx));
  EXPECT_EQ(evx, 2);
  EXPECT_EQ(count("select years_discharge from marine_amt where amt_id = " + std::to_string(amtId)), 5);

  int noOut = 0, noOutTime = 0;
  TInt64Array times, toTimes;
  // The counts and both time lists are read back from the stored solver output, into the work
  // folder.
  ASSERT_TRUE(ReadVarPelagoOutput(amtId, workFolder(), noOut, noOutTime, times, toTimes));
  EXPECT_EQ(noOut, 3);
  EXPECT_EQ(noOutTime, 3);
  EXPECT_EQ(times, (TInt64Array{365, 730, 1095}));
  EXPECT_EQ(toTimes, (TInt64Array{365, 730, 1095}));

  TIntArray viewerTimes;
  TStringArray captions;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(
      ReadVarPelagoForViewer(amtId, "Fish", "Irish Sea", viewerTimes, captions, values, workFolder()));
  // The viewer gives variable-run times in years: 365, 730 and 1095 days become 1, 2 and 3.
  EXPECT_EQ(viewerTimes, (TIntArray{1, 2, 3}));
  ASSERT_EQ(values.size(), 3u);
  // Third year, Co-60, Irish Sea (k = 0): 1e-3 x (1 + 2) = 3e-3, times 1e9.
  EXPECT_DOUBLE_EQ(values[2][0], 3e-3 * 1e9);

  PelagoEvalorData data;
  ASSERT_TRUE(ReadVarPelagoForEvalor(amtId, data, workFolder()));
  EXPECT_EQ(data.EvxTypeFlag, 2);
  // Cs-137's Ba-137m in the first output compartment, with one value per time of the three-year
  // run.
  EXPECT_EQ(data.Concentrations[Seabed][1][1][0].size(), 3u);
}

}  // namespace
}  // namespace velta::db
