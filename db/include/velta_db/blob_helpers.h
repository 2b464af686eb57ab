// Result texts between files and blob columns, the SQL list texts and the record counter.
// Blobs hold a file's bytes unchanged. A work file written from a blob is named by the run identifier
// followed by ".txt"; removing it after parsing is the reader's business.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "velta_db/velta_query.h"
#include "velta_types.h"

namespace velta::db {

// The two blob columns that hold whole files, keyed by amt_id; no other table or column is accepted.
inline constexpr const char* RUN_OUTPUT_TABLE = "amt_output";
inline constexpr const char* RUN_OUTPUT_COLUMN = "output";
inline constexpr const char* BOX_OUTPUT_TABLE = "marine_amt_variable";
inline constexpr const char* BOX_OUTPUT_COLUMN = "box_output";

// A stored result text that its reader cannot follow: cut short, cut inside its last number, or holding
// something else where a value is due. The text reads "The stored results of this run are damaged: "
// and the reason, or a reader's own message whole (toldAs).
class DamagedResultText : public std::runtime_error {
 public:
  explicit DamagedResultText(const std::string& reason)
      : std::runtime_error("The stored results of this run are damaged: " + reason) {}
  static DamagedResultText toldAs(const std::string& Message) { return DamagedResultText(Message, Whole{}); }

 private:
  struct Whole {};
  DamagedResultText(const std::string& Message, Whole) : std::runtime_error(Message) {}
};

// Every result text ends with the line end after its last value, so that a text cut inside that value
// cannot read as another valid number. Raises DamagedResultText when a text that is not empty does not.
void RequireWholeResultText(std::string_view text);

// Creates the folder (one level) when missing, replaces folder by the work-file path
// folder/<amtId>.txt and writes the run's amt_output.output there; true. A run is stored with its result
// text, so a run without that row has lost it: DamagedResultText.
bool ExtractRunOutput(VeltaQuery& query, int amtId, std::string& folder);
// The same for marine_amt_variable.box_output; false when the run has no row.
bool ExtractBoxOutput(VeltaQuery& query, int amtId, std::string& folder);

// Writes the blob column of the run's row to the file (an existing file is replaced). False, and no
// file written, when the run has no row; a result text (amt_output) that is not whole raises
// DamagedResultText (RequireWholeResultText). A file that cannot be written raises std::runtime_error; a
// table and column outside the two above raise DbError.
bool WriteBlobToFile(VeltaQuery& query, int amtId, const std::string& table, const std::string& path,
                     const std::string& column);

// Inserts a row holding the run identifier and the file's bytes. True when exactly one row was
// inserted. A file that cannot be read raises std::runtime_error.
bool StoreFileAsBlob(VeltaQuery& query, int amtId, const std::string& table, const std::string& path,
                     const std::string& column);

// Stores a result text as the run's amt_output.output, bound directly as the blob parameter. True when
// one row was inserted.
bool StoreTextAsRunOutput(VeltaQuery& query, int amtId, const std::string& text);

// "(1,2,3)" for the list 1, 2, 3; an empty list gives ")". Integers only, so safe inside SQL text.
std::string IntListText(const TIntArray& values);

// "('A','B')" with each single quote doubled; an empty list gives ")". Kept for texts that are shown;
// statements take texts through ParameterListText.
std::string QuotedListText(const TStringArray& values);

// Binds each text as the parameter prefix0, prefix1, … of the query and gives the IN list
// "(:prefix0,:prefix1,…)" of a statement that takes names as bound values; an empty list gives "(NULL)",
// which matches nothing. Call it after the query's text was cleared.
std::string ParameterListText(VeltaQuery& query, const std::string& prefix, const TStringArray& values);

// The number of rows of the open result; the query stands on its first row afterwards.
int CountRecords(VeltaQuery& query);

}  // namespace velta::db
