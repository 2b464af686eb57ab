// The plume model run (run type 2): five requesters (discharges, distances, release heights, roughness
// length, met sampling scheme), three calculators (nuclide data, met parameters, the library call) and
// the recipe that stores a finished run as one whole.
#pragma once

#include <string>

#include "default_ordered_list.h"
#include "model_nuclides.h"
#include "recipe.h"
#include "velta_types.h"
#include "virev_calculation.h"

namespace velta::xml {
class XmlDocument;
}

namespace velta::models {

inline constexpr int VIREV_RUN_TYPE = 2;
inline constexpr int VIREV_MAX_LIST_ENTRIES = 150;  // discharged nuclides and daughters together

class TVirevRun;

// ---- Requesters ------------------------------------------------------------------------------------

class TReqVirevNuclides : public TRequester {
 public:
  explicit TReqVirevNuclides(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
  // The list shown by the form (the working copy).
  TModelNuclides& FormNuclides();
};

// Distances and release heights share the ordered-list requester.
class TReqVirevList : public TRequester {
 public:
  // The form's texts, the message when too few entries are chosen, and the list's path in XML input.
  struct Texts {
    const char* caption;
    const char* listHeader;
    const char* title;
    const char* addCaption;
    const char* tooFew;
    const char* xmlPath;
  };
  TDefaultOrderedList List;
  void Activate() override;
  bool Process() override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
  TDefaultOrderedList& FormList();

 protected:
  TReqVirevList(TRecipe* AOwner, const Texts& texts, const char* listType, double minimum, double maximum,
                int leastEntries);

 private:
  int leastEntries_;
  QString tooFew_;
  std::string xmlPath_;
};

class TReqVirevDistances : public TReqVirevList {
 public:
  explicit TReqVirevDistances(TRecipe* AOwner);
  TDefaultOrderedList& Distances = List;
  // Also refuses more distances than the plume library holds.
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
};

class TReqVirevHeights : public TReqVirevList {
 public:
  explicit TReqVirevHeights(TRecipe* AOwner);
  TDefaultOrderedList& Heights = List;
  void Activate() override;  // the largest height follows the lowest displayed mixing layer
  void LoadFromDB(int Assessment_ID);
};

class TReqVirevRoughness : public TRequester {
 public:
  explicit TReqVirevRoughness(TRecipe* AOwner);
  TIDPairing Roughness;  // class id; roughness length [m] as text
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqVirevMET : public TRequester {
 public:
  explicit TReqVirevMET(TRecipe* AOwner);
  TIDPairing MET;            // scheme id and name
  TDoubleArray WindSpeed;    // [m/s] per category of the scheme
  TDoubleArray MixingDepth;  // [m] per category
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

// ---- Calculators -----------------------------------------------------------------------------------

class TCalcVirevNucData : public TCalculator {
 public:
  explicit TCalcVirevNucData(TRecipe* AOwner) : TCalculator(AOwner) {}
  VirevNuclideData Data;
  void Activate() override;
};

class TCalcMetParameters : public TCalculator {
 public:
  explicit TCalcMetParameters(TRecipe* AOwner) : TCalculator(AOwner) {}
  VirevMetParameters Met;
  void Activate() override;
};

class TCalcVirevCall : public TCalculator {
 public:
  explicit TCalcVirevCall(TRecipe* AOwner) : TCalculator(AOwner) {}
  VirevResults Results;  // calcAirConc, calcDepRate, calcCloudGamma
  int ifail = 0;
  void Activate() override;
};

// ---- The recipe ------------------------------------------------------------------------------------

class TVirevRun : public TRecipe {
 public:
  TVirevRun(RecipeHost* AOwner, int TypeID);
  TModelNuclides recipeNuclides{VIREV_RUN_TYPE};

  void Save() override;
  void BlankCalculators() override;
  void LoadAssessment(int ID) override;
  void LoadFromXMLFile(const xml::XmlDocument& XMLdoc) override;

  TReqVirevNuclides* nuclidesRequester() const;
  TReqVirevDistances* distancesRequester() const;
  TReqVirevHeights* heightsRequester() const;
  TReqVirevRoughness* roughnessRequester() const;
  TReqVirevMET* metRequester() const;
  TCalcVirevNucData* nucDataCalculator() const;
  TCalcMetParameters* metCalculator() const;
  TCalcVirevCall* callCalculator() const;
};

}  // namespace velta::models
