// The food-chain run data on a copy of the bundled database: nuclides in name order with their chains,
// elements with their usage and values, the specific-activity nuclides, the members of the solver runs,
// the copy of the input part and the list of arrays of reals.
#include "agrimo_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "database_fixture.h"
#include "double_array_list.h"

namespace velta::models {
namespace {

// This is the element ID the fixture database gives xenon; the solver-member test writes it into
// the model finder and expects it among the element IDs.
constexpr int XENON = 54;

class AgrimoDataTest : public db::testing::OpenDatabaseTest {
 protected:
  static bool contains(const TStringArray& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  }
  // Gives names in element-index order, so comparing them also checks the order of the element
  // list.
  static TStringArray elementNames(const TAgrimoData& d) {
    TStringArray names;
    for (int e = 0; e < d.ElementTally(); ++e) names.push_back(d.GetElementName(e));
    return names;
  }
};

// Nuclides are kept sorted by name whatever order they were added in: Sr-90, Cs-137, I-131 come
// back as Cs-137, I-131, Sr-90. Column 1 holds the first daughter, ID position 2 is -1 for Cs-137,
// and column 4 names the element.
TEST_F(AgrimoDataTest, NuclidesKeepNameOrderAndLeaveTheAvailableLists) {
  TAgrimoData data(AGRIMO_RUN_TYPE);
  ASSERT_TRUE(contains(data.GetAvailableNuclides(1), "I-131"));
  for (const char* n : {"Sr-90", "Cs-137", "I-131"}) data.AddNuclide(n);
  ASSERT_EQ(data.NuclideCount(), 3);
  EXPECT_EQ(data.GetDischargeInfo(0, 0), "Cs-137");
  EXPECT_EQ(data.GetDischargeInfo(1, 0), "I-131");
  EXPECT_EQ(data.GetDischargeInfo(2, 0), "Sr-90");
  EXPECT_EQ(data.GetDischargeInfo(2, 1), "Y-90");
  EXPECT_EQ(data.GetDischargeIDInfo(0, 2), -1);
  EXPECT_EQ(data.GetDischargeInfo(0, 4), "Caesium (Cs)");
  // A discharged nuclide leaves both available lists, 0 and 1.
  for (int list : {0, 1}) EXPECT_FALSE(contains(data.GetAvailableNuclides(list), "I-131"));

  // A duplicate throws runtime_error with exactly this text and leaves the count unchanged; an
  // unknown name throws the same type.
  EXPECT_THROW(
      {
        try {
          data.AddNuclide("I-131");
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Nuclide already discharged.");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(data.NuclideCount(), 3);
  EXPECT_THROW(data.AddNuclide("Xx-999"), std::runtime_error);
  EXPECT_EQ(data.NuclideCount(), 3);

  data.RemoveNuclide("I-131");
  // Removing a name that is not discharged does nothing, so the count drops by one only.
  data.RemoveNuclide("Not-discharged");
  EXPECT_EQ(data.NuclideCount(), 2);
  // The removed nuclide returns to both available lists, and both stay sorted.
  for (int list : {0, 1}) {
    const auto available = data.GetAvailableNuclides(list);
    EXPECT_TRUE(std::is_sorted(available.begin(), available.end())) << list;
    EXPECT_TRUE(contains(available, "I-131")) << list;
  }
  // Index 2 is past the end once only two nuclides remain; element lookups check their bounds the
  // same way.
  EXPECT_THROW(data.GetDischargeInfo(2, 0), std::out_of_range);
  EXPECT_THROW(data.GetElementName(data.ElementTally()), std::out_of_range);
  // Removing every nuclide also empties the element list and its tables.
  data.RemoveAllNuclides();
  EXPECT_EQ(data.NuclideCount(), 0);
  EXPECT_EQ(data.ElementTally(), 0);
  EXPECT_TRUE(data.ConcRatios.empty());
}

TEST_F(AgrimoDataTest, ElementsCountTheirChainEntriesAndKeepEditedValues) {
  TAgrimoData data(AGRIMO_RUN_TYPE);
  data.AddNuclide("Cs-137");
  data.AddNuclide("Cs-134");
  data.AddNuclide("I-131");  // its deposited and slow daughter Xe-131m brings xenon twice
  // Elements are listed by name, and each counts its chain entries: caesium reaches 2 from two
  // nuclides, xenon reaches 2 from a single chain.
  EXPECT_EQ(elementNames(data), (TStringArray{"Barium (Ba)", "Caesium (Cs)", "Iodine (I)", "Xenon (Xe)"}));
  EXPECT_EQ(data.GetElementCount(1), 2);
  EXPECT_EQ(data.GetElementCount(3), 2);
  // The three per-element tables follow the element list; -1 where the reference data hold nothing.
  ASSERT_EQ(data.ConcRatios.size(), 4u);
  // Each element has one concentration ratio per plant model, five transfer factors and three
  // other element values.
  EXPECT_EQ(data.ConcRatios[1].size(), data.PlantModels.size());
  EXPECT_EQ(data.AnimalTransFactors[1].size(), 5u);
  EXPECT_EQ(data.OtherElementDep[3], (TDoubleArray{-1, -1, -1}));  // xenon has no animal values
  EXPECT_EQ(data.ElementMobility[1], MOBILITY_MOBILE);
  EXPECT_EQ(data.ElementMobility[0], MOBILITY_SEMI_MOBILE);
  EXPECT_EQ(data.ElementMobility[3], MOBILITY_UNKNOWN);
  EXPECT_TRUE(data.GetElementROStatus(1));   // caesium
  EXPECT_TRUE(data.GetElementROStatus(2));   // iodine
  EXPECT_TRUE(data.GetElementROStatus(3));   // noble gas
  EXPECT_FALSE(data.GetElementROStatus(0));  // barium

  // The edited ratio survives removal of the other caesium nuclide, because caesium stays listed
  // while its count is above zero.
  data.ConcRatios[1][0] = 0.123;
  data.RemoveNuclide("Cs-134");
  ASSERT_EQ(data.GetElementName(1), "Caesium (Cs)");
  EXPECT_EQ(data.GetElementCount(1), 1);
  EXPECT_EQ(data.ConcRatios[1][0], 0.123);
  data.RemoveNuclide("I-131");
  data.RemoveNuclide("Cs-137");
  // Once the last nuclide goes, the element list and all three tables are empty.
  EXPECT_EQ(data.ElementTally(), 0);
  EXPECT_TRUE(data.ConcRatios.empty() && data.ElementMobility.empty() && data.OtherElementDep.empty());

  data.AddNuclide("Pu-241");
  const auto names = elementNames(data);
  // The index is found by name, since other elements from the chain also sort into the list.
  const auto pu = std::find(names.begin(), names.end(), "Plutonium (Pu)") - names.begin();
  EXPECT_TRUE(data.GetElementROStatus(static_cast<int>(pu)));  // transuranic
}

TEST_F(AgrimoDataTest, IsotopeListNamesDaughtersWithParentAndKind) {
  TAgrimoData data(AGRIMO_RUN_TYPE);
  data.AddNuclide("I-131");
  data.AddNuclide("Ce-144");
  // There is one isotope list per element, aligned with the element list. Daughters read "name
  // (parent) (kind)" and a parent reads just its name; Xe-131m appears twice, as first fast
  // daughter and as slow daughter.
  const auto lists = data.GetIsotopeList();
  const auto names = elementNames(data);
  ASSERT_EQ(lists.size(), names.size());
  auto listOf = [&](const std::string& element) {
    return lists[static_cast<std::size_t>(std::find(names.begin(), names.end(), element) - names.begin())];
  };
  EXPECT_EQ(listOf("Xenon (Xe)"), (TStringArray{"Xe-131m (I-131) (FD1)", "Xe-131m (I-131) (SD)"}));
  EXPECT_EQ(listOf("Praseodymium (Pr)"), (TStringArray{"Pr-144 (Ce-144) (FD1)", "Pr-144m (Ce-144) (FD2)"}));
  EXPECT_EQ(listOf("Iodine (I)"), TStringArray{"I-131"});
}

TEST_F(AgrimoDataTest, SolverMembersOfParentAndDepositedDaughters) {
  // Xenon gets a cow model of its own: I-131 and its slow daughter no longer share the cow's model.
  exec("insert into agrimo_animal_models (model_id, animal_id) values (7, 1)");
  exec("delete from agrimo_animal_model_finder where element_id = 54 and model_id = 5");
  exec("insert into agrimo_animal_model_finder (element_id, model_id) values (54, 7)");
  TAgrimoData data(AGRIMO_RUN_TYPE);
  data.AddNuclide("Ce-144");
  data.AddNuclide("Cs-137");
  data.AddNuclide("I-131");
  const int ce = 0, cs = 1, iodine = 2;
  TStringArray all, solved;
  TIntArray ids;
  // SetUpParentNuc returns the member count for one food, and for grain it solves I-131 and
  // Xe-131m together. For the cow, all still lists both but solved keeps only I-131, because xenon
  // now has its own cow model; for the sheep both are solved.
  EXPECT_EQ(data.SetUpParentNuc(all, solved, ids, iodine, "Grain"), 2);
  EXPECT_EQ(solved, (TStringArray{"I-131", "Xe-131m"}));
  EXPECT_EQ(ids, (TIntArray{82, XENON}));
  EXPECT_EQ(data.SetUpParentNuc(all, solved, ids, iodine, "Cow"), 1);
  EXPECT_EQ(all, (TStringArray{"I-131", "Xe-131m"}));
  EXPECT_EQ(solved, TStringArray{"I-131"});
  EXPECT_EQ(data.SetUpParentNuc(all, solved, ids, iodine, "Sheep"), 2);
  EXPECT_EQ(data.SetUpParentNuc(all, solved, ids, cs, "Cow"), 1);
  EXPECT_EQ(all, TStringArray{"Cs-137"});

  // Fast daughters are asked for by position from 1: Ce-144 gives Pr-144, then Pr-144m. Position 3
  // returns 0, empties solved and ids, and leaves all untouched.
  EXPECT_EQ(data.SetUpNextFastDaughter(all, solved, ids, ce, 1), 1);
  EXPECT_EQ(solved, TStringArray{"Pr-144"});
  EXPECT_EQ(data.SetUpNextFastDaughter(all, solved, ids, ce, 2), 1);
  EXPECT_EQ(all, TStringArray{"Pr-144m"});
  EXPECT_EQ(data.SetUpNextFastDaughter(all, solved, ids, ce, 3), 0);
  EXPECT_TRUE(solved.empty() && ids.empty());
  EXPECT_EQ(all, TStringArray{"Pr-144m"});  // left as it was
  EXPECT_EQ(data.SetUpNextFastDaughter(all, solved, ids, cs, 2), 0);
}

TEST_F(AgrimoDataTest, SpecificActivityNuclidesAreSetAsideWithTheirRatiosInFoodOrder) {
  TAgrimoData data(AGRIMO_RUN_TYPE);
  for (const char* n : {"H-3", "Cs-137", "C-14"}) data.AddNuclide(n);
  // H-3 and C-14 are set aside in name order, which leaves Cs-137 as the only discharged nuclide.
  data.SeparateOtherNucs();
  EXPECT_EQ(data.CopyofOtherNuclides(), (TStringArray{"C-14", "H-3"}));
  ASSERT_EQ(data.NuclideCount(), 1);
  EXPECT_EQ(data.GetDischargeInfo(0, 0), "Cs-137");

  for (auto& plant : data.PlantModels) plant.IsUsed = plant.Name == "Pasture" || plant.Name == "Grain";
  // There is one row per set-aside nuclide, in CopyofOtherNuclides order, so rows[1] belongs to
  // H-3. Each row has one value per food of the two used plants (9 here), with -1 where no ratio
  // applies.
  const auto rows = data.OtherNucResults();
  ASSERT_EQ(rows.size(), 2u);
  // Grain (plant 2) before the pasture (plant 3); the pasture gives cow then sheep, as the animal records.
  EXPECT_EQ(rows[1], (TDoubleArray{7.05882, -1, 41.1765, 35.2941, 51.7647, -1, 41.1765, 35.2941, -1}));
  EXPECT_EQ(rows[0].size(), 9u);

  // MergeOtherNucs brings both set-aside nuclides back.
  data.MergeOtherNucs();
  EXPECT_EQ(data.NuclideCount(), 3);
  EXPECT_TRUE(data.CopyofOtherNuclides().empty());
}

TEST_F(AgrimoDataTest, CopyReplacesTheInputPartOnly) {
  TAgrimoData from(AGRIMO_RUN_TYPE), to(VAR_AGRIMO_RUN_TYPE);
  from.AddNuclide("Sr-90");
  from.SetDepositionRate(2.5);
  from.PlantModels[0].Yield = 42;
  to.AddNuclide("Cs-137");
  to.AddNuclide("H-3");
  to.SeparateOtherNucs();
  // Copy replaces the nuclides, elements, type ID, deposition rate and plant models of to, while
  // to keeps its own set-aside H-3.
  TAgrimoData::Copy(from, to);
  EXPECT_EQ(to.NuclideCount(), 1);
  EXPECT_EQ(to.GetDischargeInfo(0, 0), "Sr-90");
  EXPECT_EQ(elementNames(to), elementNames(from));
  EXPECT_EQ(to.TypeID(), AGRIMO_RUN_TYPE);
  EXPECT_EQ(to.DepositionRate(), 2.5);
  EXPECT_EQ(to.PlantModels[0].Yield, 42);
  EXPECT_EQ(to.CopyofOtherNuclides(), TStringArray{"H-3"});
  from.ConcRatios[0][0] = 99;  // independent arrays
  EXPECT_NE(to.ConcRatios[0][0], 99);
}

TEST(DoubleArrayList, HoldsIndependentCopies) {
  TDoubleArrayList list;
  TDoubleArray values{1, 2, 3};
  // Add returns the new index, starting at 0, and stores a copy, so changing values afterwards
  // does not reach the list.
  EXPECT_EQ(list.Add({}), 0);
  EXPECT_EQ(list.Add(values), 1);
  values[0] = 9;
  EXPECT_TRUE(list.Get(0).empty());
  auto copy = list.Get(1);
  EXPECT_EQ(copy, (TDoubleArray{1, 2, 3}));
  copy[1] = 7;
  EXPECT_EQ(list.Get(1)[1], 2);
  // Get throws on both sides of the range, while OutVal answers an out-of-range position with the
  // marker value.
  EXPECT_THROW(list.Get(2), std::out_of_range);
  EXPECT_THROW(list.Get(-1), std::out_of_range);
  EXPECT_EQ(TDoubleArrayObj({1, 2, 3}).OutVal(3), -1.23456789e308);
  EXPECT_EQ(TDoubleArrayObj({1, 2, 3}).OutVal(2), 3);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace velta::models
