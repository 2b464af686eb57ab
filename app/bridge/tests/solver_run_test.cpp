// Solver runs end to end: the writers' call files, the real COMPSIMGX and coldose_main programs of the
// build run in a temporary installation through the hidden runner, and the readers on their results,
// compared with an analytic decay solution and a hand-worked collective dose. Also the progress window's
// Stop and the failures of a run.
#include "solver_run.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdlib>

#include "array_conversions.h"
#include "bridge_status.h"
#include "collect_call_file.h"
#include "collect_output_file.h"
#include "compsim_call_file.h"
#include "compsim_output_file.h"
#include "compsim_running_form.h"
#include "exchange_test_support.h"
#include "gui_test_application.h"

namespace velta {
namespace {

namespace fs = std::filesystem;

class SolverRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::guiTestApplication(); }

  // Links the build's solver program into the temporary installation's bin folder; false when the build
  // holds no such program (the test then skips itself: a skip inside a helper would not end the test).
  bool installSolver(const char* name) {
    const char* build = std::getenv("VELTA_BUILD_DIR");
    if (build == nullptr) {
      ADD_FAILURE() << "VELTA_BUILD_DIR is set by the test runner";
      return false;
    }
    const fs::path program = fs::path(build) / "VELTA" / "bin" / name;
    if (!fs::exists(program)) return false;
    fs::create_symlink(program, installation.root() / "bin" / name);
    return true;
  }

  testing::TempInstallation installation;
};

// One compartment, one member: decay 0.01 /d, source 5 /d, initial inventory 200, output at 10, 100 and
// 300 d. Every input is exact in the call file's four significant digits.
TCompsimCall decayCall() {
  TCompsimCall c;
  c.Model = "agrimo";
  c.NoYearsDisch = 1;
  c.NoChain = 1;
  c.Decay = {0.01};
  c.NoComp = 1;
  c.NoSou = 1;
  c.NucSou = {1};
  c.CompSou = {1};
  c.InpSou = {{5.0}};
  c.InitInvFlag = 1;
  c.InpInitInv = {{200.0}};
  c.NoOutTime = 3;
  c.OutTime = {10, 100, 300};
  c.OutOption = 3;
  c.NoOut = 1;
  c.OutComp = {1};
  return c;
}

TEST_F(SolverRunTest, CompsimDecayWithSourceAgreesWithTheAnalyticSolution) {
  if (!installSolver("COMPSIMGX")) GTEST_SKIP() << "COMPSIMGX is not part of this build";
  const auto call = decayCall();
  const auto callFile = WriteCompsimCall(call);
  const auto result = callFile.parent_path() / "compsim_output.txt";
  testing::writeFile(result, "an earlier run's result");

  process::TextMemo memo;
  const auto run = RunSolverProgram("agrimo", "COMPSIMGX", "compsim_output.txt", memo);
  ASSERT_EQ(run.status, BRIDGE_SUCCESS) << memo.text.toStdString();
  EXPECT_TRUE(run.run.succeeded());

  std::int16_t noOutVal = 0;
  int noChain = 0, noOut = 0, noYrsDisch = 0, noOutTime = 0, newntime = 0, iFail = -1;
  TDoubleArray newTimes, toTime, outVal;
  std::string problem;
  ReadCompsimOutput(result.string(), noOutVal, noChain, noOut, noYrsDisch, noOutTime, newntime, newTimes,
                    toTime, outVal, iFail, &problem);
  ASSERT_EQ(iFail, BRIDGE_SUCCESS) << problem;
  EXPECT_EQ(CheckCompsimOutputCounts(call, noChain, noOut, noYrsDisch, noOutTime), BRIDGE_SUCCESS);
  ASSERT_GT(newntime, 0);
  TFourDimDynArray values;  // (2, NoChain, NoOut, Newntime)
  UnflattenDoubleArray4D(outVal, 2, noChain, noOut, newntime, values);
  for (int m = 0; m < newntime; ++m) {
    // dN/dt = S − λN, N(0) = N0: N(t) = S/λ + (N0 − S/λ)·exp(−λt) = 500 − 300·exp(−0.01 t). The tolerance
    // is the integrator's accuracy and the result file's ten digits.
    const double t = newTimes[m];
    const double expected = 500 - 300 * std::exp(-0.01 * t);
    EXPECT_NEAR(values[0][0][0][m], expected, 1e-3 * expected) << "t = " << t;
  }
}

TEST_F(SolverRunTest, AFailedCompsimRunGivesItsStatusAndLeavesNoResultToRead) {
  if (!installSolver("COMPSIMGX")) GTEST_SKIP() << "COMPSIMGX is not part of this build";
  auto call = decayCall();
  call.NoChgInv = 1;
  call.ChgInvTime = {-5};  // an inventory time before the start: status 9
  call.InpInitInv = {{200}, {1}};
  const auto result = WriteCompsimCall(call).parent_path() / "compsim_output.txt";
  testing::writeFile(result, "an earlier run's result");
  process::TextMemo memo;
  const auto run = RunSolverProgram("agrimo", "COMPSIMGX", "compsim_output.txt", memo);
  EXPECT_EQ(run.status, 9);
  EXPECT_TRUE(memo.text.contains("COMPSIM_TIMES_BEFORE_START")) << memo.text.toStdString();
  EXPECT_FALSE(fs::exists(result));
}

// The hand-worked case of the collective-dose program (one nuclide at 1e9 Bq/y, plume distances 100,
// 300, 1000 m, two categories and sectors, rings at 200 and 400 m, one food): inhalation 3.2e-7 and
// 2.55e-7 Sv in bands 1 and 2, grain 16 and 12.75; worked from the ring, weighting and location-factor
// rules, with every input exact in the call file's digits, so the ten digits of the result file hold.
TEST_F(SolverRunTest, CollectiveDoseAgreesWithTheHandWorkedCase) {
  if (!installSolver("coldose_main")) GTEST_SKIP() << "coldose_main is not part of this build";
  TAtmosCollectCall c;
  c.ndists = 3, c.ngrid = 1, c.npts = 2, c.nband = 2, c.nsect = 2, c.ncat = 2, c.fullnum = 1, c.ntim = 1;
  c.npath = 6, c.npathf = 1, c.NumDepF = 1;
  c.inhrate = 2.5e-4, c.ind_occ = 0.5, c.cldgam_f = 0.2, c.depgam_f = 0.4, c.cldbet = 1, c.depbet = 1;
  c.inhale = 0.6;
  c.dospt = {100, 300, 1000};
  StringsToCharCodes({"GRN"}, 1, 3, c.gridnam);
  c.dp_item = {200, 400};
  c.p_item = {100, 200, 300, 400};
  c.ndistl = {1, 1}, c.ndistu = {2, 2}, c.ndistlp = {1, 1}, c.ndistup = {2, 2};
  c.pop = {10, 20, 30, 40};
  c.band = {150, 500};
  c.freq = {0.25, 0.125, 0.5, 0.125};
  StringsToCharCodes({"I-131"}, 1, 8, c.fullnuc);
  c.DepNucF = c.fullnuc;
  c.dosing = {2e-8}, c.dosinh = {1e-8};
  c.aircnc = {4e-6, 2e-6, 1e-7, 8e-6, 1e-6, 5e-8};
  c.deprat = {1e-3, 5e-4, 1e-5, 2e-3, 2.5e-4, 1e-5};
  c.clgam.assign(6, 0.0);
  c.foodconc = {2.0}, c.decayrate = {0}, c.delay = {0}, c.ispct = {0}, c.milk_prod_factor = {0};
  StringsToCharCodes({"GRN"}, 1, 3, c.foodpath);
  c.discharge = {1e9}, c.Out_times = {1};
  const auto result = WriteAtmosCollectCall(c).parent_path() / "collect_output.txt";
  testing::writeFile(result, " Output from Compsim\r\n ifail = ,           0\r\n");

  process::TextMemo memo;
  const auto run = RunSolverProgram("atmos", "coldose_main", "collect_output.txt", memo);
  ASSERT_EQ(run.status, BRIDGE_SUCCESS) << memo.text.toStdString();

  TAtmosCollectCounts counts;
  counts.ntim = 1, counts.fullnum = 1, counts.npath = 6, counts.npathf = 1, counts.nband = 2;
  int iFail = -1;
  TDoubleArray risks, tdoses, tdosesdpl, tdosesdfm, tdosesdre;
  std::string problem;
  ReadAtmosCollectOutput(result.string(), counts, iFail, risks, tdoses, tdosesdpl, tdosesdfm, tdosesdre,
                         &problem);
  ASSERT_EQ(iFail, 0) << problem;
  TFourDimDynArray doses;  // (fullnum, npath + npathf, nband, ntim)
  UnflattenDoubleArray4D(tdoses, 1, 7, 2, 1, doses);
  const double expected[7][2] = {{0, 0}, {0, 0}, {3.2e-7, 2.55e-7}, {0, 0}, {0, 0}, {0, 0}, {16, 12.75}};
  for (int path = 0; path < 7; ++path) {
    for (int band = 0; band < 2; ++band) {
      SCOPED_TRACE(std::to_string(path) + " " + std::to_string(band));
      EXPECT_NEAR(doses[0][path][band][0], expected[path][band], 1e-9 * expected[path][band]);
    }
  }
  EXPECT_TRUE(tdosesdpl.empty());
  EXPECT_EQ(risks, (TDoubleArray{0, 0}));
}

TEST_F(SolverRunTest, MissingProgramOrRunFolderIsAFailureWithItsCode) {
  process::TextMemo memo;
  EXPECT_EQ(RunSolverProgram("river", "COMPSIMGX", "compsim_output.txt", memo).status,
            BRIDGE_RUN_FOLDER_MISSING);
  EXPECT_THROW(RunHiddenProgram("river", "/bin/true", memo), fs::filesystem_error);
  fs::create_directory(installation.root() / "debug" / "river");
  EXPECT_EQ(RunSolverProgram("river", "NOSUCHSOLVER", "compsim_output.txt", memo).status,
            BRIDGE_PROGRAM_NOT_STARTED);
  EXPECT_THROW(RunSolverProgram("../river", "COMPSIMGX", "compsim_output.txt", memo), std::invalid_argument);
  EXPECT_TRUE(memo.text.isEmpty());
  EXPECT_EQ(solverStatusFromExitCode(103), -3);  // the compartment solver's negative statuses
  EXPECT_EQ(solverStatusFromExitCode(51), 51);
}

TEST_F(SolverRunTest, ProgressWindowStopEndsTheRunThroughItsMemo) {
  TfrmCompsimRunning form;
  EXPECT_EQ(form.windowTitle(), "Compsim");
  EXPECT_EQ(form.size(), QSize(344, 272));
  EXPECT_EQ(form.BitBtnKill->text(), "Stop");
  EXPECT_FALSE(form.AMemo.stopRequested());
  // A long solver stand-in; started by its path, the system reads its first line.
  const auto longRun = installation.root() / "bin" / "long_run";
  testing::writeFile(longRun, "#!/bin/sh\nexec sleep 60\n");
  fs::permissions(longRun, fs::perms::owner_all);
  fs::create_directory(installation.root() / "debug" / "pelago");
  form.show();
  QTimer::singleShot(200, form.BitBtnKill, &QPushButton::click);
  const auto run = RunHiddenProgram("pelago", longRun, form.AMemo);
  EXPECT_EQ(run.outcome, process::HiddenRunOutcome::Stopped);
  EXPECT_TRUE(form.AMemo.stop);
  // With no Stop, the caller's time-out ends the run.
  process::TextMemo plain;
  const auto timedOut = RunSolverProgram("pelago", "long_run", "compsim_output.txt", plain, 1);
  EXPECT_EQ(timedOut.run.outcome, process::HiddenRunOutcome::GaveUp);
  EXPECT_EQ(timedOut.status, BRIDGE_PROGRAM_STOPPED);
}

TEST_F(SolverRunTest, AWarningOfOneRunDoesNotStopTheNextRunThroughTheSameWindow) {
  TfrmCompsimRunning form;
  const auto warns = installation.root() / "bin" / "warns";
  testing::writeFile(warns, "#!/bin/sh\necho 'warning: an output time lies beyond the last change'\nexit 0\n");
  fs::permissions(warns, fs::perms::owner_all);
  fs::create_directory(installation.root() / "debug" / "agrimo");
  const auto first = RunHiddenProgram("agrimo", warns, form.AMemo);
  ASSERT_TRUE(first.succeeded());
  EXPECT_TRUE(form.AMemo.output.contains("warning: an output time"));
  EXPECT_FALSE(form.AMemo.stopRequested());
  const auto second = RunHiddenProgram("agrimo", warns, form.AMemo);
  EXPECT_TRUE(second.succeeded());
  EXPECT_EQ(form.AMemo.output.count("warning"), 2);
  // A caller that writes a stop text into the memo still asks for a stop.
  form.AMemo.text = "Stop Signal";
  EXPECT_TRUE(form.AMemo.stopRequested());
}

}  // namespace
}  // namespace velta
