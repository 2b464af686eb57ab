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

class TfrmDeleteNewSite : public QDialog {
 public:
  explicit TfrmDeleteNewSite(QWidget* parent);

  TNewSitelist NewSites;  // the deletable sites as last read

  QLabel* pnlBlank;
  QTreeWidget* LVDeletable;  // check boxes; columns "Site name", "Country", "Is Coastal?", "ID"
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void RefreshDeletableSites();
  // Deletes every ticked site, telling each success, then lists what is left.
  void DeleteSites();
  void btnOKClick() { DeleteSites(); }
  void btnCancelClick() { reject(); }

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace velta
