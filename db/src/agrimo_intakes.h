// The reference intakes of an animal, shared by the defaults and the reader of a stored run.
#pragma once

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// The intake rates of the media "Soil", "Pasture" and "Air" into SoilIngest, PastureWeight and InhRate:
// the first row of each, or 0.
void agrimoReferenceIntakes(VeltaQuery& query, TAgrimoAnimalModel& animal);

}  // namespace velta::db
