// The external exposure and sea-spray form, offscreen: the leave checks and number readers, the hours of
// a year, boxes disabled by the pathway choice, the location or the model run's results, the Default
// boxes, and the age boxes.
#include "exter_spray_form.h"

#include <gtest/gtest.h>

#include "cell_typing.h"
#include "exter_spray_rules.h"
#include "marine_habit_test_support.h"
#include "seafood_ingestion_rules.h"

namespace velta::marine {
namespace {

using testing::HabitFormTest;
using testing::HabitRecipe;

TEST(ExterSprayRules, LeavingABox) {
  struct Case {
    const char* name;
    const char* typed;
    ExterBox box;
    const char* text;
    const char* message;
    bool focus;
  };
  const Case cases[] = {
      {"empty becomes 0", "", ExterBox::BeachLocal, "0", "", false},
      {"hours of a leap year", "8784", ExterBox::BeachRegional, "8784", "", false},
      // Hours are left to OK.
      {"more hours than a leap year has", "8785", ExterBox::BeachRegional, "8785", "", false},
      {"negative sea-spray hours", "-3", ExterBox::SprayTime, "-3", "", false},
      {"hours not a number", "abc", ExterBox::SprayTime, "abc",
       "Conversion error\n\"abc\" is not a number: Time spent near the sea (hours/y) (Child) takes a "
       "number from 0 to 8784.",
       true},
      {"distance not a number", "far", ExterBox::SprayDistance, "far",
       "Conversion error\n\"far\" is not a number: Distance from the sea (m) (Child) takes a number from 0 "
       "to 10000.",
       true},
      {"distance at its limit", "1E+4", ExterBox::SprayDistance, "1E+4", "", false},
      {"distance above", "20000", ExterBox::SprayDistance, "", "Please enter a number less than 1.0E+4",
       false},
      {"rate above", "100001", ExterBox::SprayRate, "", "Please enter a number less than 1.0E+5", false},
      {"rate limit is not a distance limit", "20000", ExterBox::SprayRate, "20000", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExterLeaveCheck check = CheckExterBox(c.typed, c.box, ExterBoxName(1, c.box));
    EXPECT_EQ(check.text, c.text);
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.focus, c.focus);
  }
}

TEST(ExterSprayRules, ReadingNumbersOnOK) {
  struct Case {
    const char* name;
    const char* typed;
    bool hours;
    std::optional<double> value;
    const char* message;
  };
  const Case cases[] = {
      {"hours of a leap year", "8784", true, 8784, ""},
      {"more hours", "8785", true, std::nullopt, "The maximum number of hours in a year is 8784."},
      {"empty", "", false, std::nullopt, EMPTY_PATH_BOX_TEXT},
      {"tiny negative distance", "-1e-21", false, -1e-21, ""},
      {"negative distance", "-1e-19", false, std::nullopt,
       "Please enter a number greater than or equal to zero."},
      {"tiny negative hours", "-1e-21", true, std::nullopt, "Time spent must be greater than or equal to 0."},
      {"negative hours", "-3", true, std::nullopt, "Please enter a number greater than or equal to zero."},
      {"hours not a number", "abc", true, std::nullopt,
       "Conversion error\n\"abc\" is not a number: Time spent near the sea (hours/y) (Child) takes a "
       "number from 0 to 8784."},
      {"distance not a number", "far", false, std::nullopt,
       "Conversion error\n\"far\" is not a number: Distance from the sea (m) (Child) takes a number from 0 "
       "to 10000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExterRead read = c.hours ? ReadHours(c.typed, ExterBoxField(1, ExterBox::SprayTime))
                                   : ReadNonNegative(c.typed, ExterBoxField(1, ExterBox::SprayDistance));
    EXPECT_EQ(read.value, c.value);
    EXPECT_EQ(read.message, c.message);
  }
  EXPECT_EQ(CheckHoursSum(8000, 784), "");
  EXPECT_EQ(CheckHoursSum(8000, 785), "The hours must add up to less than 8784");
  EXPECT_EQ(CheckHoursSum(0, -1), "");  // a regional box that is not read
}

// The database values the requester offers.
double beachHours(const std::string& age) {
  return age == "Adult" ? 500 : age == "Child" ? 300 : 30;  // [h/y]
}
double inhalationRate(const std::string& age) {
  return age == "Adult" ? 8100 : age == "Child" ? 5600 : 1400;  // [m3/y]
}

// The requester's defaults: every pathway selected; beach time and time near the sea the age's beach
// occupancy, fishing gear 2000 h/y for adults and 0 otherwise, 100 m from the sea.
void DefaultPaths(TExternalPathways& external, TSeasprayPathways& spray) {
  external.clear();
  spray.clear();
  for (int n = 0; n < 4; ++n)
    for (const char* age : INGESTION_AGES) {
      const bool beach = n < 2;
      const double local = beach ? beachHours(age) : std::string(age) == "Adult" ? 2000 : 0;
      external.push_back({EXTERNAL_PATHWAY_NAMES[n], age, local, 0, true});
    }
  for (const char* age : INGESTION_AGES)
    spray.push_back({age, inhalationRate(age), beachHours(age), 100, "", true, true});
}

class ExterSprayFormTest : public HabitFormTest {
 protected:
  ExterSprayFormTest() {
    form = r.requester->own(new TfrmMarineEvxExterSpray(r.requester));
    form->GetBeachhy = beachHours;
    form->GetInHalRates = inhalationRate;
    form->Location = [this] { return location; };
    form->Region = [] { return std::string("Outer sea"); };
    DefaultPaths(external, spray);
  }
  // As the requester: a chosen location, then showing.
  void setUp(bool localComp) {
    location = localComp ? "Bay local" : "Outer sea";
    form->SetLocation(localComp);
    form->SetPaths(external, spray);
    EXPECT_EQ(form->CheckForChanges(), false);
    form->SetAgeButtons({TAgeGroups::Adult, TAgeGroups::Child, TAgeGroups::Infant});
  }
  bool read(TExternalPathways& ext, TSeasprayPathways& sp) {
    return form->GetPaths(ext) && form->GetPaths(sp);
  }
  std::string location;
  TExternalPathways external;
  TSeasprayPathways spray;
  HabitRecipe r;
  TfrmMarineEvxExterSpray* form;
};

TEST_F(ExterSprayFormTest, DefaultsReadBackInFormOrder) {
  EXPECT_EQ(form->windowTitle(), "Inhalation and External Pathways");
  // As created: the adult tab alone, every source ticked, spray from the local compartment.
  EXPECT_TRUE(form->pclAdultChildInfa->isTabVisible(0));
  EXPECT_FALSE(form->pclAdultChildInfa->isTabVisible(1));
  EXPECT_FALSE(form->pclAdultChildInfa->isTabVisible(2));
  EXPECT_TRUE(form->Ages[2].ckFishingGamma->isChecked());
  EXPECT_TRUE(form->Ages[1].ckSprayLocal->isChecked());
  EXPECT_FALSE(form->Ages[1].ckSprayRegional->isChecked());
  external[0].Name = "EXTERNAL BETA FROM BEACHES";  // names and ages match whatever their case
  external[0].Age = "adult";
  setUp(true);
  EXPECT_EQ(external[0].Name, "External beta from beaches");
  EXPECT_EQ(external[0].Age, "Adult");
  EXPECT_EQ(form->Box(0, ExterBox::BeachLocal)->text(), "500");
  EXPECT_EQ(form->Box(0, ExterBox::FishingLocal)->text(), "2000");
  TExternalPathways ext;
  TSeasprayPathways sp;
  ASSERT_TRUE(read(ext, sp));
  ASSERT_EQ(ext.size(), 12u);
  const char* order[] = {"External beta from beaches", "External gamma from beaches",
                         "External beta from fishing equipment", "External gamma from fishing equipment"};
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(ext[i].Name, order[i % 4]);
    EXPECT_EQ(ext[i].Age, INGESTION_AGES[i / 4]);
    EXPECT_TRUE(ext[i].UserSelected);
  }
  EXPECT_EQ(ext[2].TimeLocal, 2000);
  EXPECT_EQ(ext[4].TimeLocal, 300);
  EXPECT_EQ(ext[4].TimeRegional, 0);
  ASSERT_EQ(sp.size(), 3u);
  EXPECT_EQ(sp[1], (TSeasprayPathway{"Child", 5600, 300, 100, "Bay local", true, true}));
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(ExterSprayFormTest, HoursOfAYear) {
  setUp(true);
  TExternalPathways ext;
  TSeasprayPathways sp;
  form->Box(1, ExterBox::BeachLocal)->setText("8000");
  form->Box(1, ExterBox::BeachRegional)->setText("784");
  ASSERT_TRUE(read(ext, sp));
  EXPECT_EQ(ext[4].TimeRegional, 784);
  form->pclAdultChildInfa->setCurrentIndex(0);
  form->Box(1, ExterBox::BeachRegional)->setText("785");
  EXPECT_FALSE(form->GetPaths(ext));
  EXPECT_EQ(lastMessage(), "The hours must add up to less than 8784");
  EXPECT_EQ(form->FocusedBox, form->Box(1, ExterBox::BeachRegional));
  EXPECT_EQ(form->pclAdultChildInfa->currentIndex(), 0);  // the tab stays

  // Leaving a box with more hours than a leap year has says nothing; OK refuses them.
  QLineEdit* fishing = form->Box(2, ExterBox::FishingLocal);
  velta::testing::TypeIntoEdit(*fishing, "8785");
  messages.clear();
  form->CheckNumber(2, ExterBox::FishingLocal);
  EXPECT_TRUE(messages.texts().isEmpty());
  EXPECT_EQ(fishing->text(), "8785");
  form->Box(1, ExterBox::BeachRegional)->setText("0");
  EXPECT_FALSE(form->GetPaths(ext));
  EXPECT_EQ(lastMessage(), "The maximum number of hours in a year is 8784.");
  EXPECT_EQ(form->FocusedBox, form->Box(2, ExterBox::FishingLocal));
  EXPECT_EQ(form->pclAdultChildInfa->currentIndex(), 2);
  EXPECT_EQ(ext.size(), 12u);  // a refused read leaves the list as it was
}

TEST_F(ExterSprayFormTest, RefusedDistanceIsRemovedAndRefusedOnOK) {
  setUp(true);
  QLineEdit* distance = form->Box(0, ExterBox::SprayDistance);
  distance->clear();
  form->CheckNumber(0, ExterBox::SprayDistance);
  EXPECT_EQ(distance->text(), "0");
  distance->setText("20000");
  form->CheckNumber(0, ExterBox::SprayDistance);
  EXPECT_EQ(lastMessage(), "Please enter a number less than 1.0E+4");
  EXPECT_TRUE(distance->text().isEmpty());
  TSeasprayPathways sp;
  EXPECT_FALSE(form->GetPaths(sp));
  EXPECT_EQ(lastMessage(), EMPTY_PATH_BOX_TEXT);
  EXPECT_EQ(form->FocusedBox, distance);

  distance->setText("-1e-21");
  ASSERT_TRUE(form->GetPaths(sp));
  EXPECT_EQ(sp[0].InLandDistance, -1e-21);
  form->Box(1, ExterBox::SprayRate)->setText("-1e-19");
  EXPECT_FALSE(form->GetPaths(sp));
  EXPECT_EQ(lastMessage(), "Please enter a number greater than or equal to zero.");
  // Letters are refused on leaving and again on OK with the conversion error; the box keeps them.
  QLineEdit* rate = form->Box(1, ExterBox::SprayRate);
  const std::string refused =
      "Conversion error\n\"abc\" is not a number: Inhalation rate (m3/y) (Child) takes a number from 0 to "
      "100000.";
  velta::testing::TypeIntoEdit(*rate, "abc");
  form->FocusedBox = nullptr;
  messages.clear();
  form->CheckNumber(1, ExterBox::SprayRate);
  EXPECT_EQ(messages.texts(), QStringList{QString::fromStdString(refused)});
  EXPECT_EQ(form->FocusedBox, rate);
  EXPECT_EQ(rate->text(), "abc");
  form->FocusedBox = nullptr;
  form->pclAdultChildInfa->setCurrentIndex(0);
  EXPECT_FALSE(form->GetPaths(sp));
  EXPECT_EQ(lastMessage(), refused);
  EXPECT_EQ(form->FocusedBox, rate);
  EXPECT_EQ(form->pclAdultChildInfa->currentIndex(), 1);
  EXPECT_EQ(rate->text(), "abc");
}

// A box holding letters is answered on every leave, its text changed since the last one or not, with one
// box each time, though each box takes the focus from the form; the box keeps the letters and the focus.
TEST_F(ExterSprayFormTest, LettersAreRefusedOnEveryLeave) {
  setUp(true);
  form->show();
  messages.setModal(true);
  QLineEdit* hours = form->Box(0, ExterBox::BeachLocal);
  const QString refused = QStringLiteral(
      "Conversion error\n\"abc\" is not a number: Time on the beach in the local compartment (hours/y) "
      "(Adult) takes a number from 0 to 8784.");
  velta::testing::TypeAndPress(*hours, QStringLiteral("abc"), Qt::Key_Tab);
  EXPECT_EQ(messages.texts(), QStringList{refused});
  for (const Qt::Key again : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return}) {
    SCOPED_TRACE(again);
    messages.clear();
    ASSERT_EQ(QApplication::focusWidget(), hours);
    QKeyEvent press(QEvent::KeyPress, again, Qt::NoModifier);
    QApplication::sendEvent(hours, &press);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{refused});
    EXPECT_EQ(hours->text(), "abc");
  }
  messages.setModal(false);
  form->hide();
}

TEST_F(ExterSprayFormTest, LocationWithoutLocalCompartment) {
  setUp(true);
  location = "Outer sea";
  form->SetLocation(false);
  form->SetPaths(external, spray);
  EXPECT_TRUE(form->CheckForChanges());
  for (int a = 0; a < 3; ++a) {
    for (ExterBox local : {ExterBox::BeachLocal, ExterBox::FishingLocal}) {
      EXPECT_FALSE(form->Box(a, local)->isEnabled());
      EXPECT_TRUE(form->Box(a, local)->text().isEmpty());
      EXPECT_FALSE(form->DefaultBox(a, local)->isEnabled());
    }
    EXPECT_FALSE(form->Ages[a].ckSprayLocal->isEnabled());
    EXPECT_FALSE(form->Ages[a].ckSprayRegional->isEnabled());
  }
  // The requester's spray pathways still ask for the local compartment; without one the location is the
  // region's.
  TExternalPathways ext;
  TSeasprayPathways sp;
  ASSERT_TRUE(read(ext, sp));
  for (const auto& p : ext) EXPECT_EQ(p.TimeLocal, 0);
  for (auto& p : spray) p.UserSelLocal = false;
  form->SetPaths(external, spray);
  form->CheckForChanges();
  EXPECT_TRUE(form->Ages[0].ckSprayRegional->isChecked());
  ASSERT_TRUE(read(ext, sp));
  for (const auto& p : sp) EXPECT_EQ(p.Location, "Outer sea");
  // A local compartment again gives the hours back.
  location = "Bay local";
  form->SetLocation(true);
  form->SetPaths(external, spray);
  form->CheckForChanges();
  EXPECT_EQ(form->Box(0, ExterBox::FishingLocal)->text(), "2000");
}

TEST_F(ExterSprayFormTest, SourcesNotChosenOrWithoutResultsAreHandedOverNotSelected) {
  setUp(true);
  form->Ages[0].ckBeachBeta->click();
  form->Ages[0].ckBeachGamma->click();
  for (ExterBox box : {ExterBox::BeachLocal, ExterBox::BeachRegional}) {
    EXPECT_FALSE(form->Box(0, box)->isEnabled());
    EXPECT_TRUE(form->Box(0, box)->text().isEmpty());
  }
  EXPECT_FALSE(form->Ages[0].lbBeachTimes->isEnabled());
  TExternalPathways ext;
  TSeasprayPathways sp;
  ASSERT_TRUE(read(ext, sp));
  for (int n = 0; n < 2; ++n)
    EXPECT_EQ(ext[n], (TExternalPathway{EXTERNAL_PATHWAY_NAMES[n], "Adult", 0, -1, false}));
  EXPECT_TRUE(ext[2].UserSelected);
  form->Ages[0].ckBeachGamma->click();  // the hours come back
  EXPECT_EQ(form->Box(0, ExterBox::BeachLocal)->text(), "500");

  // A model run without bed-sediment results, as the requester hands it on.
  form->BeachSedimentsAvailable(false);
  form->UnfilteredAvailable(false);
  form->SetPaths(external, spray);
  EXPECT_TRUE(form->CheckForChanges());
  ASSERT_TRUE(read(ext, sp));
  for (int a = 0; a < 3; ++a)
    for (QCheckBox* box : {form->Ages[a].ckBeachBeta, form->Ages[a].ckFishingGamma, form->Ages[a].ckSpray})
      EXPECT_FALSE(box->isEnabled());
  for (const auto& p : ext) EXPECT_FALSE(p.UserSelected) << p.Age << " " << p.Name;
  for (const auto& p : sp) {
    EXPECT_FALSE(p.UserSelected);
    EXPECT_EQ(p.InhalationRate, -1);
  }
  // Results again: each beta and gamma box gets the tick it had.
  form->SetPaths(external, spray);
  form->Ages[0].ckBeachBeta->setChecked(false);
  form->BeachSedimentsAvailable(false);
  form->BeachSedimentsAvailable(true);
  EXPECT_TRUE(form->BeachEnabled && form->FishingEnabled);
  EXPECT_FALSE(form->Ages[0].ckBeachBeta->isChecked());
  EXPECT_TRUE(form->Ages[0].ckBeachGamma->isChecked());
}

TEST_F(ExterSprayFormTest, DefaultBoxes) {
  setUp(true);
  form->show();
  EXPECT_TRUE(form->DefaultBox(0, ExterBox::BeachLocal)->isChecked());
  EXPECT_TRUE(form->DefaultBox(0, ExterBox::SprayRate)->isChecked());
  EXPECT_EQ(form->DefaultBox(0, ExterBox::SprayDistance), nullptr);
  for (int a = 0; a < 3; ++a) {
    form->Box(a, ExterBox::FishingLocal)->setText("7");
    form->CheckNumber(a, ExterBox::FishingLocal);
    EXPECT_FALSE(form->DefaultBox(a, ExterBox::FishingLocal)->isChecked());
    form->DefaultBox(a, ExterBox::FishingLocal)->click();
    EXPECT_EQ(form->Box(a, ExterBox::FishingLocal)->text(), a == 0 ? "2000" : "0");
    EXPECT_TRUE(form->DefaultBox(a, ExterBox::FishingLocal)->isChecked());
  }
  // A Default box cannot be unticked while its box holds the default.
  form->DefaultBox(1, ExterBox::SprayTime)->click();
  EXPECT_TRUE(form->DefaultBox(1, ExterBox::SprayTime)->isChecked());
  // Typing the default ticks it on leaving.
  form->Box(1, ExterBox::SprayTime)->setText("12");
  form->CheckNumber(1, ExterBox::SprayTime);
  EXPECT_FALSE(form->DefaultBox(1, ExterBox::SprayTime)->isChecked());
  form->Box(1, ExterBox::SprayTime)->setText("300.0");
  form->CheckNumber(1, ExterBox::SprayTime);
  EXPECT_TRUE(form->DefaultBox(1, ExterBox::SprayTime)->isChecked());
  // Without a database rate the Default box leaves the box empty and OK asks for a number.
  form->GetInHalRates = [](const std::string& age) { return age == "Infant" ? -1.0 : inhalationRate(age); };
  form->Box(2, ExterBox::SprayRate)->setText("900");
  form->CheckNumber(2, ExterBox::SprayRate);
  EXPECT_FALSE(form->DefaultBox(2, ExterBox::SprayRate)->isChecked());
  form->DefaultBox(2, ExterBox::SprayRate)->click();
  EXPECT_TRUE(form->Box(2, ExterBox::SprayRate)->text().isEmpty());
  TSeasprayPathways sp;
  EXPECT_FALSE(form->GetPaths(sp));
  EXPECT_EQ(lastMessage(), EMPTY_PATH_BOX_TEXT);
}

TEST_F(ExterSprayFormTest, AgeBoxes) {
  setUp(true);
  EXPECT_EQ(form->AgeButtons(),
            (TSelectedAgeGroups{TAgeGroups::Adult, TAgeGroups::Child, TAgeGroups::Infant}));
  form->ckAge[1]->setChecked(false);
  EXPECT_FALSE(form->pclAdultChildInfa->isTabVisible(1));
  EXPECT_EQ(form->AgeButtons(), (TSelectedAgeGroups{TAgeGroups::Adult, TAgeGroups::Infant}));
  form->SetAgeButtons({TAgeGroups::Adult});  // ticks, unticks none
  EXPECT_TRUE(form->ckAge[2]->isChecked());
  TExternalPathways ext;
  TSeasprayPathways sp;
  ASSERT_TRUE(read(ext, sp));
  EXPECT_EQ(ext.size(), 8u);
  for (const auto& p : ext) EXPECT_NE(p.Age, "Child");
  ASSERT_EQ(sp.size(), 2u);
  EXPECT_EQ(sp[1].Age, "Infant");
  // The spray of an age comes from one compartment or the other.
  form->Ages[2].ckSprayRegional->click();
  EXPECT_FALSE(form->Ages[2].ckSprayLocal->isChecked());
  ASSERT_TRUE(form->GetPaths(sp));
  EXPECT_FALSE(sp[1].UserSelLocal);
  EXPECT_EQ(sp[1].Location, "Outer sea");
  EXPECT_EQ(sp[0].Location, "Bay local");

  // No model run: only the panel, and OK leaves the button maroon.
  location.clear();
  form->SetPaths(external, spray);
  EXPECT_TRUE(form->NoModelShowing());
  EXPECT_TRUE(form->pnlmain->isHidden());
  form->show();
  form->btnOKClick();
  EXPECT_EQ(r.requester->ButtonColour, REQUESTER_PENDING);
}

}  // namespace
}  // namespace velta::marine
