// The viewers' reads through the database facade routines of the open database.
#pragma once

#include "viewer_data.h"

namespace velta::viewers {

class DatabaseViewerData : public ViewerData {
 public:
  bool GetAssessment(int AmtID, TAssessment& Run) override;
  bool GetVersionInfo(std::string& Version, std::string& Description) override;
  bool GetRunSiteName(int AmtID, std::string& Site) override;
  bool GetRunOutputTimes(int AmtID, TIntArray& Times) override;
  bool ReadRunOutputTimes(int AmtID, TIntArray& Times) override;
  TStringArray GetDischargedNuclides(int AmtID) override;
  TNuclideChain GetNuclideChain(int TypeID, const TStringArray& Nuclides) override;
  bool GetRunNuclideChains(int AmtID, TNuclideChain& Chains) override;
  std::string WorkFolder() override;

  bool GetReleaseHeights(int AmtID, TIntArray& Heights) override;
  bool ReadVirevForViewer(int AmtID, const std::string& Nuclide, int Height, const std::string& Kind,
                          TTwoDimDoubleArray& Values, TStringArray& Categories, TStringArray& Rows,
                          double& Discharge) override;
  bool ReadVirevSchemeMetFiles(int AmtID, TIntArray& MetIDs, TStringArray& Descriptions,
                               TDoubleArray& StartAngles) override;
  bool GetMetFrequencies(int MetID, double& StartAngle, TTwoDimDoubleArray& Frequencies) override;
  bool GetVirevDistances(int AmtID, TDoubleArray& Distances) override;
  std::string GetVirevRunRoughness(int AmtID) override;
  bool ReadVirevRunMet(int AmtID, TDoubleArray& WindSpeeds, TStringArray& Names, TDoubleArray& MixingDepths,
                       std::string& SchemeName) override;
  bool ReadVirevRunNuclides(int AmtID, const TTwoDimStringArray& Pairs, TTwoDimStringArray& Texts) override;

  bool GetRunAges(int AmtID, TStringArray& Ages) override;
  bool GetStackNames(int AmtID, TStringArray& Names) override;
  bool GetReceptorNames(int AmtID, TStringArray& Names) override;
  bool ReadAtmosIndiDoseForViewer(int AmtID, bool Variable, const std::string& Stack,
                                  const std::string& Receptor, const std::string& Age, int OutputTime,
                                  TTwoDimDoubleArray& Values, TStringArray& Columns,
                                  TStringArray& Rows) override;
  bool ReadAtmosIndiInputs(int AmtID, AtmosIndiInputs& Inputs) override;
  bool ReadAtmosCollInputs(int AmtID, AtmosCollInputs& Inputs) override;
  bool ReadAtmosVarDischarges(int AmtID, TVariableStackDischarges& Discharges) override;
  bool ReadAtmosFoodDelays(int AmtID, bool Individual, TStringArray& FoodCodes,
                           TDoubleArray& Delays) override;
  std::string GetFoodName(const std::string& FoodCode) override;
  bool GetNuclideDaughterNames(const std::string& Nuclide, std::string& Daughter1,
                               std::string& Daughter2) override;
  bool GetGridDistances(int AmtID, TDoubleArray& Distances) override;
  bool GetRunPopulationGridName(int AmtID, std::string& Name) override;
  bool GetAtmosRegions(TStringArray& Regions) override;
  bool ReadAtmosCollDoseForViewer(int AmtID, double Band, int Time, TTwoDimDoubleArray& Values,
                                  TStringArray& Columns, TStringArray& Rows) override;
  bool ReadGlobalCirculationForViewer(int AmtID, const std::string& Region, int Time, TTwoDimDoubleArray& Values,
                                      TStringArray& Columns, TStringArray& Rows) override;
  bool ReadAgrimoFoods(int AmtID, TStringArray& Foods) override;
  bool ReadAgrimoForViewer(int AmtID, const std::string& Food, TStringArray& Rows, TIntArray& Times,
                           TTwoDimDoubleArray& Values, double& Deposition) override;
  bool ReadVarAgrimoForViewer(int AmtID, const std::string& Food, TStringArray& Rows,
                              TDoubleArray& DischargeTimes, TTwoDimDoubleArray& Values,
                              double& Deposition) override;
  bool ReadAgrimoAnimalsAndPlants(int AmtID, TAgrimoAnimalModels& Animals,
                                  TAgrimoPlantModels& Plants) override;
  bool ReadAgrimoConcRatios(int AmtID, TStringArray& Plants, TStringArray& Elements,
                            TDoubleArray& Ratios) override;
  bool ReadAgrimoTransferFactors(int AmtID, TStringArray& Products, TStringArray& Elements,
                                 TDoubleArray& Factors) override;
  bool ReadAgrimoElements(int AmtID, TIntArray& IDs, TStringArray& Names, TDoubleArray& BioHLMeat,
                          TDoubleArray& BioHLLiver, TStringArray& Types, TDoubleArray& FracInhIng) override;
  bool GetAgrimoEvxTypeFlag(int AmtID, int& Flag) override;
  bool ReadPelagoMedia(int AmtID, TStringArray& Media) override;
  bool ReadPelagoOutputCompartments(int AmtID, TStringArray& Names) override;
  bool GetPelagoReleaseType(int AmtID, bool& IsContinuous) override;
  bool GetPelagoEvxTypeFlag(int AmtID, int& Flag) override;
  bool ReadPelagoForViewer(int AmtID, const std::string& Medium, const std::string& Compartment,
                           TIntArray& Times, TStringArray& Captions, TTwoDimDoubleArray& Values) override;
  bool ReadVarPelagoForViewer(int AmtID, const std::string& Medium, const std::string& Compartment,
                              TIntArray& Times, TStringArray& Captions, TTwoDimDoubleArray& Values) override;
  bool ReadDischargeRates(int AmtID, const TStringArray& Nuclides, TDoubleArray& Rates) override;
  bool ReadPelagoChains(int AmtID, TTwoDimStringArray& Chains) override;
  bool ReadPelagoLocalInputs(int AmtID, bool& IsContinuous, TBoolArray& Media, TDoubleArray& Values) override;
  bool ReadPelagoElementInputs(int AmtID, TStringArray& Elements, TTwoDimDoubleArray& Kds,
                               TTwoDimDoubleArray& CFs) override;
  bool ReadPelagoRegionalInputs(int AmtID, TPelagoRegionalCompartments& Compartments,
                                TPelagoModelTransfers& Transfers) override;

  bool GetRunCountries(int AmtID, TStringArray& Countries) override;
  bool ReadMarineIndividDoseForViewer(int AmtID, int Time, const std::string& Age, TStringArray& Pathways,
                                      TStringArray& Captions, TTwoDimDoubleArray& Values) override;
  bool ReadMarineCollectDoseForViewer(int AmtID, int Time, const std::string& Group, TStringArray& Pathways,
                                      TStringArray& Captions, TTwoDimDoubleArray& Values) override;
  bool ReadMarineCollectDoseByPathway(int AmtID, const TStringArray& Groups, const TIntArray& Times,
                                      TStringArray& Pathways, TFourDimDynArray& Values,
                                      TThreeDimStringArray& Captions) override;
  bool ReadMarineEvalorInputs(int AmtID, std::string& Site, TDischarges& Discharges, TModelSummaries& Models) override;
  bool GetMarineCompartment(int AmtID, std::string& Name) override;
  bool ReadMarinePathways(int AmtID, TExternalPathways& External, TIntArray& Counts, TSeasprayPathways& Spray,
                          TIngestionPathways& Ingestion) override;
  bool GetRunCountryRecords(int AmtID, TCountries& Countries) override;
  bool GetBeachOccupancy(int AmtID, double& Occupancy) override;
  bool ReadVariableDischarges(int AmtID, TVariableDischarges& Discharges) override;
  bool GetYearsOfDischarge(int AmtID, int& Years) override;
  bool ReadAerolForViewer(int AmtID, TStringArray& Rows, TIntArray& Times, TTwoDimDoubleArray& Values,
                          double& Deposition) override;
  bool ReadVarAerolForViewer(int AmtID, TStringArray& Rows, int& Years, TIntArray& Times, TTwoDimDoubleArray& Values,
                             double& Deposition) override;
  bool ReadTerradForViewer(int AmtID, bool Soil, const std::string& Selection, bool Instantaneous, TStringArray& Rows,
                           TIntArray& Times, TTwoDimDoubleArray& Values, double& Deposition) override;
  bool ReadVarTerradForViewer(int AmtID, bool Soil, const std::string& Selection, bool Instantaneous,
                              TStringArray& Rows, int& Years, TIntArray& OutputTimes, TDoubleArray& ResultTimes,
                              TTwoDimDoubleArray& Values, double& Deposition) override;
  bool ReadTerradNuclideCaptions(int AmtID, TStringArray& Captions) override;
  bool ReadTerradOrgans(TStringArray& Organs) override;
  bool ReadTerradInputs(int AmtID, double& Deposition, int& SoilModel, TIntArray& Layers) override;
  bool ReadTerradRunMaterial(int AmtID, int Material, TStringArray& Elements, TDoubleArray& Fractions,
                             double& Density, std::string& Name) override;
  bool GetEvxTypeFlag(int AmtID, const std::string& Family, int& Flag) override;

  bool ReadRiverScreeningForViewer(int AmtID, TStringArray& Nuclides, TTwoDimDoubleArray& Values,
                                   TStringArray& Media) override;
  bool ReadRiverDynamicForViewer(int AmtID, const std::string& Medium, const std::string& Nuclide,
                                 TTwoDimDoubleArray& Values, TStringArray& Rows, double& Discharge) override;
  bool ReadRiverScreeningInputs(int AmtID, TRivScreenModelChar& Chars, TStringArray& Elements, TDoubleArray& Kds,
                                TDoubleArray& FishCFs) override;
  bool ReadRiverDynamicInputs(int AmtID, int& SectionCount, double& SedimentDensity, int& Treatment,
                              TRiverSections& Sections, TStringArray& Elements, TDoubleArray& Kds,
                              TDoubleArray& KPrimes, TDoubleArray& FishCFs) override;
  bool ReadRiverTreatmentFactors(int AmtID, int& Treatment, TStringArray& Elements, TDoubleArray& Factors) override;
  bool ReadRiverEvalorInputs(int AmtID, int& SectionCount, TRiverHabits& Habits, TModelSummaries& Models) override;
  bool ReadRiverEvalorSections(int AmtID, TStringArray& Captions) override;
  bool ReadRiverEvalorForViewer(int AmtID, bool LongCaptions, bool& NoPathways, TTwoDimDoubleArray& Values,
                                TStringArray& Pathways, TStringArray& Nuclides, int Section, int TimeIndex,
                                const std::string& Age) override;
};

}  // namespace velta::viewers
