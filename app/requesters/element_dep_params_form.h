// TfrmElementDepParams: one grid form for every per-element parameter (concentration ratios,
// distribution coefficients, concentration factors) with an optional mobility class. The owning
// requester fills the arrays before showing it and reads them back in its Process; the form edits
// them in place and checks each value as it is entered.
#pragma once

#include <QLabel>
#include <QTableWidget>
#include <QWidget>
#include <string>

#include "element_parameters.h"
#include "req_template.h"
#include "velta_types.h"

namespace velta {

class TfrmElementDepParams : public TfrmReqTemplate {
 public:
  explicit TfrmElementDepParams(TRequester* AOwner, QWidget* parent = nullptr);

  // Set by the owning requester: the food-chain model takes values from 1e-30, river screening hides
  // its "K prime (1/m)" column (every value 1.0), the marine compartment model has narrower columns.
  ElementParamsOwner OwnerKind = ElementParamsOwner::Other;

  int PreviousCol = 0;
  int PreviousRow = 0;
  int ComboBoxCount = 0;  // 1 when the mobility column is shown
  TStringArray Elements;
  TBoolArray ReadOnlyElement;
  TTwoDimStringArray Isotopes;       // per element: its chosen nuclides
  TTwoDimDoubleArray GridValues;     // [parameter][element]; -1 no value
  TTwoDimDoubleArray DefaultValues;  // the same shape
  TStringArray Headings;
  TIntArray Mobility;  // 0 "Immobile", 1 "Semi-mobile", 2 "Mobile"; empty: no mobility column
  TIntArray DefaultMobility;

  QLabel* lblHeading;
  QLabel* lblNoModels;
  QLabel* lblNoNuclides;
  QWidget* pnlMain;
  QTableWidget* sgdConcRatios;
  QTableWidget* sgdIsotopes;  // the pop-up list of an element's nuclides

  void SetFormLabel(const QString& Caption) { lblHeading->setText(Caption); }
  // Commits the cell being edited; an editable element without a value is refused with a message
  // naming it and the form stays open; otherwise the template's OK.
  void btnOKClick() override;
  // Builds the grid from the arrays (done on every show).
  void FormShow();
  // Commits the remembered cell (if any), then remembers (Col, Row) when it is a parameter cell of an
  // editable row; gives whether that cell may be selected.
  bool sgdConcRatiosSelectCell(int Col, int Row);
  // Commits the remembered cell.
  void sgdConcRatiosExit();
  // Enter in a parameter cell: commit it and move to the next parameter cell.
  void sgdConcRatiosKeyPress();
  // The typed text of a parameter cell checked, stored and the cell rewritten from the stored value.
  void CommitCell(int Col, int Row);
  void ReloadRowDefaults(int Row);
  void ShowIsotopes(int Row);
  void HideIsotopes();
  // Index of a parameter column in Headings, -1 for the other columns.
  int ParameterIndex(int Col) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool editableRow(int Row) const;
  void writeCell(int Col, int Row);
  bool building_ = false;
  // The window and grid sizes the grid was laid out for: the grid grows and shrinks with the window.
  QSize laidOutWindow_, laidOutGrid_;
};

}  // namespace velta
