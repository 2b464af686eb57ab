// "Pathways for assessment": the pathways form.
#include "pathways_form.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "grid_controls.h"
#include "grid_utilities.h"

namespace velta::atmos {

// Only the heading row is built here. Pathway rows are added by SetUpForm.
TfrmAtmosPathways::TfrmAtmosPathways(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setWindowTitle(QStringLiteral("Pathways for assessment"));
  auto* layout = new QVBoxLayout(clientArea());
  pnlMain = new QWidget(clientArea());
  auto* panel = new QVBoxLayout(pnlMain);
  panel->setContentsMargins(0, 0, 0, 0);
  sgdPathways = new QTableWidget(2, 3, pnlMain);
  sgdPathways->horizontalHeader()->hide();
  sgdPathways->verticalHeader()->hide();
  // The header is hidden, but its default section size still sets every row's height to 18, with
  // the heading row then set to 24.
  sgdPathways->verticalHeader()->setDefaultSectionSize(18);
  // No cell can be edited. The check boxes are the only input.
  sgdPathways->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgdPathways->setRowHeight(0, 24);
  const char* headings[] = {"Pathway", "Models required to complete calculation", "Use this pathway"};
  const int widths[] = {280, 240, 150};
  for (int c = 0; c < 3; ++c) {
    setCellText(*sgdPathways, 0, c, QString::fromLatin1(headings[c]));
    sgdPathways->setColumnWidth(c, widths[c]);
  }
  panel->addWidget(sgdPathways);
  layout->addWidget(pnlMain, 1);
  resize(703, 269);
}

std::string TfrmAtmosPathways::MissingModelsText(const TAtmosPathways& Pathways, int Index) {
  return "Missing models [" + Pathways.GetModelsMissingFromPathway(Index) + "]";
}

void TfrmAtmosPathways::SetUpForm(const TAtmosPathways& Pathways) {
  // Removing the rows deletes the check boxes they hold.
  sgdPathways->setRowCount(1);
  // One heading row plus one row per pathway.
  sgdPathways->setRowCount(Pathways.PathwayCount() + 1);
  for (int i = 0; i < Pathways.PathwayCount(); ++i) {
    const int row = i + 1;
    setCellText(*sgdPathways, row, 0, QString::fromStdString(Pathways.GetPathwayName(i)));
    setCellText(*sgdPathways, row, 1, QString::fromStdString(Pathways.GetPathwayRequiredModels(i)));
    // An available pathway gets a check box, ticked from its stored selection. An unavailable one
    // gets the missing-models text, so pathwayBox returns nullptr for it.
    if (Pathways.GetPathwayAvailability(i)) {
      setCellText(*sgdPathways, row, 2, QString());
      auto* box = new QCheckBox;
      box->setAutoFillBackground(true);
      box->setBackgroundRole(QPalette::Window);
      box->setChecked(Pathways.GetPathwaySelected(i));
      placeGridControl(*sgdPathways, row, 2, box);
    } else {
      setCellText(*sgdPathways, row, 2, QString::fromStdString(MissingModelsText(Pathways, i)));
    }
  }
}

QCheckBox* TfrmAtmosPathways::pathwayBox(int Index) const {
  // qobject_cast gives nullptr when the cell holds no check box.
  return qobject_cast<QCheckBox*>(gridControl(*sgdPathways, Index + 1, 2));
}

void TfrmAtmosPathways::ReadForm(TAtmosPathways& Pathways) const {
  for (int i = 0; i < Pathways.PathwayCount(); ++i) {
    // A pathway with no grid row or no box is written back as not selected.
    const QCheckBox* box = i + 1 < sgdPathways->rowCount() ? pathwayBox(i) : nullptr;
    Pathways.SetPathwaySelected(i, box != nullptr && box->isChecked());
  }
}

}  // namespace velta::atmos
