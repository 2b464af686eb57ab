// Test fixture of whole collective assessments on a copy of the database: the collective-dose program
// in a temporary installation, a stored plume run, a food-chain run and the inputs of an assessment on
// the delivered population grid.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "coll_assessment.h"
#include "database_fixture.h"
#include "indi_assessment_fixture.h"
#include "installation_paths.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/catalogue.h"
#include "velta_db/met_frequencies.h"
#include "velta_db/nuclides.h"
#include "velta_db/reference_data.h"
#include "velta_db/virev_interface.h"

namespace velta::atmos::testing {

namespace fs = std::filesystem;

inline constexpr double AIR = 2.0e-9;       // per unit discharge, at every distance and in every category
inline constexpr double DEPOSITION = 1.0e-3;  // per unit discharge [(Bq/m2/s)/(Bq/y)]

// The value the call file carries: four significant digits.
inline double digits4(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3e", v);
  return std::strtod(text, nullptr);
}

class CollAssessmentFixture : public db::testing::OpenDatabaseTest {
 protected:
  void SetUp() override {
    const char* build = std::getenv("VELTA_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const fs::path program = fs::path(build) / "VELTA" / "bin" / "coldose_main";
    if (!fs::exists(program)) GTEST_SKIP() << "coldose_main is not part of this build";
    root_ = database.folder() / "installation";
    for (const char* folder : {"bin", "debug/atmos", "temp"}) fs::create_directories(root_ / folder);
    fs::create_symlink(program, root_ / "bin" / "coldose_main");
    previous_ = programBinFolder();
    setProgramBinFolder(root_ / "bin");
  }
  void TearDown() override {
    if (!previous_.empty()) setProgramBinFolder(previous_);
  }

  // Cs-137 (with Ba-137m) from a 30 m stack: the same air concentration (and deposition) from 1 m to
  // 10,000 km, so that every ring of the grid sees it whatever the interpolation; no cloud gamma.
  int storePlumeRun(double deposition) {
    db::VirevRunRecord r = CsPlumeRecord({1, 1e7});
    for (std::size_t n = 0; n < r.AirConc.size(); ++n)
      for (std::size_t i = 0; i < r.AirConc[n].size(); ++i)
        for (std::size_t c = 0; c < r.AirConc[n][i].size(); ++c)
          r.AirConc[n][i][c][0] = AIR, r.DepRate[n][i][c][0] = deposition;
    return StorePlumeRecord(r, "plume " + std::to_string(++plumeRuns_));
  }

  void setUp(TAtmosCollAssessment& a, TTwoDimDoubleArray& frequencies, double deposition = 0) {
    double start = 0;
    db::GetMetFrequencies(frequencies, start, 1);
    a.recipeStacks.SetSite("Example Inland Site");
    a.recipeStacks.SetModelID("Virev model", storePlumeRun(deposition));
    a.recipeStacks.SetMetID(1);
    a.recipeStacks.SetHeight(0, 30);
    a.recipeStacks.GetDischargeObject(0).AddDischarge("Cs-137", DISCHARGE);
    a.Populations.ID = 1;
    a.recipeTimes = {1};
  }

  // By hand, the collective inhalation dose [man Sv] per Bq/y: every ring of sector k holds its people at
  // the same air concentration, weighted by the sector's category frequencies times the number of
  // sectors; inhalation = air x weight x people x adult breathing rate x coefficient x the location
  // factor (LF x indoors + 1 − indoors). The call file carries four significant digits of the
  // populations and frequencies.
  static double handWorkedInhalationPerBq(const TAtmosCollAssessment& a, const TTwoDimDoubleArray& frequencies) {
    db::CollectiveGrids grids;
    EXPECT_TRUE(db::GetCollectiveGrids(1, grids));
    const std::size_t sectors = grids.Populations.size();
    double weightedPeople = 0;
    for (std::size_t k = 0; k < sectors; ++k) {
      double weight = 0;
      for (const auto& category : frequencies) weight += digits4(category[k]) * sectors;
      for (double people : grids.Populations[k]) weightedPeople += digits4(people) * weight;
    }
    const THabitData& h = a.recipeColReceptor.HabitData();
    int adult = 0;
    while (h.GetAge(adult) != "Adult") ++adult;
    TTwoDimDoubleArray coefficient;
    db::GetInhalationDoseCoefficients({"Adult"}, {"Cs-137"}, coefficient);
    const double indoors = h.GetOccupancyData(0, adult, FractionIndoors);
    const double factor = h.GetOccupancyData(0, adult, InhalationLF) * indoors + 1 - indoors;
    return AIR * weightedPeople * h.GetInhalationRate(adult) * coefficient[0][0] * factor;
  }

  // The calculation through a memo of its own: the problem that stopped it, or empty.
  static std::string calculate(TAtmosCollAssessment& a, TAtmosCollCalculation& calc) {
    process::TextMemo memo;
    std::string warning;
    return CalculateAtmosCollDose(a, calc, memo, warning);
  }

  fs::path root_, previous_;
  int plumeRuns_ = 0;
};
}  // namespace velta::atmos::testing
