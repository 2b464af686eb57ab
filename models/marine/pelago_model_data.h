// The inputs of a marine compartment run: the site with its compartment model and the user's compartment
// and exchange values (TPelagoModelData), the unset marker and the range prompt of the compartment forms.
//
// A user value of -1 means "not set": ValueOrDefault then gives the database's value. Regional
// compartments are held in compartment-number order, so entry i has number i + 1.
#pragma once

#include <string>

#include "velta_types.h"

namespace velta::marine {

inline constexpr double UNSET = -1.0;

// Value, unless it is -1 or not a number: then Default.
double ValueOrDefault(double Value, double Default);

// The range prompt of the compartment and exchange forms. Text that is not a number leaves Value as it
// is, without a message; the number is held to three significant figures; equal to Default it becomes -1
// (not set); above Max or below Min the user is asked whether to take the limit instead (No leaves Value
// as it is). True when the number typed is taken.
bool CheckRangeWithPrompt(const std::string& Text, double& Value, const std::string& ParamName,
                          double Default, double Max, double Min);

// A number held to three significant figures, as "0.00E+0" shows it.
double ThreeFigures(double value);

class TPelagoModelData {
 public:
  TPelagoModelData();  // sets the limits of the eight user-editable local values

  TPelagoLocalCompartment LocalCompartment;
  TPelagoLocalCompartment DefaultLocalCompartment;
  TPelagoLocalCompartment MaxCompartmentValues;
  TPelagoLocalCompartment MinCompartmentValues;
  TPelagoRegionalCompartments RegionalCompartments;
  TPelagoRegionalCompartments DefaultRegionalCompartments;
  TPelagoModelTransfers TransferRates;
  TPelagoModelTransfers DefaultTransferRates;

  // Picking a site loads its compartment model and resets every user value; a site without a model
  // gives "Site <name> not found" and changes nothing.
  void SetSiteName(const std::string& Name);
  const std::string& SiteName() const { return Site.Name; }
  int SiteID() const { return Site.ID; }
  int ModelID() const { return MarineModel.ID; }
  // The number of the regional compartment the local compartment exchanges with. Throws
  // std::runtime_error before a site is picked.
  int LocalCompsRegCompNumber() const;

 private:
  void ResetLocalCompartment();
  void ResetRegionalCompartments();
  TIDPairing Site{0, ""};
  TIDPairing MarineModel{0, ""};
};

}  // namespace velta::marine
