// TfrmNewSiteMarine: the local sea compartment of a new coastal site, joined to a regional compartment
// of a sea model. Leaving without storing turns the site inland.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "velta_types.h"

namespace velta {

// The check of a value typed into one of the dialog's edits.
struct EditRangeCheck {
  bool ok = false;
  bool number = true;  // false when the text was no number at all
  QString text;        // what the edit shows afterwards
  QString message;     // shown to the user; empty when ok
};
// Within [lower, upper]: the value in the display pattern. Outside: the nearer bound and "Value cannot
// be below/above <bound>". Not a number: the conversion error's name and its line naming the field, on
// two lines, and the edit shows its default (defaultText).
EditRangeCheck CheckEditRange(const QString& text, const QString& defaultText, const std::string& field,
                              double lower, double upper);
// "0.00e+0": two decimals, small e, exponent of at least one digit (1.50e+6).
QString marineDisplayText(double value);

class TfrmNewSiteMarine : public QDialog {
 public:
  explicit TfrmNewSiteMarine(QWidget* parent);

  // The labelled edits in their order on the form.
  enum Edit { Coast, Volume, Depth, SR, SSL, SD, DR, Occupancy, RegionFlow, EDIT_COUNT };

  TIntArray aiModelID;
  TIntArray aiRegionCompID;
  bool IsMarineDBTableUpdated = false;
  double dCoastUpper = 1000;  // [m]
  TNewMarineCompartment DefaultLocalCompartment;
  double VolExRate = 0;           // [m3/y]
  double DefaultCoastLength = 0;  // [m]

  QLabel* lblSiteName;
  QLabel* lblSiteCode;
  QLabel* lblSiteID;
  QLabel* lblCountryName;
  QComboBox* cboRegionalComp;
  std::array<QLineEdit*, EDIT_COUNT> edits{};
  std::array<QLabel*, EDIT_COUNT> captions{};
  QCheckBox* chkUseDefaults;
  QPushButton* btnMarineOK;

  void LabelWithNewSiteInfo(const TNewSite& NewSiteEntry);
  void frmNewSiteMarineOnShow();
  void chkUseDefaultsClick();
  void cboRegionalCompOnChange();
  // The exit handler of an edit, run on every leave of the edit and on Enter in it; false when its value
  // was corrected (an Enter that corrected it presses no OK). Text that is not a number gives the edit
  // the focus before its message, and the edit its default.
  bool editExit(Edit edit);
  void btnMarineOKOnClick();
  TNewMarineCompartment BuildLocalCompartment() const;

  double defaultOf(Edit edit) const;
  double lowerOf(Edit edit) const;
  double upperOf(Edit edit) const;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  double valueOf(Edit edit) const;
  // The coastline caption: in red naming the range (two lines) after a length out of it, its own caption
  // again when a compartment is chosen.
  void showCoastWarning(bool Shown);
  void frmNewSiteMarineOnClose();
  bool closed_ = false;
};

}  // namespace velta
