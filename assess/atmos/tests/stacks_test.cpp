// Stack locations and discharges, and the choice of supporting runs (on a copy of the bundled database).
#include <gtest/gtest.h>

#include "database_fixture.h"
#include "stacks.h"

namespace velta::atmos {
namespace {

using db::testing::OpenDatabaseTest;
using ui::DialogResult;

// The fixture runs each test on a copy of the bundled database and supplies messages, which
// records each dialog text shown and answers questions from the results given to scriptAnswers.
class StacksTest : public OpenDatabaseTest {
 protected:
  // Gives an empty string when nothing has been shown, so a comparison fails with a readable value
  // instead of reading past the end of an empty list.
  std::string lastMessage() const {
    return messages.texts().isEmpty() ? std::string() : messages.texts().back().toStdString();
  }
};

// A default set starts with one stack at the reference point. GetModelID gives 0 for a type with
// no run chosen and -2 for a name not in the list. A met ID of -1 counts as a valid choice in a
// new set.
TEST_F(StacksTest, NewSetHasTheReferenceStackAndTheEndPointsModelTypes) {
  TStacks stacks;
  ASSERT_EQ(stacks.Count(), 1);
  EXPECT_EQ(stacks.GetName(0), "Stack 1");
  EXPECT_EQ(stacks.GetDistance(0), 0);
  ASSERT_GE(stacks.Modelcount(), 4);
  EXPECT_EQ(stacks.GetModelTypeName(0), "Virev model");  // the required type first
  EXPECT_EQ(stacks.GetModelID("Virev model"), 0);
  EXPECT_EQ(stacks.GetModelID("Pelago model"), -2);
  EXPECT_EQ(stacks.MetID(), -1);
  EXPECT_TRUE(stacks.MetFileIsValid());
  // Model type indexes are checked: one past the last throws instead of reading past the list.
  EXPECT_THROW(stacks.GetModelTypeName(stacks.Modelcount()), std::out_of_range);

  // Constructed with an argument, the set also offers the variable Agrimo model type.
  TStacks variable(42);
  bool hasVariableFoodChain = false;
  for (int i = 0; i < variable.Modelcount(); ++i)
    hasVariableFoodChain |= variable.GetModelTypeName(i) == "Variable Agrimo model";
  EXPECT_TRUE(hasVariableFoodChain);
}

TEST_F(StacksTest, CapacityIndexesNamesAndDuplicates) {
  TStacks stacks;
  // Add stops growing the list at 64 stacks without throwing, so the six extra calls are ignored,
  // and index 64 is the first out of range.
  for (int i = 0; i < 70; ++i) stacks.Add();
  EXPECT_EQ(stacks.Count(), 64);
  EXPECT_THROW(stacks.GetDischargeObject(64), std::out_of_range);
  try {
    // TStacks names the bad index in its message, unlike TStackDischarge below.
    stacks.GetDistance(64);
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Index out of bounds (64).");
  }
  // Clear empties the list fully, unlike a new set, which starts with one stack.
  stacks.Clear();
  EXPECT_EQ(stacks.Count(), 0);

  // Three stacks at the same distance of 250, differing only in name and in one discharge named
  // after each, so Duplicated finds a repeated location.
  for (const char* name : {"A", "B", "C"}) {
    stacks.Add();
    stacks.SetName(stacks.Count() - 1, name);
    stacks.SetDistance(stacks.Count() - 1, 250);
    stacks.GetDischargeObject(stacks.Count() - 1).AddDischarge(name, 1);
  }
  try {
    // A name already used by another stack throws invalid_argument naming the index, and the stack
    // keeps its old name.
    stacks.SetName(2, "A");
    ADD_FAILURE() << "no exception";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Name already exists (2).");
  }
  EXPECT_EQ(stacks.GetName(2), "C");
  // LocationExists trims the name it is given but compares case-sensitively.
  EXPECT_TRUE(stacks.LocationExists(" B "));
  EXPECT_FALSE(stacks.LocationExists("b"));
  EXPECT_TRUE(stacks.Duplicated());

  // The first question (B against A) is answered OK, so B and its discharges go. The second
  // question (C) is answered Cancel, which stops the pass and makes it return false with C kept.
  messages.scriptAnswers({DialogResult::Ok, DialogResult::Cancel});
  EXPECT_FALSE(stacks.RemoveDuplicates());
  ASSERT_EQ(stacks.Count(), 2);
  EXPECT_EQ(messages.texts()[0].toStdString(),
            "B is a duplicate of A. B will be removed (click Cancel to edit manually).");
  EXPECT_EQ(stacks.GetDischargeObject(1).GetNuclide(0), "C");  // B's discharges went with it
  // With the scripted answers used up, the next pass removes C and returns true.
  EXPECT_TRUE(stacks.RemoveDuplicates());
  EXPECT_EQ(stacks.Count(), 1);
  EXPECT_EQ(stacks.GetName(0), "A");
  EXPECT_TRUE(stacks.LimitLocations(701));
  EXPECT_FALSE(stacks.LimitLocations(700));
}

TEST_F(StacksTest, DischargesAreTrimmedSortedAndKeepTheirFirstRate) {
  TStackDischarge d;
  // Names are trimmed and kept sorted, giving Co-60, H-3, I-131. A second Co-60 adds nothing and
  // keeps the first rate of 5, not 9.
  for (const char* n : {"I-131", " Co-60 ", "H-3"}) d.AddDischarge(n, 5);
  d.AddDischarge("Co-60", 9);
  ASSERT_EQ(d.Count(), 3);
  EXPECT_EQ(d.GetNuclide(0), "Co-60");
  EXPECT_EQ(d.GetNuclide(1), "H-3");
  EXPECT_EQ(d.GetNuclide(2), "I-131");
  EXPECT_EQ(d.GetDischargeRate(0), 5);
  // Both bad calls are ignored without throwing: a negative rate, and index 9 of a three-entry
  // list.
  d.SetDischargeRate(0, -1);  // refused silently
  d.SetDischargeRate(9, 1);
  EXPECT_EQ(d.GetDischargeRate(0), 5);
  try {
    d.GetNuclide(3);
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Index out of bounds.");
  }

  TStackDischarge other;
  other.AddDischarge("H-3", 7);
  // Only H-3 is already in other, so one question is asked. Cancel keeps its rate of 7, and the
  // second scripted answer is never used.
  messages.scriptAnswers({DialogResult::Cancel, DialogResult::Ok});
  TStackDischarge::CopyAllDischarges(d, other);  // H-3 asked once (Cancel), the others added
  EXPECT_EQ(other.GetDischargeRate(1), 7);
  EXPECT_EQ(other.Count(), 3);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_EQ(messages.texts()[0].toStdString(),
            "H-3 is already discharged with a rate of 7.00E+00 Bq/y. Replace with a discharge rate of "
            "5.00E+00 Bq/y?");
  // CopyDischarge copies entry 1 of d (H-3 at 5) into other, replacing the 7.
  TStackDischarge::CopyDischarge(d, other, 1);
  EXPECT_EQ(other.GetDischargeRate(1), 5);
}

// DischargesValid stops at the first failing check and shows its message. Rates from 1.0E-30 to
// 1.0E+30 inclusive pass, and a stack with no nuclides fails.
TEST_F(StacksTest, DischargeValidationChecksEachStackInTurn) {
  TStacks stacks;
  stacks.Add();
  stacks.SetName(1, "Stack 2");
  stacks.GetDischargeObject(0).AddDischarge("Cs-137", 2e30);
  EXPECT_FALSE(stacks.DischargesValid(true));
  EXPECT_EQ(lastMessage(), "Discharge rate for Cs-137 (Stack 1) must be between 1.0E-30 and 1.0E+30.");
  stacks.GetDischargeObject(0).SetDischargeRate(0, 1e9);
  EXPECT_FALSE(stacks.DischargesValid(true));
  EXPECT_EQ(lastMessage(), "No nuclides have been discharged from Stack 2.");
  stacks.GetDischargeObject(1).AddDischarge("H-3", 1e-30);
  EXPECT_TRUE(stacks.DischargesValid(true));
  EXPECT_EQ(stacks.GetDischargedNuclides(), (TStringArray{"Cs-137", "H-3"}));
}

TEST_F(StacksTest, ChoosingARunThatDropsADischargedNuclide) {
  // The plume run holds both test nuclides and the food run only Tt-137, so choosing the food run
  // leaves Tt-60 discharged but unsupported.
  const int cs = testNuclide("Tt-137"), co = testNuclide("Tt-60");
  const int plume = makeRun("plume", 2);
  addRunNuclide(plume, cs, 1, 3e9);
  addRunNuclide(plume, co, 1, 4e9);
  const int food = makeRun("food", 3);
  addRunNuclide(food, cs, 1, 1);

  TStacks stacks;
  int removedCalls = 0;
  stacks.onDischargesRemoved = [&] { ++removedCalls; };
  stacks.SetModelID("Virev model", plume);
  // With only the plume run chosen, the allowable nuclides and their quantities are the plume
  // run's own.
  EXPECT_EQ(stacks.GetAllowableNuclides(), (TStringArray{"Tt-137", "Tt-60"}));
  EXPECT_EQ(stacks.GetModelNucQuants("Tt-60"), 4e9);
  stacks.GetDischargeObject(0).AddDischarge("Tt-137", 1);
  stacks.GetDischargeObject(0).AddDischarge("Tt-60", 1);
  EXPECT_TRUE(stacks.GetUnusedNuclides().empty());

  // Cancel refuses the food run: its model ID stays 0, both discharges stay, and
  // onDischargesRemoved is not called.
  messages.scriptAnswers({DialogResult::Cancel});
  stacks.SetModelID("Agrimo model", food);
  EXPECT_EQ(lastMessage(),
            "Nuclides [Tt-60] have discharges associated with them but are no longer compatible with the "
            "models selected so will be deleted.");
  EXPECT_EQ(stacks.GetModelID("Agrimo model"), 0);
  EXPECT_EQ(stacks.GetDischargeObject(0).Count(), 2);
  EXPECT_EQ(removedCalls, 0);

  // Answered OK this time, the run is taken, Tt-60's discharge is deleted and the callback fires
  // once.
  stacks.SetModelID("Agrimo model", food);  // OK
  EXPECT_EQ(stacks.GetModelID("Agrimo model"), food);
  EXPECT_FALSE(stacks.GetDischargeObject(0).IsDischarged("Tt-60"));
  EXPECT_EQ(removedCalls, 1);
  EXPECT_TRUE(stacks.IsNuclideInModel("Tt-137"));
  EXPECT_FALSE(stacks.IsNuclideInModel("Tt-60"));

  TStacks onlyPlume;
  onlyPlume.SetModelID("Virev model", plume);
  EXPECT_TRUE(onlyPlume.GetTimes().empty());  // the plume run has no output times
}

// Cancel makes RemoveNuclide return false and leaves both stacks' discharges. With the script used
// up, the second call removes Cs-137 from both stacks, one message per call.
TEST_F(StacksTest, RemovingANuclideWarnsOnce) {
  TStacks stacks;
  stacks.Add();
  stacks.SetName(1, "Stack 2");
  stacks.GetDischargeObject(0).AddDischarge("Cs-137", 1);
  stacks.GetDischargeObject(1).AddDischarge("Cs-137", 1);
  messages.scriptAnswers({DialogResult::Cancel});
  EXPECT_FALSE(stacks.RemoveNuclide("Cs-137", true));
  EXPECT_TRUE(stacks.GetDischargeObject(1).IsDischarged("Cs-137"));
  EXPECT_TRUE(stacks.RemoveNuclide("Cs-137", true));
  EXPECT_EQ(messages.texts().size(), 2);
  EXPECT_EQ(lastMessage(), "Removing Cs-137 will remove all discharges associated with it.");
  EXPECT_TRUE(stacks.GetDischargedNuclides().empty());
}

TEST_F(StacksTest, CopyKeepsTheSourcesMetFileChoice) {
  TStacks from;
  from.GetDischargeObject(0).AddDischarge("H-3", 2);
  from.SetHeight(0, 30);
  from.SetSite("No such site");
  from.SetMetID(77);  // no such file: the copy's site change would drop it
  TStacks to;
  to.Add();
  // Copy replaces the target's two stacks with the source's one. It takes the source's height,
  // discharges, site and met ID, even an ID the site does not offer.
  TStacks::Copy(from, to);
  ASSERT_EQ(to.Count(), 1);
  EXPECT_EQ(to.GetHeight(0), 30);
  EXPECT_EQ(to.GetDischargeObject(0).GetDischargeRate(0), 2);
  EXPECT_EQ(to.Site(), "No such site");
  EXPECT_EQ(to.MetID(), 77);
  EXPECT_TRUE(to.MetFileIsValid());

  to.SetSite("Elsewhere");  // a chosen file not offered for the site is dropped
  EXPECT_EQ(to.MetID(), -1);
  EXPECT_FALSE(to.MetFileIsValid());
}

}  // namespace
}  // namespace velta::atmos
