// Input table sections of marine dose assessments.
#include "marine_dose_inputs_builder.h"

#include "number_format.h"
#include "viewer_text.h"

namespace velta::viewers {

namespace {

const TStringArray DISCHARGE_CAPTIONS{"Nuclides", "Fast daughter 1", "Fast daughter 2", "Discharge rate (Bq/y)"};


void showPathways(ViewerData& data, int AmtID, InputTable& table, int& CurRow) {
  TExternalPathways external;
  TIntArray counts;
  TSeasprayPathways spray;
  TIngestionPathways ingestion;
  if (!data.ReadMarinePathways(AmtID, external, counts, spray, ingestion)) return;
  if (!external.empty()) {
    table.setRow(CurRow, 0,
                 {"External pathways", "Pathway", "Age group", "Local occupancy (h/y)", "Regional occpancy (h/y)"});
    for (const auto& p : external)
      table.setRow(++CurRow, 1, {p.Name, p.Age, FormatValue(p.TimeLocal), FormatValue(p.TimeRegional)});
    CurRow += 2;
  }
  if (!ingestion.empty()) {
    table.setRow(CurRow, 0,
                 {"Ingestion pathways", "Food", "Age group", "Ingestion rate (kg/y)",
                  "Fraction caught in the local compartment", "Fraction caught in the regional compartment"});
    for (const auto& p : ingestion)
      table.setRow(++CurRow, 1,
                   {p.Food, p.Age, FormatValue(p.Ingestion_Rate), FormatValue(p.LocalFraction),
                    FormatValue(p.RegionalFraction)});
    CurRow += 2;
  }
  if (!spray.empty()) {
    table.setRow(CurRow, 0,
                 {"Inhalation of seaspray", "Age group", "Inhalation rate (m3/y)", "Distance from the sea (m)",
                  "Time spent near the sea (h/y)", "Source compartment"});
    for (const auto& p : spray)
      table.setRow(++CurRow, 1,
                   {p.Age, FormatValue(p.InhalationRate), FormatValue(p.InLandDistance), FormatValue(p.ExposureTime),
                    p.Location});
    CurRow += 2;
  }
}

void showPopulations(ViewerData& data, int AmtID, InputTable& table, int& CurRow) {
  TCountries countries;
  if (data.GetRunCountryRecords(AmtID, countries)) {
    table.set(0, CurRow, "Populations:");
    for (const auto& c : countries) table.set(1, CurRow++, c.Name);
    ++CurRow;
  }
  double occupancy = 0;
  if (data.GetBeachOccupancy(AmtID, occupancy)) {
    table.setRow(CurRow, 0, {"Beach occupancy near the site", FormatValue(occupancy) + " man h/y/m"});
    CurRow += 2;
  }
}

}  // namespace

void ShowFixedDischarges(ViewerData& data, int AmtID, InputTable& table, int& CurRow) {
  table.setRow(CurRow, 0, DISCHARGE_CAPTIONS);
  const TStringArray nuclides = data.GetDischargedNuclides(AmtID);
  TDoubleArray rates;
  const bool ratesRead = data.ReadDischargeRates(AmtID, nuclides, rates) && rates.size() == nuclides.size();
  for (std::size_t i = 0; i < nuclides.size(); ++i) {
    std::string first, second;
    data.GetNuclideDaughterNames(nuclides[i], first, second);
    if (first.empty()) first = "-";
    if (second.empty()) second = "-";
    table.setRow(CurRow + static_cast<int>(i) + 1, 0,
                 {nuclides[i], first, second, ratesRead ? FormatValue(rates[i]) : std::string()});
  }
  if (!ratesRead) table.set(3, CurRow + 1, "Error");
  CurRow += static_cast<int>(nuclides.size()) + 2;
}

void ShowYearlyDischarges(ViewerData& data, int AmtID, InputTable& table, int& CurRow) {
  TVariableDischarges years;
  if (!data.ReadVariableDischarges(AmtID, years)) {
    table.set(3, CurRow, "Error");
    return;
  }
  table.setRow(CurRow++, 0, DISCHARGE_CAPTIONS);
  for (std::size_t y = 0; y < years.size(); ++y) {
    table.set(0, CurRow++, "year " + std::to_string(y + 1));
    for (const auto& d : years[y]) {
      std::string first, second;
      data.GetNuclideDaughterNames(d.Nuclide, first, second);
      // The rate as it is, a missing value included.
      table.setRow(CurRow++, 0, {d.Nuclide, first, second, format::formatPattern(d.Discharge, "0.00E+00")});
    }
    ++CurRow;
  }
  ++CurRow;
}

std::string MarineDoseInputsBuilder::build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                                           int& CurRow) const {
  std::string label = run.Type_Name;
  if (RunType == 39) label = "Marine Individual dose from discharge history";
  if (RunType == 40) label = "Marine Collective dose from discharge history";
  std::string site;
  TModelSummaries models;
  TDischarges discharges;
  if (data.ReadMarineEvalorInputs(run.ID, site, discharges, models)) {
    table.set(0, 1, site);
    if (individual_) {
      std::string compartment;
      table.set(2, 1, "Location of assessment:");
      table.set(3, 1, data.GetMarineCompartment(run.ID, compartment) ? compartment : "-");
    }
    CurRow = 2;
    ShowModelsUsed(models, nullptr, table, CurRow);
  }
  ShowOutputTimes(data, run.ID, table, CurRow);
  CurRow += 2;
  if (RunType == 39 || RunType == 40) {
    ShowYearlyDischarges(data, run.ID, table, CurRow);
  } else {
    ShowFixedDischarges(data, run.ID, table, CurRow);
  }
  if (individual_) {
    showPathways(data, run.ID, table, CurRow);
  } else {
    showPopulations(data, run.ID, table, CurRow);
  }
  return label;
}

}  // namespace velta::viewers
