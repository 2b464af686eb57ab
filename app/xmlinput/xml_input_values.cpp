// Values of calculation input files.
#include "xml_input_values.h"

#include <cstdint>
#include <stdexcept>

#include "number_format.h"
#include "text_excerpt.h"

namespace velta::xmlinput {

std::string trimmed(const std::string& text) {
  const auto blank = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(blank);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(blank);
  return text.substr(first, last - first + 1);
}

std::string required(const xml::XmlNode& parent, const std::string& path) {
  const auto node = parent.selectSingleNode(path);
  if (node.isNull()) throw std::runtime_error("The input file lacks \"" + path + "\".");
  return trimmed(node.text());
}

double number(const std::string& text, const std::string& what) {
  const auto value = format::parseReal(text);
  if (!value)
    throw std::runtime_error("\"" + format::printableExcerpt(text) + "\" is not a number (" + what + ").");
  return *value;
}

int integer(const std::string& text, const std::string& what) {
  const auto value = format::parseInteger(text);
  if (!value || *value < INT32_MIN || *value > INT32_MAX)
    throw std::runtime_error("\"" + format::printableExcerpt(text) + "\" is not a whole number (" + what +
                             ").");
  return static_cast<int>(*value);
}

double accepted(double value, const std::string& what, const std::string& problem) {
  if (problem.empty()) return value;
  throw std::runtime_error("The input file's " + what + " (" + format::formatGeneral(value) +
                           ") is refused: " + problem);
}

std::runtime_error unknownName(const std::string& what, const std::string& name) {
  return std::runtime_error("The input file names an unknown " + what + ": " +
                            format::printableExcerpt(name) + ".");
}

}  // namespace velta::xmlinput
