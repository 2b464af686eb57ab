// COMPSIMEXE run as the marine model runs it: a call file with the SetToZeroComp block and empty event
// lists, inventories only, report times per whole discharge year, "ntime" and "Times" in the result.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "call_file_text.h"
#include "compsim_core.h"

namespace velta::compsim {
namespace {

using testing::TempFolder;

int runProgram(const std::filesystem::path& folder, std::string& errors) {
  const auto errorFile = folder / "stderr.txt";
  const std::string command =
      "cd '" + folder.string() + "' && '" + COMPSIMEXE_PROGRAM + "' 2> '" + errorFile.string() + "'";
  const int status = std::system(command.c_str());
  errors = testing::readText(errorFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Parent (λ1) and daughter (λ2) moving from compartment 1 to 2 at k, given and reported as activity.
// Atoms: P1 = N0·e^(−(k+λ1)t), P1 + P2 = N0·e^(−λ1 t), D1 = N0·λ1/(λ2−λ1)·(e^(−(k+λ1)t) − e^(−(k+λ2)t)),
// D1 + D2 = N0·λ1/(λ2−λ1)·(e^(−λ1 t) − e^(−λ2 t)) (Bateman). Activities are λ times the atoms.
struct MarineChain {
  double a0 = 1e4, lambda1 = 0.002, lambda2 = 0.0005, k = 0.001;  // [Bq], [1/d]
  double n0() const { return a0 / lambda1; }
  double p1(double t) const { return n0() * std::exp(-(k + lambda1) * t); }
  double p2(double t) const { return n0() * std::exp(-lambda1 * t) - p1(t); }
  double d1(double t) const {
    return n0() * lambda1 / (lambda2 - lambda1) *
           (std::exp(-(k + lambda1) * t) - std::exp(-(k + lambda2) * t));
  }
  double d2(double t) const {
    return n0() * lambda1 / (lambda2 - lambda1) * (std::exp(-lambda1 * t) - std::exp(-lambda2 * t)) - d1(t);
  }
};

CompsimInput marineInput(const MarineChain& c) {
  CompsimInput in;
  in.scalars.NoYearsDisch = 2;
  in.scalars.NoComp = 2;
  in.scalars.Conv = 1;
  in.scalars.OutOption = 3;
  in.Decay = {c.lambda1, c.lambda2};
  in.CompFrom = {1};
  in.CompTo = {2};
  in.InpTranRate = {c.k, c.k};
  in.InpInitInv = {c.a0, 0, 0, 0};
  in.OutTime = {365, 800};  // report times 365, 800 and 435 (800 in its second year); 70 is not one
  in.OutComp = {1, 2};
  in.SetToZeroComp = {0, 0};
  testing::setCounts(in);
  return in;
}

testing::CallFileOptions marineWriter() {
  testing::CallFileOptions options;
  options.setToZeroCompBlock = true;
  return options;
}

// The result's layout keys differ from COMPSIMGX's: read the counts and values by position.
TEST(CompsimexeProgram, ChainDecayAgainstTheClosedForm) {
  const MarineChain c;
  TempFolder folder;
  testing::writeText(folder.path() / CALL_FILE_NAME, testing::callFileText(marineInput(c), marineWriter()));
  std::string errors;
  ASSERT_EQ(runProgram(folder.path(), errors), 0) << errors;
  const auto text = testing::readText(folder.path() / RESULT_FILE_NAME);
  EXPECT_NE(text.find(" ntime = ,           3\r\n Times (ntime) = ,\r\n"), std::string::npos);
  EXPECT_NE(text.find(" OutVal (2,NoChain,NoOut,ntime) = ,\r\n"), std::string::npos);
  const auto r = testing::parseResultFile(text);
  ASSERT_EQ(r.NewTimes, (std::vector<double>{365, 435, 800}));
  EXPECT_EQ(r.ToTime, (std::vector<double>{365, 0, 800, 435}));
  // Relative 1e-3: the integrator's tolerance 1e-4 (see the solver tests).
  for (int m = 1; m <= 3; ++m) {
    const double t = r.NewTimes[m - 1];
    SCOPED_TRACE(t);
    EXPECT_NEAR(r.outVal(1, 1, 1, m), c.lambda1 * c.p1(t), 1e-3 * c.lambda1 * c.p1(t));
    EXPECT_NEAR(r.outVal(1, 1, 2, m), c.lambda1 * c.p2(t), 1e-3 * c.lambda1 * c.p2(t));
    EXPECT_NEAR(r.outVal(1, 2, 1, m), c.lambda2 * c.d1(t), 1e-3 * c.lambda2 * c.d1(t));
    EXPECT_NEAR(r.outVal(1, 2, 2, m), c.lambda2 * c.d2(t), 1e-3 * c.lambda2 * c.d2(t));
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(r.outVal(2, n, 1, m), 0.0);  // no time integrals
  }
}

// The forms' longest output time, 1E+8 years (3.65E+10 d, beyond a 32-bit count of days), is computed:
// by then the chain has decayed to nothing, while the first year still follows the closed form.
TEST(CompsimexeProgram, OutputTimesOfAHundredMillionYears) {
  const MarineChain c;
  auto in = marineInput(c);
  in.OutTime = {365, 3.65e10};
  TempFolder folder;
  testing::writeText(folder.path() / CALL_FILE_NAME, testing::callFileText(in, marineWriter()));
  std::string errors;
  ASSERT_EQ(runProgram(folder.path(), errors), 0) << errors;
  const auto r = testing::parseResultFile(testing::readText(folder.path() / RESULT_FILE_NAME));
  // The result file writes ten significant digits: 3.65E+10 d − 365 d comes back as 0.3649999964E+011.
  const std::vector<double> times{365, 3.65e10 - 365, 3.65e10};
  ASSERT_EQ(r.NewTimes.size(), times.size());
  for (std::size_t m = 0; m < times.size(); ++m) EXPECT_NEAR(r.NewTimes[m], times[m], 1e-9 * times[m]);
  EXPECT_NEAR(r.outVal(1, 1, 1, 1), c.lambda1 * c.p1(365), 1e-3 * c.lambda1 * c.p1(365));
  EXPECT_NEAR(r.outVal(1, 2, 2, 1), c.lambda2 * c.d2(365), 1e-3 * c.lambda2 * c.d2(365));
  for (int m = 2; m <= 3; ++m)
    for (int n = 1; n <= 2; ++n)
      for (int o = 1; o <= 2; ++o) EXPECT_NEAR(r.outVal(1, n, o, m), 0.0, 1e-6 * c.a0);
}

TEST(CompsimexeProgram, FailuresLeaveNoResultFile) {
  const MarineChain c;
  auto tooLarge = marineInput(c);
  tooLarge.scalars.NoComp = 1551;  // 2 members: 3102 states
  tooLarge.InpInitInv.assign(3102, 0.0);
  tooLarge.SetToZeroComp.assign(1551, 0);
  auto good = testing::callFileText(marineInput(c), marineWriter());
  auto placeholder = marineWriter();
  placeholder.chgInvTimePlaceholder = true;  // NoChgInv 0 with one entry: COMPSIMGX's form, not this one's
  auto manyReportTimes = marineInput(c);     // 300,000 discharge years, all reported: beyond 200,000
  manyReportTimes.scalars.NoYearsDisch = 300000;
  manyReportTimes.OutTime = {365.0 * 300000};
  testing::setCounts(manyReportTimes);
  struct Case {
    const char* name;
    std::string callFile;
    int exitCode;
  } cases[] = {
      {"beyond 3100 states", testing::callFileText(tooLarge, marineWriter()), COMPSIM_CAPACITY_EXCEEDED},
      {"short call file", good.substr(0, good.size() - 40), COMPSIM_CALL_FILE_UNREADABLE},
      {"a ChgInvTime entry with NoChgInv 0", testing::callFileText(marineInput(c), placeholder),
       COMPSIM_CALL_FILE_UNREADABLE},
      {"cut inside the last number", good.substr(0, good.size() - 5), COMPSIM_CALL_FILE_UNREADABLE},
      {"report times beyond capacity", testing::callFileText(manyReportTimes, marineWriter()),
       COMPSIM_CAPACITY_EXCEEDED},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    TempFolder folder;
    testing::writeText(folder.path() / CALL_FILE_NAME, k.callFile);
    testing::writeText(folder.path() / RESULT_FILE_NAME, "old\r\n");
    std::string errors;
    EXPECT_EQ(runProgram(folder.path(), errors), k.exitCode);
    EXPECT_NE(errors.find("COMPSIMEXE status " + std::to_string(k.exitCode)), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / RESULT_FILE_NAME));
  }
}

// A variable marine run: 100 discharge years and output times of 1, 100, 200, 500 and 1000 years give
// 400 distinct report times (years 1 … 200, 401 … 500 and 901 … 1000), all held and reported. One
// compartment with a constant source S given as activity (Conv 1), which the solver divides by λ: the
// amount grows as N' = S/λ − λN, N = S/λ²·(1 − e^(−λt)), and the report is λ·N = S/λ·(1 − e^(−λt)).
TEST(CompsimexeProgram, HundredDischargeYearsAndLongOutputTimes) {
  const double lambda = 1e-5, source = 1.0 / 365.0;  // [1/d], [Bq/d]
  CompsimInput in;
  in.scalars.NoYearsDisch = 100;
  in.scalars.NoComp = 1;
  in.scalars.Conv = 1;
  in.scalars.OutOption = 1;
  in.Decay = {lambda};
  in.NucSou = {1};
  in.CompSou = {1};
  in.InpSou = {source};
  in.InpInitInv = {0};
  for (double years : {1, 100, 200, 500, 1000}) in.OutTime.push_back(365 * years);
  in.OutComp = {1};
  in.SetToZeroComp = {0};
  testing::setCounts(in);
  TempFolder folder;
  testing::writeText(folder.path() / CALL_FILE_NAME, testing::callFileText(in, marineWriter()));
  std::string errors;
  ASSERT_EQ(runProgram(folder.path(), errors), 0) << errors;
  const auto r = testing::parseResultFile(testing::readText(folder.path() / RESULT_FILE_NAME));
  ASSERT_EQ(r.Newntime, 400);
  ASSERT_EQ(r.NewTimes.size(), 400u);
  ASSERT_EQ(r.OutVal.size(), 2u * 400);
  EXPECT_EQ(r.NewTimes[0], 365);
  EXPECT_EQ(r.NewTimes[199], 365 * 200);
  EXPECT_EQ(r.NewTimes[200], 365 * 401);
  EXPECT_EQ(r.NewTimes[399], 365 * 1000);
  for (int m : {1, 100, 200, 201, 300, 400}) {
    const double t = r.NewTimes[m - 1];
    SCOPED_TRACE(t);
    const double expected = source / lambda * (1 - std::exp(-lambda * t));
    EXPECT_NEAR(r.outVal(1, 1, 1, m), expected, 1e-3 * expected);  // the integrator's tolerance 1e-4
  }
}

// Exactly the capacity: 3100 states (two members in 1550 compartments exchanging with their neighbours) are
// solved, where 3102 are refused (above). Reference: the exchanges only move activity between
// compartments, so the totals over all compartments decay as in one box: parent A0·e^(−λ1 t), daughter by
// Bateman, λ2·N0·λ1/(λ2 − λ1)·(e^(−λ1 t) − e^(−λ2 t)).
TEST(CompsimexeProgram, TheCapacityOf3100StatesFits) {
  constexpr int compartments = 1550;
  const MarineChain c;
  CompsimInput in;
  in.scalars.NoYearsDisch = 1;
  in.scalars.NoComp = compartments;
  in.scalars.Conv = 1;
  in.scalars.OutOption = 1;
  in.Decay = {c.lambda1, c.lambda2};
  for (int comp = 1; comp < compartments; ++comp) {
    in.CompFrom.push_back(comp);
    in.CompTo.push_back(comp + 1);
    in.CompFrom.push_back(comp + 1);
    in.CompTo.push_back(comp);
  }
  const std::size_t transfers = in.CompFrom.size();
  in.InpTranRate.assign(2 * transfers, 0.05);
  in.InpInitInv.assign(2 * compartments, 0.0);
  in.InpInitInv[0] = c.a0;
  in.OutTime = {400};
  for (int comp = 1; comp <= compartments; ++comp) in.OutComp.push_back(comp);
  in.SetToZeroComp.assign(compartments, 0);
  testing::setCounts(in);
  TempFolder folder;
  testing::writeText(folder.path() / CALL_FILE_NAME, testing::callFileText(in, marineWriter()));
  std::string errors;
  ASSERT_EQ(runProgram(folder.path(), errors), 0) << errors;
  const auto r = testing::parseResultFile(testing::readText(folder.path() / RESULT_FILE_NAME));
  ASSERT_EQ(r.Newntime, 1);
  ASSERT_EQ(r.NewTimes, (std::vector<double>{400}));
  double parent = 0, daughter = 0;
  for (int o = 1; o <= compartments; ++o) {
    parent += r.outVal(1, 1, o, 1);
    daughter += r.outVal(1, 2, o, 1);
  }
  const double t = 400;
  const double expectedParent = c.a0 * std::exp(-c.lambda1 * t);
  const double expectedDaughter = c.lambda2 * c.n0() * c.lambda1 / (c.lambda2 - c.lambda1) *
                                  (std::exp(-c.lambda1 * t) - std::exp(-c.lambda2 * t));
  EXPECT_NEAR(parent, expectedParent, 1e-3 * expectedParent);
  EXPECT_NEAR(daughter, expectedDaughter, 1e-3 * expectedDaughter);
}

}  // namespace
}  // namespace velta::compsim
