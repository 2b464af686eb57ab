// The registry of input table builders, the opening nuclide section and the shared writers.
#include "input_table_builders.h"

#include <map>
#include <memory>

#include "agrimo_inputs_builder.h"
#include "atmos_inputs_builder.h"
#include "marine_dose_inputs_builder.h"
#include "deposition_builders.h"
#include "number_format.h"
#include "pelago_inputs_builder.h"
#include "plume_inputs_builder.h"
#include "river_inputs_builder.h"
#include "viewer_text.h"

namespace velta::viewers {

const InputTableBuilder* inputTableBuilder(int RunType) {
  // Every run type whose readers exist has its builder here.
  static const std::map<int, std::shared_ptr<const InputTableBuilder>> builders = [] {
    std::map<int, std::shared_ptr<const InputTableBuilder>> m;
    m[1] = std::make_shared<PelagoInputsBuilder>();
    m[2] = std::make_shared<PlumeInputsBuilder>();
    for (int type : {3, 33}) m[type] = std::make_shared<AgrimoInputsBuilder>();
    for (int type : {4, 34}) m[type] = std::make_shared<AerolInputsBuilder>();
    for (int type : {5, 7, 35}) m[type] = std::make_shared<TerradInputsBuilder>();
    for (int type : {11, 41}) m[type] = std::make_shared<AtmosIndiInputsBuilder>();
    for (int type : {12, 42}) m[type] = std::make_shared<AtmosCollInputsBuilder>();
    m[31] = std::make_shared<PelagoInputsBuilder>();
    for (int type : {9, 39}) m[type] = std::make_shared<MarineDoseInputsBuilder>(true);
    for (int type : {10, 40}) m[type] = std::make_shared<MarineDoseInputsBuilder>(false);
    m[6] = std::make_shared<RiverScreeningInputsBuilder>();
    m[14] = std::make_shared<RiverDynamicInputsBuilder>();
    m[19] = std::make_shared<RiverEvalorInputsBuilder>();
    return m;
  }();
  const auto found = builders.find(RunType);
  return found == builders.end() ? nullptr : found->second.get();
}

std::string InputsNotAvailableText() {
  return "The inputs of this run type are not available in this version.";
}

void ShowOutputTimes(ViewerData& data, int AmtID, InputTable& table, int CurRow) {
  TIntArray times;
  if (!data.ReadRunOutputTimes(AmtID, times)) return;
  table.set(0, CurRow, "Output times (y)");
  for (std::size_t i = 0; i < times.size(); ++i)
    table.set(static_cast<int>(i) + 1, CurRow, FormatInteger(times[i]));
}

void ShowModelsUsed(const TModelSummaries& Models, const MetFileShown* Met, InputTable& table, int& CurRow) {
  table.setRow(CurRow, 0, {"Models used", "ID", "Name", "Model Type", "Date"});
  for (std::size_t i = 0; i < Models.size(); ++i) {
    const auto& m = Models[i];
    table.setRow(CurRow + static_cast<int>(i) + 1, 1,
                 {FormatInteger(m.ID), m.Name, m.ModelType, DateText(m.Date_Changed)});
  }
  CurRow += static_cast<int>(Models.size()) + 2;
  if (Met == nullptr) return;
  table.setRow(CurRow, 0, {"Met ID", FormatInteger(Met->ID)});
  table.setRow(CurRow + 1, 0, {"Description", Met->Description});
  CurRow += 3;
}

void ShowStackYearDischarges(ViewerData& data, int AmtID, InputTable& table, int& CurRow) {
  TVariableStackDischarges discharges;
  if (!data.ReadAtmosVarDischarges(AmtID, discharges)) {
    table.set(3, CurRow, "Error");
    return;
  }
  for (std::size_t s = 0; s < discharges.size(); ++s)
    for (std::size_t y = 0; y < discharges[s].size(); ++y) {
      table.setRow(CurRow++, 0, {"Stack: " + std::to_string(s + 1), "Year: " + std::to_string(y + 1)});
      table.setRow(CurRow++, 0, {"Nuclides", "Fast daughter 1", "Fast daughter 2", "Discharge rate (Bq/y)"});
      for (const auto& d : discharges[s][y]) {
        std::string first, second;
        data.GetNuclideDaughterNames(d.Nuclide, first, second);
        // The rate as it is, a missing value included.
        table.setRow(CurRow++, 0, {d.Nuclide, first, second, format::formatPattern(d.Discharge, "0.00E+00")});
      }
      ++CurRow;
    }
  ++CurRow;
}

int ShowNuclideSection(ViewerData& data, int AmtID, int RunType, InputTable& table) {
  if (RunType == 11 || RunType == 12 || RunType == 41 || RunType == 42) return 2;
  const TStringArray nuclides = data.GetDischargedNuclides(AmtID);
  if (RunType == 2) return ShowPlumeNuclideSection(data, AmtID, nuclides, table);
  if (RunType == 1 || RunType == 31) return ShowPelagoNuclideSection(data, AmtID, nuclides, table);
  if (RunType == 3 || RunType == 33 || RunType == 4 || RunType == 34)
    return ShowChainNuclideSection(data, RunType, nuclides, table);
  if (RunType == 5 || RunType == 7) return ShowTerradNuclideSection(data, nuclides, table);
  if (RunType == 6 || RunType == 14) return ShowRiverNuclideSection(data, AmtID, nuclides, table);
  return 0;
}

bool BuildInputTable(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                     std::string& DoseTypeLabel) {
  const InputTableBuilder* builder = inputTableBuilder(RunType);
  if (builder == nullptr) return false;
  int row = ShowNuclideSection(data, run.ID, RunType, table);
  DoseTypeLabel = builder->build(data, run, RunType, table, row);
  table.set(0, 0, DoseTypeLabel + ", " + run.Name + ", " + DateTimeText(run.Date_Changed));
  return true;
}

}  // namespace velta::viewers
