// What the defaults and the reader of a stored run share: an animal's row, the plant columns both tables
// hold, and the reference intakes.
#pragma once

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// The intake media by name and the animal field each one fills.
struct AgrimoIntakeMedium {
  const char* medium;
  double TAgrimoAnimalModel::*field;
};
inline constexpr AgrimoIntakeMedium AGRIMO_INTAKE_MEDIA[] = {{"Soil", &TAgrimoAnimalModel::SoilIngest},
                                                             {"Pasture", &TAgrimoAnimalModel::PastureWeight},
                                                             {"Air", &TAgrimoAnimalModel::InhRate}};

// The intake rates of the media "Soil", "Pasture" and "Air" into SoilIngest, PastureWeight and InhRate:
// the first row of each, or 0.
void agrimoReferenceIntakes(VeltaQuery& query, TAgrimoAnimalModel& animal);

// An animal from the current row: animal_id, name, life_expectancy, mass_meat, mass_liver,
// milk_production_rate, stocking_density, mass_meat_fitted, mass_liver_fitted; used, and its
// transuranic masses the fitted ones.
TAgrimoAnimalModel agrimoAnimalFromRow(const VeltaQuery& query);

// A plant from the current row: plant_id, name and the columns yield … preparation that the reference
// and the run tables share; used.
TAgrimoPlantModel agrimoPlantFromRow(const VeltaQuery& query);

}  // namespace velta::db
