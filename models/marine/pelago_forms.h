// The input forms of a marine compartment run: site, discharged nuclides with their decay chains, local
// compartment, regional compartments, volumetric exchanges and output media. Each requester fills its
// form before showing it and copies the values back on OK; the decisions live in plain methods.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <array>

#include "diagram_picture.h"
#include "fitted_picture.h"
#include "pelago_model_data.h"
#include "pelago_nuclides.h"
#include "req_nuclides_template.h"
#include "req_template.h"
#include "velta_db/pelago_queries.h"

namespace velta::marine {

// Ticks of a decay-chain list after a click: item 0 always ticked, the ticks kept a run from the top.
// UsedBefore is the used chain length before the click; gives the new used length.
int NormaliseChainTicks(std::vector<bool>& Ticks, int UsedBefore);

class TfrmPelagoSites : public TfrmReqTemplate {
 public:
  explicit TfrmPelagoSites(TRequester* AOwner);
  TPelagoSiteOverview Sites;
  QComboBox* cbxSites;
  QLabel* lblRegionalName;
  QLabel* lblModelName;
  void cbxSitesChange();

 protected:
  void showEvent(QShowEvent* event) override;
};

class TfrmPelagoNuclides : public TfrmReqNuclidesTemplate {
 public:
  explicit TfrmPelagoNuclides(TRequester* AOwner);
  TPelagoNuclides NuclideData;
  int FocusedNuclideIndex = -1;
  QListWidget* lstNucChain;
  QLabel* lblWarning;
  QLabel* lblYearlyAmounts;  // variable runs: where the yearly discharges are entered

  // "Variable Pelago model" shows the assessment type and the note on yearly amounts, and makes the
  // source a first-year release.
  void SetType(const QString& AssessmentType);
  void ShowAvailableNuclides();
  void ShowSelectedNuclides();
  void ShowDecayChain();
  void btnAddSelectedClick() override;
  void AddNuclides(const TStringArray& Names);
  void cmdRemoveAllClick();
  void RemoveRow(int Row);
  // The "Remove" cell of a nuclide row: the pointer turns into a hand over it.
  bool IsRemoveCell(int ACol, int ARow) const override;
  // The rate cell's text of a nuclide row through the discharge-rate rules; the cell then shows the
  // rate in force.
  void CommitDischargeRate(int Row);
  void SelectRow(int Row);
  // A tick of the chain list changed: the ticks are normalised and the used chain length follows.
  void lstNucChainClickCheck();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool showing_ = false;
};

// The eight editable values of the local compartment, in the order of the form's edits.
struct LocalField {
  const char* label;
  const char* paramName;
  double TPelagoLocalCompartment::*field;
};
const std::array<LocalField, 8>& LocalFields();

class TfrmPelagoLocalCompartment : public TfrmReqTemplate {
 public:
  explicit TfrmPelagoLocalCompartment(TRequester* AOwner);
  TPelagoLocalCompartment DefaultLocalCompartment;
  TPelagoLocalCompartment LocalCompartment;
  std::array<QLineEdit*, 8> Edits{};
  QLabel* lblSite;
  QWidget* pnlValues;
  QLabel* pnlNoSite;
  void SetParameterRanges(const TPelagoLocalCompartment& Min, const TPelagoLocalCompartment& Max);
  void SetupForm(bool ShowDetails);
  void FormShow();
  // Leaving edit Index (every leave, and Enter in it); true when the number typed is taken.
  bool EditExit(int Index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TPelagoLocalCompartment MaxValues, MinValues;
};

class TfrmPelagoRegionalCompartments : public TfrmReqTemplate {
 public:
  explicit TfrmPelagoRegionalCompartments(TRequester* AOwner);
  TPelagoRegionalCompartments RegionalCompartments;
  TPelagoRegionalCompartments DefaultRegionalCompartments;
  QTableWidget* sgdRegional;
  QLabel* pnlNoSite;
  void SetParameterRanges(const TPelagoLocalCompartment& Min, const TPelagoLocalCompartment& Max);
  void FormShow();
  // A typed cell (column 1..6, row from 1) through the range prompt, then shown again.
  void CommitCell(int Col, int Row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TPelagoLocalCompartment MaxValues, MinValues;
  bool building_ = false;
};

class TfrmPelagoFluxes : public TfrmReqTemplate {
 public:
  explicit TfrmPelagoFluxes(TRequester* AOwner);
  static constexpr double MinFlux = 0, MaxFlux = 1e20;
  bool IsPelagoModel = true;
  TPelagoModelTransfers Fluxes;
  TPelagoModelTransfers DefaultFluxes;
  // The run's model with its compartments by number and its site's local compartment, for the map.
  int ModelID = 0;
  TPelagoRegionalCompartments RegionalCompartments;
  TPelagoLocalCompartment LocalCompartment, DefaultLocalCompartment;
  // Every regional model of the database, one map each, read when the form is shown.
  std::vector<db::MarineModelMap> ModelMaps;
  QTabBar* tabViewOptions;
  QTableWidget* sgdFluxes;
  QLabel* lblWarning;
  QLabel* pnlNoSite;
  QWidget* pnlPictures;
  QComboBox* cbxModelPics;
  FittedPicture* scrModelPic;
  QLabel* imgModelPic;  // the map as drawn in the area
  QToolButton* btnZoomModelPic;
  void SetUpForm(bool ShowDetails);
  void FormShow();
  void CommitRate(int Row);
  void tabViewOptionsChange();
  void cbxModelPicsChange();
  // The map of the chosen model: the run's own from the run's compartments, the exchange rates in force
  // and its local compartment; any other model from the database.
  Diagram ChosenModelMap() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool building_ = false;
};

class TfrmPelagoMaterials : public TfrmReqTemplate {
 public:
  explicit TfrmPelagoMaterials(TRequester* AOwner);
  QCheckBox *chkFiltered, *chkSuspended, *chkUnfiltered, *chkSeabed, *chkFish, *chkCrustaceans, *chkSeaweed,
      *chkMolluscs;
  bool AMaterialIsSelected() const;
  void cmdLoadVeltaClick();
};

}  // namespace velta::marine
