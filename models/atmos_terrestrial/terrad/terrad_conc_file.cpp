// The soil-concentration file of a deposited-gamma run from a file.
#include "terrad_conc_file.h"

#include <QLabel>
#include <fstream>
#include <optional>

#include "file_dialogs.h"
#include "number_format.h"
#include "terrad.h"
#include "user_messages.h"
#include "velta_db/nuclides.h"

namespace velta::models {
namespace {

constexpr const char* NOT_VALID = "The selected file does not appear to be valid.";

class Reader {
 public:
  explicit Reader(std::istream& in) : in_(in) {}
  std::optional<double> real() {
    std::string token;
    if (!(in_ >> token)) return std::nullopt;
    return format::parseReal(token);
  }
  std::optional<long long> integer() {
    std::string token;
    if (!(in_ >> token)) return std::nullopt;
    return format::parseInteger(token);
  }
  void skipLine() {
    std::string rest;
    std::getline(in_, rest);
  }
  std::optional<std::string> line() {
    std::string text;
    if (!std::getline(in_, text)) return std::nullopt;
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
  }

 private:
  std::istream& in_;
};

bool readReals(Reader& in, std::size_t n, TDoubleArray& values) {
  values.assign(n, 0.0);
  for (auto& v : values) {
    const auto x = in.real();
    if (!x) return false;
    v = *x;
  }
  return true;
}

// A count from 1 to a bound no file reaches.
std::optional<std::size_t> count(Reader& in, long long least = 1) {
  const auto n = in.integer();
  if (!n || *n < least || *n > 1'000'000) return std::nullopt;
  return static_cast<std::size_t>(*n);
}

bool depthsUsable(const TDoubleArray& depths) {
  if (depths.size() < 2 || depths.size() > MAX_SOIL_FILE_DEPTHS) return false;
  for (std::size_t k = 1; k < depths.size(); ++k)
    if (!(depths[k] > depths[k - 1])) return false;
  return terrad::terradSliceCount(depths.data(), static_cast<int>(depths.size()) - 1) <= terrad::MAX_SLICES;
}

}  // namespace

std::string ReadSoilConcentrationFile(const std::filesystem::path& file, SoilConcentrationFile& contents) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return NOT_VALID;
  Reader in(stream);
  SoilConcentrationFile read;
  const auto chains = count(in);
  const auto times = chains ? count(in) : std::nullopt;
  if (!times || !readReals(in, *times, read.OutputTimes)) return NOT_VALID;
  const auto depths = count(in);
  if (!depths || !readReals(in, *depths, read.SoilLayers) || !depthsUsable(read.SoilLayers)) return NOT_VALID;
  const auto rate = in.real();
  if (!rate || !(*rate > 0)) return NOT_VALID;
  read.DepositionRate = *rate;
  in.skipLine();
  const std::size_t boxes = *depths - 1;
  read.Values.assign(2, TFourDimDynArray(*chains, TThreeDimDynArray(boxes, TTwoDimDoubleArray(*times))));
  read.DecayChain.assign(*chains, {});
  for (std::size_t c = 0; c < *chains; ++c) {
    const auto members = in.integer();
    if (!members) return NOT_VALID;
    if (*members < 1) return "No Nuclides listed in file";
    if (*members > 1'000) return NOT_VALID;
    in.skipLine();
    for (long long m = 0; m < *members; ++m) {
      const auto name = in.line();
      if (!name) return NOT_VALID;
      read.DecayChain[c].push_back(*name);
    }
    for (int kind = 0; kind < 2; ++kind)
      for (auto& box : read.Values[kind][c])
        for (auto& time : box) time.assign(*members, 0.0);
    for (long long m = 0; m < *members; ++m)
      for (int kind = 0; kind < 2; ++kind)
        for (std::size_t b = 0; b < boxes; ++b)
          for (std::size_t t = 0; t < *times; ++t) {
            const auto value = in.real();
            if (!value) return NOT_VALID;  // also a file that ends before its last value
            read.Values[kind][c][b][t][m] = *value / read.DepositionRate;
          }
  }
  for (const auto& chain : read.DecayChain)
    for (const auto& name : chain)
      if (db::GetNuclideID(name) == -1) return "Invalid nuclide: " + name;
  contents = std::move(read);
  return {};
}

TfrmTerradConcFile::TfrmTerradConcFile(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  setObjectName("frmTerradConcFile");
  setWindowTitle("Soil concentration file");
  QWidget* area = clientArea();
  area->setMinimumSize(520, 90);
  auto* label = new QLabel("File containing soil concentrations:", area);
  label->setGeometry(8, 8, 300, 18);
  txtURL = new QLineEdit(area);
  txtURL->setGeometry(8, 30, 400, 22);
  cmdBrowse = new QPushButton("Browse...", area);
  cmdBrowse->setGeometry(414, 29, 90, 24);
  cmdCheck = new QPushButton("Check compatibility", area);
  cmdCheck->setGeometry(8, 60, 140, 24);
  connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowseClick(); });
  connect(cmdCheck, &QPushButton::clicked, this, [this] { cmdCheckClick(); });
}

bool TfrmTerradConcFile::ReadSelectedFile(SoilConcentrationFile& contents) {
  const auto message =
      ReadSoilConcentrationFile(std::filesystem::path(txtURL->text().trimmed().toStdString()), contents);
  if (message.empty()) return true;
  ui::userMessages().showMessage(QString::fromStdString(message));
  return false;
}

void TfrmTerradConcFile::cmdBrowseClick() {
  const auto chosen = ui::fileDialogs().openFile({QStringLiteral("Soil concentration file"), QString(),
                                                  QStringLiteral("Text files (*.txt)"), QString()},
                                                 this);
  if (chosen) txtURL->setText(*chosen);
}

void TfrmTerradConcFile::cmdCheckClick() {
  if (txtURL->text().trimmed().isEmpty()) {
    ui::userMessages().showMessage(QStringLiteral("A file must be selected."));
    return;
  }
  SoilConcentrationFile scratch;
  if (ReadSelectedFile(scratch)) ui::userMessages().showMessage(QStringLiteral("The file appears to be valid"));
}

}  // namespace velta::models
