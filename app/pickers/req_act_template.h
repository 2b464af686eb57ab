// TfrmReqActTemplate: the base form of the requester forms that choose the stored model runs a dose
// assessment takes its results from. Lists the candidate runs (filtered by model and radionuclides),
// moves one run at a time between the available and the chosen grid, and offers the chosen run's
// output times as a check list whose checks Cancel returns to their state at the last OK. Follows the
// requester form protocol (OK, Cancel, Back).
//
// The run grids keep their headings in row 0 (set by the derived forms); columns: 0 identifier, 1 name,
// 2 site name, 3 model type, 4 description, 5 date last changed.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "requester_form.h"
#include "velta_types.h"

namespace velta {

class TRequester;

// The supporting runs of an assessment type: (type, project, model combo text, nuclides) -> runs.
using SupportingRunsSource = std::function<TModelSummaries(
    int typeId, int projectId, const std::string& model, const TStringArray& nuclides)>;

class TfrmReqActTemplate : public QWidget, public TRequesterForm {
 public:
  static constexpr int DESIGN_SCREEN_WIDTH = 929;  // [pixel] narrower screens scale the grids

  explicit TfrmReqActTemplate(TRequester* AOwner, QWidget* parent = nullptr);

  int AMTTypeID = 0;
  bool MultiSelect = false;
  TIntArray ID{0};  // identifier of the run in each row of the available grid; 0 for the heading row
  TIntArray SelectedID;
  TBoolArray oldTimes;  // the checks of the output times at the last OK

  QLabel* lblModel;
  QComboBox* cbxModel;
  QGroupBox* grpRadionuclides;
  QLabel* lblAvailable;
  QListWidget* lbxAvailable;
  QLabel* lblSelectedNuclides;
  QListWidget* lbxSelected;
  QTabWidget* tabModelTypes;
  QLabel* lblActConc;
  QTableWidget* sgdActConc;
  QLabel* lblSelected;
  QTableWidget* sgdSelected;
  QLabel* lblTimes;
  QListWidget* clbxTimes;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QToolBar* ToolBar1;
  QToolButton* tbtnBack;
  QToolButton* tbtnRefresh;
  QToolButton* tbtnSelect;
  QToolButton* tbtnDelete;

  // The source of candidate runs: the database facade unless a test sets another.
  SupportingRunsSource supportingRuns;

  virtual void InitialState(int EnvID);
  // Derived forms with their own grids replace the refresh, the choosing and giving back of runs and the
  // moving of nuclides; the buttons, double clicks and drops call whichever is in place.
  virtual void tbtnRefreshClick();
  virtual void tbtnSelectClick();
  virtual void tbtnDeleteClick();
  void AddTimes(const TIntArray& MyTimes);
  void btnOKClick() override;
  void btnCancelClick() override;
  void tbtnBackClick();
  virtual void lbxAvailableDblClick();
  virtual void lbxSelectedDblClick();
  // Enter in the check list: toggles the current item, the first one when none is current.
  void toggleCurrentTime();
  // A drag from one list or grid dropped onto its partner: nuclides move across, a run dropped on the
  // chosen grid is chosen, one dropped on the available grid is given back. False for other pairs.
  bool dropOnto(QWidget* target, QObject* source);
  // Layout for a screen of the given width (FormShow uses the real one).
  void fitToScreen(int screenWidth);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStringList rowCells(const QTableWidget& grid, int row) const;
  void insertRow(QTableWidget& grid, int before, const QStringList& cells);
  void appendAvailable(const QStringList& cells);
  void moveNuclides(QListWidget& from, QListWidget& to);
  bool fitted_ = false;  // the grids are scaled once, at the first showing
};

// The run grids' date column: day/month/year of a date-time.
QString runDateText(TDateTime date);

}  // namespace velta
