// Results and input tables of the resuspension and deposited-gamma runs.
#include "deposition_builders.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "results_table.h"
#include "viewer_text.h"

namespace velta::viewers {
namespace {

TableRead fromRows(bool ok, const TIntArray& times, TStringArray rows, TTwoDimDoubleArray values,
                   double deposition, int variant) {
  TableRead r;
  r.ok = ok;
  if (!ok) return r;
  r.columnHeadings = TimeHeadings(times);
  r.rowHeadings = std::move(rows);
  r.data = std::move(values);  // [time][row]: the times are the columns
  r.value = deposition;
  r.variant = variant;
  return r;
}

std::string runTypeText(int flag) {
  return flag == 1 ? "Individual" : "Collective";
}

}  // namespace

// ---- Results -------------------------------------------------------------------------------------------

TableRead AerolResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection&) const {
  TStringArray rows;
  TIntArray times;
  TTwoDimDoubleArray values;
  double deposition = 0;
  int years = 0;
  const bool ok = variable_ ? data.ReadVarAerolForViewer(AmtID, rows, years, times, values, deposition)
                            : data.ReadAerolForViewer(AmtID, rows, times, values, deposition);
  return fromRows(ok, times, std::move(rows), std::move(values), deposition, 1);
}

int TerradResultsBuilder::TitleVariant(const ResultsSelection& s) {
  const bool integrals = s.second != INSTANTANEOUS;
  if (s.first == SOIL_CONCENTRATIONS) return integrals ? 1 : 2;
  return integrals ? 4 : 3;
}

SelectorContents TerradResultsBuilder::thirdList(ViewerData& data, int AmtID, bool soil) {
  SelectorContents third;
  third.caption = soil ? " Select nuclide " : " Select organ ";
  third.ok = soil ? data.ReadTerradNuclideCaptions(AmtID, third.items) : data.ReadTerradOrgans(third.items);
  return third;
}

SelectorFill TerradResultsBuilder::fillSelectors(ViewerData& data, int AmtID) const {
  SelectorFill fill;
  // A run opens on its gamma dose rates, the organs listed.
  fill[Selector::First] = {true, " Result type ", {GAMMA_DOSE, SOIL_CONCENTRATIONS}};
  fill[Selector::Second] = {true, " Instantaneous / Integrals ", {INSTANTANEOUS, INTEGRALS}};
  fill[Selector::Third] = thirdList(data, AmtID, false);
  return fill;
}

SelectorFill TerradResultsBuilder::refillBeforeRead(ViewerData& data, int AmtID, const ResultsSelection& s,
                                                    const SelectorItems& items, TAtmosCollectResults*) const {
  const auto wanted = thirdList(data, AmtID, s.first != GAMMA_DOSE);
  if (wanted.items == itemsOf(items, Selector::Third)) return {};
  return {{Selector::Third, wanted}};
}

TableRead TerradResultsBuilder::read(ViewerData& data, int AmtID, const ResultsSelection& s) const {
  if (s.third.empty()) return {};
  const bool soil = s.first != GAMMA_DOSE;
  const bool instantaneous = s.second == INSTANTANEOUS;
  TStringArray rows;
  TIntArray times;
  TTwoDimDoubleArray values;
  double deposition = 0;
  if (!variable_) {
    const bool ok = data.ReadTerradForViewer(AmtID, soil, s.third, instantaneous, rows, times, values, deposition);
    return fromRows(ok, times, std::move(rows), std::move(values), deposition, TitleVariant(s));
  }
  int years = 0;
  TDoubleArray resultTimes;
  const bool ok = data.ReadVarTerradForViewer(AmtID, soil, s.third, instantaneous, rows, years, times, resultTimes,
                                              values, deposition);
  // The columns of a variable run are its result times in whole years.
  TIntArray shown;
  for (double t : resultTimes) shown.push_back(static_cast<int>(std::nearbyint(t)));
  return fromRows(ok, shown, std::move(rows), std::move(values), deposition, TitleVariant(s));
}

std::vector<ResultsSelection> TerradResultsBuilder::saveAllSelections(const SelectorItems& items,
                                                                      const ResultsSelection& current) const {
  std::vector<ResultsSelection> selections;
  for (const auto& second : {INSTANTANEOUS, INTEGRALS})
    for (const auto& third : itemsOf(items, Selector::Third)) {
      ResultsSelection s = current;
      s.second = second;
      s.third = third;
      selections.push_back(s);
    }
  return selections;
}

std::vector<ResultsSelection> TerradResultsBuilder::saveAllSelections(ViewerData& data, int AmtID,
                                                                      const SelectorItems&,
                                                                      const ResultsSelection& current) const {
  std::vector<ResultsSelection> selections;
  for (const auto& first : {GAMMA_DOSE, SOIL_CONCENTRATIONS}) {
    const auto third = thirdList(data, AmtID, first == std::string(SOIL_CONCENTRATIONS));
    for (const auto& second : {INSTANTANEOUS, INTEGRALS})
      for (const auto& item : third.items) {
        ResultsSelection s = current;
        s.first = first;
        s.second = second;
        s.third = item;
        selections.push_back(s);
      }
  }
  return selections;
}

SaveAllFailure TerradResultsBuilder::saveAllFailure(const ResultsSelection& failed) const {
  return {"Error in saving " + failed.third + ".", true};
}

// ---- Inputs --------------------------------------------------------------------------------------------

int ShowTerradNuclideSection(ViewerData& data, const TStringArray& Nuclides, InputTable& table) {
  table.setRow(2, 0, {"Nuclides", "Fast daughter 1", "Fast daughter 2"});
  for (std::size_t j = 0; j < Nuclides.size(); ++j) {
    std::string first, second;
    if (!data.GetNuclideDaughterNames(Nuclides[j], first, second)) first = second = "-";
    table.setRow(static_cast<int>(j) + 3, 0, {Nuclides[j], first, second});
  }
  return static_cast<int>(Nuclides.size()) + 4;
}

std::string AerolInputsBuilder::build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                                      int& CurRow) const {
  TStringArray rows;
  TIntArray times;
  TTwoDimDoubleArray values;
  double deposition = 0;
  int years = 0;
  const bool variable = RunType == 34;
  const bool read = variable ? data.ReadVarAerolForViewer(run.ID, rows, years, times, values, deposition)
                             : data.ReadAerolForViewer(run.ID, rows, times, values, deposition);
  if (read) {
    table.setRow(CurRow, 0, {"Deposition rate (Bq/m2/s) ", FormatValue(deposition)});
    CurRow += 2;
  }
  if (variable) {
    int flag = 0;
    if (data.GetEvxTypeFlag(run.ID, "aerol", flag)) {
      table.setRow(CurRow, 0, {"Run Type", runTypeText(flag)});
      CurRow += 2;
    }
  }
  ShowOutputTimes(data, run.ID, table, CurRow);
  CurRow += 2;
  if (variable && read) table.setRow(CurRow, 0, {"Years of Discharge", FormatInteger(years)});
  return "Aerol Model";
}

std::string TerradInputsBuilder::build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                                       int& CurRow) const {
  if (RunType == 35) {
    int flag = 0;
    if (data.GetEvxTypeFlag(run.ID, "terrad", flag)) {
      CurRow += 2;
      table.setRow(CurRow, 0, {"Run Type", runTypeText(flag)});
      CurRow += 2;
    }
  }
  double deposition = 0;
  int model = 0;
  TIntArray layers;
  const bool read = data.ReadTerradInputs(run.ID, deposition, model, layers);
  table.set(0, CurRow, "Deposition rate (Bq/m2/s)");
  if (read) table.set(1, CurRow, FormatValue(deposition));
  CurRow += 2;
  table.set(0, CurRow, "Soil model");
  if (read)
    table.setRow(CurRow, 1, {FormatInteger(model), model == 1   ? "Undisturbed"
                                                   : model == 2 ? "Well mixed"
                                                   : RunType == 7 ? "Soil concentration file"
                                                                  : "Unknown"});
  CurRow += 2;
  const int r = CurRow;
  table.setRow(r, 0, {"Material in soil layer"});
  table.setRow(r + 1, 0, {"Material number"});
  table.setRow(r + 2, 0, {"Material name"});
  table.setRow(r + 3, 0, {"Density (g/cm3)"});
  if (read) {
    TStringArray shownNames;  // upper case, first meetings only
    for (std::size_t k = 0; k < layers.size(); ++k) {
      const int column = static_cast<int>(k) + 1;
      table.set(column, r, "Layer " + std::to_string(k + 1));
      table.set(column, r + 1, FormatInteger(layers[k]));
      TStringArray elements;
      TDoubleArray fractions;
      double density = 0;
      std::string name;
      if (!data.ReadTerradRunMaterial(run.ID, layers[k], elements, fractions, density, name)) continue;
      table.set(column, r + 2, name);
      table.set(column, r + 3, FormatValue(density));
      std::string upper = name;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (std::find(shownNames.begin(), shownNames.end(), upper) != shownNames.end()) continue;
      const int block = r + 4 * static_cast<int>(shownNames.size()) + 5;
      shownNames.push_back(upper);
      table.setRow(block, 0, {"Material type", name});
      table.set(0, block + 1, "Elements in material");
      table.set(0, block + 2, "Mass fraction");
      for (std::size_t e = 0; e < elements.size(); ++e) {
        table.set(static_cast<int>(e) + 1, block + 1, elements[e]);
        table.set(static_cast<int>(e) + 1, block + 2, FormatValue(fractions[e]));
      }
    }
    CurRow = r + 4 * static_cast<int>(shownNames.size()) + 5;
  }
  ShowOutputTimes(data, run.ID, table, CurRow);
  CurRow += 2;
  if (RunType == 35) {
    int years = 0;
    if (data.GetYearsOfDischarge(run.ID, years)) table.setRow(CurRow, 0, {"No. years discharge", FormatInteger(years)});
    CurRow += 2;
  }
  return RunType == 5 ? "Terrad Model" : RunType == 35 ? "Variable Terrad Model" : "Terrad with user concentrations";
}

}  // namespace velta::viewers
