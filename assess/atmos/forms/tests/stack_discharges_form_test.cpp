// The stack discharges form, offscreen on a copy of the bundled database: typed rates, the yearly tabs
// settled on OK, the tabs kept when the stacks or the years change, and accepting the form only when its
// discharges are valid.
#include "stack_discharges_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <functional>

#include "cell_typing.h"
#include "database_fixture.h"
#include "grid_utilities.h"
#include "gui_test_application.h"
#include "indi_assessment.h"

namespace velta::atmos {
namespace {

// One year's tab holding the given discharges.
std::unique_ptr<TTabDataStorage> tab(const TDischarges& discharges) {
  auto t = std::make_unique<TTabDataStorage>(TStringArray{"Cs-137", "H-3", "Sr-90", "I-131"});
  for (const auto& d : discharges) t->AddDischarge(d.Nuclide, d.Discharge);
  return t;
}

TYearStack years(std::initializer_list<TDischarges> byYear) {
  TYearStack stack;
  for (const auto& d : byYear) stack.push_back(tab(d));
  return stack;
}

TEST(StackDischargesRules, TypedRates) {
  const std::string range = "The discharge rate must be between 1.0E-30 and 1.0E+30";
  const auto letters = [](const char* typed) {
    return "\"" + std::string(typed) +
           "\" is not a number: The discharge rate (Bq/y) of Cs-137 takes a number from 1E-30 to 1E30.";
  };
  const struct {
    const char* typed;
    const char* shown;  // a refused text gives way to the 5E+9 Bq/y the cell held
    std::string refusal;
  } rows[] = {
      {"2.5e9", "2.50E+09", ""},
      {"1e-30", "1.00E-30", ""},
      {"1E+30", "1.00E+30", ""},
      {"letters", "5.00E+09", letters("letters")},
      {"", "5.00E+09", letters("")},
      {"0", "5.00E+09", range},
      {"-5", "5.00E+09", range},
      {"1e31", "5.00E+09", range},
      {"1e-31", "5.00E+09", range},
      {"1e400", "5.00E+09", letters("1e400")},  // an overflow reads as no number
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    const RateCellCheck checked = CheckRateCell(row.typed, 5e9, "Cs-137");
    EXPECT_EQ(checked.text, row.shown);
    EXPECT_EQ(checked.refusal, row.refusal);
  }
  EXPECT_EQ(CheckRateCell("-5", std::nullopt, "Cs-137").text, "");  // nothing held: nothing to show
  EXPECT_EQ(CommittedRate("", 5e9), 5e9);                           // nothing readable is never taken as 1
  // A cell still showing the stored rate keeps it exactly; a typed one is read.
  EXPECT_EQ(CommittedRate("1.23E+09", 1.2345e9), 1.2345e9);
  EXPECT_EQ(CommittedRate("1.24E+09", 1.2345e9), 1.24e9);
}

TEST(StackDischargesRules, OkSettlesEveryYearOfAStack) {
  // Cs-137 in year 1; Sr-90 entered only in year 2; H-3 listed but at 0 in every year.
  TStackDischarge stack;
  stack.AddDischarge("Cs-137", 4e9);
  stack.AddDischarge("H-3", 1.0);
  TYearStack tabs = years({{{"Cs-137", 5e9}, {"H-3", 0.0}}, {{"Sr-90", 7e9}}, {}});
  SettleYearlyDischarges(stack, tabs);
  EXPECT_EQ(stack.All(), (TDischarges{{"Cs-137", 1.0}, {"Sr-90", 1.0}}));
  EXPECT_EQ(tabs[0]->propertyDischarges(), (TDischarges{{"Cs-137", 5e9}, {"Sr-90", 0.0}}));
  EXPECT_EQ(tabs[1]->propertyDischarges(), (TDischarges{{"Cs-137", 0.0}, {"Sr-90", 7e9}}));
  EXPECT_EQ(tabs[2]->propertyDischarges(), (TDischarges{{"Cs-137", 0.0}, {"Sr-90", 0.0}}));
}

class StackDischargesFormTest : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override { ui::guiTestApplication(); }
};

TEST_F(StackDischargesFormTest, TabsFollowTheYearsAndTheStacks) {
  const TStringArray nuclides{"Cs-137", "H-3", "Sr-90"};
  TStacks stacks;
  // Five years reduced to three: every stack keeps its former years 3, 4 and 5, with a warning because
  // year 1 held a discharge.
  TYearsStacksDisch held(1);
  held[0] = years({{{"Cs-137", 1}}, {}, {{"Cs-137", 3}}, {{"Cs-137", 4}}, {{"Cs-137", 5}}});
  TYearsStacksDisch recipe(1);
  recipe[0] = years({{}, {}, {}});
  std::string warning = ReconcileDischargeHist(held, recipe, false, {"Stack 1"}, stacks, nuclides);
  ASSERT_EQ(held[0].size(), 3u);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(held[0][y]->propertyDischarges()[0].Discharge, y + 3.0);
  EXPECT_EQ(warning,
            "The years of discharge have been reduced from 5 to 3: the discharges of the first 2 years are "
            "dropped and "
            "year 3 becomes year 1.");
  // Nothing held in the years dropped: no warning. As many stacks and years: the recipe's tabs are taken.
  held[0][0] = tab({});
  recipe[0] = years({{}, {}});
  EXPECT_EQ(ReconcileDischargeHist(held, recipe, false, {"Stack 1"}, stacks, nuclides), "");
  ASSERT_EQ(held[0].size(), 2u);
  EXPECT_EQ(held[0][0]->propertyDischarges()[0].Discharge, 4.0);
  recipe[0] = years({{{"H-3", 9}}, {}});
  EXPECT_EQ(ReconcileDischargeHist(held, recipe, false, {"Stack 1"}, stacks, nuclides), "");
  EXPECT_EQ(held[0][0]->propertyDischarges(), (TDischarges{{"H-3", 9}}));

  // The second of three stacks removed: the tabs of the first and the third are kept, matched by name.
  stacks.Add();
  stacks.SetName(1, "Stack 3");
  TYearsStacksDisch three(3);
  for (int s = 0; s < 3; ++s) three[s] = years({{{"Cs-137", s + 1.0}}});
  TYearsStacksDisch two(2);
  for (auto& s : two) s = years({{}});
  EXPECT_EQ(ReconcileDischargeHist(three, two, false, {"Stack 1", "Stack 2", "Stack 3"}, stacks, nuclides),
            "");
  ASSERT_EQ(three.size(), 2u);
  EXPECT_EQ(three[0][0]->propertyDischarges()[0].Discharge, 1.0);
  EXPECT_EQ(three[1][0]->propertyDischarges()[0].Discharge, 3.0);
}

TEST_F(StackDischargesFormTest, NuclidesDraggedFromTheListOntoTheGridAreAdded) {
  TfrmAtmosStackDischarges form(nullptr, true, false);
  form.SetUpForm();
  const int offered = form.lstNuclides->count();
  ASSERT_GT(offered, 2);
  EXPECT_TRUE(form.lstNuclides->dragEnabled());
  EXPECT_TRUE(form.sgdDischarges->viewport()->acceptDrops());
  form.lstNuclides->item(0)->setSelected(true);
  form.lstNuclides->item(2)->setSelected(true);
  const std::string first = form.lstNuclides->item(0)->text().toStdString();
  const std::string third = form.lstNuclides->item(2)->text().toStdString();

  // Only the nuclide list's items are taken: a drag from the stack tabs, or from nowhere, adds nothing.
  for (const QObject* source :
       {static_cast<const QObject*>(form.tabStacks), static_cast<const QObject*>(nullptr)}) {
    EXPECT_FALSE(form.sgdDischargesDragOver(source));
    form.sgdDischargesDragDrop(source);
    EXPECT_TRUE(form.ShownNuclides().empty());
  }
  EXPECT_TRUE(form.sgdDischargesDragOver(form.lstNuclides));
  form.sgdDischargesDragDrop(form.lstNuclides);
  EXPECT_EQ(form.ShownNuclides(), (TStringArray{first, third}));
  EXPECT_EQ(form.lstNuclides->count(), offered - 2);
  EXPECT_EQ(form.Stacks.GetDischargeObject(0).Count(), 2);
}

TEST_F(StackDischargesFormTest, ConstantDischargesOneTabTypedRatesAndRemoving) {
  TfrmAtmosStackDischarges form(nullptr, true, false);
  form.Stacks.Add();
  form.Stacks.SetName(1, "Stack 2");
  form.SetUpForm();
  ASSERT_EQ(form.tabYears->count(), 1);
  EXPECT_EQ(form.tabYears->tabText(0), "Continuous");
  EXPECT_TRUE(form.btnYearMatch->isHidden());
  EXPECT_FALSE(form.btnOtherStacks->isHidden());
  ASSERT_EQ(form.tabStacks->count(), 2);
  const int offered = form.lstNuclides->count();
  ASSERT_GT(offered, 2);

  // Two nuclides added from the list: the grid shows them with a rate, the list no longer offers them.
  form.lstNuclides->item(0)->setSelected(true);
  form.lstNuclides->item(1)->setSelected(true);
  const std::string first = form.lstNuclides->item(0)->text().toStdString();
  form.cmdAddClick();
  ASSERT_EQ(form.ShownNuclides().size(), 2u);
  EXPECT_EQ(form.ShownNuclides()[0], first);
  EXPECT_EQ(form.sgdDischarges->rowCount(), 4);  // header, two nuclides, one empty row
  EXPECT_EQ(form.lstNuclides->count(), offered - 2);

  // Letters typed as a rate give way to the rate held when another cell is selected; a typed rate is
  // committed on OK.
  form.sgdDischarges->setCurrentCell(1, 1);
  setCellText(*form.sgdDischarges, 1, 1, "letters");
  setCellText(*form.sgdDischarges, 2, 1, "3.5E+08");
  form.sgdDischarges->setCurrentCell(2, 1);
  EXPECT_EQ(cellText(*form.sgdDischarges, 1, 1), "1.00E+00");
  form.btnOKClick();
  const TStackDischarge& stack = form.Stacks.GetDischargeObject(0);
  EXPECT_EQ(stack.GetDischargeRate(0), 1.0);
  EXPECT_EQ(stack.GetDischargeRate(1), 3.5e8);

  // Releasing the mouse on a row's "Remove" where it was pressed removes that nuclide.
  form.MDownX = 2, form.MDownY = 1;
  form.RemoveCellReleased(1, 2);
  EXPECT_EQ(form.Stacks.GetDischargeObject(0).Count(), 1);
  EXPECT_EQ(form.lstNuclides->count(), offered - 1);
  form.MDownX = 1;  // pressed in another cell: nothing happens
  form.RemoveCellReleased(1, 2);
  EXPECT_EQ(form.Stacks.GetDischargeObject(0).Count(), 1);

  // The collective form offers no copying to other stacks.
  TfrmAtmosStackDischarges collective(nullptr, false, false);
  collective.SetUpForm();
  EXPECT_TRUE(collective.btnOtherStacks->isHidden());
}

// A message box takes the focus from the grid while it is open, and leaving the grid checks the rate
// cells again: one negative rate still gives one box.
class FocusTakingMessages : public ui::RecordingUserMessages {
 public:
  std::function<void()> whileOpen;
  ui::DialogResult messageDlg(const QString& text, ui::DialogType type, ui::DialogButtons buttons) override {
    if (whileOpen) whileOpen();
    return RecordingUserMessages::messageDlg(text, type, buttons);
  }
};

// However the typing ends - Enter, another cell, leaving the grid, OK - a rate out of range is refused
// once, and the cell and the stack keep the rate held before.
TEST_F(StackDischargesFormTest, ARateOutOfRangeIsRefusedOnceAndTheRateHeldStays) {
  const struct {
    const char* name;
    const char* typed;
    std::function<void(TfrmAtmosStackDischarges&)> end;
  } cases[] = {
      {"Enter", "-5", [](TfrmAtmosStackDischarges&) {}},
      {"another cell", "0", [](TfrmAtmosStackDischarges& f) { f.sgdDischarges->setCurrentCell(2, 1); }},
      {"leaving the grid", "1e31", [](TfrmAtmosStackDischarges& f) { f.sgdDischargesOnExit(); }},
      {"OK", "-5", [](TfrmAtmosStackDischarges& f) { f.btnOKClick(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmAtmosStackDischarges form(nullptr, true, false);
    form.SetUpForm();
    form.lstNuclides->findItems("Cs-137", Qt::MatchExactly)[0]->setSelected(true);
    form.lstNuclides->findItems("H-3", Qt::MatchExactly)[0]->setSelected(true);
    form.cmdAddClick();
    ASSERT_EQ(form.ShownNuclides(), (TStringArray{"Cs-137", "H-3"}));
    form.Stacks.GetDischargeObject(0).SetDischargeRate(0, 2e9);
    form.UpdateDischarges();
    form.show();
    // A box takes the focus from the grid while it is open, and leaving the grid checks the cells again.
    FocusTakingMessages boxes;
    boxes.whileOpen = [&form] { form.sgdDischargesOnExit(); };
    const ui::ScopedUserMessages scoped(boxes);
    const bool enter = std::string(c.name) == "Enter";
    if (enter) {
      ASSERT_TRUE(velta::testing::TypeIntoCell(*form.sgdDischarges, 1, 1, c.typed, Qt::Key_Return));
    } else {
      form.sgdDischarges->setCurrentCell(1, 1);
      setCellText(*form.sgdDischarges, 1, 1, c.typed);
    }
    c.end(form);
    EXPECT_EQ(boxes.texts(), QStringList{"The discharge rate must be between 1.0E-30 and 1.0E+30"});
    EXPECT_EQ(cellText(*form.sgdDischarges, 1, 1), "2.00E+09");
    // Nothing more is said on the way out, and the stack keeps its rate.
    form.sgdDischargesOnExit();
    form.btnOKClick();
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(form.Stacks.GetDischargeObject(0).GetDischargeRate(0), 2e9);
    form.hide();
  }
}

// Each rate out of range is refused in its own box, once: the boxes take the focus from the grid and
// leaving the grid checks the cells again.
TEST_F(StackDischargesFormTest, EachRateOutOfRangeIsRefusedOnce) {
  TfrmAtmosStackDischarges form(nullptr, true, false);
  form.SetUpForm();
  form.lstNuclides->findItems("Cs-137", Qt::MatchExactly)[0]->setSelected(true);
  form.lstNuclides->findItems("H-3", Qt::MatchExactly)[0]->setSelected(true);
  form.cmdAddClick();
  FocusTakingMessages boxes;
  boxes.whileOpen = [&form] { form.sgdDischargesOnExit(); };
  const ui::ScopedUserMessages scoped(boxes);
  setCellText(*form.sgdDischarges, 1, 1, "0");
  setCellText(*form.sgdDischarges, 2, 1, "1e31");
  form.sgdDischargesOnExit();
  const QString range = QString::fromLatin1(RATE_RANGE_MESSAGE);
  EXPECT_EQ(boxes.texts(), (QStringList{range, range}));
}

// A left click on a tab, as the tab bar receives it.
void clickTab(QTabBar& tabs, int index) {
  const QPoint at = tabs.tabRect(index).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, tabs.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&tabs, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, tabs.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&tabs, &release);
}

// A rate still being typed when another stack or year is chosen: a refused one is said before anything
// else is shown and the form stays on the stack and year whose rate was refused, which keep the rate they
// held; choosing again then goes there. A rate taken goes with the stack and year left.
TEST_F(StackDischargesFormTest, ARefusedRateKeepsTheFormOnItsStackAndYear) {
  const auto stackClicked = [](TfrmAtmosStackDischarges& f) { clickTab(*f.tabStacks, 1); };
  const auto yearClicked = [](TfrmAtmosStackDischarges& f) { clickTab(*f.tabYears, 1); };
  const auto stackByKeys = [](TfrmAtmosStackDischarges& f) { f.tabStacks->setCurrentIndex(1); };
  const auto yearByKeys = [](TfrmAtmosStackDischarges& f) { f.tabYears->setCurrentIndex(1); };
  const struct {
    const char* name;
    const char* typed;
    std::function<void(TfrmAtmosStackDischarges&)> choose;
    bool stack;  // the stack tabs are chosen from; otherwise the year tabs
    bool refused;
  } cases[] = {
      {"stack tab clicked", "-5", stackClicked, true, true},
      {"year tab clicked", "1e31", yearClicked, false, true},
      {"stack chosen by the keys", "0", stackByKeys, true, true},
      {"year chosen by the keys", "-5", yearByKeys, false, true},
      {"a rate taken, stack tab clicked", "3e9", stackClicked, true, false},
      {"a rate taken, year tab clicked", "3e9", yearClicked, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TfrmAtmosStackDischarges form(nullptr, true, true);
    form.setYearsOfDischarge(2);
    form.Stacks.Add();
    form.Stacks.SetName(1, "Stack 2");
    form.SetUpForm();
    form.lstNuclides->findItems("Cs-137", Qt::MatchExactly)[0]->setSelected(true);
    form.lstNuclides->findItems("H-3", Qt::MatchExactly)[0]->setSelected(true);
    form.cmdAddClick();
    form.DischHistory[0][0]->ChangeDischargeRate("Cs-137", 2e9);
    form.UpdateDischarges();
    form.show();
    QTabBar& chosen = c.stack ? *form.tabStacks : *form.tabYears;
    const auto heldRate = [&form] {
      for (const TDischarge& d : form.DischHistory[0][0]->propertyDischarges())
        if (d.Nuclide == "Cs-137") return d.Discharge;
      return -1.0;
    };
    // What shows while the box is open; the box takes the focus from the grid meanwhile.
    FocusTakingMessages boxes;
    std::vector<std::pair<int, TStringArray>> shownAtBox;
    boxes.whileOpen = [&] {
      shownAtBox.emplace_back(chosen.currentIndex(), form.ShownNuclides());
      form.sgdDischargesOnExit();
    };
    const ui::ScopedUserMessages scoped(boxes);
    ASSERT_NE(velta::testing::TypeWithoutLeaving(*form.sgdDischarges, 1, 1, c.typed), nullptr);
    c.choose(form);
    if (!c.refused) {
      EXPECT_TRUE(boxes.texts().isEmpty());
      EXPECT_EQ(chosen.currentIndex(), 1);
      EXPECT_EQ(heldRate(), 3e9);
      form.hide();
      continue;
    }
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromLatin1(RATE_RANGE_MESSAGE)});
    EXPECT_EQ(shownAtBox, (std::vector<std::pair<int, TStringArray>>{{0, {"Cs-137", "H-3"}}}));
    EXPECT_EQ(form.CurrentStack(), 0);
    EXPECT_EQ(form.CurrentYear(), 0);
    EXPECT_EQ(cellText(*form.sgdDischarges, 1, 1), "2.00E+09");
    EXPECT_EQ(heldRate(), 2e9);
    // Nothing is refused any more: choosing again goes there.
    c.choose(form);
    EXPECT_EQ(chosen.currentIndex(), 1);
    EXPECT_TRUE(form.ShownNuclides().empty());
    EXPECT_EQ(boxes.texts().size(), 1);
    form.hide();
  }
}

TEST_F(StackDischargesFormTest, YearlyRatesKeptPerTabAndSettledOnOk) {
  TfrmAtmosStackDischarges form(nullptr, true, true);
  form.setYearsOfDischarge(3);
  form.SetUpForm();
  ASSERT_EQ(form.tabYears->count(), 3);
  EXPECT_EQ(form.tabYears->tabText(2), "Year 3");
  EXPECT_FALSE(form.btnYearMatch->isHidden());
  ASSERT_EQ(form.DischHistory.size(), 1u);
  ASSERT_EQ(form.DischHistory[0].size(), 3u);

  // Cs-137 in year 1; H-3 entered in year 2 only, at a typed rate kept when another year is shown.
  const auto add = [&](const char* name) {
    const auto items = form.lstNuclides->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    form.lstNuclides->clearSelection();
    items[0]->setSelected(true);
    form.cmdAddClick();
  };
  add("Cs-137");
  form.tabYears->setCurrentIndex(1);
  EXPECT_TRUE(form.ShownNuclides().empty());  // each year has its own nuclides
  add("H-3");
  setCellText(*form.sgdDischarges, 1, 1, "6.0E+10");
  form.tabYears->setCurrentIndex(0);
  EXPECT_EQ(form.ShownNuclides(), (TStringArray{"Cs-137"}));
  form.tabYears->setCurrentIndex(1);
  EXPECT_EQ(cellText(*form.sgdDischarges, 1, 1), "6.00E+10");

  form.btnOKClick();
  const TStackDischarge& stack = form.Stacks.GetDischargeObject(0);
  EXPECT_EQ(stack.All(), (TDischarges{{"Cs-137", 1.0}, {"H-3", 1.0}}));
  TYearsStacksDisch value;
  form.GetDischargeHist(value);
  ASSERT_EQ(value.size(), 1u);
  ASSERT_EQ(value[0].size(), 3u);
  EXPECT_EQ(value[0][1]->propertyDischarges(), (TDischarges{{"Cs-137", 0.0}, {"H-3", 6e10}}));
  EXPECT_EQ(value[0][2]->propertyDischarges(), (TDischarges{{"Cs-137", 0.0}, {"H-3", 0.0}}));

  // A nuclide the OK left at 0 in year 3 is offered there again and takes a rate when added.
  form.tabYears->setCurrentIndex(2);
  EXPECT_TRUE(form.ShownNuclides().empty());
  add("H-3");
  EXPECT_EQ(form.ShownNuclides(), (TStringArray{"H-3"}));
  EXPECT_TRUE(form.DischHistory[0][2]->IsDischarged("H-3"));

  // "Copy to all years" gives every year the shown year's discharges.
  form.tabYears->setCurrentIndex(1);
  form.btnYearMatchClick();
  EXPECT_EQ(form.DischHistory[0][0]->propertyDischarges(), (TDischarges{{"Cs-137", 0.0}, {"H-3", 6e10}}));
}

TEST_F(StackDischargesFormTest, CopyingToOtherStacks) {
  TfrmAtmosStackDischarges form(nullptr, true, true);
  form.setYearsOfDischarge(2);
  form.Stacks.Add();
  form.Stacks.SetName(1, "Stack 2");
  form.Stacks.Add();
  form.Stacks.SetName(2, "Stack 3");
  form.SetUpForm();
  form.lstNuclides->findItems("Cs-137", Qt::MatchExactly)[0]->setSelected(true);
  form.cmdAddClick();
  setCellText(*form.sgdDischarges, 1, 1, "2.0E+09");
  // A stack tab dropped on another: that stack gets the discharges and the shown year's tab.
  form.tabStacksDragDrop(1);
  EXPECT_TRUE(form.Stacks.GetDischargeObject(1).IsDischarged("Cs-137"));
  EXPECT_EQ(form.DischHistory[1][0]->propertyDischarges(), (TDischarges{{"Cs-137", 2e9}}));
  EXPECT_EQ(form.DischHistory[2][0]->propertyNumDischarges(), 0);
  // "Copy to all stacks": every year of every other stack.
  form.tabYears->setCurrentIndex(1);
  form.lstNuclides->findItems("H-3", Qt::MatchExactly)[0]->setSelected(true);
  form.cmdAddClick();
  form.btnStackMatchClick();
  for (int s = 1; s < 3; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(form.DischHistory[s][0]->propertyDischarges(), (TDischarges{{"Cs-137", 2e9}}));
    EXPECT_TRUE(form.DischHistory[s][1]->IsDischarged("H-3"));
    EXPECT_EQ(form.Stacks.GetDischargeObject(s).Count(), 2);
  }
}

// A typed rate shows in the rate format but is kept as typed; a year showing a rounded rate alike keeps
// its own.
TEST_F(StackDischargesFormTest, TypedRateStoredAsTypedNotAsShown) {
  TfrmAtmosStackDischarges constant(nullptr, true, false);
  constant.SetUpForm();
  constant.lstNuclides->findItems("Cs-137", Qt::MatchExactly)[0]->setSelected(true);
  constant.cmdAddClick();
  constant.sgdDischarges->setCurrentCell(1, 1);
  setCellText(*constant.sgdDischarges, 1, 1, "1.2345E+09");
  constant.sgdDischargesKeyEnter();
  EXPECT_EQ(cellText(*constant.sgdDischarges, 1, 1), "1.23E+09");
  constant.sgdDischargesOnExit();
  constant.btnOKClick();
  EXPECT_EQ(constant.Stacks.GetDischargeObject(0).GetDischargeRate(0), 1.2345e9);

  TfrmAtmosStackDischarges variable(nullptr, true, true);
  variable.setYearsOfDischarge(2);
  variable.SetUpForm();
  for (int year : {0, 1}) {
    variable.tabYears->setCurrentIndex(year);
    variable.lstNuclides->findItems("Cs-137", Qt::MatchExactly)[0]->setSelected(true);
    variable.cmdAddClick();
    setCellText(*variable.sgdDischarges, 1, 1, year == 0 ? "1.2345E+09" : "1.23E+09");
    variable.FormatRateCells();
  }
  variable.tabYears->setCurrentIndex(0);
  variable.btnOKClick();
  EXPECT_EQ(variable.DischHistory[0][0]->propertyDischarges(), (TDischarges{{"Cs-137", 1.2345e9}}));
  EXPECT_EQ(variable.DischHistory[0][1]->propertyDischarges(), (TDischarges{{"Cs-137", 1.23e9}}));
}

TEST_F(StackDischargesFormTest, InvalidDischargesLeaveTheRecipeAsItWas) {
  TAtmosIndiAssessment recipe(41);
  recipe.recipeStacks.GetDischargeObject(0).AddDischarge("Cs-137", 1.0);
  recipe.VariableStackDis[0][0]->AddDischarge("Cs-137", 2e9);
  TStacks formStacks(41);
  TStacks::Copy(recipe.recipeStacks, formStacks);
  formStacks.Add();  // a stack that discharges nothing
  formStacks.SetName(1, "Stack 2");
  TYearsStacksDisch formTabs(2);
  for (auto& s : formTabs) s = years({{}});
  EXPECT_FALSE(AcceptStackDischarges(recipe, formStacks, formTabs));
  EXPECT_EQ(messages.texts().back(), "No nuclides have been discharged from Stack 2.");
  EXPECT_EQ(recipe.recipeStacks.Count(), 1);
  EXPECT_EQ(recipe.VariableStackDis[0][0]->propertyDischarges(), (TDischarges{{"Cs-137", 2e9}}));

  formStacks.GetDischargeObject(1).AddDischarge("H-3", 1.0);
  formTabs[1] = years({{{"H-3", 5e9}}});
  ASSERT_TRUE(AcceptStackDischarges(recipe, formStacks, formTabs));
  EXPECT_EQ(recipe.recipeStacks.Count(), 2);
  ASSERT_EQ(recipe.VariableStackDis.size(), 2u);
  EXPECT_EQ(recipe.VariableStackDis[1][0]->propertyDischarges(), (TDischarges{{"H-3", 5e9}}));
}

// A requester sets the form up before it is first shown (yearly tabs, a re-opened assessment): the
// columns still share the grid's width once it is on screen, so nuclide and rate can be read.
TEST_F(StackDischargesFormTest, ColumnsFillTheGridWhenSetUpBeforeShown) {
  for (const bool variable : {false, true}) {
    SCOPED_TRACE(variable ? "variable" : "constant");
    TfrmAtmosStackDischarges form(nullptr, true, variable);
    form.SetUpForm();
    form.show();
    QApplication::processEvents();
    const int width = form.sgdDischarges->viewport()->width();
    ASSERT_GT(width, 300);
    int total = 0;
    for (int c = 0; c < form.sgdDischarges->columnCount(); ++c) {
      EXPECT_GE(form.sgdDischarges->columnWidth(c), 60) << c;
      total += form.sgdDischarges->columnWidth(c);
    }
    EXPECT_LE(total, width);
    EXPECT_GE(total, width - 60);
  }
}

// The rate heading "Discharge rate (Bq/y)" is shown whole, at the form's own size and on a narrow grid.
TEST_F(StackDischargesFormTest, RateColumnFitsItsHeading) {
  TfrmAtmosStackDischarges form(nullptr, true, true);
  form.SetUpForm();
  form.show();
  for (const int formWidth : {640, 480}) {
    SCOPED_TRACE(formWidth);
    form.resize(formWidth, 420);
    QApplication::processEvents();
    QTableWidget& grid = *form.sgdDischarges;
    constexpr int RATE = 1, REMOVE = 2;  // the grid's rate and Remove columns
    const QModelIndex heading = grid.model()->index(0, RATE);
    ASSERT_EQ(heading.data().toString(), "Discharge rate (Bq/y)");
    EXPECT_GE(grid.columnWidth(RATE), grid.sizeHintForIndex(heading).width());
    EXPECT_GE(grid.columnWidth(REMOVE), 40);
  }
}

}  // namespace
}  // namespace velta::atmos
