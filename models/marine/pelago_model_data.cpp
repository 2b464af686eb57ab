// The site, compartment model and user values of a marine compartment run.
#include "pelago_model_data.h"

#include <cmath>
#include <stdexcept>

#include "list_entry.h"
#include "number_format.h"
#include "text_excerpt.h"
#include "user_messages.h"
#include "velta_db/pelago_interface.h"

namespace velta::marine {
namespace {

// A Yes/No question in an information box; Yes is the box's OK.
bool askYes(const std::string& text) {
  // Only the OK button counts as Yes. Cancel, or any other result, counts as No.
  return ui::userMessages().messageDlg(QString::fromStdString(text), ui::DialogType::Information,
                                       ui::DialogButtons::OkCancel) == ui::DialogResult::Ok;
}

}  // namespace

double ValueOrDefault(double Value, double Default) {
  // NaN and UNSET both mean not set, so either one yields the default.
  if (std::isnan(Value) || Value == UNSET) return Default;
  return Value;
}

double ThreeFigures(double value) {
  // Infinite and NaN values are returned unchanged instead of going through the format-and-parse
  // round trip.
  if (!std::isfinite(value)) return value;
  // Rounds by formatting and then parsing back: 1234.5 becomes "1.23E+3", which parses to 1230. If
  // the text does not parse, the value is returned unrounded.
  return format::parseReal(format::formatPattern(value, "0.00E+0")).value_or(value);
}

bool CheckRangeWithPrompt(const std::string& Text, double& Value, const std::string& ParamName,
                          double Default, double Max, double Min) {
  const auto typed = ReadUserNumber(Text);
  if (!typed) return false;  // text that does not convert leaves the value
  const double rounded = ThreeFigures(*typed);
  // The comparison is made after rounding. With a default of 1230, typing 1234 also stores UNSET,
  // so the value keeps following the database.
  if (rounded == Default) {
    Value = UNSET;
  } else if (rounded > Max) {
    if (askYes("The maximum value for " + ParamName + " is " + format::formatPattern(Max, "0.00E+0") +
               "; use this value instead?"))
      Value = Max;
    // This returns false even when the user takes the limit. Value changes only on OK, and the
    // caller learns that the typed number itself was not taken.
    return false;
  } else if (rounded < Min) {
    if (askYes("The minimum value for " + ParamName + " is " + format::formatPattern(Min, "0.00E+0") +
               "; use this value instead?"))
      Value = Min;
    return false;
  } else {
    // An in-range value is stored rounded, so it matches what the form shows.
    Value = rounded;
  }
  return true;
}

TPelagoModelData::TPelagoModelData() {
  auto& mx = MaxCompartmentValues;
  auto& mn = MinCompartmentValues;
  // Each lower bound of 1e-30 keeps the value positive. The exchange rate alone may be 0. Fields
  // not listed here keep what TPelagoLocalCompartment construction gives them.
  mx.Volume = 1e20, mn.Volume = 1e-30;
  mx.Depth = 5000, mn.Depth = 1e-30;
  mx.CoastLength = 100000, mn.CoastLength = 100;
  mx.VolumetricExchangeRate = 1e20, mn.VolumetricExchangeRate = 0;
  mx.SSL = 0.1, mn.SSL = 1e-30;
  mx.SedimentationRate = 0.1, mn.SedimentationRate = 1e-30;
  mx.SedimentDensity = 3000, mn.SedimentDensity = 1e-30;
  mx.DiffusionRate = 0.1, mn.DiffusionRate = 1e-30;
}

void TPelagoModelData::SetSiteName(const std::string& Name) {
  // The site model is read into locals, so a site without a model leaves every member untouched.
  int modelId = 0, siteId = 0;
  TPelagoRegionalCompartments regional;
  TPelagoLocalCompartment local;
  TPelagoModelTransfers transfers;
  if (!db::ReadPelagoSiteModel(Name, modelId, siteId, regional, local, transfers)) {
    ui::userMessages().showInformation(
        QString::fromStdString("Site " + format::printableExcerpt(Name) + " not found"));
    return;
  }
  Site = {siteId, Name};
  MarineModel.ID = modelId;
  DefaultLocalCompartment = local;
  DefaultRegionalCompartments = regional;
  DefaultTransferRates = transfers;
  // Transfers are copied to keep their other fields. Every Rate is then set to UNSET, so the
  // database rates apply until the user edits them.
  TransferRates = transfers;
  for (auto& t : TransferRates) t.Rate = UNSET;
  // This must follow the assignments above, because both resets copy their identity fields from
  // the newly stored defaults.
  ResetLocalCompartment();
  ResetRegionalCompartments();
}

void TPelagoModelData::ResetLocalCompartment() {
  const auto& d = DefaultLocalCompartment;
  // A fresh compartment takes only its identity fields from the default. Every numeric value is
  // UNSET, so the user copy holds overrides only.
  TPelagoLocalCompartment c;
  c.ID = d.ID;
  c.Name = d.Name;
  c.RegionalCompartmentID = d.RegionalCompartmentID;
  c.OnFloor = d.OnFloor;
  for (double* v : {&c.Volume, &c.Depth, &c.CoastLength, &c.VolumetricExchangeRate, &c.SSL,
                    &c.SedimentationRate, &c.SedimentDensity, &c.DiffusionRate, &c.DepthSedUpper,
                    &c.DepthSedMid, &c.PWTurnover, &c.SedPorosity, &c.SedReworking})
    *v = UNSET;
  c.OutputCompartment = true;
  LocalCompartment = c;
}

void TPelagoModelData::ResetRegionalCompartments() {
  // One entry is rebuilt for each default, in the same order. Entry i therefore stays paired with
  // DefaultRegionalCompartments[i], which boxValues relies on through its shared index.
  RegionalCompartments.clear();
  for (const auto& d : DefaultRegionalCompartments) {
    TPelagoRegionalCompartment c;
    c.ID = d.ID;
    c.CompartmentNumber = d.CompartmentNumber;
    c.Name = d.Name;
    c.OnFloor = d.OnFloor;
    for (double* v : {&c.Volume, &c.Depth, &c.SSL, &c.SedimentationRate, &c.SedimentDensity, &c.DiffusionRate,
                      &c.DepthSedUpper, &c.DepthSedMid, &c.PWTurnover, &c.SedPorosity, &c.SedReworking})
      *v = UNSET;
    c.OutputCompartment = true;
    c.IsCoastal = false;
    RegionalCompartments.push_back(c);
  }
}

int TPelagoModelData::LocalCompsRegCompNumber() const {
  // Site.ID starts at 0 and becomes positive only after a successful SetSiteName.
  if (Site.ID <= 0)
    throw std::runtime_error("Site not yet picked (TPelagoModelData.GetLocalCompsRegCompNumber).");
  // The match is by database ID, not by position, and the result is the matched compartment's
  // number.
  for (const auto& c : DefaultRegionalCompartments)
    if (c.ID == DefaultLocalCompartment.RegionalCompartmentID) return c.CompartmentNumber;
  throw std::runtime_error("The local compartment's regional compartment is not in the marine model.");
}

}  // namespace velta::marine
