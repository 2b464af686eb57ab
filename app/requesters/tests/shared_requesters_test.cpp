// Output times and years of discharge: the list rules, the years check, the forms and the requesters
// with their database and XML inputs.
#include "shared_requesters.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "database_fixture.h"
#include "gui_test_application.h"
#include "list_entry.h"
#include "velta_db/catalogue.h"
#include "velta_db/run_lists.h"
#include "xml_document.h"

namespace velta {
namespace {

using Kind = ui::RecordingUserMessages::Kind;

TDefaultOrderedList listOf(const char* type, double min, double max, TDoubleArray values = {}) {
  TDefaultOrderedList list;
  list.setListType(type);
  list.setMin(min);
  list.setMax(max);
  for (double v : values) list.Add(v);
  return list;
}

TEST(ListEntry, AddingTypedNumbers) {
  // What is not added is not told either: only the two output-time refusals have a box.
  struct Row {
    const char* name;
    const char* type;
    const char* text;
    TDoubleArray expected;
    const char* error;
  } rows[] = {
      {"a half rounds to the even neighbour", "output_times", "2.5", {2, 10}, ""},
      {"3.5 rounds up to 4", "output_times", "3.5", {4, 10}, ""},
      {"below one year", "output_times", "0.5", {10}, "Time must be greater than one year"},
      {"a time already listed", "output_times", "10", {10}, ""},
      {"not a number", "output_times", "abc", {10}, ""},
      {"nothing typed", "virev_distances", "", {10}, ""},
      {"zero in a height list", "virev_heights", "0", {0, 10}, ""},
      {"zero in a distance list", "virev_distances", "0", {10}, ""},
      {"negative", "virev_distances", "-3", {10}, ""},
      {"negative height", "virev_heights", "-0.4", {10}, ""},
      {"a distance rounding onto a listed one", "virev_distances", "9.6", {10}, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto list = listOf(row.type, 0, 1e8, {10});
    EXPECT_EQ(AddListEntry(list, row.text, OUTPUT_TIMES_LIST_SIZE), row.error);
    EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(list), row.expected);
  }

  // 64 output times fill a list of size 65.
  auto full = listOf("output_times", 1, 1e8);
  for (int t = 1; t <= 64; ++t) full.Add(t);
  EXPECT_EQ(AddListEntry(full, "100", OUTPUT_TIMES_LIST_SIZE), "Reached list limit.");
  EXPECT_EQ(full.Count(), 64);
  // A distance list has no such limit.
  auto distances = listOf("virev_distances", 1, 1e8);
  for (int d = 1; d <= 64; ++d) distances.Add(d);
  EXPECT_EQ(AddListEntry(distances, "100", OUTPUT_TIMES_LIST_SIZE), "");
  EXPECT_EQ(distances.Count(), 65);
  // The list's own range passes as its exception.
  auto small = listOf("virev_distances", 1, 100);
  EXPECT_THROW(AddListEntry(small, "500", 999), std::runtime_error);
}

TEST(ListEntry, YearsOfDischarge) {
  struct Row {
    const char* input;
    bool accepted;
    int value;
    const char* warning;
  } rows[] = {
      {"150", false, 100, "Maximum of 100 years."},
      {"-3", false, 1, "Number must be positive integer."},
      {"0", false, 1, "Number must be positive integer."},
      {"abc", false, 4, "\"abc\" is not a number: Years of Discharge takes a whole number from 1 to 100."},
      {"2.5", false, 4,
       "\"2.5\" is not a whole number: Years of Discharge takes a whole number from 1 to 100."},
      {"", false, 4, "\"\" is not a number: Years of Discharge takes a whole number from 1 to 100."},
      {"5.0", true, 5, ""},
      {" 7 ", true, 7, ""},
      {"100", true, 100, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.input);
    const auto check = VerifyNumber(row.input, 4);  // 4 years held before
    EXPECT_EQ(check.accepted, row.accepted);
    EXPECT_EQ(check.value, row.value);
    EXPECT_EQ(check.warning, row.warning);
  }
}

// A recipe that owns requesters for the tests; it is never stepped.
class OwnerRecipe : public TRecipe {
 public:
  OwnerRecipe() : TRecipe(nullptr, 2) {}
  void Save() override {}
};

class SharedRequesters : public db::testing::OpenDatabaseTest {
 protected:
  SharedRequesters() { ui::guiTestApplication(); }
  OwnerRecipe recipe;
};

TEST_F(SharedRequesters, OutputTimesStartFromTheDefaultsAndNeedOneTime) {
  auto* times = new TReqOutputTimes(&recipe);
  EXPECT_EQ(times->TypeName, QStringLiteral("Output times"));
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(times->Times), (TDoubleArray{1, 5, 10, 20, 50, 100}));
  auto* form = times->form();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Output times"));
  EXPECT_EQ(form->MaxNuminList, 65);
  EXPECT_EQ(form->lstDistances->count(), 6);
  EXPECT_EQ(form->lstDistances->item(5)->text(), QStringLiteral("1.00E+2"));
  EXPECT_EQ(form->lblSelectedCount->text(), QStringLiteral("6 selected"));

  // The form edits its own copy; Process takes it over.
  form->txtAdd->setText(QStringLiteral("2.5"));
  form->cmdAddClick();
  EXPECT_TRUE(form->txtAdd->text().isEmpty());
  form->lstDistances->item(0)->setSelected(true);
  form->lstDistances->item(1)->setSelected(true);
  form->cmdRemoveClick();  // 1 and 2 go
  EXPECT_EQ(times->Times.Count(), 6);
  EXPECT_TRUE(times->Process());
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(times->Times), (TDoubleArray{5, 10, 20, 50, 100}));

  form->cmdClearClick();
  EXPECT_FALSE(times->Process());
  EXPECT_EQ(messages.texts(), QStringList{"At least 1 output time must be chosen."});
  EXPECT_EQ(messages.count(Kind::Information), 1);
  form->cmdUseDefaultsClick();
  EXPECT_EQ(form->TheList.Count(), 6);

  // A value that is not added goes without a word, and the edit is emptied for the next one.
  messages.clear();
  for (const char* typed : {"ten", "5"}) {
    form->txtAdd->setText(QString::fromLatin1(typed));
    form->cmdAddClick();
    EXPECT_TRUE(messages.texts().isEmpty()) << typed;
    EXPECT_TRUE(form->txtAdd->text().isEmpty()) << typed;
  }
  EXPECT_EQ(form->TheList.Count(), 6);

  // A value beyond the list's range: the error box and the edit keeps its text.
  messages.clear();
  form->txtAdd->setText(QStringLiteral("2e8"));
  form->cmdAddClick();
  EXPECT_EQ(messages.texts(), QStringList{"Value too big."});
  EXPECT_EQ(form->txtAdd->text(), QStringLiteral("2e8"));
}

TEST_F(SharedRequesters, OutputTimesFromAStoredRun) {
  auto* times = new TReqOutputTimes(&recipe);
  const int run = makeRun("stored times", 3);
  ASSERT_TRUE(db::StoreOutputTimes({30, 3}, run));
  times->LoadFromDB(run);
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(times->Times), (TDoubleArray{3, 30}));

  // A run without times: the times stay and the user is told.
  times->LoadFromDB(makeRun("no times", 3));
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(times->Times), (TDoubleArray{3, 30}));
  EXPECT_EQ(messages.count(Kind::Warning), 1);
}

TEST_F(SharedRequesters, OutputTimesFromXml) {
  auto* times = new TReqOutputTimes(&recipe);
  std::string error;
  auto document = xml::XmlDocument::loadText(
      "<run><moduledata><outputtimes><years>50</years><years>2</years><years>50</years></outputtimes>"
      "</moduledata></run>",
      error);
  ASSERT_TRUE(document) << error;
  times->LoadFromXML(*document);
  EXPECT_EQ(TDefaultOrderedList::GetValuesInArray(times->Times), (TDoubleArray{2, 50}));

  // The output-time rule refuses what the form refuses, with its reason.
  const struct {
    const char* time;
    const char* reason;
  } refused[] = {{"0", "The output time 0 y is below 1 year."},
                 {"-1", "The output time -1 y is below 1 year."},
                 {"1e300", "The output time 1E300 y is above 1E+08 years."},
                 {"2.5", "The output time 2.5 y is not a whole number of years."}};
  for (const auto& row : refused) {
    SCOPED_TRACE(row.time);
    auto document = xml::XmlDocument::loadText(std::string("<run><moduledata><outputtimes><years>") +
                                                   row.time + "</years></outputtimes></moduledata></run>",
                                               error);
    ASSERT_TRUE(document) << error;
    try {
      times->LoadFromXML(*document);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), row.reason);
    }
  }

  // The form's limit of 64 times holds for a file too.
  std::string many = "<run><moduledata><outputtimes>";
  for (int t = 1; t <= 65; ++t) many += "<years>" + std::to_string(t) + "</years>";
  many += "</outputtimes></moduledata></run>";
  auto tooMany = xml::XmlDocument::loadText(many, error);
  try {
    times->LoadFromXML(*tooMany);
    FAIL() << "65 times were accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Reached list limit.");
  }
  EXPECT_EQ(times->Times.Count(), 64);
}

TEST_F(SharedRequesters, YearsOfDischargeFormAndRequester) {
  auto* years = new TReqYearsOfDischarge(&recipe);
  EXPECT_EQ(years->TypeName, QStringLiteral("Enter years of discharge"));
  EXPECT_EQ(years->YearsDisch, 1);
  auto* form = years->form();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Years of Discharge history"));

  form->txtYears->setText(QStringLiteral("12"));
  form->show();
  EXPECT_EQ(form->previousNumber, 12);
  form->txtYears->setText(QStringLiteral("150"));
  form->btnOKClick();
  EXPECT_EQ(form->txtYears->text(), QStringLiteral("100"));
  EXPECT_TRUE(form->isVisible());  // refused: the form stays open
  EXPECT_EQ(messages.texts(), QStringList{"Maximum of 100 years."});
  form->btnCancelClick();
  EXPECT_EQ(form->txtYears->text(), QStringLiteral("12"));

  // Letters are refused with one line and the form stays open with the years it held: a Step Through
  // pass does not go on to the run.
  messages.clear();
  form->show();
  form->txtYears->setText(QStringLiteral("abc"));
  form->btnOKClick();
  EXPECT_EQ(form->txtYears->text(), QStringLiteral("12"));
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(years->Done);
  EXPECT_EQ(messages.texts(),
            QStringList{"\"abc\" is not a number: Years of Discharge takes a whole number from 1 to 100."});
  EXPECT_TRUE(years->Process());
  EXPECT_EQ(years->YearsDisch, 12);
  form->btnCancelClick();

  const int variable = makeRun("variable food chain", 33);
  exec("update agrimo_amt set years_discharge = 25 where amt_id = " + std::to_string(variable));
  years->LoadFromDB(variable);
  EXPECT_EQ(years->YearsDisch, 25);
  messages.clear();
  years->LoadFromDB(makeRun("variable without years", 33));
  EXPECT_EQ(years->YearsDisch, 1);
  EXPECT_EQ(messages.count(Kind::Warning), 1);

  std::string error;
  auto document =
      xml::XmlDocument::loadText("<run><moduledata><yearsdisch> 14 </yearsdisch></moduledata></run>", error);
  years->LoadFromXML(*document);
  EXPECT_EQ(years->YearsDisch, 14);
  auto absent = xml::XmlDocument::loadText("<run><moduledata/></run>", error);
  years->LoadFromXML(*absent);
  EXPECT_EQ(years->YearsDisch, 1);
  // What the form would turn into 1 or 100 years is refused from a file, and the years stay as they were.
  for (const char* text : {"2.5", "NaN", "2147483648", "0", "-3", "101", ""}) {
    SCOPED_TRACE(text);
    auto document = xml::XmlDocument::loadText(
        std::string("<run><moduledata><yearsdisch>") + text + "</yearsdisch></moduledata></run>", error);
    ASSERT_TRUE(document) << error;
    years->YearsDisch = 7;
    EXPECT_THROW(years->LoadFromXML(*document), std::runtime_error);
    EXPECT_EQ(years->YearsDisch, 7);
  }
}

}  // namespace
}  // namespace velta
