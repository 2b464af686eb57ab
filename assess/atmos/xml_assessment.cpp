// Reading an atmospheric assessment from its XML input file.
#include "xml_assessment.h"

#include <QString>
#include <algorithm>
#include <stdexcept>

#include "restore_assessment.h"
#include "user_messages.h"
#include "velta_db/atmos_interface.h"
#include "velta_db/general_functions.h"
#include "velta_db/nuclides.h"
#include "velta_db/virev_interface.h"
#include "xml_input_values.h"

namespace velta::atmos {
namespace {

using xmlinput::integer;
using xmlinput::number;
using xmlinput::required;

constexpr double SMALLEST_AMOUNT = 1.0e-30;  // [Bq/y] a yearly amount at or below it is no discharge

// End points 12 and 42 read one release height and stack-free discharges.
bool isCollective(int EndPoint) {
  return EndPoint == 12 || EndPoint == 42;
}

// The comparison goes through QString, so case folding also covers non-ASCII letters.
bool sameText(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The habit age group of an age text, case ignored; -1 when unknown.
int ageIndex(const THabitData& Habits, const std::string& Age) {
  // The first age that matches wins.
  for (int a = 0; a < Habits.AgeCount(); ++a)
    if (sameText(Habits.GetAge(a), Age)) return a;
  return -1;
}

// Only a message is shown; the caller goes on reading.
void notDischarged(const std::string& Nuclide) {
  ui::userMessages().showMessage(
      QString::fromStdString(Nuclide + " is not in the models and will not be discharged."));
}

// This is an exact, case-sensitive match.
bool contains(const TStringArray& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A stack's release height is one of the chosen plume run's release heights [m], the heights the forms'
// lists offer: the rule's message for any other height, empty when the run has it (or no run is chosen).
std::string releaseHeightProblem(const TStacks& Stacks, int Height) {
  // A run id of 0 or below, a failed lookup or an empty list accepts any height.
  const int plumeRun = Stacks.GetModelID("Virev model");
  TIntArray heights;
  if (plumeRun <= 0 || !db::GetReleaseHeights(plumeRun, heights) || heights.empty()) return {};
  if (std::find(heights.begin(), heights.end(), Height) != heights.end()) return {};
  std::string listed;
  // Example: heights 10 and 30 give "(10, 30 m)".
  for (const int h : heights) listed += (listed.empty() ? "" : ", ") + std::to_string(h);
  return "Release height must be one of the release heights of the plume run (" + listed + " m)";
}

int releaseHeight(const TStacks& Stacks, const std::string& text, const std::string& what) {
  const int height = integer(text, what);
  // The parsed height goes to xmlinput::accepted together with the rule's message, which is empty
  // when the height is allowed.
  return static_cast<int>(xmlinput::accepted(height, what, releaseHeightProblem(Stacks, height)));
}

// The locations of a set reduced to one, then the file's locations with their names and places; stacks
// (`stacks` given) with their release heights.
void readLocations(const std::vector<xml::XmlNode>& nodes, TPolarLocations& Set, const TStacks* stacks) {
  while (Set.Count() > 1) Set.Delete(Set.Count() - 1);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const int at = static_cast<int>(i);
    // Add is tried first; a count that did not grow shows the set is full.
    if (at >= Set.Count()) Set.Add();
    if (at >= Set.Count()) {  // at capacity: the rest of the file's locations are not loaded
      ui::userMessages().showMessage(QString::fromStdString("Reached list limit. Only the first " +
                                                            std::to_string(Set.Max()) +
                                                            " locations of the file were loaded."));
      break;
    }
    const auto& node = nodes[i];
    // The name is read first so that errors in the later values can name the location.
    const std::string name = required(node, "name");
    Set.SetDistance(at, number(required(node, "distance"), "distance of " + name));
    Set.SetBearing(at, number(required(node, "bearing"), "bearing of " + name));
    // Only stacks carry a release height, and it is checked against the plume run already stored
    // in the stacks.
    if (stacks)
      Set.SetHeight(at, releaseHeight(*stacks, required(node, "releaseheight"), "release height of " + name));
    Set.SetName(at, name);
  }
}

}  // namespace

void ReadSupportingModelsXML(const xml::XmlDocument& XMLdoc, TAtmosDoseInputs& A, TAtmosPathways* Pathways) {
  TStacks& stacks = A.recipeStacks;
  // The site name is required.
  stacks.SetSite(required(XMLdoc.documentElement(), "moduledata/sitename"));
  for (const auto& node : XMLdoc.selectNodes("moduledata/models/model")) {
    // Each model's type is normalised before its run id is stored and the pathways are told of it.
    const std::string type = SupportingModelType(required(node, "type"));
    stacks.SetModelID(type, integer(required(node, "id"), "run of " + type));
    if (Pathways != nullptr) Pathways->AddModel(type);
  }
  if (isCollective(A.EndPoint)) {
    // The height is optional here and goes to stack 0.
    if (const auto height = XMLdoc.selectSingleNode("moduledata/releaseheight"); !height.isNull())
      stacks.SetHeight(0, releaseHeight(stacks, xmlinput::trimmed(height.text()), "release height"));
  }
  const auto times = XMLdoc.selectNodes("moduledata/outputtimes/years");
  // The file's output times replace the current ones only when it lists at least one.
  if (!times.empty()) A.recipeTimes.clear();
  for (const auto& node : times)
    A.recipeTimes.push_back(integer(xmlinput::trimmed(node.text()), "output time"));

  // A non-variable assessment always has one discharge year.
  int years = 1;
  if (A.IsVariable()) {
    int fileYears = 0;
    if (A.EndPoint == 41) {
      const auto stackNodes = XMLdoc.selectNodes("moduledata/stacks/stack");
      if (stackNodes.empty())
        throw std::runtime_error("The input file has no stacks to give its years of discharge.");
      // For end point 41 the years come from yeardisch entries summed over all stacks, divided by
      // the stack count with integer division. Example: 3 stacks and 10 entries give 3 years.
      fileYears = static_cast<int>(XMLdoc.selectNodes("moduledata/stacks/stack/vardisch/yeardisch").size() /
                                   stackNodes.size());
    } else {
      fileYears = static_cast<int>(XMLdoc.selectNodes("moduledata/vardisch/yeardisch").size());
    }
    if (fileYears < 1) throw std::runtime_error("The input file has no yearly discharges.");
    // The count is capped by RunsYearsOfDischarge for these stacks.
    years = std::min(fileYears, RunsYearsOfDischarge(stacks, fileYears));
  }
  // The year count is set before the stack arrays are sized.
  A.setYearsDischarge(years);
  A.SetVariableStackArraySize();
}

void ReadStacksXML(const xml::XmlDocument& XMLdoc, TAtmosDoseInputs& A) {
  // The same stacks object is both the set being filled and the source of the plume run for the
  // height rule.
  readLocations(XMLdoc.selectNodes("moduledata/stacks/stack"), A.recipeStacks, &A.recipeStacks);
  A.SetVariableStackArraySize();
}

void ReadIndiDischargesXML(const xml::XmlDocument& XMLdoc, TStacks& Stacks) {
  const TStringArray allowed = Stacks.GetAllowableNuclides();
  const auto stacks = XMLdoc.selectNodes("moduledata/stacks/stack");
  // Stacks in the file beyond the current stack count are ignored.
  for (std::size_t i = 0; i < stacks.size() && static_cast<int>(i) < Stacks.Count(); ++i)
    for (const auto& node : stacks[i].selectNodes("discharge/nuclide")) {
      const std::string name = required(node, "name");
      const double amount = number(required(node, "amount"), "amount of " + name);
      // A nuclide must both exist in the database and be allowable for these stacks. The amount is
      // added as read, with no smallest-amount filter.
      if (db::NuclideExists(name) && contains(allowed, name))
        Stacks.GetDischargeObject(static_cast<int>(i)).AddDischarge(name, amount);
      else
        notDischarged(name);
    }
}

void ReadCollDischargesXML(const xml::XmlDocument& XMLdoc, TStacks& Stacks) {
  for (const auto& node : XMLdoc.selectNodes("moduledata/discharge/nuclide")) {
    const std::string name = required(node, "name");
    const double amount = number(required(node, "amount"), "amount of " + name);
    // Only existence is checked, and every discharge goes to stack 0.
    if (db::NuclideExists(name))
      Stacks.GetDischargeObject(0).AddDischarge(name, amount);
    else
      notDischarged(name);
  }
}

void ReadVarDischargesXML(const xml::XmlDocument& XMLdoc, TAtmosDoseInputs& A) {
  std::vector<std::vector<xml::XmlNode>> yearsOfStacks;
  // Collective end points read one stack-free list of years; the others read one list per stack.
  if (isCollective(A.EndPoint)) {
    yearsOfStacks.push_back(XMLdoc.selectNodes("moduledata/vardisch/yeardisch"));
  } else {
    for (const auto& stack : XMLdoc.selectNodes("moduledata/stacks/stack"))
      yearsOfStacks.push_back(stack.selectNodes("vardisch/yeardisch"));
  }
  TStacks& stacks = A.recipeStacks;
  const TStringArray allowed = stacks.GetAllowableNuclides();
  TVariableStackDischarges yearly;
  for (std::size_t s = 0; s < yearsOfStacks.size() && static_cast<int>(s) < stacks.Count(); ++s) {
    TStackDischarge& discharges = stacks.GetDischargeObject(static_cast<int>(s));
    // The years are capped by NoYearsDischarge, with a negative value taken as 0.
    const std::size_t years = std::min<std::size_t>(
        yearsOfStacks[s].size(), static_cast<std::size_t>(std::max(A.NoYearsDischarge(), 0)));
    TVariableDischarges stack(years);
    for (std::size_t y = 0; y < years; ++y)
      for (const auto& node : yearsOfStacks[s][y].selectNodes("nuclide")) {
        const std::string name = required(node, "name");
        const double amount = number(required(node, "amount"), "amount of " + name);
        // Unknown nuclides and amounts at or below SMALLEST_AMOUNT are dropped with no message.
        // The negated test also drops a NaN amount.
        if (!db::NuclideExists(name) || !(amount > SMALLEST_AMOUNT)) continue;
        if (!contains(allowed, name)) {
          notDischarged(name);
          continue;
        }
        stack[y].push_back({name, amount});
        discharges.AddDischarge(name, amount);  // a nuclide already discharged keeps its rate
      }
    yearly.push_back(std::move(stack));
  }
  // The per-stack yearly lists are stored only after all stacks are read.
  SetYearlyDischarges(A, yearly);
}

void ReadReceptorsXML(const xml::XmlDocument& XMLdoc, TReceptors& Receptors) {
  // Receptors have no release height, so no stacks are passed.
  readLocations(XMLdoc.selectNodes("moduledata/receptors/receptor"), Receptors, nullptr);
}

void ReadPathwaysXML(const xml::XmlDocument& XMLdoc, TAtmosPathways& Pathways) {
  const auto paths = XMLdoc.selectNodes("moduledata/pathways/path");
  // Without a path list the current selection stays. Otherwise each pathway is selected exactly
  // when its name is listed.
  if (paths.empty()) return;
  TStringArray names;
  for (const auto& node : paths) names.push_back(xmlinput::trimmed(node.text()));
  for (int i = 0; i < Pathways.PathwayCount(); ++i)
    Pathways.SetPathwaySelected(i, contains(names, Pathways.GetPathwayName(i)));
}

void ReadIngestionXML(const xml::XmlDocument& XMLdoc, TReceptors& Receptors) {
  THabitData& h = Receptors.HabitData();
  const auto receptors = XMLdoc.selectNodes("moduledata/receptors/receptor");
  for (std::size_t r = 0; r < receptors.size() && static_cast<int>(r) < Receptors.Count(); ++r) {
    const int receptor = static_cast<int>(r);
    for (const auto& consumer : receptors[r].selectNodes("ingestion/consumer")) {
      const int age = ageIndex(h, required(consumer, "age"));
      if (age < 0) return;  // what was read stays
      for (const auto& node : consumer.selectNodes("foodstuffs/food")) {
        const std::string name = required(node, "name");
        // Foods are searched from the last one down with an exact name. An unknown food is
        // skipped.
        int food = h.FoodCount() - 1;
        while (food >= 0 && h.GetFood(food) != name) --food;
        if (food < 0) continue;
        const double rate = number(required(node, "ingrate"), "ingestion rate of " + name);
        const TIngestionRate& defaults = h.GetDefaultIngRate(age, food);
        // The type is set by exact equality, with Critical tested before Average, so a rate equal
        // to both defaults counts as Critical.
        h.SetIngRateType(receptor, age, food,
                         rate == defaults.Critical  ? TIngRateType::Critical
                         : rate == defaults.Average ? TIngRateType::Average
                                                    : TIngRateType::UserDefined);
        h.SetIngRate(receptor, age, food, rate);
        h.SetRateFraction(receptor, age, food,
                          number(required(node, "localfraction"), "local fraction of " + name));
        h.SetIngestedFlag(receptor, age, food, db::IsTrueText(required(node, "include")));
        // The flag is set only when at least one food has been read.
        h.SetFromLoad(true);
      }
    }
  }
}

void ReadOccupancyXML(const xml::XmlDocument& XMLdoc, TReceptors& Receptors) {
  THabitData& h = Receptors.HabitData();
  for (const auto& node : XMLdoc.selectNodes("moduledata/inhalation/rate")) {
    const int age = ageIndex(h, required(node, "age"));
    // An unknown age ends the whole read, so later inhalation rates and every occupancy factor
    // stay as they were.
    if (age < 0) return;
    h.SetInhalationRate(age, number(required(node, "value"), "inhalation rate"));
  }
  // The file's factors by occupancy index.
  static const char* const FACTORS[OCCUPANCY_VALUES] = {
      "cloudgamma", "depositedgamma", "time", "fractionindoors", "cloudbeta", "depositedbeta", "inhalation"};
  // Each factor name is both the attribute read and the label given in errors.
  const auto receptors = XMLdoc.selectNodes("moduledata/receptors/receptor");
  for (std::size_t r = 0; r < receptors.size() && static_cast<int>(r) < Receptors.Count(); ++r)
    for (const auto& occupant : receptors[r].selectNodes("locationfactors/occupant")) {
      const int age = ageIndex(h, required(occupant, "age"));
      // An unknown occupant age also ends the read, leaving later receptors unread.
      if (age < 0) return;
      for (int i = 0; i < OCCUPANCY_VALUES; ++i)
        h.SetOccupancyData(static_cast<int>(r), age, i, number(required(occupant, FACTORS[i]), FACTORS[i]));
    }
}

void ReadDelaysXML(const xml::XmlDocument& XMLdoc, bool Individual, TStringArray& Codes,
                   TDoubleArray& Delays) {
  // Codes and Delays are cleared together and filled in parallel, one entry per accepted food.
  Codes.clear();
  Delays.clear();
  for (const auto& node : XMLdoc.selectNodes("moduledata/delaytimes/fooddelay")) {
    const std::string food = required(node, "food");
    // Fruit delays are read only for individual assessments.
    if (!Individual && sameText(food, "Fruit")) continue;
    const std::string code = db::GetFoodCode(food);
    // A food with no code stops the read by throwing.
    if (code.empty()) throw xmlinput::unknownName("food", food);
    Codes.push_back(code);
    Delays.push_back(number(required(node, "time"), "delay of " + food));
  }
}

void ReadMetXML(const xml::XmlDocument& XMLdoc, TStacks& Stacks) {
  // Without a met id the stacks keep their current one.
  if (const auto met = XMLdoc.selectSingleNode("moduledata/met/id"); !met.isNull())
    Stacks.SetMetID(integer(xmlinput::trimmed(met.text()), "met file"));
}

int ReadPopulationsXML(const xml::XmlDocument& XMLdoc, const std::string& Site,
                       TPopulationGrid& Populations) {
  const auto population = XMLdoc.selectSingleNode("moduledata/population");
  // The result is -1 when the file names no population or the site's grids cannot be read.
  if (population.isNull()) return -1;
  TIntArray ids;
  TStringArray names;
  if (!db::GetPopulationGrids(xmlinput::trimmed(Site), ids, names)) return -1;
  int row = -1;
  // Names are compared exactly with the untrimmed text. With duplicate names the last match sets
  // both Populations and the returned row.
  for (std::size_t i = 0; i < names.size() && i < ids.size(); ++i)
    if (names[i] == population.text()) {
      Populations = {TPopulationGridType::Other, ids[i]};
      row = static_cast<int>(i);
    }
  return row;
}

}  // namespace velta::atmos
