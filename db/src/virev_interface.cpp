// Facades of the plume model family.
#include "velta_db/virev_interface.h"

#include <optional>

#include "velta_db/facade_patterns.h"
#include "velta_db/nuclide_queries.h"
#include "velta_db/virev_queries.h"

namespace velta::db {
namespace {

// nuclide_id of a trimmed name, when exactly one nuclide has it.
std::optional<int> nuclideId(VeltaQuery& query, const std::string& name) {
  const int id = GetNuclideIDInternal(query, name);
  if (id == -1) return std::nullopt;
  return id;
}

// The ids of the names, read with one statement; -1 and False for a name that is not exactly one nuclide.
bool idsOf(const NuclideIdLookup& lookup, const TStringArray& names, TIntArray& ids) {
  ids.assign(names.size(), -1);
  bool all = true;
  for (std::size_t k = 0; k < names.size(); ++k) {
    ids[k] = lookup(names[k]);
    all = all && ids[k] != -1;
  }
  return all;
}

}  // namespace

bool GetDefaultDistances(TDoubleArray& Distances) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetDefaultDistancesInternal(q, Distances); });
}

bool GetDefaultReleaseHeights(TDoubleArray& Heights) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetDefaultReleaseHeightsInternal(q, Heights); });
}

bool GetVirevSchemes(TStringArray& Names, TIntArray& IDs) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetVirevSchemesInternal(q, Names, IDs); });
}

bool GetSurfaceRoughnesses(TDoubleArray& Lengths, TIntArray& IDs) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetSurfaceRoughnessesInternal(q, Lengths, IDs); });
}

bool GetGammaEnergies(TDoubleArray& Energies, TDoubleArray& Attenuations, TDoubleArray& ParamA,
                      TDoubleArray& ParamB, TDoubleArray& KDRatios, TDoubleArray& EARatios) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetGammaEnergiesInternal(q, Energies, Attenuations, ParamA, ParamB, KDRatios, EARatios);
  });
}

bool GetGammaLines(const std::string& Nuclide, TDoubleArray& Energies, TDoubleArray& Intensities,
                   int& Count) {
  return readingFacade(
      false, [&](VeltaQuery& q) { return GetGammaLinesInternal(q, Nuclide, Energies, Intensities, Count); });
}

bool GetMetCategories(int SchemeID, TIntArray& CategoryIDs, TStringArray& Names, TDoubleArray& WindSpeeds,
                      TIntArray& MaxWindSpeeds, TIntArray& MinWindSpeeds, TDoubleArray& MixingDepths,
                      TIntArray& Rain) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetMetCategoriesInternal(q, SchemeID, CategoryIDs, Names, WindSpeeds, MaxWindSpeeds, MinWindSpeeds,
                                    MixingDepths, Rain);
  });
}

bool GetHoskerCoefficients(int RoughnessID, TDoubleArray& A, TDoubleArray& B, TDoubleArray& C,
                           TDoubleArray& D, double& F, double& G, double& H, double& I) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return GetHoskerCoefficientsInternal(q, RoughnessID, A, B, C, D, F, G, H, I);
  });
}

bool GetRoughnessIndex(int RoughnessID, double& Index) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetRoughnessIndexInternal(q, RoughnessID, Index); });
}

bool StoreNamedVirevRun(VeltaQuery& query, int RunID, const VirevRunRecord& Run) {
  TIntArray discharged, daughters, parents;
  const NuclideIdLookup lookup(query, {&Run.Discharged, &Run.Daughters, &Run.Parents});
  if (!idsOf(lookup, Run.Discharged, discharged) || !idsOf(lookup, Run.Daughters, daughters) ||
      !idsOf(lookup, Run.Parents, parents))
    return false;
  return StoreVirevRunInternal(query, RunID, Run.RoughnessID, Run.SchemeID, Run.Distances, Run.Heights,
                               Run.Categories, Run.WindSpeeds, Run.MixingDepths, discharged, daughters,
                               parents, Run.DischargeRates, Run.DepVels, Run.Washouts, Run.DaughterDepVels,
                               Run.DaughterWashouts, Run.AirConc, Run.DepRate, Run.CloudGamma);
}

bool StoreVirevRun(int RunID, const VirevRunRecord& Run) {
  return transactionFacade([&](VeltaQuery& q) { return StoreNamedVirevRun(q, RunID, Run); });
}

bool ReadVirevResults(int RunID, const TIntArray& Heights, const TStringArray& Discharged,
                      const TStringArray& Parents, const TStringArray& Daughters, TFourDimDynArray& AirConc,
                      TFourDimDynArray& DepRate, TFourDimDynArray& CloudGamma,
                      TFourDimDynArray& DaughterAirConc, TFourDimDynArray& DaughterDepRate,
                      TFourDimDynArray& DaughterCloudGamma, TDoubleArray& Distances, TIntArray& Categories,
                      const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    TIntArray discharged, parents, daughters;
    const NuclideIdLookup lookup(q, {&Discharged, &Parents, &Daughters});
    if (!idsOf(lookup, Discharged, discharged) || !idsOf(lookup, Parents, parents) ||
        !idsOf(lookup, Daughters, daughters))
      return false;
    return ReadVirevResultsInternal(q, RunID, Heights, discharged, parents, daughters, AirConc, DepRate,
                                    CloudGamma, DaughterAirConc, DaughterDepRate, DaughterCloudGamma,
                                    Distances, Categories, WorkFolder);
  });
}

bool ReadVirevForViewer(int RunID, const std::string& Nuclide, int Height, const std::string& Kind,
                        TTwoDimDoubleArray& Values, TStringArray& RowCaptions, TStringArray& ColCaptions,
                        double& DischargeRate, const std::string& WorkFolder) {
  return readingFacade(false, [&](VeltaQuery& q) {
    int nuclide = -1, parent = -1;
    if (Nuclide != "All") {
      const auto open = Nuclide.find(" (");
      if (open != std::string::npos && !Nuclide.empty() && Nuclide.back() == ')') {
        nuclide = nuclideId(q, Nuclide.substr(0, open)).value_or(-1);
        parent = nuclideId(q, Nuclide.substr(open + 2, Nuclide.size() - open - 3)).value_or(-1);
      } else {
        nuclide = nuclideId(q, Nuclide).value_or(-1);
      }
      if (nuclide == -1) return false;  // an unknown name never stands for "All"
    }
    return ReadVirevForViewerInternal(q, RunID, nuclide, parent, Height, Kind, Values, RowCaptions,
                                      ColCaptions, DischargeRate, WorkFolder);
  });
}

bool GetReleaseHeights(int RunID, TIntArray& Heights) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetReleaseHeightsInternal(q, RunID, Heights); });
}

bool GetVirevDistances(int RunID, TDoubleArray& Distances) {
  return readingFacade(false, [&](VeltaQuery& q) { return GetVirevDistancesInternal(q, RunID, Distances); });
}

bool ReadNuclideRates(int RunID, const TIntArray& NuclideIDs, TDoubleArray& Rates, TDoubleArray& DepVels,
                      TDoubleArray& Washouts) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadNuclideRatesInternal(q, RunID, NuclideIDs, Rates, DepVels, Washouts);
  });
}

std::string GetVirevRunRoughness(int RunID) {
  return readingFacade(std::string("Error"), [&](VeltaQuery& q) {
    std::string text;
    GetVirevRunRoughnessInternal(q, RunID, text);
    return text;
  });
}

bool GetVirevRunRoughnessID(int RunID, int& RoughnessID) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return GetVirevRunRoughnessIDInternal(q, RunID, RoughnessID); });
}

bool ReadVirevRunMet(int RunID, TDoubleArray& WindSpeeds, TStringArray& Names, TDoubleArray& MixingDepths,
                     std::string& SchemeName) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadVirevRunMetInternal(q, RunID, WindSpeeds, Names, MixingDepths, SchemeName);
  });
}

bool ReadVirevRunNuclides(int RunID, const TTwoDimStringArray& Pairs, TTwoDimStringArray& Texts) {
  return readingFacade(false,
                       [&](VeltaQuery& q) { return ReadVirevRunNuclidesInternal(q, RunID, Pairs, Texts); });
}

bool ReadVirevSchemeMetFiles(int RunID, TIntArray& MetIDs, int& MetSchemeID, TStringArray& Descriptions,
                             TDoubleArray& StartAngles) {
  return readingFacade(false, [&](VeltaQuery& q) {
    return ReadVirevSchemeMetFilesInternal(q, RunID, MetIDs, MetSchemeID, Descriptions, StartAngles);
  });
}

}  // namespace velta::db
