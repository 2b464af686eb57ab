// The range an installed input-file schema gives a simple type, held against the rule of the form that
// edits the value: the schema must take what the form takes and refuse what it refuses, at both bounds.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <regex>
#include <string>

#include "temp_database.h"

namespace velta::testing {

struct SchemaBound {
  double value = 0;
  bool inclusive = true;
};

struct SchemaRange {
  std::optional<SchemaBound> low, high;
  bool whole = false;  // the type restricts xs:integer
  int elements = 0;    // elements of the schema that have the type
};

// A value as typed into a form's box: its shortest text that reads back the same.
inline std::string typedText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// The staged "XML Schema" file.
inline std::filesystem::path installedSchema(const std::string& file) {
  return stagedInstallation() / "XML Schema" / file;
}

// The bounds of the named simple type in the schema; nothing when the schema has no such type.
inline std::optional<SchemaRange> schemaRange(const std::string& file, const std::string& type) {
  std::ifstream in(installedSchema(file), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::smatch found;
  const std::regex simpleType("<xs:simpleType name=\"" + type +
                              "\">\\s*<xs:restriction base=\"xs:(\\w+)\">([\\s\\S]*?)</xs:restriction>");
  if (!std::regex_search(text, found, simpleType)) return std::nullopt;
  SchemaRange range;
  range.whole = found[1] == "integer";
  const std::string facets = found[2];
  const std::regex facet("<xs:(min|max)(In|Ex)clusive value=\"([^\"]+)\"/>");
  for (auto it = std::sregex_iterator(facets.begin(), facets.end(), facet); it != std::sregex_iterator();
       ++it) {
    const SchemaBound bound{std::stod((*it)[3]), (*it)[2] == "In"};
    ((*it)[1] == "min" ? range.low : range.high) = bound;
  }
  const std::string use = "type=\"" + type + "\"";
  for (auto at = text.find(use); at != std::string::npos; at = text.find(use, at + 1)) ++range.elements;
  return range;
}

// The schema's type is used, bounded on both sides, and its bounds are the rule's: an inclusive bound
// is taken and the next value beyond it refused, an exclusive bound refused and the next value inside
// taken (the next whole number for a whole-number type).
inline void expectSchemaRangeIsTheRule(const std::string& file, const std::string& type,
                                       const std::function<bool(double)>& takes) {
  SCOPED_TRACE(file + " " + type);
  const auto range = schemaRange(file, type);
  ASSERT_TRUE(range.has_value()) << "no simple type " << type;
  EXPECT_GT(range->elements, 0) << "no element has the type";
  ASSERT_TRUE(range->low && range->high);
  const auto step = [&](double from, double toward) {
    return range->whole ? from + (toward > from ? 1 : -1) : std::nextafter(from, toward);
  };
  constexpr double BELOW = -std::numeric_limits<double>::infinity(), ABOVE = -BELOW;
  for (const auto& [bound, outward] : {std::pair{*range->low, BELOW}, std::pair{*range->high, ABOVE}}) {
    SCOPED_TRACE(bound.value);
    if (bound.inclusive) {
      EXPECT_TRUE(takes(bound.value));
      EXPECT_FALSE(takes(step(bound.value, outward)));
    } else {
      EXPECT_FALSE(takes(bound.value));
      EXPECT_TRUE(takes(step(bound.value, -outward)));
    }
  }
}

}  // namespace velta::testing
