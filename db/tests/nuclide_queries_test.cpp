// Nuclides, decay chains, branch ratios and element data on a copy of the bundled database.
//
// Reference values are worked by hand from the bundled ICRP-107 decay rates (half-life = ln 2 / rate):
// Cs-137 30.1 y -> Ba-137m 153 s; Sr-90 28.8 y -> Y-90 2.67 d; Ce-144 285 d -> Pr-144 17.3 min
// (and Pr-144m) -> Nd-144 (stable for the purpose); Ru-106 374 d -> Rh-106 30.1 s; U-238 -> Th-234 24.1 d
// -> Pa-234m 70.2 s -> U-234 2.46e5 y; Bi-214 19.9 min -> Po-214 164 us -> Pb-210 22.2 y. The short
// horizon is 1/480 d = 180 s, so a daughter is short-lived there only when its half-life is below
// 180/7 = 25.7 s; the long horizon 365 d needs half-lives below 52.1 d.
#include "velta_db/nuclide_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "database_fixture.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/nuclides.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;
using Kind = ui::RecordingUserMessages::Kind;

class NuclideQueries : public OpenDatabaseTest {
 protected:
  int id(const std::string& name) { return GetNuclideID(name); }
  TStringArray names(const std::vector<TIDPairing>& chain) {
    TStringArray result;
    for (const auto& member : chain) result.push_back(member.Name);
    return result;
  }
};

TEST(ShortLivedRule, BothConditionsMustHold) {
  // Rates [1/d] chosen for round half-lives: rate = ln 2 / half-life.
  const double ln2 = std::log(2.0);
  struct Row {
    const char* name;
    double daughterHalfLife, parentHalfLife, horizon;
    bool shortLived;
  } rows[] = {
      {"both hold", 1.0, 1000.0, 365.0, true},
      {"below H/7 but above a hundredth of the parent", 10.0, 500.0, 365.0, false},
      {"exactly H/7 is not below it", 365.0 / 7.0, 1e9, 365.0, false},
      {"above H/7", 60.0, 1e9, 365.0, false},
      {"stable parent", 1.0, 0.0, 365.0, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const double parentRate = row.parentHalfLife > 0 ? ln2 / row.parentHalfLife : 0.0;
    EXPECT_EQ(IsShortLivedDaughter(ln2 / row.daughterHalfLife, parentRate, row.horizon), row.shortLived);
  }
  // A daughter without a decay rate counts as stable, never short-lived.
  EXPECT_FALSE(IsShortLivedDaughter(0.0, 1.0, 365.0));
}

TEST_F(NuclideQueries, FirstLongLivedDaughterForBothHorizons) {
  struct Row {
    const char* nuclide;
    double horizon;
    const char* expected;  // "" for none
  } rows[] = {
      {"Cs-137", LONG_HORIZON, ""},          // Ba-137m short-lived, then nothing
      {"Cs-137", SHORT_HORIZON, "Ba-137m"},  // 153 s x 7 > 180 s
      {"Sr-90", LONG_HORIZON, ""},           // Y-90 2.67 d short-lived
      {"Sr-90", SHORT_HORIZON, "Y-90"},
      {"Ce-144", LONG_HORIZON, "Nd-144"},  // Pr-144 short-lived, Nd-144 long-lived
      {"Ce-144", SHORT_HORIZON, "Pr-144"},
      {"Ru-106", LONG_HORIZON, ""},
      {"Ru-106", SHORT_HORIZON, "Rh-106"},  // 30.1 s x 7 = 211 s > 180 s
      {"U-238", LONG_HORIZON, "U-234"},     // Th-234 and Pa-234m both short-lived
      {"U-238", SHORT_HORIZON, "Th-234"},
      {"Bi-214", SHORT_HORIZON, "Pb-210"},  // Po-214 (164 us) skipped
      {"Rn-222", LONG_HORIZON, "Pb-214"},   // Pb-214 26.8 min < 52 d but > Po-218 3.1 min / 100
      {"Y-90", LONG_HORIZON, ""},           // no daughter
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.nuclide) + " horizon " + std::to_string(row.horizon));
    const int found = FirstLongLivedDaughterInternal(SharedQuery(), id(row.nuclide), row.horizon);
    EXPECT_EQ(found, *row.expected ? id(row.expected) : -1);
  }
}

TEST_F(NuclideQueries, DecayChainListsMarkShortLivedMembers) {
  const TStringArray uranium = ListDecayChainInternal(SharedQuery(), id("U-238"), false, LONG_HORIZON, {});
  const TStringArray expected{"U-238",      "Th-234 (S)", "Pa-234m (S)", "U-234",  "Th-230",
                              "Ra-226",     "Rn-222 (S)", "Po-218 (S)",  "Pb-214", "Bi-214",
                              "Po-214 (S)", "Pb-210",     "Bi-210 (S)",  "Po-210"};
  EXPECT_EQ(uranium, expected);

  // The given list is kept in front; MarkFirst marks the head.
  EXPECT_EQ(ListDecayChainInternal(SharedQuery(), id("Cs-137"), true, LONG_HORIZON, {"x"}),
            (TStringArray{"x", "Cs-137 (S)", "Ba-137m (S)"}));

  EXPECT_EQ(GetLongLivedChainInternal(SharedQuery(), id("U-238"), 3, LONG_HORIZON),
            (TStringArray{"U-238", "U-234", "Th-230", "Ra-226"}));
  EXPECT_EQ(GetLongLivedChainInternal(SharedQuery(), id("U-238"), 0, LONG_HORIZON), (TStringArray{"U-238"}));
  EXPECT_EQ(GetDaughterChain(id("Sr-90")), (TStringArray{"Sr-90", "Y-90"}));
}

TEST_F(NuclideQueries, ChainsOfEachFamily) {
  struct Row {
    const char* name;
    int type;
    const char* nuclide;
    TStringArray members;
  } rows[] = {
      {"plume, two daughters", 2, "Ce-144", {"Ce-144", "Pr-144", "Pr-144m", ""}},
      {"food chain, two daughters and the slow one", 3, "Ce-144", {"Ce-144", "Pr-144", "Pr-144m", "Nd-144"}},
      {"food chain, one daughter", 3, "Cs-137", {"Cs-137", "Ba-137m", "", ""}},
      {"atmospheric dose, slow daughter", 11, "U-238", {"U-238", "Th-234", "", "U-234"}},
      {"deposited gamma, no slow daughter", 5, "U-238", {"U-238", "Th-234", "", ""}},
      {"river: fast daughter only", 6, "Ce-144", {"Ce-144", "Pr-144", "", ""}},
      {"no family", 7, "Ru-106", {"Ru-106", "Rh-106", "", ""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto chains = GetNuclideChain(row.type, {row.nuclide});
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(names(chains[0]), row.members);
    for (const auto& member : chains[0]) EXPECT_EQ(member.ID, member.Name.empty() ? -1 : id(member.Name));
  }
  // A name that is not found gives no chain; the others keep their order.
  const auto chains = GetNuclideChain(2, {"Sr-90", "Xx-1", "Cs-137"});
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0][0].Name, "Sr-90");
  EXPECT_EQ(chains[1][0].Name, "Cs-137");
}

TEST_F(NuclideQueries, MarineChainsKeepTheStoredLengthOfOfferedMembers) {
  const int run = makeRun("marine chains", 9);
  exec("insert into amt_nuclides (amt_id, nuclide_id, is_discharged, num_daughters) values (" +
       std::to_string(run) + ", " + std::to_string(id("U-238")) + ", 1, 3)");
  auto chains = GetNuclideChain(9, {"U-238", "Sr-90"});
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(names(chains[0]), (TStringArray{"U-238", "U-234", "Th-230", "Ra-226"}));
  EXPECT_EQ(names(chains[1]), (TStringArray{"Sr-90"}));  // no stored length: the nuclide alone

  // A member the marine family does not offer ends the chain there.
  exec("update nuclide set marine_status = 0 where name = 'Th-230'");
  chains = GetNuclideChain(9, {"U-238"});
  EXPECT_EQ(names(chains[0]), (TStringArray{"U-238", "U-234"}));
}

TEST_F(NuclideQueries, RunChainsBlankMembersTheRunDoesNotHold) {
  const int run = makeRun("food chain run", 3);
  addRunNuclide(run, id("Ce-144"), 1, 1e9);
  addRunNuclide(run, id("Pr-144"), 0, 0);
  addRunNuclide(run, id("Cs-137"), 1, 1e9);

  TNuclideChain chains;
  ASSERT_TRUE(GetRunNuclideChains(chains, run));
  ASSERT_EQ(chains.size(), 2u);  // discharged nuclides in identifier order: Cs-137 (55), Ce-144 (61)
  EXPECT_EQ(names(chains[0]), (TStringArray{"Cs-137", "", "", ""}));
  EXPECT_EQ(chains[0][1].ID, -1);
  EXPECT_EQ(names(chains[1]), (TStringArray{"Ce-144", "Pr-144", "", ""}));
  // The same nuclide outside a run keeps its members.
  EXPECT_EQ(names(GetNuclideChain(3, {"Cs-137"})[0]), (TStringArray{"Cs-137", "Ba-137m", "", ""}));
}

TEST_F(NuclideQueries, BranchRatiosAlongAChain) {
  struct Row {
    const char* parent;
    const char* daughter;
    bool found;
    double ratio;  // from the bundled branch_ratio column
  } rows[] = {
      {"Cs-137", "Ba-137m", true, 0.94399},
      {"Ce-144", "Pr-144", true, 0.99023},
      {"Ce-144", "Pr-144m", true, 1.0 - 0.99023},  // daughter_2 takes the rest
      {"Mo-99", "Tc-99", true, 1.0 - 0.8773},
      {"Ac-227", "Ra-223", true, 0.9862 * 1.0},      // via Th-227
      {"U-238", "U-234", true, 1.0 * 1.0 * 0.9984},  // via Th-234 and Pa-234m
      {"U-238", "Po-218", true, 0.9984},             // six steps, all later ratios 1
      {"Sr-90", "Cs-137", false, -1.0},              // the chain ends at Y-90
      {"Xx-1", "Cs-137", false, -1.0},               // no such parent
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.parent) + " -> " + row.daughter);
    double ratio = 0;
    EXPECT_EQ(GetBranchRatio(row.parent, row.daughter, ratio), row.found);
    EXPECT_NEAR(ratio, row.ratio, 1e-12);
  }
  EXPECT_TRUE(messages.texts().isEmpty());

  // Pb-210 lies nine steps down from U-238: the walk gives up after eight with a message.
  double ratio = 0;
  EXPECT_FALSE(GetBranchRatio("U-238", "Pb-210", ratio));
  EXPECT_EQ(ratio, -1.0);
  EXPECT_EQ(messages.texts(), QStringList{"Could not find the branch ratio for Pb-210 grown in from U-238."});
}

TEST_F(NuclideQueries, ACycleInTheDaughterDataIsRefused) {
  const int a = testNuclide("Qx-1");
  const int b = testNuclide("Qx-2");
  exec("update nuclide set daughter_1 = " + std::to_string(b) +
       ", branch_ratio = 1 where nuclide_id = " + std::to_string(a));
  exec("update nuclide set daughter_1 = " + std::to_string(a) +
       ", branch_ratio = 1 where nuclide_id = " + std::to_string(b));
  // Both short-lived relative to nothing: rates make each walk step continue.
  exec("update nuclide set decay_rate = 1000 where nuclide_id in (" + std::to_string(a) + "," +
       std::to_string(b) + ")");

  EXPECT_THROW(GetDaughterChain(a), EDecayChainCycle);
  EXPECT_THROW(ListDecayChainInternal(SharedQuery(), a, false, LONG_HORIZON, {}), EDecayChainCycle);
  double ratio = 0;
  EXPECT_THROW(GetBranchRatio("Qx-1", "Cs-137", ratio), EDecayChainCycle);
  // The first long-lived daughter is found before the walk comes round (equal half-lives).
  EXPECT_EQ(FirstLongLivedDaughterInternal(SharedQuery(), a, LONG_HORIZON), b);
}

TEST_F(NuclideQueries, NuclideColumnsWarnOncePerMissingValue) {
  TDoubleArray values;
  // Xe-133 holds no skin beta factor; Xx-1 is no nuclide.
  EXPECT_TRUE(GetSkinBetaCFValues({"Cs-137", "Xe-133", "Xx-1"}, values));
  ASSERT_EQ(values.size(), 3u);
  EXPECT_DOUBLE_EQ(values[0],
                   1.4e-13 * 0.187 * 365.25 * 86400);  // [(Sv/y)/(Bq/m2)] from its mean beta energy
  EXPECT_EQ(values[1], -1.0);
  EXPECT_EQ(values[2], -1.0);
  EXPECT_EQ(messages.texts(),
            (QStringList{
                "SKIN_BETA_CF not found in the database for Xe-133, value to set to zero for that nuclide.",
                "SKIN_BETA_CF not found in the database for Xx-1, value to set to zero for that nuclide."}));
  EXPECT_EQ(messages.count(Kind::Warning), 2);

  // Pu-239 (alpha) and U-235m (isomeric transition) emit no beta particles: no beta value is missing.
  // Th-231 decays by beta emission and holds none: that one is.
  messages.clear();
  EXPECT_TRUE(GetSkinBetaCFValues({"Pu-239", "U-235m", "Th-231"}, values));
  EXPECT_EQ(values, (TDoubleArray{0.0, 0.0, -1.0}));
  EXPECT_TRUE(GetMEBValues({"Pu-239"}, values));
  EXPECT_EQ(values, TDoubleArray{0.0});
  EXPECT_EQ(messages.texts(),
            QStringList{
                "SKIN_BETA_CF not found in the database for Th-231, value to set to zero for that nuclide."});

  EXPECT_TRUE(GetDecayRates({"Cs-137"}, values));
  EXPECT_DOUBLE_EQ(values[0], 6.290873439e-05);

  TBoolArray flags;
  EXPECT_TRUE(GetISPCTFlags({"H-3", "Cs-137"}, flags));
  EXPECT_EQ(flags, (TBoolArray{true, false}));
  EXPECT_TRUE(HasDepositionVelocity(" Cs-137 "));
  EXPECT_FALSE(HasDepositionVelocity("Xe-133"));  // a noble gas does not deposit

  // Column names come from a fixed list.
  EXPECT_THROW(GetNuclideValuesInternal(SharedQuery(), {"Cs-137"}, "name; drop table nuclide", values),
               DbError);
}

TEST_F(NuclideQueries, ElementData) {
  TIDPairing element;
  ASSERT_TRUE(GetNuclideElement("Cs-137", element));
  EXPECT_EQ(element.Name, "Caesium (Cs)");
  std::string code = "stale";
  GetElementCode(element.ID, code);
  EXPECT_EQ(code, "Cs");
  GetElementCode(-5, code);
  EXPECT_EQ(code, "");

  EXPECT_TRUE(IsNobleGas("Xe"));
  EXPECT_TRUE(IsNobleGas("Xenon (Xe)"));
  EXPECT_FALSE(IsNobleGas("Caesium (Cs)"));
  EXPECT_FALSE(IsNobleGas("Krypton (Xe)"));  // name and code must both match
  TIDPairing xenon;
  ASSERT_TRUE(GetNuclideElement("Xe-133", xenon));
  EXPECT_TRUE(IsNobleGasElement(xenon.ID));

  TIDPairing plutonium;
  ASSERT_TRUE(GetNuclideElement("Pu-239", plutonium));
  EXPECT_TRUE(IsTransuranicElement(plutonium.ID));
  EXPECT_FALSE(IsTransuranicElement(element.ID));

  std::string translocation;
  EXPECT_TRUE(GetTranslocationType(element.ID, translocation));
  EXPECT_EQ(translocation, "mobile");

  double value = 0;
  EXPECT_TRUE(GetBioHLMeat(element.ID, value));
  EXPECT_DOUBLE_EQ(value, 0.08);
  EXPECT_FALSE(GetBioHLMeat(xenon.ID, value));  // no value held

  TDoubleArray f1;
  EXPECT_TRUE(GetF1Values({"Cs-137", "Pu-239"}, f1));
  EXPECT_EQ(f1, (TDoubleArray{1.0, 0.0005}));
  EXPECT_FALSE(GetF1Values({"Cs-137", "Xe-133"}, f1));  // stops at the missing value
}

TEST_F(NuclideQueries, LookupsAndModelLists) {
  EXPECT_EQ(GetNuclideID(" Cs-137 "), 55);
  EXPECT_EQ(GetNuclideID("Cs-137' or '1'='1"), -1);
  EXPECT_EQ(GetNuclideName(55), "Cs-137");
  EXPECT_EQ(GetNuclideName(-3), "");
  EXPECT_TRUE(NuclideExists("Cs-137"));
  EXPECT_FALSE(NuclideExists("Cs-999"));

  int d1 = -9, d2 = -9;
  EXPECT_TRUE(GetNuclideDaughters(id("Ce-144"), d1, d2));
  EXPECT_EQ(d1, id("Pr-144"));
  EXPECT_EQ(d2, id("Pr-144m"));
  EXPECT_TRUE(GetNuclideDaughters(id("Cs-137"), d1, d2));
  EXPECT_EQ(d2, 0);  // a null daughter reads as 0

  TStringArray all, marine;
  EXPECT_TRUE(GetModelNuclides(-1, all));
  EXPECT_TRUE(GetModelNuclides(9, marine));
  EXPECT_EQ(all.size(), static_cast<std::size_t>(count("select count(*) from nuclide")));
  EXPECT_EQ(marine.size(),
            static_cast<std::size_t>(count("select count(*) from nuclide where marine_status = 2")));
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));

  TIntArray ids;
  EXPECT_FALSE(NuclideNamesToIDs({"Cs-137", "Xx-1", "Sr-90"}, ids));
  EXPECT_EQ(ids, (TIntArray{55, -1, 22}));
}

TEST_F(NuclideQueries, NotConnectedAnswersWithoutTheDatabase) {
  CloseDatabase();
  TStringArray names{"stale"};
  EXPECT_EQ(GetNuclideID("Cs-137"), -1);
  EXPECT_EQ(GetNuclideName(55), "");
  EXPECT_TRUE(GetNuclideChain(2, {"Cs-137"}).empty());
  EXPECT_TRUE(GetDaughterChain(55).empty());
  EXPECT_FALSE(GetModelNuclides(2, names));
  TIntArray ids;
  EXPECT_FALSE(NuclideNamesToIDs({"Cs-137"}, ids));
  EXPECT_EQ(ids, TIntArray{-1});
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
}  // namespace velta::db
