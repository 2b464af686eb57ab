// Marine compartment model and marine dose: compartments, fluxes, element data and pathways.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reference_records.h"

namespace velta {

// Unlike the regional record it has CoastLength and VolumetricExchangeRate, has no IsCoastal flag,
// and refers to a regional compartment only through RegionalCompartmentID.
struct TPelagoLocalCompartment {
  std::int32_t ID = 0;
  std::string Name;
  std::int32_t RegionalCompartmentID = 0;
  bool OutputCompartment = false;
  double Volume = 0;
  double Depth = 0;
  double CoastLength = 0;
  double VolumetricExchangeRate = 0;
  double SSL = 0;
  double SedimentationRate = 0;
  double SedimentDensity = 0;
  double DiffusionRate = 0;
  // OnFloor is an integer here but a bool in TNewMarineCompartment, where any nonzero value
  // converts to true.
  std::int32_t OnFloor = 0;
  double DepthSedUpper = 0;
  double DepthSedMid = 0;
  double PWTurnover = 0;
  double SedPorosity = 0;
  double SedReworking = 0;
  bool operator==(const TPelagoLocalCompartment&) const = default;
};

struct TPelagoRegionalCompartment {
  std::int32_t ID = 0;
  // CompartmentNumber is held apart from ID, so nothing in the type makes the two agree.
  std::int32_t CompartmentNumber = 0;
  std::string Name;
  bool OutputCompartment = false;
  double Volume = 0;
  double Depth = 0;
  double SSL = 0;
  double SedimentationRate = 0;
  double SedimentDensity = 0;
  double DiffusionRate = 0;
  std::int32_t OnFloor = 0;
  double DepthSedUpper = 0;
  double DepthSedMid = 0;
  double PWTurnover = 0;
  bool IsCoastal = false;
  double SedPorosity = 0;
  double SedReworking = 0;
  bool operator==(const TPelagoRegionalCompartment&) const = default;
};
using TPelagoRegionalCompartments = std::vector<TPelagoRegionalCompartment>;

// A coastal site, its regional compartment and its marine model.
struct TPelagoSiteOverviewRecord {
  std::string Name;
  std::string RegionalCompartment;
  std::string MarineModel;
  bool operator==(const TPelagoSiteOverviewRecord&) const = default;
};
using TPelagoSiteOverview = std::vector<TPelagoSiteOverviewRecord>;

struct TPelagoFlux {
  std::int32_t CompFrom = 0;
  // A flux keeps both the compartment IDs and their names; the defaulted equality compares all
  // four, so a renamed compartment makes otherwise identical fluxes unequal.
  std::int32_t CompTo = 0;
  std::string CompFromName;
  std::string CompToName;
  double Rate = 0;
  bool operator==(const TPelagoFlux&) const = default;
};
using TPelagoModelTransfers = std::vector<TPelagoFlux>;

struct TMarineLocalandRegional {
  std::string SiteName;
  std::string LocalCompartment;
  double LocalVolume = 0;
  // The coast lengths are float while the volumes are double; a double stored here keeps about
  // seven significant digits, and equality then compares the rounded value.
  float LocalCoastLength = 0;
  double RegionalVolume = 0;
  float RegionalCoastLength = 0;
  std::string RegionalCompartment;
  double BeachOccupancy = 0;
  // The whole TCountry is embedded, so equality also compares every one of its flags.
  TCountry Country;
  bool operator==(const TMarineLocalandRegional&) const = default;
};

// Concentration factors of one element.
struct TCF {
  // TCFArray has no lookup by element, so finding one means scanning ElementName; an absent name
  // is simply not found.
  std::string ElementName;
  double crustaceans = 0;
  double fish = 0;
  double molluscs = 0;
  double seaweed = 0;
  bool operator==(const TCF&) const = default;
};
using TCFArray = std::vector<TCF>;

// Sediment distribution coefficients of one element.
struct TKD {
  std::string ElementName;
  double Coastal = 0;
  double Deep = 0;
  bool operator==(const TKD&) const = default;
};
using TKDArray = std::vector<TKD>;

// Element parameters of the sea-spray transfer.
struct TSeasprayParam {
  // Unlike TCF and TKD this record holds no element name, so its element is known only from where
  // it is kept.
  double a = 0;
  double alpha = 0;
  double b = 0;
  double beta = 0;
  double tdv = 0;
  bool operator==(const TSeasprayParam&) const = default;
};
using TSeasprayParams = std::vector<TSeasprayParam>;

struct TIngestionPathway {
  std::string Food;
  // Age is text rather than a TAgeGroups value, so nothing in the type limits it to the three age
  // groups.
  std::string Age;
  double Ingestion_Rate = 0;
  double RegionalFraction = 0;
  double LocalFraction = 0;
  bool UserSelected = false;
  bool operator==(const TIngestionPathway&) const = default;
};
using TIngestionPathways = std::vector<TIngestionPathway>;

struct TExternalPathway {
  std::string Name;
  std::string Age;
  double TimeLocal = 0;
  double TimeRegional = 0;
  bool UserSelected = false;
  bool operator==(const TExternalPathway&) const = default;
};
using TExternalPathways = std::vector<TExternalPathway>;

struct TSeasprayPathway {
  std::string Age;
  double InhalationRate = 0;
  double ExposureTime = 0;
  double InLandDistance = 0;
  std::string Location;
  bool UserSelected = false;
  // Two independent selection flags; setting one does not change the other.
  bool UserSelLocal = false;
  bool operator==(const TSeasprayPathway&) const = default;
};
using TSeasprayPathways = std::vector<TSeasprayPathway>;

}  // namespace velta
