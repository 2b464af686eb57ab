// "Discharge Information" of the deposition-model runs (deposited gamma and resuspension): the chosen
// nuclides with their chain members, the deposition rate and, for the variable runs, the assessment type.
// The grid's columns follow the run family of the form's nuclides; the decisions are plain methods.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <string>
#include <vector>

#include "nuclide_handler.h"
#include "recipe.h"
#include "req_nuclides_template.h"

namespace velta::xml {
class XmlDocument;
}

namespace velta::models {

inline constexpr int MAX_DEPOSITION_NUCLIDES = 150;

// Run types served by the form.
inline constexpr int AEROL_RUN_TYPE = 4;
inline constexpr int TERRAD_RUN_TYPE = 5;
inline constexpr int TERRAD_FROM_FILE_RUN_TYPE = 7;
inline constexpr int VAR_AEROL_RUN_TYPE = 34;
inline constexpr int VAR_TERRAD_RUN_TYPE = 35;

bool IsAerolFamily(int runType);

// The message that refuses a choice of nuclides; empty when it is acceptable.
QString NuclideChoiceProblem(const TNuclideHandler& nuclides);

class TfrmTerradNuclides : public TfrmReqNuclidesTemplate {
 public:
  TfrmTerradNuclides(TRequester* AOwner, int AmtTypeID);

  int SgdColCount = 5;
  std::string ShowDepositWarning;
  TNuclideHandler NucData;
  QLabel* lblDeposition;
  QLineEdit* txtDeposition;
  std::vector<QToolButton*> warningButtons;  // one per row with members that do not deposit

  void FillSelectedGrid();
  void FillAvailableList();
  void ShowSelectionSummary();
  static QString SummaryText(int count);
  // The hint of a row's warning button; empty when every member deposits.
  static std::string DepositWarning(const std::vector<std::string>& notDepositing);
  // The hint of a grid column (empty where the column has none); the slow daughter is the resuspension
  // runs' only.
  static QString ColumnHint(int ACol, bool Aerol);
  void btnAddSelectedClick() override;
  void btnRemoveAllClick();
  // A click released over the "Remove" column of a data row removes that nuclide.
  void sgdNuclidesSelectedMouseUp(int ACol, int ARow);
  // A typed deposition rate, on every leave of the box and on Enter in it: 1E-30 <= v < 1E+30 is taken,
  // any other number warned about; the box then shows the held rate. True when the rate typed is taken.
  bool txtDepositionExit();
  void tabAvailableNuclidesChange();

 protected:
  // The last column of a data row while nuclides are chosen.
  bool IsRemoveCell(int ACol, int ARow) const override;
  void showEvent(QShowEvent* event) override;
};

// The nuclide requester of the deposition-model runs: the chosen nuclides with the deposition rate and,
// for a variable run (told by the recipe's type name), the assessment type.
class TReqDepositionNuclides : public TRequester {
 public:
  // individualWhenAbsent: the assessment type of an input file that gives none.
  TReqDepositionNuclides(TRecipe* AOwner, const char* variableTypeName, bool individualWhenAbsent);
  TNuclideHandler NucData;
  bool IsIndividual;
  void Activate() override;
  bool Process() override;
  // The deposition rate (a text that is no number is warned about and gives 1), the nuclides (an unknown
  // name is a load error naming it) and the assessment type.
  void LoadFromXML(const xml::XmlDocument& XMLdoc);
  TfrmTerradNuclides* form() const { return static_cast<TfrmTerradNuclides*>(Form); }
  bool variable() const;

 private:
  const char* variableTypeName_;
  bool individualWhenAbsent_;
};

}  // namespace velta::models
