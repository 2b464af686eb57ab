// "Pathways for assessment": the exposure pathways with the supporting models each needs; a pathway whose
// models all have a run chosen can be switched on.
#pragma once

#include <QCheckBox>
#include <QTableWidget>

#include "atmos_pathways.h"
#include "req_template.h"

namespace velta::atmos {

class TfrmAtmosPathways : public TfrmReqTemplate {
 public:
  explicit TfrmAtmosPathways(TRequester* AOwner);

  QWidget* pnlMain;
  QTableWidget* sgdPathways;  // row 0 holds the headings; pathway i is row i + 1

  void SetUpForm(const TAtmosPathways& Pathways);
  // A pathway without a check box (models missing) is written back as not selected.
  void ReadForm(TAtmosPathways& Pathways) const;
  QCheckBox* pathwayBox(int Index) const;  // nullptr when the pathway's models are missing

  // The text of column 2 for a pathway whose models are missing.
  static std::string MissingModelsText(const TAtmosPathways& Pathways, int Index);
};

}  // namespace velta::atmos
