// An individual dose assessment on a plume run whose stored text declares a table it does not hold: the
// calculation, in a child process that sets up its own database copy and whose memory and processor time
// are capped, stops at the plume data with its problem, within a few times the text's size and in time in
// proportion to its length.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "damaged_texts.h"
#include "indi_assessment_fixture.h"

namespace velta::atmos {
namespace {

using db::testing::CappedRead;
using PlumeText = std::function<std::string(int plumeRun)>;

// The plume run of the individual assessments with its text replaced, and the assessment on it; made in
// the child only, which alone attaches the database.
class DamagedPlumeAssessment : public testing::IndiAssessmentFixture {
 public:
  explicit DamagedPlumeAssessment(const PlumeText& text) : plumeRun_(storePlumeRun()) {
    replaceStoredText(plumeRun_, text(plumeRun_));
  }
  void TestBody() override {}
  // The problem the calculation stops at, with the stack's discharge of Cs-137 or without a discharge.
  std::string calculate(bool discharging) {
    TAtmosIndiAssessment a;
    setUp(a, plumeRun_);
    if (!discharging) a.recipeStacks.GetDischargeObject(0).Clear();
    TAtmosIndiCalculation c;
    std::string warning;
    return CalculateAtmosIndiDose(a, c, warning);
  }

 private:
  const int plumeRun_;
};

TEST(DamagedPlumeRun, IndividualDoseStopsAtThePlumeDataWithinBounds) {
  // No nuclides, yet 1,000 distances, 1,000 release heights and 1,000 categories: a table of 10^9 values
  // for every nuclide, declared in 22 KB.
  const PlumeText withoutNuclides = [](int plumeRun) {
    const std::string list = db::testing::CountedLine(1000, "3.000e+01");
    return std::to_string(plumeRun) + "\r\n" + list + list + db::testing::CountedLine(1000, "1") +
           "0\r\n0\r\n0\r\n";
  };
  constexpr std::size_t CAP = 512u << 20;
  for (const bool discharging : {true, false}) {
    SCOPED_TRACE(discharging ? "a discharge of Cs-137" : "no discharge");
    const CappedRead read = db::testing::ReadPreparedUnderMemoryCap(
        [&]() -> std::function<void()> {
          auto assessment = std::make_shared<DamagedPlumeAssessment>(withoutNuclides);
          return [assessment, discharging] {
            const std::string problem = assessment->calculate(discharging);
            if (problem != "A problem occured when reading Virev results.")
              throw std::runtime_error("the calculation answered \"" + problem + "\"");
          };
        },
        CAP);
    EXPECT_EQ(read.outcome, CappedRead::Outcome::Read) << read.message;
    EXPECT_EQ(db::testing::BeyondBounds(withoutNuclides(1).size(), read), "");
  }
}

}  // namespace
}  // namespace velta::atmos
