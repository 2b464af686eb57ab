// The store of a finished plume run: its inputs in the plume tables and amt_nuclides, its result text as
// the run's blob. Runs inside the facade's transaction, so a False result leaves nothing behind.
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/virev_queries.h"

namespace velta::db {
namespace {

// Sends a fixed text to the user-messages channel.
void show(const char* text) {
  ui::userMessages().showMessage(QString::fromUtf8(text));
}

// Checks every level against the layout the readers expect: n nuclides, each with d distances,
// each with c categories, each with h heights. An empty array passes when n is zero.
bool sized(const TFourDimDynArray& values, std::size_t n, std::size_t d, std::size_t c, std::size_t h) {
  if (values.size() != n) return false;
  for (const auto& byDistance : values) {
    if (byDistance.size() != d) return false;
    for (const auto& byCategory : byDistance) {
      if (byCategory.size() != c) return false;
      for (const auto& byHeight : byCategory)
        if (byHeight.size() != h) return false;
    }
  }
  return true;
}

// Inserts one amt_nuclides row; a database error is reported and answered with False.
bool insertNuclide(VeltaQuery& query, int runId, int nuclideId, const double* rate, double depVel,
                   double washout, int isDischarged) {
  try {
    query.clear();
    query.add("insert into amt_nuclides (amt_id, nuclide_id, discharge_rate, dep_vel, washout_coef,");
    query.add(" is_discharged) values (:Amt_ID, :Nuclide_ID, :Rate, :Dep_Vel, :Washout, :Is_Discharged)");
    query.setParam("Amt_ID", runId);
    query.setParam("Nuclide_ID", nuclideId);
    // Daughters pass no rate and are stored with a null one. The readers rely on that null to tell
    // daughter rows from discharged rows.
    if (rate)
      query.setParam("Rate", *rate);
    else
      query.setNullParam("Rate");
    query.setParam("Dep_Vel", depVel);
    query.setParam("Washout", washout);
    query.setParam("Is_Discharged", isDischarged);
    query.execute();
    return true;
  } catch (const DbError&) {
    show("Error saving discharge information.");
    return false;
  }
}

// Counts inserts of one value per row that changed exactly one row.
int insertValues(VeltaQuery& query, const char* sql, int runId, const TDoubleArray& values) {
  // Carries on after a failed insert, so the caller spots a shortfall by comparing the count with
  // the number of values.
  int stored = 0;
  for (double value : values) {
    query.clear();
    query.add(sql);
    query.setParam("Amt_ID", runId);
    query.setParam("Value", value);
    if (query.execute() == 1) ++stored;
  }
  return stored;
}

}  // namespace

// The steps run in a fixed order: check the sizes, update the run row, then add the met rows,
// distances, heights, discharged nuclides, daughters, and finally the result text. The first
// failure returns false at once. The nuclide count n covers discharged nuclides and daughters
// together, matching the first index of the result arrays.
bool StoreVirevRunInternal(VeltaQuery& query, int RunID, int RoughnessID, int SchemeID,
                           const TDoubleArray& Distances, const TDoubleArray& Heights,
                           const TIntArray& Categories, const TDoubleArray& WindSpeeds,
                           const TDoubleArray& MixingDepths, const TIntArray& Discharged,
                           const TIntArray& Daughters, const TIntArray& Parents,
                           const TDoubleArray& DischargeRates, const TDoubleArray& DepVels,
                           const TDoubleArray& Washouts, const TDoubleArray& DaughterDepVels,
                           const TDoubleArray& DaughterWashouts, const TFourDimDynArray& AirConc,
                           const TFourDimDynArray& DepRate, const TFourDimDynArray& CloudGamma) {
  // Arrays that do not fit their counts would store a text no reader can parse: refuse them first.
  const std::size_t n = Discharged.size() + Daughters.size();
  const std::size_t d = Distances.size(), c = Categories.size(), h = Heights.size();
  if (WindSpeeds.size() != c || MixingDepths.size() != c || Parents.size() != Daughters.size() ||
      DischargeRates.size() != Discharged.size() || DepVels.size() != Discharged.size() ||
      Washouts.size() != Discharged.size() || DaughterDepVels.size() != Daughters.size() ||
      DaughterWashouts.size() != Daughters.size() || !sized(AirConc, n, d, c, h) ||
      !sized(DepRate, n, d, c, h) || !sized(CloudGamma, n, d, c, h)) {
    show("Error saving Virev assessment: the results do not match the inputs.");
    return false;
  }

  query.clear();
  query.add("update virev_amt set roughness_id = :Roughness, scheme_id = :Scheme where amt_id = :Amt_ID");
  query.setParam("Roughness", RoughnessID);
  query.setParam("Scheme", SchemeID);
  query.setParam("Amt_ID", RunID);
  // Exactly one row must change, so the run's virev_amt row has to exist already.
  if (query.execute() != 1) {
    show("Error saving Virev assessment details.");
    return false;
  }

  query.clear();
  query.add("select met_scheme_id from virev_schemes where virev_scheme_id = :Scheme");
  query.setParam("Scheme", SchemeID);
  query.open();
  // An unknown scheme gives met scheme 0 instead of a failure.
  const int metSchemeId = query.eof() ? 0 : query.asInteger("met_scheme_id");

  for (std::size_t i = 0; i < c; ++i) {
    query.clear();
    query.add("insert into virev_amt_met (amt_id, virev_scheme_id, met_scheme_id, category_id, wind_speed,");
    query.add(" mixing_layer) values (:Amt_ID, :Scheme, :Met_Scheme, :Category, :Wind, :Mixing)");
    query.setParam("Amt_ID", RunID);
    query.setParam("Scheme", SchemeID);
    query.setParam("Met_Scheme", metSchemeId);
    query.setParam("Category", Categories[i]);
    query.setParam("Wind", WindSpeeds[i]);
    query.setParam("Mixing", MixingDepths[i]);
    // A failed met insert returns false without a message of its own.
    if (query.execute() != 1) return false;
  }

  if (insertValues(query, "insert into virev_amt_distances (amt_id, distance) values (:Amt_ID, :Value)",
                   RunID, Distances) != static_cast<int>(d)) {
    show("Error saving Virev distance bands.");
    return false;
  }
  if (insertValues(query,
                   "insert into virev_amt_release_height (amt_id, release_height) values (:Amt_ID, :Value)",
                   RunID, Heights) != static_cast<int>(h)) {
    show("Error saving Virev release heights.");
    return false;
  }

  // Discharged rows go in before daughters, so the count check below already sees them.
  for (std::size_t i = 0; i < Discharged.size(); ++i)
    if (!insertNuclide(query, RunID, Discharged[i], &DischargeRates[i], DepVels[i], Washouts[i], 1))
      return false;

  // A daughter that is discharged itself, or that follows several parents, keeps a single row.
  for (std::size_t i = 0; i < Daughters.size(); ++i) {
    query.clear();
    query.add("select count(*) from amt_nuclides where amt_id = :Amt_ID and nuclide_id = :Nuclide_ID");
    query.setParam("Amt_ID", RunID);
    query.setParam("Nuclide_ID", Daughters[i]);
    query.open();
    // The count also covers a daughter inserted earlier in this same call under another parent.
    // The row that is kept holds the first deposition velocity and washout; the later ones are
    // dropped.
    if (query.asInteger(std::size_t{0}) > 0) continue;
    if (!insertNuclide(query, RunID, Daughters[i], nullptr, DaughterDepVels[i], DaughterWashouts[i], 0))
      return false;
  }

  // The text is built from the same arrays that were checked, with heights stored as given; the
  // readers round them to whole metres.
  if (!StoreTextAsRunOutput(query, RunID,
                            VirevResultText(RunID, Distances, Heights, Categories, Discharged, Parents,
                                            Daughters, AirConc, DepRate, CloudGamma))) {
    show("Error saving Virev results.");
    return false;
  }
  return true;
}

}  // namespace velta::db
