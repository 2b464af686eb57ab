// The steps and the Save of an atmospheric individual dose assessment.
#include "indi_assessment.h"

#include "dose_listings.h"
#include "variable_doses.h"

#include "velta_db/atmos_interface.h"
#include "velta_db/atmos_queries.h"
#include "velta_db/catalogue.h"
#include "velta_db/run_lists_queries.h"
#include "velta_db/run_type_queries.h"

namespace velta::atmos {

// Each step reads what the earlier steps stored in c, so the steps must run in ATMOS_INDI_STEPS
// order. Warning is cleared on entry, so only a completed dose step leaves text in it.
std::string RunAtmosIndiStep(TAtmosStep Step, TAtmosIndiAssessment& a, TAtmosIndiCalculation& c, std::string& Warning) {
  Warning.clear();
  const bool variable = a.IsVariable();
  // Built once. Its address goes to the result readers only for a variable assessment; a constant
  // assessment passes a null pointer instead.
  const TElapsedTimes elapsed{a.AmtToTimes, a.AmtNTimes};
  const TElapsedTimes* readAt = variable ? &elapsed : nullptr;
  const TAtmosPathways& p = a.recipePathways;
  // Looks up the stored supporting run for a model. The model type name passed depends on whether
  // the assessment is variable.
  const auto runOf = [&](const char* model) { return a.recipeStacks.GetModelID(SupportingModelType(model, variable)); };
  switch (Step) {
    case TAtmosStep::DischargeInfo:
      // The elapsed times must be set before a variable assessment's discharges are gathered from
      // them.
      if (variable) a.SetVariableTimes();
      c.discharges = variable ? GatherVarIndiDischargeInfo(a, a.recipeReceptors.HabitData(), p)
                              : GatherIndiDischargeInfo(a.recipeStacks, a.recipeReceptors.HabitData(), p, a.EndPoint,
                                                        static_cast<int>(a.RunTimes().size()));
      return {};
    case TAtmosStep::ReceptorInfo:
      c.receptors = GatherReceptorInfo(a.recipeReceptors, p, a.trdCodes, a.trdDelays);
      return {};
    case TAtmosStep::TerradData:
      // A skipped step returns an empty problem, so an assessment that does not use this model
      // goes on to the next step.
      if (!p.GetModelTypeUsed(TAtmosModel::Terrad)) return {};
      return ReadTerradResults(runOf("Terrad"), c.discharges, a.RunTimes(), readAt, c.supporting);
    case TAtmosStep::AerolData:
      if (!p.GetModelTypeUsed(TAtmosModel::Aerol)) return {};
      return ReadAerolResults(runOf("Aerol"), c.discharges, a.RunTimes(), readAt, c.supporting);
    case TAtmosStep::AgrimoData:
      // Agrimo results are read only when the model is used and food pathways exist.
      if (!p.GetModelTypeUsed(TAtmosModel::Agrimo) || c.receptors.FoodPath.empty()) return {};
      return ReadAgrimoResults(runOf("Agrimo"), c.discharges, c.receptors.FoodPath, a.RunTimes(), readAt,
                               c.supporting);
    case TAtmosStep::ReadGridFiles:
      return ReadMetData(a.recipeStacks.MetID(), c.met);
    case TAtmosStep::VirevData:
      // No pathway check here, so the Virev plume data is read for every individual assessment.
      return ReadIndiVirevData(a.recipeStacks.GetModelID("Virev model"), c.discharges, c.plume);
    case TAtmosStep::IndiDose:
      c.status = CalcAtmosIndiDose({c.discharges, c.receptors, c.met, c.plume, c.supporting, p, a.RunTimes()}, c.doses);
      // A status that gives no results ends the calculation with its message as the problem.
      if (!IndiDoseStatusGivesResults(c.status)) return IndiDoseStatusMessage(c.status);
      if (variable) {  // doses per unit discharge at the elapsed times -> doses at the output times
        // The Aerol switch and both pathway lists are passed so the combination matches the doses'
        // layout.
        CombineYearlyIndiDoses(c.doses, c.discharges, c.receptors.NonFoodPath, c.receptors.FoodPath,
                               p.GetModelTypeUsed(TAtmosModel::Aerol), {a.recipeTimes, a.AmtToTimes, a.AmtNTimes});
      }
      // The doses listed are those stored: for a variable assessment at the output times.
      WriteIndiDoseListing(c.doses, static_cast<int>(a.recipeTimes.size()),
                           static_cast<int>(c.receptors.Receptor_Distances.size()),
                           static_cast<int>(c.receptors.NonFoodPath.size()),
                           static_cast<int>(c.receptors.FoodPath.size()));
      // Status 0 gives an empty message. Any other status that still gives results goes to Warning
      // rather than the return value, so the calculation counts as successful.
      Warning = IndiDoseStatusMessage(c.status);
      return {};
    default:
      // Reached for any step that is not an individual-dose step.
      return "This step is not part of an individual dose assessment.";
  }
}

std::string CalculateAtmosIndiDose(TAtmosIndiAssessment& a, TAtmosIndiCalculation& c, std::string& Warning) {
  // Resets every gathered result, with status back to -1, so a rerun does not mix in data from the
  // previous run.
  c = {};
  for (const TAtmosStep step : ATMOS_INDI_STEPS) {
    // Stops at the first problem, so later steps never run on incomplete data.
    std::string problem = RunAtmosIndiStep(step, a, c, Warning);
    if (!problem.empty()) return problem;
  }
  return {};
}

db::AtmosIndiDoseRecord IndiDoseRecord(const TAtmosIndiAssessment& a, const TAtmosIndiCalculation& c) {
  db::AtmosIndiDoseRecord run;
  const TReceptors& receptors = a.recipeReceptors;
  const THabitData& h = receptors.HabitData();
  const TStacks& stacks = a.recipeStacks;
  run.SiteName = stacks.Site();
  run.OutputTimes = a.recipeTimes;
  // Names, distances and bearings go into parallel lists indexed by receptor. The stack lists
  // below are built the same way.
  for (int r = 0; r < receptors.Count(); ++r) {
    run.ReceptorNames.push_back(receptors.GetName(r));
    run.ReceptorDistances.push_back(receptors.GetDistance(r));
    run.ReceptorBearings.push_back(receptors.GetBearing(r));
  }
  for (int s = 0; s < stacks.Count(); ++s) {
    run.StackNames.push_back(stacks.GetName(s));
    run.StackDistances.push_back(stacks.GetDistance(s));
    run.StackBearings.push_back(stacks.GetBearing(s));
    run.StackHeights.push_back(stacks.GetHeight(s));
  }
  for (int ag = 0; ag < h.AgeCount(); ++ag) {
    run.AgeGroups.push_back(h.GetAge(ag));
    run.InhalationRates.push_back(h.GetInhalationRate(ag));
  }
  // Pairs each occupancy table of the record with its OccupancyIndex, so one loop fills all seven
  // tables.
  const std::pair<TTwoDimDoubleArray*, int> habits[] = {
      {&run.CG, CloudGammaLF},          {&run.DG, DepGammaLF},       {&run.Occupancy, TimeAtReceptor},
      {&run.TimeIndoors, FractionIndoors}, {&run.CldBeta, CloudBetaLF}, {&run.DepBeta, DepBetaLF},
      {&run.LocInh, InhalationLF}};
  for (const auto& [table, index] : habits) {
    // Each table has receptors as rows and age groups as columns and starts at zero. For example,
    // 2 receptors and 3 ages give 2 rows of 3.
    table->assign(receptors.Count(), TDoubleArray(h.AgeCount(), 0.0));
    for (int r = 0; r < receptors.Count(); ++r)
      for (int ag = 0; ag < h.AgeCount(); ++ag) (*table)[r][ag] = h.GetOccupancyData(r, ag, index);
  }
  // A food counts as eaten only where the age group's record is used and that food's include flag
  // is set.
  const auto eaten = [&](int r, int ag, int f) { return h.GetRecordUsed(r, ag) && h.GetIngestedFlag(r, ag, f); };
  for (int f = 0; f < h.FoodCount(); ++f) {
    bool any = false;
    for (int r = 0; r < receptors.Count(); ++r)
      for (int ag = 0; ag < h.AgeCount(); ++ag) any = any || eaten(r, ag, f);
    // Foods that nobody eats are left out, so Foods, IngestionRates and LocalFractions share
    // indices but may be shorter than FoodCount. For example, 5 foods of which only foods 1 and 3
    // are eaten store 2 entries.
    if (!any) continue;
    run.Foods.push_back(h.GetFood(f));
    TTwoDimDoubleArray rates(receptors.Count(), TDoubleArray(h.AgeCount(), 0.0)), fractions = rates;
    for (int r = 0; r < receptors.Count(); ++r)
      for (int ag = 0; ag < h.AgeCount(); ++ag)
        if (eaten(r, ag, f)) rates[r][ag] = h.GetIngRate(r, ag, f), fractions[r][ag] = h.GetRateFraction(r, ag, f);
    run.IngestionRates.push_back(std::move(rates));
    run.LocalFractions.push_back(std::move(fractions));
  }
  const TAtmosPathways& p = a.recipePathways;
  for (int i = 0; i < p.PathwayCount(); ++i)
    if (p.GetPathwaySelected(i) && !p.GetIsIngPath(i)) run.Pathways.push_back(p.GetPathwayName(i));
  run.StackNuclides = c.discharges.IndiDischargedNuclides;
  run.StackRates = c.discharges.copyIndiDischarges;
  // The yearly nuclides, yearly rates and year count are stored only for a variable assessment.
  if (a.IsVariable()) {
    run.YearlyNuclides = c.discharges.VariIndDischargedNuclides;
    run.YearlyRates = c.discharges.copyVariIndiDischarges;
    run.YearsOfDischarge = a.NoYearsDischarge();
  }
  run.Doses = c.doses.Doses;
  run.Doses_P = c.doses.Doses_P;
  run.Doses_F = c.doses.Doses_F;
  run.Doses_R = c.doses.Doses_R;
  return run;
}

int SaveAtmosIndiDose(const TAtmosIndiAssessment& a, const TAtmosIndiCalculation& c, const std::string& RunName,
                      const std::string& Description, int ProjectID, const std::string& VersionText,
                      std::string& Problem) {
  // Cleared first, so any Problem text after the return comes from this call.
  Problem.clear();
  const db::AtmosNuclideNames names = AssessmentNuclideNames(c.discharges);
  const db::AtmosIndiDoseRecord run = IndiDoseRecord(a, c);
  const TStacks& stacks = a.recipeStacks;
  int amtId = -1;
  // CreateRunAndStore calls this lambda with the query and the new run id. Returning false reports
  // failure, and the lambda sets Problem before each such return.
  const bool stored = db::CreateRunAndStore(
      amtId, RunName, Description, ProjectID, a.EndPoint, VersionText, [&](db::VeltaQuery& query, int id) {
        for (int m = 0; m < stacks.Modelcount(); ++m) {
          const int model = stacks.ModelIDList()[m];
          // Model ids of 0 or less are skipped. Each positive id must link, or the store fails.
          if (model > 0 && !db::StoreModelLinkInternal(query, id, model)) {
            Problem = "An error occured while storing the supporting model details.";
            return false;
          }
        }
        if (!db::StoreOutputTimesInternal(query, a.recipeTimes, id)) {
          Problem = "An error occured while storing the output times.";
          return false;
        }
        if (!db::StoreMetFileInternal(query, id, stacks.MetID())) {
          Problem = "An error occured while storing the met file.";
          return false;
        }
        if (!db::StoreAtmosFoodDelaysInternal(query, id, true, a.trdCodes, a.trdDelays)) {
          Problem = "An error occured while storing the delay times";
          return false;
        }
        // Variable and constant assessments store their doses through different calls.
        const bool doses = a.IsVariable() ? db::StoreNamedAtmosVarIndiDose(query, id, names, run)
                                          : db::StoreNamedAtmosIndiDose(query, id, names, run);
        if (!doses) Problem = "An error occured while storing the doses.";
        return doses;
      });
  if (!stored) {
    // A failure outside the lambda's own checks gets this general message.
    if (Problem.empty()) Problem = "An error occured while storing this assessment.";
    return -1;
  }
  return amtId;
}

}  // namespace velta::atmos
