// The supporting-models form offscreen on a copy of the bundled database, with the candidate runs of
// each tab from a table: choosing and giving back runs, release heights, output times, years of
// discharge and the nuclide lists.
#include "act_conc_form.h"

#include <gtest/gtest.h>

#include "database_fixture.h"
#include "grid_utilities.h"
#include "gui_test_application.h"

namespace velta::atmos {
namespace {

TEST(ActConcRules, YearsOfDischargeAndReleaseHeight) {
  struct Row {
    const char* name;
    std::vector<std::string> cells;  // years cells of the non-plume model types
    int limit, shown;
  } const rows[] = {
      {"no run besides the plume run", {"", "", ""}, 999, 1},
      {"food chain 5 and deposited gamma 3 years", {"3", "5", ""}, 3, 3},
      {"one fixed run", {"", "1", ""}, 1, 1},
      {"a cell without a number", {"-", " 4 ", ""}, 4, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(DischargeYearsLimit(r.cells), r.limit);
    EXPECT_EQ(DischargeYearsShown(DischargeYearsLimit(r.cells)), r.shown);
  }
  EXPECT_EQ(ReleaseHeightIndex({10, 30, 60}, 30), 1);
  EXPECT_EQ(ReleaseHeightIndex({10, 60}, 30), -1);
  EXPECT_EQ(RunColumnWidth(60, "12345678901234"), 122);
  EXPECT_EQ(RunColumnWidth(250, "short"), 250);
}

class ActConcFormTest : public db::testing::OpenDatabaseTest {
 protected:
  ActConcFormTest() {
    ui::guiTestApplication();
    plume = makeRun("plume A", 2);
    exec("insert into virev_amt_release_height (amt_id, release_height) values (" + std::to_string(plume) +
         ", 30)");
    exec("insert into virev_amt_release_height (amt_id, release_height) values (" + std::to_string(plume) +
         ", 60)");
    deposit = makeRun("deposit B", 5);
    for (const char* t : {"1", "10", "50"})
      exec("insert into amt_times (amt_id, output_time) values (" + std::to_string(deposit) + ", " + t + ")");
  }
  // The candidate runs of a form: the plume run on the plume tab, the deposited-gamma run on its tab.
  void offerRuns(TfrmAtmosActConc& form) {
    form.supportingRuns = [this](int typeId, int, const std::string& site, const TStringArray&) {
      asked.push_back(site);
      TModelSummaries runs;
      if (typeId == 2) runs.push_back(summary(plume, "plume A"));
      if (typeId == 5) runs.push_back(summary(deposit, "deposit B"));
      return runs;
    };
    form.tbtnRefreshClick();
  }
  static TModelSummary summary(int id, const char* name) {
    TModelSummary r;
    r.ID = id;
    r.Name = name;
    r.Description = "made by a test";
    return r;
  }
  static int tabOf(const TfrmAtmosActConc& form, const std::string& type) {
    for (int i = 0; i < form.Discharges->Modelcount(); ++i)
      if (form.Discharges->GetModelTypeName(i) == type) return i;
    return -1;
  }
  // Chooses the first run listed on a tab, by Enter in the run grid.
  static void chooseFirstRun(TfrmAtmosActConc& form, int tab) {
    form.tabModelTypes->setCurrentIndex(tab);
    form.sgdActConc->setCurrentCell(1, 0);
    form.sgdActConcDblClick();
  }
  int plume = 0, deposit = 0;
  std::vector<std::string> asked;
};

TEST_F(ActConcFormTest, CreationListsSitesModelTypesAndHeadings) {
  TfrmAtmosActConc form(nullptr);
  EXPECT_EQ(form.windowTitle(), "Library files");
  EXPECT_EQ(form.lblModel->text(), "Site:");
  EXPECT_GT(form.cbxModel->count(), 0);
  ASSERT_GT(form.Discharges->Modelcount(), 1);
  EXPECT_EQ(form.tabModelTypes->count(), form.Discharges->Modelcount());
  EXPECT_EQ(form.tabModelTypes->tabText(0), "Virev model");
  ASSERT_EQ(form.sgdSelected->rowCount(), form.Discharges->Modelcount() + 1);
  for (int i = 0; i < form.Discharges->Modelcount(); ++i)
    EXPECT_EQ(cellText(*form.sgdSelected, i + 1, 0).toStdString(), form.Discharges->GetModelTypeName(i));
  EXPECT_EQ(cellText(*form.sgdSelected, 0, 4), "Years:");
  EXPECT_EQ(form.sgdActConc->columnCount(), 4);
  EXPECT_EQ(cellText(*form.sgdActConc, 0, 2), "Description:");
  EXPECT_EQ(form.edtYears->text(), "1");
  EXPECT_GT(form.lbxAvailable->count(), 0);  // the nuclides offered for the individual dose
  EXPECT_GE(tabOf(form, "Terrad model"), 1);
}

TEST_F(ActConcFormTest, ChoosingAndGivingBackTheRunsOfACollectiveAssessment) {
  TfrmAtmosActConc form(nullptr, 12);
  form.Discharges->SetHeight(0, 60);
  form.Discharges->SetSite("Example Inland Site");
  form.SetUpForm(false, false);
  EXPECT_EQ(form.cbxModel->currentText(), "Example Inland Site");
  EXPECT_EQ(form.cbxModel->itemText(0), "");
  EXPECT_FALSE(form.cbxVirevHeights->isHidden());
  EXPECT_TRUE(form.UpDownYears->isHidden());
  EXPECT_EQ(form.clbxTimes->height(), 289);
  offerRuns(form);
  EXPECT_EQ(asked.back(), "Example Inland Site");
  ASSERT_EQ(form.sgdActConc->rowCount(), 2);
  EXPECT_EQ(cellText(*form.sgdActConc, 1, 0), "plume A");
  EXPECT_EQ(cellText(*form.sgdActConc, 1, 3), "-");  // the plume run has no years of its own

  chooseFirstRun(form, 0);
  EXPECT_EQ(form.Discharges->GetModelID("Virev model"), plume);
  EXPECT_EQ(cellText(*form.sgdSelected, 1, 1), "plume A");
  EXPECT_EQ(cellText(*form.sgdSelected, 1, 3), "made by a test");
  EXPECT_FALSE(cellText(*form.sgdSelected, 1, 2).isEmpty());
  ASSERT_EQ(form.cbxVirevHeights->count(), 2);
  EXPECT_EQ(form.ChosenReleaseHeight(), 60);  // the first stack's height
  EXPECT_EQ(form.clbxTimes->count(), 0);      // the plume run has no output times
  EXPECT_EQ(form.edtYears->text(), "1");
  EXPECT_EQ(form.UpDownYears->maximum(), 999);

  // The deposited-gamma run is dropped on the chosen runs.
  const int tab = tabOf(form, "Terrad model");
  form.tabModelTypes->setCurrentIndex(tab);
  form.sgdActConc->setCurrentCell(1, 0);
  EXPECT_TRUE(form.dropOnto(form.sgdSelected, form.sgdActConc));
  EXPECT_EQ(form.Discharges->GetModelID("Terrad model"), deposit);
  EXPECT_EQ(cellText(*form.sgdSelected, tab + 1, 4), "1");
  EXPECT_EQ(form.UpDownYears->maximum(), 1);
  ASSERT_EQ(form.clbxTimes->count(), 3);
  EXPECT_EQ(form.clbxTimes->item(2)->text(), "50");
  EXPECT_EQ(form.clbxTimes->item(2)->checkState(), Qt::Unchecked);
  // A restored assessment's times are checked and kept as the checks of the last OK.
  form.ShowOutputTimes({10});
  ASSERT_EQ(form.clbxTimes->count(), 3);
  EXPECT_EQ(form.clbxTimes->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(form.clbxTimes->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(form.oldTimes, (TBoolArray{false, true, false}));

  // Giving back the deposited-gamma run clears its row, years included, and lifts the limit.
  form.sgdSelected->setCurrentCell(tab + 1, 0);
  form.sgdSelectedDblClick();
  EXPECT_LE(form.Discharges->GetModelID("Terrad model"), 0);
  EXPECT_EQ(cellText(*form.sgdSelected, tab + 1, 1), "");
  EXPECT_EQ(cellText(*form.sgdSelected, tab + 1, 4), "");
  EXPECT_EQ(form.UpDownYears->maximum(), 999);
  EXPECT_EQ(form.clbxTimes->count(), 0);

  // Giving back the plume run empties the release heights.
  form.sgdSelected->setCurrentCell(1, 0);
  form.sgdSelectedDblClick();
  EXPECT_LE(form.Discharges->GetModelID("Virev model"), 0);
  EXPECT_EQ(form.cbxVirevHeights->count(), 0);
  EXPECT_EQ(form.ChosenReleaseHeight(), -1);
}

TEST_F(ActConcFormTest, SetUpShowsTheChosenRunsAndTheModeOfTheAssessment) {
  struct Row {
    const char* name;
    bool individual, variable;
    int timesHeight;
    bool heights, years;
  } const rows[] = {
      {"individual", true, false, 337, false, false},
      {"collective", false, false, 289, true, false},
      {"variable individual", true, true, 213, false, true},
      {"variable collective", false, true, 213, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TfrmAtmosActConc form(nullptr);
    form.Discharges->SetModelID("Virev model", plume);
    form.Discharges->SetHeight(0, 45);  // not among the plume run's heights
    form.SetUpForm(r.individual, r.variable);
    EXPECT_EQ(form.IsFormForIndividual, r.individual);
    EXPECT_EQ(form.clbxTimes->height(), r.timesHeight);
    EXPECT_EQ(!form.cbxVirevHeights->isHidden(), r.heights);
    EXPECT_EQ(!form.UpDownYears->isHidden(), r.years);
    EXPECT_EQ(cellText(*form.sgdSelected, 1, 1), "plume A");
    EXPECT_EQ(form.cbxVirevHeights->count(), r.heights ? 2 : 0);
    EXPECT_EQ(form.ChosenReleaseHeight(), -1);    // 45 m is not offered: nothing selected
    EXPECT_EQ(form.cbxModel->currentIndex(), 0);  // no site yet: the blank entry
  }
}

TEST_F(ActConcFormTest, ARunThatDropsDischargesIsRefusedOnCancel) {
  TfrmAtmosActConc form(nullptr);
  form.Discharges->GetDischargeObject(0).AddDischarge("Cs-137", 1e9);
  offerRuns(form);
  messages.scriptAnswers({ui::DialogResult::Cancel});
  chooseFirstRun(form, 0);  // the plume run discharges nothing, so Cs-137 would go
  EXPECT_EQ(form.Discharges->GetModelID("Virev model"), 0);
  EXPECT_EQ(cellText(*form.sgdSelected, 1, 1), "");
  EXPECT_TRUE(form.Discharges->GetDischargeObject(0).IsDischarged("Cs-137"));
  ASSERT_FALSE(messages.texts().isEmpty());
  EXPECT_TRUE(messages.texts().back().startsWith("Nuclides [Cs-137]"));
}

TEST_F(ActConcFormTest, NuclidesMoveBetweenTheListsSortedAndFilterTheRuns) {
  TfrmAtmosActConc form(nullptr);
  std::vector<TStringArray> filters;
  form.supportingRuns = [&](int, int, const std::string&, const TStringArray& nuclides) {
    filters.push_back(nuclides);
    return TModelSummaries{};
  };
  const auto items = [](const QListWidget& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i) names << list.item(i)->text();
    return names;
  };
  ASSERT_FALSE(form.lbxAvailable->findItems("I-131", Qt::MatchExactly).isEmpty());
  ASSERT_FALSE(form.lbxAvailable->findItems("Cs-137", Qt::MatchExactly).isEmpty());
  form.lbxAvailable->findItems("I-131", Qt::MatchExactly)[0]->setSelected(true);
  form.lbxAvailableDblClick();
  form.lbxAvailable->findItems("Cs-137", Qt::MatchExactly)[0]->setSelected(true);
  EXPECT_TRUE(form.dropOnto(form.lbxSelected, form.lbxAvailable));
  EXPECT_EQ(items(*form.lbxSelected), (QStringList{"Cs-137", "I-131"}));
  EXPECT_EQ(filters.back(), (TStringArray{"Cs-137", "I-131"}));
  auto sorted = items(*form.lbxAvailable);
  sorted.sort();
  EXPECT_EQ(items(*form.lbxAvailable), sorted);

  // A discharged nuclide goes back only when the user agrees to lose its discharges.
  form.Discharges->GetDischargeObject(0).AddDischarge("Cs-137", 1e9);
  form.lbxSelected->item(0)->setSelected(true);
  messages.scriptAnswers({ui::DialogResult::Cancel});
  form.lbxSelectedDblClick();
  EXPECT_EQ(items(*form.lbxSelected), (QStringList{"Cs-137", "I-131"}));
  form.lbxSelected->item(0)->setSelected(true);
  messages.scriptAnswers({ui::DialogResult::Ok});
  form.lbxSelectedDblClick();
  EXPECT_EQ(items(*form.lbxSelected), (QStringList{"I-131"}));
  EXPECT_FALSE(form.Discharges->GetDischargeObject(0).IsDischarged("Cs-137"));
  EXPECT_EQ(filters.back(), (TStringArray{"I-131"}));
}

}  // namespace
}  // namespace velta::atmos
