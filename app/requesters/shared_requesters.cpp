// The output-times and years-of-discharge requesters.
#include "shared_requesters.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "list_entry.h"
#include "number_format.h"
#include "text_excerpt.h"
#include "user_messages.h"
#include "velta_db/run_lists.h"
#include "xml_document.h"

namespace velta {

TReqOutputTimes::TReqOutputTimes(TRecipe* AOwner) : TRequester(AOwner) {
  auto* list = new TfrmDefaultList(this);
  setForm(list);
  list->setWindowTitle(QStringLiteral("Output times"));
  list->lblListBoxHeader->setText(QStringLiteral("Output times (y):"));
  list->lblTitle->setText(
      QStringLiteral("Please enter the required output times. Double click on a time to remove it from the "
                     "list. Times will be rounded to the nearest whole number."));
  list->lblAddCaption->setText(QStringLiteral("Add new time:"));
  TypeName = QStringLiteral("Output times");
  Times.setListType(OUTPUT_TIMES_LIST);
  Times.setMin(MIN_TIME);
  Times.setMax(MAX_TIME);
  Times.UseDefaultValues();
  list->SetupForm(OUTPUT_TIMES_LIST, MIN_TIME, MAX_TIME, OUTPUT_TIMES_LIST_SIZE);
}

void TReqOutputTimes::Activate() {
  TDefaultOrderedList::Copy(Times, form()->TheList);
  form()->RefreshDisplay();
  TRequester::Activate();
}

bool TReqOutputTimes::Process() {
  if (form()->TheList.Count() == 0) {
    ui::userMessages().showInformation(QStringLiteral("At least 1 output time must be chosen."));
    return false;
  }
  TDefaultOrderedList::Copy(form()->TheList, Times);
  return true;
}

void TReqOutputTimes::LoadFromDB(int Assessment_ID) {
  TIntArray stored;
  if (!db::ReadRunOutputTimes(Assessment_ID, stored)) {
    ui::userMessages().showWarning(
        QStringLiteral("The output times of the stored run could not be read; the times shown are not "
                       "those of the run."));
    return;
  }
  Times.Clear();
  for (const int time : stored) Times.Add(time);
}

void TReqOutputTimes::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  Times.Clear();
  for (const auto& node : XMLdoc.selectNodes("moduledata/outputtimes/years")) {
    const auto time = format::parseReal(node.text());
    if (!time)
      throw std::runtime_error("The output time \"" + format::printableExcerpt(node.text()) +
                               "\" is not a number.");
    // The rule of the output times everywhere: whole years from 1 to 1E+8.
    if (const auto problem = OutputTimeProblem(*time); !problem.empty()) throw std::runtime_error(problem);
    // The same limit as the form: a list holds at most 64 times.
    if (Times.Count() >= OUTPUT_TIMES_LIST_SIZE - 1 && *time >= Times.Min() && *time <= Times.Max()) {
      const auto values = TDefaultOrderedList::GetValuesInArray(Times);
      if (std::find(values.begin(), values.end(), *time) == values.end()) {
        throw std::runtime_error("Reached list limit.");
      }
    }
    Times.Add(*time);
  }
}

TReqYearsOfDischarge::TReqYearsOfDischarge(TRecipe* AOwner) : TRequester(AOwner) {
  setForm(new TfrmYearsOfDischarge(this));
  TypeName = QStringLiteral("Enter years of discharge");
}

void TReqYearsOfDischarge::Activate() {
  form()->txtYears->setText(QString::number(YearsDisch));
  TRequester::Activate();
}

bool TReqYearsOfDischarge::Process() {
  YearsDisch = WholeNumberOr1(form()->txtYears->text().toStdString());
  return true;
}

void TReqYearsOfDischarge::LoadFromDB(int Assessment_ID) {
  int years = 1;
  if (db::GetYearsOfDischarge(Assessment_ID, years)) {
    YearsDisch = years;
    return;
  }
  YearsDisch = 1;
  ui::userMessages().showWarning(
      QStringLiteral("The years of discharge of the stored run could not be read; 1 year is shown."));
}

void TReqYearsOfDischarge::LoadFromXML(const xml::XmlDocument& XMLdoc) {
  // The form's rule, except that a file cannot be asked again: a text that is no whole number, or one
  // the form would correct, is refused instead of becoming 1 or 100 years.
  const auto node = XMLdoc.selectSingleNode("moduledata/yearsdisch");
  if (node.isNull()) {  // a file without the element keeps one year, as before
    YearsDisch = 1;
    return;
  }
  const auto text = node.text();
  const auto years = format::parseInteger(text);
  const auto check = VerifyNumber(text);
  if (!years || !check.accepted || *years != check.value)
    throw std::runtime_error("The years of discharge \"" + format::printableExcerpt(text) +
                             "\" are refused: a whole number from 1 to " +
                             std::to_string(MAX_YEARS_OF_DISCHARGE) + " is needed.");
  YearsDisch = check.value;
}

}  // namespace velta
