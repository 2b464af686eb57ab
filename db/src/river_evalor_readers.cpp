// Readers of river individual dose assessments: their inputs, sections and the dose tables of the
// results viewer.
#include <QString>

#include "number_format.h"
#include "query_values.h"
#include "run_nuclide_rows.h"
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/nuclide_queries.h"
#include "velta_db/river_queries.h"

namespace velta::db {
namespace {

// Shows the text through the shared user message display, read as UTF-8. Readers here report a
// failure this way before returning false.
void showError(const char* text) {
  ui::userMessages().showError(QString::fromUtf8(text));
}

// The pathways an age group has in each section: beta, gamma, fish, water.
struct SectionPathways {
  // Indexed in the order of the screening and dynamic dose arrays and of the first four rows of
  // the viewer's Values, so has[p] decides whether row p is filled.
  bool has[4] = {false, false, false, false};
  bool any() const { return has[0] || has[1] || has[2] || has[3]; }
};

}  // namespace

// Always returns true: a run without habit rows leaves Captions empty. Each caption takes the
// section number as stored, such as "River section 2".
bool ReadRiverEvalorSectionsInternal(VeltaQuery& query, int RunID, TStringArray& Captions) {
  query.clear();
  query.add("select distinct(section_number) from river_amt_habits where amt_id = :amt order by section_number");
  query.setParam("amt", RunID);
  query.open();
  Captions.clear();
  for (; !query.eof(); query.next()) Captions.push_back("River section " + query.asString(std::size_t{0}));
  return true;
}

// Needs exactly one amt_models row for the run. Its model type sets the section count: 1 for type
// 6, the stored section_count for type 14, and any other type is an error. The dynamic record is
// looked up by the model's id, not the run's.
bool ReadRiverEvalorInputsInternal(VeltaQuery& query, int RunID, int& SectionCount, TRiverHabits& Habits,
                                   TModelSummaries& Models) {
  query.clear();
  query.add("select model_id, model_type_id from amt_models where amt_id = :amt");
  query.setParam("amt", RunID);
  query.open();
  if (query.recordCount() != 1) {
    showError("Error finding model.");
    return false;
  }
  const int modelId = query.asInteger(std::size_t{0});
  const int modelType = query.asInteger(std::size_t{1});
  int treatment = 0;
  bool canUseTreated = false;
  if (modelType == 6) {
    SectionCount = 1;
  } else if (modelType == 14) {
    query.clear();
    query.add("select section_count, water_treatment from river_amt_dynamic where amt_id = :amt");
    query.setParam("amt", modelId);
    query.open();
    if (query.recordCount() != 1) {
      showError("Error finding model.");
      return false;
    }
    SectionCount = query.asInteger(std::size_t{0});
    treatment = query.asInteger(std::size_t{1});
    canUseTreated = true;
  } else {
    showError("Error with model type.");
    return false;
  }
  // Three age groups by SectionCount sections. Age id a and section number s go to [a - 1][s - 1],
  // so both are numbered from 1 in the database.
  Habits.assign(3, std::vector<TRiverHabit>(SectionCount));
  for (int age = 1; age <= 3; ++age)
    for (int s = 1; s <= SectionCount; ++s) {
      query.clear();
      query.add("select external_gamma, external_beta, treated_water, fish_ing_rate, water_ing_rate, occupancy");
      query.add("from river_amt_habits where amt_id = :amt and age_id = :age and section_number = :sec");
      query.setParam("amt", RunID);
      query.setParam("age", age);
      query.setParam("sec", s);
      query.open();
      TRiverHabit h;
      // Only the first matching row is read. Without one, IsUsed is not set here, and the
      // occupancy and both rates are -1, which marks the habit as absent rather than zero.
      if (!query.eof()) {
        h.IsUsed = true;
        h.ExternalGamma = query.asInteger(std::size_t{0}) == 1;
        h.ExternalBeta = query.asInteger(std::size_t{1}) == 1;
        h.WaterTreated = query.asInteger(std::size_t{2}) == 1;
        h.FishIngRate = query.asDouble(std::size_t{3});
        h.WaterIngRate = query.asDouble(std::size_t{4});
        h.Occupancy = query.asDouble(std::size_t{5});
        // An ingestion pathway counts as chosen exactly when its rate is not 0.
        h.FishIng = h.FishIngRate != 0;
        h.WaterIng = h.WaterIngRate != 0;
      } else {
        h.Occupancy = h.FishIngRate = h.WaterIngRate = -1;
      }
      // Set on every habit, with or without a row: treated water is offered only for a type 14
      // model, and sand filtering only when its water treatment is 2. Type 6 keeps treatment at 0.
      h.CanUseTreated = canUseTreated;
      h.IsSandFilt = treatment == 2;
      Habits[age - 1][s - 1] = h;
    }
  // Lists every model the run uses, with its type's screen name and its own name, date and
  // description, ordered by model type id.
  query.clear();
  query.add("select a.model_id, b.screen_name, c.name, c.date_changed, c.description");
  query.add("from amt_models a, amt_types b, amt c");
  query.add("where a.model_type_id = b.amt_type_id and a.model_id = c.amt_id and a.amt_id = :amt");
  query.add("order by a.model_type_id asc");
  query.setParam("amt", RunID);
  query.open();
  Models.clear();
  for (; !query.eof(); query.next()) {
    TModelSummary m;
    m.ID = query.asInteger(std::size_t{0});
    m.ModelType = query.asString(std::size_t{1});
    m.Name = query.asString(std::size_t{2});
    m.Date_Changed = dateTimeValue(query.value(std::size_t{3}));
    m.Description = query.asString(std::size_t{4});
    Models.push_back(m);
  }
  return true;
}

// Extracts the run's stored text into a file under WorkFolder and parses it. Then it lays out a
// table of five rows (four pathways, then Total) by nuclide columns, where -1 marks a cell with no
// value. Returns false when the text cannot be extracted or read, or when a dynamic text is given
// a time index outside its output times.
bool ReadRiverEvalorForViewerInternal(VeltaQuery& query, int RunID, const std::string& WorkFolder,
                                      bool LongCaptions, bool& NoPathways, TTwoDimDoubleArray& Values,
                                      TStringArray& RowCaptions, TStringArray& ColumnCaptions, int Section,
                                      int TimeIndex, const std::string& AgeGroup) {
  NoPathways = false;
  std::string file = WorkFolder;
  RiverEvalorResults text;
  if (!ExtractRunOutput(query, RunID, file) || !ReadRiverEvalorText(file, text)) return false;
  // "Adult" gives slot 0, "Child" gives 1, and any other text gives 2.
  const std::size_t slot = AgeGroup == "Adult" ? 0 : AgeGroup == "Child" ? 1 : 2;
  const std::size_t n = text.NuclideIDs.size();
  if (!text.IsScreening && (TimeIndex < 0 || TimeIndex >= static_cast<int>(text.OutputTimes.size()))) {
    showError("Invalid time index. (ReadRiverEvalorForViewerInternal)");
    return false;
  }
  // The run's rates and the nuclides' names are read once, not once per nuclide of the text.
  const RunNuclideRows runRows(query, RunID);
  const NuclideNameLookup nameOf(query, {&text.NuclideIDs});
  TStringArray nuclides;
  for (int id : text.NuclideIDs) {
    const auto* row = runRows.of(id);
    // A nuclide without a row in the run gets rate -1 in its caption; a row whose rate is empty
    // gets 0.
    const double rate = row ? row->rate.value_or(0.0) : -1.0;
    const std::string name = nameOf(id);
    nuclides.push_back(LongCaptions ? name + " (" + format::formatPattern(rate, "0.00E+0") + " Bq/y)" : name);
  }
  if (LongCaptions)
    RowCaptions = {"External beta from sediment", "External gamma from sediment", "Ingestion of fish",
                   "Ingestion of drinking water", "Total"};
  else
    RowCaptions = {"External beta", "External gamma", "Fish", "Drinking water", "Total"};

  // A negative section count in the text gives no sections.
  const std::size_t sections = static_cast<std::size_t>(std::max(text.SectionCount, 0));
  std::vector<SectionPathways> pathways(sections);
  query.clear();
  query.add("select r.section_number, r.external_gamma, r.external_beta, r.treated_water, r.fish_ing_rate,");
  query.add("r.water_ing_rate from river_amt_habits r, age a");
  query.add("where r.amt_id = :amt and r.age_id = a.age_id and a.age = :age order by section_number");
  query.setParam("amt", RunID);
  query.setParam("age", AgeGroup);
  query.open();
  for (; !query.eof(); query.next()) {
    const int s = query.asInteger(std::size_t{0});
    // Section numbers outside the text's sections are skipped, so pathways is never indexed past
    // its end. Sections without a row for the age keep every pathway off.
    if (s < 1 || s > static_cast<int>(sections)) continue;
    auto& p = pathways[s - 1];
    // Column 2 is external_beta and column 1 is external_gamma, so beta lands in has[0], as the
    // order of SectionPathways needs.
    p.has[0] = query.asInteger(std::size_t{2}) == 1;
    p.has[1] = query.asInteger(std::size_t{1}) == 1;
    // Fish and water count only with a positive rate.
    p.has[2] = query.asDouble(std::size_t{4}) > 0;
    p.has[3] = query.asDouble(std::size_t{5}) > 0;
  }
  const TTwoDimDoubleArray* screening[] = {&text.BetaScr, &text.GammaScr, &text.FishScr, &text.WaterScr};
  const TFourDimDynArray* dynamic[] = {&text.BetaDyn, &text.GammaDyn, &text.FishDyn, &text.WaterDyn};
  // The stored dose of pathway p, section s (from 0) and nuclide k; -1 where the text holds none.
  const auto dose = [&](std::size_t p, std::size_t s, std::size_t k) {
    if (text.IsScreening) {
      const auto& a = *screening[p];
      return k < a.size() ? a[k][slot] : -1.0;
    }
    const auto& a = *dynamic[p];
    if (s >= a.size()) return -1.0;
    return a[s][slot][k][static_cast<std::size_t>(TimeIndex)];
  };

  // Section -1 puts all sections side by side, each as a block of n + 3 columns: section caption,
  // n nuclides, Total, blank. With n = 2, section 2 (s = 1) starts at 5: its nuclides sit at 6 and
  // 7, Total at 8 and the blank at 9.
  if (Section == -1) {
    const std::size_t block = n + 3;
    ColumnCaptions.clear();
    Values.assign(5, TDoubleArray(sections * block, -1.0));
    for (std::size_t s = 0; s < sections; ++s) {
      ColumnCaptions.push_back("Section " + std::to_string(s + 1));
      for (const auto& c : nuclides) ColumnCaptions.push_back(c);
      ColumnCaptions.push_back("Total");
      ColumnCaptions.push_back("");
      const std::size_t base = s * block;
      for (std::size_t p = 0; p < 4; ++p) {
        // An unchosen pathway keeps its whole block at -1. A nuclide's -1 is left out of the
        // total, so a missing dose does not take 1 off the sum.
        if (!pathways[s].has[p]) continue;
        double total = 0;
        for (std::size_t k = 0; k < n; ++k) {
          const double v = dose(p, s, k);
          Values[p][base + 1 + k] = v;
          if (v != -1) total += v;
        }
        Values[p][base + 1 + n] = total;
      }
      // A section without any pathway keeps its Total row at -1.
      if (!pathways[s].any()) continue;
      // Columns 1 to n + 1 cover the nuclides and the pathway totals, so the last Total cell of
      // the block sums all pathways and nuclides.
      for (std::size_t c = 1; c <= n + 1; ++c) {
        double total = 0;
        for (std::size_t p = 0; p < 4; ++p)
          if (Values[p][base + c] != -1) total += Values[p][base + c];
        Values[4][base + c] = total;
      }
    }
    return true;
  }

  // Section counts from 1. Section < 1 is tested first, so for 0 or below the wrapped value of s
  // is never used to index pathways.
  const std::size_t s = static_cast<std::size_t>(Section - 1);
  if (Section < 1 || s >= sections || !pathways[s].any()) {
    // A single placeholder cell, with NoPathways set and true returned, tells the viewer there is
    // nothing to show rather than reporting an error.
    RowCaptions = {"No pathways selected for this age/section combination."};
    ColumnCaptions = {""};
    Values = {{-1.0}};
    NoPathways = true;
    return true;
  }
  // A single section needs no caption or blank columns: n nuclide columns, with Total at index n.
  ColumnCaptions = nuclides;
  ColumnCaptions.push_back("Total");
  Values.assign(5, TDoubleArray(n + 1, -1.0));
  for (std::size_t p = 0; p < 4; ++p) {
    if (!pathways[s].has[p]) continue;
    double total = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const double v = dose(p, s, k);
      Values[p][k] = v;
      if (v != -1) total += v;
    }
    Values[p][n] = total;
  }
  // Row 4 sums the pathways filled above, column by column. With no pathway chosen the function
  // has already returned, so every Total cell gets a sum.
  for (std::size_t c = 0; c <= n; ++c) {
    double total = 0;
    for (std::size_t p = 0; p < 4; ++p)
      if (Values[p][c] != -1) total += Values[p][c];
    Values[4][c] = total;
  }
  return true;
}

}  // namespace velta::db
