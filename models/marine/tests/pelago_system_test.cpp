// The compartment system of a marine compartment run: the sediment equations against hand-worked
// values, the compartment numbering and output list, and the transfers per day.
#include <gtest/gtest.h>

#include <cmath>

#include "database_fixture.h"
#include "pelago_system.h"

namespace velta::marine {
namespace {

using db::testing::OpenDatabaseTest;

TEST(PelagoSedimentEquations, HandWorkedCases) {
  // Kd 0: f = 1 and the water-to-sediment transfer is DR / (Du D) + PWT por Du / D.
  const auto s0 = SolveSedimentEquations(1e-3, 0, 20, 1e-5, 0.03, 0.1, 10, 0.7, 0.1, 2.6, 0.1);
  EXPECT_DOUBLE_EQ(s0.Lambda1, 0.03 / (0.1 * 20) + 10 * 0.7 * 0.1 / 20);
  EXPECT_DOUBLE_EQ(s0.Lambda2, 0.03 / (0.01 * 0.7) + 10);
  EXPECT_DOUBLE_EQ(s0.Lambda3, 0.03 / 0.01);
  EXPECT_DOUBLE_EQ(s0.Lambda4, 0.03 / 0.01);
  EXPECT_DOUBLE_EQ(s0.Lambda5, 0);
  // Kd 1000, SSL 1e-5, D 20: u = 20.2; rho (1 - por) / por = 2.6 x 0.3 / 0.7, f = 1 / (1000 x 1.1142857 + 1).
  const auto s = SolveSedimentEquations(1e-3, 1000, 20, 1e-5, 0.03, 0.1, 10, 0.7, 0.1, 2.6, 0.1);
  const double u = 20.2, f = 1 / (1000 * 2.6 * 0.3 / 0.7 + 1);
  EXPECT_NEAR(s.Lambda1, (1 + 0.3 + 0.7 + 0.1 * 2.6 * 1000 * 0.3) / u, 1e-12);
  EXPECT_NEAR(s.Lambda2, 0.03 * f / (0.01 * 0.7) + 10 * f + (1 - f) * 1.0, 1e-12);
  EXPECT_NEAR(s.Lambda5, (1 - f) * 1e-3 / (0.3 * 0.1 * 2.6), 1e-15);
}

class PelagoSystemTest : public OpenDatabaseTest {
 protected:
  PelagoSystemTest() { data.SetSiteName("Example Coastal Site"); }

  // The example model cut to its first three regional compartments (the second without sediment) and
  // the exchanges among them.
  void threeCompartments() {
    for (auto* list : {&data.RegionalCompartments, &data.DefaultRegionalCompartments}) list->resize(3);
    data.DefaultRegionalCompartments[1].OnFloor = 0;
    TPelagoModelTransfers kept, keptDefaults;
    for (std::size_t i = 0; i < data.TransferRates.size(); ++i)
      if (data.TransferRates[i].CompFrom <= 3 && data.TransferRates[i].CompTo <= 3) {
        kept.push_back(data.TransferRates[i]);
        keptDefaults.push_back(data.DefaultTransferRates[i]);
      }
    data.TransferRates = kept;
    data.DefaultTransferRates = keptDefaults;
  }

  TPelagoModelData data;
};

TEST_F(PelagoSystemTest, CompartmentNumberingAndOutputs) {
  threeCompartments();
  data.RegionalCompartments[0].OutputCompartment = true;
  data.RegionalCompartments[1].OutputCompartment = false;
  data.RegionalCompartments[2].OutputCompartment = true;
  TPelagoNuclides nucs;
  nucs.AddNuclide("Co-60");
  PelagoSedimentation sed;
  ASSERT_TRUE(EvaluateSedimentation(data, nucs, sed).empty());
  EXPECT_EQ(sed.RequiresSedimentEquations, (TBoolArray{true, false, true, true}));
  EXPECT_TRUE(sed.Lambda1[1].empty());

  const auto c = CompileCompartments(data, sed.RequiresSedimentEquations);
  ASSERT_EQ(c.CompartmentNames.size(), 13u);
  EXPECT_EQ(c.CompartmentNames[3], "Example Coastal Site (local compartment)");
  EXPECT_EQ(c.CompartmentNames[4], "UpperSed North East Atlantic");
  EXPECT_EQ(c.CompartmentNames[7], "UpperSed English Channel");
  EXPECT_EQ(c.CompartmentNames[12], "DeepSed Example Coastal Site (local compartment)");
  EXPECT_EQ(c.SedBoxIndex, (TIntArray{4, -1, 7, 10}));
  EXPECT_EQ(c.LocalCompartmentIndex, 3);
  EXPECT_EQ(c.OutputCompartments, (TIntArray{1, 3, 4, 5, 8, 11}));
  EXPECT_EQ(c.OutputSedBoxIndex, (TIntArray{3, 4, 5}));
  EXPECT_EQ(c.OutputWaterBoxCount, 3);

  // Without sediment under compartment 1 its output entry has no upper layer.
  data.DefaultRegionalCompartments[0].OnFloor = 0;
  ASSERT_TRUE(EvaluateSedimentation(data, nucs, sed).empty());
  const auto c2 = CompileCompartments(data, sed.RequiresSedimentEquations);
  EXPECT_EQ(c2.OutputCompartments, (TIntArray{1, 3, 4, 5, 8}));
  EXPECT_EQ(c2.OutputSedBoxIndex, (TIntArray{-1, 3, 4}));

  PelagoTransfers t;
  ASSERT_TRUE(CalculateTransferRates(data, sed, c2, t).empty());
  // Exchanges, local <-> Irish Sea, then five sediment transfers for compartment 3 and the local one.
  const std::size_t exchanges = data.TransferRates.size();
  ASSERT_EQ(t.CompFrom.size(), exchanges + 2 + 10);
  EXPECT_EQ(t.CompFrom[exchanges], 4);
  EXPECT_EQ(t.CompTo[exchanges], 2);
  EXPECT_DOUBLE_EQ(t.Rate[exchanges][0], 5e10 / 1e9 / 365);
  EXPECT_DOUBLE_EQ(t.Rate[exchanges + 1][0], 5e10 / 2.4e12 / 365);
  EXPECT_EQ((TIntArray{t.CompFrom[exchanges + 2], t.CompTo[exchanges + 2]}), (TIntArray{3, 5}));
  EXPECT_EQ((TIntArray{t.CompFrom[exchanges + 6], t.CompTo[exchanges + 6]}), (TIntArray{6, 7}));
  EXPECT_EQ(t.Rate[exchanges + 2].size(), 1u);  // one rate per element
  EXPECT_DOUBLE_EQ(t.Rate[exchanges + 2][0], sed.Lambda1[2][0] / 365);
}

TEST_F(PelagoSystemTest, UserValuesTheirDefaultsAndRefusedValues) {
  TPelagoNuclides nucs;
  nucs.AddNuclide("Co-60");
  PelagoSedimentation sed;
  ASSERT_TRUE(EvaluateSedimentation(data, nucs, sed).empty());
  const auto c = CompileCompartments(data, sed.RequiresSedimentEquations);
  // A water exchange of 3.65e9 m3/y out of 1e9 m3 is 0.01 per day; -1 and NaN take the defaults.
  data.RegionalCompartments[0].Volume = 1e9;
  data.TransferRates[0].Rate = 3.65e9;
  data.TransferRates[1].Rate = std::nan("");
  PelagoTransfers t;
  ASSERT_TRUE(CalculateTransferRates(data, sed, c, t).empty());
  EXPECT_DOUBLE_EQ(t.Rate[0][0], 0.01);
  EXPECT_DOUBLE_EQ(t.Rate[1][0], data.DefaultTransferRates[1].Rate / 1e9 / 365);  // also out of compartment 1

  // Values the equations would divide by zero with are refused, naming the compartment.
  data.LocalCompartment.SedPorosity = 1.0;
  data.RegionalCompartments[2].Depth = 0;
  const auto problems = EvaluateSedimentation(data, nucs, sed);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], "The depth of English Channel must be above 0.");
  EXPECT_EQ(problems[1],
            "The sediment porosity of Example Coastal Site (local compartment) must lie between 0 and 1.");
  data.LocalCompartment.Volume = 0;
  EXPECT_FALSE(CalculateTransferRates(data, sed, c, t).empty());
}

}  // namespace
}  // namespace velta::marine
