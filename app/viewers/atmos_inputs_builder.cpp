// Input table sections of atmospheric dose assessments.
#include "atmos_inputs_builder.h"

#include "number_format.h"
#include "viewer_text.h"

namespace velta::viewers {
namespace {

// Index a picks the age group here, in Habits and in InhalationRates alike, so the three must keep
// this order.
const char* const AGE_NAMES[3] = {"Infant", "Child", "Adult"};

// These captions are in the same order as the values habitValues gives, so each caption heads its
// value's column.
const TStringArray OCCUPANCY_CAPTIONS = {"Time at location (h/y)",      "Fraction of time spent indoors",
                                         "Cloud gamma location factor", "Deposited gamma location factor",
                                         "Cloud beta location factor",  "Deposited beta location factor",
                                         "Inhalation location factor"};

TStringArray habitValues(const THabitRecord& h) {
  return {FormatValue(h.TimeAtX), FormatValue(h.FractionIndoors), FormatValue(h.CG),    FormatValue(h.DG),
          FormatValue(h.CldBeta), FormatValue(h.DepBeta),         FormatValue(h.LocInh)};
}

// Site, output times and the models used with the met data file.
void showHeader(ViewerData& data, int AmtID, const std::string& site, const TModelSummaries& models,
                int metId, const std::string& metDescription, InputTable& table, int& CurRow) {
  table.set(0, 1, site);
  // The output times start on row 2. CurRow is then set to 4 whatever ShowOutputTimes leaves, so
  // the models always start on row 4.
  CurRow = 2;
  ShowOutputTimes(data, AmtID, table, CurRow);
  CurRow = 4;
  const MetFileShown met{metId, metDescription};
  ShowModelsUsed(models, &met, table, CurRow);
}

void showDelays(ViewerData& data, int AmtID, bool individual, InputTable& table, int& CurRow) {
  TStringArray codes;
  TDoubleArray delays;
  // When no delays are read, the table and CurRow are left untouched.
  if (!data.ReadAtmosFoodDelays(AmtID, individual, codes, delays)) return;
  const int captionRow = CurRow;
  table.setRow(CurRow, 0,
               {individual ? "Individual delays" : "Collective delays", "Food Type",
                individual ? "Individual delays (d)" : "Collective delays (d)"});
  // Food codes and delays are paired up to the shorter of the two arrays, each on its own row from
  // column 1.
  for (std::size_t i = 0; i < codes.size() && i < delays.size(); ++i)
    table.setRow(++CurRow, 1, {data.GetFoodName(codes[i]), format::formatRoundTrip(delays[i])});
  CurRow = captionRow + 2;
}

void showStacks(const TChimneyStacks& stacks, bool variable, ViewerData& data, int AmtID, InputTable& table,
                int& CurRow) {
  // The caption row starts at column 0 and each stack takes the next row from column 1; the += 2
  // afterwards leaves one blank row.
  table.setRow(CurRow, 0, {"Stack", "Name", "Distance (m)", "Bearing (degrees)", "Release height (m)"});
  for (const auto& s : stacks)
    table.setRow(++CurRow, 1,
                 {s.Name, FormatValue(s.Distance), FormatValue(s.Bearing), FormatValue(s.ReleaseHeight)});
  CurRow += 2;
  // A variable run (type 41) shows discharges by year in place of each stack's fixed rates, and
  // nothing follows the stacks here.
  if (variable) {
    ShowStackYearDischarges(data, AmtID, table, CurRow);
    return;
  }
  // Each stack takes a block of four rows: its name, a nuclide-name row, a rate row and a blank
  // row. Nuclide j sits in column j + 2.
  for (const auto& s : stacks) {
    table.setRow(CurRow, 1, {"Name", s.Name});
    table.set(1, CurRow + 1, "Nuclide name");
    table.set(1, CurRow + 2, "Discharge rate (Bq/y)");
    for (std::size_t j = 0; j < s.Discharges.size(); ++j) {
      table.set(static_cast<int>(j) + 2, CurRow + 1, s.Discharges[j].Nuclide);
      table.set(static_cast<int>(j) + 2, CurRow + 2, FormatValue(s.Discharges[j].Discharge));
    }
    CurRow += 4;
  }
}

void showReceptorsAndHabits(const AtmosIndiInputs& in, InputTable& table, int& CurRow) {
  table.setRow(CurRow, 0, {"Receptors", "Receptor number", "Name", "Distance (m)", "Bearing (degrees)"});
  for (const auto& r : in.Receptors)
    table.setRow(++CurRow, 1,
                 {FormatInteger(r.Number), r.Name, FormatValue(r.Distance), FormatValue(r.Bearing)});
  CurRow += 2;

  table.set(0, CurRow, "Occupancy");
  // At most three age groups are shown. Each age gets a caption row and then one row per receptor,
  // limited to the receptors that age has habits for.
  for (std::size_t a = 0; a < 3 && a < in.Habits.size(); ++a) {
    table.set(1, CurRow, AGE_NAMES[a]);
    TStringArray captions{"Receptor number"};
    captions.insert(captions.end(), OCCUPANCY_CAPTIONS.begin(), OCCUPANCY_CAPTIONS.end());
    table.setRow(++CurRow, 1, captions);
    for (std::size_t j = 0; j < in.Receptors.size() && j < in.Habits[a].size(); ++j) {
      TStringArray row{FormatInteger(in.Receptors[j].Number)};
      const TStringArray values = habitValues(in.Habits[a][j]);
      row.insert(row.end(), values.begin(), values.end());
      table.setRow(++CurRow, 1, row);
    }
    CurRow += 2;
  }

  // The rates go on the row below the captions, in columns 1 to 3 in age order; += 3 skips both
  // rows and a blank row.
  table.setRow(CurRow, 0, {"Inhalation rates (m3/y)", AGE_NAMES[0], AGE_NAMES[1], AGE_NAMES[2]});
  for (std::size_t a = 0; a < 3 && a < in.InhalationRates.size(); ++a)
    table.set(static_cast<int>(a) + 1, CurRow + 1, FormatValue(in.InhalationRates[a]));
  CurRow += 3;

  // Ingestion: one block per receptor, the three age groups side by side.
  const int firstBlock = CurRow;
  bool anyInUse = false;
  for (std::size_t j = 0; j < in.Receptors.size(); ++j) {
    bool inUse = false;
    for (std::size_t a = 0; a < 3; ++a) {
      // The three ages sit side by side at columns 1, 5 and 9, each four columns wide. Each header
      // gives the age name, "Receptor number :" and the number.
      const int col = 4 * static_cast<int>(a) + 1;
      table.setRow(CurRow, col, {AGE_NAMES[a], "Receptor number :", FormatInteger(in.Receptors[j].Number)});
      if (a < in.Habits.size() && j < in.Habits[a].size() && in.Habits[a][j].Is_Used) inUse = true;
    }
    // A receptor with no age group in use gets "Not considered" under each age and takes three
    // rows.
    if (!inUse) {
      for (int a = 0; a < 3; ++a) table.set(4 * a + 1, CurRow + 1, "Not considered");
      CurRow += 3;
      continue;
    }
    anyInUse = true;
    for (std::size_t a = 0; a < 3 && a < in.Habits.size(); ++a) {
      // Ages not in use for this receptor leave their columns blank below the header. Food k is
      // shown with its rate and local fraction only when Include is set.
      if (j >= in.Habits[a].size() || !in.Habits[a][j].Is_Used) continue;
      const int col = 4 * static_cast<int>(a) + 1;
      table.setRow(CurRow + 1, col, {"Food", "Ingestion rate (kg/y)", "food fraction produced locally"});
      const auto& foods = in.Habits[a][j].IngestionData;
      for (std::size_t k = 0; k < in.FoodNames.size(); ++k) {
        const int row = CurRow + 2 + static_cast<int>(k);
        table.set(col, row, in.FoodNames[k]);
        if (k < foods.size() && foods[k].Include)
          table.setRow(row, col + 1, {FormatValue(foods[k].Rate), FormatValue(foods[k].Local_Fraction)});
        else
          table.set(col + 1, row, "Not Used");
      }
    }
    // The block is one header row, one caption row, one row per food and a blank row: five foods
    // take 8 rows.
    CurRow += static_cast<int>(in.FoodNames.size()) + 3;
  }
  // The "Ingestion" caption is written at the first block's row only when some receptor is in use,
  // and then one more row is skipped.
  if (anyInUse) {
    table.set(0, firstBlock, "Ingestion");
    CurRow += 1;
  }
}

}  // namespace

std::string AtmosIndiInputsBuilder::build(ViewerData& data, const TAssessment& run, int RunType,
                                          InputTable& table, int& CurRow) const {
  AtmosIndiInputs in;
  if (data.ReadAtmosIndiInputs(run.ID, in)) {
    showHeader(data, run.ID, in.Site, in.Models, in.MetID, in.MetDescription, table, CurRow);
    showStacks(in.Stacks, RunType == 41, data, run.ID, table, CurRow);
    showReceptorsAndHabits(in, table, CurRow);
  } else {
    // When the inputs cannot be read, the delays still follow, starting at row 6.
    CurRow = 6;
  }
  showDelays(data, run.ID, true, table, CurRow);
  return run.Type_Name;
}

std::string AtmosCollInputsBuilder::build(ViewerData& data, const TAssessment& run, int RunType,
                                          InputTable& table, int& CurRow) const {
  AtmosCollInputs in;
  if (data.ReadAtmosCollInputs(run.ID, in)) {
    showHeader(data, run.ID, in.Site, in.Models, in.MetID, in.MetDescription, table, CurRow);
    table.setRow(CurRow, 0, {"Release height (m)", FormatInteger(in.ReleaseHeight)});
    CurRow += 2;
    table.setRow(CurRow, 0, {"Population", in.PopulationGrid});
    CurRow += 2;
    TStringArray captions{"Occupancy"};
    captions.insert(captions.end(), OCCUPANCY_CAPTIONS.begin(), OCCUPANCY_CAPTIONS.end());
    table.setRow(CurRow, 0, captions);
    table.setRow(CurRow + 1, 1, habitValues(in.Occupancy));
    CurRow += 3;
    // Type 42 shows discharges by year; the other type lists one fixed rate per nuclide.
    if (RunType == 42) {
      ShowStackYearDischarges(data, run.ID, table, CurRow);
    } else {
      table.setRow(CurRow, 0, {"Nuclides discharged", "Nuclide", "Discharge rate (Bq/y)"});
      for (const auto& d : in.Discharges) table.setRow(++CurRow, 1, {d.Nuclide, FormatValue(d.Discharge)});
      CurRow += 2;
    }
  } else {
    CurRow = 6;
  }
  showDelays(data, run.ID, false, table, CurRow);
  return run.Type_Name;
}

}  // namespace velta::viewers
