// TMetInputFile: a meteorological data text as the met-data dialog and the NWP import produce it.
//   line 1        title (only the first 98 characters count)
//   line 2        scheme: 1 (eight categories) or 2 (nine)
//   line 3        number of sectors and start angle [degrees]
//   line 4        category names, separated by commas
//   lines 5 ..    per category in that order, the frequencies of sectors 1..n (fractions of the year)
// Structural errors raise EMetFileError; the content checks report through warnings.
#pragma once

#include <stdexcept>
#include <string>

#include "site_capacity.h"
#include "velta_types.h"

namespace velta {

class EMetFileError : public std::runtime_error {
 public:
  explicit EMetFileError(const std::string& message) : std::runtime_error(message) {}
};

class TMetInputFile {
 public:
  std::string sError = "Input file not Valid.";
  std::string sDescription;
  bool bBlowsInto = true;
  bool bUserSupplied = true;
  int iCatNum = 0;
  int iSchemeID = 0;
  int iSectorNum = 12;
  double dStartAngle = 15;  // [degrees]
  TStringArray TextLines;
  TStringArray slstCategory;
  TTwoDimDoubleArray a2ddFrequency;  // [category][sector]

  // Copies the lines and parses title, scheme, sectors and start angle, category names and frequencies.
  void LoadFromMemo(const TStringArray& AMemo);
  // The checks in order, stopping at the first that fails; each failure shows the error text.
  bool MetFileIsValid();

 private:
  bool categoryNamesOfScheme();
  bool frequenciesAddToOne();
  bool categoriesComplete();
  bool startAngleMatches();
  void fail(const std::string& reason);
};

// Parses and checks the text and stores it as a user met data file, with the messages of the dialog.
// True when stored. EMetFileError passes to the caller.
bool SaveMetFileToDB(const TStringArray& AMemo);
// The part of SaveMetFileToDB after the checks: stores a parsed, valid file with its messages.
bool StoreMetFile(const TMetInputFile& file);

}  // namespace velta
