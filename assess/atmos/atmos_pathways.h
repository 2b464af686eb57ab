// The exposure pathways of an atmospheric assessment: which exist (from the database), the supporting
// models each needs, which the user selected, and which model types have a run chosen.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "velta_types.h"

namespace velta::atmos {

enum class TAtmosModel { Virev, Agrimo, Terrad, Aerol };
using TAtmosModels = std::set<TAtmosModel>;

// The model a model type's name stands for ("Agrimo", "Agrimo model", "Variable Agrimo model" …);
// false for any other name.
bool AtmosModelOfName(const std::string& ModelType, TAtmosModel& Model);

struct TAtmosPath {
  std::string Name;
  std::string Code;  // as the dose libraries know the pathway
  bool Selected = true;
  bool Is_Inhalation = false;
  bool Is_External = false;
  bool Is_Ingestion = false;
  TAtmosModels RequiredModels;
};

class TAtmosPathways {
 public:
  TAtmosPathways();  // the database's pathways, every one selected; no model chosen

  void AddModel(const std::string& ModelType);
  void RemoveModel(const std::string& ModelType);

  int PathwayCount() const { return static_cast<int>(Pathways.size()); }
  // Indexed access throws std::out_of_range "Index out of bounds." for an index out of range.
  const std::string& GetPathwayName(int Index) const;
  const std::string& GetPathwayCode(int Index) const;
  bool GetPathwaySelected(int Index) const;
  void SetPathwaySelected(int Index, bool Value);
  // Every model the pathway needs has a run chosen.
  bool GetPathwayAvailability(int Index) const;
  // The needed models without a run, as "Virev model, Agrimo model"; empty when none is missing.
  std::string GetModelsMissingFromPathway(int Index) const;
  // The needed models as "Virev, Agrimo".
  std::string GetPathwayRequiredModels(int Index) const;
  const TAtmosModels& RequiredModelSet(int Index) const;
  // A pathway needing the food-chain model.
  bool GetIsIngPath(int Index) const;
  bool GetModelTypeUsed(TAtmosModel ModelType) const { return SelectedModels.count(ModelType) > 0; }
  // One of the plume's own pathways ("INH", "CLG", "CLB", "DPB"), case ignored.
  static bool GetIsVirevPath(const std::string& code);

  // A selected pathway of that kind whose model has a run chosen.
  bool InhalationPathwaySelected() const;
  bool ExternalPathwaySelected() const;
  bool IngestionPathwaySelected() const;
  bool TerradPathSelected() const;

 private:
  const TAtmosPath& at(int Index) const;
  TAtmosModels SelectedModels;
  std::vector<TAtmosPath> Pathways;
};

}  // namespace velta::atmos
