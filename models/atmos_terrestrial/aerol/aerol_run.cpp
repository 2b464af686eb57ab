// The resuspension model run: requesters, calculators and the recipes of run types 4 and 34.
#include "aerol_run.h"

#include <QTemporaryDir>
#include <filesystem>
#include <stdexcept>

#include "default_ordered_list.h"
#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "number_format.h"
#include "program_state.h"
#include "run_save.h"
#include "user_messages.h"
#include "velta_db/aerol_interface.h"
#include "velta_db/aerol_queries.h"
#include "velta_db/run_types.h"
#include "xml_document.h"

namespace velta::models {
namespace {

// Casts the owning recipe to the AEROL run. Every requester and calculator created here is given a
// TAerolRun or TVarAerolRun as its owner, so the cast holds for them.
TAerolRun& runOf(const TRecipeComp& component) {
  return *static_cast<TAerolRun*>(component.Recipe());
}

// Output times are entered in years, but the closed forms take days, so each is scaled by 365; for
// example, 10 years becomes 3650 days.
TDoubleArray outputTimesInDays(const TAerolRun& run) {
  auto times = TDefaultOrderedList::GetValuesInArray(run.outputTimesRequester()->Times);
  for (double& t : times) t *= 365.0;
  return times;
}

// Writes nothing unless DebugModelFiles is set. The folder is created first so that the listing
// file can be written into it.
void writeListing(const TDoubleArray& times, const std::vector<AerolChain>& chains,
                  const TThreeDimDynArray& values) {
  if (!DebugModelFiles) return;
  const auto folder = debugFolder("aerol");
  std::filesystem::create_directories(folder);
  WriteAerolListing(folder / "results.txt", times, chains, values);
}

}  // namespace

// ---- Nuclides ----------------------------------------------------------------------------------------

TReqAerolNuclides::TReqAerolNuclides(TRecipe* AOwner)
    : TReqDepositionNuclides(AOwner, VAR_AEROL_TYPE_NAME, true) {}

void TReqAerolNuclides::LoadFromDB(int Assessment_ID) {
  // The stored result rows name the discharged nuclides; daughters carry "(FD)" or "(SD)".
  QTemporaryDir work;
  TStringArray captions;
  TIntArray times;
  TTwoDimDoubleArray values;
  double rate = 1.0;
  int years = 1;
  const std::string folder = work.path().toStdString();
  // Run type 34 stores its results together with years of discharge, so it needs the variable
  // reader. Both readers use the temporary folder, which is removed when work goes out of scope.
  const bool read = Recipe()->AmtTypeID == VAR_AEROL_RUN_TYPE
                        ? db::ReadVarAerolForViewer(Assessment_ID, captions, years, times, values, rate, folder)
                        : db::ReadAerolForViewer(Assessment_ID, captions, times, values, rate, folder);
  // If the read fails, no nuclide is added and the rate is left unchanged. Rows marked as
  // daughters are skipped because the chains are rebuilt from the discharged nuclides alone.
  if (read) {
    for (const auto& caption : captions)
      if (caption.find("(FD)") == std::string::npos && caption.find("(SD)") == std::string::npos)
        NucData.AddNuclide(caption);
    NucData.setDepositionRate(rate);
  }
  // IsIndividual changes only if the lookup succeeds. A flag of 1 means individual; any other
  // stored value means collective.
  int flag = 0;
  if (db::GetEvxTypeFlag("aerol", Assessment_ID, flag)) IsIndividual = flag == 1;
}

// ---- Calculators -------------------------------------------------------------------------------------

bool TCalcAerolWorkings::prepare(std::vector<AerolChain>& chains, TDoubleArray& timesDays) {
  auto& run = runOf(*this);
  // If a decay rate is missing, the problems are shown and false is returned before Nuclides or
  // the times are set. Activate then returns without setting Done.
  const auto problems = GatherAerolChains(run.nuclidesRequester()->NucData, chains);
  if (!problems.empty()) {
    showProblems(problems);
    return false;
  }
  Nuclides = AerolNuclideNames(chains);
  timesDays = outputTimesInDays(run);
  return true;
}

void TCalcAerolWorkings::Activate() {
  ui::HourglassCursor cursor;
  std::vector<AerolChain> chains;
  TDoubleArray times;
  if (!prepare(chains, times)) return;  // the pass stops here; nothing is saved
  Results = AerolResults(chains, times);
  writeListing(times, chains, Results);
  Done = true;
  TCalculator::Activate();
}

void TCalcVarAerolWorkings::Activate() {
  ui::HourglassCursor cursor;
  std::vector<AerolChain> chains;
  TDoubleArray times;
  if (!prepare(chains, times)) return;
  auto& run = static_cast<TVarAerolRun&>(runOf(*this));
  // Each output time minus whole years gives the discharge times; for example, outputs of 730 and
  // 1825 days with 3 years give 365, 730, 1095, 1460 and 1825.
  DischTimes = BuildDischargeTimes(times, run.YearsDischarge());
  VarResults = VarAerolResults(chains, DischTimes, run.nuclidesRequester()->IsIndividual);
  // Both result sets are kept: VarResults at the discharge times, which the variable Save stores,
  // and Results at the output times.
  Results = AerolResults(chains, times);
  // The listing shows what is stored: the values at the discharge times.
  writeListing(DischTimes, chains, VarResults);
  Done = true;
  TCalculator::Activate();
}

// ---- Recipes -----------------------------------------------------------------------------------------

TAerolRun::TAerolRun(RecipeHost* AOwner, int TypeID) : TRecipe(AOwner, TypeID) {
  // Slots 0 and 1 hold the requesters. The calculator takes slot NumRequestors once
  // BlankCalculators runs.
  NumRequestors = 2;
  RecipeComps.resize(2);
  RecipeComps[0] = new TReqAerolNuclides(this);
  RecipeComps[1] = new TReqOutputTimes(this);
  RecipeImage = QString::fromStdString((imagesFolder() / "aerol.bmp").string());
}

TVarAerolRun::TVarAerolRun(RecipeHost* AOwner, int TypeID) : TAerolRun(AOwner, TypeID) {
  AmtTypeName = QString::fromUtf8(VAR_AEROL_TYPE_NAME);
  // The years requester takes slot 2, which pushes the calculator to slot 3, where varCalculator
  // expects to find it.
  NumRequestors = 3;
  RecipeComps.resize(3);
  RecipeComps[2] = new TReqYearsOfDischarge(this);
}

void TAerolRun::BlankCalculators() {
  // The count is one more than the requesters, leaving room for the calculator. The calculator
  // class follows AmtTypeID, so a type 34 run gets the class that varCalculator casts to.
  RecipeCompCount = NumRequestors + 1;
  TRecipe::BlankCalculators();
  if (AmtTypeID == VAR_AEROL_RUN_TYPE)
    RecipeComps[NumRequestors] = new TCalcVarAerolWorkings(this);
  else
    RecipeComps[NumRequestors] = new TCalcAerolWorkings(this);
}

// Reads the calculator's Nuclides and Results, which only a completed Activate fills. The times
// are passed in years as entered, and the rate travels beside the results.
void TAerolRun::Save() {
  const auto* calc = calculator();
  const auto times = TDefaultOrderedList::GetValuesInArray(outputTimesRequester()->Times);
  const double rate = nuclidesRequester()->NucData.DepositionRate();
  UpdateStatus();
  // Done takes the outcome of SaveModelRun; the lambda writes the run's rows under the id it is
  // handed.
  Done = SaveModelRun(*this, AEROL_RUN_TYPE, [&](db::VeltaQuery& query, int id) {
    return db::StoreAerolRunInternal(query, id, calc->Nuclides, times, rate, calc->Results);
  });
}

void TVarAerolRun::Save() {
  const auto* calc = varCalculator();
  const auto times = TDefaultOrderedList::GetValuesInArray(outputTimesRequester()->Times);
  const double rate = nuclidesRequester()->NucData.DepositionRate();
  // The flag is passed to the store so that the stored increments are recorded with their
  // assessment type.
  const bool individual = nuclidesRequester()->IsIndividual;
  UpdateStatus();
  Done = SaveModelRun(*this, VAR_AEROL_RUN_TYPE, [&](db::VeltaQuery& query, int id) {
    return db::StoreVarAerolRunInternal(query, id, calc->Nuclides, times, YearsDischarge(), calc->DischTimes,
                                        rate, calc->VarResults, individual);
  });
}

// The requesters load before BlankCalculators replaces the calculator. Only type 34 has a years
// requester, which is why its load is guarded by AmtTypeID.
void TAerolRun::LoadAssessment(int ID) {
  ui::HourglassCursor cursor;
  nuclidesRequester()->LoadFromDB(ID);
  outputTimesRequester()->LoadFromDB(ID);
  if (AmtTypeID == VAR_AEROL_RUN_TYPE) static_cast<TVarAerolRun*>(this)->yearsRequester()->LoadFromDB(ID);
  BlankCalculators();
  RecipeImage = QString::fromStdString((imagesFolder() / "aerol.bmp").string());
}

void TAerolRun::LoadFromXMLFile(const xml::XmlDocument& XMLdoc) {
  ui::HourglassCursor cursor;
  nuclidesRequester()->LoadFromXML(XMLdoc);
  outputTimesRequester()->LoadFromXML(XMLdoc);
  // Uses the same guard as LoadAssessment. The calculators are left as they are here.
  if (AmtTypeID == VAR_AEROL_RUN_TYPE) static_cast<TVarAerolRun*>(this)->yearsRequester()->LoadFromXML(XMLdoc);
}

// Each run type maps to its own class, so type 34 gets the years requester and the variable Save.
void registerAerolRecipes(RecipeFactory& factory) {
  factory.registerRecipe(AEROL_RUN_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new TAerolRun(owner, typeId);
  });
  factory.registerRecipe(VAR_AEROL_RUN_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new TVarAerolRun(owner, typeId);
  });
}

}  // namespace velta::models
