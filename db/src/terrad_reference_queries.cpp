// Reference data of the deposited-gamma model: materials and their elements, soil models, photon tables,
// gamma lines and organs.
#include <algorithm>

#include "query_values.h"
#include "velta_db/terrad_queries.h"

namespace velta::db {
namespace {

// The first name that is exactly "eff" is shown as "effective".
void renameEffective(TStringArray& names) {
  // Only the first exact match is renamed; "Eff" or a second "eff" stays as it is.
  const auto it = std::find(names.begin(), names.end(), "eff");
  if (it != names.end()) *it = "effective";
}

}  // namespace

// Reads the element table, not terrad_elements, keeping rows flagged 1; each entry carries -1.0 in
// the third field, where ReadTerradDefaultMaterialsInternal puts a mass fraction.
bool ReadTerradMaterialElementsInternal(VeltaQuery& query, TTerradElements& Elements) {
  query.clear();
  query.add("select element_id, name, atomic_number from element where terrad_material_element = 1");
  query.add("order by atomic_number");
  query.open();
  Elements.clear();
  for (; !query.eof(); query.next())
    Elements.push_back({query.asString("name"), query.asInteger("element_id"), -1.0,
                        query.asInteger("atomic_number")});
  return !Elements.empty();
}

// Counts the rows while keeping the last value read, so Density is written only when exactly one
// row exists.
bool GetSoilDensityInternal(VeltaQuery& query, double& Density) {
  query.clear();
  query.add("select soil_density from agrimo_soil_density");
  query.open();
  int rows = 0;
  double value = 0;
  for (; !query.eof(); query.next(), ++rows) value = query.asDouble("soil_density");
  if (rows != 1) return false;
  Density = value;
  return true;
}

// The inner joins drop materials without composition rows; outputs are appended to, never cleared,
// and the result is true even when no row comes back.
bool ReadTerradDefaultMaterialsInternal(VeltaQuery& query, TTwoDimTerradElements& Compositions,
                                        TStringArray& Names, TDoubleArray& Densities, TBoolArray& ReadOnly) {
  query.clear();
  query.add("select m.material_id, m.name, m.density, m.read_only, c.element_id, c.mass_fn,");
  query.add(" e.name as element_name");
  query.add("from terrad_default_materials m");
  query.add("join terrad_default_material_comp c on c.material_id = m.material_id");
  query.add("join terrad_elements e on e.element_id = c.element_id");
  query.add("order by m.material_id, c.element_id");
  query.open();
  // Rows arrive sorted by material, so a new material starts whenever material_id changes; first
  // makes the first row start one even if its id were -1. Example: rows for materials 1, 1, 2 give
  // two compositions of two and one elements.
  int previous = -1;
  bool first = true;
  for (; !query.eof(); query.next()) {
    const int material = query.asInteger("material_id");
    if (first || material != previous) {
      Compositions.emplace_back();
      Names.push_back(query.asString("name"));
      Densities.push_back(query.asDouble("density"));
      ReadOnly.push_back(query.asInteger("read_only") == 1);
      previous = material;
      first = false;
    }
    // The last field is 0 here, where ReadTerradMaterialElementsInternal stores the atomic number.
    Compositions.back().push_back(
        {query.asString("element_name"), query.asInteger("element_id"), query.asDouble("mass_fn"), 0});
  }
  return true;
}

bool ReadTerradRunsInternal(VeltaQuery& query, int ProjectID, TAssessmentTypeNames& Runs) {
  query.clear();
  query.add("select a.amt_id, a.name from amt a join amt_projects p on p.amt_id = a.amt_id");
  // amt_type_id 5 picks the runs of this model; project 1's runs are listed for any ProjectID, and
  // ordering by project_id puts them ahead of the project's own when ProjectID is above 1.
  query.add("where a.amt_type_id = 5 and (p.project_id = 1 or p.project_id = :Project)");
  query.add("order by p.project_id, a.name");
  query.setParam("Project", ProjectID);
  query.open();
  Runs.clear();
  for (; !query.eof(); query.next()) Runs.push_back({query.asInteger("amt_id"), query.asString("name")});
  return !Runs.empty();
}

bool ReadTerradRunMaterialsInternal(VeltaQuery& query, int AmtID, TAssessmentTypeNames& Materials) {
  query.clear();
  query.add("select material_number, name from terrad_amt_materials where amt_id = :Amt_ID");
  query.add("order by material_number");
  query.setParam("Amt_ID", AmtID);
  query.open();
  Materials.clear();
  for (; !query.eof(); query.next())
    Materials.push_back({query.asInteger("material_number"), query.asString("name")});
  return !Materials.empty();
}

bool ReadTerradRunMaterialInternal(VeltaQuery& query, int AmtID, int MaterialNumber, TStringArray& Elements,
                                   TDoubleArray& Fractions, double& Density, std::string& Name) {
  query.clear();
  query.add("select m.name, m.density, e.name as element_name, c.mass_fn");
  query.add("from terrad_amt_materials m");
  query.add("join terrad_amt_material_composition c");
  query.add(" on c.amt_id = m.amt_id and c.material_number = m.material_number");
  query.add("join terrad_elements e on e.element_id = c.element_id");
  query.add("where m.amt_id = :Amt_ID and m.material_number = :Material");
  query.add("order by e.name");
  query.setParam("Amt_ID", AmtID);
  query.setParam("Material", MaterialNumber);
  query.open();
  Elements.clear();
  Fractions.clear();
  // No row means the material is absent or has no composition: false, with Elements and Fractions
  // already cleared and Name and Density untouched.
  if (query.eof()) return false;
  // Name and density repeat on every joined row, so the first row's are taken.
  Name = query.asString("name");
  Density = query.asDouble("density");
  for (; !query.eof(); query.next()) {
    Elements.push_back(query.asString("element_name"));
    Fractions.push_back(query.asDouble("mass_fn"));
  }
  return true;
}

bool ReadTerradSoilModelInternal(VeltaQuery& query, const std::string& ModelName, int& NumComp,
                                 TSmallIntArray& CompFrom, TSmallIntArray& CompTo, TDoubleArray& Rates,
                                 TDoubleArray& SrRates) {
  query.clear();
  // upper(name) against the upper-cased argument makes the match ignore case on both sides.
  query.add("select model_id, num_comp from terrad_soil_model where upper(name) = :Name");
  query.setParam("Name", upperCase(ModelName));
  query.open();
  if (query.eof()) return false;
  const int model = query.asInteger("model_id");
  NumComp = query.asInteger("num_comp");
  // A second model whose upper-cased name matches returns false; NumComp has already been written
  // by then.
  query.next();
  if (!query.eof()) return false;

  query.clear();
  query.add("select layer_from, layer_to, rate from terrad_soil_model_transfers where model_id = :Model");
  query.add("order by layer_from, layer_to");
  query.setParam("Model", model);
  query.open();
  CompFrom.clear();
  CompTo.clear();
  Rates.clear();
  for (; !query.eof(); query.next()) {
    CompFrom.push_back(static_cast<std::int16_t>(query.asInteger("layer_from")));
    CompTo.push_back(static_cast<std::int16_t>(query.asInteger("layer_to")));
    Rates.push_back(query.asDouble("rate"));
  }
  // A model without transfers is rejected; the copy into SrRates keeps the general rate wherever
  // no strontium-specific one exists.
  if (Rates.empty()) return false;
  SrRates = Rates;

  query.clear();
  query.add("select t.layer_from, t.layer_to, t.rate from terrad_soil_model_ele_transfers t");
  query.add("join element e on e.element_id = t.element_id");
  query.add("where t.model_id = :Model and e.code = 'Sr'");
  query.setParam("Model", model);
  query.open();
  // Each strontium row overrides the entry with the same from and to layers; one whose pair has no
  // general transfer is ignored. Example: a general 1 to 2 rate of 0.5 and a strontium one of 0.2
  // leave 0.5 in Rates and 0.2 in SrRates at that index.
  for (; !query.eof(); query.next())
    for (std::size_t k = 0; k < Rates.size(); ++k)
      if (CompFrom[k] == query.asInteger("layer_from") && CompTo[k] == query.asInteger("layer_to")) {
        SrRates[k] = query.asDouble("rate");
        break;
      }
  return true;
}

bool ReadTerradGammaTablesInternal(VeltaQuery& query, int& NumEnergies, TIntArray& AtomicNumbers,
                                   TTwoDimDoubleArray& Attenuation, TDoubleArray& Mur,
                                   TTwoDimDoubleArray& Buildup, TStringArray& Organs,
                                   TTwoDimDoubleArray& DoseFactors) {
  // The largest element and energy ids of the cross-section table size the arrays, so ids run from
  // 1; an id with no rows leaves zeros.
  query.clear();
  query.add("select max(element_id), max(energy_id) from terrad_x_sect");
  query.open();
  const int elements = query.asInteger(std::size_t{0});
  NumEnergies = query.asInteger(std::size_t{1});
  AtomicNumbers.assign(elements, 0);
  Attenuation.assign(elements, TDoubleArray(NumEnergies, 0.0));

  query.clear();
  query.add("select element_id, atomic_number from terrad_elements order by element_id, atomic_number");
  query.open();
  for (; !query.eof(); query.next()) {
    const int id = query.asInteger("element_id");
    // Element ids outside 1..elements are skipped, so terrad_elements may hold elements without
    // cross sections.
    if (id >= 1 && id <= elements) AtomicNumbers[id - 1] = query.asInteger("atomic_number");
  }

  query.clear();
  query.add("select element_id, energy_id, mass_atten from terrad_x_sect order by element_id, energy_id");
  query.open();
  for (; !query.eof(); query.next())
    Attenuation[query.asInteger("element_id") - 1][query.asInteger("energy_id") - 1] = query.asDouble("mass_atten");

  query.clear();
  // The distinct mur values, ascending, form the columns of Buildup.
  query.add("select distinct mur from buildup_factors order by mur");
  query.open();
  Mur.clear();
  for (; !query.eof(); query.next()) Mur.push_back(query.asDouble("mur"));

  // The concrete rows form a full grid: energy by energy, mu r by mu r.
  query.clear();
  query.add("select energy_id, mur, buildup from buildup_factors where substance = 'concrete'");
  query.add("order by energy_id, mur");
  query.open();
  Buildup.assign(NumEnergies, TDoubleArray(Mur.size(), 0.0));
  // Cells are numbered row by row: with four mur values, the tenth row read (cell 9) goes to
  // energy index 2, mur index 1. Reading stops at the grid's size, and an empty Mur gives no
  // cells, so the division is never reached.
  for (std::size_t cell = 0; !query.eof() && cell < NumEnergies * Mur.size(); query.next(), ++cell)
    Buildup[cell / Mur.size()][cell % Mur.size()] = query.asDouble("buildup");

  query.clear();
  query.add("select distinct dose_media from dose_factors order by dose_media");
  query.open();
  Organs.clear();
  for (; !query.eof(); query.next()) Organs.push_back(query.asString("dose_media"));
  DoseFactors.assign(Organs.size(), TDoubleArray(NumEnergies, 0.0));
  query.clear();
  query.add("select dose_media, energy_id, factor from dose_factors order by dose_media, energy_id");
  query.open();
  for (; !query.eof(); query.next()) {
    // Organs holds every distinct dose_media, so each row's organ is found; the lookup runs on
    // stored names, before renameEffective.
    const auto organ = std::find(Organs.begin(), Organs.end(), query.asString("dose_media")) - Organs.begin();
    const int energy = query.asInteger("energy_id");
    if (energy >= 1 && energy <= NumEnergies) DoseFactors[organ][energy - 1] = query.asDouble("factor");
  }
  renameEffective(Organs);
  return true;
}

bool ReadTerradGammaLinesInternal(VeltaQuery& query, const TTwoDimStringArray& Chains, int NumEnergies,
                                  TThreeDimDynArray& Lines, int& LongestChain) {
  LongestChain = 0;
  // The longest chain's length, 0 when there are no chains; shorter chains keep zero rows in
  // Lines.
  for (const auto& chain : Chains) LongestChain = std::max(LongestChain, static_cast<int>(chain.size()));
  Lines.assign(Chains.size(), TTwoDimDoubleArray(LongestChain, TDoubleArray(NumEnergies, 0.0)));
  for (std::size_t c = 0; c < Chains.size(); ++c)
    for (std::size_t m = 0; m < Chains[c].size(); ++m) {
      query.clear();
      query.add("select i.energy_id, i.intensity from gamma_intensity i");
      query.add("join gamma_energy g on g.energy_id = i.energy_id");
      query.add("join nuclide n on n.nuclide_id = i.nuclide_id");
      query.add("where n.name = :Name order by g.energy");
      // One query per chain member; a name with no gamma rows leaves its energies at zero, a null
      // intensity counts as zero, and energy ids outside 1..NumEnergies are dropped.
      query.setParam("Name", Chains[c][m]);
      query.open();
      for (; !query.eof(); query.next()) {
        const int energy = query.asInteger("energy_id");
        if (energy >= 1 && energy <= NumEnergies)
          Lines[c][m][energy - 1] = query.isNull("intensity") ? 0.0 : query.asDouble("intensity");
      }
    }
  return true;
}

bool ReadTerradLayerDepthsInternal(VeltaQuery& query, const std::string& ModelName, TDoubleArray& Depths) {
  query.clear();
  query.add("select l.depth from terrad_soil_model_layers l join terrad_soil_model m on m.model_id = l.model_id");
  query.add("where m.name = :Name order by l.depth");
  // Trimmed but matched exactly, unlike the upper-cased match in ReadTerradSoilModelInternal;
  // false when the model has no layers.
  query.setParam("Name", trimmed(ModelName));
  query.open();
  Depths.clear();
  for (; !query.eof(); query.next()) Depths.push_back(query.asDouble("depth"));
  return !Depths.empty();
}

bool ReadTerradOrgansInternal(VeltaQuery& query, TStringArray& Organs) {
  query.clear();
  query.add("select name from terrad_organs order by name");
  query.open();
  Organs.clear();
  for (; !query.eof(); query.next()) Organs.push_back(query.asString("name"));
  // Renamed after the list is complete, so the sort order is that of the stored names.
  renameEffective(Organs);
  return !Organs.empty();
}

}  // namespace velta::db
