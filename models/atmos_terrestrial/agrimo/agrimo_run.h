// The food-chain model runs: run type 3 (TAgrimoRun) and its variable form, type 33 (TVarAgrimoRun).
// Seven requesters of their own (food models, nuclides, plant and animal parameters, concentration
// ratios, transfer factors, other element values), the output times (and for type 33 the years of
// discharge), then the rate-constant and solver calculators; Save stores the run as one whole.
#pragma once

#include <string>

#include "agrimo_calculators.h"
#include "agrimo_data.h"
#include "recipe.h"
#include "recipe_factory.h"

namespace velta::xml {
class XmlDocument;
}

namespace velta::models {

inline constexpr const char* VAR_AGRIMO_TYPE_NAME = "Variable Agrimo model";
inline constexpr int AGRIMO_MAX_NUCLIDES = 150;

class TAgrimoRun;

class TReqAgrimoModels : public TRequester {
 public:
  explicit TReqAgrimoModels(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqAgrimoNuclides : public TRequester {
 public:
  explicit TReqAgrimoNuclides(TRecipe* AOwner);
  int EvxTypeFlag = 0;  // 1 individual, 0 collective (variable run only)
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromDBVariable(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqAgrimoPlantDep : public TRequester {
 public:
  explicit TReqAgrimoPlantDep(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  // Also restores the stored animal values.
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqAgrimoAnimalDep : public TRequester {
 public:
  explicit TReqAgrimoAnimalDep(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int) {}  // the plant requester restores the animal values
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqAgrimoConcRatio : public TRequester {
 public:
  explicit TReqAgrimoConcRatio(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqAgrimoAnimalTransFactors : public TRequester {
 public:
  explicit TReqAgrimoAnimalTransFactors(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqAgrimoElementDep : public TRequester {
 public:
  explicit TReqAgrimoElementDep(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TAgrimoRun : public TRecipe, public AgrimoRunInputs {
 public:
  TAgrimoRun(RecipeHost* AOwner, int TypeID);
  TAgrimoAnimalModels DefaultAnimalModels;
  TAgrimoPlantModels DefaultPlantModels;
  TStringArray DefaultAnimalProducts;
  TAgrimoData AgrimoData;

  void Save() override;
  void BlankCalculators() override;
  void LoadAssessment(int ID) override;
  void LoadFromXMLFile(const xml::XmlDocument& XMLdoc) override;

  TAgrimoData& agrimoData() override { return AgrimoData; }
  AgrimoRunSettings agrimoSettings() const override;
  bool isVariable() const { return AmtTypeName == QLatin1String(VAR_AGRIMO_TYPE_NAME); }
  TReqAgrimoNuclides* nuclidesRequester() const;
  TCalcModelRuns* modelRunsCalculator() const;

 protected:
  // The variable form sets its type name before the requesters are made.
  TAgrimoRun(RecipeHost* AOwner, int TypeID, const char* TypeName);

 private:
  void createRequesters();
};

class TVarAgrimoRun : public TAgrimoRun {
 public:
  TVarAgrimoRun(RecipeHost* AOwner, int TypeID);
};

void registerAgrimoRecipes(RecipeFactory& factory);

}  // namespace velta::models
