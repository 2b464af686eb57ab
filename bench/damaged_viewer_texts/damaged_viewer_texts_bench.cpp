// Opens the results viewer, shown and drawn as a user opens it, on deposited-gamma and resuspension runs
// whose stored texts are mostly rows without values (a chain of 100,000 members, 100,000 output times,
// 100,000 chains without organs, 100,000 chains with an organ and without layers whose first table has a
// row for each, chains of line ends only), and again on texts 10 times larger, beside a run's own small
// text; and on a marine compartment run whose text holds 400,000 chains of one member, and 4 times as
// many, beside its own text. Each opens in a child process that sets up its own database copy, and prints
// the peak resident memory the opening took over the child's own before it, beside the text's size, and
// the time it took on the clock and of the processor.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_damaged_viewer_texts
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "hollow_viewer_texts.h"

int main() {
  using velta::db::testing::CappedRead;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  constexpr std::size_t CAP = std::size_t{4} << 30;
  int failures = 0;
  std::printf("%-90s %10s %10s %9s %10s %10s  %s\n", "text", "size [KB]", "peak [KB]", "peak/size",
              "time [ms]", "cpu [ms]", "outcome");
  std::vector<velta::viewers::testing::ViewerText> texts;
  for (const std::size_t scale : {1, 10})
    for (auto& text : velta::viewers::testing::HollowViewerTexts(scale)) texts.push_back(std::move(text));
  for (const std::size_t scale : {1, 4})
    for (auto& text : velta::viewers::testing::ManyChainViewerTexts(scale)) texts.push_back(std::move(text));
  for (const auto& text : texts) {
    const double sizeKb = static_cast<double>(text.text(1).size()) / 1024;
    const CappedRead read = velta::viewers::testing::OpenViewerUnderMemoryCap(text, CAP);
    const bool expected =
        read.outcome == (text.damaged ? CappedRead::Outcome::Damaged : CappedRead::Outcome::Read);
    failures += expected ? 0 : 1;
    const char* outcome = read.outcome == CappedRead::Outcome::Damaged ? "damaged"
                          : read.outcome == CappedRead::Outcome::Read  ? "shown"
                                                                       : read.message.c_str();
    std::printf("%-90.90s %10.1f %10ld %9.2f %10.2f %10.2f  %s\n", text.name.c_str(), sizeKb,
                read.peakGrowthKb, static_cast<double>(read.peakGrowthKb) / sizeKb, read.seconds * 1000,
                read.processorSeconds * 1000, outcome);
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
