// The debug listing of the individual dose step: line order (slot, age group, entry, receptor, time),
// the value format and the four headings.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <sstream>

#include "dose_listings.h"

namespace velta::atmos {
namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two stack slots, one age group, one nuclide, one non-food and one food pathway, two times and two
// receptors; each main value is 1 + 4 x slot + 2 x time + receptor, times 10 for the food pathway.
TEST(IndiDoseListing, OneLinePerSlotAgeEntryReceptorAndTime) {
  TIndiDoses d;
  d.Doses.assign(2, TFiveDimDynArray(1, TFourDimDynArray(1, TThreeDimDynArray(2, TTwoDimDoubleArray(2, TDoubleArray(2))))));
  for (int s = 0; s < 2; ++s)
    for (int p = 0; p < 2; ++p)
      for (int t = 0; t < 2; ++t)
        for (int r = 0; r < 2; ++r) d.Doses[s][0][0][p][t][r] = (1 + 4 * s + 2 * t + r) * std::pow(10.0, p);
  d.Doses_F.assign(2, TFiveDimDynArray(1, TFourDimDynArray(1, TThreeDimDynArray(1, TTwoDimDoubleArray(2, TDoubleArray(2, 0.5))))));
  d.Doses_R.assign(2, TFourDimDynArray(1, TThreeDimDynArray(1, TTwoDimDoubleArray(2, TDoubleArray(2, 2.5e-7)))));
  QTemporaryDir work;
  const std::filesystem::path folder = std::filesystem::path(work.path().toStdString()) / "debug" / "atmos";
  ASSERT_EQ(DebugIndiDoseData(folder, d, 2, 2, 1, 1), "");

  std::string expected = "Main results:\r\n";
  for (const char* values : {"1.00E+0  1.00E+1", "3.00E+0  3.00E+1", "2.00E+0  2.00E+1", "4.00E+0  4.00E+1",
                             "5.00E+0  5.00E+1", "7.00E+0  7.00E+1", "6.00E+0  6.00E+1", "8.00E+0  8.00E+1"})
    expected += std::string(values) + "  \r\n";
  expected += "\r\nVirev daughters:\r\n\r\nAgrimo daughters:\r\n";
  for (int k = 0; k < 8; ++k) expected += "5.00E-1  \r\n";
  expected += "\r\nAerol daughters:\r\n";
  for (int k = 0; k < 8; ++k) expected += "2.50E-7  \r\n";
  EXPECT_EQ(readAll(folder / "atmos_assesind_res.txt"), expected);

  // A table shorter than its counts is not listed half-way; the problem names the file.
  d.Doses[1][0][0][1].pop_back();
  EXPECT_NE(DebugIndiDoseData(folder, d, 2, 2, 1, 1).find("atmos_assesind_res.txt"), std::string::npos);
}

}  // namespace
}  // namespace velta::atmos
