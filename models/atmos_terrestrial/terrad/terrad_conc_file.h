// The soil-concentration file of a deposited-gamma run from a file: the layer activities the user
// prepares in place of the soil-layer solver runs, read and checked windowless, and the form that asks
// for the file.
//
// The file, numbers separated by blanks or line ends: chains, times, the times [y], depths, the depths
// [m] top first, the deposition rate [Bq/m2/s] (rest of line skipped); then per chain its member count
// (rest of line skipped), one member name a line, and members x 2 x (depths - 1) x times values with the
// member outermost, then kind (activity, time integral), box (top first), time.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <string>

#include "req_template.h"
#include "velta_types.h"

namespace velta::models {

inline constexpr int MAX_SOIL_FILE_DEPTHS = 6;  // five boxes, as the soil models hold

struct SoilConcentrationFile {
  TTwoDimStringArray DecayChain;  // per chain, the deposited nuclide first
  TFiveDimDynArray Values;        // [kind][chain][box][time][member], divided by the deposition rate
  TDoubleArray OutputTimes;       // [y]
  TDoubleArray SoilLayers;        // box boundaries [m], top first
  double DepositionRate = 0;      // [Bq/m2/s]
};

// Reads and checks the file: the empty text on success, else the message to show ("No Nuclides listed in
// file", "Invalid nuclide: <name>", otherwise "The selected file does not appear to be valid." with the
// reason on a second line: a count beyond what the rest of the file holds, more chains, members of a
// chain or output times than the dose library takes, an output time outside the output-time rule (whole
// years from 1 to 1E+8) or listed twice, a rate not above 0, a negative activity or time integral, a file
// that ends early, depths that are not ascending, more than six or deeper than the dose library's soil
// slices reach, a chain that begins with the first member of an earlier chain). A declared count is
// checked against the file and the library before it sizes anything or a name is read, a chain's first
// member before its values are read; a name from the file is quoted as a printable excerpt, and is held
// without the blanks and control characters at its ends.
std::string ReadSoilConcentrationFile(const std::filesystem::path& file, SoilConcentrationFile& contents);

// "Soil concentration file": the path, "Browse..." and "Check compatibility".
class TfrmTerradConcFile : public TfrmReqTemplate {
 public:
  explicit TfrmTerradConcFile(TRequester* AOwner);
  QLineEdit* txtURL;
  QPushButton* cmdBrowse;
  QPushButton* cmdCheck;
  // Reads the file named in the path box; shows the message and gives false when it is refused.
  bool ReadSelectedFile(SoilConcentrationFile& contents);
  void cmdBrowseClick();
  void cmdCheckClick();
};

}  // namespace velta::models
