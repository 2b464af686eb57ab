// A whole individual dose assessment on a stored plume run: doses against a hand-worked value, the Save
// in one transaction and the stored doses read back; failures stop before anything is stored.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "indi_assessment_fixture.h"
#include "installation_paths.h"
#include "number_format.h"
#include "program_state.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/reference_data.h"

namespace velta::atmos {
namespace {

using testing::AIR_AT_1000_M;
using testing::DISCHARGE;

class IndiAssessmentTest : public testing::IndiAssessmentFixture {
 protected:
  // By hand, per age group of the habits, the inhalation dose [µSv] per Bq/y: the receptor's sector
  // takes the frequencies of every category in sector 1, scaled by the number of sectors; the air
  // concentration is the same in every category. Dose = air x weight x breathing rate x coefficient x
  // (8760 h of the default occupancy / 8760 h) x 1e6 (indoor location factor 1 for inhalation).
  static TDoubleArray handWorkedDosePerBq(const THabitData& h) {
    TTwoDimDoubleArray frequencies;
    double start = 0;
    db::GetMetFrequencies(frequencies, start, 1);
    double weight = 0;
    for (const auto& category : frequencies) weight += category[0] * frequencies[0].size();
    TStringArray ages;
    TDoubleArray rates;
    db::GetInhalationRates(ages, rates);
    TTwoDimDoubleArray coefficients;
    db::GetInhalationDoseCoefficients(ages, {"Cs-137"}, coefficients);
    EXPECT_EQ(h.AgeCount(), static_cast<int>(ages.size()));
    TDoubleArray perBq;
    for (int ag = 0; ag < h.AgeCount(); ++ag) {
      EXPECT_EQ(h.GetAge(ag), ages[ag]);
      perBq.push_back(AIR_AT_1000_M * weight * rates[ag] * coefficients[ag][0] * 1e6);
    }
    return perBq;
  }
};

TEST_F(IndiAssessmentTest, HandWorkedInhalationDoseStoredAndReadBack) {
  const int plumeRun = storePlumeRun();
  TAtmosIndiAssessment a;
  setUp(a, plumeRun);
  TAtmosIndiCalculation calc;
  std::string warning;
  ASSERT_EQ(CalculateAtmosIndiDose(a, calc, warning), "");
  EXPECT_EQ(warning, "");
  EXPECT_EQ(calc.status, 0);

  const THabitData& h = a.recipeReceptors.HabitData();
  const TDoubleArray perBq = handWorkedDosePerBq(h);
  for (int ag = 0; ag < h.AgeCount(); ++ag) {
    SCOPED_TRACE(h.GetAge(ag));
    const double expected = perBq[ag] * DISCHARGE;
    EXPECT_NEAR(calc.doses.Doses[1][ag][0][0][0][0], expected, 1e-9 * expected);
    EXPECT_EQ(calc.doses.Doses[0][ag][0][0][0][0], calc.doses.Doses[1][ag][0][0][0][0]);  // one stack
  }

  const int before = runCount();
  std::string problem;
  const int saved = SaveAtmosIndiDose(a, calc, "inhalation", "hand-worked", 1, db::testing::PROGRAM_VERSION, problem);
  ASSERT_GT(saved, 0) << problem;
  EXPECT_EQ(runCount(), before + 1);
  EXPECT_EQ(count("select count(*) from amt_met_files where amt_id = " + std::to_string(saved)), 1);
  EXPECT_EQ(count("select count(*) from amt_output where amt_id = " + std::to_string(saved)), 1);

  QTemporaryDir work;
  TStringArray rows, columns;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(db::ReadAtmosIndiDoseForViewer(saved, rows, columns, 1, h.GetAge(0), "Receptor 1", "Stack 1",
                                             values, work.path().toStdString()));
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(columns[0], "Inhalation");
  const double adult = calc.doses.Doses[1][0][0][0][0][0];
  EXPECT_NEAR(values[0][0], adult, 1e-3 * adult);  // the stored text keeps four digits or more
}

// In the debug mode the doses are listed in the installation's "debug/atmos": under "Main results:" one line
// per stack slot and age group (one nuclide, receptor and time) with the one pathway's dose, then the
// plume daughter's.
TEST_F(IndiAssessmentTest, DebugListingOfTheDoses) {
  QTemporaryDir root;
  const std::filesystem::path installation = root.path().toStdString();
  for (const char* folder : {"bin", "temp", "debug/atmos"}) std::filesystem::create_directories(installation / folder);
  const std::filesystem::path previous = programBinFolder();
  setProgramBinFolder(installation / "bin");
  TAtmosIndiAssessment a;
  setUp(a, storePlumeRun());
  TAtmosIndiCalculation calc;
  std::string warning;
  DebugResultFiles = true;
  const std::string problem = CalculateAtmosIndiDose(a, calc, warning);
  DebugResultFiles = false;
  setProgramBinFolder(previous);
  ASSERT_EQ(problem, "");

  std::ifstream in(installation / "debug" / "atmos" / "atmos_assesind_res.txt", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const int ages = a.recipeReceptors.HabitData().AgeCount();
  TStringArray expected{"Main results:\r"};
  for (const auto* table : {&calc.doses.Doses, &calc.doses.Doses_P}) {
    if (table == &calc.doses.Doses_P) expected.insert(expected.end(), {"\r", "Virev daughters:\r"});
    for (int s = 0; s < 2; ++s)
      for (int ag = 0; ag < ages; ++ag)
        expected.push_back(format::formatPattern((*table)[s][ag][0][0][0][0], "0.00E+0") + "  \r");
  }
  expected.insert(expected.end(), {"\r", "Agrimo daughters:\r", "\r", "Aerol daughters:\r"});
  EXPECT_EQ(lines, expected);
}

TEST_F(IndiAssessmentTest, FailuresStopBeforeAnythingIsStored) {
  const int plumeRun = storePlumeRun();
  const int emptyRun = makeRun("no results", 2);
  const int before = runCount();
  const struct {
    const char* name;
    void (*spoil)(TAtmosIndiAssessment&, int emptyRun);
    const char* problem;
  } rows[] = {
      {"plume run without results", [](TAtmosIndiAssessment& a, int emptyRun) { a.recipeStacks.SetModelID("Virev model", emptyRun); },
       "A problem occured when reading Virev results."},
      {"no met file", [](TAtmosIndiAssessment& a, int) { a.recipeStacks.SetMetID(-1); },
       "A problem occured when reading the meteorological data."},
      {"food-chain run chosen", [](TAtmosIndiAssessment& a, int) { a.recipePathways.AddModel("Agrimo model"); },
       "A problem occured when reading Agrimo results."},
      {"receptor beyond every plume distance",
       [](TAtmosIndiAssessment& a, int) { a.recipeReceptors.SetDistance(0, 50000); },
       "Error in dose calculation, aborting on iFail = 5\r\nAll Virev distances are less than stack to receptor "
       "distance."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TAtmosIndiAssessment a;
    setUp(a, plumeRun);
    row.spoil(a, emptyRun);
    TAtmosIndiCalculation calc;
    std::string warning;
    EXPECT_EQ(CalculateAtmosIndiDose(a, calc, warning), row.problem);
  }
  EXPECT_EQ(runCount(), before);

  // A store the database refuses (a site it does not hold) leaves no run behind.
  TAtmosIndiAssessment a;
  setUp(a, plumeRun);
  TAtmosIndiCalculation calc;
  std::string warning, problem;
  ASSERT_EQ(CalculateAtmosIndiDose(a, calc, warning), "");
  a.recipeStacks.SetSite("Nowhere");
  EXPECT_EQ(SaveAtmosIndiDose(a, calc, "refused", "", 1, db::testing::PROGRAM_VERSION, problem), -1);
  EXPECT_EQ(problem, "An error occured while storing the doses.");
  EXPECT_EQ(runCount(), before);
}

TEST_F(IndiAssessmentTest, TwoYearsOfVariableDischargesCombinedStoredAndReadBack) {
  // Year 1 discharges 1E9 Bq/y, year 2 3E9; output times 1, 2 and 3. Inhalation of the plume takes the
  // discharge of the year ending at the output time, and nothing after the discharge years.
  const int plumeRun = storePlumeRun();
  TAtmosIndiAssessment a(41);
  setUp(a, plumeRun);
  a.recipeTimes = {1, 2, 3};
  a.setYearsDischarge(2);
  a.SetVariableStackArraySize();
  ASSERT_EQ(a.VariableStackDis.size(), 1u);
  ASSERT_EQ(a.VariableStackDis[0].size(), 2u);
  a.VariableStackDis[0][0]->AddDischarge("Cs-137", DISCHARGE);
  a.VariableStackDis[0][1]->AddDischarge("Cs-137", 3 * DISCHARGE);
  a.recipeStacks.GetDischargeObject(0).SetDischargeRate(0, 1.0);  // the stack's list carries rate 1

  TAtmosIndiCalculation calc;
  std::string warning;
  ASSERT_EQ(CalculateAtmosIndiDose(a, calc, warning), "");
  EXPECT_EQ(a.AmtNTimes, (TInt64Array{1, 2, 3}));
  EXPECT_EQ(calc.discharges.IndiDischarges, (TTwoDimDoubleArray{{1.0}}));  // the library ran per unit discharge
  const THabitData& h = a.recipeReceptors.HabitData();
  const TDoubleArray perBq = handWorkedDosePerBq(h);
  const double expected[] = {DISCHARGE, 3 * DISCHARGE, 0};
  for (int ag = 0; ag < h.AgeCount(); ++ag)
    for (int t = 0; t < 3; ++t) {
      SCOPED_TRACE(h.GetAge(ag) + " at time " + std::to_string(a.recipeTimes[t]));
      const double dose = perBq[ag] * expected[t];
      EXPECT_NEAR(calc.doses.Doses[1][ag][0][0][t][0], dose, 1e-9 * dose + 1e-30);
      EXPECT_EQ(calc.doses.Doses[0][ag][0][0][t][0], calc.doses.Doses[1][ag][0][0][t][0]);
    }
  ASSERT_EQ(calc.doses.Doses_R[0][0].size(), 0u);  // no resuspension daughters

  std::string problem;
  const int saved = SaveAtmosIndiDose(a, calc, "variable", "two years", 1, db::testing::PROGRAM_VERSION, problem);
  ASSERT_GT(saved, 0) << problem;
  const std::string run = std::to_string(saved);
  EXPECT_EQ(count("select amt_type_id from amt where amt_id = " + run), 41);
  EXPECT_EQ(count("select years_discharge from atmos_amt where amt_id = " + run), 2);
  EXPECT_EQ(count("select count(*) from amt_variable_discharges where amt_id = " + run), 2);
  TVariableStackDischarges yearly;
  ASSERT_TRUE(db::ReadAtmosVarDischarges(saved, yearly));
  ASSERT_EQ(yearly.size(), 1u);
  ASSERT_EQ(yearly[0].size(), 2u);
  EXPECT_EQ(yearly[0][1], (TDischarges{{"Cs-137", 3 * DISCHARGE}}));

  QTemporaryDir work;
  TStringArray rows, columns;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(db::ReadAtmosVarIndiDoseForViewer(saved, rows, columns, 2, h.GetAge(0), "Receptor 1", "Stack 1", values,
                                                work.path().toStdString()));
  const double adult = calc.doses.Doses[1][0][0][0][1][0];
  EXPECT_NEAR(values[0][0], adult, 1e-3 * adult);
}

}  // namespace
}  // namespace velta::atmos
