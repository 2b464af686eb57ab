// Hollow deposited-gamma and resuspension texts, and a marine compartment text of many chains, opened in
// the results viewer under a memory cap.
#include "hollow_viewer_texts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <memory>
#include <stdexcept>

#include "database_fixture.h"
#include "database_viewer_data.h"
#include "deposition_runs.h"
#include "gui_test_application.h"
#include "pelago_runs.h"
#include "results_viewer_form.h"
#include "velta_db/blob_helpers.h"

namespace velta::viewers::testing {
namespace {

// The run and its replaced text in a copy of the database, made in the child only.
class HollowRun : public db::testing::OpenDatabaseTest {
 public:
  explicit HollowRun(const ViewerText& text)
      : runId_(text.runType == 4   ? StoreAerolRun()
               : text.runType == 1 ? StorePelagoRun()
                                   : StoreTerradRun()) {
    const std::string stored = text.text(runId_);
    if (!stored.empty()) replaceStoredText(runId_, stored);
  }
  void TestBody() override {}
  int runId() const { return runId_; }
  const ui::RecordingUserMessages& told() const { return messages; }

 private:
  const int runId_;
};

// The viewer opened as the program opens it, at the size of the screen: showing it reads the run and shows
// its first table, and the events that follow lay it out and draw it, or close it when it refused to show.
bool openWhole(TfrmResultsViewer& viewer) {
  viewer.resize(QGuiApplication::primaryScreen()->availableGeometry().size());
  viewer.show();
  QCoreApplication::processEvents();
  if (!viewer.isVisible()) return false;
  viewer.grab();  // drawn whole, as far as the screen shows it
  return true;
}

std::string toldText(const ui::RecordingUserMessages& messages) {
  return messages.texts().join(" | ").toStdString();
}

}  // namespace

std::vector<ViewerText> HollowViewerTexts(std::size_t scale) {
  const std::size_t members = 100000 * scale, times = 100000 * scale, lines = 2000000 * scale,
                    chains = 100000 * scale;
  return {
      {"deposited gamma: its own text", 5, [](int) { return std::string(); }, true, 6 + 4 * 2},
      {"deposited gamma: 1 chain of " + std::to_string(members) + " members x 1 layer x 1 time x 0 organs", 5,
       [members](int) { return db::testing::DepositedGammaLongChain(members); }, false, 0, true},
      {"deposited gamma: 1 chain of 1 member x 0 layers x " + std::to_string(times) + " times x 0 organs", 5,
       [times](int) { return db::testing::DepositedGammaManyTimes(times); }, true, 9},
      {"deposited gamma: " + std::to_string(chains) + " chains of 1 member x 1 layer x 1 time x 0 organs", 5,
       [chains](int) { return db::testing::DepositedGammaManyChains(chains, 0, 1); }, true, 3 + 4 + 3},
      {"deposited gamma: " + std::to_string(chains) + " chains of 1 member x 0 layers x 1 time x 1 organ", 5,
       [chains](int) { return db::testing::DepositedGammaManyChains(chains, 1, 0); }, true, 3 + 3 + 3},
      {"resuspension: " + std::to_string(lines / 4) + " chains of 4 line ends", 4,
       [lines](int runId) { return db::testing::ResuspensionOfLineEnds(runId, lines); }, false, 0, true},
  };
}

std::vector<ViewerText> ManyChainViewerTexts(std::size_t scale) {
  const std::size_t chains = 400000 * scale;
  return {
      {"marine compartments: its own text", 1, [](int) { return std::string(); }, false, 3 + 2},
      {"marine compartments: " + std::to_string(chains) + " chains of one member x 1 compartment x 1 time", 1,
       [chains](int) {
         return db::testing::MarineCompartmentsOfOneMemberChains(chains, EXAMPLE_LOCAL_COMPARTMENT);
       },
       false, static_cast<int>(chains) + 3},
  };
}

db::testing::CappedRead OpenViewerUnderMemoryCap(const ViewerText& text, std::size_t capBytes) {
  return db::testing::ReadPreparedUnderMemoryCap(
      [&text]() -> std::function<void()> {
        ui::guiTestApplication();
        auto run = std::make_shared<HollowRun>(text);
        return [run, &text] {
          TfrmResultsViewer viewer(run->runId(), std::make_shared<DatabaseViewerData>());
          const bool shown = openWhole(viewer);
          if (text.damaged) {
            if (shown || run->told().texts().isEmpty() ||
                !run->told().texts().front().startsWith("The stored results of this run are damaged: "))
              throw std::runtime_error("the viewer did not refuse the text: " + toldText(run->told()));
            throw db::DamagedResultText::toldAs(run->told().texts().front().toStdString());
          }
          if (!shown) throw std::runtime_error("the viewer did not open: " + toldText(run->told()));
          if (text.soilConcentrations) {
            QComboBox* kinds = viewer.selectorList(Selector::First);
            kinds->setCurrentIndex(kinds->findText(QStringLiteral("Soil concentrations")));
            viewer.SwitchOutput();
            QCoreApplication::processEvents();
            viewer.grab();
          }
          if (viewer.sgdResultsTable->rowCount() != text.gridRows)
            throw std::runtime_error("the grid has " + std::to_string(viewer.sgdResultsTable->rowCount()) +
                                     " rows, not " + std::to_string(text.gridRows) + "; " +
                                     toldText(run->told()));
        };
      },
      capBytes);
}

void ExpectOpenedWithinBounds(const std::vector<ViewerText>& texts, long few) {
  using db::testing::CappedRead;
  constexpr std::size_t CAP = 512u << 20;
  long ownKb = 0;
  for (const auto& text : texts) {
    SCOPED_TRACE(text.name);
    const CappedRead read = OpenViewerUnderMemoryCap(text, CAP);
    EXPECT_EQ(read.outcome, text.damaged ? CappedRead::Outcome::Damaged : CappedRead::Outcome::Read)
        << read.message;
    const std::size_t size = text.text(1).size();
    if (size == 0) ownKb = read.peakGrowthKb + db::testing::OWN_KB;  // the run's own text, read first
    EXPECT_EQ(db::testing::BeyondBounds(size, read, few, ownKb), "");
  }
}

}  // namespace velta::viewers::testing
