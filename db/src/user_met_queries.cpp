// Query routine of a user's meteorological data file.
#include <map>

#include "batch_insert.h"
#include "query_values.h"
#include "user_data_common.h"
#include "velta_db/general_functions.h"
#include "velta_db/user_data_queries.h"

namespace velta::db {

// Checks that each category name has a frequency row at least SectorCount long, then resolves
// every name to a category id. Only after that does it store the file row, plus one frequency for
// each category and each sector from 1 to SectorCount, under a new met id. An unknown name, or a
// name listed more times than categories of that name exist, returns false before the file row is
// stored.
bool CreateMetDataFileInternal(VeltaQuery& query, const std::string& Description, int SchemeID,
                               int SectorCount, double StartAngle, bool BlowsInto, bool UserSupplied,
                               const TStringArray& CategoryNames, const TTwoDimDoubleArray& Frequencies) {
  if (SectorCount < 0 || Frequencies.size() != CategoryNames.size()) return false;
  for (const auto& row : Frequencies)
    if (row.size() < static_cast<std::size_t>(SectorCount)) return false;

  // The id is taken before the names are checked, so a refused file still uses up a sequence
  // value.
  const int metID = nextSequenceValue(query, MET_ID_SEQUENCE);

  // Category ids first, so that an unknown name stores nothing.
  TIntArray categoryIDs;
  std::map<std::string, int> occurrences;  // by trimmed name
  for (const std::string& listed : CategoryNames) {
    const std::string name = trimmed(listed);
    query.clear();
    query.add("select category_id, name from met_categories");
    query.add("where name = :n0");
    query.add("order by category_id");
    query.setParam("n0", name);
    query.open();
    // A name listed again takes the next category of that name in id order. Listing Stable twice,
    // with two Stable categories, gives their ids in order; a third listing returns false.
    const std::size_t k = occurrences[name]++;  // this is the (k + 1)-th occurrence of the name
    if (k >= query.recordCount()) {
      query.close();
      return false;
    }
    for (std::size_t row = 0; row < k; ++row) query.next();
    categoryIDs.push_back(query.asInteger("category_id"));
    query.close();
  }

  query.clear();
  query.add("insert into met_data_files (met_id, scheme_id, description, ");
  query.add("start_angle, blows_into, user_supplied) values");
  query.add("(:mi0, :si1, :d2, :sa3, :bi4, :us5)");
  query.setParam("mi0", metID);
  query.setParam("si1", SchemeID);
  query.setParam("d2", trimmed(Description));
  query.setParam("sa3", StartAngle);
  query.setParam("bi4", BooleanToInt(BlowsInto));
  query.setParam("us5", BooleanToInt(UserSupplied));
  query.execute();

  BatchInsert frequencies("met_data_frequencies", {{"met_id", "integer"},
                                                   {"category_id", "integer"},
                                                   {"scheme_id", "integer"},
                                                   {"sector_number", "integer"},
                                                   {"frequency", "double precision"}});
  // Frequencies[j][k - 1] belongs to category j and sector k.
  for (std::size_t j = 0; j < categoryIDs.size(); ++j)
    for (int k = 1; k <= SectorCount; ++k)
      frequencies.add({metID, categoryIDs[j], SchemeID, k, Frequencies[j][k - 1]});
  frequencies.finish();
  return true;
}

}  // namespace velta::db
