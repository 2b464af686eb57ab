// The debug listing "rateconst.txt" of the rate constants of a food-chain run.
#include <QDateTime>
#include <QLocale>
#include <fstream>
#include <stdexcept>

#include "agrimo_data.h"
#include "number_format.h"

namespace velta::models {
namespace {

// Pads on the right with spaces up to width; longer text is kept whole rather than cut, so a wide
// value pushes the rest of the row along.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// "%-12.3e": three significant digits, a signed exponent of at least three digits, 12 characters.
std::string rateText(double rate) {
  return padded(format::formatExponent(rate, 2, 3), 12);
}

// Builds the row label of a transfer, for example from 3 to 5 gives "k3.5", padded to the label
// column width.
std::string transferLabel(int from, int to, std::size_t width) {
  return padded("k" + std::to_string(from) + "." + std::to_string(to), width);
}

// Gives a null pointer when the container has no entry for plant k, so the listing skips that
// plant's times or rows instead of indexing past the end.
template <typename T>
const T* entryOf(const std::vector<T>& values, std::size_t k) {
  return k < values.size() ? &values[k] : nullptr;
}

}  // namespace

// Writes the element-independent rates per plant, then the element-dependent rates per plant and
// element, then the animal section, which appears only when at least one animal is used. The file
// is truncated each time, and a failed open throws runtime_error. Lines end in CRLF; binary mode
// keeps the stream from translating them.
void TAgrimoData::DebugRateConstsData(const std::filesystem::path& Folder) const {
  std::filesystem::create_directories(Folder);
  std::ofstream out(Folder / "rateconst.txt", std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Cannot write " + (Folder / "rateconst.txt").string());
  const char* eol = "\r\n";
  const auto now = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  out << "Rate constants, calculated at " << now.toStdString() << eol << eol;
  out << std::string(19, '*') << eol << "Element independent" << eol << std::string(19, '*') << eol;
  for (std::size_t k = 0; k < PlantModels.size(); ++k) {
    out << PlantModels[k].Name << eol;
    // The header row starts with time 0 and then lists each change time, so every column lines up
    // with the rate of one period.
    out << std::string(10, ' ') << "0" << std::string(11, ' ');
    if (const auto* times = entryOf(ChangeTransferTimes, k))
      for (double t : *times) out << ' ' << format::formatFixed(t, 2);
    out << eol;
    if (const auto* records = entryOf(ElementIndep, k)) {
      for (const auto& r : *records) {
        out << transferLabel(r.CompFrom, r.CompTo, 10);
        for (double rate : r.Rate) out << rateText(rate);
        out << eol;
      }
    }
    out << eol;
  }
  out << eol << eol << std::string(17, '*') << eol << "Element dependent" << eol << std::string(17, '*')
      << eol;
  for (std::size_t k = 0; k < PlantModels.size(); ++k) {
    out << eol << PlantModels[k].Name << eol;
    for (std::size_t e = 0; e < Elements.size(); ++e) {
      out << Elements[e].Name << eol;
      out << std::string(10, ' ') << "0" << std::string(11, ' ');
      if (const auto* times = entryOf(ChangeTransferTimes, k))
        for (double t : *times) out << format::formatFixed(t, 2);
      out << eol;
      if (const auto* records = entryOf(ElementDep, k)) {
        for (const auto& r : *records) {
          out << transferLabel(r.CompFrom, r.CompTo, 10);
          // Each period holds one rate per element; a period shorter than the element list prints
          // nothing for that element.
          for (const auto& period : r.Rates)
            if (e < period.size()) out << rateText(period[e]);
          out << eol;
        }
      }
      out << eol;
    }
  }
  const bool anyAnimal =
      std::any_of(AnimalModels.begin(), AnimalModels.end(), [](const auto& a) { return a.IsUsed; });
  if (anyAnimal) {
    out << eol << eol << std::string(13, '*') << eol << "Animal models" << eol << std::string(13, '*') << eol;
    for (std::size_t a = 0; a < AnimalModels.size(); ++a) {
      out << eol << AnimalModels[a].Name << eol;
      for (std::size_t e = 0; e < Elements.size(); ++e) {
        out << Elements[e].Name << eol;
        // Animal rows carry a single rate each, so the header shows only time 0; labels here are 9
        // wide, not 10.
        out << std::string(9, ' ') << "0" << std::string(11, ' ') << eol;
        if (a < AnimalRC.size() && e < AnimalRC[a].size())
          for (const auto& r : AnimalRC[a][e])
            out << transferLabel(r.CompFrom, r.CompTo, 9) << rateText(r.Rate) << eol;
        out << eol;
      }
    }
  }
  // Checked once after all output, so a failure during any earlier write is reported here.
  if (!out) throw std::runtime_error("Cannot write " + (Folder / "rateconst.txt").string());
}

}  // namespace velta::models
