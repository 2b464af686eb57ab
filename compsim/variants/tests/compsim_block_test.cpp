// The argument block of CompsimGeneralv2 (COMPSIM) and CompsimMar (COMPSIMMAR): the same numbers as the
// program COMPSIMGX for the same system, inventories only from COMPSIMMAR, and the block's own rules.
#include "compsim_block.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>

#include "call_file_text.h"
#include "compsim_core.h"

namespace velta::compsim {
namespace {

using Entry = void (*)(VELTA_COMPSIM_BLOCK_ARGUMENTS);

// One call's arguments, held in vectors the way a caller owns them.
struct BlockCall {
  int NoChain, Conv, NoComp, NoChgTran, NoChgSou, NoSou, InitInvFlag, NoChgInv, NoOutTime, OutOption, NoOut,
      iDisc = 0, iFail = 0, iNeg = -1;
  double InitTime;
  short NoSetComp, NoOutVal = 0, InpNoTran;
  std::vector<double> Decay, ChgTranTime, ChgSouTime, InpSou, ChgInvTime, OutTime, OutVal, InpInitInv,
      InpTranRate;
  std::vector<int> NucSou, CompSou, OutComp;
  std::vector<short> CompFrom, CompTo, ToDi1, ToDi2;

  explicit BlockCall(const CompsimInput& in)
      : NoChain(in.scalars.NoChain),
        Conv(in.scalars.Conv),
        NoComp(in.scalars.NoComp),
        NoChgTran(in.scalars.NoChgTran),
        NoChgSou(in.scalars.NoChgSou),
        NoSou(in.scalars.NoSou),
        InitInvFlag(in.scalars.InitInvFlag),
        NoChgInv(in.scalars.NoChgInv),
        NoOutTime(in.scalars.NoOutTime),
        OutOption(in.scalars.OutOption),
        NoOut(in.scalars.NoOut),
        InitTime(in.scalars.InitTime),
        NoSetComp(static_cast<short>(in.scalars.SetInvToZero ? in.scalars.NoSetComp : 0)),
        InpNoTran(static_cast<short>(in.scalars.InpNoTran)),
        Decay(in.Decay),
        ChgTranTime(in.ChgTranTime),
        ChgSouTime(in.ChgSouTime),
        InpSou(in.InpSou),
        ChgInvTime(in.ChgInvTime),
        OutTime(in.OutTime),
        OutVal(static_cast<std::size_t>(2 * NoChain * NoOut * NoOutTime), -99.0),  // stale memory
        InpInitInv(in.InpInitInv),
        InpTranRate(in.InpTranRate),
        NucSou(in.NucSou),
        CompSou(in.CompSou),
        OutComp(in.OutComp),
        CompFrom(in.CompFrom.begin(), in.CompFrom.end()),
        CompTo(in.CompTo.begin(), in.CompTo.end()),
        ToDi1(in.ToDi_ChgInvTime1.begin(), in.ToDi_ChgInvTime1.end()),
        ToDi2(in.ToDi_ChgInvTime2.begin(), in.ToDi_ChgInvTime2.end()) {}

  void run(Entry entry) {
    entry(&NoChain, Decay.data(), &Conv, &NoComp, &InitTime, &NoChgTran, ChgTranTime.data(), &NoChgSou,
          ChgSouTime.data(), &NoSou, NucSou.data(), CompSou.data(), InpSou.data(), &InitInvFlag, &NoChgInv,
          ChgInvTime.data(), &NoOutTime, OutTime.data(), &OutOption, &NoOut, OutComp.data(), &iDisc,
          OutVal.data(), &iFail, InpInitInv.data(), CompFrom.data(), CompTo.data(), InpTranRate.data(),
          nullptr, &NoSetComp, nullptr, &NoOutVal, &InpNoTran, &iNeg, ToDi1.data(), ToDi2.data());
  }
  double outVal(int v, int n, int o, int m) const {
    return OutVal[static_cast<std::size_t>(((m - 1) * NoOut + (o - 1)) * NoChain + (n - 1)) * 2 + (v - 1)];
  }
};

// Two members in two compartments with a source, a transfer change and a set-to-zero event.
CompsimInput sharedSystem() {
  CompsimInput in;
  auto& s = in.scalars;
  s.NoYearsDisch = 1;
  s.NoComp = 2;
  s.OutOption = 3;
  s.SetInvToZero = 1;
  in.Decay = {0.02, 0.005};
  in.ChgTranTime = {150};
  in.NucSou = {1};
  in.CompSou = {1};
  in.InpSou = {3};
  in.InpInitInv = {50, 0, 0, 0};
  in.CompFrom = {1, 2};
  in.CompTo = {2, 2};
  in.InpTranRate = {0.01, 0.001, 0.03, 0.002, 0.01, 0.001, 0.03, 0.002};
  in.OutTime = {300, 100, 200};
  in.OutComp = {1, 2};
  in.ToDi_ChgInvTime1 = {200, 0};
  in.ToDi_ChgInvTime2 = {2, 0};
  testing::setCounts(in);
  return in;
}

testing::ResultFile compsimgxResult(const CompsimInput& in) {
  testing::TempFolder folder;
  testing::writeText(folder.path() / CALL_FILE_NAME, testing::callFileText(in));
  const std::string command = "cd '" + folder.path().string() + "' && '" + COMPSIMGX_PROGRAM + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return testing::parseResultFile(testing::readText(folder.path() / RESULT_FILE_NAME));
}

TEST(CompsimBlock, GeneralGivesTheNumbersOfCompsimgx) {
  const auto in = sharedSystem();
  const auto program = compsimgxResult(in);
  BlockCall call(in);
  call.iFail = 5;  // an incoming status is not used
  call.run(COMPSIM);
  ASSERT_EQ(call.iFail, 0);
  EXPECT_EQ(call.NoOutVal, 2);
  EXPECT_EQ(call.OutTime, (std::vector<double>{100, 200, 300}));  // sorted in place
  ASSERT_EQ(program.NewTimes, call.OutTime);
  // The same core on the same grid: equal up to the ten digits of the result file.
  for (int m = 1; m <= 3; ++m) {
    for (int o = 1; o <= 2; ++o) {
      for (int n = 1; n <= 2; ++n) {
        for (int v = 1; v <= 2; ++v) {
          const double expected = program.outVal(v, n, o, m);
          EXPECT_NEAR(call.outVal(v, n, o, m), expected, 1e-9 * std::fabs(expected)) << v << n << o << m;
        }
      }
    }
  }
  EXPECT_EQ(call.outVal(1, 1, 2, 2), 0.0);  // the event at day 200 emptied compartment 2
}

TEST(CompsimBlock, MarReturnsInventoriesOnly) {
  const auto in = sharedSystem();
  BlockCall general(in), mar(in);
  general.run(COMPSIM);
  mar.run(COMPSIMMAR);
  ASSERT_EQ(mar.iFail, 0);
  EXPECT_EQ(mar.NoOutVal, 2);
  EXPECT_EQ(mar.iNeg, 1);  // the integrals were cut to 0
  for (int m = 1; m <= 3; ++m) {
    for (int o = 1; o <= 2; ++o) {
      for (int n = 1; n <= 2; ++n) {
        // Inventories-only integration controls its error on other components: the tolerance's 1e-3.
        const double expected = general.outVal(1, n, o, m);
        EXPECT_NEAR(mar.outVal(1, n, o, m), expected, 1e-3 * std::fabs(expected) + 1e-9);
        EXPECT_EQ(mar.outVal(2, n, o, m), 0.0);
      }
    }
  }
}

// A stable member with a constant inventory of 2 from InitTime 5: its integral over the 10 days to 15 is
// exactly 20, reported at the sorted output times (15 first, though passed last).
TEST(CompsimBlock, IntegralOfAConstantInventory) {
  CompsimInput in;
  in.scalars.NoComp = 1;
  in.scalars.OutOption = 3;
  in.scalars.InitTime = 5;
  in.Decay = {0.0};
  in.InpInitInv = {2.0};
  in.OutTime = {25, 15};
  in.OutComp = {1};
  testing::setCounts(in);
  BlockCall call(in);
  call.run(COMPSIM);
  ASSERT_EQ(call.iFail, 0);
  EXPECT_EQ(call.OutTime, (std::vector<double>{15, 25}));
  EXPECT_NEAR(call.outVal(1, 1, 1, 1), 2.0, 1e-12);
  EXPECT_NEAR(call.outVal(2, 1, 1, 1), 20.0, 1e-9);
  EXPECT_NEAR(call.outVal(2, 1, 1, 2), 40.0, 1e-9);
}

TEST(CompsimBlock, RulesOfTheBlock) {
  // Conv 1 leaves the caller's sources and inventories divided by the decay constants.
  auto in = sharedSystem();
  in.scalars.Conv = 1;
  BlockCall converted(in);
  converted.run(COMPSIM);
  ASSERT_EQ(converted.iFail, 0);
  EXPECT_DOUBLE_EQ(converted.InpSou[0], 3 / 0.02);
  EXPECT_DOUBLE_EQ(converted.InpInitInv[0], 50 / 0.02);

  // Beyond the capacity: refused before anything is touched, OutVal zero, not stale memory.
  in = sharedSystem();
  in.scalars.NoComp = 501;  // 2 members: 1002 states
  in.InpInitInv.assign(1002, 0.0);
  BlockCall tooLarge(in);
  tooLarge.run(COMPSIM);
  EXPECT_EQ(tooLarge.iFail, COMPSIM_CAPACITY_EXCEEDED);
  for (double v : tooLarge.OutVal) ASSERT_EQ(v, 0.0);
  BlockCall fitsMar(in);
  fitsMar.run(COMPSIMMAR);
  EXPECT_EQ(fitsMar.iFail, 0);

  // A missing array is refused; a change list out of order too, leaving the caller's arrays as passed.
  BlockCall missing(sharedSystem());
  std::vector<double>().swap(missing.Decay);  // a null pointer
  missing.run(COMPSIM);
  EXPECT_EQ(missing.iFail, COMPSIM_INVALID_INPUT);
  for (double v : missing.OutVal) ASSERT_EQ(v, 0.0);
  in = sharedSystem();
  in.ChgTranTime = {150, 100};
  in.InpTranRate.resize(12, 0.01);
  testing::setCounts(in);
  BlockCall unordered(in);
  unordered.run(COMPSIM);
  EXPECT_EQ(unordered.iFail, COMPSIM_TIMES_NOT_ASCENDING);
  EXPECT_EQ(unordered.OutTime, in.OutTime);
  for (double v : unordered.OutVal) EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace velta::compsim
