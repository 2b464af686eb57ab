// One builder per run-type family of the input viewer, registered in one place, and the shared
// section writers. Builders write sections from a current row downwards into the growing table.
#pragma once

#include <string>

#include "input_table.h"
#include "viewer_data.h"

namespace velta::viewers {

class InputTableBuilder {
 public:
  virtual ~InputTableBuilder() = default;
  // Writes the sections of the run from CurRow (after the opening nuclide section) and gives the
  // dose-type label that heads the title.
  virtual std::string build(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                            int& CurRow) const = 0;
};

// The builder of a run type, or nullptr when this version has none.
const InputTableBuilder* inputTableBuilder(int RunType);
std::string InputsNotAvailableText();

// "Output times (y)" and the run's times from column 1 on CurRow (CurRow unchanged).
void ShowOutputTimes(ViewerData& data, int AmtID, InputTable& table, int CurRow);

// The met data file an atmospheric assessment used, shown under its models.
struct MetFileShown {
  int ID = 0;
  std::string Description;
};

// "Models used" with "ID", "Name", "Model Type", "Date" and one row per model run from CurRow, then for
// an atmospheric assessment (Met given) after a blank row "Met ID" and "Description". CurRow moves past
// the models and one blank row, and past three more rows with the met data file.
void ShowModelsUsed(const TModelSummaries& Models, const MetFileShown* Met, InputTable& table, int& CurRow);

// The discharges of a variable atmospheric assessment by stack and year from CurRow: per stack and
// year a "Stack: "/"Year: " row, the caption row and one row per discharge (name, daughters, rate),
// then an empty row; one more empty row at the end. "Error" in column 3 when they cannot be read.
void ShowStackYearDischarges(ViewerData& data, int AmtID, InputTable& table, int& CurRow);

// The opening nuclide section of the run type; gives the row after it.
int ShowNuclideSection(ViewerData& data, int AmtID, int RunType, InputTable& table);

// The whole table of a run: nuclide section, the builder's sections and the title in cell (0, 0).
// False (table untouched) when the type has no builder.
bool BuildInputTable(ViewerData& data, const TAssessment& run, int RunType, InputTable& table,
                     std::string& DoseTypeLabel);

}  // namespace velta::viewers
