// The Save of a model run: the run record and the run's store commit together, or nothing of the run
// remains and the user is told "Error saving".
#pragma once

#include <functional>

#include "recipe.h"
#include "velta_db/velta_query.h"

namespace velta::models {

// Creates the run (named as the set-up window says, of the recipe's AmtModel or else defaultType) and
// runs the store on it in one transaction; the new id goes to the recipe's AmtID. True when stored.
bool SaveModelRun(TRecipe& run, int defaultType, const std::function<bool(db::VeltaQuery& query, int amtId)>& store);

}  // namespace velta::models
