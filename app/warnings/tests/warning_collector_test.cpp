// The warnings of a calculation: grouped by message with the nuclides named, shown once at its end.
#include "warning_collector.h"

#include <gtest/gtest.h>

#include "gui_test_application.h"
#include "recording_user_messages.h"
#include "warning_reports.h"

namespace velta {
namespace {

using Kind = ui::RecordingUserMessages::Kind;

TEST(WarningCollector, GroupsWarningsThatDifferOnlyInTheirNuclide) {
  WarningCollector collector;
  collector.warn("No adult ingestion dose coefficient found for Bi-211. Dose set to zero.", "Bi-211");
  collector.warn("SKIN_BETA_CF not found in the database for Tl-207, value to set to zero for that nuclide.",
                 "Tl-207");
  collector.warn("No adult ingestion dose coefficient found for Tl-207. Dose set to zero.", "Tl-207");
  collector.warn("No adult ingestion dose coefficient found for Bi-211. Dose set to zero.",
                 "Bi-211");  // again
  collector.warn("No child ingestion dose coefficient found for Bi-211. Dose set to zero.", "Bi-211");
  collector.warn("Couldn't find fish catch data for World in North East Atlantic in the database", "");
  collector.warn("Couldn't find fish catch data for World in North East Atlantic in the database", "");
  collector.warn("Sea-spray parameters missing", "Rn-219");  // the nuclide is not in the text
  collector.warn("Sea-spray parameters missing", "Po-215");
  EXPECT_EQ(collector.lines(),
            (QStringList{
                "No adult ingestion dose coefficient found for Bi-211, Tl-207. Dose set to zero.",
                "SKIN_BETA_CF not found in the database for Tl-207, value to set to zero for that nuclide.",
                "No child ingestion dose coefficient found for Bi-211. Dose set to zero.",
                "Couldn't find fish catch data for World in North East Atlantic in the database",
                "Sea-spray parameters missing (Rn-219, Po-215)"}));
}

class CollectedWarningsTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::guiTestApplication(); }
  ui::RecordingUserMessages recorded;
  ui::ScopedUserMessages installed{recorded};
};

TEST_F(CollectedWarningsTest, ShownOnceInOneListWhenTheOutermostCollectionEnds) {
  {
    CollectedWarnings outer;
    ui::reportWarning("MEG not found in the database for Tl-207, dose to set to zero for that nuclide.",
                      "Tl-207");
    {
      CollectedWarnings inner;  // a nested step adds to the outer list
      ui::reportWarning("MEG not found in the database for Bi-211, dose to set to zero for that nuclide.",
                        "Bi-211");
    }
    EXPECT_TRUE(recorded.entries().empty());
  }
  ASSERT_EQ(recorded.entries().size(), 1u);
  EXPECT_EQ(recorded.entries()[0].kind, Kind::Warning);  // a stand-in gets the list as one warning
  EXPECT_EQ(
      recorded.texts(),
      QStringList{"MEG not found in the database for Tl-207, Bi-211, dose to set to zero for that nuclide."});
}

TEST_F(CollectedWarningsTest, NothingShownWithoutWarningsAndAtOnceOutsideACollection) {
  { CollectedWarnings quiet; }
  EXPECT_TRUE(recorded.entries().empty());
  ui::reportWarning("No adult inhalation dose coefficient found for Ba-137m.", "Ba-137m");
  ASSERT_EQ(recorded.entries().size(), 1u);
  EXPECT_EQ(recorded.entries()[0].kind, Kind::Warning);
}

}  // namespace
}  // namespace velta
