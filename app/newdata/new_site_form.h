// TfrmNewSite: the user's own site with its name, country, coastal or inland choice and the sector set
// of its placeholder population grid. A coastal site then gets its local sea compartment in
// TfrmNewSiteMarine.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "velta_types.h"

namespace velta {

inline constexpr int SITE_NAME_LIMIT = 100;  // characters the sites table holds in a name

// False for the group entries of the country list ("EU12", "EU15", "EU25", "EU27", "World").
bool IsRealCountry(const std::string& Countriesname);
// True when no regional sea compartment touches the country's coast (or they cannot be read).
bool CountryIsInland(const std::string& Countryname);
// Why a country can only hold inland sites, shown under the coastal choice.
QString inlandCountryText(const QString& country);
// The character a key typed into the country box gives: a small letter a-z at the start of the text or
// after a blank becomes the capital.
QChar countryKeyTyped(const QString& text, int caret, QChar key);

class TfrmNewSite : public QDialog {
 public:
  explicit TfrmNewSite(QWidget* parent);

  TIntArray aiSetIDs;
  TStringArray asSetNames;
  TCountries Countries;

  QLineEdit* edtNewSiteName;
  QComboBox* cboCountry;
  QComboBox* cboIsCoastal;
  QLabel* lblCoastalNote;  // why the coastal choice is locked; hidden otherwise
  QComboBox* cboSectors;
  QPushButton* btnEnterNewSite;
  QPushButton* btnCancel;

  void frmNewSiteOnShow();
  // A listed country without a regional sea compartment on its coast locks the choice to "Inland" and
  // says why; any other country text leaves the user's choice as it is.
  void CboCountryOnChange();
  void btnEnterNewSiteClick();

  // Opens the marine data dialog of a new coastal site (modal); tests replace it.
  std::function<void(const TNewSite&)> openMarineDialog;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The wrapped texts take the lines they need at the dialog's width: a window does not ask its labels
  // for the height of their wrapped lines by itself, and would draw the note over the caption below it.
  void fitWrappedLabels();
  QLabel* sectorsCaption_;
};

}  // namespace velta
