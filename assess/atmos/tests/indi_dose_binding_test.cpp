// The individual dose of one stack, one receptor and one nuclide for two age groups, against values
// worked by hand from the plume tables, the sector frequencies and the habits.
#include <gtest/gtest.h>

#include <cmath>

#include "indi_dose_binding.h"

namespace velta::atmos {
namespace {

#define EXPECT_CLOSE(actual, expected) EXPECT_NEAR(actual, expected, 1e-12 * std::fabs(expected))

struct OneStackCase {
  TDischargeInfo discharges;
  TReceptorInfo receptors;
  TMetData met;
  TVirevData plume;
  TSupportingResults supporting;
  TAtmosPathways pathways;  // no database: no pathway list, only the chosen models matter here
  TIntArray times{1};

  // One stack at the reference point, 30 m high, discharging Cs-137 at 1e9 Bq/y; one receptor 1000 m away
  // at bearing 135 (sector 2 of four starting at 0); plume tables at 100, 1000 and 10000 m in two
  // categories; inhalation and cloud gamma; adult and child.
  OneStackCase() {
    TDischargeInfo& d = discharges;
    d.DischargedNuclides = {"Cs-137"};
    d.DepositedNuclides = {"Cs-137"};
    d.CloudNuclides = {"Cs-137"};
    d.IndiDischargedNuclides = {{"Cs-137"}};
    d.IndiDischarges = {{1e9}};
    d.Stack_Nuclide_Count = {1};
    d.StackHeights = {30};
    d.StackHeightIndicies = {1};
    d.Stack_Distances = {0};
    d.Stack_Bearings = {0};
    d.DC_Inh = {{5e-9}, {2e-8}};  // [age][nuclide] [Sv/Bq]
    d.DC_Ing = {{0}, {0}};
    d.DC_Inh_Daughters = d.DC_Inh_Aerol = d.DC_Ing_Virev = d.DC_Ing_Agrimo = {{}, {}};
    d.DepositedD_DecayRate = {0};
    d.MilkProdDep = {0};
    d.Cloud_Beta = {0};
    d.Spec_Act_Nuc = {false};
    d.Dep_Beta = {{0}};

    TReceptorInfo& r = receptors;
    r.Receptor_Distances = {1000};
    r.Receptor_Bearings = {135};
    r.InhalationRate = {0.9, 0.5};
    r.NonFoodPath = {"INH", "CLG"};
    r.Occupancy = {{8760}, {4380}};  // the child at the receptor half the year …
    r.IndoorFrac = {{0}, {0.5}};     // … and half of that indoors
    r.CloudLF = {{1}, {0.2}};
    r.DepositedLF = {{1}, {1}};
    r.CloudBetaLF = {{1}, {1}};
    r.DepBetaLF = {{1}, {1}};
    r.InhaleLF = {{1}, {0.6}};

    // Frequencies [category][sector]: sector 2 holds 0.10 and 0.15, i.e. 0.4 and 0.6 of its four-sector
    // share.
    met.Met_Values = {{0.05, 0.10, 0.15, 0.20}, {0.10, 0.15, 0.10, 0.15}};
    met.MetStartAngle = 0;

    plume.Distances = {100, 1000, 10000};
    const double air[3][2] = {{4e-6, 2e-6}, {1e-6, 5e-7}, {1e-8, 1e-9}};
    const double dep[3][2] = {{8e-9, 6e-9}, {2e-9, 1.5e-9}, {2e-11, 3e-12}};
    const double gamma[3][2] = {{3e-15, 1e-15}, {1e-15, 4e-16}, {1e-17, 1e-18}};
    for (auto* t : {&plume.AirConc_I, &plume.DepRate_I, &plume.ClGammaRate_I, &plume.AirConcDau_I,
                    &plume.DepRateDau_I, &plume.ClGammaRateDau_I})
      t->assign(3, TThreeDimDynArray(2));
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 2; ++c) {
        plume.AirConc_I[i][c] = {{air[i][c]}};
        plume.DepRate_I[i][c] = {{dep[i][c]}};
        plume.ClGammaRate_I[i][c] = {{gamma[i][c]}};
      }
    pathways.AddModel("Virev model");
  }

  int run(TIndiDoses& doses) const {
    return CalcAtmosIndiDose({discharges, receptors, met, plume, supporting, pathways, times}, doses);
  }
};

TEST(IndiDoseBinding, HandWorkedOneStackOneReceptorOneNuclide) {
  const OneStackCase c;
  TIndiDoses doses;
  ASSERT_EQ(c.run(doses), 0);
  // Air at the receptor 0.4·1e-6 + 0.6·5e-7 = 7e-7, cloud gamma 0.4·1e-15 + 0.6·4e-16 = 6.4e-16 per unit
  // discharge; 1e9 Bq/y; µSv.
  //   adult: INH 7e-7·1e9·0.9·5e-9·1e6 = 3.15;  CLG 6.4e-16·1e9·1e6 = 0.64
  //   child: the year fraction 0.5 times (1 − 0.5) + 0.5·LF: INH 7e-7·1e9·0.5·2e-8·1e6·0.5·0.8 = 2.8,
  //          CLG 0.64·0.5·0.6 = 0.192
  const double expected[2][2] = {{3.15, 0.64}, {2.8, 0.192}};
  ASSERT_EQ(doses.Doses.size(), 2u);  // slot 0 (all stacks) and the stack
  for (int s = 0; s < 2; ++s)
    for (int a = 0; a < 2; ++a)
      for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(testing::Message() << "slot " << s << " age " << a << " pathway " << p);
        EXPECT_CLOSE(doses.Doses[s][a][0][p][0][0], expected[a][p]);
      }
  // No daughters and no resuspension run: the daughter arrays hold the slots and ages, nothing more.
  ASSERT_EQ(doses.Doses_R.size(), 2u);
  EXPECT_TRUE(doses.Doses_R[0][1].empty());
  EXPECT_TRUE(doses.Doses_P[1][0].empty());
}

TEST(IndiDoseBinding, StatusesAndTheirMessages) {
  OneStackCase c;
  c.receptors.Receptor_Distances = {50};  // nearer than 100 m: placed at 100 m, doses given
  TIndiDoses doses;
  EXPECT_EQ(c.run(doses), 21);
  EXPECT_FALSE(doses.Doses.empty());
  EXPECT_TRUE(IndiDoseStatusGivesResults(21));

  c.receptors.Receptor_Distances = {20000};  // beyond every plume distance: no doses
  TIndiDoses untouched;
  EXPECT_EQ(c.run(untouched), 5);
  EXPECT_TRUE(untouched.Doses.empty());
  EXPECT_FALSE(IndiDoseStatusGivesResults(5));

  EXPECT_EQ(IndiDoseStatusMessage(0), "");
  EXPECT_EQ(IndiDoseStatusMessage(5),
            "Error in dose calculation, aborting on iFail = 5\r\nAll Virev distances are less than stack to "
            "receptor distance.");
  EXPECT_EQ(IndiDoseStatusMessage(33), "Error in dose calculation, aborting on\r\niFail = 33");
  EXPECT_EQ(IndiDoseStatusMessage(21),
            "At least one receptor point is less than 100 m from a stack. This distance will be set to 100 m.");
}

TEST(IndiDoseBinding, ShortArraysAreRefusedBeforeTheCall) {
  OneStackCase c;
  c.discharges.Stack_Bearings.clear();
  TIndiDoses doses;
  EXPECT_THROW(c.run(doses), std::invalid_argument);
}

}  // namespace
}  // namespace velta::atmos
