// The reference values of a dose calculation's nuclides, read in one pass, and the lookups in them.
#include "velta_db/reference_snapshot.h"

#include <QString>
#include <algorithm>

#include "missing_value.h"
#include "query_values.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/facade_patterns.h"
#include "velta_db/nuclide_queries.h"
#include "warning_reports.h"

namespace velta::db {
namespace {

std::string lowerCase(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

std::optional<double> heldValue(VeltaQuery& query, std::size_t column) {
  if (query.isNull(column)) return std::nullopt;
  return query.asDouble(column);
}

}  // namespace

bool ReadNuclideReferenceInternal(VeltaQuery& query, const TStringArray& Nuclides,
                                  TNuclideReference& Reference) {
  Reference = {};
  TStringArray names;
  for (const auto& name : Nuclides)
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  if (names.empty()) return true;

  query.clear();
  query.add("select n.name, n.decay_rate, n.meg, n.meb, n.skin_beta_cf, e.name, e.atomic_number,");
  query.add("  e.a, e.alpha, e.b, e.beta, e.tdv, e1.atomic_number, e2.atomic_number,");
  query.add("  n.cloud_beta_cf, n.dep_vel, n.ispct, e.milk_prod_factor");
  query.add("from nuclide n");
  query.add("join element e on e.element_id = n.element_id");
  query.add("left join nuclide d1 on d1.nuclide_id = n.daughter_1");
  query.add("left join element e1 on e1.element_id = d1.element_id");
  query.add("left join nuclide d2 on d2.nuclide_id = n.daughter_2");
  query.add("left join element e2 on e2.element_id = d2.element_id");
  query.add("where n.name in " + ParameterListText(query, "nuc", names));
  query.open();
  for (; !query.eof(); query.next()) {
    TNuclideReferenceValues values;
    values.DecayRate = heldValue(query, 1);
    values.MeanGamma = heldValue(query, 2);
    values.MeanBeta = heldValue(query, 3);
    values.SkinBetaCF = heldValue(query, 4);
    values.Element = trimmed(query.asString(std::size_t{5}));
    const auto z = [&](std::size_t c) {
      return query.isNull(c) ? std::nullopt : std::optional<int>(query.asInteger(c));
    };
    values.EmitsBeta = EmitsBeta(query.asInteger(std::size_t{6}), z(12), z(13));
    if (!query.isNull(std::size_t{11}))
      values.Seaspray = TSeasprayParam{query.asDouble(std::size_t{7}), query.asDouble(std::size_t{8}),
                                       query.asDouble(std::size_t{9}), query.asDouble(std::size_t{10}),
                                       query.asDouble(std::size_t{11})};
    values.CloudBetaCF = heldValue(query, 14);
    values.DepositionVelocity = heldValue(query, 15);
    values.SpecificActivity = !query.isNull(std::size_t{16}) && query.asInteger(std::size_t{16}) == 1;
    values.MilkProductFactor = heldValue(query, 17);
    Reference.Nuclides[trimmed(query.asString(std::size_t{0}))] = std::move(values);
  }
  query.close();

  query.clear();
  query.add("select n.name, a.age, d.ingestion, d.inhalation");
  query.add("from dose_coefficients d");
  query.add("join nuclide n on n.nuclide_id = d.nuclide_id");
  query.add("join age a on a.age_id = d.age_id");
  query.add("where n.name in " + ParameterListText(query, "nuc", names));
  query.open();
  for (; !query.eof(); query.next()) {
    auto found = Reference.Nuclides.find(trimmed(query.asString(std::size_t{0})));
    if (found == Reference.Nuclides.end()) continue;
    const std::string age = trimmed(query.asString(std::size_t{1}));
    if (!query.isNull(std::size_t{2})) found->second.Ingestion[age] = query.asDouble(std::size_t{2});
    if (!query.isNull(std::size_t{3})) found->second.Inhalation[age] = query.asDouble(std::size_t{3});
  }
  query.close();
  return true;
}

bool ReadNuclideReference(const TStringArray& Nuclides, TNuclideReference& Reference) {
  return transactionFacade(
      [&](VeltaQuery& query) { return ReadNuclideReferenceInternal(query, Nuclides, Reference); });
}

bool ReadNuclideReferenceWithDaughters(const TStringArray& Nuclides, TNuclideReference& Reference) {
  return transactionFacade([&](VeltaQuery& query) {
    std::map<std::string, TSecularDaughters> daughters;
    GetSecularDaughtersInternal(query, Nuclides, daughters);
    TStringArray members = Nuclides;
    for (const auto& [name, list] : daughters)
      for (const auto& daughter : list) members.push_back(daughter.Name);
    if (!ReadNuclideReferenceInternal(query, members, Reference)) return false;
    Reference.SecularDaughters = std::move(daughters);
    return true;
  });
}

std::map<std::string, TSecularDaughters> GetSecularDaughtersOf(const TStringArray& Nuclides) {
  return readingFacade(std::map<std::string, TSecularDaughters>(), [&](VeltaQuery& query) {
    std::map<std::string, TSecularDaughters> daughters;
    GetSecularDaughtersInternal(query, Nuclides, daughters);
    return daughters;
  });
}

ReferenceSnapshot ReferenceSnapshot::read(const TStringArray& Nuclides) {
  TNuclideReference values;
  ReadNuclideReference(Nuclides, values);
  return ReferenceSnapshot(std::move(values));
}

ReferenceSnapshot ReferenceSnapshot::readWithSecularDaughters(const TStringArray& Nuclides) {
  TNuclideReference values;
  ReadNuclideReferenceWithDaughters(Nuclides, values);
  return ReferenceSnapshot(std::move(values));
}

const TNuclideReferenceValues* ReferenceSnapshot::find(const std::string& Nuclide) const {
  const auto found = values_.Nuclides.find(Nuclide);
  return found == values_.Nuclides.end() ? nullptr : &found->second;
}

void ReferenceSnapshot::report(const std::string& Text, const std::string& Nuclide) const {
  if (reported_.insert(Text).second) ui::reportWarning(Text, Nuclide);
}

std::optional<double> ReferenceSnapshot::heldCoefficient(const std::string& PathWay,
                                                         const std::string& Nuclide,
                                                         const std::string& Age) const {
  const auto* values = find(Nuclide);
  if (values == nullptr) return std::nullopt;
  const auto& byAge = lowerCase(PathWay) == "inhalation" ? values->Inhalation : values->Ingestion;
  const auto held = byAge.find(Age);
  if (held == byAge.end()) return std::nullopt;
  return held->second;
}

std::string ReferenceSnapshot::coefficientNotFound(const std::string& PathWay, const std::string& Nuclide,
                                                   const std::string& Age) {
  return "No " + lowerCase(Age) + " " + lowerCase(PathWay) + " dose coefficient found for " + Nuclide + ".";
}

double ReferenceSnapshot::doseCoefficient(const std::string& PathWay, const std::string& Nuclide,
                                          const std::string& Age, bool Quiet) const {
  if (const auto held = heldCoefficient(PathWay, Nuclide, Age)) return *held;
  if (Quiet) return 0.0;
  report(coefficientNotFound(PathWay, Nuclide, Age) + " Dose set to zero.", Nuclide);
  return -1.0;
}

double ReferenceSnapshot::doseCoefficientOfTable(const std::string& PathWay, const std::string& Nuclide,
                                                 const std::string& Age) const {
  if (const auto held = heldCoefficient(PathWay, Nuclide, Age)) return *held;
  report(coefficientNotFound(PathWay, Nuclide, Age), Nuclide);
  return -1.0;
}

double ReferenceSnapshot::meanEnergy(const std::string& Nuclide, const std::string& Kind) const {
  const auto* values = find(Nuclide);
  const auto& held = values == nullptr ? std::nullopt : Kind == "MEB" ? values->MeanBeta : values->MeanGamma;
  if (held) return *held;
  if (values != nullptr && Kind == "MEB" && !values->EmitsBeta) return 0.0;  // no beta particles
  report(Kind + " not found in the database for " + Nuclide + ", dose to set to zero for that nuclide.",
         Nuclide);
  return -1.0;
}

double ReferenceSnapshot::meanGammaWithSecularDaughters(const std::string& Nuclide) const {
  const double own = held(&TNuclideReferenceValues::MeanGamma, Nuclide, "MEG");
  if (IsMissingValue(own)) return own;
  double total = own;
  const auto daughters = values_.SecularDaughters.find(Nuclide);
  if (daughters == values_.SecularDaughters.end()) return total;
  for (const auto& daughter : daughters->second) {
    const double energy = held(&TNuclideReferenceValues::MeanGamma, daughter.Name, "MEG");
    if (!IsMissingValue(energy) && daughter.Ratio > 0) total += daughter.Ratio * energy;
  }
  return total;
}

double ReferenceSnapshot::held(std::optional<double> TNuclideReferenceValues::*Member,
                               const std::string& Nuclide, const std::string& Column) const {
  const auto* values = find(Nuclide);
  if (values != nullptr && values->*Member) return *(values->*Member);
  report(Column + " not found in the database for " + Nuclide + ", value to set to zero for that nuclide.",
         Nuclide);
  return -1.0;
}

double ReferenceSnapshot::skinBetaFactor(const std::string& Nuclide) const {
  const auto* values = find(Nuclide);
  if (values != nullptr && !values->SkinBetaCF && !values->EmitsBeta) return 0.0;  // no beta particles
  return held(&TNuclideReferenceValues::SkinBetaCF, Nuclide, "SKIN_BETA_CF");
}

double ReferenceSnapshot::cloudBetaFactor(const std::string& Nuclide) const {
  return held(&TNuclideReferenceValues::CloudBetaCF, Nuclide, "CLOUD_BETA_CF");
}

double ReferenceSnapshot::decayRate(const std::string& Nuclide) const {
  return held(&TNuclideReferenceValues::DecayRate, Nuclide, "Decay_rate");
}

double ReferenceSnapshot::depositionVelocity(const std::string& Nuclide) const {
  return held(&TNuclideReferenceValues::DepositionVelocity, Nuclide, "dep_vel");
}

std::optional<double> ReferenceSnapshot::milkProductFactor(const std::string& Nuclide) const {
  const auto* values = find(Nuclide);
  return values == nullptr ? std::nullopt : values->MilkProductFactor;
}

bool ReferenceSnapshot::specificActivity(const std::string& Nuclide) const {
  const auto* values = find(Nuclide);
  return values != nullptr && values->SpecificActivity;
}

std::optional<TSeasprayParam> ReferenceSnapshot::seaspray(const std::string& Nuclide) const {
  const auto* values = find(Nuclide);
  if (values != nullptr && values->Seaspray) return values->Seaspray;
  const std::string element = values == nullptr ? std::string() : values->Element;
  const std::string named = element.empty() ? Nuclide : element + " (" + Nuclide + ")";
  report("No sea-spray parameters found for " + named + ": its sea-spray dose is left out.", Nuclide);
  return std::nullopt;
}

}  // namespace velta::db
