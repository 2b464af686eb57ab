// Input table sections of marine compartment runs.
#include "pelago_inputs_builder.h"

#include "viewer_text.h"

namespace velta::viewers {

int ShowPelagoNuclideSection(ViewerData& data, int AmtID, const TStringArray& Nuclides, InputTable& table) {
  TDoubleArray rates;
  const bool ratesRead = data.ReadDischargeRates(AmtID, Nuclides, rates) && rates.size() == Nuclides.size();
  TTwoDimStringArray chains;
  const bool chainsRead = data.ReadPelagoChains(AmtID, chains);
  for (std::size_t j = 0; j < Nuclides.size(); ++j) {
    const int row = 2 * static_cast<int>(j) + 2;
    table.setRow(row, 0, {"Nuclide", Nuclides[j], "", "Discharge rate (Bq/y)", ratesRead ? FormatValue(rates[j]) : "-"});
    table.set(0, row + 1, "Daughters");
    if (!chainsRead) {
      table.set(1, row + 1, "none");
      continue;
    }
    for (const auto& chain : chains) {
      if (chain.empty() || chain[0] != Nuclides[j]) continue;
      if (chain.size() == 1) table.set(1, row + 1, "-");
      for (std::size_t m = 1; m < chain.size(); ++m) table.set(static_cast<int>(m), row + 1, chain[m]);
    }
  }
  return 2 * static_cast<int>(Nuclides.size()) + 3;
}

std::string PelagoInputsBuilder::build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                                       int& CurRow) const {
  const bool variable = RunType == 31;
  std::string site;
  if (data.GetRunSiteName(run.ID, site)) table.set(0, 1, site);

  bool continuous = true;
  TBoolArray media;  // medium order: unfiltered, filtered, suspended, seabed, fish, crustaceans, molluscs, seaweed
  TDoubleArray local;
  const bool localRead = data.ReadPelagoLocalInputs(run.ID, continuous, media, local) && media.size() == 8;
  if (localRead) {
    if (variable) {
      int flag = 0;
      data.GetPelagoEvxTypeFlag(run.ID, flag);
      table.setRow(CurRow, 0, {"Release Model", flag == 1 ? "Individual" : "Collective"});
    } else {
      table.setRow(CurRow, 0, {"Continuous release?", continuous ? "Yes" : "No, 1 year only"});
    }
    CurRow += 2;
    table.setRow(CurRow, 0,
                 {"Output materials", "Filtered seawater", "Unfiltered seawater", "Suspended sediments",
                  "Seabed sediments", "Fish", "Seaweed", "Crustaceans", "Molluscs"});
    const int shown[] = {1, 0, 2, 3, 4, 7, 5, 6};  // the columns above in medium positions
    for (int c = 0; c < 8; ++c) table.set(c + 1, CurRow + 1, media[shown[c]] ? "Yes" : "No");
    CurRow += 3;
  }

  ShowOutputTimes(data, run.ID, table, CurRow);
  CurRow += 2;
  if (variable) {
    int years = 0;
    if (data.GetYearsOfDischarge(run.ID, years)) table.setRow(CurRow, 0, {"Years of Discharges", FormatInteger(years)});
    CurRow += 2;
  }

  TStringArray elements;
  TTwoDimDoubleArray kds, cfs;
  if (data.ReadPelagoElementInputs(run.ID, elements, kds, cfs)) {
    table.setRow(CurRow, 0,
                 {"Element dependent Parameters", "Sediment distribution coefficient, KD, deep water (Bq/t per Bq/m3)",
                  "Sediment distribution coefficient, KD, coastal water (Bq/t per Bq/m3)",
                  "Fish concentration factor (Bq/t per Bq/m3)", "Crustaceans concentration factor (Bq/t per Bq/m3)",
                  "Molluscs concentration factor (Bq/t per Bq/m3)", "Seaweed concentration factor (Bq/t per Bq/m3)"});
    for (std::size_t e = 0; e < elements.size(); ++e) {
      ++CurRow;
      TStringArray row{elements[e]};
      for (double v : kds[e]) row.push_back(FormatValue(v));
      for (double v : cfs[e]) row.push_back(FormatValue(v));
      table.setRow(CurRow, 0, row);
    }
    CurRow += 2;
  }

  if (localRead && local.size() == 8) {
    table.setRow(CurRow, 0,
                 {"Local compartment details", "Volume (m3)", "Depth (m)", "Coastline length (m)",
                  "Volumetric exchange rate (m3/y)", "Suspended sediment load (t/m3)", "Sedimentation Rate (t/m2/y)",
                  "Sediment density (t/m3)", "Diffusion rate (m2/y)"});
    for (int c = 0; c < 8; ++c) table.set(c + 1, CurRow + 1, FormatValue(local[c]));
    CurRow += 3;
  }

  TPelagoRegionalCompartments regional;
  TPelagoModelTransfers transfers;
  if (data.ReadPelagoRegionalInputs(run.ID, regional, transfers)) {
    table.setRow(CurRow, 0,
                 {"Regional model information", "Compartments", "Volume (m3)", "Depth (m)",
                  "Suspended sediment load (t/m3)", "Sedimentation rate (t/m2/y)", "Sediment density (t/m3)",
                  "Diffusion rate (m2/y)"});
    for (const auto& c : regional) {
      ++CurRow;
      table.setRow(CurRow, 1,
                   {c.Name, FormatValue(c.Volume), FormatValue(c.Depth), FormatValue(c.SSL),
                    FormatValue(c.SedimentationRate), FormatValue(c.SedimentDensity), FormatValue(c.DiffusionRate)});
    }
    CurRow += 2;
    table.setRow(CurRow, 0,
                 {"Volumetric exchange rates", "Compartment from", "Compartment to", "Exchange rates (m3/y)"});
    for (const auto& t : transfers) {
      ++CurRow;
      table.setRow(CurRow, 1, {t.CompFromName, t.CompToName, FormatValue(t.Rate)});
    }
    CurRow += 2;
  }
  return variable ? "Variable Pelago model" : "Pelago Model";
}

}  // namespace velta::viewers
