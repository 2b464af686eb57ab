// The results viewer: the results of one stored run on the tabs "View Table", "View Chart" (dose
// assessments) and "with MET" (plume runs), with the selectors the run type needs, table and chart
// exports and printouts. It reads through ViewerData and writes nothing to the database.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "atmos_collect_results.h"
#include "export_files.h"
#include "results_grid.h"
#include "results_table_builders.h"
#include "viewer_data.h"

class QComboBox;
class QChartView;
class QChart;
class QPieSeries;
class QToolButton;

namespace velta::viewers {

class ColumnSizing;
class FrozenFirstColumn;

class TfrmResultsViewer : public QWidget {
 public:
  TfrmResultsViewer(int AssessmentID, std::shared_ptr<ViewerData> data, QWidget* owner = nullptr);
  ~TfrmResultsViewer() override;

  int giAssessmentID;
  int giAssessmentTypeID = 0;
  // The band or region selection of a collective atmospheric assessment (types 12 and 42), kept for as
  // long as the viewer shows the run; nullptr for other types.
  std::unique_ptr<TAtmosCollectResults> AtmosCollect;
  // Called once when the window closes, so that its owner can release it.
  std::function<void(QWidget*)> onClosed;

  // The show steps; False when the viewer cannot show the run (it then closes itself). A stored result
  // text that cannot be read is answered with a message that the run's results are damaged.
  bool FormShow();
  // Rebuilds the table for the current selectors.
  void SwitchOutput();
  // Refresh of the active tab after a selector or tab change.
  void pagResultsViewerChange();
  void cboTableConstraint1Select();
  void btnSaveTableCSVClick();
  void btnPrintTableClick();
  void btnSaveAllClick();
  // Chart tab.
  void speDrawChartClick(bool byNuclide);
  void btnSaveChartCSVClick();
  void btnSaveChartBMPClick();
  void btnPrintChartClick();
  // "with MET" tab.
  void cbxMetDataShow();
  void cbMetDataOnChange();
  void btnVirevMETCSVClick();
  void btnMETPrintClick();

  // The selections as the viewer reads them: a withdrawn selector gives an empty text.
  ResultsSelection currentSelection() const;
  QComboBox* selectorList(Selector s) const { return lists_[static_cast<int>(s)]; }
  QGroupBox* selectorGroup(Selector s) const { return groups_[static_cast<int>(s)]; }
  // The CSV lines of the table shown; none while no table is shown.
  TStringArray tableCsvLines() const;
  QString chartTitle() const;

  QGroupBox* gbxTopPane;
  QLabel *lblAssessmentName, *lblAssessmentDescription, *lblAssessmentSite, *lblLabelSite, *lblAssessmentType,
      *lblAssessmentDoseType, *lblAssessmentDateChanged, *lblVelta, *lblDatabase;
  QPushButton* btnCloseViewer;
  QTabWidget* pagResultsViewer;
  QWidget *tabViewTable, *tabViewChart, *tabViewMET;
  QLabel* lblTableTitle;  // the table's title, shown whole above it
  ResultsGrid* sgdResultsTable;
  QPushButton *btnSaveTableCSV, *btnPrintTable, *btnSaveAll;
  QToolButton *speDrawNuclideChart, *speDrawPathwayChart;
  QChartView* chtPieChart;
  QPieSeries* pieChartSeries;
  QPushButton *btnSaveChartBMP, *btnSaveChartCSV, *btnPrintChart;
  QComboBox* cbxMetData;
  QLabel* lblMetTitle;  // the met table's title and scheme lines, shown whole above it
  QTableWidget* sgdVirevMET;
  QPushButton *btnVirevMETCSV, *btnMETPrint;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  QWidget* buildChartTab();
  QWidget* buildMetTab();
  void ShowSelector(Selector s);
  void HideSelector(Selector s);
  void fillSelectors();
  // Puts a list's items in place and chooses the item it names.
  void fillList(Selector s, const SelectorContents& contents);
  // Refills the lists that follow another selector's choice and notes the collective choice; run
  // before every read.
  void refillSelectors();
  void showTable(std::shared_ptr<const ResultsTable> table);
  // The table of the current selection; a damaged stored text raises db::DamagedResultText.
  void showOutput();
  // The grid emptied but for one cell that says why.
  void showNoTable(const std::string& why = "No results for this selection");
  void FitResultsColumns(const QString& title);
  // Writes the table-CSV file of the given lines after the save dialog; True when written whole.
  bool saveTableLines(const TStringArray& lines);
  void showChartMessage(const QString& message);
  void setChartExportsEnabled(bool enabled);
  void showChartTitle();
  void closeLater();
  bool showStoredRun();
  ExportHeader exportHeader() const;
  SelectorItems selectorItems() const;
  void selectItems(const ResultsSelection& selection);

  std::shared_ptr<ViewerData> data_;
  FrozenFirstColumn* frozenColumn_ = nullptr;  // owned by the results grid
  ColumnSizing* columnSizing_ = nullptr;       // owned by the results grid
  const ResultsTableBuilder* builder_ = nullptr;
  TAssessment run_;
  std::string dateText_;
  std::array<QGroupBox*, SELECTOR_COUNT> groups_{};
  std::array<QComboBox*, SELECTOR_COUNT> lists_{};
  TStringArray chartTitleLines_;
  TStringArray chartTitleShown_;  // the title lines and the foot note, before breaking to the chart's width
  std::vector<ChartRow> chartRows_;
  bool chartByNuclide_ = true;
  bool shown_ = false;
  bool closed_ = false;
  bool metListFilled_ = false;
};

}  // namespace velta::viewers
