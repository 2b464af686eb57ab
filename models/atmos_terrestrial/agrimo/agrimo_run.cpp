// The food-chain recipes: components, the store of a finished run, re-opening and input files.
#include "agrimo_run.h"

#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "program_state.h"
#include "program_version.h"
#include "shared_requesters.h"
#include "user_messages.h"
#include "velta_db/agrimo_interface.h"
#include "velta_db/catalogue.h"
#include "xml_document.h"

namespace velta::models {

// Passes no type name, so AmtTypeName is not set here and the requester layout follows whatever
// isVariable() gives for the value it already holds.
TAgrimoRun::TAgrimoRun(RecipeHost* AOwner, int TypeID) : TAgrimoRun(AOwner, TypeID, nullptr) {}

TAgrimoRun::TAgrimoRun(RecipeHost* AOwner, int TypeID, const char* TypeName)
    : TRecipe(AOwner, TypeID), AgrimoData(TypeID) {
  // This must happen before createRequesters, because isVariable() compares AmtTypeName with
  // VAR_AGRIMO_TYPE_NAME and that decides whether a ninth requester slot exists.
  if (TypeName != nullptr) AmtTypeName = QString::fromUtf8(TypeName);
  // Fills DefaultAnimalModels, DefaultPlantModels and DefaultAnimalProducts from the database
  // before any requester is built.
  db::GetAgrimoDefaults(DefaultAnimalModels, DefaultPlantModels, DefaultAnimalProducts);
  createRequesters();
  RecipeImage = QString::fromStdString((imagesFolder() / "agrimo.bmp").string());
}

void TAgrimoRun::createRequesters() {
  // Slots 0 to 6 hold the model's own requesters and slot 7 holds the output times; a variable run
  // adds the years of discharge at slot 8. BlankCalculators then puts the two calculators right
  // after them: at 8 and 9 for a fixed run, at 9 and 10 for a variable one.
  NumRequestors = isVariable() ? 9 : 8;
  RecipeComps.resize(static_cast<std::size_t>(NumRequestors));
  RecipeComps[0] = new TReqAgrimoModels(this);
  RecipeComps[1] = new TReqAgrimoNuclides(this);
  RecipeComps[2] = new TReqAgrimoPlantDep(this);
  RecipeComps[3] = new TReqAgrimoAnimalDep(this);
  RecipeComps[4] = new TReqAgrimoConcRatio(this);
  RecipeComps[5] = new TReqAgrimoAnimalTransFactors(this);
  RecipeComps[6] = new TReqAgrimoElementDep(this);
  RecipeComps[7] = new TReqOutputTimes(this);
  if (isVariable()) RecipeComps[8] = new TReqYearsOfDischarge(this);
}

TVarAgrimoRun::TVarAgrimoRun(RecipeHost* AOwner, int TypeID)
    : TAgrimoRun(AOwner, TypeID, VAR_AGRIMO_TYPE_NAME) {}

TReqAgrimoNuclides* TAgrimoRun::nuclidesRequester() const {
  return static_cast<TReqAgrimoNuclides*>(RecipeComps[1]);
}

TCalcModelRuns* TAgrimoRun::modelRunsCalculator() const {
  // Reads the slot that BlankCalculators fills with the model-runs calculator; dynamic_cast yields
  // nullptr if that slot holds anything else.
  return dynamic_cast<TCalcModelRuns*>(RecipeComps[static_cast<std::size_t>(NumRequestors) + 1]);
}

AgrimoRunSettings TAgrimoRun::agrimoSettings() const {
  AgrimoRunSettings s;
  s.RunType = isVariable() ? VAR_AGRIMO_RUN_TYPE : AGRIMO_RUN_TYPE;
  s.EvxTypeFlag = nuclidesRequester()->EvxTypeFlag;
  // Output years come from the output-times requester at slot 7. The years of discharge come from
  // slot 8, which only a variable run has, so a fixed run reports 1.
  s.OutputYears = TDefaultOrderedList::GetValuesInArray(static_cast<TReqOutputTimes*>(RecipeComps[7])->Times);
  s.YearsDischarge = isVariable() ? static_cast<TReqYearsOfDischarge*>(RecipeComps[8])->YearsDisch : 1;
  return s;
}

void TAgrimoRun::BlankCalculators() {
  // The count must cover both calculator slots before the base call: 8 requesters give 10, and the
  // calculators go into slots 8 and 9.
  RecipeCompCount = NumRequestors + 2;
  TRecipe::BlankCalculators();
  RecipeComps[static_cast<std::size_t>(NumRequestors)] = new TCalcRateConstants(this, *this);
  RecipeComps[static_cast<std::size_t>(NumRequestors) + 1] = new TCalcModelRuns(this, *this);
}

void TAgrimoRun::Save() {
  UpdateStatus();
  ui::HourglassCursor cursor;
  const auto& d = AgrimoData;
  // Results come from the model-runs calculator, so Save relies on BlankCalculators having made
  // it.
  const auto& results = modelRunsCalculator()->Results;
  const auto settings = agrimoSettings();
  db::AgrimoRunRecord r;
  r.Plants = d.PlantModels;
  r.Animals = d.AnimalModels;
  r.OutputTimes = settings.OutputYears;
  for (int e = 0; e < d.ElementTally(); ++e) r.ElementIDs.push_back(d.GetElementID(e));
  r.ElementMobility = d.ElementMobility;
  r.ConcRatios = d.ConcRatios;
  r.AnimalTransFactors = d.AnimalTransFactors;
  r.ElementParameters = d.OtherElementDep;
  r.AnimalProducts = d.AnimalProducts;
  r.Deposition = d.DepositionRate();
  r.Results = results.CompsimResults;
  r.Foods = results.Food;
  r.ResultTimes = results.ResultExtraDischargeTimes;
  // Each nuclide's chain is stored as its four discharge IDs at positions 0 to 3; a position with
  // no member holds -1, as the data tests show for Cs-137.
  for (int n = 0; n < d.NuclideCount(); ++n)
    r.Chains.push_back({d.GetDischargeIDInfo(n, 0), d.GetDischargeIDInfo(n, 1), d.GetDischargeIDInfo(n, 2),
                        d.GetDischargeIDInfo(n, 3)});
  r.OtherNuclides = d.CopyofOtherNuclides();
  // Ratios of the set-aside nuclides come per nuclide; the store takes them per nuclide and food.
  r.OtherRatios = d.OtherNucResults();
  // Pads each row with -1.0 up to the number of foods, or cuts a longer row down to it; a 9-value
  // row against 12 foods gets three -1.0 entries.
  for (auto& row : r.OtherRatios) row.resize(r.Foods.size(), -1.0);
  r.EvxTypeFlag = settings.EvxTypeFlag;
  r.YearsDischarge = settings.YearsDischarge;
  r.DischargeTimes = results.DischargeTimes;
  const bool variable = isVariable();
  int amtId = -1;
  const auto* host = Host();
  // Without a host, the run is stored with an empty name and an empty description.
  const std::string name = host ? host->RunName().toStdString() : std::string();
  const std::string description = host ? host->RunDescription().toStdString() : std::string();
  try {
    // CreateRunAndStore hands back the new run's ID through amtId and calls the lambda to write
    // the record in the form that matches isVariable(). The model ID sent is AmtModel when it is
    // positive and the run type otherwise.
    Done = db::CreateRunAndStore(amtId, name, description, CurrentProjectID,
                                 AmtModel > 0 ? AmtModel : (variable ? VAR_AGRIMO_RUN_TYPE : AGRIMO_RUN_TYPE),
                                 ProgramVersionText(), [&](db::VeltaQuery& query, int id) {
                                   return variable ? db::StoreVarAgrimoRunInternal(query, id, r)
                                                   : db::StoreAgrimoRunInternal(query, id, r);
                                 });
  } catch (const std::invalid_argument&) {
    Done = false;  // results that do not fit their times: nothing is stored
  }
  // AmtID changes only on success; any failure, the invalid_argument case included, ends in the
  // error message.
  if (Done) {
    AmtID = amtId;
  } else {
    ui::userMessages().showMessage(QStringLiteral("Error saving"));
  }
}

void TAgrimoRun::LoadAssessment(int ID) {
  ui::HourglassCursor cursor;
  // A variable run's data are rebuilt with the variable type before loading, which replaces
  // whatever the run held.
  if (isVariable()) {
    AmtTypeID = VAR_AGRIMO_RUN_TYPE;
    AgrimoData = TAgrimoData(VAR_AGRIMO_RUN_TYPE);
  }
  NumRequestors = isVariable() ? 9 : 8;
  RecipeCompCount = NumRequestors;  // the requesters stay; the calculators leave the list
  FreeCalculators();
  // Requesters read the assessment in slot order; the nuclides requester uses the variable loader
  // for a variable run.
  static_cast<TReqAgrimoModels*>(RecipeComps[0])->LoadFromDB(ID);
  if (isVariable())
    nuclidesRequester()->LoadFromDBVariable(ID);
  else
    nuclidesRequester()->LoadFromDB(ID);
  static_cast<TReqAgrimoPlantDep*>(RecipeComps[2])->LoadFromDB(ID);
  static_cast<TReqAgrimoAnimalDep*>(RecipeComps[3])->LoadFromDB(ID);
  static_cast<TReqAgrimoConcRatio*>(RecipeComps[4])->LoadFromDB(ID);
  static_cast<TReqAgrimoAnimalTransFactors*>(RecipeComps[5])->LoadFromDB(ID);
  static_cast<TReqAgrimoElementDep*>(RecipeComps[6])->LoadFromDB(ID);
  static_cast<TReqOutputTimes*>(RecipeComps[7])->LoadFromDB(ID);
  if (isVariable()) static_cast<TReqYearsOfDischarge*>(RecipeComps[8])->LoadFromDB(ID);
  // Fresh calculators are made once all inputs are in, in the slots freed above.
  BlankCalculators();
  RecipeImage = QString::fromStdString((imagesFolder() / "agrimo.bmp").string());
}

// Reads the same requesters in the same slot order as LoadAssessment, from one XML document, then
// makes new calculators.
void TAgrimoRun::LoadFromXMLFile(const xml::XmlDocument& XMLdoc) {
  ui::HourglassCursor cursor;
  static_cast<TReqAgrimoModels*>(RecipeComps[0])->LoadFromXML(XMLdoc);
  nuclidesRequester()->LoadFromXML(XMLdoc);
  static_cast<TReqAgrimoPlantDep*>(RecipeComps[2])->LoadFromXML(XMLdoc);
  static_cast<TReqAgrimoAnimalDep*>(RecipeComps[3])->LoadFromXML(XMLdoc);
  static_cast<TReqAgrimoConcRatio*>(RecipeComps[4])->LoadFromXML(XMLdoc);
  static_cast<TReqAgrimoAnimalTransFactors*>(RecipeComps[5])->LoadFromXML(XMLdoc);
  static_cast<TReqAgrimoElementDep*>(RecipeComps[6])->LoadFromXML(XMLdoc);
  static_cast<TReqOutputTimes*>(RecipeComps[7])->LoadFromXML(XMLdoc);
  if (isVariable()) static_cast<TReqYearsOfDischarge*>(RecipeComps[8])->LoadFromXML(XMLdoc);
  BlankCalculators();
}

void registerAgrimoRecipes(RecipeFactory& factory) {
  // Each type ID maps to a lambda that creates the recipe with new and returns it as TRecipe*. The
  // variable type gets TVarAgrimoRun, so isVariable() holds from construction.
  factory.registerRecipe(AGRIMO_RUN_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new TAgrimoRun(owner, typeId);
  });
  factory.registerRecipe(VAR_AGRIMO_RUN_TYPE, [](RecipeHost* owner, int typeId) -> TRecipe* {
    return new TVarAgrimoRun(owner, typeId);
  });
}

}  // namespace velta::models
