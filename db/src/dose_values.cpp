// Dose coefficients and nuclide values read by the dose calculations.
#include "velta_db/dose_values.h"

#include <QString>
#include <map>

#include "query_values.h"
#include "user_messages.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/message_list.h"

namespace velta::db {
namespace {

// Lower-cases through QString, so letters outside ASCII are converted as well.
std::string lowerCase(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

// Column names come from fixed lists, never from the caller's text.
std::string doseCoefficientColumn(const std::string& column) {
  // Trimming and lower-casing first lets " Inhalation " pass as "inhalation"; any other name
  // throws before a query is built.
  const auto name = lowerCase(trimmed(column));
  if (name == "ingestion" || name == "inhalation") return name;
  throw DbError("no dose coefficient column " + column);
}

// Same scheme as for dose coefficients: trimmed, lower-cased, and returned only if it is one of
// the seven listed names.
std::string nuclideValueColumn(const std::string& column) {
  const auto name = lowerCase(trimmed(column));
  for (const char* known :
       {"meg", "meb", "skin_beta_cf", "cloud_beta_cf", "decay_rate", "dep_vel", "washout_coef"}) {
    if (name == known) return name;
  }
  throw DbError("no nuclide value column " + column);
}

// e.g. ("Ingestion", "Cs-137", "Adult") gives "No adult ingestion dose coefficient found for
// Cs-137. Dose set to zero."; the nuclide keeps its case.
std::string notHeldMessage(const std::string& column, const std::string& nuclide, const std::string& age) {
  return "No " + lowerCase(age) + " " + lowerCase(column) + " dose coefficient found for " + nuclide +
         ". Dose set to zero.";
}

}  // namespace

// Returns -2.0 without a connection, the stored value when present, 0.0 when it is missing and
// Quiet is set, and otherwise -1.0 after recording a message.
double GetDoseCoefficient(const std::string& Column, const std::string& Nuclide, const std::string& Age,
                          bool Quiet, TStringArray& Messages) {
  if (!IsConnected()) return -2.0;
  const auto column = doseCoefficientColumn(Column);
  auto& query = SharedQuery();
  query.setSql("SELECT d." + column + " FROM nuclide, dose_coefficients d " +
               " WHERE nuclide.nuclide_id = d.nuclide_id " +
               " AND d.age_id = (SELECT age_id FROM age WHERE age=:age)" + " AND nuclide.name = :nuclide");
  query.setParam("age", Age);
  query.setParam("nuclide", Nuclide);
  query.open();
  // A null coefficient counts as missing, just like a missing row; only the first row is read.
  const bool held = !query.eof() && !query.isNull(std::size_t{0});
  const double value = held ? query.asDouble(std::size_t{0}) : 0.0;
  query.close();
  if (held) return value;
  if (Quiet) return 0.0;
  AddMessageOnce(notHeldMessage(Column, Nuclide, Age), Messages, Nuclide);
  return -1.0;
}

bool GetDoseCoefficients(const std::string& Column, const TStringArray& Nuclides, const std::string& Age,
                         TStringArray& Messages, TDoubleArray& Values) {
  // Every slot starts at -2.0, so the caller sees -2.0 for all nuclides when there is no
  // connection.
  Values.assign(Nuclides.size(), -2.0);
  if (!IsConnected()) return false;
  const auto column = doseCoefficientColumn(Column);
  auto& query = SharedQuery();
  query.clear();
  query.add("SELECT d." + column + ", nuclide.name" + " FROM nuclide, dose_coefficients d " +
            " WHERE nuclide.nuclide_id = d.nuclide_id " +
            " AND d.age_id = (SELECT age_id FROM age WHERE age=:age)" + " AND nuclide.name in " +
            ParameterListText(query, "nuc", Nuclides));
  query.setParam("age", Age);
  query.open();  // one query serves every nuclide
  // Maps each returned nuclide name to its value; a null coefficient stores -1.0 and is reported
  // right away.
  std::map<std::string, double> byName;
  for (; !query.eof(); query.next()) {
    const auto name = query.asString("name");
    if (query.isNull(std::size_t{0})) {
      byName[name] = -1.0;
      AddMessageOnce(notHeldMessage(Column, name, Age), Messages, name);
    } else {
      byName[name] = query.asDouble(std::size_t{0});
    }
  }
  query.close();
  // Results are returned in the caller's order. Lookup is by exact name, so a requested name that
  // differs in case from the stored one counts as missing: it gets -1.0 and a message. Repeated
  // names get the same value.
  for (std::size_t i = 0; i < Nuclides.size(); ++i) {
    const auto found = byName.find(Nuclides[i]);
    if (found != byName.end()) {
      Values[i] = found->second;
    } else {
      Values[i] = -1.0;
      AddMessageOnce(notHeldMessage(Column, Nuclides[i], Age), Messages, Nuclides[i]);
    }
  }
  return true;
}

// Exceptions are not rethrown: an unknown column, a missing connection or a query failure all end
// in a shown error and -1.0. A missing row or null value also gives -1.0, with a message.
double GetNuclideDoseValue(const std::string& Nuclide, const std::string& Column, TStringArray& Messages) {
  try {
    const auto column = nuclideValueColumn(Column);
    auto& query = SharedQuery();
    query.setSql("select " + column + " from nuclide where name = :nuc");
    query.setParam("nuc", Nuclide);
    query.open();
    const bool held = !query.eof() && !query.isNull(std::size_t{0});
    const double value = held ? query.asDouble(std::size_t{0}) : -1.0;
    query.close();
    if (!held) {
      AddMessageOnce(
          Column + " not found in the database for " + Nuclide + ", dose to set to zero for that nuclide.",
          Messages, Nuclide);
    }
    return value;
  } catch (const std::exception&) {
    ui::userMessages().showError(
        QStringLiteral("Problem retrieving database data, not all doses calculated"));
    return -1.0;
  }
}

// Any nonzero ISPCT counts as true; without a connection the result is false.
bool GetISPCT(const std::string& Nuclide) {
  if (!IsConnected()) return false;
  auto& query = SharedQuery();
  query.setSql("select ISPCT from NUCLIDE where NAME = :name");
  query.setParam("name", Nuclide);
  query.open();
  // A nuclide without a row is no specific-activity nuclide.
  const bool ispct = !query.eof() && query.asInteger(std::size_t{0}) != 0;
  query.close();
  return ispct;
}

// Returns -2.0 when there is no connection or no matching row for the nuclide and food.
double GetSAMConcRatio(const std::string& Nuclide, const std::string& Food) {
  if (!IsConnected()) return -2.0;
  auto& query = SharedQuery();
  query.setSql(
      "select concentration_ratio from agrimo_sam_constants where nuclide = :nuclide and "
      "food = :food");
  // C-11 is looked up under the C-14 row; every other nuclide name is used as given.
  query.setParam("nuclide", Nuclide == "C-11" ? std::string("C-14") : Nuclide);
  query.setParam("food", Food);
  query.open();
  const double ratio = query.eof() ? -2.0 : query.asDouble(std::size_t{0});
  query.close();
  return ratio;
}

}  // namespace velta::db
