// TfrmNewGrids: the population and food-production grids of one site, imported from grid files.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "velta_types.h"

namespace velta {

// The status line of a site's grids: "No grid data at present" for a site with only its placeholder
// grid, otherwise what its sector set asks of grid files.
QString gridSiteStatus(int UserSupplied, int SectorSetID);

class TfrmNewGrids : public QDialog {
 public:
  explicit TfrmNewGrids(QWidget* parent);

  TStringArray asSitename;
  int iUserSupplied = -1;
  int iSectorSetID = -1;
  int iSiteID = -1;

  QComboBox* cboSiteList;
  QLabel* lblSectorWarn;
  QLineEdit* ledtTargetPop;
  QPushButton* btnOpenGridFiles;

  void frmNewGridsOnShow();
  void cboSiteSelect();
  void TargetPopOnChange();
  void btnOpenGridFilesClick();

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velta
