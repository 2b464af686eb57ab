// The river model runs: river screening (run type 6) and dynamic river (14), their requesters,
// calculators and recipes, both on one TRiverData of the discharged nuclides and element coefficients.
#pragma once

#include <functional>

#include "recipe.h"
#include "river_calculations.h"
#include "river_data.h"
#include "shared_requesters.h"
#include "velta_db/velta_query.h"

namespace velta::xml {
class XmlDocument;
}

namespace velta::models {

inline constexpr int RIVER_SCREENING_TYPE = 6;
inline constexpr int RIVER_DYNAMIC_TYPE = 14;
inline constexpr int RIVER_MAX_NUCLIDES = 150;

class TRiverModel;

// ---- Requesters ------------------------------------------------------------------------------------

class TReqRiverNuclides : public TRequester {
 public:
  explicit TReqRiverNuclides(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
  TRiverData& FormData();
};

class TReqRiverScreeningParams : public TRequester {
 public:
  explicit TReqRiverScreeningParams(TRecipe* AOwner);
  int ModelType = 0;
  double FlowRate = -1, SSL = -1, Depth = -1, Width = -1, Distance = -1, DilutionFactor = -1, EffluentFlow = -1;
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
  RiverScreeningChars Chars() const;
};

class TReqRiverDynamicParams : public TRequester {
 public:
  explicit TReqRiverDynamicParams(TRecipe* AOwner);
  TRiverSections Characteristics{TRiverSection{-1, -1, -1, -1, -1, -1, -1}};
  double Density = -1;  // bed sediment [t/m3]
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqRiverWaterTreatment : public TRequester {
 public:
  explicit TReqRiverWaterTreatment(TRecipe* AOwner);
  int ChosenTreatment = 0;  // 0 none, 1 coagulation, 2 slow sand filtration
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqRiverElementDep : public TRequester {
 public:
  explicit TReqRiverElementDep(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

// ---- Calculators -----------------------------------------------------------------------------------

class TCalcRiverNuclideDep : public TCalculator {
 public:
  explicit TCalcRiverNuclideDep(TRecipe* AOwner) : TCalculator(AOwner) {}
  RiverNuclideCoefficients Coefficients;
  void Activate() override;
};

class TCalcRiverTreatmentParams : public TCalculator {
 public:
  explicit TCalcRiverTreatmentParams(TRecipe* AOwner) : TCalculator(AOwner) {}
  TDoubleArray TreatmentFactors_ByNuc, TreatmentFactors_ByEl;
  void Activate() override;
};

class TCalcRiverScreening : public TCalculator {
 public:
  explicit TCalcRiverScreening(TRecipe* AOwner) : TCalculator(AOwner) {}
  RiverScreeningConcs Concs;
  void Activate() override;
};

class TCalcRiverDynamic : public TCalculator {
 public:
  explicit TCalcRiverDynamic(TRecipe* AOwner) : TCalculator(AOwner) {}
  RiverDynamicConcs Concs;
  void Activate() override;
};

// ---- Recipes ---------------------------------------------------------------------------------------

class TRiverModel : public TRecipe {
 public:
  TRiverModel(RecipeHost* AOwner, int TypeID);
  TRiverData NucData;
  bool IsDynamic() const { return AmtTypeID == RIVER_DYNAMIC_TYPE; }
  TReqRiverNuclides* nuclidesRequester() const;
  TReqRiverElementDep* elementRequester() const;
  TCalcRiverNuclideDep* nuclideDepCalculator() const;
  void LoadFromXMLFile(const xml::XmlDocument& XMLdoc) override;
  void LoadAssessment(int ID) override;

 protected:
  // Runs the store inside CreateRunAndStore; Done and "Error saving" as the outcome says.
  void saveWith(const std::function<bool(db::VeltaQuery&, int)>& store);
};

class TRiverScreening : public TRiverModel {
 public:
  TRiverScreening(RecipeHost* AOwner, int TypeID);
  TReqRiverScreeningParams* paramsRequester() const;
  TCalcRiverScreening* screeningCalculator() const;
  void BlankCalculators() override;
  void Save() override;
};

class TRiverDynamic : public TRiverModel {
 public:
  TRiverDynamic(RecipeHost* AOwner, int TypeID);
  TReqRiverDynamicParams* paramsRequester() const;
  TReqRiverWaterTreatment* treatmentRequester() const;
  TReqOutputTimes* timesRequester() const;
  TCalcRiverTreatmentParams* treatmentCalculator() const;
  TCalcRiverDynamic* dynamicCalculator() const;
  void BlankCalculators() override;
  void Save() override;
};

}  // namespace velta::models
