// The Save of a model run.
#include "run_save.h"

#include "hourglass_cursor.h"
#include "program_state.h"
#include "program_version.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"

namespace velta::models {

bool SaveModelRun(TRecipe& run, int defaultType, const std::function<bool(db::VeltaQuery& query, int amtId)>& store) {
  ui::HourglassCursor cursor;
  int amtId = -1;
  const auto* host = run.Host();
  const std::string name = host ? host->RunName().toStdString() : std::string();
  const std::string description = host ? host->RunDescription().toStdString() : std::string();
  const bool done = db::CreateRunAndStore(amtId, name, description, CurrentProjectID,
                                          run.AmtModel > 0 ? run.AmtModel : defaultType, ProgramVersionText(), store);
  if (done)
    run.AmtID = amtId;
  else
    ui::userMessages().showMessage(QStringLiteral("Error saving"));
  return done;
}

}  // namespace velta::models
