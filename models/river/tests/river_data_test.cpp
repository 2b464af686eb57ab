// The discharged nuclides and element coefficients of a river run, on a copy of the bundled database.
#include "river_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "database_fixture.h"

namespace velta::models {
namespace {

using db::testing::OpenDatabaseTest;

bool holds(const TStringArray& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

class RiverDataTest : public OpenDatabaseTest {};

TEST_F(RiverDataTest, NuclidesAndElementsKeepNameOrder) {
  TRiverData data(6);
  EXPECT_TRUE(std::is_sorted(data.AvailableNucs[0].begin(), data.AvailableNucs[0].end()));
  data.AddNuclide("Sr-90");
  data.AddNuclide("Cs-137");
  EXPECT_EQ(data.NuclideName(0), "Cs-137");
  EXPECT_EQ(data.NuclideName(1), "Sr-90");
  EXPECT_EQ(data.DischargeRate(0), 1.0);
  const auto elements = data.GetElementsInArray();
  EXPECT_TRUE(std::is_sorted(elements.begin(), elements.end()));
  for (int list : {0, 1}) {
    EXPECT_FALSE(holds(data.AvailableNucs[list], "Cs-137"));
    EXPECT_FALSE(holds(data.AvailableNucs[list], "Sr-90"));
  }
  EXPECT_THROW(data.AddNuclide("Cs-137"), std::invalid_argument);
  EXPECT_THROW(data.NuclideName(2), std::out_of_range);
  EXPECT_THROW(data.SetDischargeRate(5, -1), std::invalid_argument);  // the sign is checked first

  // The database's values: Kd and K prime of the element, the river concentration factor.
  const auto general = data.GetGeneralParams();
  ASSERT_EQ(general.size(), 3u);
  ASSERT_EQ(general[0].size(), 2u);
  EXPECT_EQ(data.GetElementsInArray()[0].rfind("Caesium", 0), 0u);
  EXPECT_EQ(general[2][0], 2000);
  data.SetGeneralParams(general);
  EXPECT_EQ(data.GetGeneralParams(), general);
}

TEST_F(RiverDataTest, AnElementStaysWhileOneOfItsNuclidesIsDischarged) {
  TRiverData data(14);
  data.AddNuclide("Cs-137");
  data.AddNuclide("Cs-134");
  ASSERT_EQ(data.Elements.size(), 1u);
  EXPECT_EQ(data.ElementCount, (TIntArray{2}));
  EXPECT_EQ(data.GetIsotopeList(), (TTwoDimStringArray{{"Cs-134", "Cs-137"}}));
  auto edited = data.GetGeneralParams();
  edited[0][0] = 1234;
  data.SetGeneralParams(edited);
  data.RemoveNuclide("Cs-134");
  EXPECT_EQ(data.GetGeneralParams()[0][0], 1234);
  EXPECT_NE(data.GetDefaultGeneralParams()[0][0], 1234);
  data.RemoveNuclide("Cs-137");
  EXPECT_TRUE(data.Elements.empty());
  EXPECT_TRUE(data.GeneralParams.empty());
  data.RemoveNuclide("Sr-90");  // not discharged: nothing changes
  EXPECT_EQ(data.NuclideCount(), 0);
}

TEST_F(RiverDataTest, ARemovedNuclideReturnsOnlyToTheListsThatHoldIt) {
  // A nuclide that is no common river nuclide goes back to "All nuclides" only.
  exec("update nuclide set river_status = 0 where name = 'Co-60'");
  TRiverData data(6);
  ASSERT_FALSE(holds(data.AvailableNucs[1], "Co-60"));
  data.AddNuclide("Co-60");
  data.AddNuclide("Cs-137");
  data.RemoveAllNuclides();
  EXPECT_TRUE(holds(data.AvailableNucs[0], "Co-60"));
  EXPECT_FALSE(holds(data.AvailableNucs[1], "Co-60"));
  EXPECT_TRUE(holds(data.AvailableNucs[1], "Cs-137"));
  EXPECT_TRUE(std::is_sorted(data.AvailableNucs[0].begin(), data.AvailableNucs[0].end()));
}

}  // namespace
}  // namespace velta::models
