// Values of an input file refused with the text they were read from quoted as a short printable line.
#include "xml_input_values.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velta {
namespace {

TEST(XmlInputValues, RefusedTextsAreQuotedPrintableAndShort) {
  std::string controls;
  for (int k = 0; k < 200; ++k) controls += "\u0085";
  const struct {
    const char* name;
    std::function<void()> read;
    std::string message;
  } rows[] = {
      {"a number of C1 controls", [&] { xmlinput::number(controls, "distance"); },
       "\"\\u0085\\u0085\\u0085\\u0085\\u0085\\u0085...\" is not a number (distance)."},
      {"a whole number with a line separator", [] { xmlinput::integer("12\u20283", "years"); },
       "\"12\\u20283\" is not a whole number (years)."},
      {"a nuclide turned around", [] { throw xmlinput::unknownName("nuclide", "Cs\u202e-137\ufffd"); },
       "The input file names an unknown nuclide: Cs\\u202e-137\\ufffd."},
      {"a long food name", [] { throw xmlinput::unknownName("food", std::string(100, 'k')); },
       "The input file names an unknown food: " + std::string(37, 'k') + "...."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      row.read();
      ADD_FAILURE() << "the text was taken";
    } catch (const std::runtime_error& refused) {
      EXPECT_EQ(refused.what(), row.message);
    }
  }
}

}  // namespace
}  // namespace velta
