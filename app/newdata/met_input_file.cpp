// Parsing, checking and storing a meteorological data text.
#include "met_input_file.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "number_format.h"
#include "text_excerpt.h"
#include "user_messages.h"
#include "velta_db/user_data_interface.h"

namespace velta {
namespace {

constexpr std::size_t TITLE_LENGTH = 98;
const TStringArray SCHEME1 = {"A", "B", "C", "D", "E", "F", "C Rain", "D Rain"};
const TStringArray SCHEME2_NAMES = {"Normal", "Poor", "Normal Rain"};

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string upper(const std::string& text) {
  return QString::fromStdString(text).toUpper().toStdString();
}

// Items separated by commas and blanks, empty ones dropped.
TStringArray items(const std::string& line) {
  TStringArray result;
  std::string item;
  for (const char c : line + ",") {
    if (c == ',' || c == ' ' || c == '\t' || c == '\r') {
      if (!item.empty()) result.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  return result;
}

int integerOf(const std::string& text) {
  const auto value = format::parseInteger(text);
  if (value && *value >= INT32_MIN && *value <= INT32_MAX) return static_cast<int>(*value);
  std::string message = "Conversion Error, " + format::printableExcerpt(text) + " not an integer";
  if (upper(trimmed(text)) == "A" || upper(trimmed(text)) == "NORMAL")
    message += ".\n\rCheck if a line is missing";
  throw EMetFileError(message);
}

// An unreadable number stops the parse: counting it as -1 would store a wrong table.
double realOf(const std::string& text) {
  const auto value = format::parseReal(text);
  if (!value)
    throw EMetFileError("Conversion Error, " + format::printableExcerpt(text) +
                        " not a floating point number.\n\rCheck if a line is missing");
  return *value;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return upper(a) == upper(b);
}

void showWarning(const std::string& text) {
  ui::userMessages().showWarning(QString::fromStdString(text));
}

}  // namespace

void TMetInputFile::LoadFromMemo(const TStringArray& AMemo) {
  TextLines = AMemo;
  sDescription = TextLines.empty() ? std::string() : TextLines[0];
  if (sDescription.size() > TITLE_LENGTH) {
    ui::userMessages().showInformation(QStringLiteral("The title is too long and will be truncated."));
    sDescription.resize(TITLE_LENGTH);
  }

  if (TextLines.size() < 2) throw EMetFileError("Error finding Scheme ID line");
  iSchemeID = integerOf(trimmed(TextLines[1]));
  if (iSchemeID == 1) {
    iCatNum = 8;
  } else if (iSchemeID == 2) {
    iCatNum = 9;
  } else {
    throw EMetFileError("Error in Scheme ID");
  }

  const TStringArray sectorItems = items(TextLines.size() > 2 ? TextLines[2] : std::string());
  if (sectorItems.size() != 2) {
    sError += "\r\nError reading in sector number and start angle";
    throw EMetFileError(sError);
  }
  iSectorNum = integerOf(sectorItems[0]);
  dStartAngle = realOf(sectorItems[1]);
  if (iSectorNum < 0) {
    sError += "\r\nNumber of sectors must be a positve integer";
    throw EMetFileError(sError);
  }
  // A declared count is checked before it sizes the table.
  if (iSectorNum > MAX_SECTORS) {
    sError += "\r\nLine 3: " + std::to_string(iSectorNum) + " sectors are more than a met data file holds (" +
              std::to_string(MAX_SECTORS) + ")";
    throw EMetFileError(sError);
  }

  slstCategory.clear();
  if (TextLines.size() > 3) {
    std::string name;
    for (const char c : TextLines[3]) {
      if (c == ',') {
        slstCategory.push_back(name);
        name.clear();
      } else if (c != '\r') {
        name += c;
      }
    }
    slstCategory.push_back(name);
  }

  if (TextLines.size() < 4 + static_cast<std::size_t>(iCatNum))
    throw EMetFileError("Missing category frequencies.");
  a2ddFrequency.assign(iCatNum, TDoubleArray(iSectorNum, 0.0));
  for (int i = 1; i <= iCatNum; ++i) {
    const TStringArray values = items(TextLines[3 + i]);
    for (int k = 0; k < iSectorNum && k < static_cast<int>(values.size()); ++k)
      a2ddFrequency[i - 1][k] = realOf(values[k]);
  }
}

void TMetInputFile::fail(const std::string& reason) {
  sError += "\r\n" + reason;
}

bool TMetInputFile::categoryNamesOfScheme() {
  const TStringArray& allowed = iSchemeID == 1 ? SCHEME1 : SCHEME2_NAMES;
  bool ok = true;
  for (const auto& name : slstCategory) {
    const bool known = std::any_of(allowed.begin(), allowed.end(),
                                   [&](const std::string& a) { return sameIgnoringCase(trimmed(name), a); });
    if (!known) {
      fail("Category error");
      showWarning(sError);
      ok = false;
    }
  }
  return ok;
}

bool TMetInputFile::frequenciesAddToOne() {
  double sum = 0;
  bool inRange = true;
  for (int c = 0; c < iCatNum && c < static_cast<int>(a2ddFrequency.size()); ++c) {
    for (int k = 0; k < iSectorNum; ++k) {
      sum += a2ddFrequency[c][k];
      if (a2ddFrequency[c][k] < 0 || a2ddFrequency[c][k] > 1) inRange = false;
    }
  }
  // Negative values could otherwise balance values above 1 in the sum.
  if (!inRange) fail("Frequencies must lie between 0 and 1");
  if (std::fabs(sum - 1.0) >= 0.01) fail("Frequencies do not add to one");
  if (inRange && std::fabs(sum - 1.0) < 0.01) return true;
  showWarning(sError);
  return false;
}

bool TMetInputFile::categoriesComplete() {
  bool ok = true;
  TStringArray names;
  for (const auto& name : slstCategory) names.push_back(trimmed(name));
  if (static_cast<int>(names.size()) != iCatNum) {
    fail("Wrong number of categories for scheme");
    ok = false;
  }
  TStringArray sorted = names;
  std::sort(sorted.begin(), sorted.end());
  if (iSchemeID == 1) {
    TStringArray upperNames;
    for (const auto& name : names) upperNames.push_back(upper(name));
    std::sort(upperNames.begin(), upperNames.end());
    if (std::adjacent_find(upperNames.begin(), upperNames.end()) != upperNames.end()) {
      fail("Duplicate categories");
      ok = false;
    }
    TStringArray expected = SCHEME1;
    std::sort(expected.begin(), expected.end());
    if (sorted != expected) {
      fail("Categories not correct");
      ok = false;
    }
  } else {
    TStringArray expected;
    for (const auto& name : SCHEME2_NAMES) expected.insert(expected.end(), 3, name);
    std::sort(expected.begin(), expected.end());
    if (sorted != expected) {
      fail("Categories not correct");
      ok = false;
    }
  }
  if (dStartAngle < 0) {
    fail("Start angle not positive");
    ok = false;
  }
  if (!ok) showWarning(sError);
  return ok;
}

bool TMetInputFile::startAngleMatches() {
  if (iSectorNum > 0 && std::fabs(dStartAngle - 360.0 / (2.0 * iSectorNum)) < 1e-4) return true;
  fail("Start angle does not match number of sectors");
  showWarning(sError);
  return false;
}

bool TMetInputFile::MetFileIsValid() {
  return categoryNamesOfScheme() && frequenciesAddToOne() && categoriesComplete() && startAngleMatches();
}

bool StoreMetFile(const TMetInputFile& file) {
  TStringArray names;
  for (const auto& name : file.slstCategory) names.push_back(trimmed(name));
  if (db::CreateMetDataFile(file.sDescription, file.iSchemeID, file.iSectorNum, file.dStartAngle,
                            file.bBlowsInto, file.bUserSupplied, names, file.a2ddFrequency)) {
    ui::userMessages().showInformation(QStringLiteral("Met data entered into database"));
    return true;
  }
  ui::userMessages().showWarning(QStringLiteral("Error entering Met data into database"));
  return false;
}

bool SaveMetFileToDB(const TStringArray& AMemo) {
  TMetInputFile file;
  file.LoadFromMemo(AMemo);
  if (!file.MetFileIsValid()) {
    ui::userMessages().showWarning(QStringLiteral("Error entering Met data"));
    return false;
  }
  return StoreMetFile(file);
}

}  // namespace velta
