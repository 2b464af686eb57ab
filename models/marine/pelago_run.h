// The marine compartment runs: TPelagoModel (run type 1, a fixed annual discharge) and TVarPelagoModel
// (run type 31, with years of discharge history). Requesters at positions 0..7 (and 8 for type 31), then
// five calculators: sedimentation, compartments, transfer rates, the solver and the concentrations.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "pelago_model_data.h"
#include "pelago_nuclides.h"
#include "pelago_solver.h"
#include "recipe.h"
#include "shared_requesters.h"

namespace velta::xml {
class XmlDocument;
}

namespace velta::marine {

inline constexpr int PELAGO_RUN_TYPE = 1;
// IsVariable compares the recipe's type with this value, so any other type counts as the
// fixed-discharge run and yearsRequester is expected to be null.
inline constexpr int VAR_PELAGO_RUN_TYPE = 31;
inline constexpr int PELAGO_MAX_NUCLIDES = 150;

class TPelagoModel;

// ---- Requesters --------------------------------------------------------------------------------------

class TReqPelagoSite : public TRequester {
 public:
  explicit TReqPelagoSite(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqPelagoNuclides : public TRequester {
 public:
  explicit TReqPelagoNuclides(TRecipe* AOwner);
  int EvxTypeFlag = 1;  // 1 individual, 2 collective
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqPelagoElementDep : public TRequester {
 public:
  explicit TReqPelagoElementDep(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqPelagoLocalCompartment : public TRequester {
 public:
  explicit TReqPelagoLocalCompartment(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqPelagoRegionalCompartments : public TRequester {
 public:
  explicit TReqPelagoRegionalCompartments(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqPelagoFluxes : public TRequester {
 public:
  explicit TReqPelagoFluxes(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
};

class TReqPelagoMaterials : public TRequester {
 public:
  explicit TReqPelagoMaterials(TRecipe* AOwner);
  // One flag per medium of the concentration step; by default every medium is chosen except
  // filtered seawater and suspended sediment. In ProcessConcentrations a medium left false is
  // cleared from the results, even when a chosen food medium needed it computed along the way.
  bool FilteredSeawater = false;
  bool UnfilteredSeawater = true;
  bool SeabedSediment = true;
  bool SuspendedSediment = false;
  bool Fish = true;
  bool Crustaceans = true;
  bool Molluscs = true;
  bool Seaweed = true;
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID);
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
  // The choice by medium.
  db::PelagoMediaFlags Media() const;
  void SetMedia(const db::PelagoMediaFlags& Media);
};

// A compartment name as the XML input gives it: Sams Beach is Sam's Beach; the last match wins.
bool FindCompartmentByName(const TPelagoRegionalCompartments& Compartments, const std::string& Name, int& Number,
                           int& ID);
// The counterpart of FindCompartmentByName for a transfer named by its two compartments; CompFrom
// and CompTo are out parameters, and the bool reports the outcome.
bool FindTransferByNames(const TPelagoModelTransfers& Transfers, const std::string& FromName,
                         const std::string& ToName, int& CompFrom, int& CompTo);

// ---- Calculators -------------------------------------------------------------------------------------

class TCalcPelagoSedimentation : public TCalculator {
 public:
  explicit TCalcPelagoSedimentation(TRecipe* AOwner) : TCalculator(AOwner) {}
  // Rows of the five sediment coefficients in the layout EvaluateSedimentation produces: one row
  // per regional compartment in model order, then the local compartment last. Rows of compartments
  // without sediment stay empty.
  PelagoSedimentation Sedimentation;
  void Activate() override;
};

class TCalcPelagoCompartments : public TCalculator {
 public:
  explicit TCalcPelagoCompartments(TRecipe* AOwner) : TCalculator(AOwner) {}
  // In the CompileCompartments layout, the first OutputWaterBoxCount entries of OutputCompartments
  // are water compartments and any sediment ones follow. All numbers there are 1-based.
  PelagoCompartmentList Compartments;
  void Activate() override;
};

class TCalcPelagoTransferRates : public TCalculator {
 public:
  explicit TCalcPelagoTransferRates(TRecipe* AOwner) : TCalculator(AOwner) {}
  // Per-day rates, one vector per transfer: a single value applies to every chain member, and a
  // longer vector is indexed by element.
  PelagoTransfers Transfers;
  void Activate() override;
};

class TCalcPelagoCompsim : public TCalculator {
 public:
  explicit TCalcPelagoCompsim(TRecipe* AOwner) : TCalculator(AOwner) {}
  TFourDimDynArray Concentrations;  // [nuclide][member][output compartment][report time]: inventories
  int NumTimes = 0;
  // A copy of the solver's output of the last chain, kept for the variable run's store.
  std::unique_ptr<QTemporaryDir> SolverOutputFolder;
  std::filesystem::path SolverOutput;
  void Activate() override;
};

class TCalcPelagoConcentrationProcessing : public TCalculator {
 public:
  explicit TCalcPelagoConcentrationProcessing(TRecipe* AOwner) : TCalculator(AOwner) {}
  // In ProcessConcentrations these are rebuilt with one entry per used element, holding its
  // coastal and deep Kd. Their index is the element index that GetNuclideIndexes gives each chain
  // member.
  TKDArray KDs;
  TCFArray CFs;
  // Unwanted media are empty. Seabed values of a compartment with no sediment are -1.
  db::PelagoConcentrations Results;  // medium order
  void Activate() override;
};

// ---- The recipes -------------------------------------------------------------------------------------

class TPelagoModel : public TRecipe {
 public:
  // TypeID is stored as the recipe's type; IsVariable later tests it against VAR_PELAGO_RUN_TYPE.
  TPelagoModel(RecipeHost* AOwner, int TypeID);
  std::unique_ptr<TPelagoModelData> ModelData;
  std::unique_ptr<TPelagoNuclides> ModelNucs;

  void Save() override;
  void BlankCalculators() override;
  void LoadAssessment(int ID) override;
  void LoadFromXMLFile(const xml::XmlDocument& XMLdoc) override;

  // The one test that separates the two run types, on which yearsRequester's null result for type
  // 1 depends.
  bool IsVariable() const { return AmtTypeID == VAR_PELAGO_RUN_TYPE; }
  TReqPelagoSite* siteRequester() const;
  TReqPelagoNuclides* nuclidesRequester() const;
  TReqPelagoElementDep* elementRequester() const;
  TReqPelagoLocalCompartment* localRequester() const;
  TReqPelagoRegionalCompartments* regionalRequester() const;
  TReqPelagoFluxes* fluxesRequester() const;
  TReqPelagoMaterials* materialsRequester() const;
  TReqOutputTimes* outputTimesRequester() const;
  TReqYearsOfDischarge* yearsRequester() const;  // null for type 1
  TCalcPelagoSedimentation* sedimentationCalculator() const;
  TCalcPelagoCompartments* compartmentsCalculator() const;
  TCalcPelagoTransferRates* transfersCalculator() const;
  TCalcPelagoCompsim* compsimCalculator() const;
  TCalcPelagoConcentrationProcessing* concentrationCalculator() const;

  // What Save stores, gathered from the requesters and calculators.
  db::PelagoRunRecord RunRecord() const;

 protected:
  void createRequesters(int count);
};

class TVarPelagoModel : public TPelagoModel {
 public:
  TVarPelagoModel(RecipeHost* AOwner, int TypeID);
};

}  // namespace velta::marine
