// The inputs of a marine compartment run: picking a site, the unset marker and range prompt, and the
// discharged nuclides with their chains and element rows (on a copy of the bundled database).
#include <gtest/gtest.h>

#include "database_fixture.h"
#include "pelago_model_data.h"
#include "pelago_nuclides.h"

namespace velta::marine {
namespace {

using db::testing::OpenDatabaseTest;

class PelagoModelTest : public OpenDatabaseTest {
 protected:
  std::string lastMessage() const {
    return messages.texts().isEmpty() ? std::string() : messages.texts().back().toStdString();
  }
};

TEST_F(PelagoModelTest, PickingASiteLoadsDefaultsAndResetsUserValues) {
  TPelagoModelData data;
  EXPECT_THROW(data.LocalCompsRegCompNumber(), std::runtime_error);
  data.SetSiteName("Example Coastal Site");
  EXPECT_EQ(data.SiteID(), 2);
  EXPECT_EQ(data.ModelID(), 1);
  EXPECT_EQ(data.LocalCompsRegCompNumber(), 2);  // the Irish Sea
  ASSERT_EQ(data.RegionalCompartments.size(), 6u);
  EXPECT_EQ(data.LocalCompartment.Volume, UNSET);
  EXPECT_EQ(data.LocalCompartment.Name, "Example Coastal Site (local compartment)");
  EXPECT_TRUE(data.LocalCompartment.OutputCompartment);
  EXPECT_EQ(data.RegionalCompartments[3].Depth, UNSET);
  EXPECT_FALSE(data.RegionalCompartments[1].IsCoastal);
  EXPECT_EQ(data.TransferRates[0].Rate, UNSET);
  EXPECT_EQ(data.TransferRates[0].CompTo, data.DefaultTransferRates[0].CompTo);

  data.LocalCompartment.Volume = 5e9;
  data.TransferRates[0].Rate = 1;
  data.SetSiteName("Example Coastal Site");  // picking the same site again resets every user value
  EXPECT_EQ(data.LocalCompartment.Volume, UNSET);
  EXPECT_EQ(data.TransferRates[0].Rate, UNSET);

  data.SetSiteName("Nowhere");
  EXPECT_EQ(lastMessage(), "Site Nowhere not found");
  EXPECT_EQ(data.SiteName(), "Example Coastal Site");
}

TEST(PelagoUnsetMarker, ValueOrDefaultAndTheRangePrompt) {
  EXPECT_EQ(ValueOrDefault(-1.0, 7), 7);
  EXPECT_EQ(ValueOrDefault(std::nan(""), 7), 7);
  EXPECT_EQ(ValueOrDefault(-2.0, 7), -2);

  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages installed(messages);
  struct Case {
    const char* text;
    double before;
    double after;
    const char* asked;  // the question; none for ""
  };
  const Case cases[] = {
      {"1234.5", 5, -1, ""},  // rounds to the default 1230: not set
      {"1236", 5, 1240, ""},  // three significant figures
      {"abc", 5, 5, ""},      // not a number: unchanged, without a message
      {"1E+400", 5, 5, ""},   // too large to convert: the same
      // Outside the limits: the limit (Yes, the recorder's answer).
      {"2E+20", 5, 1e20, "The maximum value for volume is 1.00E+20; use this value instead?"},
      {"-5", 5, 0.5, "The minimum value for volume is 5.00E-1; use this value instead?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    messages.clear();
    double value = c.before;
    CheckRangeWithPrompt(c.text, value, "volume", 1230, 1e20, 0.5);
    EXPECT_EQ(value, c.after);
    EXPECT_EQ(messages.texts(), *c.asked ? QStringList{c.asked} : QStringList());
  }
  double value = 5;
  messages.scriptAnswers({ui::DialogResult::Cancel});
  CheckRangeWithPrompt("2E+20", value, "volume", 1230, 1e20, 0.5);
  EXPECT_EQ(value, 5);
}

TEST_F(PelagoModelTest, NuclidesKeepLibraryOrderAndCountTheirElements) {
  TPelagoNuclides nucs;
  nucs.AddNuclide("Cs-137");
  nucs.AddNuclide("Co-60");
  nucs.AddNuclide("Cs-134");
  EXPECT_THROW(nucs.AddNuclide("Co-60"), std::runtime_error);
  EXPECT_THROW(nucs.AddNuclide("Zz-999"), std::runtime_error);
  ASSERT_EQ(nucs.Count(), 3);
  EXPECT_EQ(nucs.NuclideName(0, 0), "Co-60");  // library (nuclide_id) order
  EXPECT_EQ(nucs.DischargeRate(0), 1.0);
  TStringArray elements;
  nucs.GetElementsInArray(elements);
  EXPECT_TRUE(std::is_sorted(elements.begin(), elements.end()));
  const auto caesiumRows = elements.size();
  // Two caesium nuclides share one element row: removing one keeps it, removing both drops it.
  nucs.RemoveNuclide("Cs-134");
  nucs.GetElementsInArray(elements);
  EXPECT_EQ(elements.size(), caesiumRows);
  nucs.RemoveNuclide("Cs-137");
  nucs.GetElementsInArray(elements);
  EXPECT_EQ(elements.size(), 1u);
  TStringArray available;
  nucs.GetAvailableNuclides(1, available);
  EXPECT_NE(std::find(available.begin(), available.end(), "Cs-137"), available.end());
  EXPECT_EQ(std::find(available.begin(), available.end(), "Co-60"), available.end());

  // Element parameters from the database: Kds and four factors, the same in force and as defaults.
  TTwoDimDoubleArray params, defaults;
  nucs.GetElementDepParamValues(params);
  nucs.GetElementDepParamValueDefaults(defaults);
  ASSERT_EQ(params.size(), 6u);
  EXPECT_EQ(params, defaults);
  EXPECT_GT(params[TPelagoNuclides::FishCF][0], 0);

  nucs.RemoveAllNuclides();
  nucs.AddNuclide("Sr-90");
  nucs.GetElementsInArray(elements);
  EXPECT_EQ(elements.size(), 1u);
}

TEST_F(PelagoModelTest, ChainLengthReleasesAndTakesOnElements) {
  // A three-member chain of test nuclides in three elements: P -> D1 -> D2, all long-lived.
  const int p = testNuclide("Pp-1"), d1 = testNuclide("Dd-2"), d2 = testNuclide("Ee-3");
  exec("insert into element (element_id, name, code, atomic_number) values (9002, 'Secondium', 'Qy', 998)");
  exec("insert into element (element_id, name, code, atomic_number) values (9003, 'Thirdium', 'Qz', 997)");
  exec("update nuclide set decay_rate = 1e-5, daughter_1 = " + std::to_string(d1) + " where nuclide_id = " +
       std::to_string(p));
  exec("update nuclide set decay_rate = 1e-6, element_id = 9002, daughter_1 = " + std::to_string(d2) +
       " where nuclide_id = " + std::to_string(d1));
  exec("update nuclide set decay_rate = 1e-7, element_id = 9003 where nuclide_id = " + std::to_string(d2));
  TPelagoNuclides nucs;
  nucs.AddNuclide("Pp-1");
  ASSERT_EQ(nucs.NuclideChainTotal(0), 3);
  EXPECT_EQ(nucs.NuclideChainUsed(0), 3);
  EXPECT_EQ(nucs.ElementsUsed(), 3);
  TTwoDimStringArray isotopes;
  nucs.GetIsotopeList(isotopes);
  EXPECT_EQ(isotopes[0], (TStringArray{"Dd-2 (Pp-1)"}));  // Secondium
  nucs.SetNuclideChainLengthUsed(0, 1);
  EXPECT_EQ(nucs.ElementsUsed(), 1);
  EXPECT_EQ(nucs.ElementName(0), "Testium");
  nucs.SetNuclideChainLengthUsed(0, 2);
  EXPECT_EQ(nucs.GetNuclideIndexes(), (TTwoDimIntArray{{1, 0}}));  // Secondium sorts before Testium
  EXPECT_THROW(nucs.SetNuclideChainLengthUsed(0, 4), std::runtime_error);
  EXPECT_THROW(nucs.SetNuclideChainLengthUsed(1, 1), std::runtime_error);
  EXPECT_THROW(nucs.NuclideName(0, 3), std::runtime_error);
  // A Kd the database does not hold stays -1 in both tables.
  TTwoDimDoubleArray params;
  nucs.GetElementDepParamValues(params);
  EXPECT_EQ(params[TPelagoNuclides::CoastalKD][1], -1);
}

TEST_F(PelagoModelTest, DischargeRatePrompts) {
  TPelagoNuclides nucs;
  nucs.AddNuclide("Co-60");
  nucs.SetDischargeRate(0, 1.23456e12);
  EXPECT_EQ(nucs.DischargeRate(0), 1.23e12);
  messages.scriptAnswers({ui::DialogResult::Ok});
  nucs.SetDischargeRate(0, 0);
  EXPECT_EQ(lastMessage(), "Discharge rate too small, use 1.00E-30 instead?");
  EXPECT_EQ(nucs.DischargeRate(0), 1e-30);
  messages.scriptAnswers({ui::DialogResult::Cancel});
  nucs.SetDischargeRate(0, 1.5e40);
  EXPECT_EQ(lastMessage(), "Discharge rate too large, use 1.00E+30 instead?");
  EXPECT_EQ(nucs.DischargeRate(0), 1e-30);
  EXPECT_THROW(nucs.SetDischargeRate(1, 5), std::runtime_error);
}

}  // namespace
}  // namespace velta::marine
