// The seafood ingestion form, offscreen: the leave checks, reading the rows on OK, boxes that a location
// without a local compartment or a food without model results disable and give back, the Critical and
// Average marking, and OK while no model run is chosen.
#include "seafood_ingestion_form.h"

#include <gtest/gtest.h>

#include <map>

#include "cell_typing.h"
#include "marine_habit_test_support.h"
#include "seafood_ingestion_rules.h"

namespace velta::marine {
namespace {

using testing::HabitFormTest;
using testing::HabitRecipe;

TEST(SeafoodIngestionRules, LeaveChecks) {
  struct Case {
    bool fraction;
    const char* typed;
    std::string message;
    bool warning, focus, empty;
  };
  const std::string field = SeafoodFractionName(0, 0, true);
  EXPECT_EQ(field, "Fraction of fish caught in the local compartment (Adult)");
  EXPECT_EQ(SeafoodRateName(1, 2), "Total ingestion rate (kg/y) of molluscs (Child)");
  const std::string rateRange = "Ingestion rate must be between 0 kg/y and 1.0E+10 kg/y";
  const Case cases[] = {
      {false, "12.5", "", false, false, false},
      {false, "0", "", false, false, false},
      {false, "1E+10", "", false, false, false},
      // Refused rates go: the warning, then the box is emptied (OK then asks for it).
      {false, "2.0E+10", rateRange, true, false, true},
      {false, "-0.5", rateRange, true, false, true},
      {false, "ten", "Error converting into floating point number", true, true, true},
      {true, "1", "", false, false, false},
      {true, "0", "", false, false, false},
      // Refused fractions stay, with the focus, to be refused again on OK.
      {true, "1.01", FRACTION_RANGE_TEXT, false, true, false},
      {true, "-0.1", FRACTION_RANGE_TEXT, false, true, false},
      {true, "half",
       "\"half\" is not a number: Fraction of fish caught in the local compartment (Adult) takes a number "
       "from 0 to 1.\nEnter a number between zero and one",
       false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fraction ? "fraction " : "rate ") + c.typed);
    const SeafoodLeaveCheck check =
        c.fraction ? CheckSeafoodFraction(c.typed, field) : CheckSeafoodRate(c.typed);
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.warning, c.warning);
    EXPECT_EQ(check.focus, c.focus);
    EXPECT_EQ(check.empty, c.empty);
  }
}

TEST(SeafoodIngestionRules, ReadingARow) {
  struct Case {
    const char* name;
    SeafoodRow row;
    bool ok;
    SeafoodBox box;
    std::string message;
    double rate, regional, local;
  };
  const std::string sum = "The sum of local and regional fractions can't be > 1";
  const Case cases[] = {
      {"halves", {true, "40", "0.5", "0.5", true}, true, SeafoodBox::Rate, "", 40, 0.5, 0.5},
      {"sum within the tolerance",
       {true, "40", "0.500005", "0.5", true},
       true,
       SeafoodBox::Rate,
       "",
       40,
       0.500005,
       0.5},
      {"sum above 1.00001", {true, "40", "0.5001", "0.5", true}, false, SeafoodBox::Regional, sum, 0, 0, 0},
      {"no local compartment counts 0",
       {true, "40", "1", "0.7", false},
       true,
       SeafoodBox::Rate,
       "",
       40,
       1,
       0},
      {"not selected", {false, "40", "x", "", true}, true, SeafoodBox::Rate, "", -1, -1, -1},
      {"rate empty", {true, " ", "0.5", "0.5", true}, false, SeafoodBox::Rate, EMPTY_PATH_BOX_TEXT, 0, 0, 0},
      {"rate not range-tested", {true, "5E+12", "0", "1", true}, true, SeafoodBox::Rate, "", 5e12, 0, 1},
      {"regional unreadable",
       {true, "40", "most", "0", true},
       false,
       SeafoodBox::Regional,
       "\"most\" is not a number: Fraction of fish caught in the regional compartment (Adult) takes a number "
       "from 0 to 1.",
       0,
       0,
       0},
      {"local above 1",
       {true, "40", "0", "1.2", true},
       false,
       SeafoodBox::Local,
       FRACTION_RANGE_TEXT,
       0,
       0,
       0},
      {"local empty", {true, "40", "0", "", true}, false, SeafoodBox::Local, EMPTY_PATH_BOX_TEXT, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TIngestionPathway path;
    const SeafoodRowRead read = ReadSeafoodRow(c.row, path);
    EXPECT_EQ(read.ok, c.ok);
    EXPECT_EQ(read.message, c.message);
    if (!c.ok) {
      EXPECT_EQ(read.box, c.box);
      continue;
    }
    EXPECT_EQ(path.UserSelected, c.row.rateEnabled);
    EXPECT_EQ(path.Ingestion_Rate, c.rate);
    EXPECT_EQ(path.RegionalFraction, c.regional);
    EXPECT_EQ(path.LocalFraction, c.local);
  }
}

// The database rates the requester offers: critical and average per age and food (none for seaweed).
const std::map<std::string, std::pair<std::string, std::string>> RATES = {
    {"Adult fish", {"100", "15"}}, {"Adult crustaceans", {"20", "2"}},  {"Adult molluscs", {"20", "2"}},
    {"Child fish", {"20", "4"}},   {"Child crustaceans", {"5", "0.5"}}, {"Child molluscs", {"5", "0.5"}},
    {"Infant fish", {"5", "1"}},   {"Infant crustaceans", {"0", "0"}},  {"Infant molluscs", {"0", "0"}},
};

// The requester's defaults: every food selected at its critical rate (seaweed 0), fish caught 0.1 locally
// and 0.9 regionally, the other foods all locally.
TIngestionPathways DefaultPaths() {
  TIngestionPathways paths;
  for (const char* age : INGESTION_AGES)
    for (const char* food : {"crustaceans", "fish", "molluscs", "seaweed"}) {
      const std::string key = std::string(age) + " " + food;
      const bool fish = std::string(food) == "fish";
      const double rate = RATES.count(key) ? std::stod(RATES.at(key).first) : 0.0;
      paths.push_back({food, age, rate, fish ? 0.9 : 0.0, fish ? 0.1 : 1.0, true});
    }
  return paths;
}

class SeafoodIngestionFormTest : public HabitFormTest {
 protected:
  SeafoodIngestionFormTest() {
    form = r.requester->own(new TfrmMarineEvxIngestion(r.requester));
    form->GetIngRates = [](const std::string& age, const std::string& food, const std::string& typical) {
      const auto at = RATES.find(age + " " + food);
      if (at == RATES.end()) return std::string();
      return typical == "critical" ? at->second.first : at->second.second;
    };
  }
  // As the requester sets the form up for a chosen model run at a location.
  void setUp(bool localComp, const TIngestionPathways& paths = DefaultPaths()) {
    form->SetPaths(paths);
    form->SetAvailableMediaDidPathsChange(true, true, true, true);
    form->SetPaths(paths);
    form->SetLocationDidPathsChange("Bay local", localComp);
    form->SetPaths(paths);
  }
  TIngestionPathway read(const TIngestionPathways& paths, const std::string& age, const std::string& food) {
    for (const auto& p : paths)
      if (p.Age == age && p.Food == food) return p;
    ADD_FAILURE() << "no pathway " << age << " " << food;
    return {};
  }
  HabitRecipe r;
  TfrmMarineEvxIngestion* form;
};

TEST_F(SeafoodIngestionFormTest, DefaultsReadBackInFormOrder) {
  setUp(true);
  EXPECT_FALSE(form->pnlmain->isHidden());
  EXPECT_TRUE(form->NoModelShowing() == false);
  EXPECT_EQ(form->Rows[0][0].ed->text(), "100");
  EXPECT_EQ(form->Rows[0][0].edLocal->text(), "0.1");
  EXPECT_EQ(form->Rows[0][0].edRegional->text(), "0.9");
  TIngestionPathways paths;
  ASSERT_TRUE(form->GetPaths(paths));
  ASSERT_EQ(paths.size(), 12u);
  EXPECT_EQ(paths[0].Age, "Adult");
  EXPECT_EQ(paths[0].Food, "fish");
  EXPECT_EQ(paths[3].Food, "seaweed");
  EXPECT_EQ(paths[11].Age, "Infant");
  // What went in comes back, whatever the order it came in.
  for (const TIngestionPathway& given : DefaultPaths()) EXPECT_EQ(read(paths, given.Age, given.Food), given);
  EXPECT_TRUE(messages.texts().isEmpty());
}

// Each column heading gets the lines its text needs at the width it is given.
TEST_F(SeafoodIngestionFormTest, ColumnHeadingsAreNotClipped) {
  setUp(true);
  form->resize(596, 282);  // as small as the window may be made
  form->show();
  for (int age = 0; age < 3; ++age) {
    form->pclAdultChildInfa->setCurrentWidget(form->tbsAge[age]);
    QApplication::processEvents();
    for (const QLabel* heading : {form->lbRate[age], form->lbLocal[age], form->lbRegional[age]}) {
      SCOPED_TRACE(heading->text().toStdString());
      EXPECT_GE(heading->height(), heading->heightForWidth(heading->width()));
      EXPECT_GE(heading->width(), heading->minimumSizeHint().width());
    }
  }
}

TEST_F(SeafoodIngestionFormTest, NoModelRunShowsOnlyThePanelAndLeavesTheButtonMaroon) {
  for (const char* location : {"", "error"}) {
    SCOPED_TRACE(location);
    form->Location = location;
    form->SetPaths(DefaultPaths());
    EXPECT_TRUE(form->pnlmain->isHidden());
    EXPECT_FALSE(form->pnlNoModel->isHidden());
    EXPECT_EQ(form->pnlNoModel->text(), "A model must be selected before habits can be defined.");
    form->show();
    form->btnOKClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(r.requester->ButtonColour, REQUESTER_PENDING);
  }
  // With a model run the same OK accepts the requester.
  setUp(true);
  form->show();
  form->btnOKClick();
  EXPECT_EQ(r.requester->ButtonColour, REQUESTER_ACCEPTED);
}

TEST_F(SeafoodIngestionFormTest, LocationWithoutLocalCompartmentSavesAndGivesBackTheLocalFractions) {
  setUp(true);
  form->Rows[1][2].edLocal->setText("0.25");  // child molluscs, typed
  EXPECT_TRUE(form->SetLocationDidPathsChange("Outer sea", false));
  for (int a = 0; a < 3; ++a) {
    EXPECT_FALSE(form->lbLocal[a]->isEnabled());
    for (const auto& row : form->Rows[a]) {
      EXPECT_FALSE(row.edLocal->isEnabled());
      EXPECT_TRUE(row.edLocal->text().isEmpty());
      EXPECT_TRUE(row.edRegional->isEnabled());
    }
  }
  TIngestionPathways paths;
  ASSERT_TRUE(form->GetPaths(paths));
  ASSERT_EQ(paths.size(), 12u);
  for (const auto& p : paths) EXPECT_EQ(p.LocalFraction, 0) << p.Age << " " << p.Food;
  // Nothing changes on a second call with the same location.
  EXPECT_FALSE(form->SetLocationDidPathsChange("Outer sea", false));
  // Refilling the empty boxes is a change the requester hears of.
  EXPECT_TRUE(form->SetLocationDidPathsChange("Bay local", true));
  EXPECT_EQ(form->Rows[0][0].edLocal->text(), "0.1");
  EXPECT_EQ(form->Rows[1][2].edLocal->text(), "0.25");
  EXPECT_EQ(form->Rows[2][1].edLocal->text(), "1");
}

TEST_F(SeafoodIngestionFormTest, FoodWithoutModelResultsStaysUntickedWhenItComesBack) {
  setUp(true);
  EXPECT_TRUE(form->SetAvailableMediaDidPathsChange(true, false, true, true));
  for (int a = 0; a < 3; ++a) {
    const auto& row = form->Rows[a][1];
    EXPECT_FALSE(row.ck->isChecked());
    EXPECT_FALSE(row.ck->isEnabled());
    EXPECT_FALSE(row.ed->isEnabled());
    EXPECT_TRUE(row.ed->text().isEmpty());
  }
  TIngestionPathways paths;
  ASSERT_TRUE(form->GetPaths(paths));
  EXPECT_EQ(paths.size(), 9u);
  for (const auto& p : paths) EXPECT_NE(p.Food, "crustaceans");

  EXPECT_FALSE(form->SetAvailableMediaDidPathsChange(true, true, true, true));
  for (int a = 0; a < 3; ++a) {
    EXPECT_TRUE(form->Rows[a][1].ck->isEnabled());
    EXPECT_FALSE(form->Rows[a][1].ck->isChecked());
  }
  // Ticking it again gives back the numbers the row held.
  form->Rows[0][1].ck->setChecked(true);
  EXPECT_EQ(form->Rows[0][1].ed->text(), "20");
  EXPECT_EQ(form->Rows[0][1].edLocal->text(), "1");
}

TEST_F(SeafoodIngestionFormTest, UntickedAgeHandsOverNoneOfItsPathways) {
  setUp(true);
  form->ckAge[1]->setChecked(false);
  EXPECT_FALSE(form->pclAdultChildInfa->isTabVisible(1));
  form->Rows[1][0].ed->setText("nonsense");  // whatever its rows hold
  TIngestionPathways paths;
  ASSERT_TRUE(form->GetPaths(paths));
  EXPECT_EQ(paths.size(), 8u);
  for (const auto& p : paths) EXPECT_NE(p.Age, "Child");
}

TEST_F(SeafoodIngestionFormTest, CriticalAndAverageFollowTheTextShown) {
  setUp(true);
  form->show();  // showing marks every rate box
  EXPECT_TRUE(form->Rows[0][0].rbCritical->isChecked());
  EXPECT_FALSE(form->Rows[0][0].rbAverage->isChecked());

  auto& childFish = form->Rows[1][0];
  childFish.ed->setText("4");
  form->edRateExit(1, 0);
  EXPECT_FALSE(childFish.rbCritical->isChecked());
  EXPECT_TRUE(childFish.rbAverage->isChecked());
  childFish.ed->setText("20.0");  // the critical rate written another way
  form->edRateExit(1, 0);
  EXPECT_FALSE(childFish.rbCritical->isChecked());
  EXPECT_FALSE(childFish.rbAverage->isChecked());
  childFish.rbCritical->click();
  EXPECT_EQ(childFish.ed->text(), "20");
  EXPECT_TRUE(childFish.rbCritical->isChecked());
  childFish.ed->setText("0");  // a child box reading 0 clears both
  form->edRateExit(1, 0);
  EXPECT_FALSE(childFish.rbCritical->isChecked());

  auto& adultFish = form->Rows[0][0];
  adultFish.ed->setText("0");  // the adult fish box reading 0 keeps its buttons
  form->edRateExit(0, 0);
  EXPECT_TRUE(adultFish.rbCritical->isChecked());
  adultFish.rbAverage->click();
  EXPECT_EQ(adultFish.ed->text(), "15");
  EXPECT_TRUE(adultFish.rbAverage->isChecked());
  EXPECT_FALSE(adultFish.rbCritical->isChecked());

  // Seaweed has no choice of rate; infant molluscs has both buttons.
  EXPECT_EQ(form->findChild<QRadioButton*>("rbAdultSeaweedCritical"), nullptr);
  EXPECT_EQ(form->findChild<QRadioButton*>("rbInfantMolluscsAverage"), form->Rows[2][2].rbAverage);
  EXPECT_EQ(form->Rows[2][3].ed->text(), "0");
  // An emptied box matches no rate, not even one the database lacks.
  form->GetIngRates = [](const std::string&, const std::string&, const std::string&) {
    return std::string();
  };
  childFish.ed->clear();
  form->edRateExit(1, 0);
  EXPECT_FALSE(childFish.rbCritical->isChecked());
  EXPECT_FALSE(childFish.rbAverage->isChecked());
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SeafoodIngestionFormTest, RefusedRatesAreRemovedAndRefusedFractionsStay) {
  using Kind = ui::RecordingUserMessages::Kind;
  setUp(true);
  auto& row = form->Rows[2][0];  // infant fish
  row.ed->setText("2.0E+10");
  form->edRateExit(2, 0);
  EXPECT_EQ(lastMessage(), "Ingestion rate must be between 0 kg/y and 1.0E+10 kg/y");
  EXPECT_EQ(messages.entries().back().kind, Kind::Warning);
  EXPECT_TRUE(row.ed->text().isEmpty());
  // Letters typed over an accepted rate: the box gets the focus, the warning, and is emptied.
  row.ed->setText("5");
  form->edRateExit(2, 0);
  form->pclAdultChildInfa->setCurrentIndex(0);
  velta::testing::TypeIntoEdit(*row.ed, "lots");
  form->edRateExit(2, 0);
  EXPECT_EQ(lastMessage(), "Error converting into floating point number");
  EXPECT_EQ(messages.entries().back().kind, Kind::Warning);
  EXPECT_TRUE(row.ed->text().isEmpty());
  EXPECT_EQ(form->FocusedBox, row.ed);

  form->pclAdultChildInfa->setCurrentIndex(0);
  form->FocusedBox = nullptr;
  TIngestionPathways paths = DefaultPaths();
  EXPECT_FALSE(form->GetPaths(paths));
  EXPECT_EQ(lastMessage(), EMPTY_PATH_BOX_TEXT);
  EXPECT_EQ(form->FocusedBox, row.ed);
  EXPECT_EQ(form->pclAdultChildInfa->currentIndex(), 2);
  EXPECT_EQ(paths, DefaultPaths());  // a refused read hands nothing over
  // Letters never checked on leaving are refused on OK in one line naming the box, which keeps them.
  velta::testing::TypeIntoEdit(*row.ed, "lots");
  EXPECT_FALSE(form->GetPaths(paths));
  EXPECT_EQ(lastMessage(),
            "\"lots\" is not a number: " + SeafoodRateName(2, 0) + " takes a number from 0 to 10000000000.");
  EXPECT_EQ(messages.entries().back().kind, Kind::Message);
  EXPECT_EQ(row.ed->text(), "lots");
  EXPECT_EQ(form->FocusedBox, row.ed);
  row.ed->setText("5");

  // A fraction that is not a number: the box gets the focus and a message of two lines; it keeps its text.
  auto& regional = *form->Rows[0][1].edRegional;  // adult crustaceans
  form->FocusedBox = nullptr;
  velta::testing::TypeIntoEdit(regional, "most");
  form->CheckFraction(0, 1, false);
  const std::string mostRefused =
      "\"most\" is not a number: " + SeafoodFractionName(0, 1, false) + " takes a number from 0 to 1.";
  EXPECT_EQ(lastMessage(), mostRefused + "\nEnter a number between zero and one");
  EXPECT_EQ(messages.entries().back().kind, Kind::Message);
  EXPECT_EQ(regional.text(), "most");
  EXPECT_EQ(form->FocusedBox, &regional);
  // OK refuses it again, with the conversion line alone.
  form->FocusedBox = nullptr;
  EXPECT_FALSE(form->GetPaths(paths));
  EXPECT_EQ(lastMessage(), mostRefused);
  EXPECT_EQ(form->FocusedBox, &regional);
  regional.setText("1.5");
  form->FocusedBox = nullptr;
  form->CheckFraction(0, 1, false);
  EXPECT_EQ(lastMessage(), FRACTION_RANGE_TEXT);
  EXPECT_EQ(messages.entries().back().kind, Kind::Message);
  EXPECT_EQ(regional.text(), "1.5");
  EXPECT_EQ(form->FocusedBox, &regional);
  regional.setText("0.5001");
  form->Rows[0][1].edLocal->setText("0.5");
  EXPECT_FALSE(form->GetPaths(paths));
  EXPECT_EQ(lastMessage(), "The sum of local and regional fractions can't be > 1");
  EXPECT_EQ(form->FocusedBox, &regional);
  regional.setText("0.5");
  ASSERT_TRUE(form->GetPaths(paths));
  EXPECT_EQ(read(paths, "Adult", "crustaceans").RegionalFraction, 0.5);
  EXPECT_EQ(read(paths, "Infant", "fish").Ingestion_Rate, 5);
}

// Left with Tab as a user leaves it, a refused box says so in one box, though the box on show takes the
// focus from it and so leaves it once more.
TEST_F(SeafoodIngestionFormTest, OneLeaveGivesOneBox) {
  setUp(true);
  form->show();
  messages.setModal(true);
  auto& adultFish = form->Rows[0][0];
  const std::string refusedHalf =
      "\"half\" is not a number: " + SeafoodFractionName(0, 0, true) + " takes a number from 0 to 1.";
  const struct {
    QLineEdit* box;
    const char* typed;
    std::string message;
    const char* left;  // what the box holds afterwards
    bool focused;      // the box has the focus back
  } rows[] = {
      {adultFish.ed, "abc", RATE_CONVERSION_TEXT, "", true},
      {adultFish.ed, "2E+10", RATE_RANGE_TEXT, "", false},
      {adultFish.edLocal, "half", refusedHalf + "\nEnter a number between zero and one", "half", true},
      {adultFish.edRegional, "1.5", FRACTION_RANGE_TEXT, "1.5", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    messages.clear();
    velta::testing::TypeAndPress(*r.box, QString::fromUtf8(r.typed), Qt::Key_Tab);
    EXPECT_EQ(messages.texts().join(" | ").toStdString(), r.message);  // a second box would follow a bar
    EXPECT_EQ(r.box->text(), r.left);
    EXPECT_EQ(QApplication::focusWidget() == r.box, r.focused);
    r.box->setText(QStringLiteral("0.1"));
  }
  messages.setModal(false);
  form->hide();
}

}  // namespace
}  // namespace velta::marine
