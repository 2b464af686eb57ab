// Run identification tables of the two viewers.
#include "run_identification.h"

#include <algorithm>
#include <cctype>

namespace velta::viewers {
namespace {

// One row of a lookup table: the run type name to match, an optional environment that must also
// match, and the run type the row yields.
struct IdentificationRow {
  const char* name;
  const char* env;  // nullptr: any environment
  int type;
};

// Scans all count rows and never stops early. With no matching row, or count zero, the stored type
// is returned unchanged. Example: name "Individual Dose" with env "River" skips the Marine and
// Atmosphere rows and yields 19.
int identify(int stored, const std::string& name, const std::string& env, const IdentificationRow* rows,
             std::size_t count) {
  int type = stored;
  for (std::size_t i = 0; i < count; ++i) {
    if (name != rows[i].name) continue;
    // A row with an environment matches only that exact text, so "Individual Dose" with env
    // "Coastal" matches no row and the stored type stands.
    if (rows[i].env != nullptr && env != rows[i].env) continue;
    type = rows[i].type;
  }
  return type;
}

// Names are compared case-sensitively, character for character, so each spelling here must equal
// the stored type name exactly for its row to apply.
constexpr IdentificationRow RESULTS_ROWS[] = {
    {"Pelago II", nullptr, 1},
    {"Virev", nullptr, 2},
    {"Agrimo", nullptr, 3},
    {"Irrigated Agrimo", nullptr, 23},
    {"Aerol", nullptr, 4},
    {"Terrad", nullptr, 5},
    {"Terrad with user concentrations", nullptr, 7},
    {"Screening", nullptr, 6},
    {"Dynamic", nullptr, 14},
    {"Individual Dose", "Marine", 9},
    {"Individual Dose", "Atmosphere", 11},
    {"Individual Dose", "River", 19},
    {"Collective Dose", "Marine", 10},
    {"Collective Dose", "Atmosphere", 12},
    {"Collective Dose", "River", 21},
    {"Variable Individual Dose", "Marine", 39},
    {"Variable Individual Dose", "Atmosphere", 41},
    {"Variable Collective Dose", "Marine", 40},
    {"Variable Collective Dose", "Atmosphere", 42},
    {"Variable Aerol", nullptr, 34},
    {"Variable Agrimo", nullptr, 33},
};

// The input viewer's table keeps the stored spelling of the variable food-chain name.
constexpr IdentificationRow INPUT_ROWS[] = {
    {"Pelago II", nullptr, 1},
    {"Virev", nullptr, 2},
    {"Agrimo", nullptr, 3},
    {"Aerol", nullptr, 4},
    {"Terrad", nullptr, 5},
    {"Terrad with user concentrations", nullptr, 7},
    {"Screening", nullptr, 6},
    {"Dynamic", nullptr, 14},
    {"Individual Dose", "Marine", 9},
    {"Individual Dose", "Atmosphere", 11},
    {"Individual Dose", "River", 19},
    {"Collective Dose", "Marine", 10},
    {"Collective Dose", "Atmosphere", 12},
    {"Variable Individual Dose", "Marine", 39},
    {"Variable Individual Dose", "Atmosphere", 41},
    {"Variable Individual Dose", "River", 43},
    {"Variable Collective Dose", "Marine", 40},
    {"Variable Collective Dose", "Atmosphere", 42},
    {"Variable Aerol", nullptr, 34},
    {"Variable Terrad", nullptr, 35},
    {"Varaible Agrimo", nullptr, 33},
};

}  // namespace

int ResultsViewerRunType(int StoredTypeID, const std::string& TypeName, const std::string& TypeEnv) {
  return identify(StoredTypeID, TypeName, TypeEnv, RESULTS_ROWS, std::size(RESULTS_ROWS));
}

int InputViewerRunType(int StoredTypeID, const std::string& TypeName, const std::string& TypeEnv) {
  return identify(StoredTypeID, TypeName, TypeEnv, INPUT_ROWS, std::size(INPUT_ROWS));
}

// Type 31 is listed although neither table yields it, so it can only arrive as the stored type id;
// 23, 21 and 43 reach the default and give false.
bool IsInputViewerType(int RunType) {
  switch (RunType) {
    case 1:
    case 31:
    case 2:
    case 3:
    case 33:
    case 4:
    case 34:
    case 5:
    case 7:
    case 35:
    case 6:
    case 14:
    case 9:
    case 39:
    case 10:
    case 40:
    case 11:
    case 41:
    case 12:
    case 42:
    case 19:
      return true;
    default:
      return false;
  }
}

// Every SelectorSet flag starts false, so each case turns on only the selectors its type shows;
// known is set first and cleared only in default, which leaves all other flags false and the label
// empty.
SelectorSet ResultsSelectorsFor(int RunType) {
  SelectorSet s;
  s.known = true;
  switch (RunType) {
    case 1:
    case 31:
      s.first = s.second = s.third = true;
      // Types 1 and 31 share one case, and this comparison alone separates their labels.
      s.doseTypeLabel = RunType == 1 ? "Pelago Model" : "Variable Pelago model";
      break;
    case 2:
      s.first = s.second = s.stack = true;
      s.doseTypeLabel = "Virev Model";
      break;
    case 3:
      s.first = true;
      s.doseTypeLabel = "Agrimo Model";
      break;
    case 23:
      s.first = true;
      s.doseTypeLabel = "Irrigated Agrimo Model";
      break;
    case 33:
      s.first = true;
      s.doseTypeLabel = "Variable Agrimo Model";
      break;
    case 4:
      // The Aerol types turn on no selector, only the label.
      s.doseTypeLabel = "Aerol Model";
      break;
    case 34:
      s.doseTypeLabel = "Variable Aerol Model";
      break;
    case 5:
    case 7:
    case 35:
      s.first = s.second = s.third = true;
      s.doseTypeLabel = "Terrad Model";
      break;
    case 6:
      s.doseTypeLabel = "River Screening Model";
      break;
    case 14:
      s.first = s.second = true;
      s.doseTypeLabel = "River Dynamic Model";
      break;
    case 9:
    case 39:
      // With no doseTypeLabel set, the viewer falls back to the run's type name, as the header
      // describes for an empty label.
      s.age = s.time = true;
      break;
    case 10:
    case 40:
      s.population = s.time = true;
      break;
    case 11:
    case 41:
      s.age = s.stack = s.time = s.receptor = true;
      // Types 11 and 41 share every selector, and only this comparison gives 41 the output-time
      // caption.
      s.timeCaptionedOutputTime = RunType == 41;
      break;
    case 12:
    case 42:
      s.time = s.first = s.second = true;
      s.timeCaptionedOutputTime = RunType == 42;
      break;
    case 19:
      // The river dose types add the river-section selector and hide the site; type 21 differs
      // from 19 by having no age selector.
      s.age = s.time = s.riverSection = true;
      s.doseTypeLabel = "Individual Dose";
      s.hidesSite = true;
      break;
    case 21:
      s.time = s.riverSection = true;
      s.doseTypeLabel = "Collective Dose";
      s.hidesSite = true;
      break;
    default:
      s.known = false;
  }
  return s;
}

// Returns true for every type not listed, which includes the dose assessments such as 9, 12, 19
// and 21, and also any unknown type.
bool HasChartTab(int RunType) {
  switch (RunType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 14:
    case 23:
    case 31:
    case 33:
    case 34:
    case 35:
      return false;
    default:
      return true;
  }
}

bool HasMetTab(int RunType) {
  return RunType == 2;
}

bool IsIndividualAssessment(const std::string& DoseTypeLabel) {
  // Each byte is passed to std::tolower as an unsigned char, so bytes above 127 stay within the
  // range that std::tolower accepts.
  std::string lower = DoseTypeLabel;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The label of a stored assessment is its run type's name ("Atmospheric individual dose", "Variable
  // Marine Individual Dose", ...); the river viewer's own label is "Individual Dose".
  return lower.ends_with("individual dose");
}

}  // namespace velta::viewers
