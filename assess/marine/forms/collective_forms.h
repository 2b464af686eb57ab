// "Populations" and "Beach Occupancy near the Site": the two input forms of a marine collective dose
// that its requesters fill and read back. The decisions sit in marine_form_rules.h.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <optional>
#include <string>

#include "req_template.h"
#include "velta_types.h"

namespace velta::marine {

// The countries and country groups whose collective dose is assessed, as a check list.
class TfrmCountries : public TfrmReqTemplate {
 public:
  explicit TfrmCountries(TRequester* AOwner);

  TCountries CountryList;  // the countries shown for the marine environment, in list order
  int prevIndex = -1;      // the item the hint was last made for
  QListWidget* CLBCountries;
  QPushButton* btnSelectAll;
  QPushButton* btnRemoveAll;

  // The country record of that name; empty when the list does not hold it.
  std::optional<TCountry> GetCountry(const std::string& Name) const;
  TStringArray CheckedCountries() const;           // in list order
  void CheckCountries(const TStringArray& Names);  // exactly these checked
  void btnSelectAllClick();
  void btnRemoveAllClick();
  // The mouse is over item Index (-1: none): the list's hint names that group's members.
  void ShowEUHint(int Index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The beach occupancy near the site [man h y-1 m-1], one value in a one-row grid.
class TfrmBeachOccupancy : public TfrmReqTemplate {
 public:
  explicit TfrmBeachOccupancy(TRequester* AOwner);

  QLabel* pnlNoModel;
  QTableWidget* sgdBeachOccupancy;  // row 0: caption, value, unit

  // ToRemove: the grid is shown; otherwise the panel asking for a model first.
  void RemoveBlockingPanel(bool ToRemove);
  bool BlockingPanelShown() const { return !pnlNoModel->isHidden(); }
  void ShowOccupancy(double Occupancy);
  // The value cell as an occupancy (the value shown, exactly, while its text is untouched); empty after the
  // form has shown why it cannot be one: text that is not a number is refused with the grid focused, and
  // the cell gets back what it held; a negative number or one above the limit is left in the cell.
  std::optional<double> ReadTheOccupancy();
  // Leaving the grid, or Enter in it: an acceptable value is shown again as a number.
  void sgdBeachOccupancyExit();
  void btnOKClick() override;

 private:
  QString shownText_{QStringLiteral("0")};  // the text last shown, standing for shownValue_ exactly
  double shownValue_ = 0;
};

}  // namespace velta::marine
