// Exposure pathways and the models they need.
#include "atmos_pathways.h"

#include <QString>
#include <stdexcept>

#include "velta_db/atmos_interface.h"

namespace velta::atmos {
namespace {

// Parallel arrays: index m pairs a model with its name. The loops below walk all 4 entries.
constexpr TAtmosModel MODEL_ORDER[] = {TAtmosModel::Virev, TAtmosModel::Agrimo, TAtmosModel::Terrad,
                                       TAtmosModel::Aerol};
constexpr const char* MODEL_NAMES[] = {"Virev", "Agrimo", "Terrad", "Aerol"};

// The listed models as "A<suffix>, B<suffix>".
std::string modelList(const TAtmosModels& models, const std::string& suffix) {
  // Names come in MODEL_ORDER order. For example, {Terrad, Virev} with " model" gives "Virev
  // model, Terrad model"; an empty set gives an empty string.
  std::string text;
  for (int m = 0; m < 4; ++m) {
    if (models.count(MODEL_ORDER[m])) text += (text.empty() ? "" : ", ") + std::string(MODEL_NAMES[m]) + suffix;
  }
  return text;
}

}  // namespace

bool AtmosModelOfName(const std::string& ModelType, TAtmosModel& Model) {
  for (int m = 0; m < 4; ++m) {
    const std::string name = MODEL_NAMES[m];
    // Only Agrimo, Terrad and Aerol take the "Variable … model" form, so "Variable Virev model"
    // matches nothing. Every comparison is case-sensitive.
    const bool variableForm = MODEL_ORDER[m] != TAtmosModel::Virev && ModelType == "Variable " + name + " model";
    if (ModelType == name || ModelType == name + " model" || variableForm) {
      Model = MODEL_ORDER[m];
      return true;
    }
  }
  return false;
}

// The database's lists are parallel by index. If the read fails, no pathway is listed. Lists
// shorter than the names give an empty code or false flags. Unknown model names are skipped, so
// such a pathway requires fewer models.
TAtmosPathways::TAtmosPathways() {
  TStringArray names, codes;
  TIntArray external, inhalation, ingestion;
  TTwoDimStringArray required;
  if (!db::GetAtmosPathways(names, codes, external, inhalation, ingestion, required)) return;
  for (std::size_t i = 0; i < names.size(); ++i) {
    TAtmosPath p;
    p.Name = names[i];
    p.Code = i < codes.size() ? codes[i] : std::string();
    p.Is_External = i < external.size() && external[i] != 0;
    p.Is_Inhalation = i < inhalation.size() && inhalation[i] != 0;
    p.Is_Ingestion = i < ingestion.size() && ingestion[i] != 0;
    if (i < required.size()) {
      for (const auto& modelName : required[i]) {
        TAtmosModel m;
        if (AtmosModelOfName(modelName, m)) p.RequiredModels.insert(m);
      }
    }
    Pathways.push_back(std::move(p));
  }
}

// An unrecognised name is ignored, and adding a model twice changes nothing, since SelectedModels
// is a set.
void TAtmosPathways::AddModel(const std::string& ModelType) {
  TAtmosModel m;
  if (AtmosModelOfName(ModelType, m)) SelectedModels.insert(m);
}

void TAtmosPathways::RemoveModel(const std::string& ModelType) {
  TAtmosModel m;
  if (AtmosModelOfName(ModelType, m)) SelectedModels.erase(m);
}

const TAtmosPath& TAtmosPathways::at(int Index) const {
  // The one bounds check behind every indexed accessor.
  if (Index < 0 || Index >= PathwayCount()) throw std::out_of_range("Index out of bounds.");
  return Pathways[Index];
}

const std::string& TAtmosPathways::GetPathwayName(int Index) const {
  return at(Index).Name;
}
const std::string& TAtmosPathways::GetPathwayCode(int Index) const {
  return at(Index).Code;
}
bool TAtmosPathways::GetPathwaySelected(int Index) const {
  return at(Index).Selected;
}
void TAtmosPathways::SetPathwaySelected(int Index, bool Value) {
  // Called only for its bounds check, since at gives a const reference; the write goes through
  // Pathways.
  at(Index);
  Pathways[Index].Selected = Value;
}

bool TAtmosPathways::GetPathwayAvailability(int Index) const {
  // A pathway that needs no model is always available.
  for (const TAtmosModel m : at(Index).RequiredModels)
    if (!SelectedModels.count(m)) return false;
  return true;
}

std::string TAtmosPathways::GetModelsMissingFromPathway(int Index) const {
  TAtmosModels missing;
  for (const TAtmosModel m : at(Index).RequiredModels)
    if (!SelectedModels.count(m)) missing.insert(m);
  return modelList(missing, " model");
}

std::string TAtmosPathways::GetPathwayRequiredModels(int Index) const {
  return modelList(at(Index).RequiredModels, "");
}

const TAtmosModels& TAtmosPathways::RequiredModelSet(int Index) const {
  return at(Index).RequiredModels;
}

bool TAtmosPathways::GetIsIngPath(int Index) const {
  return at(Index).RequiredModels.count(TAtmosModel::Agrimo) > 0;
}

// Static: it depends only on the code, compared through QString so that case is ignored.
bool TAtmosPathways::GetIsVirevPath(const std::string& code) {
  const QString c = QString::fromStdString(code);
  for (const char* plume : {"INH", "CLG", "CLB", "DPB"})
    if (c.compare(QLatin1String(plume), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Each kind test also needs a Virev run chosen. For example, a selected inhalation pathway with no
// Virev run still gives false.
bool TAtmosPathways::InhalationPathwaySelected() const {
  if (!GetModelTypeUsed(TAtmosModel::Virev)) return false;
  for (const auto& p : Pathways)
    if (p.Selected && p.Is_Inhalation) return true;
  return false;
}

bool TAtmosPathways::ExternalPathwaySelected() const {
  if (!GetModelTypeUsed(TAtmosModel::Virev)) return false;
  for (const auto& p : Pathways)
    if (p.Selected && p.Is_External) return true;
  return false;
}

bool TAtmosPathways::IngestionPathwaySelected() const {
  if (!GetModelTypeUsed(TAtmosModel::Virev)) return false;
  for (const auto& p : Pathways)
    if (p.Selected && p.Is_Ingestion) return true;
  return false;
}

// Needs a Terrad run chosen and a selected pathway that requires Terrad.
bool TAtmosPathways::TerradPathSelected() const {
  if (!GetModelTypeUsed(TAtmosModel::Terrad)) return false;
  for (const auto& p : Pathways)
    if (p.Selected && p.RequiredModels.count(TAtmosModel::Terrad)) return true;
  return false;
}

}  // namespace velta::atmos
