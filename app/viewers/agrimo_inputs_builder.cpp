// Input table sections of food-chain runs.
#include "agrimo_inputs_builder.h"

#include <cctype>

#include "viewer_text.h"

namespace velta::viewers {
namespace {

bool containsCow(std::string name) {
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.find("cow") != std::string::npos;
}

// A section of captioned columns with its rows below and one empty row after it.
void section(InputTable& table, int& CurRow, const std::string& caption, const TStringArray& columns,
             const TTwoDimStringArray& rows) {
  TStringArray head{caption};
  head.insert(head.end(), columns.begin(), columns.end());
  table.setRow(CurRow, 0, head);
  for (std::size_t r = 0; r < rows.size(); ++r) table.setRow(CurRow + 1 + static_cast<int>(r), 0, rows[r]);
  CurRow += static_cast<int>(rows.size()) + 2;
}

void showModels(ViewerData& data, int AmtID, InputTable& table, int& CurRow) {
  TAgrimoAnimalModels animals;
  TAgrimoPlantModels plants;
  if (!data.ReadAgrimoAnimalsAndPlants(AmtID, animals, plants)) return;
  TTwoDimStringArray rows;
  for (const auto& p : plants)
    rows.push_back({p.Name, FormatValue(p.Yield), FormatValue(p.Interception),
                    p.Interception2 == 0 ? " - " : FormatValue(p.Interception2), FormatValue(p.WeatheringHL),
                    FormatValue(p.WeatheringHL2), FormatValue(p.SoilContamination), FormatValue(p.PrepLoss),
                    FormatValue(p.DryWeight), FormatValue(p.SoilDensity), FormatValue(p.ResuspensionCoef),
                    FormatValue(p.DepVel), FormatValue(p.CropsYear), FormatValue(p.SoilHL)});
  section(table, CurRow, "Plant dependent model parameters",
          {"Yield fresh weight (kg/km2)", "Plant interception factor", "Fruit/seed interception factor",
           "Weathering half life for plant (d)", "Weathering half life for winter/seed (d)",
           "Soil contamination (%)", "Preparation loss", "Dry weight (%)", "Soil density (g/cm3)",
           "Resuspension coefficient (1/m)", "Deposition velocity (m/s)",
           "Crops/year during continuous cropping", "Half-life in 30 cm soil (days)"},
          rows);
  if (animals.empty()) return;
  rows.clear();
  for (const auto& a : animals) {
    TStringArray row{a.Name,
                     FormatValue(a.PastureWeight),
                     FormatValue(a.SoilIngest),
                     FormatValue(a.InhRate),
                     FormatValue(a.LifeSpan),
                     FormatValue(a.GrazingDens),
                     FormatValue(a.MassCarcass),
                     FormatValue(a.MassLiver)};
    if (containsCow(a.Name)) row.push_back(FormatValue(a.MilkProduction));
    rows.push_back(row);
  }
  section(table, CurRow, "Animal dependent model parameters",
          {"Dry weight intake of pasture (kg/d)", "Fraction of dry matter as soil (%)",
           "Inhalation rate (m3/s)", "Mean life span (y)", "Grazing density (1/km2)", "Mass of carcass (kg)",
           "Mass of liver (kg)", "Milk production (litres/d)"},
          rows);
}

void showPairs(InputTable& table, int& CurRow, const std::string& caption, const std::string& valueCaption,
               const TStringArray& foods, const TStringArray& elements, const TDoubleArray& values) {
  TTwoDimStringArray rows;
  for (std::size_t i = 0; i < values.size(); ++i)
    rows.push_back({"", foods[i], elements[i], FormatValue(values[i])});
  section(table, CurRow, caption, {"Food", "Element", valueCaption}, rows);
}

}  // namespace

int ShowChainNuclideSection(ViewerData& data, int RunType, const TStringArray& Nuclides, InputTable& table) {
  table.setRow(2, 0, {"Nuclides", "Fast daughter 1", "Fast daughter 2", "Slow daughter"});
  const TNuclideChain chains = data.GetNuclideChain(RunType, Nuclides);
  for (std::size_t j = 0; j < Nuclides.size(); ++j) {
    TStringArray names;
    if (j < chains.size())
      for (const auto& member : chains[j]) names.push_back(member.Name);
    table.setRow(static_cast<int>(j) + 3, 0, names);
  }
  return static_cast<int>(Nuclides.size()) + 4;
}

std::string AgrimoInputsBuilder::build(ViewerData& data, const TAssessment& run, int RunType,
                                       InputTable& table, int& CurRow) const {
  const bool variable = RunType == 33;
  TStringArray foods;
  const bool haveFoods = data.ReadAgrimoFoods(run.ID, foods);
  double deposition = 0;
  bool haveRate = false;
  int years = 0;
  if (haveFoods && !foods.empty()) {
    TStringArray rows;
    TTwoDimDoubleArray values;
    if (variable) {
      TDoubleArray days;
      haveRate = data.ReadVarAgrimoForViewer(run.ID, foods.front(), rows, days, values, deposition) &&
                 data.GetYearsOfDischarge(run.ID, years);
    } else {
      TIntArray times;
      haveRate = data.ReadAgrimoForViewer(run.ID, foods.front(), rows, times, values, deposition);
    }
  }
  int flag = 0;
  if (variable && data.GetAgrimoEvxTypeFlag(run.ID, flag)) {
    table.setRow(CurRow, 0, {"Run Type", flag == 1 ? "Individual" : "Collective"});
    CurRow += 2;
  }
  if (haveFoods) {
    TStringArray row{"Food categories selected"};
    row.insert(row.end(), foods.begin(), foods.end());
    table.setRow(CurRow, 0, row);
    CurRow += 2;
  }
  if (haveRate) {
    table.setRow(CurRow, 0, {"Deposition rate (Bq/m2/s)", FormatValue(deposition)});
    CurRow += 2;
  }
  showModels(data, run.ID, table, CurRow);
  TStringArray names, elements;
  TDoubleArray values;
  if (data.ReadAgrimoConcRatios(run.ID, names, elements, values))
    showPairs(table, CurRow, "Plant concentration ratios", "Concentration ratios", names, elements, values);
  if (data.ReadAgrimoTransferFactors(run.ID, names, elements, values))
    showPairs(table, CurRow, "Animal equilibrium transfer factors", "Transfer factors", names, elements,
              values);
  TIntArray ids;
  TDoubleArray meat, liver, fraction;
  TStringArray types;
  TAgrimoAnimalModels animals;
  TAgrimoPlantModels plants;
  const bool withAnimals = data.ReadAgrimoAnimalsAndPlants(run.ID, animals, plants) && !animals.empty();
  if (data.ReadAgrimoElements(run.ID, ids, names, meat, liver, types, fraction)) {
    TTwoDimStringArray rows;
    for (std::size_t e = 0; e < ids.size(); ++e) {
      TStringArray row{"", FormatInteger(ids[e]), names[e], types[e]};
      if (withAnimals) {
        row.push_back(FormatValue(meat[e]));
        row.push_back(FormatValue(liver[e]));
        row.push_back(FormatValue(fraction[e]));
      }
      rows.push_back(row);
    }
    TStringArray columns{"Element ID", "Element name", "Translocation type"};
    if (withAnimals)
      columns.insert(columns.end(),
                     {"Bio half-life meat (y)", "Bio half-life liver (y)", "Fraction inhaled/ingested"});
    section(table, CurRow, "Element dependent parameters", columns, rows);
  }
  ShowOutputTimes(data, run.ID, table, CurRow);
  if (variable && haveRate) {
    CurRow += 2;
    table.setRow(CurRow, 0, {"No. years discharge", FormatInteger(years)});
  }
  return variable ? "Variable Agrimo Model" : "Agrimo Model";
}

}  // namespace velta::viewers
