// The delete-site dialog.
#include "delete_site_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialog_buttons.h"
#include "user_messages.h"
#include "velta_db/general_functions.h"
#include "velta_db/user_data_interface.h"

namespace velta {
namespace {

enum Column { SITE_NAME, COUNTRY, IS_COASTAL, ID };

}  // namespace

TfrmDeleteNewSite::TfrmDeleteNewSite(QWidget* parent) : QDialog(parent) {
  setObjectName("frmDeleteNewSite");
  setWindowTitle(QStringLiteral("Delete New Site"));
  auto* layout = new QVBoxLayout(this);
  pnlBlank = new QLabel(QStringLiteral("No sites can be deleted"), this);
  pnlBlank->setObjectName("pnlBlank");
  pnlBlank->setAlignment(Qt::AlignCenter);
  layout->addWidget(pnlBlank);
  LVDeletable = new QTreeWidget(this);
  LVDeletable->setObjectName("LVDeletable");
  LVDeletable->setRootIsDecorated(false);
  LVDeletable->setHeaderLabels({QStringLiteral("Site name"), QStringLiteral("Country"),
                                QStringLiteral("Is Coastal?"), QStringLiteral("ID")});
  LVDeletable->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  layout->addWidget(LVDeletable);
  layout->addLayout(okCancelRow(this, btnOK, btnCancel));
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
  // Until the list is read only the panel shows.
  LVDeletable->hide();
  btnOK->hide();
  btnCancel->hide();
  resize(480, 260);
}

void TfrmDeleteNewSite::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) RefreshDeletableSites();
}

void TfrmDeleteNewSite::RefreshDeletableSites() {
  LVDeletable->clear();
  const bool any = db::ReadDeletableSites(NewSites) && !NewSites.empty();
  pnlBlank->setVisible(!any);
  LVDeletable->setVisible(any);
  btnOK->setVisible(any);
  // With nothing (left) to delete only the panel shows; the window's close box ends the dialog.
  btnCancel->setVisible(any);
  if (!any) return;
  for (const auto& site : NewSites) {
    auto* row = new QTreeWidgetItem(LVDeletable);
    row->setText(SITE_NAME, QString::fromStdString(site.SiteName));
    row->setText(COUNTRY, QString::fromStdString(site.CountryName));
    row->setText(IS_COASTAL, QString::fromStdString(db::YesNoText(site.IsCoastal)));
    row->setText(ID, QString::number(site.SiteID));
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(SITE_NAME, Qt::Unchecked);
  }
}

void TfrmDeleteNewSite::DeleteSites() {
  for (int i = 0; i < LVDeletable->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = LVDeletable->topLevelItem(i);
    if (row->checkState(SITE_NAME) != Qt::Checked) continue;
    const std::string name = row->text(SITE_NAME).toStdString();
    if (db::DeleteSite(row->text(ID).toInt(), name, db::IsTrueText(row->text(IS_COASTAL).toStdString())))
      ui::userMessages().showInformation(QString::fromStdString(name + " deleted."));
  }
  RefreshDeletableSites();
}

}  // namespace velta
