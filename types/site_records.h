// Sites and marine compartments entered by the user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velta {

struct TNewSite {
  std::int32_t SiteID = 0;
  std::string SiteName;
  std::int32_t CountryID = 0;
  std::string CountryName;
  std::string SiteCode;  // "X00" to "X99"
  double CoastlineLength = 0;
  bool IsCoastal = false;
  bool operator==(const TNewSite&) const = default;
};
using TNewSitelist = std::vector<TNewSite>;

struct TNewMarineCompartment {
  std::int32_t CompartmentID = 0;
  std::string Name;
  bool IsRegional = false;
  bool IsCoastal = false;
  bool OnFloor = false;
  double Volume = 0;
  double Depth = 0;
  double SSL = 0;  // suspended sediment load
  double SR = 0;   // sedimentation rate
  double SD = 0;   // sediment density
  double DR = 0;   // diffusion rate
  double Porosity = 0;
  double PWTurnover = 0;
  double SedRework = 0;
  double Occupancy = 0;
  double DepthSedUp = 0;
  double DepthSedMid = 0;
  bool operator==(const TNewMarineCompartment&) const = default;
};

}  // namespace velta
