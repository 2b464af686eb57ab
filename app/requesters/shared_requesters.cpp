// The output-times and years-of-discharge requesters.
#include "shared_requesters.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "list_entry.h"
#include "number_format.h"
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
    if (!time) throw std::runtime_error("The output time \"" + node.text() + "\" is not a number.");
    // The result texts keep whole years; a fraction would come back as another time than the one stored.
    if (*time != std::floor(*time))
      throw std::runtime_error("The output time \"" + node.text() + "\" is not a whole number of years.");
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
  YearsDisch = WholeNumberOr1(XMLdoc.selectSingleNode("moduledata/yearsdisch").text());
}

}  // namespace velta
