// Opens every damaged result text of the readers' tests, each in a child process, and prints the peak
// resident memory the read took over the child's own at its start, beside the text's size. A reader
// that refuses the text before sizing anything stays within a few times the text.
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "damaged_texts.h"

int main() {
  using velta::db::testing::CappedRead;
  QTemporaryDir folder;
  const std::string path = (std::filesystem::path(folder.path().toStdString()) / "5.txt").string();
  constexpr std::size_t CAP = std::size_t{1} << 30;  // a reader that sizes first fails here, not the machine
  int failures = 0;
  std::printf("%-100s %10s %12s %8s  %s\n", "text", "size [KB]", "peak [KB]", "peak/size", "outcome");
  for (const auto& damaged : velta::db::testing::DamagedTexts()) {
    std::ofstream(path, std::ios::binary) << damaged.text;
    const CappedRead read = velta::db::testing::ReadUnderMemoryCap([&] { damaged.read(path); }, CAP);
    const double sizeKb = static_cast<double>(damaged.text.size()) / 1024;
    const bool refused = read.outcome == CappedRead::Outcome::Damaged;
    failures += refused ? 0 : 1;
    std::printf("%-100s %10.1f %12ld %8.2f  %s\n", damaged.name.c_str(), sizeKb, read.peakGrowthKb,
                static_cast<double>(read.peakGrowthKb) / sizeKb, refused ? "damaged" : read.message.c_str());
  }
  return failures == 0 ? 0 : 1;
}
