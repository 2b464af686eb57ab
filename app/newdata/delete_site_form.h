// TfrmDeleteNewSite: the user's sites that no run uses yet, ticked to be deleted with their sea
// compartment and placeholder grids.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "velta_db/user_data_interface.h"
#include "velta_types.h"

namespace velta {

// The question asked before a site is deleted; a coastal site goes with its sea compartment.
QString deleteSiteQuestion(const QString& siteName, bool isCoastal);
// Why the user's sites that are no longer offered cannot be deleted, one line each; "" for none.
QString keptSitesText(const std::vector<db::TKeptSite>& sites);

class TfrmDeleteNewSite : public QDialog {
 public:
  explicit TfrmDeleteNewSite(QWidget* parent);

  TNewSitelist NewSites;  // the deletable sites as last read

  QLabel* pnlBlank;
  QLabel* lblKept;           // the user's sites that are no longer offered, with why
  QTreeWidget* LVDeletable;  // check boxes; columns "Site name", "Country", "Is Coastal?", "ID"
  QPushButton* btnOK;
  QPushButton* btnCancel;  // "&Close" while nothing can be deleted

  void RefreshDeletableSites();
  // Each ticked site is deleted once the user confirms the question naming it.
  void DeleteSites();
  void btnOKClick() { DeleteSites(); }
  void btnCancelClick() { reject(); }

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velta
