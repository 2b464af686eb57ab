// The river individual dose assessment: set up under end point 13, stored as run type 19. Three
// requesters (the stored river run with its nuclides and output times, the discharge rates, the habits
// per section and age group), two calculators (coefficients, doses) and the recipe.
#pragma once

#include "recipe.h"
#include "river_calculations.h"
#include "river_doses.h"
#include "velta_types.h"

namespace velta::xml {
class XmlDocument;
}
namespace velta::db {
class ReferenceSnapshot;
}

namespace velta::models {

inline constexpr int RIVER_DOSE_TYPE = 13;         // the end point a new assessment is set up under
inline constexpr int RIVER_DOSE_STORED_TYPE = 19;  // the type it is stored as
inline const char* const AGE_GROUPS[3] = {"Adult", "Child", "Infant"};

// ---- Requesters ------------------------------------------------------------------------------------

class TReqRiverEvxModelPicker : public TRequester {
 public:
  explicit TReqRiverEvxModelPicker(TRecipe* AOwner);
  int ModelID = -1;
  bool IsScreening = false;
  int TreatmentType = 0;  // 0 none, 1 coagulation, 2 slow sand filtration
  int NumberOfSections = 0;
  TStringArray SelectedNuclides;
  TIntArray Times;  // [y]
  bool HabitDataChanged = false;
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqRiverEvxNuclides : public TRequester {
 public:
  explicit TReqRiverEvxNuclides(TRecipe* AOwner);
  TStringArray SelectedNuclides;
  TDoubleArray Discharges;  // [Bq/y]
  int OldModelID = -1;
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqRiverEvxHabits : public TRequester {
 public:
  explicit TReqRiverEvxHabits(TRecipe* AOwner);
  int ModelID = -1;
  TRiverHabits HabitData;  // [section][age]
  bool ResetHabitData = true;
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

// ---- Calculators -----------------------------------------------------------------------------------

class TCalcRiverEvxParams : public TCalculator {
 public:
  explicit TCalcRiverEvxParams(TRecipe* AOwner) : TCalculator(AOwner) {}
  TTwoDimDoubleArray DCIng;  // [age][nuclide] [Sv/Bq]
  TDoubleArray GammaEnergy;  // [MeV] per nuclide decay, with its short-lived daughters' gamma
  TDoubleArray BetaCF;       // per nuclide
  bool DoBeta = false, DoGamma = false, DoFish = false, DoWater = false;
  // Reads what the pathways asked for need, and only that: a run without a pathway reads nothing. When the
  // read fails the run stops at the error box of the first lookup it needs (beta factors, gamma energies,
  // ingestion dose coefficients, in that order).
  void Activate() override;

 private:
  const char* firstLookupFailed() const;
  // The coefficients of the pathways asked for; the others' arrays are left as they were.
  void readCoefficients(const db::ReferenceSnapshot& Reference, const TStringArray& Nuclides);
};

class TCalcRiverEvxCalcs : public TCalculator {
 public:
  explicit TCalcRiverEvxCalcs(TRecipe* AOwner) : TCalculator(AOwner) {}
  TTwoDimDoubleArray BetaScr, GammaScr, FishScr, WaterScr;  // [nuclide][age]
  TFourDimDynArray BetaDyn, GammaDyn, FishDyn, WaterDyn;    // [nuclide][age][section][time]
  void Activate() override;
};

// ---- The recipe ------------------------------------------------------------------------------------

class TRiverEvx : public TRecipe {
 public:
  TRiverEvx(RecipeHost* AOwner, int TypeID);
  TReqRiverEvxModelPicker* pickerRequester() const;
  TReqRiverEvxNuclides* nuclidesRequester() const;
  TReqRiverEvxHabits* habitsRequester() const;
  TCalcRiverEvxParams* paramsCalculator() const;
  TCalcRiverEvxCalcs* dosesCalculator() const;
  void BlankCalculators() override;
  void Save() override;
  void LoadAssessment(int ID) override;
  void LoadFromXMLFile(const xml::XmlDocument& XMLdoc) override;
};

}  // namespace velta::models
