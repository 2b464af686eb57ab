// The resuspension (AEROL) model run: run type 4 with a constant deposition, run type 34 with discharges
// over a number of years. Requesters: the nuclides (with the deposition rate and, for type 34, the
// assessment type), the output times and (type 34) the years of discharge; one calculator; a Save that
// stores the run as one whole.
#pragma once

#include <vector>

#include "aerol_resuspension.h"
#include "recipe.h"
#include "recipe_factory.h"
#include "shared_requesters.h"
#include "terrad_nuclides_form.h"

namespace velta::xml {
class XmlDocument;
}

namespace velta::models {

inline constexpr const char* VAR_AEROL_TYPE_NAME = "Variable Aerol model";

class TReqAerolNuclides : public TReqDepositionNuclides {
 public:
  explicit TReqAerolNuclides(TRecipe* AOwner);
  // The discharged nuclides and the rate from the stored results, the assessment type from the run.
  void LoadFromDB(int Assessment_ID);
};

class TCalcAerolWorkings : public TCalculator {
 public:
  explicit TCalcAerolWorkings(TRecipe* AOwner) : TCalculator(AOwner) {}
  TThreeDimDynArray Results;     // [nuclide][member][output time], per unit deposition rate
  TTwoDimStringArray Nuclides;   // [nuclide][member] names, empty where absent
  void Activate() override;

 protected:
  // Chains and output times [d]; false (problems shown) when a decay rate is missing.
  bool prepare(std::vector<AerolChain>& chains, TDoubleArray& timesDays);
};

class TCalcVarAerolWorkings : public TCalcAerolWorkings {
 public:
  explicit TCalcVarAerolWorkings(TRecipe* AOwner) : TCalcAerolWorkings(AOwner) {}
  TThreeDimDynArray VarResults;  // [nuclide][member][discharge time]
  TDoubleArray DischTimes;       // [d], ascending
  void Activate() override;
};

class TAerolRun : public TRecipe {
 public:
  TAerolRun(RecipeHost* AOwner, int TypeID);
  void Save() override;
  void BlankCalculators() override;
  void LoadAssessment(int ID) override;
  void LoadFromXMLFile(const xml::XmlDocument& XMLdoc) override;

  TReqAerolNuclides* nuclidesRequester() const { return static_cast<TReqAerolNuclides*>(RecipeComps[0]); }
  TReqOutputTimes* outputTimesRequester() const { return static_cast<TReqOutputTimes*>(RecipeComps[1]); }
  TCalcAerolWorkings* calculator() const {
    return static_cast<TCalcAerolWorkings*>(RecipeComps[NumRequestors]);
  }
};

class TVarAerolRun : public TAerolRun {
 public:
  TVarAerolRun(RecipeHost* AOwner, int TypeID);
  int YearsDischarge() const { return yearsRequester()->YearsDisch; }
  TReqYearsOfDischarge* yearsRequester() const { return static_cast<TReqYearsOfDischarge*>(RecipeComps[2]); }
  TCalcVarAerolWorkings* varCalculator() const { return static_cast<TCalcVarAerolWorkings*>(RecipeComps[3]); }
  void Save() override;
};

void registerAerolRecipes(RecipeFactory& factory);

}  // namespace velta::models
