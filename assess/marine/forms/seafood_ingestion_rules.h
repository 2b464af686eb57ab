// Decisions of the seafood ingestion form, without widgets: the checks made when a rate or a fraction
// box is left, the Critical/Average marking of a rate, and reading one food row into a pathway on OK.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "marine_records.h"

namespace velta::marine {

inline constexpr std::array<const char*, 3> INGESTION_AGES = {"Adult", "Child", "Infant"};
// The foods in the order of the form's rows, as the pathways name them and as the controls do.
inline constexpr std::array<const char*, 4> INGESTION_FOODS = {"fish", "crustaceans", "molluscs", "seaweed"};
inline constexpr std::array<const char*, 4> INGESTION_FOOD_CAPTIONS = {"Fish", "Crustaceans", "Molluscs",
                                                                       "Seaweed"};
inline constexpr int SEAWEED = 3;  // the one food without a critical or average rate

inline constexpr double MAX_SEAFOOD_RATE = 1.0E+10;  // [kg/y]
// Local and regional fractions may add up to a little more than 1: what was typed as complements.
inline constexpr double MAX_FRACTION_SUM = 1.00001;

inline constexpr const char* NO_MODEL_TEXT = "A model must be selected before habits can be defined.";
inline constexpr const char* EMPTY_PATH_BOX_TEXT =
    "All of the edit boxes for each path must be filled in.  Enter data or disable the path.";
inline constexpr const char* FRACTION_RANGE_TEXT =
    "These fractions must be positive and less than or equal to 1";
inline constexpr const char* RATE_CONVERSION_TEXT = "Error converting into floating point number";
inline constexpr const char* RATE_RANGE_TEXT = "Ingestion rate must be between 0 kg/y and 1.0E+10 kg/y";
inline constexpr const char* FRACTION_HINT_TEXT = "Enter a number between zero and one";

// The name a refusal gives a box: "Total ingestion rate (kg/y) of fish (Adult)", "Fraction of fish caught
// in the local compartment (Adult)".
std::string SeafoodRateName(int Age, int Food);
std::string SeafoodFractionName(int Age, int Food, bool Local);

// What leaving a box that is not empty shows, and what becomes of the box.
struct SeafoodLeaveCheck {
  std::string message;   // empty: the value stands
  bool warning = false;  // a warning box with OK; otherwise a plain message
  bool focus = false;    // the box gets the focus before the message
  bool empty = false;    // the box is emptied after it; otherwise it keeps its text
};
// A rate that is not a number, or outside 0..1E+10, is refused in a warning and the box is emptied: OK
// then asks for the empty box.
SeafoodLeaveCheck CheckSeafoodRate(const std::string& text);
// A fraction that is not a number (the line naming the box, then FRACTION_HINT_TEXT on a second line), or
// outside 0..1, is refused in a message; the box keeps its text and the focus, and OK refuses it again.
SeafoodLeaveCheck CheckSeafoodFraction(const std::string& text, const std::string& field);

// The Critical and Average buttons of a rate box: each selected when the box shows exactly the text of
// that database rate (an empty box matches none). Guarded marking (on showing, and after the adult fish box)
// leaves the buttons as they are for a disabled box or one reading "0".
struct RateMarks {
  bool critical = false;
  bool average = false;
};
std::optional<RateMarks> MarkRate(const std::string& text, const std::string& criticalText,
                                  const std::string& averageText, bool guarded, bool enabled);

// One food row of one age as the form holds it.
struct SeafoodRow {
  bool rateEnabled = false;  // the row's food box is ticked
  std::string rate, regional, local;
  bool localEnabled = false;
  int age = 0, food = 0;  // indices into INGESTION_AGES and INGESTION_FOODS: the row's boxes' names
};

enum class SeafoodBox { Rate, Regional, Local };

struct SeafoodRowRead {
  bool ok = true;
  SeafoodBox box = SeafoodBox::Rate;  // the box to focus on failure
  std::string message;
};

// Reads one row into Path (whose Food and Age are already set): a row not selected hands over -1 for
// every number; a selected one needs a rate (text that is not a number is refused with one line naming
// the box and what it takes), a regional fraction in 0..1 and, when its box is enabled, a
// local fraction in 0..1 (0 otherwise), the two fractions adding up to at most MAX_FRACTION_SUM. A
// refused box keeps its text.
SeafoodRowRead ReadSeafoodRow(const SeafoodRow& Row, TIngestionPathway& Path);

}  // namespace velta::marine
