// Both viewers on marine compartment runs stored in a copy of the bundled database: the results table
// of one compartment and of all of them, "Save All", the variable run's table, and the input table.
#include <gtest/gtest.h>

#include <QComboBox>
#include <fstream>
#include <functional>

#include "damaged_stored_text.h"
#include "database_fixture.h"
#include "database_viewer_data.h"
#include "gui_test_application.h"
#include "hollow_viewer_texts.h"
#include "input_viewer_form.h"
#include "pelago_runs.h"
#include "results_viewer_form.h"
#include "table_title_check.h"
#include "text_excerpt.h"
#include "velta_db/catalogue.h"
#include "velta_db/data_module.h"
#include "velta_db/pelago_interface.h"

namespace velta::viewers {
namespace {

class PelagoViewersTest : public db::testing::OpenDatabaseTest {
 protected:
  PelagoViewersTest() { ui::guiTestApplication(); }

  int storeRun(int type, std::size_t series = 2) { return testing::StorePelagoRun(type, series); }
};

// The title above the table says what it shows, its unit included, whole at a laptop's size.
TEST_F(PelagoViewersTest, TitlesShowWholeWithTheirUnit) {
  testing::expectTitlesShownWhole({
      {[&] { return storeRun(1); }, "(Bq/l)", "01_pelago"},
      {[&] { return storeRun(31, 3); }, "(Bq/l)", "31_variable_pelago"},
  });
}

TEST_F(PelagoViewersTest, ResultsTableOfOneCompartmentAndOfAll) {
  const int amtId = storeRun(1);
  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
  const QComboBox& media = *viewer.selectorList(Selector::First);
  ASSERT_EQ(media.count(), 2);
  EXPECT_EQ(media.itemText(0), "Unfiltered seawater");
  EXPECT_EQ(media.itemText(1), "Fish");
  const QComboBox& compartments = *viewer.selectorList(Selector::Second);
  ASSERT_EQ(compartments.count(), 3);
  EXPECT_EQ(compartments.itemText(0), "Example Coastal Site (local compartment)");
  EXPECT_EQ(compartments.itemText(1), "Irish Sea");
  EXPECT_EQ(compartments.itemText(2), "All");
  EXPECT_EQ(viewer.selectorList(Selector::Third)->itemText(0), "Continuous release");

  viewer.selectorList(Selector::First)->setCurrentIndex(1);
  viewer.selectorList(Selector::Second)->setCurrentIndex(1);
  viewer.SwitchOutput();
  const ResultsGrid& grid = *viewer.sgdResultsTable;
  EXPECT_EQ(grid.text(0, 0), "Irish Sea activity concentrations in fish (Bq/kg)");
  ASSERT_EQ(grid.columnCount(), 3);  // the members column and the two output times
  EXPECT_EQ(grid.text(2, 1), "1");
  EXPECT_EQ(grid.text(2, 2), "10");
  EXPECT_EQ(grid.text(3, 0), "Cs-137 (2.00E+12 Bq/y)");
  EXPECT_EQ(grid.text(4, 0), "Ba-137m (Cs-137)");
  // Ba-137m in the Irish Sea (the first output compartment) at 10 years: 1E-9 x 2 x 1 x 2 x 2E+12.
  EXPECT_EQ(grid.text(4, 2), "8.00E+03");

  viewer.selectorList(Selector::Second)->setCurrentIndex(2);
  viewer.SwitchOutput();
  EXPECT_EQ(grid.text(0, 0), "Activity concentrations in fish for all compartments (Bq/kg)");
  EXPECT_EQ(grid.rowCount(), 3 + 2 * 4);  // per compartment: its name, two members, a blank row
  EXPECT_EQ(grid.text(3, 0), "Irish Sea");
  EXPECT_EQ(grid.text(7, 0), "Example Coastal Site (local compartment)");
  // Local compartment, Cs-137 at 1 year: 1E-9 x 1 x 2 x 1 x 2E+12.
  EXPECT_EQ(grid.text(8, 1), "4.00E+03");

  // "Save All": every material with all compartments, each table followed by an empty line.
  const auto* builder = resultsTableBuilder(1);
  ASSERT_NE(builder, nullptr);
  SelectorItems items;
  items[static_cast<int>(Selector::First)] = {"Unfiltered seawater", "Fish"};
  items[static_cast<int>(Selector::Second)] = {"Example Coastal Site (local compartment)", "Irish Sea",
                                               "All"};
  DatabaseViewerData data;
  const auto saved = SaveAllTables(*builder, data, amtId, 1, items, {});
  ASSERT_TRUE(saved.ok);
  EXPECT_EQ(saved.lines[0], "Activity concentrations in unfiltered seawater for all compartments (Bq/l)");
  EXPECT_EQ(std::count(saved.lines.begin(), saved.lines.end(), std::string()), 2);
  EXPECT_EQ(saved.last.first, "Fish");
}

TEST_F(PelagoViewersTest, VariableRunTableHasItsTitleAndSolverTimes) {
  const int amtId = storeRun(31, 3);
  TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow()) << messages.texts().join(" | ").toStdString();
  EXPECT_EQ(viewer.selectorList(Selector::Third)->itemText(0), "Variable release - Individual");
  viewer.selectorList(Selector::First)->setCurrentIndex(0);
  viewer.selectorList(Selector::Second)->setCurrentIndex(0);
  viewer.SwitchOutput();
  const ResultsGrid& grid = *viewer.sgdResultsTable;
  EXPECT_EQ(grid.text(0, 0),
            "Example Coastal Site (local compartment) activity concentrations in unfiltered seawater (Bq/l)");
  ASSERT_EQ(grid.columnCount(), 4);  // three solver times: 1, 2 and 10 years
  EXPECT_EQ(grid.text(2, 3), "10");
}

// The stored result texts of both run types, damaged in the ways a broken store or disk leaves them:
// the viewer shows that the results are damaged and closes, and the program runs on.
TEST_F(PelagoViewersTest, ADamagedStoredTextEndsInAMessageAndTheViewerCloses) {
  for (const int type : {1, 31}) {
    const int amtId = storeRun(type, type == 1 ? 2 : 3);
    auto& query = db::SharedQuery();
    query.setSql("select output from amt_output where amt_id = :id");
    query.setParam("id", amtId);
    query.open();
    const std::string text = query.asBlob("output").toStdString();
    query.close();
    const auto firstLineEnd = text.find("\r\n");
    struct Damage {
      const char* name;
      std::string text;
    } damages[] = {
        {"cut in the chains", text.substr(0, firstLineEnd + 4)},
        {"cut in the values", text.substr(0, text.size() / 2)},
        {"a chain count that is no number", "x" + text.substr(firstLineEnd)},
        {"two thousand million chains", "2000000000" + text.substr(firstLineEnd)},
        {"a number that is none", text.substr(0, text.size() - 12) + "x.xxE+0  \r\n"},
    };
    for (const auto& damage : damages) {
      SCOPED_TRACE(std::to_string(type) + ": " + damage.name);
      query.setSql("update amt_output set output = :text where amt_id = :id");
      query.setBlobParam("text", QByteArray::fromStdString(damage.text));
      query.setParam("id", amtId);
      ASSERT_EQ(query.execute(), 1);
      messages.clear();
      TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
      viewer.show();
      QCoreApplication::processEvents();
      ASSERT_FALSE(messages.texts().isEmpty());
      EXPECT_TRUE(messages.texts().front().startsWith("The stored results of this run are damaged"))
          << messages.texts().join(" | ").toStdString();
      EXPECT_FALSE(viewer.isVisible());
    }
    SCOPED_TRACE(std::to_string(type) + ": the text deleted");
    testing::expectAMissingTextToldAsMissing(amtId, messages);
  }
}

// A text of thousands of chains that each lack something gives one message for the text, not one per
// chain: chains without members are damage, told once; chains whose nuclide has no discharge rate in the
// run are shown at unit discharge after one warning that names each such nuclide once, the first ones
// by name and then how many more.
TEST_F(PelagoViewersTest, ATextOfThousandsOfChainsGivesOneMessage) {
  const int amtId = storeRun(1);
  // The time, compartment and medium lines of the stored text, behind its one chain of two members.
  std::string stored = testing::storedText(amtId);
  for (int line = 0; line < 4; ++line) stored.erase(0, stored.find("\r\n") + 2);
  const std::string lists = stored.substr(0, stored.find("1.00E"));
  const auto chains = [](const std::function<std::string(std::size_t)>& chain, std::size_t count) {
    std::string text = std::to_string(count) + "\r\n";
    for (std::size_t c = 0; c < count; ++c) text += chain(c);
    return text;
  };
  std::string firstNamed;  // the nuclides the warning names before it counts the others
  for (std::size_t c = 1; c <= format::LIST_NAMED; ++c)
    firstNamed += (c == 1 ? "X" : ", X") + std::to_string(c);
  std::string values;  // two media, each chain's member in two compartments at two times
  for (int line = 0; line < 2 * 3333 * 2; ++line) values += "1.00E+0  1.00E+0  \r\n";
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"chains of no members (10 KB)", chains([](std::size_t) { return std::string("0\r\n"); }, 3333) + lists,
       "The stored results of this run are damaged: chain 1 has no members."},
      {"chains of a nuclide without a discharge rate",
       chains([](std::size_t) { return std::string("1\r\nX\r\n"); }, 3333) + lists + values,
       "Could not determine discharge rate for X. Results now based on unit discharge."},
      {"chains of as many nuclides without a discharge rate",
       chains([](std::size_t c) { return "1\r\nX" + std::to_string(c + 1) + "\r\n"; }, 3333) + lists + values,
       "Could not determine discharge rate for " + firstNamed + " and " +
           std::to_string(3333 - format::LIST_NAMED) + " more. Results now based on unit discharge."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::replaceStoredText(amtId, c.text);
    messages.clear();
    TfrmResultsViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
    viewer.FormShow();
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(" | ").toStdString();
    EXPECT_TRUE(messages.texts().front().startsWith(QString::fromStdString(c.message)))
        << messages.texts().front().toStdString();
  }
}

// A text of 400,000 chains of one member (8.4 MB) opens its first table, a row for each chain, within a
// small multiple of the text's size beyond what the viewer takes for the run's own text, and in processor
// time in proportion to the text. Each chain of 22 bytes of text costs, while the table is built, its name
// in the text's chains (72 bytes), its row heading (64 bytes) and three values (24 bytes): some 7 times the
// text, so FEW and a half bounds it, where values kept in arrays within arrays for every chain take more.
TEST(ManyChainPelagoText, OpensInTheViewerWithinAFewTimesItsSize) {
  testing::ExpectOpenedWithinBounds(testing::ManyChainViewerTexts(1), 3 * db::testing::FEW / 2);
}

TEST_F(PelagoViewersTest, InputTableOfAStoredRun) {
  const int amtId = storeRun(1);
  TfrmInputViewer viewer(amtId, std::make_shared<DatabaseViewerData>());
  ASSERT_TRUE(viewer.FormShow());
  const InputTable& table = viewer.table();
  EXPECT_EQ(table.cell(0, 0).rfind("Pelago Model, Sea run", 0), 0u);
  EXPECT_EQ(table.cell(0, 1), "Example Coastal Site");
  EXPECT_EQ(table.cell(0, 2), "Nuclide");
  EXPECT_EQ(table.cell(1, 2), "Cs-137");
  EXPECT_EQ(table.cell(4, 2), "2.00E+12");
  EXPECT_EQ(table.cell(0, 3), "Daughters");
  EXPECT_EQ(table.cell(1, 3), "Ba-137m");
  const auto rowOf = [&](const std::string& text) {
    for (int r = 0; r < table.rowCount(); ++r)
      if (table.cell(0, r) == text) return r;
    return -1;
  };
  const int release = rowOf("Continuous release?");
  ASSERT_GT(release, 0);
  EXPECT_EQ(table.cell(1, release), "Yes");
  const int materials = rowOf("Output materials");
  ASSERT_GT(materials, 0);
  EXPECT_EQ(table.cell(1, materials), "Filtered seawater");
  EXPECT_EQ(table.cell(1, materials + 1), "No");
  EXPECT_EQ(table.cell(2, materials + 1), "Yes");  // unfiltered seawater
  EXPECT_EQ(table.cell(5, materials + 1), "Yes");  // fish
  EXPECT_EQ(table.cell(6, materials + 1), "No");   // seaweed
  const int elements = rowOf("Element dependent Parameters");
  ASSERT_GT(elements, 0);
  EXPECT_EQ(table.cell(1, elements + 1), "2.00E+03");  // deep Kd
  EXPECT_EQ(table.cell(3, elements + 1), "1.00E+02");  // fish factor
  const int local = rowOf("Local compartment details");
  ASSERT_GT(local, 0);
  EXPECT_EQ(table.cell(1, local + 1), "1.00E+09");
  const int regional = rowOf("Regional model information");
  ASSERT_GT(regional, 0);
  EXPECT_EQ(table.cell(1, regional + 2), "Irish Sea");
  EXPECT_GT(rowOf("Volumetric exchange rates"), regional);
}

}  // namespace
}  // namespace velta::viewers
