// A stand-in for the viewers' reads: a plume run held in memory, with switches that make a reader fail.
#pragma once

#include <functional>

#include "viewer_data.h"

namespace velta::viewers::testing {

class FakeViewerData : public ViewerData {
 public:
  TAssessment run{7, 2, "Stack A", "Routine plume", "2.0.1.0", 46000.5, "Virev", "Atmosphere"};
  bool hasRun = true;
  TIntArray outputTimes;  // of the dose assessments; empty: not read
  std::string site;       // empty: no site
  TIntArray heights{10, 30};
  TNuclideChain chains{{{1, "Cs-137"}, {2, "Ba-137m"}, {-1, ""}, {-1, ""}}};
  bool virevReadFails = false;
  std::function<void()> beforeVirevRead;  // may throw what a damaged stored text raises
  int virevReads = 0;
  // Frequencies [category][sector]: two categories, three sectors (start angle 60 degrees).
  TTwoDimDoubleArray frequencies{{0.1, 0.2, 0.3}, {0.05, 0.15, 0.2}};

  bool GetAssessment(int AmtID, TAssessment& Run) override {
    if (!hasRun || AmtID != run.ID) return false;
    Run = run;
    return true;
  }
  bool GetVersionInfo(std::string& Version, std::string& Description) override {
    Version = "2.0";
    Description = "Test database";
    return true;
  }
  bool GetRunSiteName(int, std::string& Site) override {
    Site = site;
    return !site.empty();
  }
  bool GetRunOutputTimes(int, TIntArray& Times) override {
    Times = outputTimes;
    return !outputTimes.empty();
  }
  bool ReadRunOutputTimes(int, TIntArray& Times) override {
    Times.clear();
    return false;
  }
  TStringArray GetDischargedNuclides(int) override { return {"Cs-137"}; }
  TNuclideChain GetNuclideChain(int, const TStringArray&) override { return chains; }
  bool GetRunNuclideChains(int, TNuclideChain& Chains) override {
    Chains = chains;
    return true;
  }
  std::string WorkFolder() override { return "/tmp"; }
  bool GetReleaseHeights(int, TIntArray& Heights) override {
    Heights = heights;
    return !heights.empty();
  }
  // Two categories; rows: the nuclide caption, an empty row, two distances, an empty row. Values are
  // the height times (category + 1) times (distance index + 1), so each cell shows where it came from.
  bool ReadVirevForViewer(int, const std::string& Nuclide, int Height, const std::string&,
                          TTwoDimDoubleArray& Values, TStringArray& Categories, TStringArray& Rows,
                          double& Discharge) override {
    ++virevReads;
    if (virevReadFails) return false;
    if (beforeVirevRead) beforeVirevRead();
    Discharge = 1e10;
    Categories = {"A", "B"};
    Rows = {Nuclide == "All" ? "Cs-137 (1.00E+10 Bq/y)" : Nuclide + " (1.00E+10 Bq/y)", "", "1.00e+02",
            "1.00e+03", ""};
    Values.assign(2, TDoubleArray(5, -1.0));
    for (int c = 0; c < 2; ++c)
      for (int d = 0; d < 2; ++d) Values[c][2 + d] = Height * (c + 1) * (d + 1);
    return true;
  }
  bool ReadVirevSchemeMetFiles(int, TIntArray& MetIDs, TStringArray& Descriptions,
                               TDoubleArray& StartAngles) override {
    MetIDs = {4};
    Descriptions = {"Three-sector file"};
    StartAngles = {60};
    return true;
  }
  bool GetMetFrequencies(int MetID, double& StartAngle, TTwoDimDoubleArray& Frequencies) override {
    if (MetID != 4) return false;
    StartAngle = 60;
    Frequencies = frequencies;
    return true;
  }
  bool GetVirevDistances(int, TDoubleArray& Distances) override {
    Distances = {100, 1000};
    return true;
  }
  std::string GetVirevRunRoughness(int) override { return "0.3"; }
  bool ReadVirevRunMet(int, TDoubleArray& WindSpeeds, TStringArray& Names, TDoubleArray& MixingDepths,
                       std::string& SchemeName) override {
    WindSpeeds = {1, 5};
    Names = {"A", "B"};
    MixingDepths = {1300, -1};
    SchemeName = "Pasquill";
    return true;
  }
  bool ReadVirevRunNuclides(int, const TTwoDimStringArray& Pairs, TTwoDimStringArray& Texts) override {
    Texts.clear();
    for (const auto& pair : Pairs)
      Texts.push_back({pair[1].empty() ? "1.00E+10" : "-", "1.00E-03", "1.00E-04"});
    return true;
  }

  // ---- Atmospheric dose assessments ----
  TStringArray ages{"Infant", "Adult"}, stacks{"East", "West"}, receptors{"Farm"};
  bool indiReadFails = false;
  std::string lastStack, lastReceptor, lastAge;  // of the last individual dose read
  bool lastVariable = false;
  AtmosIndiInputs indiInputs;
  AtmosCollInputs collInputs;
  bool inputsReadFail = false;
  TVariableStackDischarges varDischarges;
  bool varDischargesFail = false;

  bool GetRunAges(int, TStringArray& Ages) override {
    Ages = ages;
    return !ages.empty();
  }
  bool GetStackNames(int, TStringArray& Names) override {
    Names = stacks;
    return !stacks.empty();
  }
  bool GetReceptorNames(int, TStringArray& Names) override {
    Names = receptors;
    return !receptors.empty();
  }
  // Two nuclides and two pathways; each value is the output time times (column + 1) times (row + 1).
  bool ReadAtmosIndiDoseForViewer(int, bool Variable, const std::string& Stack, const std::string& Receptor,
                                  const std::string& Age, int OutputTime, TTwoDimDoubleArray& Values,
                                  TStringArray& Columns, TStringArray& Rows) override {
    lastStack = Stack;
    lastReceptor = Receptor;
    lastAge = Age;
    lastVariable = Variable;
    if (indiReadFails) return false;
    Columns = {"Inhalation", "Cow milk", "Total"};
    Rows = {"Cs-137 (1.00E+10 Bq/y)", "Ba-137m (Cs-137)(FD)", "Total"};
    Values.assign(3, TDoubleArray(3, 0.0));
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 2; ++r) {
        Values[c][r] = OutputTime * (c + 1) * (r + 1);
        Values[c][2] += Values[c][r];
        Values[2][r] += Values[c][r];
        Values[2][2] += Values[c][r];
      }
    return true;
  }
  bool ReadAtmosIndiInputs(int, AtmosIndiInputs& Inputs) override {
    Inputs = indiInputs;
    return !inputsReadFail;
  }
  bool ReadAtmosCollInputs(int, AtmosCollInputs& Inputs) override {
    Inputs = collInputs;
    return !inputsReadFail;
  }
  bool ReadAtmosVarDischarges(int, TVariableStackDischarges& Discharges) override {
    Discharges = varDischarges;
    return !varDischargesFail;
  }
  bool ReadAtmosFoodDelays(int, bool Individual, TStringArray& FoodCodes, TDoubleArray& Delays) override {
    FoodCodes = {"MLK"};
    Delays = {Individual ? 1.5 : 2.0};
    return true;
  }
  std::string GetFoodName(const std::string& FoodCode) override {
    return FoodCode == "MLK" ? "Cow milk" : "Error";
  }
  bool GetNuclideDaughterNames(const std::string& Nuclide, std::string& Daughter1,
                               std::string& Daughter2) override {
    if (Nuclide != "Cs-137") return false;
    Daughter1 = "Ba-137m";
    Daughter2.clear();
    return true;
  }

  // ---- River dose assessments ----
  TStringArray riverSections{"River section 1", "River section 2"};
  int noPathwaysSection = -2;  // the section answered with "no pathways"
  // The arguments of the last river dose read.
  struct RiverDoseRead {
    bool longCaptions = false;
    int section = 0, timeIndex = 0;
    std::string age;
  } lastRiverRead;
  int riverReads = 0;

  bool ReadRiverEvalorSections(int, TStringArray& Captions) override {
    Captions = riverSections;
    return !riverSections.empty();
  }
  // Two pathways and a total; Cs-137 and Sr-90 and a total; the Cs-137 ingestion dose is the time
  // index plus 2, every other pathway dose is 1.
  bool ReadRiverEvalorForViewer(int, bool LongCaptions, bool& NoPathways, TTwoDimDoubleArray& Values,
                                TStringArray& Pathways, TStringArray& Nuclides, int Section, int TimeIndex,
                                const std::string& Age) override {
    ++riverReads;
    lastRiverRead = {LongCaptions, Section, TimeIndex, Age};
    NoPathways = Section == noPathwaysSection;
    if (NoPathways) {
      Pathways = {"No pathways selected for this age/section combination."};
      Nuclides = {""};
      Values = {{-1.0}};
      return true;
    }
    Pathways = {LongCaptions ? "Ingestion of fish" : "Fish",
                LongCaptions ? "External gamma from sediment" : "External gamma", "Total"};
    Nuclides = {"Cs-137", "Sr-90", "Total"};
    const double fish = TimeIndex + 2.0;
    Values = {{fish, 1, fish + 1}, {1, 1, 2}, {fish + 1, 2, fish + 3}};
    return true;
  }
};

}  // namespace velta::viewers::testing
