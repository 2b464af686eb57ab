// The nuclide container of the marine dose assessments.
#include "contamination.h"

#include <QString>
#include <cmath>

#include "missing_value.h"
#include "velta_db/message_list.h"

namespace velta::marine {

namespace {

constexpr const char* NO_CHAIN_TEXT =
    "Couldn't find all the parents in the environment model, aborting calculation.";

double product(double value, double factor) {
  return IsMissingValue(value) || IsMissingValue(factor) ? -1.0 : value * factor;
}

}  // namespace

std::pair<std::string, bool> memberName(const std::string& name) {
  const auto at = name.find(SECULAR_MARK);
  if (at == std::string::npos) return {name, false};
  return {name.substr(0, at) + name.substr(at + 4), true};
}

bool HasBadValue(double a, double b) {
  return IsMissingValue(a) || IsMissingValue(b);
}

double FishingGearFactor(double meanBeta) {
  const double e = 3 * meanBeta;  // [MeV]
  if (e < 0.1) return 0;
  if (e > 1.0) return 0.1;
  return 0.3;
}

double SprayConversionFactor(const TSeasprayParam& p, double Distance) {
  if (IsMissingValue(p.tdv)) return -1;
  const double d = Distance / 1000;  // [km]
  if (d > 2) return p.a * std::pow(10.0, -p.alpha * d) / p.tdv;
  return p.a * std::pow(10.0, -p.alpha * d) * (p.b * std::pow(10.0, -p.beta * d) + 1) / p.tdv;
}

void TContamination::message(const std::string& text) {
  if (RecipeErrors != nullptr) db::AddMessageOnce(text, *RecipeErrors);
}

void TContamination::Initialise(const TContamination* CopyFrom) {
  TStringArray* list = RecipeErrors;
  if (CopyFrom == nullptr) {
    *this = TContamination(list);
    return;
  }
  *this = *CopyFrom;
  RecipeErrors = list;
}

void TContamination::Initialise(const TTwoDimStringArray& Names, const TDoubleArray& Quantities) {
  Zero();
  for (std::size_t i = 0; i < Names.size() && !Names[i].empty(); ++i) {
    Parents.push_back(Names[i][0]);
    ParentConcs.push_back(i < Quantities.size() ? Quantities[i] : 0.0);
    Daughters.emplace_back(Names[i].begin() + 1, Names[i].end());
    DaughterConcs.emplace_back(Names[i].size() - 1, 0.0);
    SecularDaughter.emplace_back(Names[i].size() - 1, false);
  }
}

void TContamination::AddDaughters(const TTwoDimStringArray& DecayChain) {
  for (std::size_t i = 0; i < Parents.size(); ++i) {
    for (const auto& chain : DecayChain) {
      if (chain.empty() || chain[0] != Parents[i]) continue;
      Daughters[i].clear();
      SecularDaughter[i].clear();
      for (std::size_t m = 1; m < chain.size(); ++m) {
        const auto [name, secular] = memberName(chain[m]);
        Daughters[i].push_back(name);
        SecularDaughter[i].push_back(secular);
      }
      DaughterConcs[i].assign(Daughters[i].size(), 0.0);
    }
  }
}

void TContamination::DaughterLessIncrease(const std::string& NoDaughter, double Quantity) {
  const int i = parentIndex(NoDaughter);
  if (i >= 0) {
    ParentConcs[static_cast<std::size_t>(i)] += Quantity;
    return;
  }
  Parents.push_back(NoDaughter);
  ParentConcs.push_back(Quantity);
  Daughters.emplace_back();
  DaughterConcs.emplace_back();
  SecularDaughter.emplace_back();
}

void TContamination::Add(const TContamination* increase) {
  if (increase == nullptr || increase->Error()) NewError("Addition with a bad value");
  if (Error()) return;
  for (std::size_t j = 0; j < increase->Parents.size(); ++j) {
    const int at = parentIndex(increase->Parents[j]);
    if (at < 0) {
      Parents.push_back(increase->Parents[j]);
      ParentConcs.push_back(increase->ParentConcs[j]);
      Daughters.push_back(increase->Daughters[j]);
      DaughterConcs.push_back(increase->DaughterConcs[j]);
      SecularDaughter.push_back(increase->SecularDaughter[j]);
      continue;
    }
    const auto i = static_cast<std::size_t>(at);
    auto sum = [](double a, double b) { return HasBadValue(a, b) ? -1.0 : a + b; };
    ParentConcs[i] = sum(ParentConcs[i], increase->ParentConcs[j]);
    // Daughters by position: both sides carry the chain of the same run.
    for (std::size_t d = 0; d < DaughterConcs[i].size() && d < increase->DaughterConcs[j].size(); ++d)
      DaughterConcs[i][d] = sum(DaughterConcs[i][d], increase->DaughterConcs[j][d]);
  }
}

void TContamination::Times(double factor) {
  if (factor < 0) NewError("Multiplication by a negative value");
  for (double& v : ParentConcs)
    if (!IsMissingValue(v)) v *= factor;
  for (auto& row : DaughterConcs)
    for (double& v : row)
      if (!IsMissingValue(v)) v *= factor;
}

void TContamination::Blank() {
  for (double& v : ParentConcs) v = -1;
  for (auto& row : DaughterConcs)
    for (double& v : row) v = -1;
}

void TContamination::Zero() {
  Parents.clear();
  Daughters.clear();
  ParentConcs.clear();
  DaughterConcs.clear();
  SecularDaughter.clear();
  Errors.clear();
}

void TContamination::timesEach(const std::function<double(const std::string& Nuclide)>& factor) {
  for (std::size_t i = 0; i < Parents.size(); ++i) {
    ParentConcs[i] = product(ParentConcs[i], factor(Parents[i]));
    for (std::size_t d = 0; d < DaughterConcs[i].size(); ++d)
      DaughterConcs[i][d] = product(DaughterConcs[i][d], factor(Daughters[i][d]));
  }
}

bool TContamination::timesUnlessError(const std::function<double(const std::string& Nuclide)>& factor) {
  if (Error()) return false;
  timesEach(factor);
  return true;
}

bool TContamination::ActivityToDose(const db::ReferenceSnapshot& Ref, const std::string& Age,
                                    const std::string& PathWay) {
  for (std::size_t i = 0; i < Parents.size(); ++i) {
    ParentConcs[i] = product(ParentConcs[i], Ref.doseCoefficient(PathWay, Parents[i], Age, false));
    // A daughter marked secular without a coefficient of its own is covered by its parent's: 0, without a
    // warning. Any other daughter's coefficient not held is missing, and warned of.
    for (std::size_t d = 0; d < DaughterConcs[i].size(); ++d)
      DaughterConcs[i][d] = product(
          DaughterConcs[i][d], Ref.doseCoefficient(PathWay, Daughters[i][d], Age, SecularDaughter[i][d]));
  }
  return true;
}

bool TContamination::TimesGammaMev(const db::ReferenceSnapshot& Ref) {
  return timesUnlessError([&](const std::string& name) { return Ref.meanEnergy(name, "MEG"); });
}

bool TContamination::TimesBetaMev(const db::ReferenceSnapshot& Ref) {
  return timesUnlessError([&](const std::string& name) { return Ref.meanEnergy(name, "MEB"); });
}

bool TContamination::TimesFFG(const db::ReferenceSnapshot& Ref) {
  return timesUnlessError([&](const std::string& name) {
    const double meb = Ref.meanEnergy(name, "MEB");
    return IsMissingValue(meb) ? -1.0 : FishingGearFactor(meb);
  });
}

bool TContamination::TimesSkinDoseF(const db::ReferenceSnapshot& Ref) {
  timesEach([&](const std::string& name) { return Ref.skinBetaFactor(name); });
  return true;
}

bool TContamination::TimesMarineSprayEmpiricConvFac(const db::ReferenceSnapshot& Ref, double Distance) {
  // A member without parameters is left out (missing, after one warning); the others are computed.
  timesEach([&](const std::string& name) {
    const auto params = Ref.seaspray(name);
    return params ? SprayConversionFactor(*params, Distance) : -1.0;
  });
  return true;
}

bool TContamination::MultipleByDecayChain(TContamination& Product, const TTwoDimStringArray& DecayChain,
                                          const TFourDimDynArray& Concs, int O1, int O2) {
  Product.Zero();
  auto fail = [&] {
    message(NO_CHAIN_TEXT);
    NewError(NO_CHAIN_TEXT);
    return false;
  };
  if (Parents.empty()) return fail();
  const auto k = static_cast<std::size_t>(O1);
  const auto t = static_cast<std::size_t>(O2);
  for (std::size_t i = 0; i < Parents.size(); ++i) {
    std::size_t c = 0;
    while (c < DecayChain.size() && (DecayChain[c].empty() || DecayChain[c][0] != Parents[i])) ++c;
    if (c == DecayChain.size() || c >= Concs.size()) return fail();
    const double rate = ParentConcs[i];
    auto value = [&](std::size_t m) { return product(rate, Concs[c].at(m).at(k).at(t)); };
    Product.Parents.push_back(Parents[i]);
    Product.ParentConcs.push_back(value(0));
    Product.Daughters.emplace_back();
    Product.DaughterConcs.emplace_back();
    Product.SecularDaughter.emplace_back();
    for (std::size_t m = 1; m < DecayChain[c].size(); ++m) {
      const auto [name, secular] = memberName(DecayChain[c][m]);
      Product.Daughters.back().push_back(name);
      Product.SecularDaughter.back().push_back(secular);
      Product.DaughterConcs.back().push_back(value(m));
    }
  }
  return true;
}

int TContamination::NuclideCount() const {
  int n = ParentCount();
  for (const auto& d : Daughters) n += static_cast<int>(d.size());
  return n;
}

std::string TContamination::GetDaughters(int ParInd, int DaugInd) const {
  return Daughters.at(static_cast<std::size_t>(ParInd)).at(static_cast<std::size_t>(DaugInd));
}

bool TContamination::IsSecular(int ParInd, int DaugInd) const {
  return SecularDaughter.at(static_cast<std::size_t>(ParInd)).at(static_cast<std::size_t>(DaugInd));
}

int TContamination::parentIndex(const std::string& Name) const {
  for (std::size_t i = 0; i < Parents.size(); ++i)
    if (Parents[i] == Name) return static_cast<int>(i);
  return -1;
}

double TContamination::GetConc(const std::string& Name) const {
  if (Error()) return -2.0;
  const int i = parentIndex(Name);
  return i < 0 ? 0.0 : ParentConcs[static_cast<std::size_t>(i)];
}

void TContamination::SetConc(const std::string& Name, double Value) {
  const int i = parentIndex(Name);
  if (i >= 0) ParentConcs[static_cast<std::size_t>(i)] = Value;
}

double TContamination::GetDaughterConc(const std::string& ParName, const std::string& DaugName) const {
  if (Error()) return -2.0;
  const int i = parentIndex(ParName);
  if (i < 0) return 0;
  const auto& names = Daughters[static_cast<std::size_t>(i)];
  for (std::size_t d = 0; d < names.size(); ++d)
    if (names[d] == DaugName) return DaughterConcs[static_cast<std::size_t>(i)][d];
  return 0;
}

void TContamination::SetDaughterConc(const std::string& ParName, const std::string& DaugName, double Value) {
  const int i = parentIndex(ParName);
  if (i < 0) return;
  const auto p = static_cast<std::size_t>(i);
  for (std::size_t d = 0; d < Daughters[p].size(); ++d)
    if (Daughters[p][d] == DaugName) {
      DaughterConcs[p][d] = Value;
      SecularDaughter[p][d] = false;
    }
}

db::MarineDoseValues TContamination::StoreValues() const {
  db::MarineDoseValues values;
  for (std::size_t i = 0; i < Parents.size(); ++i) {
    db::MarineNuclideValues v{Parents[i], GetConc(Parents[i]), Daughters[i], {}};
    for (const auto& d : Daughters[i]) v.DaughterValues.push_back(GetDaughterConc(Parents[i], d));
    values.push_back(std::move(v));
  }
  return values;
}

}  // namespace velta::marine
