// The deposited-gamma (TERRAD) model runs: run type 5 with a constant deposition, 35 with discharges over
// a number of years, 7 with the soil-layer activities taken from a file. The requesters ask for the
// nuclides and deposition (or the file), the soil model and materials, the output times and (35) the
// years of discharge; the calculators run the soil-layer solver per chain and then the dose library; Save
// stores the run as one whole.
#pragma once

#include "recipe.h"
#include "recipe_factory.h"
#include "shared_requesters.h"
#include "terrad_calculation.h"
#include "terrad_conc_file.h"
#include "terrad_materials_form.h"
#include "terrad_nuclides_form.h"

namespace velta::xml {
class XmlDocument;
}

namespace velta::models {

inline constexpr const char* VAR_TERRAD_TYPE_NAME = "Variable Terrad model";

class TReqTerradNuclides : public TReqDepositionNuclides {
 public:
  explicit TReqTerradNuclides(TRecipe* AOwner);
  // The stored deposition rate and discharged nuclides, the assessment type of the run.
  void LoadFromDB(int Assessment_ID);
};

class TReqTerradMaterials : public TRequester {
 public:
  explicit TReqTerradMaterials(TRecipe* AOwner);
  TTerradMaterials Materials;     // the defaults first, "Air" the first of them
  std::string SoilModel = UNDISTURBED_MODEL;  // "Undisturbed", "Well mixed" or "Unknown"
  TStringArray SoilBoxMaterials;  // entry 0 "Air", then each box's material, top first
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  // An input file with more than five layers is refused (the soil models have at most five boxes).
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
  TfrmTerradMaterials* form() const { return static_cast<TfrmTerradMaterials*>(Form); }
};

class TReqTerradConcFile : public TRequester {
 public:
  explicit TReqTerradConcFile(TRecipe* AOwner);
  bool ValidFileSelected = false;
  SoilConcentrationFile Contents;  // DecayChain, Values, OutputTimes, SoilLayers, DepositionRate
  std::string FileName;
  void Activate() override;
  bool Process() override;
  TfrmTerradConcFile* form() const { return static_cast<TfrmTerradConcFile*>(Form); }
};

class TCalcTerradCompsim : public TCalculator {
 public:
  explicit TCalcTerradCompsim(TRecipe* AOwner) : TCalculator(AOwner) {}
  TFiveDimDynArray Concentrations{2};  // [kind][chain][box][time][member] per unit deposition rate
  TStringArray ParentNuclides;         // per chain: its discharged nuclide
  TTwoDimStringArray DecayChain;       // per chain: its members, the deposited nuclide first
  int NumTimes = 0;
  TDoubleArray DischargeTimes;         // report times of the last solver run [d]
  void Activate() override;
};

class TCalcTerradDLL : public TCalculator {
 public:
  explicit TCalcTerradDLL(TRecipe* AOwner) : TCalculator(AOwner) {}
  TerradLibraryCall Call;  // inputs and the doses and dose rates [chain][time][organ]
  void Activate() override;
};

class TTerradRun : public TRecipe {
 public:
  TTerradRun(RecipeHost* AOwner, int TypeID);
  void Save() override;
  void BlankCalculators() override;
  void LoadAssessment(int ID) override;
  void LoadFromXMLFile(const xml::XmlDocument& XMLdoc) override;

  TReqTerradNuclides* nuclidesRequester() const { return static_cast<TReqTerradNuclides*>(RecipeComps[0]); }
  TReqTerradMaterials* materialsRequester() const { return static_cast<TReqTerradMaterials*>(RecipeComps[1]); }
  TReqOutputTimes* outputTimesRequester() const { return static_cast<TReqOutputTimes*>(RecipeComps[2]); }
  TReqYearsOfDischarge* yearsRequester() const;  // type 35 only, else null
  TCalcTerradCompsim* compsimCalculator() const {
    return static_cast<TCalcTerradCompsim*>(RecipeComps[NumRequestors]);
  }
  TCalcTerradDLL* libraryCalculator() const { return static_cast<TCalcTerradDLL*>(RecipeComps[NumRequestors + 1]); }
  bool variable() const { return AmtTypeID == VAR_TERRAD_RUN_TYPE; }
};

class TTerradRunFromFile : public TRecipe {
 public:
  TTerradRunFromFile(RecipeHost* AOwner, int TypeID);
  void Save() override;
  void BlankCalculators() override;
  TReqTerradConcFile* fileRequester() const { return static_cast<TReqTerradConcFile*>(RecipeComps[0]); }
  TReqTerradMaterials* materialsRequester() const { return static_cast<TReqTerradMaterials*>(RecipeComps[1]); }
  TCalcTerradDLL* libraryCalculator() const { return static_cast<TCalcTerradDLL*>(RecipeComps[2]); }
};

void registerTerradRecipes(RecipeFactory& factory);

}  // namespace velta::models
