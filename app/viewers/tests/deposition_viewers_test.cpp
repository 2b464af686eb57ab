// Results and input tables of resuspension and deposited-gamma runs stored in a copy of the bundled
// database: one table with the deposition in its title, the deposited-gamma selectors switching between
// chain captions and organs with the title variant following them, "Save All" over every combination,
// and the input tables with their nuclide sections.
#include <gtest/gtest.h>

#include "damaged_stored_text.h"
#include "database_fixture.h"
#include "database_viewer_data.h"
#include "deposition_builders.h"
#include "deposition_runs.h"
#include "gui_test_application.h"
#include "hollow_viewer_texts.h"
#include "results_viewer_form.h"
#include "table_title_check.h"
#include "velta_db/aerol_queries.h"
#include "velta_db/catalogue.h"
#include "velta_db/terrad_queries.h"

namespace velta::viewers {
namespace {

class DepositionViewersTest : public db::testing::OpenDatabaseTest {
 protected:
  static int storeAerol(int type = 4) { return testing::StoreAerolRun(type); }
  static int storeTerrad(int type = 5) { return testing::StoreTerradRun(type); }
  DatabaseViewerData data;
};

// A stored text cut at a line end in its middle, holding a word where a number is due or (resuspension)
// another run's id is told as damaged, and a deleted one as missing, not as "No results for this
// selection".
TEST_F(DepositionViewersTest, ADamagedStoredTextIsToldAsDamaged) {
  ui::guiTestApplication();
  for (const bool aerol : {true, false}) {
    SCOPED_TRACE(aerol ? "resuspension" : "deposited gamma");
    const int amtId = aerol ? storeAerol() : storeTerrad();
    std::vector<const testing::Damage*> damages{&testing::cutAtALineEnd, &testing::aWordForANumber};
    if (aerol) damages.push_back(&testing::anotherRunsId);
    testing::expectEachDamageToldAsDamaged(amtId, damages, messages);
    testing::expectAMissingTextToldAsMissing(amtId, messages);
  }
}

// The title above the table says what it shows, its unit included, whole at a laptop's size.
TEST_F(DepositionViewersTest, TitlesShowWholeWithTheirUnit) {
  ui::guiTestApplication();
  testing::expectTitlesShownWhole({
      {[&] { return storeAerol(); }, "(Bq s/m3)", "04_resuspension"},
      {[&] { return storeAerol(34); }, "(Bq s/m3)", "34_variable_resuspension"},
      {[&] { return storeTerrad(); }, "(Sv/hr)", "05_deposited_gamma"},
      {[&] { return storeTerrad(7); }, "(Sv/hr)", "07_deposited_gamma_from_file"},
      {[&] { return storeTerrad(35); }, "(Sv/hr)", "35_variable_deposited_gamma"},
  });
}

TEST_F(DepositionViewersTest, AerolTableAndInputs) {
  const int id = storeAerol();
  const auto* builder = resultsTableBuilder(4);
  ASSERT_NE(builder, nullptr);
  const auto built = BuildResultsTable(*builder, data, id, 4, {});
  ASSERT_TRUE(built.ok);
  EXPECT_EQ(built.table.columnHeadings.size(), 2u);
  EXPECT_EQ(built.table.rowHeadings, (TStringArray{"Cs-137", "Ba-137m (Cs-137) (FD)"}));
  EXPECT_NE(built.table.title.find("of 2.00E+0 Bq/m2/s"), std::string::npos) << built.table.title;

  InputTable table;
  TAssessment run;
  ASSERT_TRUE(db::GetAssessment(id, run));
  std::string label;
  ASSERT_TRUE(BuildInputTable(data, run, 4, table, label));
  EXPECT_EQ(label, "Aerol Model");
  EXPECT_EQ(table.cell(0, 2), "Nuclides");
  EXPECT_EQ(table.cell(3, 2), "Slow daughter");
  EXPECT_EQ(table.cell(0, 3), "Cs-137");
  EXPECT_EQ(table.cell(0, 5), "Deposition rate (Bq/m2/s) ");
  EXPECT_EQ(table.cell(0, 7), "Output times (y)");
}

TEST_F(DepositionViewersTest, TerradSelectorsTitlesAndSaveAll) {
  const int id = storeTerrad();
  const auto* builder = resultsTableBuilder(5);
  ASSERT_NE(builder, nullptr);
  // A run opens on its gamma dose rates, the organs listed.
  auto fill = builder->fillSelectors(data, id);
  EXPECT_EQ(fill[Selector::First].items, (TStringArray{"Gamma dose", "Soil concentrations"}));
  EXPECT_EQ(fill[Selector::First].caption, " Result type ");
  EXPECT_EQ(fill[Selector::Second].caption, " Instantaneous / Integrals ");
  EXPECT_EQ(fill[Selector::Third].caption, " Select organ ");
  EXPECT_EQ(fill[Selector::Third].items, TStringArray{"effective"});
  SelectorItems items;
  items[static_cast<int>(Selector::Third)] = fill[Selector::Third].items;

  // Soil concentrations switch the third list to the nuclides, gamma dose back to the organs.
  ResultsSelection s;
  s.first = "Soil concentrations";
  s.second = "Instantaneous";
  const auto nuclides = builder->refillBeforeRead(data, id, s, items, nullptr);
  ASSERT_EQ(nuclides.count(Selector::Third), 1u);
  EXPECT_EQ(nuclides.at(Selector::Third).caption, " Select nuclide ");
  EXPECT_EQ(nuclides.at(Selector::Third).items, (TStringArray{"Cs-137", "Ba-137m (Cs-137)"}));
  items[static_cast<int>(Selector::Third)] = nuclides.at(Selector::Third).items;
  s.first = "Gamma dose";
  const auto refill = builder->refillBeforeRead(data, id, s, items, nullptr);
  ASSERT_EQ(refill.count(Selector::Third), 1u);
  EXPECT_EQ(refill.at(Selector::Third).caption, " Select organ ");
  EXPECT_EQ(refill.at(Selector::Third).items, TStringArray{"effective"});
  s.third = "effective";
  const auto doses = BuildResultsTable(*builder, data, id, 5, s);
  ASSERT_TRUE(doses.ok);
  EXPECT_EQ(doses.read.variant, 3);
  EXPECT_EQ(doses.table.rowHeadings, (TStringArray{"Cs-137", "Ba-137m (Cs-137)"}));
  EXPECT_NE(doses.table.title.find("Dose rate (effective)"), std::string::npos) << doses.table.title;
  EXPECT_DOUBLE_EQ(doses.table.data[1][1], 3.0 * 8e-12);

  struct Row {
    const char* first;
    const char* second;
    int variant;
  } rows[] = {{"Soil concentrations", "Integrals", 1},
              {"Soil concentrations", "Instantaneous", 2},
              {"Gamma dose", "Instantaneous", 3},
              {"Gamma dose", "Integrals", 4}};
  for (const auto& row : rows) {
    ResultsSelection v;
    v.first = row.first;
    v.second = row.second;
    EXPECT_EQ(TerradResultsBuilder::TitleVariant(v), row.variant) << row.first << " " << row.second;
  }

  // "Save All": 2 kinds x 2 x (one organ, or two chains) tables, the gamma doses first.
  const auto all = SaveAllTables(*builder, data, id, 5, items, s);
  ASSERT_TRUE(all.ok);
  std::vector<bool> gammaTitles;
  for (const auto& line : all.lines) {
    const bool gamma = line.find("1 m above the ground") != std::string::npos;
    if (gamma || line.find("soil layers") != std::string::npos) gammaTitles.push_back(gamma);
  }
  EXPECT_EQ(gammaTitles, (std::vector<bool>{true, true, false, false, false, false}));
}

// The stored run's own reads, but for one third-selector item whose read fails.
class TerradReadFailingAt : public DatabaseViewerData {
 public:
  explicit TerradReadFailingAt(std::string Item) : failing_(std::move(Item)) {}
  bool ReadTerradForViewer(int AmtID, bool Soil, const std::string& Selection, bool Instantaneous,
                           TStringArray& Rows, TIntArray& Times, TTwoDimDoubleArray& Values,
                           double& Deposition) override {
    return Selection != failing_ &&
           DatabaseViewerData::ReadTerradForViewer(AmtID, Soil, Selection, Instantaneous, Rows, Times, Values,
                                                   Deposition);
  }

 private:
  std::string failing_;
};

// "Save All" stops at the first read that fails with a warning naming its third-selector item, then ends
// as every viewer's failed "Save All" does: "Error in saving.", and nothing saved.
TEST_F(DepositionViewersTest, TerradSaveAllNamesTheItemItCouldNotRead) {
  ui::guiTestApplication();
  const int id = storeTerrad();
  TfrmResultsViewer viewer(id, std::make_shared<TerradReadFailingAt>("Ba-137m (Cs-137)"));
  ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
  messages.clear();
  viewer.btnSaveAllClick();
  using Kind = ui::RecordingUserMessages::Kind;
  std::vector<std::pair<Kind, QString>> shown;
  for (const auto& entry : messages.entries()) shown.emplace_back(entry.kind, entry.text);
  EXPECT_EQ(shown,
            (std::vector<std::pair<Kind, QString>>{{Kind::Warning, "Error in saving Ba-137m (Cs-137)."},
                                                   {Kind::Warning, "Error in saving."}}));
}

TEST_F(DepositionViewersTest, TerradInputs) {
  const int id = storeTerrad();
  InputTable table;
  TAssessment run;
  ASSERT_TRUE(db::GetAssessment(id, run));
  std::string label;
  ASSERT_TRUE(BuildInputTable(data, run, 5, table, label));
  EXPECT_EQ(label, "Terrad Model");
  EXPECT_EQ(table.cell(0, 2), "Nuclides");
  EXPECT_EQ(table.cell(0, 3), "Cs-137");
  EXPECT_EQ(table.cell(0, 5), "Deposition rate (Bq/m2/s)");
  EXPECT_EQ(table.cell(0, 7), "Soil model");
  EXPECT_EQ(table.cell(2, 7), "Well mixed");
  EXPECT_EQ(table.cell(1, 9), "Layer 1");
  EXPECT_EQ(table.cell(1, 11), "Sand");
  EXPECT_EQ(table.cell(0, 14), "Material type");
  EXPECT_EQ(table.cell(1, 14), "Sand");
  EXPECT_EQ(table.cell(0, 18), "Output times (y)");
}

// The results viewer, opened as the program opens it and drawn, on a stored text that is mostly rows
// without values opens within a few times the text's size beyond what it takes to open on a run's own
// small text, and in processor time within a few seconds and in proportion to the text: a deposited-gamma
// text of 100,000 output times shows its table of 100,001 columns, one of 100,000 chains its list of
// 100,000 nuclides (with an organ and without layers, a table of a row for each), a chain of 100,000 members
// and a resuspension text whose chains are line ends are told damaged at once. Each output time costs its
// heading, its column of values and its place in the grid's headers, and each chain its arrays and its item
// in the list, backed by a few bytes of the text: four times FEW.
TEST(HollowDepositionTexts, OpenInTheViewerWithinAFewTimesTheirSize) {
  testing::ExpectOpenedWithinBounds(testing::HollowViewerTexts(1), 4 * db::testing::FEW);
}

}  // namespace
}  // namespace velta::viewers
