// Input table sections of river runs.
#include "river_inputs_builder.h"

#include "marine_dose_inputs_builder.h"
#include "number_format.h"
#include "viewer_text.h"

namespace velta::viewers {

namespace {

// Both captions are shared by the screening and the dynamic element tables.
const char* const KD_CAPTION = "Sediment distribution coefficent (Bq/t per Bq/m3)";
const char* const CF_CAPTION = "Fish concentration factor (Bq/t per Bq/m3)";

// A missing value reads as -1 instead of going past the end, so three elements with two Kds show
// -1 as the third Kd.
double at(const TDoubleArray& values, std::size_t i) {
  return i < values.size() ? values[i] : -1.0;
}

// Any code other than 0, 1 or 2, including a negative one, shows "Unknown".
std::string treatmentText(int Treatment) {
  switch (Treatment) {
    case 0:
      return "No water treatment";
    case 1:
      return "Coagulation - Sedimentation - Filtration";
    case 2:
      return "Slow sand filtration";
    default:
      return "Unknown";
  }
}

}  // namespace

// Nuclides fill column 0 and rates column 1 from row 3 on. A failed read, or a rate count that
// differs from the nuclide count, gives a single "Error" in column 3 of row 4 instead. The
// returned row does not depend on the read: for two nuclides in rows 3 and 4 it is 6, which leaves
// row 5 blank.
int ShowRiverNuclideSection(ViewerData& data, int AmtID, const TStringArray& Nuclides, InputTable& table) {
  table.setRow(2, 0, {"Nuclides", "Discharge rate (Bq/y)"});
  TDoubleArray rates;
  if (!data.ReadDischargeRates(AmtID, Nuclides, rates) || rates.size() != Nuclides.size()) {
    table.set(3, 4, "Error");
  } else {
    for (std::size_t j = 0; j < Nuclides.size(); ++j)
      table.setRow(static_cast<int>(j) + 3, 0, {Nuclides[j], FormatValue(rates[j])});
  }
  return static_cast<int>(Nuclides.size()) + 4;
}

// The caption row holds the section name in column 0 and the headings from column 1. Each element
// follows on its own row from column 1. For example, CurRow 10 with three elements uses rows 11 to
// 13 and ends at 15, with row 14 blank.
void ShowRiverElementParams(const TStringArray& Elements, const TDoubleArray& Kds, const TDoubleArray& FishCFs,
                            InputTable& table, int& CurRow) {
  table.setRow(CurRow, 0, {"Element dependent parameters", "Element", KD_CAPTION, CF_CAPTION});
  for (std::size_t i = 0; i < Elements.size(); ++i)
    table.setRow(CurRow + static_cast<int>(i) + 1, 1, {Elements[i], FormatValue(at(Kds, i)), FormatValue(at(FishCFs, i))});
  CurRow += static_cast<int>(Elements.size()) + 2;
}

void ShowDynamicRiverElementParams(const TStringArray& Elements, const TDoubleArray& Kds,
                                   const TDoubleArray& KPrimes, const TDoubleArray& FishCFs, InputTable& table,
                                   int& CurRow) {
  table.setRow(CurRow, 0,
               {"Element dependent parameters", "Element", KD_CAPTION, "Schaeffers sediment Coefficent (1/m)",
                CF_CAPTION});
  for (std::size_t i = 0; i < Elements.size(); ++i)
    table.setRow(CurRow + static_cast<int>(i) + 1, 1,
                 {Elements[i], FormatValue(at(Kds, i)), FormatValue(at(KPrimes, i)), FormatValue(at(FishCFs, i))});
  CurRow += static_cast<int>(Elements.size()) + 2;
}

// The unnamed run-type argument is not used. A failed read adds nothing and leaves CurRow as it
// was, but still returns the title.
std::string RiverScreeningInputsBuilder::build(ViewerData& data, const TAssessment& run, int, InputTable& table,
                                               int& CurRow) const {
  TRivScreenModelChar c;
  TStringArray elements;
  TDoubleArray kds, cfs;
  if (!data.ReadRiverScreeningInputs(run.ID, c, elements, kds, cfs)) return "River Screening Model";
  table.setRow(CurRow, 0, {"Screening model", c.TypeModel});
  ++CurRow;
  TStringArray captions{"River characteristics", "Mean flow rate over a year (m3/s)", "Suspended sediment load (t/m3)"};
  TStringArray values{"", FormatValue(c.MeanFlowRate), FormatValue(c.SSL)};
  // The "Extended screening model" also passes this test, so it shows all eight characteristics.
  // The simple model shows three and any other type shows six. The first caption stands over an
  // empty value.
  if (c.TypeModel != "Simple screening model") {
    captions.insert(captions.end(),
                    {"Mean depth of water (m)", "Mean width of river (m)", "Downstream distance of interest (m)"});
    values.insert(values.end(), {FormatValue(c.Depth), FormatValue(c.Width), FormatValue(c.DownstreamDist)});
  }
  if (c.TypeModel == "Extended screening model") {
    captions.insert(captions.end(), {"Dilution factor", "Effluent flow rate (m3/s)"});
    values.insert(values.end(), {FormatValue(c.DilutionFactor), FormatValue(c.EffluentFlowRate)});
  }
  table.setRow(CurRow, 0, captions);
  table.setRow(CurRow + 1, 0, values);
  // The three rows are the captions, the values and one blank row.
  CurRow += 3;
  ShowRiverElementParams(elements, kds, cfs, table, CurRow);
  return "River Screening Model";
}

std::string RiverDynamicInputsBuilder::build(ViewerData& data, const TAssessment& run, int, InputTable& table,
                                             int& CurRow) const {
  int sectionCount = 0, treatment = 0;
  double density = 0;
  TRiverSections sections;
  TStringArray elements;
  TDoubleArray kds, kprimes, cfs;
  // When this read fails, only the output times are added.
  if (data.ReadRiverDynamicInputs(run.ID, sectionCount, density, treatment, sections, elements, kds, kprimes, cfs)) {
    table.setRow(CurRow, 0, {"No. of river sections", FormatInteger(sectionCount)});
    table.setRow(CurRow + 1, 0, {"Density of river bed sediments (t/m3)", FormatValue(density)});
    table.setRow(CurRow + 2, 0, {"Water treatment method", treatmentText(treatment)});
    CurRow += 3;
    TStringArray treated;
    TDoubleArray factors;
    int method = 0;
    // Without treatment, two rows are skipped in place of the parameter block. When the factors
    // cannot be read, nothing is added and CurRow does not move.
    if (treatment <= 0) {
      CurRow += 2;
    } else if (data.ReadRiverTreatmentFactors(run.ID, method, treated, factors)) {
      table.setRow(CurRow, 0, {"Water treatment parameters", "Element", "Treatment parameter"});
      for (std::size_t i = 0; i < treated.size(); ++i)
        table.setRow(++CurRow, 1, {treated[i], format::formatGeneral(at(factors, i))});
      CurRow += 2;
    }
    table.setRow(CurRow, 0,
                 {"River section characteristics", "Section", "Water flow rate (m3/s)", "Bed sediment flow rate (m3/s)",
                  "Suspended sediment load (t/m3)", "Length (m)", "Width (m)", "Depth (m)",
                  "Depth of river bed sediments (m)"});
    for (std::size_t i = 0; i < sections.size(); ++i) {
      const auto& s = sections[i];
      table.setRow(++CurRow, 1,
                   {std::to_string(i + 1), FormatValue(s.WCV), FormatValue(s.BSV), FormatValue(s.SSL),
                    FormatValue(s.Length), FormatValue(s.Width), FormatValue(s.Depth), FormatValue(s.SedDepth)});
    }
    CurRow += 2;
    ShowDynamicRiverElementParams(elements, kds, kprimes, cfs, table, CurRow);
  }
  // The output times are shown even when the dynamic inputs could not be read.
  ShowOutputTimes(data, run.ID, table, CurRow);
  CurRow += 2;
  return "River Dynamic Model";
}

// The incoming CurRow is ignored, since the sections always start at row 2. The first section's
// block begins on the "Habit information" row, in column 1.
std::string RiverEvalorInputsBuilder::build(ViewerData& data, const TAssessment& run, int, InputTable& table,
                                            int& CurRow) const {
  int sections = 0;
  TRiverHabits habits;  // [age_id - 1][section]
  TModelSummaries models;
  if (!data.ReadRiverEvalorInputs(run.ID, sections, habits, models)) return "River Individual Dose";
  CurRow = 2;
  ShowModelsUsed(models, nullptr, table, CurRow);
  ShowOutputTimes(data, run.ID, table, CurRow);
  CurRow += 2;
  ShowFixedDischarges(data, run.ID, table, CurRow);
  table.set(0, CurRow, "Habit information");
  const char* const ages[] = {"Infant", "Child", "Adult"};  // by age_id - 1
  // Each section takes a block of six rows: its number, the headings, three age rows and one
  // blank. For example, two sections from row 30 use rows 30 to 34 and 36 to 40, and CurRow ends
  // at 42.
  for (int s = 0; s < sections; ++s) {
    const int top = CurRow + 6 * s;
    table.setRow(top, 1, {"River Section :", std::to_string(s + 1)});
    table.setRow(top + 1, 1,
                 {"Age group", "External beta?", "External gamma?", "Occupancy (hrs/y)", "Ingestion rate of fish (Kg/y)",
                  "Water treated?", "Ingestion rate of water (l/y)"});
    for (std::size_t a = 0; a < 3; ++a) {
      const int row = top + 2 + static_cast<int>(a);
      table.set(1, row, ages[a]);
      // An age or section missing from the habits, or one that is not used, shows "Not Used" in
      // column 2 only.
      const bool known = a < habits.size() && static_cast<std::size_t>(s) < habits[a].size();
      if (!known || !habits[a][s].IsUsed) {
        table.set(2, row, "Not Used");
        continue;
      }
      const TRiverHabit& h = habits[a][s];
      table.setRow(row, 2,
                   {BoolToText(h.ExternalBeta, 1), BoolToText(h.ExternalGamma, 1), FormatValue(h.Occupancy),
                    FormatValue(h.FishIngRate), BoolToText(h.WaterTreated, 1), FormatValue(h.WaterIngRate)});
    }
  }
  CurRow += 6 * sections;
  return "River Individual Dose";
}

}  // namespace velta::viewers
