// The program itself, run in a temporary folder as the main program runs it: exit code, the line on
// standard error, the result file's bytes and what is left in the folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>

#include "call_file_text.h"
#include "compsim_core.h"

namespace velta::compsim {
namespace {

using testing::TempFolder;

struct ProgramRun {
  int exitCode = -1;
  std::string errorOutput;
};

ProgramRun runProgram(const std::filesystem::path& folder) {
  const auto errors = folder / "stderr.txt";
  const std::string command =
      "cd '" + folder.string() + "' && '" + std::string(COMPSIMGX_PROGRAM) + "' 2> '" + errors.string() + "'";
  const int status = std::system(command.c_str());
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errorOutput = testing::readText(errors);
  std::filesystem::remove(errors);
  return run;
}

const char* const STALE = "an old result that must not survive\r\n";

// A stable member (λ 0) with 2 atoms and nothing else: the inventory stays 2 and its integral grows as
// 2·t, exact at ten digits; the text below is written by hand from the file's layout.
TEST(CompsimgxProgram, ResultFileBytesAndListing) {
  CompsimInput in;
  in.scalars.NoYearsDisch = 1;
  in.scalars.NoComp = 1;
  in.scalars.OutOption = 3;
  in.scalars.iDisc = 3;
  in.scalars.InitInvFlag = 1;
  in.Decay = {0.0};
  in.InpInitInv = {2.0};
  in.OutTime = {10.0, 20.0};
  in.OutComp = {1};
  testing::setCounts(in);
  TempFolder folder;
  testing::writeText(folder.path() / CALL_FILE_NAME, testing::callFileText(in));
  testing::writeText(folder.path() / RESULT_FILE_NAME, STALE);

  const auto run = runProgram(folder.path());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errorOutput, "");
  EXPECT_EQ(testing::readText(folder.path() / RESULT_FILE_NAME),
            " Output from Compsim, Inventories and Integrals\r\n"
            " Inventories and Integrals, 2\r\n"
            " NoChain = ,           1\r\n"
            " NoOut = ,           1\r\n"
            " NoYrsDisch = ,           1\r\n"
            " NoOutTime = ,           2\r\n"
            " Newntime = ,           2\r\n"
            " NewTimes (Newntime) = ,\r\n"
            "   0.1000000000E+002    0.2000000000E+002\r\n"
            " ToTime (NoYrsDisch,NoOutTime) = ,\r\n"
            "   0.1000000000E+002    0.2000000000E+002\r\n"
            " OutVal (2,NoChain,NoOut,Newntime) = ,\r\n"
            "   0.2000000000E+001    0.2000000000E+002    0.2000000000E+001    0.4000000000E+002\r\n");
  EXPECT_EQ(
      testing::readText(folder.path() / GRID_LISTING_NAME),
      " Number of calls to DDEBDF :  3\r\n"
      " SUMMARY TABLE OF PARAMETERS REQUIRED \t  IN EACH ITERATION (Run)\r\n"
      " ************************************************  ******************************************\r\n"
      " * Run Start      Transfer  Source  Input       *\r\n"
      " * No. Time       Rates     Term    Inventories *\r\n"
      " ************************************************\t  ***************************************\r\n"
      " *  1 0.000E+00          Y       Y            Y *\r\n"
      " *  2 1.000E+01          N       N            N *\r\n"
      " *  3 2.000E+01          N       N            N *\r\n"
      " ************************************************  **************************************\r\n");
}

// Decay with a source, read back by the keys: the closed form N(t) = S/λ + (N0 − S/λ)e^(−λt) to the
// integrator's tolerance (relative 1e-3, see the solver tests).
TEST(CompsimgxProgram, DecayWithASourceThroughTheFiles) {
  TempFolder folder;
  testing::writeText(folder.path() / CALL_FILE_NAME, testing::callFileText(testing::decaySystem()));
  ASSERT_EQ(runProgram(folder.path()).exitCode, 0);
  const auto result = testing::parseResultFile(testing::readText(folder.path() / RESULT_FILE_NAME));
  ASSERT_EQ(result.Newntime, 3);
  for (int m = 1; m <= 3; ++m) {
    const double t = result.NewTimes[m - 1];
    const double expected = 500 + (200 - 500) * std::exp(-0.01 * t);
    EXPECT_NEAR(result.outVal(1, 1, 1, m), expected, 1e-3 * expected) << t;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / GRID_LISTING_NAME));  // iDisc 0
}

// Every failure: non-zero exit naming the status on standard error, and no result file (the old one gone).
TEST(CompsimgxProgram, FailuresLeaveNoResultFile) {
  const auto good = testing::callFileText(testing::decaySystem());
  auto tooLarge = testing::decaySystem();
  tooLarge.scalars.NoComp = 101;
  tooLarge.InpInitInv.assign(101, 1.0);
  auto beforeStart = testing::decaySystem();
  beforeStart.ChgInvTime = {-5};
  beforeStart.InpInitInv = {200, 1};
  testing::setCounts(beforeStart);
  auto warnedThenFailed = beforeStart;  // an output time within one day of 0 gives a warning first
  warnedThenFailed.OutTime = {0.5, 10, 100};
  struct Case {
    const char* name;
    std::optional<std::string> callFile;
    int exitCode;
    const char* statusName;
    bool folderNamedLikeTheCallFile = false;
  } cases[] = {
      {"no call file", std::nullopt, COMPSIM_CALL_FILE_MISSING, "COMPSIM_CALL_FILE_MISSING"},
      {"short call file", good.substr(0, good.size() / 2), COMPSIM_CALL_FILE_UNREADABLE,
       "COMPSIM_CALL_FILE_UNREADABLE"},
      {"block count disagreeing with its header",
       good.substr(0, good.find("Decay (NoChain), 1")) + "Decay (NoChain), 2" +
           good.substr(good.find("Decay (NoChain), 1") + 18),
       COMPSIM_CALL_FILE_UNREADABLE, "COMPSIM_CALL_FILE_UNREADABLE"},
      {"capacity + 1 states", testing::callFileText(tooLarge), COMPSIM_CAPACITY_EXCEEDED,
       "COMPSIM_CAPACITY_EXCEEDED"},
      {"inventory time before the start", testing::callFileText(beforeStart), 9,
       "COMPSIM_TIMES_BEFORE_START"},
      {"a warning before the failure", testing::callFileText(warnedThenFailed), 9,
       "COMPSIM_TIMES_BEFORE_START"},
      {"last line without its line end", good.substr(0, good.size() - 2), COMPSIM_CALL_FILE_UNREADABLE,
       "COMPSIM_CALL_FILE_UNREADABLE"},
      {"a folder named like the call file", std::nullopt, COMPSIM_CALL_FILE_UNREADABLE,
       "COMPSIM_CALL_FILE_UNREADABLE", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    if (c.callFile) testing::writeText(folder.path() / CALL_FILE_NAME, *c.callFile);
    if (c.folderNamedLikeTheCallFile) std::filesystem::create_directory(folder.path() / CALL_FILE_NAME);
    testing::writeText(folder.path() / RESULT_FILE_NAME, STALE);
    testing::writeText(folder.path() / GRID_LISTING_NAME, STALE);
    const auto run = runProgram(folder.path());
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.errorOutput.find(std::string("status ") + std::to_string(c.exitCode) + " " + c.statusName),
              std::string::npos)
        << run.errorOutput;
    EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / RESULT_FILE_NAME));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / GRID_LISTING_NAME));  // these runs ask for none
  }
}

}  // namespace
}  // namespace velta::compsim
