// The results viewer on food-chain runs stored in a copy of the bundled database: the food selector, the
// table of one food with the deposition rate in its title, the variable run's days as whole years, and
// "Save All"; an irrigated run's food of contaminated water takes the second title.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <functional>

#include "agrimo_results_builder.h"
#include "damaged_stored_text.h"
#include "database_fixture.h"
#include "database_viewer_data.h"
#include "fake_viewer_data.h"
#include "gui_test_application.h"
#include "input_viewer_form.h"
#include "results_viewer_form.h"
#include "table_title_check.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/catalogue.h"

namespace velta::viewers {
namespace {

class AgrimoViewersTest : public db::testing::OpenDatabaseTest {
 protected:
  AgrimoViewersTest() { ui::guiTestApplication(); }

  // Grain only, Cs-137 (with Ba-137m deposited) in caesium; deposition 2 Bq/m2/s; output times 1 and 10
  // years (variable: discharge times 365 and 3650 d). Grain per unit deposition 10·(member + 1)·(time + 1)
  // from 365 d on; the soil a tenth of it.
  int storeRun(int type) {
    const bool variable = type == 33;
    db::AgrimoRunRecord r;
    TAgrimoAnimalModels animals;
    db::GetAgrimoDefaults(animals, r.Plants, r.AnimalProducts);
    r.Animals = animals;
    for (auto& a : r.Animals) a.IsUsed = false;
    for (auto& p : r.Plants) p.IsUsed = p.Name == "Grain";
    r.OutputTimes = {1, 10};
    r.ElementIDs = {23};
    r.ElementMobility = {2};
    r.ConcRatios = {TDoubleArray(5, 0.1)};
    r.AnimalTransFactors = {TDoubleArray(5, 0.01)};
    r.ElementParameters = {{0.1, 0.2, 0.3}};
    r.Deposition = 2;
    r.Chains = {{55, 57, -1, -1}};
    r.Foods = {"Grain", "Grain (Soil)"};
    const TDoubleArray times{120, 364.9, 365, 3650};
    for (double scale : {10.0, 1.0}) {
      TThreeDimDynArray food(1, TTwoDimDoubleArray(4));
      for (std::size_t j = 0; j < 2; ++j)
        for (std::size_t t = 0; t < times.size(); ++t)
          food[0][j].push_back(t < 2 ? 0 : scale * (j + 1) * (t - 1));
      r.Results.push_back(food);
      r.ResultTimes.push_back(times);
    }
    if (variable) r.DischargeTimes = {365, 3650};
    int amtId = -1;
    EXPECT_TRUE(db::CreateRunAndStore(
        amtId, "Food run", "", 1, type, db::testing::PROGRAM_VERSION, [&](db::VeltaQuery& q, int id) {
          return variable ? db::StoreVarAgrimoRunInternal(q, id, r) : db::StoreAgrimoRunInternal(q, id, r);
        }));
    return amtId;
  }
};

// A stored text cut at a line end in its middle, holding a word where a number is due or another run's
// id is told as damaged, and a deleted one as missing, not as "No results for this selection".
TEST_F(AgrimoViewersTest, ADamagedStoredTextIsToldAsDamaged) {
  for (const int type : {3, 33}) {
    SCOPED_TRACE(type);
    const int amtId = storeRun(type);
    testing::expectEachDamageToldAsDamaged(
        amtId, {&testing::cutAtALineEnd, &testing::aWordForANumber, &testing::anotherRunsId}, messages);
    testing::expectAMissingTextToldAsMissing(amtId, messages);
  }
}

// The title above the table says what it shows, its unit included, whole at a laptop's size.
TEST_F(AgrimoViewersTest, TitlesShowWholeWithTheirUnit) {
  testing::expectTitlesShownWhole({
      {[&] { return storeRun(3); }, "(Bq/kg)", "03_food_chain"},
      {[&] { return storeRun(33); }, "(Bq/kg)", "33_variable_food_chain"},
  });
}

TEST_F(AgrimoViewersTest, TableOfOneFoodAndSaveAll) {
  for (int type : {3, 33}) {
    SCOPED_TRACE(type);
    const int amtId = storeRun(type);
    TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
    ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
    const QComboBox& foods = *viewer.selectorList(Selector::First);
    ASSERT_EQ(foods.count(), 2);
    EXPECT_EQ(foods.itemText(0), "Grain");
    EXPECT_EQ(foods.itemText(1), "Soil (Grain)");
    viewer.selectorList(Selector::First)->setCurrentIndex(1);
    viewer.SwitchOutput();
    const ResultsGrid& grid = *viewer.sgdResultsTable;
    EXPECT_TRUE(grid.text(0, 0).startsWith("Activity concentrations (Bq/kg) in Soil (Grain)"))
        << grid.text(0, 0).toStdString();
    EXPECT_TRUE(grid.text(0, 0).contains("2")) << grid.text(0, 0).toStdString();
    ASSERT_EQ(grid.columnCount(), 3);  // the members column and the two output times
    EXPECT_EQ(grid.text(2, 1), "1");
    EXPECT_EQ(grid.text(2, 2), "10");
    EXPECT_EQ(grid.text(3, 0), "Cs-137");
    EXPECT_EQ(grid.text(4, 0), "Ba-137m (Cs-137)(FD)");
    // Ba-137m in the soil at 10 years: 1·2·2, times the deposition 2.
    EXPECT_EQ(grid.text(4, 2), "8.00E+00");

    const auto* builder = resultsTableBuilder(type);
    ASSERT_NE(builder, nullptr);
    SelectorItems items;
    items[static_cast<int>(Selector::First)] = {"Grain", "Soil (Grain)"};
    DatabaseViewerData data;
    const auto saved = SaveAllTables(*builder, data, amtId, type, items, {});
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(std::count(saved.lines.begin(), saved.lines.end(), std::string()), 2);
    EXPECT_EQ(saved.last.first, "Soil (Grain)");
  }
}

TEST_F(AgrimoViewersTest, InputTableOfAStoredRun) {
  for (int type : {3, 33}) {
    SCOPED_TRACE(type);
    const int amtId = storeRun(type);
    TfrmInputViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
    ASSERT_TRUE(viewer.FormShow());
    const InputTable& table = viewer.table();
    EXPECT_EQ(
        table.cell(0, 0).rfind(type == 3 ? "Agrimo Model, Food run" : "Variable Agrimo Model, Food run", 0),
        0u)
        << table.cell(0, 0);
    EXPECT_EQ(table.cell(3, 2), "Slow daughter");
    EXPECT_EQ(table.cell(0, 3), "Cs-137");
    EXPECT_EQ(table.cell(1, 3), "Ba-137m");
    int row = 5;
    if (type == 33) {
      EXPECT_EQ(table.cell(0, row), "Run Type");
      EXPECT_EQ(table.cell(1, row), "Collective");
      row += 2;
    }
    EXPECT_EQ(table.cell(0, row), "Food categories selected");
    EXPECT_EQ(table.cell(2, row), "Soil (Grain)");
    EXPECT_EQ(table.cell(0, row + 2), "Deposition rate (Bq/m2/s)");
    EXPECT_EQ(table.cell(1, row + 2), "2.00E+00");
    EXPECT_EQ(table.cell(0, row + 4), "Plant dependent model parameters");
    EXPECT_EQ(table.cell(0, row + 5), "Grain");
    EXPECT_EQ(table.cell(0, row + 7), "Plant concentration ratios");
    EXPECT_EQ(table.cell(1, row + 8), "Grain");
    EXPECT_EQ(table.cell(2, row + 8), "Caesium");
    EXPECT_EQ(table.cell(3, row + 8), "1.00E-01");
    // No animal stored: no transfer factors, and the element rows without the animal columns.
    EXPECT_EQ(table.cell(0, row + 10), "Element dependent parameters");
    EXPECT_EQ(table.cell(3, row + 11), "mobile");
    EXPECT_EQ(table.cell(4, row + 10), "");
    EXPECT_EQ(table.cell(0, row + 13), "Output times (y)");
    EXPECT_EQ(table.cell(2, row + 13), "10");
    if (type == 33) {
      EXPECT_EQ(table.cell(0, row + 15), "No. years discharge");
      EXPECT_EQ(table.cell(1, row + 15), "1");
    }
  }
}

// An irrigated run read through a stand-in: the food of contaminated water takes the second title.
class IrrigatedData : public testing::FakeViewerData {
 public:
  bool ReadAgrimoForViewer(int, const std::string&, TStringArray& Rows, TIntArray& Times,
                           TTwoDimDoubleArray& Values, double& Deposition) override {
    Rows = {"Cs-137"};
    Times = {1};
    Values = {{3.0}};
    Deposition = 5;
    return true;
  }
};

TEST(AgrimoResultsBuilder, IrrigatedRunTitleVariantAndDaysToYears) {
  IrrigatedData data;
  const auto* builder = resultsTableBuilder(23);
  ASSERT_NE(builder, nullptr);
  ResultsSelection s;
  s.first = "Cow (contaminated water)";
  EXPECT_EQ(builder->read(data, 1, s).variant, 2);
  s.first = "Cow Milk";
  const auto read = builder->read(data, 1, s);
  EXPECT_EQ(read.variant, 1);
  EXPECT_EQ(read.value, 5);
  EXPECT_EQ(DaysToYears({365, 3650, 547.5, 182.5}), (TIntArray{1, 10, 2, 1}));
}

}  // namespace
}  // namespace velta::viewers
