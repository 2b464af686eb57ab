// The food-chain calculators: the windowless steps behind the status line and the progress window.
#include "agrimo_calculators.h"

#include <QString>
#include <exception>

#include "compsim_running_form.h"
#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "program_state.h"
#include "user_messages.h"
#include "warning_reports.h"

namespace velta::models {

void TCalcRateConstants::Activate() {
  UpdateStatus(QStringLiteral("Calculating rate constants"));
  ui::HourglassCursor cursor;
  auto& data = run_.agrimoData();
  auto problems = BuildRateConstants(
      data, [this](const std::string& text) { UpdateStatus(QString::fromStdString(text)); });
  if (problems.empty() && DebugModelFiles) {
    try {
      data.DebugRateConstsData(debugFolder("agrimo"));
    } catch (const std::exception& error) {
      problems.push_back(error.what());
    }
  }
  if (!problems.empty()) {
    showProblems(problems);
    return;  // the pass stops here; nothing is saved
  }
  Done = true;
  TCalculator::Activate();
}

void TCalcModelRuns::Activate() {
  UpdateStatus(QStringLiteral("Preparing COMPSIM calls."));
  ui::HourglassCursor cursor;
  Problems problems;
  {
    TfrmCompsimRunning progress;
    progress.show();
    try {
      problems = RunAgrimoModels(
          run_.agrimoData(), run_.agrimoSettings(), progress.AMemo, Results,
          [this](const std::string& text) { UpdateStatus(QString::fromStdString(text)); }, Runner);
    } catch (const std::exception& error) {
      problems = {error.what()};
    }
  }
  if (!problems.empty()) {
    Results = AgrimoFoodResults{};
    showProblems(problems);
    return;  // the pass stops here; nothing is saved
  }
  // Shown with the run's other warnings at its end.
  for (const auto& w : Results.Warnings) ui::reportWarning(w);
  Done = true;
  TCalculator::Activate();
}

}  // namespace velta::models
