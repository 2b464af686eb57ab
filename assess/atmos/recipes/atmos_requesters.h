// The requesters of the atmospheric dose recipes: each puts the recipe's inputs into its form when it
// is activated and, when the user accepts the form, checks it and copies it back into the recipe.
#pragma once

#include <optional>
#include <string>

#include "recipe.h"
#include "velta_types.h"

namespace velta::xml {
class XmlDocument;
}

namespace velta::atmos {

class TAtmosDose;
class TStacks;
struct TAtmosDoseInputs;

// A requester of an atmospheric recipe: reaches its recipe through its owner.
class TAtmosRequester : public TRequester {
 public:
  explicit TAtmosRequester(TRecipe* AOwner) : TRequester(AOwner) {}
  TAtmosDose& Dose() const;
  // Restore the requester's part of a stored assessment / read it from a validated input file, into a
  // new recipe; a requester whose data another restores does nothing. A problem throws with its message.
  virtual void LoadFromDB(int /*Assessment_ID*/) {}
  virtual void LoadFromXML(const xml::XmlDocument& /*XMLdoc*/) {}
};

// What the supporting-models form gives back when the user accepts it.
struct TSupportingModelsChoice {
  std::string Site;          // the chosen site; empty when the blank first entry (or none) is chosen
  TStacks* Stacks = nullptr;  // the form's stack set: chosen runs, allowed nuclides, discharges
  TIntArray CheckedTimes;    // the checked output times [years], in list order
  std::optional<int> VirevHeight;  // the release height chosen with the plume run [m] (collective)
  int Years = 1;                   // years of discharge (variable recipes)
};

// The yearly discharge tabs follow a changed stack set by name: a stack that keeps its name keeps its
// tabs, a new stack starts with empty ones (as many as the years of discharge).
void FollowStacksByName(TAtmosDoseInputs& Inputs, const TStacks& NewStacks);

// Checks the choice and copies it into the recipe; False (with its message shown) keeps the form open.
bool AcceptSupportingModels(TAtmosDose& Dose, TSupportingModelsChoice& Choice);

class TReqAtmosConcentration : public TAtmosRequester {
 public:
  explicit TReqAtmosConcentration(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID) override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;

 private:
  void showRestored();  // the form shows the restored runs, output times and years
};

class TReqStacks : public TAtmosRequester {
 public:
  explicit TReqStacks(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;
};

class TReqAtmosStackDischarges : public TAtmosRequester {
 public:
  explicit TReqAtmosStackDischarges(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID) override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;
};

class TReqReceptors : public TAtmosRequester {
 public:
  explicit TReqReceptors(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;
};

class TReqAtmosPathways : public TAtmosRequester {
 public:
  explicit TReqAtmosPathways(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID) override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;
};

class TReqAtmosIngestion : public TAtmosRequester {
 public:
  explicit TReqAtmosIngestion(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;
};

class TReqAtmosOccupancy : public TAtmosRequester {
 public:
  explicit TReqAtmosOccupancy(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;
};

class TReqDelays : public TAtmosRequester {
 public:
  explicit TReqDelays(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID) override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;

 private:
  void showDelays(const TStringArray& Codes, const TDoubleArray& Delays);
  void takeDelays();  // the form's delays into the recipe
};

class TReqAtmosMET : public TAtmosRequester {
 public:
  explicit TReqAtmosMET(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID) override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;
};

class TReqAtmosPopulations : public TAtmosRequester {
 public:
  explicit TReqAtmosPopulations(TRecipe* AOwner);
  void Activate() override;
  bool Process() override;
  void LoadFromDB(int Assessment_ID) override;
  void LoadFromXML(const xml::XmlDocument& XMLdoc) override;
};

}  // namespace velta::atmos
