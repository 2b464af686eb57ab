// Everything the viewers read about a stored run, behind one interface: the database implementation
// calls the facade routines; tests give a stand-in. Each reader answers False when it cannot read.
#pragma once

#include <string>

#include "velta_types.h"

namespace velta::viewers {

// The stored inputs of an atmospheric individual assessment, as its reader gives them.
struct AtmosIndiInputs {
  std::string Site;
  TModelSummaries Models;
  TChimneyStacks Stacks, Receptors;
  int MetID = 0;
  std::string MetDescription;
  TAtmosHabitRecords Habits;     // [age_id - 1][receptor]
  TDoubleArray InhalationRates;  // [age_id - 1] [m3/y]
  TStringArray FoodNames;        // one per ingestion entry of a habit
};

// The stored inputs of an atmospheric collective assessment.
struct AtmosCollInputs {
  std::string Site;
  TModelSummaries Models;
  int MetID = 0;
  std::string MetDescription;
  int ReleaseHeight = 0;  // [m]
  std::string PopulationGrid;
  TDischarges Discharges;
  THabitRecord Occupancy;
};

class ViewerData {
 public:
  virtual ~ViewerData() = default;

  // ---- Every run ----
  virtual bool GetAssessment(int AmtID, TAssessment& Run) = 0;
  virtual bool GetVersionInfo(std::string& Version, std::string& Description) = 0;
  virtual bool GetRunSiteName(int AmtID, std::string& Site) = 0;
  virtual bool GetRunOutputTimes(int AmtID, TIntArray& Times) = 0;
  virtual bool ReadRunOutputTimes(int AmtID, TIntArray& Times) = 0;
  virtual TStringArray GetDischargedNuclides(int AmtID) = 0;
  virtual TNuclideChain GetNuclideChain(int TypeID, const TStringArray& Nuclides) = 0;
  virtual bool GetRunNuclideChains(int AmtID, TNuclideChain& Chains) = 0;
  // The folder where stored result texts are written back to be parsed.
  virtual std::string WorkFolder() = 0;

  // ---- Plume runs ----
  virtual bool GetReleaseHeights(int AmtID, TIntArray& Heights) = 0;
  // Values [stability category][row]; Categories the column headings, Rows the row headings.
  virtual bool ReadVirevForViewer(int AmtID, const std::string& Nuclide, int Height, const std::string& Kind,
                                  TTwoDimDoubleArray& Values, TStringArray& Categories, TStringArray& Rows,
                                  double& Discharge) = 0;
  virtual bool ReadVirevSchemeMetFiles(int AmtID, TIntArray& MetIDs, TStringArray& Descriptions,
                                       TDoubleArray& StartAngles) = 0;
  // Frequencies [stability category][sector - 1] of a met data file and its start angle [degrees].
  virtual bool GetMetFrequencies(int MetID, double& StartAngle, TTwoDimDoubleArray& Frequencies) = 0;
  virtual bool GetVirevDistances(int AmtID, TDoubleArray& Distances) = 0;
  virtual std::string GetVirevRunRoughness(int AmtID) = 0;
  virtual bool ReadVirevRunMet(int AmtID, TDoubleArray& WindSpeeds, TStringArray& Names,
                               TDoubleArray& MixingDepths, std::string& SchemeName) = 0;
  virtual bool ReadVirevRunNuclides(int AmtID, const TTwoDimStringArray& Pairs,
                                    TTwoDimStringArray& Texts) = 0;

  // ---- Atmospheric dose assessments ----
  virtual bool GetRunAges(int AmtID, TStringArray& Ages) = 0;
  virtual bool GetStackNames(int AmtID, TStringArray& Names) = 0;
  virtual bool GetReceptorNames(int AmtID, TStringArray& Names) = 0;
  // Values [column][row] of one stack (a name no stack bears: all stacks), receptor, age and time.
  virtual bool ReadAtmosIndiDoseForViewer(int AmtID, bool Variable, const std::string& Stack,
                                          const std::string& Receptor, const std::string& Age, int OutputTime,
                                          TTwoDimDoubleArray& Values, TStringArray& Columns,
                                          TStringArray& Rows) = 0;
  virtual bool ReadAtmosIndiInputs(int AmtID, AtmosIndiInputs& Inputs) = 0;
  virtual bool ReadAtmosCollInputs(int AmtID, AtmosCollInputs& Inputs) = 0;
  // Discharges [stack][year] of a variable assessment.
  virtual bool ReadAtmosVarDischarges(int AmtID, TVariableStackDischarges& Discharges) = 0;
  virtual bool ReadAtmosFoodDelays(int AmtID, bool Individual, TStringArray& FoodCodes,
                                   TDoubleArray& Delays) = 0;
  virtual std::string GetFoodName(const std::string& FoodCode) = 0;
  // The names of the nuclide's two daughters; False when it has none.
  virtual bool GetNuclideDaughterNames(const std::string& Nuclide, std::string& Daughter1,
                                       std::string& Daughter2) = 0;

  // ---- Atmospheric collective dose results (types 12 and 42); a stand-in without them answers False ----
  // The ring distances [m] of the assessment's population grid, and the grid's name.
  virtual bool GetGridDistances(int, TDoubleArray&) { return false; }
  virtual bool GetRunPopulationGridName(int, std::string&) { return false; }
  // The regions of the atmospheric environment, "World" first.
  virtual bool GetAtmosRegions(TStringArray&) { return false; }
  // Values [column][row] of the first pass for one band (its ring distance [m], -1 all bands) and
  // truncation time [y]: pathways and foods with "Total" as columns, nuclides with "Total" as rows.
  virtual bool ReadAtmosCollDoseForViewer(int, double /*Band*/, int /*Time*/, TTwoDimDoubleArray& /*Values*/,
                                          TStringArray& /*Columns*/, TStringArray& /*Rows*/) {
    return false;
  }
  // The one-column table of global-circulation doses in a region at a truncation time [y].
  virtual bool ReadGlobalCirculationForViewer(int, const std::string& /*Region*/, int /*Time*/,
                                              TTwoDimDoubleArray&, TStringArray&, TStringArray&) {
    return false;
  }

  // ---- Marine compartment runs (types 1 and 31); a stand-in without them answers False ----
  virtual bool ReadPelagoMedia(int, TStringArray&) { return false; }
  virtual bool ReadPelagoOutputCompartments(int, TStringArray&) { return false; }
  virtual bool GetPelagoReleaseType(int, bool&) { return false; }
  virtual bool GetPelagoEvxTypeFlag(int, int&) { return false; }
  // Values [time][column]; Times the output times (years), Captions one per column.
  virtual bool ReadPelagoForViewer(int, const std::string& /*Medium*/, const std::string& /*Compartment*/,
                                   TIntArray& /*Times*/, TStringArray& /*Captions*/,
                                   TTwoDimDoubleArray& /*Values*/) {
    return false;
  }
  virtual bool ReadVarPelagoForViewer(int, const std::string&, const std::string&, TIntArray&, TStringArray&,
                                      TTwoDimDoubleArray&) {
    return false;
  }
  // Discharge rates [Bq/y] of the run's nuclides by name.
  virtual bool ReadDischargeRates(int, const TStringArray&, TDoubleArray&) { return false; }
  virtual bool ReadPelagoChains(int, TTwoDimStringArray&) { return false; }
  // Release kind, media flags (unfiltered, filtered, suspended, seabed, fish, crustaceans, molluscs,
  // seaweed) and the local values (volume, depth, coastline, exchange, SSL, SR, SD, DR).
  virtual bool ReadPelagoLocalInputs(int, bool&, TBoolArray&, TDoubleArray&) { return false; }
  // Kds [element][deep, coastal], CFs [element][fish, crustaceans, molluscs, seaweed].
  virtual bool ReadPelagoElementInputs(int, TStringArray&, TTwoDimDoubleArray&, TTwoDimDoubleArray&) {
    return false;
  }
  virtual bool ReadPelagoRegionalInputs(int, TPelagoRegionalCompartments&, TPelagoModelTransfers&) {
    return false;
  }
  virtual bool GetYearsOfDischarge(int, int&) { return false; }

  // ---- Food-chain runs (types 3, 23 and 33); a stand-in without them answers False ----
  // The foods as the user picks them ("Cow Milk", "Pasture (Cow)", "Grain", "Soil (Grain)").
  virtual bool ReadAgrimoFoods(int, TStringArray&) { return false; }
  // Values [time][row] of one food, scaled by the deposition rate [Bq/m2/s]; Times the output times [y].
  virtual bool ReadAgrimoForViewer(int, const std::string& /*Food*/, TStringArray& /*Rows*/,
                                   TIntArray& /*Times*/, TTwoDimDoubleArray& /*Values*/,
                                   double& /*Deposition*/) {
    return false;
  }
  virtual bool ReadAgrimoAnimalsAndPlants(int, TAgrimoAnimalModels&, TAgrimoPlantModels&) { return false; }
  // Parallel lists per stored (plant or product, element) pair.
  virtual bool ReadAgrimoConcRatios(int, TStringArray& /*Plants*/, TStringArray& /*Elements*/,
                                    TDoubleArray&) {
    return false;
  }
  virtual bool ReadAgrimoTransferFactors(int, TStringArray& /*Products*/, TStringArray& /*Elements*/,
                                         TDoubleArray&) {
    return false;
  }
  // Per stored element: id, name, bio half-lives in meat and liver [y], translocation type, fraction
  // inhaled/ingested.
  virtual bool ReadAgrimoElements(int, TIntArray&, TStringArray&, TDoubleArray&, TDoubleArray&, TStringArray&,
                                  TDoubleArray&) {
    return false;
  }
  virtual bool GetAgrimoEvxTypeFlag(int, int&) { return false; }
  // The variable run's values [discharge time][row]; DischargeTimes [d].
  virtual bool ReadVarAgrimoForViewer(int, const std::string& /*Food*/, TStringArray& /*Rows*/,
                                      TDoubleArray& /*DischargeTimes*/, TTwoDimDoubleArray& /*Values*/,
                                      double& /*Deposition*/) {
    return false;
  }

  // ---- Marine dose assessments (types 9, 10, 39, 40); a stand-in without them answers False ----
  virtual bool GetRunCountries(int, TStringArray&) { return false; }
  // Values [pathway][entry] with "Total" row and column; Pathways and Captions name them.
  virtual bool ReadMarineIndividDoseForViewer(int, int /*Time*/, const std::string& /*Age*/, TStringArray& /*Pathways*/,
                                              TStringArray& /*Captions*/, TTwoDimDoubleArray& /*Values*/) {
    return false;
  }
  virtual bool ReadMarineCollectDoseForViewer(int, int /*Time*/, const std::string& /*Group*/, TStringArray&,
                                              TStringArray&, TTwoDimDoubleArray&) {
    return false;
  }
  // Stored inputs: site, supporting runs and discharges; the assessment's compartment; its pathways
  // (Counts: external, ingestion, sea spray); countries, beach occupancy [man h/y/m], yearly discharges.
  virtual bool ReadMarineEvalorInputs(int, std::string&, TDischarges&, TModelSummaries&) { return false; }
  virtual bool GetMarineCompartment(int, std::string&) { return false; }
  virtual bool ReadMarinePathways(int, TExternalPathways&, TIntArray&, TSeasprayPathways&, TIngestionPathways&) {
    return false;
  }
  virtual bool GetRunCountryRecords(int, TCountries&) { return false; }
  virtual bool GetBeachOccupancy(int, double&) { return false; }
  virtual bool ReadVariableDischarges(int, TVariableDischarges&) { return false; }
  // Every group and time at once: Values [group][time][pathway][entry], Captions [group][time][entry].
  virtual bool ReadMarineCollectDoseByPathway(int, const TStringArray& /*Groups*/, const TIntArray& /*Times*/,
                                              TStringArray& /*Pathways*/, TFourDimDynArray& /*Values*/,
                                              TThreeDimStringArray& /*Captions*/) {
    return false;
  }

  // ---- Resuspension (types 4, 34) and deposited-gamma runs (5, 7, 35); False without them ----
  // Rows one per chain member, Values [time][row] scaled by the run's deposition rate; the variable
  // form's times are its result times in whole years.
  virtual bool ReadAerolForViewer(int, TStringArray& /*Rows*/, TIntArray& /*Times*/, TTwoDimDoubleArray& /*Values*/,
                                  double& /*Deposition*/) {
    return false;
  }
  virtual bool ReadVarAerolForViewer(int, TStringArray&, int& /*Years*/, TIntArray&, TTwoDimDoubleArray&, double&) {
    return false;
  }
  // Soil concentrations (Selection a chain caption or "All") or gamma dose (an organ); instantaneous
  // values or integrals. The variable form gives its result times [y].
  virtual bool ReadTerradForViewer(int, bool /*Soil*/, const std::string& /*Selection*/, bool /*Instantaneous*/,
                                   TStringArray&, TIntArray&, TTwoDimDoubleArray&, double&) {
    return false;
  }
  virtual bool ReadVarTerradForViewer(int, bool, const std::string&, bool, TStringArray&, int&, TIntArray&,
                                      TDoubleArray& /*ResultTimes*/, TTwoDimDoubleArray&, double&) {
    return false;
  }
  virtual bool ReadTerradNuclideCaptions(int, TStringArray&) { return false; }
  virtual bool ReadTerradOrgans(TStringArray&) { return false; }
  // Inputs of a deposited-gamma run: deposition rate, soil model id, layer materials, and each used
  // material's name, density and composition.
  virtual bool ReadTerradInputs(int, double&, int&, TIntArray&) { return false; }
  virtual bool ReadTerradRunMaterial(int, int, TStringArray&, TDoubleArray&, double&, std::string&) { return false; }
  // The assessment type (1 individual, 0 collective) of a variable run of the family "aerol" or "terrad".
  virtual bool GetEvxTypeFlag(int, const std::string& /*Family*/, int&) { return false; }

  // ---- River runs (types 6 and 14) and river dose assessments (19); a stand-in without them answers
  // False ----
  // Values [medium][nuclide]; Nuclides with their discharge rates, Media with their units.
  virtual bool ReadRiverScreeningForViewer(int, TStringArray& /*Nuclides*/, TTwoDimDoubleArray& /*Values*/,
                                           TStringArray& /*Media*/) {
    return false;
  }
  // Values [output time][row] of one medium and nuclide ("All": every nuclide under each section); Rows
  // the sections (and nuclides); Discharge [Bq/y] of a single nuclide.
  virtual bool ReadRiverDynamicForViewer(int, const std::string& /*Medium*/, const std::string& /*Nuclide*/,
                                         TTwoDimDoubleArray& /*Values*/, TStringArray& /*Rows*/,
                                         double& /*Discharge*/) {
    return false;
  }
  // Stored inputs: the screening model's characteristics and its elements' Kds and fish CFs; the
  // dynamic model's sections, bed sediment density [t/m3], water treatment and element values; the
  // treatment factors by element; the dose assessment's sections, habits [age_id - 1][section] and model.
  virtual bool ReadRiverScreeningInputs(int, TRivScreenModelChar&, TStringArray& /*Elements*/, TDoubleArray& /*Kds*/,
                                        TDoubleArray& /*FishCFs*/) {
    return false;
  }
  virtual bool ReadRiverDynamicInputs(int, int& /*SectionCount*/, double& /*SedimentDensity*/, int& /*Treatment*/,
                                      TRiverSections&, TStringArray&, TDoubleArray&, TDoubleArray& /*KPrimes*/,
                                      TDoubleArray&) {
    return false;
  }
  virtual bool ReadRiverTreatmentFactors(int, int&, TStringArray&, TDoubleArray&) { return false; }
  virtual bool ReadRiverEvalorInputs(int, int&, TRiverHabits&, TModelSummaries&) { return false; }
  // The section captions ("River section <n>") of a river dose assessment.
  virtual bool ReadRiverEvalorSections(int, TStringArray&) { return false; }
  // Values [pathway][nuclide] of one age group, section (-1: all) and output time index (-1: a run on
  // the screening model); NoPathways when the section has no pathway for the age group.
  virtual bool ReadRiverEvalorForViewer(int, bool /*LongCaptions*/, bool& /*NoPathways*/,
                                        TTwoDimDoubleArray& /*Values*/, TStringArray& /*Pathways*/,
                                        TStringArray& /*Nuclides*/, int /*Section*/, int /*TimeIndex*/,
                                        const std::string& /*Age*/) {
    return false;
  }
};

}  // namespace velta::viewers
