// The results and input table builders of the resuspension runs (types 4 and 34) and the
// deposited-gamma runs (types 5, 7 and 35). A deposited-gamma table is chosen by three selectors: the
// result kind ("Soil concentrations" or "Gamma dose"), "Instantaneous" or "Integrals", and a chain
// caption or an organ, whose list follows the kind.
#pragma once

#include "input_table_builders.h"
#include "results_table_builders.h"

namespace velta::viewers {

inline constexpr const char* SOIL_CONCENTRATIONS = "Soil concentrations";
inline constexpr const char* GAMMA_DOSE = "Gamma dose";
inline constexpr const char* INSTANTANEOUS = "Instantaneous";
inline constexpr const char* INTEGRALS = "Integrals";

class AerolResultsBuilder : public ResultsTableBuilder {
 public:
  explicit AerolResultsBuilder(bool Variable) : variable_(Variable) {}
  SelectorFill fillSelectors(ViewerData&, int) const override { return {}; }
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems&,
                                                  const ResultsSelection& current) const override {
    return {current};
  }

 private:
  bool variable_;
};

class TerradResultsBuilder : public ResultsTableBuilder {
 public:
  explicit TerradResultsBuilder(bool Variable) : variable_(Variable) {}
  SelectorFill fillSelectors(ViewerData& data, int AmtID) const override;
  TableRead read(ViewerData& data, int AmtID, const ResultsSelection& selection) const override;
  // The third list holds the chain captions for soil concentrations and the organs for gamma dose.
  SelectorFill refillBeforeRead(ViewerData& data, int AmtID, const ResultsSelection& selection,
                                const SelectorItems& items, TAtmosCollectResults*) const override;
  std::vector<ResultsSelection> saveAllSelections(const SelectorItems& items,
                                                  const ResultsSelection& current) const override;
  // Every kind × "Instantaneous", "Integrals" × every item of the kind's own list.
  std::vector<ResultsSelection> saveAllSelections(ViewerData& data, int AmtID, const SelectorItems& items,
                                                  const ResultsSelection& current) const override;
  // The warning "Error in saving " + the third selector's item + ".".
  SaveAllFailure saveAllFailure(const ResultsSelection& failed) const override;
  // The title variant: soil concentrations 1 (integrals) or 2, gamma dose 3 (instantaneous) or 4.
  static int TitleVariant(const ResultsSelection& selection);

 private:
  static SelectorContents thirdList(ViewerData& data, int AmtID, bool soil);
  bool variable_;
};

class AerolInputsBuilder : public InputTableBuilder {
 public:
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;
};

class TerradInputsBuilder : public InputTableBuilder {
 public:
  std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                    int& CurRow) const override;
};

// The opening nuclide section of types 5 and 7: each nuclide with its two daughters.
int ShowTerradNuclideSection(ViewerData& data, const TStringArray& Nuclides, InputTable& table);

}  // namespace velta::viewers
