// An input file loaded again in the set-up window replaces whatever the first file or the user gave:
// after loading file A, stepping on to the second form and loading file B, Run stores what B alone
// stores in a fresh window, row by row with its result text.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QVariant>
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "exchange_test_support.h"
#include "installed_recipes.h"
#include "installed_recipes_test_fixture.h"
#include "recipe.h"
#include "recipe_setup_form.h"
#include "requester_form.h"
#include "velta_db/data_module.h"
#include "virev_run.h"
#include "xml_document.h"

namespace velta {
namespace {

namespace fs = std::filesystem;

const char* const PELAGO_A = R"(<?xml version="1.0"?>
<input><name>Pelago A</name><description>file A</description><type>Pelago model</type><moduledata>
<site>Example Coastal Site</site>
<discharge><nuclide><name>Cs-137</name><amount>1E+10</amount><daughter>0</daughter></nuclide></discharge>
<outmaterials><output>Seabed sediments</output><output>Fish</output></outmaterials>
<outputtimes><years>1</years><years>10</years></outputtimes>
</moduledata></input>)";

const char* const PELAGO_B = R"(<?xml version="1.0"?>
<input><name>Pelago B</name><description>file B</description><type>Pelago model</type><moduledata>
<site>Example Coastal Site</site>
<discharge>
 <nuclide><name>Co-60</name><amount>2E+10</amount><daughter>0</daughter></nuclide>
 <nuclide><name>Cs-137</name><amount>3E+10</amount><daughter>0</daughter></nuclide>
</discharge>
<outmaterials><output>Unfiltered seawater</output><output>Fish</output><output>Molluscs</output></outmaterials>
<outputtimes><years>2</years><years>20</years><years>200</years></outputtimes>
</moduledata></input>)";

const char* const PLUME_A = R"(<?xml version="1.0"?>
<input><name>Plume A</name><description>file A</description><type>Virev model</type><moduledata>
<discharge>
 <nuclide><name>Cs-137</name><isdischarged>true</isdischarged><amount>1E+10</amount><deposition>0.002</deposition><washout>0.0002</washout></nuclide>
</discharge>
<distances><distance>100</distance><distance>200</distance><distance>500</distance><distance>1000</distance><distance>2000</distance></distances>
<releaseheights><height>10</height></releaseheights>
<roughness>0.4</roughness>
<metinfo><scheme>Pasquill</scheme></metinfo></moduledata></input>)";

const char* const PLUME_B = R"(<?xml version="1.0"?>
<input><name>Plume B</name><description>file B</description><type>Virev model</type><moduledata>
<discharge>
 <nuclide><name>Co-60</name><isdischarged>true</isdischarged><amount>2E+10</amount><deposition>0.001</deposition><washout>0.0001</washout></nuclide>
 <nuclide><name>Cs-137</name><isdischarged>true</isdischarged><amount>3E+10</amount><deposition>0.003</deposition><washout>0.0003</washout></nuclide>
</discharge>
<distances><distance>150</distance><distance>300</distance><distance>3000</distance><distance>10000</distance><distance>20000</distance><distance>50000</distance></distances>
<releaseheights><height>0</height><height>30</height></releaseheights>
<roughness>0.4</roughness>
<metinfo><scheme>Pasquill</scheme></metinfo></moduledata></input>)";

// A result text that opens with its run's id (as the plume run's does), with the id left out.
std::string withoutRunId(const std::string& text, int amtId) {
  const std::string opening = std::to_string(amtId) + "\r\n";
  EXPECT_EQ(text.rfind(opening, 0), 0u) << "the text does not open with its run's id";
  return text.rfind(opening, 0) == 0 ? "(run id)" + text.substr(opening.size() - 2) : text;
}

// Everything stored under one run, table by table: each row's values apart from the run's id, in a
// stable order. The catalogue row keeps only what does not name or date the run.
std::map<std::string, std::vector<std::string>> storedRows(int amtId, bool textOpensWithRunId) {
  auto columns = db::NewQuery();
  columns.setSql(
      "select trim(f.rdb$relation_name), trim(f.rdb$field_name) from rdb$relation_fields f "
      "join rdb$relations r on r.rdb$relation_name = f.rdb$relation_name "
      "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null "
      "order by f.rdb$relation_name, f.rdb$field_position");
  columns.open();
  std::map<std::string, std::vector<std::string>> fields;
  for (; !columns.eof(); columns.next()) fields[columns.asString(0)].push_back(columns.asString(1));

  std::map<std::string, std::vector<std::string>> stored;
  for (const auto& [table, names] : fields) {
    if (std::find(names.begin(), names.end(), "AMT_ID") == names.end()) continue;
    std::vector<std::string> kept;
    for (const auto& name : names) {
      const bool namesTheRun = table == "AMT" && name != "AMT_TYPE_ID" && name != "COMPLETE";
      if (name != "AMT_ID" && !namesTheRun) kept.push_back(name);
    }
    if (kept.empty()) continue;
    std::string select = "select ";
    for (std::size_t c = 0; c < kept.size(); ++c) select += (c > 0 ? ", " : "") + kept[c];
    // Names from the database's own catalogue, the run's id bound.
    auto rows = db::NewQuery();
    rows.setSql(select + " from " + table + " where amt_id = :id");
    rows.setParam("id", amtId);
    rows.open();
    for (; !rows.eof(); rows.next()) {
      std::string row;
      for (std::size_t c = 0; c < kept.size(); ++c) {
        const QVariant value = rows.value(c);
        row += kept[c] + "=";
        if (value.typeId() == QMetaType::Double)
          row += QString::number(value.toDouble(), 'g', 17).toStdString();
        else if (value.typeId() == QMetaType::QByteArray)
          row += textOpensWithRunId ? withoutRunId(value.toByteArray().toStdString(), amtId)
                                    : value.toByteArray().toStdString();
        else
          row += value.toString().toStdString();
        row += ";";
      }
      stored[table].push_back(row);
    }
    std::sort(stored[table].begin(), stored[table].end());
  }
  return stored;
}

class InputFileReloadTest : public velta::testing::InstalledRecipesTest {
 protected:
  void SetUp() override {
    InstalledRecipesTest::SetUp();
    installation = std::make_unique<velta::testing::TempInstallation>();
    fs::create_symlink(velta::testing::stagedInstallation() / "bin" / "COMPSIMEXE",
                       installation->root() / "bin" / "COMPSIMEXE");
    fs::create_directories(installation->root() / "debug" / "pelago");
    fs::create_directories(installation->root() / "temp");
    registerInstalledRecipes(recipeFactory());
    // "&Load" reads the file the test names, as the load dialog gives it once checked.
    setXmlInputLoader([this](QWidget&, int, XmlInputChoice& choice) {
      std::string error;
      std::shared_ptr<const xml::XmlDocument> document = xml::XmlDocument::loadText(next, error);
      EXPECT_TRUE(document) << error;
      if (!document) return false;
      choice.name = QString::fromStdString(document->selectSingleNode("name").text());
      choice.description = QString::fromStdString(document->selectSingleNode("description").text());
      choice.document = document;
      return true;
    });
  }
  void TearDown() override {
    setXmlInputLoader(nullptr);
    installation.reset();
    InstalledRecipesTest::TearDown();
  }

  void load(TfrmRecipeSetUp& window, const char* text) {
    next = text;
    window.BitBtnLoadClick();
  }
  // Run under a name of its own; the stored run's id.
  int run(TfrmRecipeSetUp& window, const QString& name) {
    window.setRunTexts(name, QStringLiteral("reloaded input"));
    manager.saved = false;
    window.btnRunClick();
    EXPECT_TRUE(manager.saved) << messages.texts().join(" | ").toStdString();
    return window.Recipe->AmtID;
  }

  std::unique_ptr<velta::testing::TempInstallation> installation;
  std::string next;
};

TEST_F(InputFileReloadTest, ASecondFileDuringAStepThroughReplacesTheFirstFilesValues) {
  const struct {
    const char* name;
    int endpoint, method;
    const char *fileA, *fileB;
    const char* schema;
    bool textOpensWithRunId;
  } rows[] = {
      {"PELAGO", 55, 1, PELAGO_A, PELAGO_B, "Pelago.xsd", false},
      {"plume", 51, 2, PLUME_A, PLUME_B, "Virev.xsd", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (const char* file : {row.fileA, row.fileB}) {
      std::string error;
      const auto document = xml::XmlDocument::loadText(file, error);
      ASSERT_TRUE(document) << error;
      EXPECT_EQ(xml::validateAgainstSchema(*document,
                                           velta::testing::stagedInstallation() / "XML Schema" / row.schema),
                "");
    }

    // A, stepped on to the second form, then B.
    std::unique_ptr<TfrmRecipeSetUp> reloaded(
        TfrmRecipeSetUp::Make(nullptr, &manager, row.endpoint, row.method));
    ASSERT_TRUE(reloaded->Implemented());
    load(*reloaded, row.fileA);
    reloaded->btnStepClick();
    auto* first =
        dynamic_cast<TRequesterForm*>(static_cast<TRequester*>(reloaded->Recipe->RecipeComps[0])->Form);
    ASSERT_NE(first, nullptr);
    first->btnOKClick();
    ASSERT_EQ(reloaded->Recipe->Index, 1);
    ASSERT_EQ(reloaded->Recipe->Mode, 1);
    messages.clear();
    load(*reloaded, row.fileB);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
    EXPECT_EQ(reloaded->RunName(), QString::fromLatin1(row.name) == "PELAGO" ? "Pelago B" : "Plume B");
    EXPECT_EQ(reloaded->Recipe->Index, 0);  // the step-through starts again at the first form
    const int afterReload = run(*reloaded, QStringLiteral("%1 reloaded").arg(row.name));

    // B alone, in a fresh window.
    std::unique_ptr<TfrmRecipeSetUp> fresh(
        TfrmRecipeSetUp::Make(nullptr, &manager, row.endpoint, row.method));
    load(*fresh, row.fileB);
    const int fromB = run(*fresh, QStringLiteral("%1 from B").arg(row.name));

    ASSERT_GT(afterReload, 0);
    ASSERT_GT(fromB, 0);
    ASSERT_NE(afterReload, fromB);
    const auto expected = storedRows(fromB, row.textOpensWithRunId);
    const auto got = storedRows(afterReload, row.textOpensWithRunId);
    EXPECT_FALSE(expected.at("AMT_OUTPUT").empty());
    for (const auto& [table, rowsOfB] : expected) {
      SCOPED_TRACE(table);
      const auto found = got.find(table);
      ASSERT_NE(found, got.end());
      EXPECT_EQ(found->second.size(), rowsOfB.size());
      for (std::size_t r = 0; r < std::min(rowsOfB.size(), found->second.size()); ++r) {
        const std::string& mine = found->second[r];
        const auto differ = std::mismatch(mine.begin(), mine.end(), rowsOfB[r].begin(), rowsOfB[r].end());
        const std::size_t at = differ.first - mine.begin();
        const std::size_t from = at < 80 ? 0 : at - 80;
        EXPECT_TRUE(mine == rowsOfB[r])
            << "row " << r << " from character " << from << ": " << mine.substr(from, 160) << " instead of "
            << rowsOfB[r].substr(from, 160);
      }
    }
    EXPECT_EQ(got.size(), expected.size());
  }
}

// A file that follows its type's schema, so that the load dialog takes it, but lacks an input the forms
// need is taken as far as it goes: the window takes its name and description, the forms filled before the
// missing input hold the file's values, the loading stops with one message naming what is missing, and
// the rest is as in a new calculation. The schema lets a plume file leave out "metinfo"; the plume run
// cannot do without its met scheme.
TEST_F(InputFileReloadTest, AFileLackingAnInputTheFormsNeedStopsThereWithItsNameAndDescriptionTaken) {
  std::string withoutMet = PLUME_A;
  const std::string met = "<metinfo><scheme>Pasquill</scheme></metinfo>";
  ASSERT_NE(withoutMet.find(met), std::string::npos);
  withoutMet.erase(withoutMet.find(met), met.size());
  std::string error;
  const auto document = xml::XmlDocument::loadText(withoutMet, error);
  ASSERT_TRUE(document) << error;
  EXPECT_EQ(xml::validateAgainstSchema(*document,
                                       velta::testing::stagedInstallation() / "XML Schema" / "Virev.xsd"),
            "");

  const auto plume = [](TfrmRecipeSetUp& window) { return dynamic_cast<models::TVirevRun*>(window.Recipe); };
  std::unique_ptr<TfrmRecipeSetUp> complete(TfrmRecipeSetUp::Make(nullptr, &manager, 51, 2));
  std::unique_ptr<TfrmRecipeSetUp> untouched(TfrmRecipeSetUp::Make(nullptr, &manager, 51, 2));
  load(*complete, PLUME_A);
  ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();

  std::unique_ptr<TfrmRecipeSetUp> window(TfrmRecipeSetUp::Make(nullptr, &manager, 51, 2));
  window->setRunTexts(QStringLiteral("typed"), QStringLiteral("by hand"));
  load(*window, withoutMet.c_str());
  EXPECT_EQ(messages.texts(), QStringList{"The input file lacks \"moduledata/metinfo/scheme\"."});
  EXPECT_EQ(window->RunName(), "Plume A");
  EXPECT_EQ(window->RunDescription(), "file A");
  ASSERT_NE(plume(*window), nullptr);
  ASSERT_GT(plume(*window)->recipeNuclides.Count(), 0);  // Cs-137 and the daughters the run follows
  EXPECT_EQ(plume(*window)->recipeNuclides.GetNuclideName(0), "Cs-137");
  EXPECT_EQ(plume(*window)->recipeNuclides.Count(), plume(*complete)->recipeNuclides.Count());
  EXPECT_EQ(plume(*window)->roughnessRequester()->Roughness,
            plume(*complete)->roughnessRequester()->Roughness);
  EXPECT_EQ(plume(*window)->metRequester()->MET, plume(*untouched)->metRequester()->MET);
  EXPECT_NE(plume(*complete)->metRequester()->MET, plume(*untouched)->metRequester()->MET);
}

}  // namespace
}  // namespace velta
