// coldose_main run as a program in a temporary folder, on call files written as the main program writes
// them. Expected doses are worked by hand (see inhalationCase) from the ring, interpolation, weighting and
// location-factor rules; the ring mid-distances fall on plume distances, so no interpolation error enters,
// and the values are compared to 1e-9 relative (the result file keeps ten significant digits).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "call_file_writer.h"
#include "number_format.h"

namespace {

namespace fs = std::filesystem;
using velta::dose::collective::test_support::callFileLines;
using velta::dose::collective::test_support::CallSpec;
using velta::dose::collective::test_support::writeLines;

// One nuclide (I-131) discharged at 1e9 Bq/y; plume distances 100, 300, 1000 m; two categories; two
// sectors; rings at 200 and 400 m, i.e. mid-distances 100 and 300 m, in the bands up to 150 and 500 m;
// one food (grain) with its grid; one output time.
//
// Inhalation (position 3), per unit discharge, D x inhrate = 1e-8 x 2.5e-4 = 2.5e-12; freq x nsect gives
// (0.5, 0.25) in sector 1 and (1.0, 0.25) in sector 2:
//   band 1 (ring 1, air 4e-6 and 8e-6): 2.5e-12 x (4e-6 x 10 + 6e-6 x 20) = 4e-16
//   band 2 (ring 2, air 2e-6 and 1e-6): 2.5e-12 x (1.25e-6 x 30 + 2.25e-6 x 40) = 3.1875e-16
// times the location factor (0.6 x 0.5 + 1) - 0.5 = 0.8 and the discharge: 3.2e-7 and 2.55e-7 Sv.
// Grain (position 7), D x F = 2e-8 x 2 = 4e-8, deposition (1e-3, 2e-3) at ring 1, (5e-4, 2.5e-4) at ring 2:
//   band 1: 4e-8 x (1e-3 x 100 + 1.5e-3 x 200) x 1e9 = 16;  band 2: 4e-8 x (3.125e-4 x 300 + 5.625e-4 x 400)
//   x 1e9 = 12.75 (no location factor for food).
CallSpec inhalationCase() {
  CallSpec s;
  s.dims = {3, 1, 2, 2, 2, 2, 1, 1, 6, 1, 0, 0, 0, 1, 0, 0, 0, 0};
  s.scalars = {2.5e-4, 0.5, 0.2, 0.4, 1.0, 1.0, 0.6};
  s.dospt = {100, 300, 1000};
  s.gridnam = {"GRN"};
  s.dp_item = {200, 400};
  s.p_item = {100, 200, 300, 400};
  s.ndistl = {1, 1}, s.ndistu = {2, 2}, s.ndistlp = {1, 1}, s.ndistup = {2, 2};
  s.pop = {10, 20, 30, 40};
  s.band = {150, 500};
  s.freq = {0.25, 0.125, 0.5, 0.125};
  s.fullnuc = {"I-131"}, s.DepNucF = {"I-131"};
  s.dosing = {2e-8}, s.dosinh = {1e-8};
  s.aircnc = {4e-6, 2e-6, 1e-7, 8e-6, 1e-6, 5e-8};
  s.deprat = {1e-3, 5e-4, 1e-5, 2e-3, 2.5e-4, 1e-5};
  s.clgam.assign(6, 0.0);
  s.foodconc = {2.0}, s.decayrate = {0}, s.delay = {0}, s.ispct = {0}, s.milk_prod_factor = {0};
  s.foodpath = {"GRN"}, s.discharge = {1e9}, s.Out_times = {1};
  return s;
}

struct RunResult {
  int exitCode = -1;
  std::string errors;  // what the program wrote on its error stream
  bool resultExists = false;
  std::vector<std::string> lines;  // of the result file, without line ends
  bool crlf = true;                // every record ended in CR LF
};

class ColdoseMain : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("coldose_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const char* build = std::getenv("VELTA_BUILD_DIR");
    ASSERT_NE(build, nullptr) << "VELTA_BUILD_DIR is set by the test runner";
    program_ = fs::path(build) / "VELTA" / "bin" / "coldose_main";
    ASSERT_TRUE(fs::exists(program_)) << program_;
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the program in the folder; a stale result file from an earlier run is put there first.
  RunResult run(const std::vector<std::string>* callLines) {
    if (callLines) writeLines(folder_ / "collect_call.csv", *callLines);
    std::ofstream(folder_ / "collect_output.txt") << " Output from Compsim\n ifail = ,           0\n";
    const std::string command = "cd '" + folder_.string() + "' && '" + program_.string() + "' 2> errors.txt";
    const int status = std::system(command.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(folder_ / "errors.txt");
    std::getline(errors, r.errors, '\0');
    r.resultExists = fs::exists(folder_ / "collect_output.txt");
    std::ifstream result(folder_ / "collect_output.txt");
    for (std::string line; std::getline(result, line);) {
      r.crlf = r.crlf && !line.empty() && line.back() == '\r';
      if (!line.empty() && line.back() == '\r') line.pop_back();
      r.lines.push_back(line);
    }
    return r;
  }
  RunResult run(const CallSpec& spec) {
    const auto lines = callFileLines(spec);
    return run(&lines);
  }

  fs::path folder_;
  fs::path program_;
};

double number(const std::string& record) {
  const auto value = velta::format::parseReal(record);
  EXPECT_TRUE(value.has_value()) << "\"" << record << "\"";
  return value.value_or(NAN);
}

void expectRelative(double actual, double expected) {
  EXPECT_NEAR(actual, expected, std::abs(expected) * 1e-9 + 1e-300) << "expected " << expected;
}

// The five blocks of the result file by their labels, as the main program's reader splits them. A
// result file that is missing or out of shape fails the test and gives empty blocks, never a crash.
std::vector<std::vector<std::string>> blocks(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> out;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == ' ' && lines[i].find('=') != std::string::npos) {
      out.emplace_back();
    } else if (out.empty()) {
      ADD_FAILURE() << "line " << i + 1 << " stands before the first block: \"" << lines[i] << "\"";
    } else {
      out.back().push_back(lines[i]);
    }
  }
  if (out.size() != 5) ADD_FAILURE() << "the result file holds " << out.size() << " blocks, not 5";
  out.resize(5);
  return out;
}

// Value k of a block; a block too short fails the test instead of reading past it.
double value(const std::vector<std::string>& block, std::size_t k) {
  if (k >= block.size()) {
    ADD_FAILURE() << "no value " << k + 1 << " in a block of " << block.size();
    return NAN;
  }
  return number(block[k]);
}

TEST_F(ColdoseMain, HandWorkedInhalationAndFoodCollectiveDose) {
  CallSpec s = inhalationCase();
  s.scalars.Risk_Factors[0] = 4.15e-2, s.scalars.Risk_Factors[1] = 5.7e-2;
  const RunResult r = run(s);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(r.errors.empty()) << r.errors;
  ASSERT_EQ(r.lines.size(), 26u);
  EXPECT_TRUE(r.crlf);
  EXPECT_EQ(r.lines[0], " Output from Compsim");
  EXPECT_EQ(r.lines[1], " ifail = ,           0");
  EXPECT_EQ(r.lines[2], " risks(ntim, irisk) = ,");
  EXPECT_EQ(r.lines[5], " tdoses(fullnum, npath, nband, ntim) = ,");
  EXPECT_EQ(r.lines[20], " tdosesdpl(NumDaugh, npath, nband, ntim) =,");
  EXPECT_EQ(r.lines[22], " tdosesdfm(NumDaughF, npathF, nband, ntim) =,");
  EXPECT_EQ(r.lines[24], " tdosesdre(NumDaughR, nband, ntim) =,");
  for (int empty : {21, 23, 25}) EXPECT_EQ(r.lines[empty], "") << "line " << empty + 1;  // no daughters

  const auto b = blocks(r.lines);
  ASSERT_EQ(b.size(), 5u);
  // Each risk is the total collective dose at its time times its factor: the four values below sum to
  // 28.750000575 Sv.
  ASSERT_EQ(b[0].size(), 2u);
  expectRelative(value(b[0], 0), 28.750000575 * 4.15e-2);
  expectRelative(value(b[0], 1), 28.750000575 * 5.7e-2);
  ASSERT_EQ(b[1].size(), 14u);  // tdoses (1, 6 + 1, 2, 1)
  std::vector<double> expected(14, 0.0);
  expected[2] = 3.2e-7, expected[7 + 2] = 2.55e-7;  // inhalation, bands 1 and 2
  expected[6] = 16.0, expected[7 + 6] = 12.75;      // grain, bands 1 and 2
  for (std::size_t k = 0; k < 14; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(b[1][k].size(), 20u);
    expectRelative(value(b[1], k), expected[k]);
  }
  EXPECT_EQ(b[1][2], "   0.3200000000E-006");
}

TEST_F(ColdoseMain, RadonRuleLeavesOutTheBreathingRateForUpperCaseRN) {
  struct Row {
    const char* name;
    double band1, band2;  // inhalation collective dose [Sv]
  };
  const Row rows[] = {{"RN-222", 3.2e-7 / 2.5e-4, 2.55e-7 / 2.5e-4}, {"Rn-222", 3.2e-7, 2.55e-7}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CallSpec s = inhalationCase();
    s.fullnuc = {row.name}, s.DepNucF = {row.name};
    const RunResult r = run(s);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const auto b = blocks(r.lines);
    expectRelative(value(b[1], 2), row.band1);
    expectRelative(value(b[1], 9), row.band2);
  }
}

// A plume daughter with the parent's tables, a resuspension daughter and a food-chain daughter.
TEST_F(ColdoseMain, DaughterBlocks) {
  CallSpec s = inhalationCase();
  s.dims.NumDaugh = 1, s.dims.NumDaughR = 1, s.dims.NumDaughF = 1;
  s.DaughNuc = {"Xe-131m"}, s.Parent = {"I-131"}, s.ParentR = {"I-131"}, s.ParentF = {"I-131"};
  s.dosing_dpl = {0}, s.dosinh_d = {1e-8}, s.dosinh_dre = {1e-8}, s.dosing_dfm = {1e-8};
  s.aircnc_d = s.aircnc, s.deprat_d = s.deprat, s.clgam_d = s.clgam;
  s.rstor_d = {1.0};
  s.foodconc_d = {3.0}, s.decayrate_d = {0}, s.milk_prod_factor_d = {0};
  const RunResult r = run(s);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const auto b = blocks(r.lines);
  ASSERT_EQ(b[2].size(), 14u);
  expectRelative(value(b[2], 2), 3.2e-7);  // same tables and coefficient as the parent
  expectRelative(value(b[2], 9), 2.55e-7);
  // Resuspension: 2.5e-12 x 1.0 x (deposition-weighted population) / 3.15e7 x 0.8 x 1e9, band 1:
  // deposition sums 1e-3 x 10 + 1.5e-3 x 20 = 4e-2; band 2: 3.125e-4 x 30 + 5.625e-4 x 40 = 3.1875e-2.
  ASSERT_EQ(b[4].size(), 2u);
  expectRelative(value(b[4], 0), 2.5e-12 * 4e-2 / 31.5e6 * 0.8e9);
  expectRelative(value(b[4], 1), 2.5e-12 * 3.1875e-2 / 31.5e6 * 0.8e9);
  // Food-chain daughter: the grain sums with D x F = 1e-8 x 3 in place of 4e-8.
  ASSERT_EQ(b[3].size(), 2u);
  expectRelative(value(b[3], 0), 16.0 * 3 / 4);
  expectRelative(value(b[3], 1), 12.75 * 3 / 4);
}

// The deposited-beta list is longer than the food-chain list whose decay rates the call carries: the
// nuclide's deposited-beta position (2) has no decay rate, which counts as 0, so the mean deposit over the
// year is half a year: B x 0.005 y x 3.15e7 s/y x deposition. With depbet 1 the location factor is 1.
// Band 1: 157499.99647960067 x 2 x (1e-3 x 10 + 1.5e-3 x 20) x 1e9.
TEST_F(ColdoseMain, DepositedBetaPositionBeyondTheDecayRates) {
  CallSpec s = inhalationCase();
  s.dims.NumDepDB = 2;
  s.DepNucDB = {"Cs-137", "I-131"};
  s.dbstor = {7.0, 2.0};
  s.decayrate = {0.5};  // the food-chain nuclide's rate, not the deposited-beta position's
  const RunResult r = run(s);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const auto b = blocks(r.lines);
  expectRelative(value(b[1], 4), 157499.99647960067 * 2 * 4e-2 * 1e9);
  expectRelative(value(b[1], 7 + 4), 157499.99647960067 * 2 * 3.1875e-2 * 1e9);
}

TEST_F(ColdoseMain, RingStatusesDecideExitAndResult) {
  struct Row {
    const char* name;
    std::function<void(CallSpec&)> change;
    int exitCode;
    const char* statusName;  // on the error stream, or the ifail line for a kept warning
  };
  const Row rows[] = {
      {"ring raised to the first plume distance: warning 6 with results",
       [](CallSpec& s) {
         s.dp_item = {160, 400};
       },
       0, " ifail = ,           6"},
      {"ring beyond the last band: 4", [](CallSpec& s) { s.dims.nband = 1, s.band = {150}; }, 4,
       "COLDOSE_RING_BEYOND_BANDS"},
      {"rings beyond the last plume distance: 5",
       [](CallSpec& s) {
         s.dp_item = {2400, 2800};
       },
       5, "COLDOSE_RINGS_BEYOND_PLUME"},
      {"no air concentration above 1e-35: 3", [](CallSpec& s) { s.aircnc.assign(6, 0.0); }, 3,
       "COLDOSE_NO_AIR_CONCENTRATION"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    CallSpec s = inhalationCase();
    row.change(s);
    const RunResult r = run(s);
    EXPECT_EQ(r.exitCode, row.exitCode);
    if (row.exitCode == 0) {
      ASSERT_TRUE(r.resultExists);
      EXPECT_EQ(r.lines[1], row.statusName);
    } else {
      EXPECT_FALSE(r.resultExists);
      EXPECT_NE(r.errors.find(row.statusName), std::string::npos) << r.errors;
      EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    }
  }
}

TEST_F(ColdoseMain, UnusableCallsEndWithoutResult) {
  struct Row {
    const char* name;
    std::function<void(std::vector<std::string>&)> change;  // applied to the call file's lines
    int exitCode;
    const char* statusName;
  };
  const auto daughters = [] {
    CallSpec s = inhalationCase();  // capacity + 1: a third plume daughter entry of one parent
    s.dims.NumDaugh = 3;
    s.DaughNuc = {"Xe-131m", "Xe-131m", "Xe-131m"}, s.Parent = {"I-131", "I-131", "I-131"};
    s.dosing_dpl.assign(3, 0), s.dosinh_d.assign(3, 0);
    for (auto* t : {&s.aircnc_d, &s.deprat_d, &s.clgam_d}) t->assign(18, 0.0);
    return callFileLines(s);
  };
  const Row rows[] = {
      {"short file", [](auto& l) { l.resize(l.size() - 5); }, 51, "COLDOSE_CALL_FILE_BAD"},
      {"block count disagrees with its head",
       [](auto& l) {
         auto at = std::find(l.begin(), l.end(), "band , 2");
         *at = "band , 3";
         l.insert(at + 3, "band[2], 9.000E+2");
       },
       51, "block \"band\" holds 3 elements"},
      {"a third daughter entry of one parent", [&](auto& l) { l = daughters(); }, 52,
       "COLDOSE_TOO_MANY_DAUGHTERS"},
      // npath has no block of its own: a large one would only size work arrays and the result file.
      {"npath beyond the pathway list",
       [](auto& l) { *std::find(l.begin(), l.end(), "npath,6") = "npath,10000000"; }, 51, "npath"},
      {"separator record of NUL bytes", [](auto& l) { l[l.size() - 3] = std::string(3, '\0'); }, 51,
       "is not empty"},
      {"head record repeated as a value", [](auto& l) { l.back() = "Out_times , 1"; }, 51,
       "not an element"},
      {"record after the last block", [](auto& l) { l.push_back("Out_times[1], 1.000E+0"); }, 51,
       "after the last block"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto lines = callFileLines(inhalationCase());
    row.change(lines);
    const RunResult r = run(&lines);
    EXPECT_EQ(r.exitCode, row.exitCode);
    EXPECT_FALSE(r.resultExists);  // the stale result of an earlier run is gone too
    EXPECT_NE(r.errors.find(row.statusName), std::string::npos) << r.errors;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
  }
}

TEST_F(ColdoseMain, MissingCallFile) {
  const RunResult r = run(nullptr);
  EXPECT_EQ(r.exitCode, 50);
  EXPECT_FALSE(r.resultExists);
  EXPECT_NE(r.errors.find("collect_call.csv"), std::string::npos) << r.errors;
}

}  // namespace
