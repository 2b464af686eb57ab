// The element-dependent parameters form: ranges by owner, display of missing values, Enter moving
// through editable rows, reloading defaults and the layout rules.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <functional>

#include "cell_typing.h"
#include "element_dep_params_form.h"
#include "element_parameters.h"
#include "grid_controls.h"
#include "grid_utilities.h"
#include "gui_test_application.h"
#include "recording_user_messages.h"

namespace velta {
namespace {

// Each row commits text to a value of 7; refused or unreadable text leaves the 7, and only a
// number outside the range gets a warning. A food chain's lower bound is 1E-30, while the other
// owners shown start at 0.
TEST(ElementParameters, RangeDependsOnTheOwner) {
  struct Row {
    const char* name;
    ElementParamsOwner owner;
    const char* text;
    bool stored;
    double value;
    const char* warning;
  } rows[] = {
      {"food chain refuses 0", ElementParamsOwner::FoodChain, "0", false, 7.0,
       "Parameter value must be between 1E-30 and 1.0E+30"},
      {"river takes 0", ElementParamsOwner::RiverScreening, "0", true, 0.0, ""},
      {"food chain lower bound", ElementParamsOwner::FoodChain, "1e-30", true, 1e-30, ""},
      {"upper bound", ElementParamsOwner::Other, "1e30", true, 1e30, ""},
      {"above", ElementParamsOwner::Other, "2e30", false, 7.0,
       "Parameter value must be between 0 and 1.0E+30"},
      {"negative", ElementParamsOwner::MarineCompartment, "-1", false, 7.0,
       "Parameter value must be between 0 and 1.0E+30"},
      {"no number: the value stays, without a word", ElementParamsOwner::Other, "abc", false, 7.0, ""},
      {"nothing typed", ElementParamsOwner::FoodChain, "", false, 7.0, ""},
      {"shown, not typed over", ElementParamsOwner::Other, "7.00E+0", false, 7.0, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Reset for each row, so that each expected value is judged from 7 alone.
    double value = 7.0;
    const auto outcome = CommitParameterText(row.text, row.owner, value);
    EXPECT_EQ(outcome.stored, row.stored);
    EXPECT_EQ(value, row.value);
    EXPECT_EQ(outcome.warning, row.warning);
  }
  // A negative value marks a missing one: blank when the second argument is false and a dash when
  // it is true, matching the editable and read-only cells in the grid test.
  EXPECT_EQ(ParameterText(2, false), "2.00E+0");
  EXPECT_EQ(ParameterText(-1, false), "");
  EXPECT_EQ(ParameterText(-1, true), "-");
  EXPECT_EQ(ParameterColumnWidth(ElementParamsOwner::MarineCompartment, "Kd"), 80);
  EXPECT_EQ(ParameterColumnWidth(ElementParamsOwner::FoodChain, "Grass"), 130);
  EXPECT_EQ(ParameterColumnWidth(ElementParamsOwner::Other, "Crustaceans CF"), 110);
}

// A GridCell is {column, row} with parameter columns 2 and 3 here; rows are numbered from 1, so
// readOnly[1] is row 2. Enter goes along a row, then to the next editable row, and wraps from the
// last row to the first.
TEST(ElementParameters, EnterMovesThroughEditableRows) {
  const TBoolArray readOnly{false, true, false};  // rows 1..3, row 2 read-only
  EXPECT_EQ(NextParameterCell({2, 1}, 2, readOnly), (GridCell{3, 1}));
  EXPECT_EQ(NextParameterCell({3, 1}, 2, readOnly), (GridCell{2, 3}));  // row 2 skipped
  EXPECT_EQ(NextParameterCell({3, 3}, 2, readOnly), (GridCell{2, 1}));  // from the last row: the first
  // The only row is read-only, so no cell can take Enter and nothing is returned.
  EXPECT_FALSE(NextParameterCell({2, 1}, 1, TBoolArray{true}).has_value());
}

class ElementDepParamsForm : public ::testing::Test {
 protected:
  // GridValues is indexed [heading][element], so {0.1, -1, 0.3} holds Grass for the three
  // elements; -1 marks a missing value. The defaults are copies, which ReloadRowDefaults brings
  // back.
  ElementDepParamsForm() {
    form.Elements = {"Caesium (Cs)", "Iodine (I)", "Strontium (Sr)"};
    form.ReadOnlyElement = {false, true, false};
    form.Isotopes = {{"Cs-134", "Cs-137"}, {"I-131"}, {"Sr-90"}};
    form.Headings = {"Grass", "Cereals"};
    form.GridValues = {{0.1, -1, 0.3}, {1.0, 2.0, -1}};
    form.DefaultValues = form.GridValues;
    form.Mobility = {2, 1, 0};
    form.DefaultMobility = form.Mobility;
  }
  // Members initialise in declaration order, so this member must come before form.
  QApplication& application = ui::guiTestApplication();  // before any widget
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages scoped{messages};
  TfrmElementDepParams form{nullptr};
};

TEST_F(ElementDepParamsForm, GridShowsValuesAndControls) {
  form.FormShow();
  auto& grid = *form.sgdConcRatios;
  EXPECT_EQ(grid.rowCount(), 4);
  // Two leading columns (0 is the element, 1 a grid button), Grass and Cereals at 2 and 3,
  // mobility at 4 and the reload button at 5.
  EXPECT_EQ(grid.columnCount(), 2 + 1 + 3);
  EXPECT_EQ(cellText(grid, 0, 2), QStringLiteral("Grass"));
  EXPECT_EQ(cellText(grid, 0, 4), QStringLiteral("Element mobility"));
  EXPECT_EQ(cellText(grid, 1, 2), QStringLiteral("1.00E-1"));
  EXPECT_EQ(cellText(grid, 2, 2), QStringLiteral("-"));  // read-only and missing
  EXPECT_EQ(cellText(grid, 3, 3), QStringLiteral(""));   // editable and missing
  EXPECT_EQ(form.ComboBoxCount, 1);
  EXPECT_NE(dynamic_cast<TGridButton*>(gridControl(grid, 1, 1)), nullptr);
  ASSERT_NE(dynamic_cast<QPushButton*>(gridControl(grid, 2, 5)),
            nullptr);  // read-only with mobility still reloads
  EXPECT_FALSE(dynamic_cast<QPushButton*>(gridControl(grid, 2, 5))->icon().isNull());
  EXPECT_FALSE(form.lblNoNuclides->isVisible());

  // SelectCell takes (column, row), unlike cellText's (row, column): (3, 1) is Cereals of Caesium.
  EXPECT_FALSE(form.sgdConcRatiosSelectCell(2, 2));  // read-only row
  EXPECT_FALSE(form.sgdConcRatiosSelectCell(0, 1));  // element column
  EXPECT_TRUE(form.sgdConcRatiosSelectCell(3, 1));

  // Row 1 is Caesium, whose two isotopes fill the side list.
  form.ShowIsotopes(1);
  EXPECT_EQ(form.sgdIsotopes->rowCount(), 2);
  EXPECT_EQ(form.sgdIsotopes->width(), 70);
  form.HideIsotopes();
  EXPECT_TRUE(form.sgdIsotopes->isHidden());
}

TEST_F(ElementDepParamsForm, TypedValuesAreCheckedAndReloadRestoresDefaults) {
  form.OwnerKind = ElementParamsOwner::FoodChain;
  form.FormShow();
  auto& grid = *form.sgdConcRatios;
  ASSERT_TRUE(form.sgdConcRatiosSelectCell(2, 1));
  setCellText(grid, 1, 2, QStringLiteral("2"));
  // KeyPress stands for Enter: it commits the typed 2, shows it in the grid's format and moves to
  // Cereals in column 3.
  form.sgdConcRatiosKeyPress();
  EXPECT_EQ(cellText(grid, 1, 2), QStringLiteral("2.00E+0"));
  EXPECT_EQ(form.GridValues[0][0], 2.0);
  EXPECT_EQ(form.PreviousCol, 3);  // Enter moved on

  // Unreadable text brings back the value from before, 1.0, without a message; 0 below is a number
  // but lies outside the food chain's range, so it gets the warning.
  setCellText(grid, 1, 3, QStringLiteral("abc"));
  form.sgdConcRatiosExit();
  EXPECT_EQ(cellText(grid, 1, 3), QStringLiteral("1.00E+0"));  // the previous value again, without a word
  EXPECT_EQ(form.GridValues[1][0], 1.0);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();

  setCellText(grid, 1, 3, QStringLiteral("0"));
  form.sgdConcRatiosExit();
  EXPECT_EQ(form.GridValues[1][0], 1.0);
  EXPECT_EQ(messages.texts(), QStringList{"Parameter value must be between 1E-30 and 1.0E+30"});

  form.sgdConcRatiosKeyPress();  // from the last parameter of row 1 to row 3 (row 2 is read-only)
  EXPECT_EQ(form.PreviousRow, 3);
  EXPECT_EQ(form.PreviousCol, 2);

  auto* combo = dynamic_cast<QComboBox*>(gridControl(grid, 1, 4));
  ASSERT_NE(combo, nullptr);
  // Choosing index 0 writes straight into Mobility; ReloadRowDefaults(1) then restores both the
  // row's values and its mobility from the defaults.
  combo->setCurrentIndex(0);
  EXPECT_EQ(form.Mobility[0], 0);
  form.ReloadRowDefaults(1);
  EXPECT_EQ(form.GridValues[0][0], 0.1);
  EXPECT_EQ(form.Mobility[0], 2);
  EXPECT_EQ(combo->currentIndex(), 2);
  EXPECT_EQ(cellText(grid, 1, 2), QStringLiteral("1.00E-1"));
}

// Typed in the cell's editor and ended with Enter, a value is kept as with Tab, and Enter moves on.
TEST_F(ElementDepParamsForm, EnterInTheCellEditorCommitsTheTypedValue) {
  form.show();
  auto& grid = *form.sgdConcRatios;
  // Qt's own messages are logged so the test can check that none mentions commitData once the
  // editor closes.
  velta::testing::QtMessageLog log;
  ASSERT_TRUE(velta::testing::TypeIntoCell(grid, 1, 2, QStringLiteral("5E-2"), Qt::Key_Return));
  // Exact comparison holds because "5E-2" parses to the same double as the literal 0.05.
  EXPECT_EQ(form.GridValues[0][0], 0.05);
  EXPECT_EQ(cellText(grid, 1, 2), QStringLiteral("5.00E-2"));
  EXPECT_EQ(form.PreviousCol, 3);  // moved on
  ASSERT_TRUE(velta::testing::TypeIntoCell(grid, 1, 3, QStringLiteral("7"), Qt::Key_Tab));
  EXPECT_EQ(form.GridValues[1][0], 7.0);
  EXPECT_TRUE(log.texts().filter("commitData").isEmpty()) << log.texts().join(" | ").toStdString();
  EXPECT_TRUE(messages.texts().isEmpty());
  form.hide();
}

// Reopening the form after OK rebuilds its rows under the cell that was selected: nothing was typed,
// so nothing is refused and the values stay as stored; a value typed after reopening is kept.
TEST_F(ElementDepParamsForm, ReopeningAfterOkWarnsOfNothing) {
  form.OwnerKind = ElementParamsOwner::FoodChain;
  struct Case {
    const char* name;
    std::function<void(QTableWidget&)> lastAction;
  } const cases[] = {
      {"a cell selected", [](QTableWidget& grid) { grid.setCurrentCell(3, 3); }},
      {"a cell selected then another",
       [](QTableWidget& grid) {
         grid.setCurrentCell(1, 2);
         grid.setCurrentCell(3, 2);
       }},
      {"a value typed and Enter",
       [](QTableWidget& grid) {
         EXPECT_TRUE(velta::testing::TypeIntoCell(grid, 3, 3, QStringLiteral("4"), Qt::Key_Return));
       }},
      {"an editor opened, nothing typed",
       [](QTableWidget& grid) {
         grid.setCurrentCell(1, 3);
         grid.editItem(grid.item(1, 3));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same values. Strontium's Cereals is 4.0, so the check on row 3
    // holds whether or not the case typed 4 there.
    form.GridValues = {{0.1, -1, 0.3}, {1.0, 2.0, 4.0}};
    form.show();
    QApplication::processEvents();
    auto& grid = *form.sgdConcRatios;
    c.lastAction(grid);
    QApplication::processEvents();
    // Taken after the case's last action, so a value it typed counts as stored.
    const auto stored = form.GridValues;
    form.btnOKClick();
    ASSERT_FALSE(form.isVisible());
    // Reopened twice, so that a second rebuild under the same selection is checked as well.
    for (int reopened = 0; reopened < 2; ++reopened) {
      form.show();
      QApplication::processEvents();
      EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
      EXPECT_EQ(form.GridValues, stored);
      EXPECT_EQ(cellText(grid, 3, 3), QStringLiteral("4.00E+0"));
      form.hide();
    }
    form.show();
    // Typing must still commit after the reopenings; messages is cleared afterwards so that each
    // case starts with none.
    ASSERT_TRUE(velta::testing::TypeIntoCell(grid, 1, 3, QStringLiteral("6"), Qt::Key_Tab));
    EXPECT_EQ(form.GridValues[1][0], 6.0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(" | ").toStdString();
    form.hide();
    messages.clear();
  }
}

// The grid takes what the window gains or loses when the user resizes it.
TEST_F(ElementDepParamsForm, GridGrowsAndShrinksWithTheWindow) {
  form.show();
  QApplication::processEvents();
  const QSize window = form.size(), grid = form.sgdConcRatios->size();
  // The grid and its panel must take exactly the 200 by 150 that the window gains, and return to
  // their first size when it shrinks back.
  form.resize(window + QSize(200, 150));
  QApplication::processEvents();
  EXPECT_EQ(form.sgdConcRatios->size(), grid + QSize(200, 150));
  EXPECT_EQ(form.pnlMain->size(), grid + QSize(200, 150));
  form.resize(window);
  QApplication::processEvents();
  EXPECT_EQ(form.sgdConcRatios->size(), grid);
  form.hide();
}

TEST_F(ElementDepParamsForm, AnEditableElementWithoutAValueIsRefused) {
  form.show();
  // Strontium's Cereals is -1 and its row is editable, so OK names that cell and keeps the form
  // open.
  form.btnOKClick();
  EXPECT_EQ(messages.texts(), QStringList{"No value of Cereals for Strontium (Sr): please enter one."});
  EXPECT_TRUE(form.isVisible());
  // Iodine is read-only: its missing grass value is the owner's business.
  form.GridValues[1][2] = 0.5;
  messages.clear();
  form.btnOKClick();
  EXPECT_TRUE(messages.texts().isEmpty());
  EXPECT_FALSE(form.isVisible());
}

TEST_F(ElementDepParamsForm, RiverScreeningHidesKPrime) {
  form.OwnerKind = ElementParamsOwner::RiverScreening;
  form.Headings = {"Kd (m3/t)", "K prime (1/m)"};
  form.Mobility.clear();
  form.FormShow();
  // For river screening the K prime column (3) is hidden, and its values become 1.0 for all three
  // elements in place of the fixture's 1.0, 2.0 and -1.
  EXPECT_TRUE(form.sgdConcRatios->isColumnHidden(3));
  EXPECT_EQ(form.GridValues[1], (TDoubleArray{1.0, 1.0, 1.0}));
  // Without mobility there are two leading columns, the two headings and the reload column.
  EXPECT_EQ(form.sgdConcRatios->columnCount(), 2 + 2 + 1);
  EXPECT_EQ(gridControl(*form.sgdConcRatios, 2, 4), nullptr);  // read-only without mobility: no reload
}

TEST_F(ElementDepParamsForm, NothingChosen) {
  form.Elements.clear();
  form.show();
  // With no elements the grid panel is hidden behind lblNoNuclides; with an element but no
  // headings, lblNoModels shows instead.
  EXPECT_TRUE(form.lblNoNuclides->isVisible());
  EXPECT_FALSE(form.pnlMain->isVisible());
  form.Elements = {"Caesium (Cs)"};
  form.Headings.clear();
  form.Mobility.clear();
  form.FormShow();
  EXPECT_TRUE(form.lblNoModels->isVisible());
  EXPECT_FALSE(form.lblNoNuclides->isVisible());
  form.close();
}

TEST_F(ElementDepParamsForm, TwentyElementsScroll) {
  form.Elements.assign(20, "Caesium (Cs)");
  // Cleared on purpose: FormShow must give it one entry for each element.
  form.ReadOnlyElement.clear();
  form.Isotopes.assign(20, {"Cs-137"});
  form.Headings = {"Grass"};
  form.GridValues = {TDoubleArray(20, 0.5)};
  form.DefaultValues = form.GridValues;
  form.Mobility.clear();
  form.FormShow();
  EXPECT_EQ(form.ReadOnlyElement.size(), 20u);
  // The panel shows rows 0 to 14, the heading row among them, plus 25 pixels, and the other rows
  // scroll.
  int fifteen = 0;
  for (int r = 0; r < 15; ++r) fifteen += form.sgdConcRatios->rowHeight(r);
  EXPECT_EQ(form.pnlMain->height(), fifteen + 25);
}

// A long explanation (the marine model's Kd advice for the Irish Sea) wraps at the form's width and
// stands wholly above the grid; a short one keeps a single line.
TEST_F(ElementDepParamsForm, LongExplanationWrapsAboveTheGrid) {
  form.Headings = {"Deep KD", "Coastal KD"};
  form.GridValues = {{1.0, 2.0, 3.0}, {1.0, 2.0, 3.0}};
  form.DefaultValues = form.GridValues;
  form.Mobility.clear();
  form.SetFormLabel(QStringLiteral("Enter one value per element."));
  form.FormShow();
  // The one-line height is the yardstick: the long text must take more than twice it.
  const int oneLine = form.lblHeading->height();
  EXPECT_LT(form.lblHeading->geometry().bottom(), form.pnlMain->geometry().top());

  const QString advice = QStringLiteral(
      "For discharges into the region of the Irish Sea the following default values are recommended for the "
      "coastal Kd (Bq/t per Bq/m3): Cobalt 2.5E+3, Ruthenium 7.1E+2, Caesium 2.3E+2 and Americium 1.0E+5. "
      "This "
      "applies to all Irish Sea compartments including Cumbrian Waters and Liverpool & Morecambe Bays.");
  form.SetFormLabel(advice);
  form.FormShow();
  EXPECT_GT(form.lblHeading->height(), 2 * oneLine);
  // At least the height the label needs at its width, so that no wrapped line is cut off.
  EXPECT_GE(form.lblHeading->height(), form.lblHeading->heightForWidth(form.lblHeading->width()));
  EXPECT_LT(form.lblHeading->geometry().bottom(), form.pnlMain->geometry().top());
  EXPECT_LE(form.lblHeading->geometry().right(), form.width());
  EXPECT_LE(form.pnlMain->geometry().bottom(), form.height());
}

}  // namespace
}  // namespace velta
