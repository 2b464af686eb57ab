// Readers of river model runs: default rivers and reference values, the inputs of stored runs, and
// their results for the viewer and for the river dose assessment.
#include <QDate>
#include <QString>
#include <algorithm>

#include "number_format.h"
#include "run_nuclide_rows.h"
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/river_queries.h"

namespace velta::db {
namespace {

// Shows the text through the application's error message box.
void showError(const std::string& text) {
  ui::userMessages().showError(QString::fromStdString(text));
}

// Uses Qt's Unicode-aware uppercasing, so label and medium comparisons ignore case.
std::string upper(const std::string& text) {
  return QString::fromStdString(text).toUpper().toStdString();
}

// For example, the name "Cs-137" and a rate of 12345 give "Cs-137 (1.23E+4 Bq/y)".
std::string rateCaption(const std::string& name, double rate) {
  return name + " (" + format::formatPattern(rate, "0.00E+0") + " Bq/y)";
}

// The name and discharge rate of a nuclide of the run; false when the run has no row of it. The run's
// rows are read once for every nuclide of a text.
bool runNuclide(const RunNuclideRows& rows, int nuclideId, std::string& name, double& rate) {
  // A row with no discharge rate counts as a rate of zero.
  const auto* row = rows.of(nuclideId);
  if (!row) return false;
  name = row->name;
  rate = row->rate.value_or(0.0);
  return true;
}

// Returns -1 when the run id does not match exactly one run.
int runType(VeltaQuery& query, int runId) {
  query.clear();
  query.add("select amt_type_id from amt where amt_id = :amt");
  query.setParam("amt", runId);
  query.open();
  return query.recordCount() == 1 ? query.asInteger(std::size_t{0}) : -1;
}

// Elements come back sorted by name, with the three or four lists kept in step. The K prime list
// is cleared whenever one is passed, but it is filled only when withKPrime is also true.
void readElements(VeltaQuery& query, int runId, bool withKPrime, TStringArray& names, TDoubleArray& kds,
                  TDoubleArray* kPrimes, TDoubleArray& fishCFs) {
  query.clear();
  query.add("select b.name, a.sediment_dist_coef, a.schaeffers_sed_coef, a.fish_cf");
  query.add("from amt_elements a, element b where a.element_id = b.element_id and a.amt_id = :amt");
  query.add("order by b.name");
  query.setParam("amt", runId);
  query.open();
  names.clear();
  kds.clear();
  fishCFs.clear();
  if (kPrimes) kPrimes->clear();
  for (; !query.eof(); query.next()) {
    names.push_back(query.asString(std::size_t{0}));
    kds.push_back(query.asDouble(std::size_t{1}));
    if (withKPrime && kPrimes) kPrimes->push_back(query.asDouble(std::size_t{2}));
    fishCFs.push_back(query.asDouble(std::size_t{3}));
  }
}

// Column 0 holds the section number, which callers check or skip. This reads columns 1 to 7 in the
// order of both section selects.
TRiverSection sectionOf(const VeltaQuery& query) {
  TRiverSection s;
  s.WCV = query.asDouble(std::size_t{1});
  s.BSV = query.asDouble(std::size_t{2});
  s.SSL = query.asDouble(std::size_t{3});
  s.Length = query.asDouble(std::size_t{4});
  s.Width = query.asDouble(std::size_t{5});
  s.Depth = query.asDouble(std::size_t{6});
  s.SedDepth = query.asDouble(std::size_t{7});
  return s;
}

}  // namespace

int GetSectionCountInternal(VeltaQuery& query, int RunID) {
  query.clear();
  query.add("select section_count from river_amt_dynamic where amt_id = :amt");
  query.setParam("amt", RunID);
  query.open();
  // Returns zero sections when the run has no dynamic row.
  return query.eof() ? 0 : query.asInteger(std::size_t{0});
}

bool GetRiverElementValueInternal(VeltaQuery& query, int ElementID, const std::string& Label, double& Value) {
  // On every false return, Value stays at -1.
  Value = -1;
  const std::string label = upper(Label);
  query.clear();
  // The label is matched in upper case, so "Kd (m3/t)" and "KD (M3/T)" select the same column. An
  // unknown label returns false without querying.
  if (label == "FISH CF (M3/T)") {
    query.add("select cf from river_concentration_factors where element_id = :el");
  } else {
    const char* column = label == "KD (M3/T)"       ? "sed_dist_coef"
                         : label == "K PRIME (1/M)" ? "schaeffers_sed_coef"
                         : label == "COAG"          ? "coag_treat_val"
                         : label == "SAND"          ? "sand_filt_val"
                                                    : nullptr;
    if (!column) return false;
    query.add(std::string("select ") + column + " from element where element_id = :el");
  }
  query.setParam("el", ElementID);
  query.open();
  // A missing element or a null value both give false.
  if (query.recordCount() != 1 || query.isNull(std::size_t{0})) return false;
  Value = query.asDouble(std::size_t{0});
  return true;
}

bool ReadRiverChoicesInternal(VeltaQuery& query, TDefaultRivers& Rivers) {
  // Default rivers come first, flagged true, sorted by name. They are followed by stored runs that
  // have river sections, flagged false and also sorted by name. The result is always true, even
  // when both lists are empty.
  Rivers.clear();
  query.setSql("select river_id, river_name from river_default_rivers order by river_name");
  query.open();
  for (; !query.eof(); query.next())
    Rivers.push_back({query.asInteger(std::size_t{0}), query.asString(std::size_t{1}), true});
  query.clear();
  query.add("select amt_id, name from amt");
  query.add("where amt_id in (select distinct amt_id from river_amt_sections) order by name");
  query.open();
  for (; !query.eof(); query.next())
    Rivers.push_back({query.asInteger(std::size_t{0}), query.asString(std::size_t{1}), false});
  return true;
}

bool ReadRiverSectionsInternal(VeltaQuery& query, int ID, bool FromDefaultRiver, double& SedimentDensity,
                               TRiverSections& Sections) {
  query.clear();
  // Default rivers and stored runs keep their density and sections in different tables, and the
  // length column is named differently in each.
  if (FromDefaultRiver)
    query.add("select sediment_density from river_default_rivers where river_id = :id");
  else
    query.add("select sed_dens from river_amt_dynamic where amt_id = :id");
  query.setParam("id", ID);
  query.open();
  // Nothing is written to the outputs until both reads succeed, so on false the caller's density
  // and sections are left unchanged.
  if (query.recordCount() != 1) return false;
  const double density = query.asDouble(std::size_t{0});
  query.clear();
  if (FromDefaultRiver)
    query.add("select section_number, wcv, bsv, ssl, len, width, depth, sed_depth from river_default_river_sections"
              " where river_id = :id order by section_number");
  else
    query.add("select section_number, wcv, bsv, ssl, lrc, width, depth, depth_bed_sed_comp from river_amt_sections"
              " where amt_id = :id order by section_number");
  query.setParam("id", ID);
  query.open();
  TRiverSections sections;
  for (; !query.eof(); query.next()) {
    // Numbers other than 1 .. n would place a section outside the river.
    if (query.asInteger(std::size_t{0}) != static_cast<int>(sections.size()) + 1) return false;
    sections.push_back(sectionOf(query));
  }
  // A river without sections is refused.
  if (sections.empty()) return false;
  SedimentDensity = density;
  Sections = std::move(sections);
  return true;
}

bool GetRiverWaterTreatmentInternal(VeltaQuery& query, int RunID, int& WaterTreatment) {
  query.clear();
  query.add("select water_treatment from river_amt_dynamic where amt_id = :amt");
  query.setParam("amt", RunID);
  query.open();
  // A run with no dynamic row reads as treatment 0, and the result is always true.
  WaterTreatment = query.recordCount() == 1 ? query.asInteger(std::size_t{0}) : 0;
  return true;
}

constexpr int RIVER_DYNAMIC_TYPE = 14;  // run type of a dynamic river run

bool ReadRiverRunsWithNuclideInternal(VeltaQuery& query, int Kind, const TIntArray& NuclideIDs,
                                      TRiverModelSummaries& Runs) {
  Runs.clear();
  // The filter table is narrowed to runs holding every requested nuclide. It starts with the runs
  // of the first nuclide, and each later nuclide deletes the runs that lack it. For example, ids
  // {5, 9} keep only the runs that have both 5 and 9.
  if (!NuclideIDs.empty()) {
    query.setSql("delete from system_nuclide_filter");
    query.execute();
    query.setSql("insert into system_nuclide_filter select amt_id from amt_nuclides where nuclide_id = :nuc");
    query.setParam("nuc", NuclideIDs[0]);
    query.execute();
    for (std::size_t k = 1; k < NuclideIDs.size(); ++k) {
      query.setSql("delete from system_nuclide_filter where amt_id not in "
                   "(select amt_id from amt_nuclides where nuclide_id = :nuc)");
      query.setParam("nuc", NuclideIDs[k]);
      query.execute();
    }
  }
  query.clear();
  // The picker names the kind of run as "Screening" or "Dynamic" and offers the times of a dynamic one.
  query.add("select a.amt_id, a.name, a.description, a.date_changed, a.amt_type_id");
  query.add("from amt a, amt_types t where a.amt_type_id = t.amt_type_id");
  // Kind 0 selects screening runs (type 6), 1 selects dynamic runs (type 14), and 2 selects both.
  // Any other Kind adds no type condition.
  if (Kind == 0) query.add("and a.amt_type_id in (6)");
  if (Kind == 1) query.add("and a.amt_type_id in (14)");
  if (Kind == 2) query.add("and a.amt_type_id in (6,14)");
  // With no nuclides given, the filter table is neither touched nor used.
  if (!NuclideIDs.empty()) query.add("and a.amt_id in (select amt_id from system_nuclide_filter)");
  query.add("order by a.date_changed, a.amt_id");
  query.open();
  for (; !query.eof(); query.next()) {
    TRiverModelSummary s;
    s.ID = query.asInteger(std::size_t{0});
    s.Name = query.asString(std::size_t{1});
    s.Description = query.asString(std::size_t{2});
    // The change date is shown as day, month and two-digit year.
    s.Date = query.value(std::size_t{3}).toDate().toString(QStringLiteral("dd/MM/yy")).toStdString();
    // Every type other than the dynamic one is labelled Screening.
    s.ModelType = query.asInteger(std::size_t{4}) == RIVER_DYNAMIC_TYPE ? "Dynamic" : "Screening";
    Runs.push_back(s);
  }
  for (auto& run : Runs) {
    query.clear();
    query.add("select water_treatment from river_amt_dynamic where amt_id = :amt");
    query.setParam("amt", run.ID);
    query.open();
    // A run without exactly one dynamic row shows "-" as its treatment.
    if (query.recordCount() != 1) {
      run.TreatmentType = "-";
      continue;
    }
    const int code = query.asInteger(std::size_t{0});
    // Codes other than 0, 1 and 2 show as an empty treatment.
    run.TreatmentType = code == 0 ? "-" : code == 1 ? "Coagulation" : code == 2 ? "Slow sand filtration" : "";
  }
  // False means that no run matched, not that a query failed.
  return !Runs.empty();
}

bool GetRiverDefaultOccupanciesInternal(VeltaQuery& query, double& AdultCritical, double& AdultAverage,
                                        double& ChildCritical, double& ChildAverage, double& InfantCritical,
                                        double& InfantAverage) {
  query.setSql("select occ_adult_critical, occ_adult_avg, occ_child_critical, occ_child_avg, "
               "occ_infant_critical, occ_infant_avg from river_default_data");
  query.open();
  double* out[] = {&AdultCritical, &AdultAverage, &ChildCritical, &ChildAverage, &InfantCritical, &InfantAverage};
  // Unless the default data has exactly one row, every output is set to -1 and the result is
  // false.
  const bool one = query.recordCount() == 1;
  for (std::size_t k = 0; k < 6; ++k) *out[k] = one ? query.asDouble(k) : -1.0;
  return one;
}

bool GetRiverDefaultDataInternal(VeltaQuery& query, double& DryDensity, double& WetDensity, double& SvGyConv,
                                 double& DoseRateWetSediment, double& SkinWeighting) {
  query.setSql("select dry_river_sed_density, wet_sed_density, sv_gy_conv, dr_wet_river_sed, "
               "skin_weighting_factor from river_default_data");
  query.open();
  double* out[] = {&DryDensity, &WetDensity, &SvGyConv, &DoseRateWetSediment, &SkinWeighting};
  const bool one = query.recordCount() == 1;
  for (std::size_t k = 0; k < 5; ++k) *out[k] = one ? query.asDouble(k) : -1.0;
  return one;
}

bool ReadRiverScreeningInputsInternal(VeltaQuery& query, int RunID, TRivScreenModelChar& Chars,
                                      TStringArray& Elements, TDoubleArray& Kds, TDoubleArray& FishCFs) {
  query.clear();
  query.add("select amt_id, flow_rate, ssl, depth, width, downstream_dist, dilution_factor, effluent_flow");
  // Only runs of the screening type are accepted.
  query.add("from river_amt where amt_type_id = 6 and amt_id = :amt");
  query.setParam("amt", RunID);
  query.open();
  if (query.recordCount() != 1) return false;
  // A stored dilution factor marks the extended model. Failing that, a stored depth marks the
  // extended model with complete mixing. With neither, the run used the simple model.
  Chars.TypeModel = !query.isNull("dilution_factor") ? "Extended screening model"
                    : !query.isNull("depth")         ? "Extended screening model with complete mixing"
                                                     : "Simple screening model";
  Chars.MeanFlowRate = query.asDouble("flow_rate");
  Chars.SSL = query.asDouble("ssl");
  Chars.Depth = query.asDouble("depth");
  Chars.Width = query.asDouble("width");
  Chars.DownstreamDist = query.asDouble("downstream_dist");
  Chars.DilutionFactor = query.asDouble("dilution_factor");
  Chars.EffluentFlowRate = query.asDouble("effluent_flow");
  readElements(query, RunID, false, Elements, Kds, nullptr, FishCFs);
  return true;
}

bool ReadRiverDynamicInputsInternal(VeltaQuery& query, int RunID, int& SectionCount, double& SedimentDensity,
                                    int& WaterTreatment, TRiverSections& Sections, TStringArray& Elements,
                                    TDoubleArray& Kds, TDoubleArray& KPrimes, TDoubleArray& FishCFs) {
  query.clear();
  query.add("select section_count, sed_dens, water_treatment from river_amt_dynamic where amt_id = :amt");
  query.setParam("amt", RunID);
  query.open();
  if (query.recordCount() != 1) return false;
  // The section count is the stored value. It is not derived from the section rows read below.
  SectionCount = query.asInteger(std::size_t{0});
  SedimentDensity = query.asDouble(std::size_t{1});
  WaterTreatment = query.asInteger(std::size_t{2});
  query.clear();
  query.add("select section_number, wcv, bsv, ssl, lrc, width, depth, depth_bed_sed_comp");
  query.add("from river_amt_sections where amt_id = :amt order by section_number");
  query.setParam("amt", RunID);
  query.open();
  Sections.clear();
  // Sections are appended in section number order. Unlike ReadRiverSectionsInternal, the numbers
  // are not checked here.
  for (; !query.eof(); query.next()) Sections.push_back(sectionOf(query));
  readElements(query, RunID, true, Elements, Kds, &KPrimes, FishCFs);
  return true;
}

bool ReadRiverTreatmentFactorsInternal(VeltaQuery& query, int RunID, int& WaterTreatment,
                                       TStringArray& Elements, TDoubleArray& Factors) {
  query.clear();
  query.add("select water_treatment from river_amt_dynamic where amt_id = :amt");
  query.setParam("amt", RunID);
  query.open();
  if (query.recordCount() != 1) return false;
  WaterTreatment = query.asInteger(std::size_t{0});
  Elements.clear();
  Factors.clear();
  // With no treatment, the lists hold one "BLANK" element with factor -1, so callers always
  // receive a non-empty pair.
  if (WaterTreatment == 0) {
    Elements = {"BLANK"};
    Factors = {-1.0};
    return true;
  }
  query.clear();
  query.add("select ae.element_id, e.name, ae.treatment_factor from amt_elements ae, element e");
  query.add("where ae.element_id = e.element_id and ae.amt_id = :amt order by e.name");
  query.setParam("amt", RunID);
  query.open();
  for (; !query.eof(); query.next()) {
    Elements.push_back(query.asString(std::size_t{1}));
    Factors.push_back(query.asDouble(std::size_t{2}));
  }
  return true;
}

bool ReadRiverScreeningForViewerInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                         TStringArray& NuclideCaptions, TTwoDimDoubleArray& Values,
                                         TStringArray& MediumCaptions) {
  // The work folder is handed to ExtractRunOutput through file, and ReadRiverScreeningText then
  // reads file as the path.
  std::string file = WorkFolder;
  TIntArray ids;
  TDoubleArray media[4];
  if (!ExtractRunOutput(query, RunID, file) ||
      !ReadRiverScreeningText(file, ids, media[0], media[1], media[2], media[3]))
    return false;
  NuclideCaptions.clear();
  TDoubleArray rates;
  const RunNuclideRows rows(query, RunID);
  for (int id : ids) {
    std::string name;
    double rate = 0;
    // Any nuclide in the text that is missing from the run's rows aborts the whole read.
    if (!runNuclide(rows, id, name, rate)) return false;
    NuclideCaptions.push_back(rateCaption(name, rate));
    rates.push_back(rate);
  }
  MediumCaptions = {"Unfiltered water (Bq/m3)", "Filtered water (Bq/m3)", "Bed sediment (Bq/kg)", "Fish (Bq/kg)"};
  // Values are [medium][nuclide], with each unit result scaled by the nuclide's discharge rate.
  // For example, 2.0E-3 at a rate of 1.0E+6 Bq/y gives 2.0E+3.
  Values.assign(4, TDoubleArray(ids.size(), 0.0));
  for (std::size_t m = 0; m < 4; ++m)
    for (std::size_t n = 0; n < ids.size(); ++n) Values[m][n] = media[m][n] * rates[n];
  return true;
}

bool ReadRiverDynamicForViewerInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                       const std::string& Medium, const std::string& Nuclide,
                                       TTwoDimDoubleArray& Values, TStringArray& TimeCaptions,
                                       TStringArray& ColumnCaptions, double& DischargeRate) {
  std::string file = WorkFolder;
  TIntArray ids, times;
  int sections = 0;
  TThreeDimDynArray media[5];
  if (!ExtractRunOutput(query, RunID, file) ||
      !ReadRiverDynamicText(file, ids, times, sections, media[0], media[1], media[2], media[3], media[4]))
    return false;
  const char* names[] = {"FILTERED WATER", "SUSPENDED SEDIMENT", "BED SEDIMENT", "FISH", "TREATED WATER"};
  // The medium name is matched in upper case against the five media of the text, in the order that
  // ReadRiverDynamicText fills them.
  const auto chosen = std::find(std::begin(names), std::end(names), upper(Medium));
  if (chosen == std::end(names)) {
    ui::userMessages().showMessage(QString::fromStdString("Could not find results for " + Medium));
    return false;
  }
  const auto& values = media[chosen - std::begin(names)];
  TimeCaptions.clear();
  for (int t : times) TimeCaptions.push_back(std::to_string(t));
  ColumnCaptions.clear();
  const std::size_t s = static_cast<std::size_t>(sections);
  // A single nuclide gives a table of [time][section], scaled by that nuclide's discharge rate.
  // DischargeRate is set only on this path.
  if (Nuclide != "All") {
    query.clear();
    query.add("select n.nuclide_id, an.discharge_rate from nuclide n, amt_nuclides an");
    query.add("where n.name = :nuc and an.amt_id = :amt and an.nuclide_id = n.nuclide_id");
    // Surrounding blanks in the nuclide name, such as padding from a list entry, are trimmed
    // before the lookup.
    query.setParam("nuc", QString::fromStdString(Nuclide).trimmed().toStdString());
    query.setParam("amt", RunID);
    query.open();
    if (query.recordCount() != 1) return false;
    const int id = query.asInteger(std::size_t{0});
    DischargeRate = query.asDouble(std::size_t{1});
    const auto at = std::find(ids.begin(), ids.end(), id);
    // The nuclide must be in this run's database rows and in the text.
    if (at == ids.end()) return false;
    const std::size_t n = at - ids.begin();
    for (std::size_t i = 0; i < s; ++i) ColumnCaptions.push_back("Section " + std::to_string(i + 1));
    Values.assign(times.size(), TDoubleArray(s, 0.0));
    for (std::size_t t = 0; t < times.size(); ++t)
      for (std::size_t i = 0; i < s; ++i) Values[t][i] = values[n][i][t] * DischargeRate;
    return true;
  }
  TStringArray captions;
  TDoubleArray rates;
  const RunNuclideRows rows(query, RunID);
  for (int id : ids) {
    std::string name;
    double rate = 0;
    if (!runNuclide(rows, id, name, rate)) {
      ui::userMessages().showMessage(QString::fromStdString(
          "Nuclide_ID " + std::to_string(id) + " was not recognised, request has been aborted."));
      return false;
    }
    captions.push_back(rateCaption(name, rate));
    rates.push_back(rate);
  }
  // For "All", each section takes a block of n + 3 columns: its caption, a blank column, one
  // column per nuclide, and another blank column. Every cell starts at -1, and only the nuclide
  // columns are filled. For example, with n = 2 the block is 5 wide, section 2 starts at column 5,
  // and its nuclides sit at columns 7 and 8.
  const std::size_t n = ids.size(), block = n + 3;
  Values.assign(times.size(), TDoubleArray(s * block, -1.0));
  for (std::size_t i = 0; i < s; ++i) {
    ColumnCaptions.push_back("Section " + std::to_string(i + 1));
    ColumnCaptions.push_back("");
    for (const auto& c : captions) ColumnCaptions.push_back(c);
    ColumnCaptions.push_back("");
    for (std::size_t t = 0; t < times.size(); ++t)
      for (std::size_t k = 0; k < n; ++k) Values[t][i * block + 2 + k] = values[k][i][t] * rates[k];
  }
  return true;
}

bool ReadRiverScreeningForEvalorInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                         const TIntArray& NuclideIDs, bool WantBedSediment, bool WantFish,
                                         bool WantWater, TDoubleArray& BedSediment, TDoubleArray& Fish,
                                         TDoubleArray& Filtered) {
  // Only screening runs (type 6) are accepted. A missing run gives -1 and is refused here too.
  if (runType(query, RunID) != 6) {
    showError("AmtID is not a valid screening model id (ReadRiverScreeningForEvalorInternal)");
    return false;
  }
  std::string file = WorkFolder;
  TIntArray ids;
  TDoubleArray unfiltered, filtered, bed, fish;
  if (!ExtractRunOutput(query, RunID, file) || !ReadRiverScreeningText(file, ids, unfiltered, filtered, bed, fish))
    return false;
  const std::size_t n = NuclideIDs.size();
  // A list that is not wanted is returned empty. Wanted lists follow the order of NuclideIDs, not
  // the order of the text.
  BedSediment.assign(WantBedSediment ? n : 0, 0.0);
  Fish.assign(WantFish ? n : 0, 0.0);
  Filtered.assign(WantWater ? n : 0, 0.0);
  for (std::size_t k = 0; k < n; ++k) {
    const auto at = std::find(ids.begin(), ids.end(), NuclideIDs[k]);
    // The first requested nuclide that is missing from the text stops the read with an error, and
    // the outputs are left partly filled.
    if (at == ids.end()) {
      showError("Not all nuclides found in selected model. (ReadRiverScreeningForEvalorInternal)");
      return false;
    }
    const std::size_t j = at - ids.begin();
    if (WantBedSediment) BedSediment[k] = bed[j];
    if (WantFish) Fish[k] = fish[j];
    if (WantWater) Filtered[k] = filtered[j];
  }
  return true;
}

bool ReadRiverDynamicForEvalorInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                       const TIntArray& NuclideIDs, const TIntArray& OutputTimes,
                                       bool WantBedSediment, bool WantFish, bool WantWater,
                                       TThreeDimDynArray& Filtered, TThreeDimDynArray& Treated,
                                       TThreeDimDynArray& Fish, TThreeDimDynArray& BedSediment) {
  // Only dynamic river runs (type 14) are accepted.
  if (runType(query, RunID) != 14) {
    showError("AmtID is not a valid dynamic river model id (ReadRiverDynamicForEvalorInternal)");
    return false;
  }
  std::string file = WorkFolder;
  TIntArray ids, times;
  int sections = 0;
  TThreeDimDynArray filtered, suspended, bed, fish, treated;
  if (!ExtractRunOutput(query, RunID, file) ||
      !ReadRiverDynamicText(file, ids, times, sections, filtered, suspended, bed, fish, treated))
    return false;
  // The positions in the text of each requested nuclide and time are found first, so that any
  // missing item fails before any output is filled.
  std::vector<std::size_t> nuclideAt, timeAt;
  for (int id : NuclideIDs) {
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) {
      showError("Not all nuclides found in selected model. (ReadRiverDynamicForEvalorInternal)");
      return false;
    }
    nuclideAt.push_back(at - ids.begin());
  }
  for (int t : OutputTimes) {
    const auto at = std::find(times.begin(), times.end(), t);
    if (at == times.end()) {
      showError("Not all times found in selected model. (ReadRiverDynamicForEvalorInternal)");
      return false;
    }
    timeAt.push_back(at - times.begin());
  }
  const std::size_t s = static_cast<std::size_t>(sections);
  // Copies the requested nuclides and times for every section into [nuclide][section][time], in
  // the order they were asked for. When the medium is not wanted, the output is left empty.
  const auto pick = [&](bool wanted, const TThreeDimDynArray& from, TThreeDimDynArray& to) {
    to.clear();
    if (!wanted) return;
    to.assign(nuclideAt.size(), TTwoDimDoubleArray(s, TDoubleArray(timeAt.size(), 0.0)));
    for (std::size_t k = 0; k < nuclideAt.size(); ++k)
      for (std::size_t i = 0; i < s; ++i)
        for (std::size_t t = 0; t < timeAt.size(); ++t) to[k][i][t] = from[nuclideAt[k]][i][timeAt[t]];
  };
  // Filtered and treated water are both selected by WantWater.
  pick(WantWater, filtered, Filtered);
  pick(WantWater, treated, Treated);
  pick(WantFish, fish, Fish);
  pick(WantBedSediment, bed, BedSediment);
  return true;
}

}  // namespace velta::db
