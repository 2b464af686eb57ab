// Opens the damaged result texts of the readers' tests, each in a child process, and prints the peak
// resident memory the read took over the child's own at its start, beside the text's size, and the time
// it took on the clock and of the processor: the hand-made texts (those with zero counts again with every
// count 4 and 16 times larger), every reader with each count 0 in turn and 100,000 at the others, and per
// reader texts of 1, 10 and 100 MB that are mostly rows without values. A reader that refuses a text that
// declares more than it holds before sizing anything, and sizes nothing below a zero count, stays within a
// few times the text and reads it in time in proportion to its length.
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "counted_texts.h"
#include "damaged_texts.h"

int main() {
  using velta::db::testing::CappedRead;
  using velta::db::testing::DamagedText;
  QTemporaryDir folder;
  const std::string path = (std::filesystem::path(folder.path().toStdString()) / "5.txt").string();
  constexpr std::size_t CAP = std::size_t{4} << 30;  // a reader that sizes first fails here, not the machine
  int failures = 0;
  std::printf("%-120s %10s %10s %9s %10s %10s  %s\n", "text", "size [KB]", "peak [KB]", "peak/size",
              "time [ms]", "cpu [ms]", "outcome");
  const auto open = [&](const std::vector<DamagedText>& texts) {
    for (const auto& damaged : texts) {
      std::ofstream(path, std::ios::binary) << damaged.text;
      const CappedRead read = velta::db::testing::ReadUnderMemoryCap([&] { damaged.read(path); }, CAP);
      const double sizeKb = static_cast<double>(damaged.text.size()) / 1024;
      const bool damagedAnswer = read.outcome == CappedRead::Outcome::Damaged;
      const bool readAnswer = read.outcome == CappedRead::Outcome::Read;
      const bool expected = damaged.eitherAnswer ? damagedAnswer || readAnswer
                                                 : (damaged.reason.empty() ? readAnswer : damagedAnswer);
      failures += expected ? 0 : 1;
      const char* outcome = damagedAnswer ? "damaged" : readAnswer ? "read" : read.message.c_str();
      std::printf("%-120.120s %10.1f %10ld %9.2f %10.2f %10.2f  %s\n", damaged.name.c_str(), sizeKb,
                  read.peakGrowthKb, static_cast<double>(read.peakGrowthKb) / sizeKb, read.seconds * 1000,
                  read.processorSeconds * 1000, outcome);
    }
  };
  open(velta::db::testing::DamagedTexts());
  for (const std::size_t scale : {4, 16}) open(velta::db::testing::HollowTexts(scale));
  open(velta::db::testing::ZeroLevelTexts(std::size_t{1} << 20));
  for (const std::size_t megabytes : {1, 10, 100}) open(velta::db::testing::EmptyRowTexts(megabytes << 20));
  return failures == 0 ? 0 : 1;
}
