// Two requesters many calculation types share: the output times wanted (TReqOutputTimes, form
// TfrmDefaultList) and the years of discharge history (TReqYearsOfDischarge, form
// TfrmYearsOfDischarge).
#pragma once

#include "default_list_form.h"
#include "default_ordered_list.h"
#include "list_entry.h"
#include "recipe.h"
#include "years_of_discharge_form.h"

namespace velta::xml {
class XmlDocument;
}

namespace velta {

class TReqOutputTimes : public TRequester {
 public:
  static constexpr double MIN_TIME = MIN_OUTPUT_TIME;  // [y]
  static constexpr double MAX_TIME = MAX_OUTPUT_TIME;  // [y]

  // The form with its captions; Times and the form's list both start from the database defaults.
  explicit TReqOutputTimes(TRecipe* AOwner);

  TDefaultOrderedList Times;  // the accepted output times [y]

  // Copies Times into the form, then shows it (or presses its OK in Run mode).
  void Activate() override;
  // An empty list is refused with "At least 1 output time must be chosen."; otherwise the form's list
  // becomes Times.
  bool Process() override;
  // The stored run's output times; when they cannot be read Times is kept and the user is told so.
  void LoadFromDB(int Assessment_ID);
  // The times of the nodes "moduledata/outputtimes/years" in document order. A text that is no number,
  // a time the output-time rule refuses (OutputTimeProblem) or a 65th time raise std::runtime_error.
  void LoadFromXML(const xml::XmlDocument& XMLdoc);

  TfrmDefaultList* form() const { return static_cast<TfrmDefaultList*>(Form); }
};

class TReqYearsOfDischarge : public TRequester {
 public:
  explicit TReqYearsOfDischarge(TRecipe* AOwner);

  int YearsDisch = 1;  // years of discharge history

  // Writes YearsDisch into the form's edit, then shows the form (or presses its OK).
  void Activate() override;
  // YearsDisch := the edit's whole number (the form's OK has checked it); always True.
  bool Process() override;
  // The stored run's years of discharge; 1, and the user told so, when they cannot be read.
  void LoadFromDB(int Assessment_ID);
  // The node "moduledata/yearsdisch" (1 year when the file lacks it). A text that is no whole number, or
  // one outside 1 to 100 that the form would correct, raises std::runtime_error.
  void LoadFromXML(const xml::XmlDocument& XMLdoc);

  TfrmYearsOfDischarge* form() const { return static_cast<TfrmYearsOfDischarge*>(Form); }
};

}  // namespace velta
