// The calculators of the atmospheric dose recipes.
#include "atmos_calculators.h"

#include <QString>

#include "atmos_recipes.h"
#include "hourglass_cursor.h"
#include "user_messages.h"
#include "warning_reports.h"

namespace velta::atmos {

TCalcAtmosStep::TCalcAtmosStep(TRecipe* AOwner, TAtmosStep Step, const char* Caption)
    : TCalculator(AOwner), step_(Step), caption_(Caption) {}

void TCalcAtmosStep::Activate() {
  UpdateStatus(QString::fromUtf8(caption_));
  std::string problem, warning;
  {
    ui::HourglassCursor cursor;
    try {
      problem = static_cast<TAtmosDose*>(Recipe())->RunStep(step_, warning);
    } catch (const std::exception& error) {
      problem = error.what();
    }
  }
  if (!problem.empty()) {
    ui::userMessages().showMessage(QString::fromStdString(problem));
    return;  // the pass stops here; nothing is saved
  }
  if (!warning.empty()) ui::reportWarning(warning);  // shown with the run's other warnings at its end
  Done = true;
  TCalculator::Activate();
}

}  // namespace velta::atmos
