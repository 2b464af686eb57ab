// "Discharge Information" of the food-chain run: the discharged nuclides with their deposited and slow
// daughters and the warnings of each row, the initial continuous deposition rate (fixed run) or the
// assessment type (variable run). The form works on run data of its own; the decisions are plain
// methods that tests call.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <vector>

#include "agrimo_data.h"
#include "req_nuclides_template.h"

namespace velta::models {

class TfrmAgrimoNuclides : public TfrmReqNuclidesTemplate {
 public:
  explicit TfrmAgrimoNuclides(TRequester* AOwner);
  TAgrimoData Data{AGRIMO_RUN_TYPE};
  QLabel* lblDeposition;
  QLineEdit* txtDeposition;
  std::vector<QToolButton*> warningButtons;  // one per row with a warning, held in column 4

  // "Variable Agrimo model": the assessment type shows and the deposition is not edited.
  void SetType(const QString& AssessmentType);
  void RefreshAvailableNuclides();
  void RefreshSelectedGrid();
  void RemoveNuclideRow(int Row);
  void btnAddSelectedClick() override;
  void btnRemoveAllClick();
  // Released over "Remove" of a data row in the cell where the mouse was pressed.
  void sgdNuclidesSelectedMouseUp(int ACol, int ARow);
  // On every leave of the box and on Enter in it: a rate strictly between 1E-30 and 1E+30 is taken; any
  // other number warned about. True when the rate typed is taken.
  bool txtDepositionExit();
  static QString SummaryText(int count);

 protected:
  // "Remove" of a data row while nuclides are chosen.
  bool IsRemoveCell(int ACol, int ARow) const override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace velta::models
