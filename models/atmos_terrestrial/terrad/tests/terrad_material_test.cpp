// A soil material: selecting and removing elements keeps both lists ascending; validity needs a total
// fraction of exactly 1 after rounding to 0.00001, a name and a positive density.
#include "terrad_material.h"

#include <gtest/gtest.h>

namespace velta::models {
namespace {

TTerradMaterial material() {
  return TTerradMaterial("Sand", {{"Hydrogen", 1, 0, 1}, {"Oxygen", 8, 0, 8}, {"Silicon", 14, 0, 14}}, 1.6);
}

TEST(TerradMaterial, ElementsMoveBetweenTheLists) {
  auto m = material();
  EXPECT_EQ(m.CountSelected(), 0);
  EXPECT_EQ(m.TotalFraction(), 0.0);
  EXPECT_FALSE(m.IsValidMaterial());
  m.AddElement("silicon");  // any case
  m.AddElement("Silicon");  // a second time changes nothing
  m.AddElement("Hydrogen");
  m.AddElement("Gold");     // unknown: nothing
  ASSERT_EQ(m.CountSelected(), 2);
  EXPECT_EQ(m.Selected(0).Name, "Hydrogen");
  EXPECT_EQ(m.Selected(1).Name, "Silicon");
  EXPECT_EQ(m.Available(0).Name, "Oxygen");
  m.RemoveElement(1);  // the largest position goes back to the end of the available list
  EXPECT_EQ(m.Available(1).Name, "Silicon");
  EXPECT_EQ(m.Available(1).Fraction, -1.0);
  m.RemoveElement(5);  // outside the list: nothing
  m.RemoveElement("hydrogen");  // by name the case must match
  EXPECT_EQ(m.CountSelected(), 1);
  m.RemoveElement("Hydrogen");
  EXPECT_EQ(m.CountSelected(), 0);
  EXPECT_EQ(m.CountAvailable(), 3);
  EXPECT_EQ(m.Count(1), 3);
  try {
    m.Count(2);
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Index out of bounds.");
  }
}

TEST(TerradMaterial, ValidityRoundsTheTotal) {
  struct Row {
    double a, b;
    bool valid;
  } rows[] = {{0.5, 0.5, true}, {0.5, 0.500001, true}, {0.5, 0.50001, false}, {0.5, 0.4, false}};
  for (const auto& row : rows) {
    auto m = material();
    m.AddElement("Oxygen");
    m.AddElement("Silicon");
    m.SetFraction(0, row.a);
    m.SetFraction("SILICON", row.b);
    EXPECT_EQ(m.IsValidMaterial(), row.valid) << row.b;
  }
}

TEST(TerradMaterial, NameAndDensityChecks) {
  auto m = material();
  m.setMaterialName(std::string(21, 'x'));
  EXPECT_EQ(m.MaterialName(), "Sand");
  m.setMaterialName(std::string(20, 'x'));
  EXPECT_EQ(m.MaterialName().size(), 20u);
  EXPECT_EQ(TTerradMaterial(std::string(21, 'y'), {}, 1).MaterialName().size(), 21u);  // construction keeps it
  m.setMaterialDensity(0);
  m.setMaterialDensity(-1);
  EXPECT_EQ(m.MaterialDensity(), 1.6);
  m.setMaterialDensity(2.5);
  m.AddElement("Oxygen");
  m.Reset();
  EXPECT_EQ(m.CountSelected(), 0);
  EXPECT_EQ(m.MaterialName(), "");
  EXPECT_EQ(m.MaterialDensity(), 1.6);  // the default again
}

}  // namespace
}  // namespace velta::models
