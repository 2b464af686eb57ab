// The input forms of the marine dose assessments, offscreen on a copy of the bundled database: the
// supporting run with its times and locations, the countries with their group hints, the beach
// occupancy refused instead of replaced, and the discharges with their yearly tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <memory>

#include "cell_typing.h"
#include "collective_forms.h"
#include "database_fixture.h"
#include "evx_discharges_form.h"
#include "grid_utilities.h"
#include "gui_test_application.h"
#include "mar_act_conc_form.h"
#include "marine_form_rules.h"
#include "recording_host.h"
#include "test_recipe.h"

namespace velta::marine {
namespace {

using db::testing::OpenDatabaseTest;
using ui::DialogResult;

QStringList listTexts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

QStringList comboTexts(const QComboBox& combo) {
  QStringList texts;
  for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
  return texts;
}

#define BEACH_TAKES                                                                   \
  "Beach occupancy near the site (man h y-1 m-1) takes a number from 0 to 1000000.\n" \
  "Beach occupancy must be a number greater than or equal to zero"

TEST(MarineFormRules, BeachOccupancyIsReadOrRefusedWithOneLimit) {
  struct Row {
    const char* typed;
    std::optional<double> value;
    const char* message;
  } rows[] = {
      {"120.5", 120.5, ""},
      {" 0 ", 0.0, ""},
      {"1e6", 1e6, ""},
      {"1000001", std::nullopt, "Beach occupancy must be a number less than 1.00e+6"},
      {"1e30", std::nullopt,
       "Beach occupancy must be a number less than 1.00e+6"},  // the requester's old limit
      {"-0.5", std::nullopt, "Beach occupancy must be a positive number"},
      {"abc", std::nullopt, "\"abc\" is not a number: " BEACH_TAKES},
      {"", std::nullopt, "\"\" is not a number: " BEACH_TAKES},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    const auto reading = ReadBeachOccupancy(r.typed);
    EXPECT_EQ(reading.value, r.value);
    EXPECT_EQ(reading.message, r.message);
    EXPECT_EQ(reading.notANumber, std::string(r.typed) == "abc" || std::string(r.typed).empty());
  }
}

TEST(MarineFormRules, DischargeRatesAreTakenOrShownAsBefore) {
  struct Row {
    const char* typed;
    bool accepted;
    double rate;
    const char* text;
  } rows[] = {
      {"2.5e3", true, 2.5e3, "2.50E+3"}, {"1e-30", true, 1e-30, "1.00E-30"},
      {"1E+30", true, 1e30, "1.00E+30"}, {"0", false, 0, "4.00E+2"},
      {"1e31", false, 0, "4.00E+2"},     {"-5", false, 0, "4.00E+2"},
      {"abc", false, 0, "4.00E+2"},      {"1e400", false, 0, "4.00E+2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    const auto commit = CommitDischargeRate(r.typed, "4.00E+2");
    EXPECT_EQ(commit.accepted, r.accepted);
    EXPECT_EQ(commit.text, r.text);
    if (r.accepted) {
      EXPECT_EQ(commit.rate, r.rate);
    }
    EXPECT_EQ(commit.warning,
              r.accepted ? "" : "Discharge rate must be between 1.0E-30 Bq/y and 1.0E+30 Bq/y");
  }

  EXPECT_EQ(ReadDischargeRate("3.50E+10", "Co-60").rate, 3.5e10);
  const auto tiny = ReadDischargeRate("1e-31", "Co-60");
  EXPECT_EQ(tiny.rate, -1);
  EXPECT_EQ(tiny.message, "All numbers must be positive number and greater than 1e-30");
  const auto letters = ReadDischargeRate("abc", "Co-60");
  EXPECT_EQ(letters.rate, NOT_A_RATE);
  EXPECT_EQ(letters.message,
            "\"abc\" is not a number: The discharge rate (Bq/y) of Co-60 takes a number from 1E-30 to 1E30.");
  EXPECT_EQ(CopyYearQuestion(2, 5), "Copy all data from year 2 to year 5?");
}

TEST(MarineFormRules, GroupHintsNameTheMembersOnly) {
  TCountries list(6);
  list[0].Name = "World";
  list[1].Name = "EU12";
  list[1].Is_Eu12 = true;  // a group carrying its own flag is still left out
  list[2].Name = "EU15";
  list[3].Name = "EU27";
  list[4].Name = "Belgium";
  list[4].Is_Eu12 = list[4].Is_Eu27 = true;
  list[5].Name = "France";
  list[5].Is_Eu12 = list[5].Is_Eu27 = true;
  EXPECT_EQ(GroupMembersHint(list, "EU12"), " Belgium, France.");
  EXPECT_EQ(GroupMembersHint(list, "EU15"), "");
  EXPECT_EQ(GroupMembersHint(list, "EU25"), "");  // no member in the list
  EXPECT_EQ(GroupMembersHint(list, "Belgium"), "");
}

// Two marine compartment runs at the example coastal site: run A with output compartments Irish Sea
// and English Channel besides the local waters and times 1, 10, 100 y; run B with time 5 y.
class MarActConcTest : public OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    runA = pelagoRun("Run A", {1, 10, 100});
    runB = pelagoRun("Run B", {5});
  }
  int pelagoRun(const std::string& name, const std::vector<int>& times) {
    const int run = makeRun(name, 1);
    const std::string id = std::to_string(run);
    exec(
        "insert into marine_amt (amt_id, amt_type_id, site_id, model_id, local_output_compartment) values (" +
        id + ", 1, 2, 1, 1)");
    for (const int compartment : {2, 3})
      exec(
          "insert into marine_amt_compartment (amt_id, model_id, compartment_id, output_compartment) values "
          "(" +
          id + ", 1, " + std::to_string(compartment) + ", 1)");
    for (const int t : times)
      exec("insert into amt_times (amt_id, output_time) values (" + id + ", " + std::to_string(t) + ")");
    return run;
  }
  int nuclide(const std::string& name) {
    return static_cast<int>(count("select nuclide_id from nuclide where name = '" + name + "'"));
  }
  int runA = 0, runB = 0;
};

TEST_F(MarActConcTest, ChoosingARunFillsTimesSiteAndLocationsAndAChangeIsConfirmed) {
  TfrmMarActConc form(nullptr);
  form.SetType(MARINE_INDIVIDUAL_DOSE);
  EXPECT_EQ(form.AMTTypeID, 9);
  form.ActivateForm();
  EXPECT_EQ(cellText(*form.sgdActConc, 0, 3), "Model Type");
  ASSERT_GE(form.sgdActConc->rowCount(), 3);

  form.SelectModel(runA);
  EXPECT_EQ(form.SelectedModelId(), runA);
  EXPECT_EQ(cellText(*form.sgdSelected, 1, 0).toInt(), runA);
  EXPECT_EQ(cellText(*form.sgdSelected, 1, 1), "Run A");
  EXPECT_EQ(cellText(*form.sgdSelected, 1, 2), "Example Coastal Site");
  EXPECT_EQ(listTexts(*form.clbxTimes), (QStringList{"1", "10", "100"}));
  EXPECT_EQ(comboTexts(*form.cbxModel), (QStringList{"Example Coastal Site"}));
  // The compartments sorted; the site's local compartment, "<site> (local compartment)", is the default.
  EXPECT_EQ(comboTexts(*form.cbxLocation),
            (QStringList{"English Channel", "Example Coastal Site (local compartment)", "Irish Sea"}));
  EXPECT_EQ(form.cbxLocation->currentText(), "Example Coastal Site (local compartment)");
  form.SetLocation("Irish Sea", runA);
  EXPECT_EQ(form.cbxLocation->currentText(), "Irish Sea");
  EXPECT_TRUE(messages.texts().isEmpty());

  // Cancel keeps the first run with its checked time and its location.
  form.clbxTimes->item(1)->setCheckState(Qt::Checked);
  messages.scriptAnswers({DialogResult::Cancel});
  form.SelectModel(runB);
  EXPECT_EQ(messages.texts(), (QStringList{"Changing the model selected will reset the discharges."}));
  EXPECT_EQ(messages.entries().back().kind, ui::RecordingUserMessages::Kind::Warning);
  EXPECT_EQ(form.SelectedModelId(), runA);
  EXPECT_EQ(form.clbxTimes->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(form.cbxLocation->currentText(), "Irish Sea");

  form.SelectModel(runB);  // OK this time
  EXPECT_EQ(form.SelectedModelId(), runB);
  EXPECT_EQ(form.oldModelID, runB);
  EXPECT_EQ(listTexts(*form.clbxTimes), (QStringList{"5"}));

  form.ClearModel();
  EXPECT_EQ(form.SelectedModelId(), -1);
  EXPECT_EQ(cellText(*form.sgdSelected, 1, 0), "");
  EXPECT_EQ(form.cbxLocation->count(), 0);
  EXPECT_EQ(form.cbxModel->itemText(0), "");
  EXPECT_EQ(form.cbxModel->currentIndex(), 0);
}

// At the form's own size the nuclide lists end inside their box, with the location shown or not; the
// box shows the captions of its two lists and nothing else.
TEST_F(MarActConcTest, NuclideListsStayInsideTheirBox) {
  for (const char* type : {MARINE_INDIVIDUAL_DOSE, MARINE_COLLECTIVE_DOSE}) {
    SCOPED_TRACE(type);
    TfrmMarActConc form(nullptr);
    form.SetType(type);
    form.ActivateForm();
    form.show();
    QApplication::processEvents();
    QStringList captions;
    for (const QLabel* label : form.grpRadionuclides->findChildren<QLabel*>()) captions << label->text();
    EXPECT_EQ(captions, (QStringList{"Available", "Filter by"}));
    for (const QListWidget* list : {form.lbxAvailable, form.lbxSelected}) {
      EXPECT_LT(list->geometry().bottom(), form.grpRadionuclides->height());
      EXPECT_GT(list->height(), 100);
    }
    EXPECT_LE(form.grpRadionuclides->geometry().bottom(), form.height());
  }
}

TEST_F(MarActConcTest, CollectiveTypesHideTheLocationAndARunWithoutSiteOffersAllSites) {
  TfrmMarActConc form(nullptr);
  form.SetType(MARINE_INDIVIDUAL_DOSE);
  const int individualTop = form.grpRadionuclides->y();
  form.SetType(VARIABLE_MARINE_COLLECTIVE_DOSE);
  EXPECT_EQ(form.AMTTypeID, 40);
  EXPECT_FALSE(form.LocationShown());
  EXPECT_TRUE(form.lbLocation->isHidden());
  EXPECT_LT(form.grpRadionuclides->y(), individualTop);  // the nuclide box moves up into the room
  form.SetLocation("Irish Sea", runA);                   // nothing to fill
  EXPECT_EQ(form.cbxLocation->count(), 0);

  // A listed run whose site cannot be read: a blank entry first, then every coastal site.
  const int bare = makeRun("no site", 1);
  form.supportingRuns = [&](int, int, const std::string&, const TStringArray&) {
    TModelSummary run;
    run.ID = bare;
    run.Name = "no site";
    return TModelSummaries{run};
  };
  form.ActivateForm();
  form.SelectModel(bare);
  EXPECT_EQ(form.SelectedModelId(), bare);
  EXPECT_EQ(comboTexts(*form.cbxModel), (QStringList{"", "Example Coastal Site"}));
  EXPECT_EQ(form.cbxModel->currentIndex(), 0);
  EXPECT_EQ(form.clbxTimes->count(), 0);
}

TEST_F(MarActConcTest, TheNuclideFilterOffersTheRunsDischargedNuclidesNotYetChosen) {
  addRunNuclide(runA, nuclide("Co-60"), 1, 1e9);
  addRunNuclide(runA, nuclide("Cs-137"), 1, 2e12);
  addRunNuclide(runA, nuclide("Ba-137m"), 0, 0);  // a daughter is not offered
  TfrmMarActConc form(nullptr);
  form.SetType(MARINE_INDIVIDUAL_DOSE);
  form.ActivateForm();
  form.lbxSelected->addItem("Cs-137");
  form.SelectModel(runA);
  EXPECT_EQ(listTexts(*form.lbxAvailable), (QStringList{"Co-60"}));
  // The filter keeps run A listed and leaves out run B, which discharges no Cs-137.
  bool listedA = false, listedB = false;
  for (int row = 1; row < form.sgdActConc->rowCount(); ++row) {
    listedA |= cellText(*form.sgdActConc, row, 0).toInt() == runA;
    listedB |= cellText(*form.sgdActConc, row, 0).toInt() == runB;
  }
  EXPECT_TRUE(listedA);
  EXPECT_FALSE(listedB);
}

class CountriesTest : public OpenDatabaseTest {
 protected:
  void SetUp() override { ui::guiTestApplication(); }
};

TEST_F(CountriesTest, MarineCountriesWithWorldFirstChecksAndGroupHints) {
  TfrmCountries form(nullptr);
  ASSERT_GT(form.CLBCountries->count(), 5);
  EXPECT_EQ(form.CLBCountries->item(0)->text(), "World");
  EXPECT_EQ(form.CLBCountries->count(),
            static_cast<int>(count("select count(*) from country where display_marine = 1")));
  EXPECT_TRUE(form.CheckedCountries().empty());

  form.btnSelectAllClick();
  EXPECT_EQ(static_cast<int>(form.CheckedCountries().size()), form.CLBCountries->count());
  form.btnRemoveAllClick();
  EXPECT_TRUE(form.CheckedCountries().empty());
  form.CheckCountries({"United Kingdom", "World"});
  EXPECT_EQ(form.CheckedCountries(), (TStringArray{"World", "United Kingdom"}));  // in list order

  const auto uk = form.GetCountry("United Kingdom");
  ASSERT_TRUE(uk.has_value());
  EXPECT_TRUE(uk->ForMarine);
  EXPECT_TRUE(uk->Is_Eu12);
  EXPECT_FALSE(form.GetCountry("Atlantis").has_value());

  // The EU12 hint: the marine countries of that membership, as the database lists them.
  std::string expected;
  for (const auto& c : form.CountryList)
    if (c.Is_Eu12 && !c.Is_group) expected += " " + c.Name + ",";
  expected.back() = '.';
  const auto indexOf = [&](const QString& name) { return listTexts(*form.CLBCountries).indexOf(name); };
  form.ShowEUHint(indexOf("EU12"));
  EXPECT_EQ(form.CLBCountries->toolTip().toStdString(), expected);
  EXPECT_TRUE(form.CLBCountries->toolTip().contains("Belgium"));
  EXPECT_EQ(form.prevIndex, indexOf("EU12"));
  form.ShowEUHint(indexOf("EU15"));
  EXPECT_EQ(form.CLBCountries->toolTip(), "");
  form.ShowEUHint(indexOf("EU27"));
  EXPECT_TRUE(form.CLBCountries->toolTip().contains("Bulgaria"));
  form.ShowEUHint(-1);
  EXPECT_EQ(form.CLBCountries->toolTip(), "");
}

// A requester owning a given form, accepting while `accept` holds.
class FormRequester : public TRequester {
 public:
  FormRequester(TRecipe* owner, QWidget* form) : TRequester(owner) { setForm(form); }
  bool accept = true;
  int processed = 0;
  bool Process() override {
    ++processed;
    return accept;
  }
};

TEST_F(CountriesTest, BeachOccupancyIsRefusedNotReplaced) {
  TfrmBeachOccupancy form(nullptr);
  EXPECT_EQ(form.windowTitle(), "Beach Occupancy near the Site");
  EXPECT_TRUE(form.BlockingPanelShown());
  EXPECT_TRUE(form.sgdBeachOccupancy->isHidden());
  form.RemoveBlockingPanel(true);
  EXPECT_FALSE(form.BlockingPanelShown());
  EXPECT_EQ(cellText(*form.sgdBeachOccupancy, 0, 1), "0");
  EXPECT_EQ(cellText(*form.sgdBeachOccupancy, 0, 2), "man h y-1 m-1");
  EXPECT_FALSE(form.sgdBeachOccupancy->item(0, 2)->flags() & Qt::ItemIsSelectable);

  // Letters are refused, and the cell gets back what it held.
  messages.clear();
  form.ShowOccupancy(120);
  setCellText(*form.sgdBeachOccupancy, 0, 1, "abc");
  EXPECT_FALSE(form.ReadTheOccupancy().has_value());
  form.sgdBeachOccupancyExit();
  EXPECT_EQ(messages.texts(), QStringList{"\"abc\" is not a number: " BEACH_TAKES});
  EXPECT_EQ(cellText(*form.sgdBeachOccupancy, 0, 1), "120");

  struct Row {
    const char* typed;
    const char* message;
  } refused[] = {{"-3", "Beach occupancy must be a positive number"},
                 {"2e6", "Beach occupancy must be a number less than 1.00e+6"}};
  for (const Row& r : refused) {
    SCOPED_TRACE(r.typed);
    messages.clear();
    setCellText(*form.sgdBeachOccupancy, 0, 1, r.typed);
    EXPECT_FALSE(form.ReadTheOccupancy().has_value());
    form.sgdBeachOccupancyExit();
    EXPECT_EQ(messages.texts(), (QStringList{r.message, r.message}));
    EXPECT_EQ(cellText(*form.sgdBeachOccupancy, 0, 1), r.typed);  // never an invented 50, nor the old value
  }
  messages.clear();
  setCellText(*form.sgdBeachOccupancy, 0, 1, " 7.25 ");
  EXPECT_EQ(form.ReadTheOccupancy(), 7.25);
  form.sgdBeachOccupancyExit();
  EXPECT_EQ(cellText(*form.sgdBeachOccupancy, 0, 1), "7.25");
  form.ShowOccupancy(1500);
  EXPECT_EQ(cellText(*form.sgdBeachOccupancy, 0, 1), "1500");
  EXPECT_TRUE(messages.texts().isEmpty());
}

// A box takes the focus while it is open and gives it back when it closes, as a real one does.
class FocusTakingBoxes : public ui::RecordingUserMessages {
 public:
  QWidget* takes = nullptr;
  void showMessage(const QString& text) override {
    whileOpen([&] { RecordingUserMessages::showMessage(text); });
  }
  DialogResult messageDlg(const QString& text, ui::DialogType type, ui::DialogButtons buttons) override {
    DialogResult result = DialogResult::Ok;
    whileOpen([&] { result = RecordingUserMessages::messageDlg(text, type, buttons); });
    return result;
  }

 private:
  void whileOpen(const std::function<void()>& record) {
    QWidget* had = QApplication::focusWidget();
    if (takes != nullptr) takes->setFocus();
    record();
    if (had != nullptr) had->setFocus();
  }
};

// Typed and ended with Enter, a refused beach occupancy is said in one box, though the box takes the
// focus from the grid and leaving the grid checks the value too.
TEST_F(CountriesTest, BeachOccupancyRefusedAtEnterGivesOneBox) {
  const struct {
    const char* typed;
    const char* message;
    const char* shown;  // in the cell afterwards
  } rows[] = {
      {"abc", "\"abc\" is not a number: " BEACH_TAKES, "120"},
      {"-3", "Beach occupancy must be a positive number", "-3"},
      {"2e6", "Beach occupancy must be a number less than 1.00e+6", "2e6"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    TfrmBeachOccupancy form(nullptr);
    form.RemoveBlockingPanel(true);
    form.ShowOccupancy(120);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    form.sgdBeachOccupancy->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form.sgdBeachOccupancy);
    FocusTakingBoxes boxes;
    boxes.takes = form.btnOK;
    const ui::ScopedUserMessages scoped(boxes);
    ASSERT_TRUE(velta::testing::TypeIntoCell(*form.sgdBeachOccupancy, 0, 1, r.typed, Qt::Key_Return));
    EXPECT_EQ(boxes.texts(), QStringList{r.message});
    EXPECT_EQ(cellText(*form.sgdBeachOccupancy, 0, 1), r.shown);
    form.hide();
  }
}

// Destroyed while shown with the focus in its grid, the form checks nothing: its base's destructor takes the
// focus away when the form's own members are gone.
TEST_F(CountriesTest, BeachOccupancyDestroyedWhileShownChecksNothing) {
  auto form = std::make_unique<TfrmBeachOccupancy>(nullptr);
  form->RemoveBlockingPanel(true);
  form->show();
  form->activateWindow();
  QApplication::processEvents();
  form->sgdBeachOccupancy->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), form->sgdBeachOccupancy);
  setCellText(*form->sgdBeachOccupancy, 0, 1, "abc");
  messages.clear();
  form.reset();
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
}

TEST_F(CountriesTest, BeachOccupancyUnitStaysInView) {
  TfrmBeachOccupancy form(nullptr);
  form.RemoveBlockingPanel(true);
  form.resize(300, 160);  // narrower than the grid
  form.show();
  QApplication::processEvents();
  const QTableWidget& grid = *form.sgdBeachOccupancy;
  EXPECT_LE(grid.columnViewportPosition(2) + grid.columnWidth(2), grid.viewport()->width());
}

TEST_F(CountriesTest, OkWithoutAModelLeavesTheRequesterMaroon) {
  testing::RecordingHost host(nullptr);
  testing::TestRecipe recipe(&host, 10);
  recipe.Mode = 1;
  auto* form = new TfrmBeachOccupancy(nullptr);
  FormRequester requester(&recipe, form);
  form->btnOKClick();
  EXPECT_EQ(requester.processed, 1);
  EXPECT_EQ(requester.ButtonColour, REQUESTER_PENDING);
  form->RemoveBlockingPanel(true);
  form->btnOKClick();
  EXPECT_EQ(requester.ButtonColour, REQUESTER_ACCEPTED);
}

// The discharges form of a run discharging Co-60, Cs-137, H-3 and I-129 at its own rates.
class DischargesTest : public OpenDatabaseTest {
 protected:
  void SetUp() override {
    ui::guiTestApplication();
    for (const auto& [name, rate] : std::vector<std::pair<std::string, double>>{
             {"Co-60", 1.234e9}, {"Cs-137", 2e12}, {"H-3", 5e14}, {"I-129", 1e6}})
      run.DaughterLessIncrease(name, rate);
  }
  void prepare(TfrmEvxDischarges& form, const char* type, int years) {
    form.CalcType = type;
    form.setEnvModelReady(true);
    form.SetAllNuclides(&run);
    form.SetAvailable({"Co-60", "Cs-137", "H-3", "I-129"});
    form.setNYearsOfDischarges(years);
    form.addTabSheets();
    form.initArrayOfTabRecords(IsVariableMarineType(type) ? years : 1);
  }
  void choose(TfrmEvxDischarges& form, const QStringList& names) {
    form.lstAvailable->clearSelection();
    for (const auto& name : names)
      form.lstAvailable->findItems(name, Qt::MatchExactly).front()->setSelected(true);
    form.cmdAddSelectedClick();
  }
  QStringList gridNames(const TfrmEvxDischarges& form) {
    QStringList names;
    for (int i = 0; i < form.ParentCount(); ++i) names << QString::fromStdString(form.GetNuclide(i));
    return names;
  }
  double tableRate(const TTabDataStorage& table, const std::string& name) {
    for (const auto& d : table.propertyDischarges())
      if (d.Nuclide == name) return d.Discharge;
    return -99;
  }
  TContamination run;
};

// Opened before a run is chosen, then again with one: the tab shows, and the grid keeps every column
// in view when the rate cell takes the focus.
TEST_F(DischargesTest, TabAndEveryColumnShowWhenTheFormIsOpenedAgainWithARun) {
  TfrmEvxDischarges form(nullptr);
  form.show();
  QApplication::processEvents();
  form.hide();
  prepare(form, MARINE_INDIVIDUAL_DOSE, 1);
  form.show();
  QApplication::processEvents();
  EXPECT_GT(form.TabControlInstance->height(), 0);
  choose(form, {"Cs-137"});
  QApplication::processEvents();
  ASSERT_EQ(form.sgdNuclides->currentColumn(), 1);
  EXPECT_EQ(form.sgdNuclides->columnViewportPosition(0), 0);  // the name column is not scrolled away
  EXPECT_LE(form.sgdNuclides->columnViewportPosition(2) + form.sgdNuclides->columnWidth(2),
            form.sgdNuclides->viewport()->width());
}

TEST_F(DischargesTest, AddingEditingAndRemovingNuclidesOfAContinuousDischarge) {
  TfrmEvxDischarges form(nullptr);
  prepare(form, MARINE_COLLECTIVE_DOSE, 3);
  ASSERT_EQ(form.TabControlInstance->count(), 1);
  EXPECT_EQ(form.TabControlInstance->tabText(0), "Continuous");
  EXPECT_EQ(form.tabPagesRecords().size(), 1u);

  choose(form, {"I-129", "Cs-137", "H-3"});
  EXPECT_EQ(gridNames(form), (QStringList{"Cs-137", "H-3", "I-129"}));
  EXPECT_EQ(form.sgdNuclides->currentRow(), 1);  // the rate of the first one chosen from the top
  EXPECT_EQ(form.sgdNuclides->currentColumn(), 1);
  EXPECT_EQ(cellText(*form.sgdNuclides, 1, 2), "Remove");
  EXPECT_EQ(cellText(*form.sgdNuclides, 4, 0), "");  // the blank last row, not editable
  EXPECT_FALSE(form.sgdNuclides->item(4, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(listTexts(*form.lstAvailable), (QStringList{"Co-60"}));
  const auto& table = form.tabPagesRecords()[0];
  EXPECT_EQ(table.getUnSelectedNuclides(), (TStringArray{"Co-60"}));

  // The run's own rate enters at the three digits the grid shows.
  choose(form, {"Co-60"});
  EXPECT_EQ(cellText(*form.sgdNuclides, 1, 1), "1.23E+9");
  EXPECT_EQ(tableRate(form.tabPagesRecords()[0], "Co-60"), 1.23e9);

  // A refused rate shows the rate in force again; the table keeps it too.
  const int cs = 2;
  ASSERT_EQ(cellText(*form.sgdNuclides, cs, 0), "Cs-137");
  form.sgdNuclides->item(cs, 1)->setText("0");
  EXPECT_EQ(messages.texts(), (QStringList{"Discharge rate must be between 1.0E-30 Bq/y and 1.0E+30 Bq/y"}));
  EXPECT_EQ(cellText(*form.sgdNuclides, cs, 1), "2.00E+12");
  EXPECT_EQ(tableRate(form.tabPagesRecords()[0], "Cs-137"), 2e12);
  EXPECT_TRUE(form.ErrorButtonhit);
  EXPECT_EQ(form.GetConc("Cs-137"), 2e12);
  form.sgdNuclides->item(cs, 1)->setText("3.5e10");
  EXPECT_EQ(cellText(*form.sgdNuclides, cs, 1), "3.50E+10");
  EXPECT_EQ(tableRate(form.tabPagesRecords()[0], "Cs-137"), 3.5e10);
  EXPECT_EQ(form.GetConc("Cs-137"), 3.5e10);
  EXPECT_EQ(form.GetConc("Am-241"), -2);

  messages.clear();
  form.sgdNuclides->blockSignals(true);  // a text that never went through the rate check
  form.sgdNuclides->item(cs, 1)->setText("abc");
  form.sgdNuclides->blockSignals(false);
  EXPECT_EQ(form.GetConc("Cs-137"), -3);
  EXPECT_EQ(messages.texts(), (QStringList{"\"abc\" is not a number: The discharge rate (Bq/y) of Cs-137 "
                                           "takes a number from 1E-30 to 1E30."}));
  EXPECT_EQ(cellText(*form.sgdNuclides, cs, 1), "3.50E+10");  // the rate in force again
  EXPECT_EQ(form.GetConc("Cs-137"), 3.5e10);
  form.SetConc("Cs-137", 4e4);
  EXPECT_EQ(cellText(*form.sgdNuclides, cs, 1), "4.00E+4");

  form.RemoveNuclideRow(cs);
  EXPECT_EQ(gridNames(form), (QStringList{"Co-60", "H-3", "I-129"}));
  EXPECT_EQ(listTexts(*form.lstAvailable), (QStringList{"Cs-137"}));
  EXPECT_EQ(tableRate(form.tabPagesRecords()[0], "Cs-137"), -99);

  form.cmdRemoveAllClick();
  EXPECT_EQ(form.ParentCount(), 0);
  EXPECT_EQ(form.sgdNuclides->rowCount(), 2);
  EXPECT_EQ(listTexts(*form.lstAvailable), (QStringList{"Co-60", "Cs-137", "H-3", "I-129"}));
  EXPECT_EQ(form.tabPagesRecords()[0].propertyNumDischarges(), 0);

  // The requester's stored discharges: into the grid, the tables untouched.
  form.SelectNuclide("H-3", 7e5);
  form.SelectNuclide("Am-241", 1);  // not offered: nothing
  EXPECT_EQ(gridNames(form), (QStringList{"H-3"}));
  EXPECT_EQ(cellText(*form.sgdNuclides, 1, 1), "7.00E+5");
  EXPECT_EQ(form.tabPagesRecords()[0].propertyNumDischarges(), 0);
}

TEST_F(DischargesTest, YearlyTablesFollowTheTabsAndCopyCancelAndLoad) {
  TfrmEvxDischarges form(nullptr);
  prepare(form, VARIABLE_MARINE_INDIVIDUAL_DOSE, 5);
  ASSERT_EQ(form.TabControlInstance->count(), 5);
  EXPECT_EQ(form.TabControlInstance->tabText(4), "Year 5");
  form.FormShow();
  EXPECT_FALSE(form.btnYearsMatch->isHidden());

  form.TabControlInstance->setCurrentIndex(1);
  choose(form, {"Cs-137"});
  form.TabControlInstance->setCurrentIndex(2);
  EXPECT_EQ(form.ParentCount(), 0);  // year 3 has no discharge
  EXPECT_EQ(listTexts(*form.lstAvailable).size(), 4);
  form.TabControlInstance->setCurrentIndex(1);
  EXPECT_EQ(gridNames(form), (QStringList{"Cs-137"}));

  messages.scriptAnswers({DialogResult::Ok, DialogResult::Cancel});
  form.DropTabOnto(4);
  form.DropTabOnto(3);
  EXPECT_EQ(messages.texts(),
            (QStringList{"Copy all data from year 2 to year 5?", "Copy all data from year 2 to year 4?"}));
  const auto& tables = form.tabPagesRecords();
  EXPECT_EQ(tableRate(tables[4], "Cs-137"), 2e12);
  EXPECT_EQ(tables[4].propertyTabIndex(), 4);
  EXPECT_EQ(tables[3].propertyNumDischarges(), 0);

  form.btnYearsMatchClick();
  for (const auto& table : form.tabPagesRecords()) EXPECT_EQ(tableRate(table, "Cs-137"), 2e12);

  // Cancel gives back every table as it was when the form was shown.
  form.btnCancelClick();
  for (const auto& table : form.tabPagesRecords()) EXPECT_EQ(table.propertyNumDischarges(), 0);

  // A history of another length is refused and changes nothing.
  messages.clear();
  form.TabControlInstance->setCurrentIndex(0);
  choose(form, {"H-3"});
  form.LoadOldDischarges(TVariableDischarges(3), run);
  EXPECT_EQ(messages.texts(), (QStringList{"Error loading discharge history"}));
  EXPECT_EQ(tableRate(form.tabPagesRecords()[0], "H-3"), 5e14);

  TVariableDischarges history(5);
  history[0] = {{"Co-60", 1.234567e9}, {"I-129", 0}, {"Am-241", 3}};  // no rate and no chain: left out
  history[3] = {{"Cs-137", 8e10}};
  form.LoadOldDischarges(history, run);
  const auto& loaded = form.tabPagesRecords();
  EXPECT_EQ(loaded[0].propertyNumDischarges(), 1);
  EXPECT_EQ(tableRate(loaded[0], "Co-60"), 1.234567e9);  // kept whole, not as shown
  EXPECT_EQ(tableRate(loaded[3], "Cs-137"), 8e10);
  EXPECT_TRUE(loaded[1].propertyTabProcessed());
  EXPECT_EQ(loaded[1].propertyNumDischarges(), 0);
  EXPECT_EQ(form.TabControlInstance->currentIndex(), 0);
  EXPECT_EQ(gridNames(form), (QStringList{"Co-60"}));
  EXPECT_EQ(listTexts(*form.lstAvailable), (QStringList{"Cs-137", "H-3", "I-129"}));
  // Leaving the shown rate untouched keeps the loaded rate exactly.
  form.CommitRow(1);
  EXPECT_EQ(tableRate(form.tabPagesRecords()[0], "Co-60"), 1.234567e9);
}

// A rate still in its cell editor when another year's tab is chosen belongs to the year it was typed for,
// not to the year chosen, whose rate stays as it was.
TEST_F(DischargesTest, ARateStillBeingTypedStaysWithItsYear) {
  TfrmEvxDischarges form(nullptr);
  prepare(form, VARIABLE_MARINE_INDIVIDUAL_DOSE, 2);
  form.FormShow();
  for (int year : {0, 1}) {
    form.TabControlInstance->setCurrentIndex(year);
    choose(form, {"Cs-137"});
  }
  form.TabControlInstance->setCurrentIndex(0);
  ASSERT_NE(velta::testing::TypeWithoutLeaving(*form.sgdNuclides, 1, 1, QStringLiteral("3E+9")), nullptr);
  form.TabControlInstance->setCurrentIndex(1);
  EXPECT_EQ(tableRate(form.tabPagesRecords()[0], "Cs-137"), 3e9);
  EXPECT_EQ(tableRate(form.tabPagesRecords()[1], "Cs-137"), 2e12);
  EXPECT_EQ(cellText(*form.sgdNuclides, 1, 1), "2.00E+12");
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
}

}  // namespace
}  // namespace velta::marine
