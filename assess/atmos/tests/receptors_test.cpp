// Receptors with their habits, and the pathways with the models they need (bundled database copy).
#include <gtest/gtest.h>

#include "atmos_pathways.h"
#include "database_fixture.h"
#include "receptors.h"

namespace velta::atmos {
namespace {

using db::testing::OpenDatabaseTest;

// Adds nothing to OpenDatabaseTest, so every test here runs with the database that fixture opens,
// which the default habits and pathway tables are checked against.
class ReceptorsTest : public OpenDatabaseTest {};

// A new TReceptors holds one receptor at distance 100 and one habit record per age group. These
// checks pin those defaults so that any change to them shows up here.
TEST_F(ReceptorsTest, NewSetHasOneReceptorWithDefaultHabits) {
  TReceptors receptors;
  ASSERT_EQ(receptors.Count(), 1);
  EXPECT_EQ(receptors.GetName(0), "Receptor 1");
  EXPECT_EQ(receptors.GetDistance(0), 100);
  const THabitData& h = receptors.HabitData();
  ASSERT_EQ(h.AgeCount(), 3);
  EXPECT_EQ(h.GetAge(0), "Adult");
  EXPECT_EQ(h.GetInhalationRate(0), 8100);  // the adult's rate from the age table
  ASSERT_GT(h.FoodCount(), 0);
  EXPECT_EQ(h.ReceptorCount(), 1);
  EXPECT_TRUE(h.GetRecordUsed(0, 2));
  // 8760 is the hours in a 365-day year, so by default a receptor is present the whole year.
  EXPECT_EQ(h.GetOccupancyData(0, 0, TimeAtReceptor), 8760.0);
  EXPECT_EQ(h.GetOccupancyData(0, 0, CloudGammaLF), 0.2);
  EXPECT_EQ(h.GetOccupancyData(0, 0, 7), 0);  // beyond the occupancy values
  // By default a food's rate type is Critical, and its rate is the default table's critical value
  // for that age and food.
  EXPECT_EQ(h.GetIngRateType(0, 1, 0), TIngRateType::Critical);
  EXPECT_EQ(h.GetIngRate(0, 1, 0), h.GetDefaultIngRate(1, 0).Critical);
  // A fraction of 1.0 leaves the scaled rate equal to the rate itself.
  EXPECT_EQ(h.GetRateFraction(0, 1, 0), 1.0);
  EXPECT_TRUE(h.GetIngestedFlag(0, 1, 0));
}

TEST_F(ReceptorsTest, DeletingAndCopyingKeepEachReceptorsOwnHabits) {
  TReceptors receptors;
  receptors.Add();
  receptors.Add();
  THabitData& h = receptors.HabitData();
  // Rates of 10, 20 and 30 tag each receptor, so the shift after Delete can be seen.
  for (int r = 0; r < 3; ++r) h.SetIngRate(r, 0, 0, 10.0 * (r + 1));
  receptors.Delete(1);
  ASSERT_EQ(h.ReceptorCount(), 2);
  EXPECT_EQ(h.GetIngRate(1, 0, 0), 30);  // the third receptor, now at index 1

  h.SetOccupancyData(1, 0, TimeAtReceptor, 100);
  h.SetRateFraction(0, 0, 0, 0.25);
  // After CopyAge, receptor 1 is set to 99 while receptor 0 keeps 10. The copy is by value, not
  // shared.
  h.CopyAge(0, 0, 1);
  h.SetIngRate(1, 0, 0, 99);
  EXPECT_EQ(h.GetIngRate(0, 0, 0), 10);
  // 10 x the fraction 0.25 set just above.
  EXPECT_EQ(h.GetScaledIngRate(0, 0, 0), 2.5);
  EXPECT_EQ(h.GetOccupancyData(1, 0, TimeAtReceptor), 100);  // occupancy is not copied

  TReceptors copy;
  // Copy carries the habit data along with the receptor list, so receptor 1's changed rate of 99
  // arrives in the copy.
  TReceptors::Copy(receptors, copy);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.HabitData().GetIngRate(1, 0, 0), 99);
  EXPECT_EQ(copy.HabitData().ReceptorCount(), 2);
}

TEST_F(ReceptorsTest, IndexAndInhalationRateChecks) {
  TReceptors receptors;
  THabitData& h = receptors.HabitData();
  // Each row's call must throw with exactly this message. The second row gives both a bad age and
  // a bad rate and expects the index message, so the index is checked before the rate.
  const struct {
    const char* name;
    std::function<void()> call;
    const char* message;
  } rows[] = {
      {"negative rate", [&] { h.SetInhalationRate(0, -1); }, "Inhalation rate not valid."},
      {"bad age before a bad rate", [&] { h.SetInhalationRate(5, -1); }, "Index out of bounds."},
      {"bad receptor", [&] { h.GetIngRate(1, 0, 0); }, "Index out of bounds."},
      {"bad food", [&] { h.SetIngestedFlag(0, 0, 999, false); }, "Index out of bounds."},
      {"bad default food", [&] { h.GetDefaultIngRate(0, 999); }, "Index out of bounds."},
      {"bad age name", [&] { h.GetAge(3); }, "Index out of bounds."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      row.call();
      // Reached only if the call returned without throwing. The catch then never runs.
      ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), row.message);
    }
  }
  // Zero passes the check that refuses -1.
  h.SetInhalationRate(0, 0);
  EXPECT_EQ(h.GetInhalationRate(0), 0);
}

TEST_F(ReceptorsTest, PathwaysAndTheirModels) {
  TAtmosPathways pathways;
  ASSERT_GT(pathways.PathwayCount(), 1);
  // The test relies on ingestion being the last pathway in a new set.
  const int ingestion = pathways.PathwayCount() - 1;
  EXPECT_EQ(pathways.GetPathwayCode(ingestion), "ING");
  EXPECT_TRUE(pathways.GetPathwaySelected(ingestion));
  EXPECT_TRUE(pathways.GetIsIngPath(ingestion));
  EXPECT_FALSE(pathways.GetPathwayAvailability(ingestion));
  // The missing list gives full model names, while the required list gives short ones.
  EXPECT_EQ(pathways.GetModelsMissingFromPathway(ingestion), "Virev model, Agrimo model");
  EXPECT_EQ(pathways.GetPathwayRequiredModels(ingestion), "Virev, Agrimo");

  pathways.AddModel("Variable Agrimo model");
  EXPECT_FALSE(pathways.IngestionPathwaySelected());  // no plume run chosen
  // Once Virev is added, ingestion is available with nothing missing, so the variable Agrimo model
  // meets the Agrimo need. The unknown model name, added too, does not stop that.
  pathways.AddModel("Virev model");
  pathways.AddModel("Unknown model");
  EXPECT_TRUE(pathways.GetPathwayAvailability(ingestion));
  EXPECT_EQ(pathways.GetModelsMissingFromPathway(ingestion), "");
  EXPECT_TRUE(pathways.IngestionPathwaySelected());
  // IngestionPathwaySelected needs the pathway both available and selected.
  pathways.SetPathwaySelected(ingestion, false);
  EXPECT_FALSE(pathways.IngestionPathwaySelected());
  pathways.RemoveModel("Agrimo");
  // After RemoveModel with the short name, the Agrimo type reports unused.
  EXPECT_FALSE(pathways.GetModelTypeUsed(TAtmosModel::Agrimo));
  // An index past the last pathway throws std::out_of_range, not the habit data's message.
  EXPECT_THROW(pathways.GetPathwayName(ingestion + 1), std::out_of_range);

  // Found by code rather than by a fixed index.
  int resuspension = -1;
  for (int i = 0; i < pathways.PathwayCount(); ++i)
    if (pathways.GetPathwayCode(i) == "RES") resuspension = i;
  ASSERT_GE(resuspension, 0);
  // Resuspension still needs Aerol, which was never added. With no Terrad model, the Terrad check
  // is false.
  EXPECT_EQ(pathways.GetModelsMissingFromPathway(resuspension), "Aerol model");
  EXPECT_FALSE(pathways.TerradPathSelected());

  for (const auto& [code, plume] : {std::pair{"clg", true}, {"INH", true}, {"DPG", false}, {"ING", false}}) {
    // The static check goes by code alone. The lowercase "clg" is still taken as a plume pathway.
    EXPECT_EQ(TAtmosPathways::GetIsVirevPath(code), plume) << code;
  }
}

}  // namespace
}  // namespace velta::atmos
