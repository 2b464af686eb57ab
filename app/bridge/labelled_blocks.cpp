// Head lines and number blocks of solver result files.
#include "labelled_blocks.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "number_format.h"
#include "text_excerpt.h"
#include "text_fields.h"

namespace velta::exchange {

bool readLines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot open file \"" + path + "\". " + std::strerror(errno) + ".";
    return false;
  }
  lines.clear();
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  if (in.bad()) {
    error = "Cannot read file \"" + path + "\".";
    return false;
  }
  return true;
}

bool isHeadLine(const std::string& line) {
  return line.find('=') != std::string::npos;
}

bool readBlocks(const std::vector<std::string>& lines, std::size_t first, std::vector<LabelledBlock>& blocks,
                std::string& problem) {
  blocks.clear();
  for (std::size_t i = first; i < lines.size(); ++i) {
    const auto& line = lines[i];
    if (isHeadLine(line)) {
      const auto start = line.find_first_not_of(" \t");
      const auto end = line.find_first_of(" \t(=,", start);
      blocks.push_back({line.substr(start, end - start), {}});
      continue;
    }
    for (const auto& field : SplitFields(line)) {
      if (field.empty()) continue;
      const auto value = format::parseReal(field);
      if (!value || blocks.empty()) {
        problem = "line " + std::to_string(i + 1) + ": \"" + format::printableExcerpt(field) +
                  "\" is not a number of a block";
        return false;
      }
      blocks.back().values.push_back(*value);
    }
  }
  return true;
}

}  // namespace velta::exchange
