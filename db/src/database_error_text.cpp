// Driver messages turned into texts a user can act on.
#include <QRegularExpression>
#include <QString>
#include <array>

#include "velta_db/velta_query.h"

namespace velta::db {
namespace {

// Case-insensitive substring test; the part is read as Latin-1, so only plain ASCII parts compare
// exactly as written.
bool holds(const std::string& text, const char* part) {
  return QString::fromStdString(text).contains(QLatin1String(part), Qt::CaseInsensitive);
}

// True as soon as any listed part occurs in text, checked in array order; an empty array gives
// false.
template <std::size_t N>
bool holdsAny(const std::string& text, const std::array<const char*, N>& parts) {
  for (const char* part : parts)
    if (holds(text, part)) return true;
  return false;
}

// The first capture of pattern in text, lower-cased; empty when it does not match.
std::string captured(const std::string& text, const char* pattern) {
  // Only the first match is used, and the pattern is compiled anew on each call; e.g. "expected
  // length 40, actual 52" with pattern "expected length (\d+)" yields "40".
  const auto match = QRegularExpression(QLatin1String(pattern)).match(QString::fromStdString(text));
  return match.hasMatch() ? match.captured(1).toLower().toStdString() : std::string();
}

// Every double quote is dropped, so a driver name such as "T"."NAME" comes out as T.NAME.
std::string unquoted(std::string text) {
  std::erase(text, '"');
  return text;
}

// " (where)" when where is known.
std::string within(const std::string& kind, const std::string& name) {
  // e.g. within("table", "pop_grids") gives " (table pop_grids)", which callers place just before
  // the closing period.
  return name.empty() ? std::string() : " (" + kind + " " + name + ")";
}

// Messages with which the engine reports a file whose pages it cannot trust, or a file cut short (its
// I/O error on reading says the file is smaller than its pages).
constexpr std::array<const char*, 7> DAMAGED_TEXTS = {"page appears encrypted",
                                                      "database file appears corrupt",
                                                      "is not a valid database",
                                                      "is of wrong type",
                                                      "checksum error",
                                                      "internal Firebird consistency check",
                                                      "File size is less than expected"};

// Texts by which the driver reports that the network or server link dropped during the call.
constexpr std::array<const char*, 5> CONNECTION_LOST_TEXTS = {
    "Unable to complete network request", "Error reading data from the connection",
    "Error writing data to the connection", "connection shutdown", "Connection lost to database"};

// Texts of a lock or update clash with another transaction, which a retry may get past.
constexpr std::array<const char*, 3> CONFLICT_TEXTS = {"lock conflict on no wait transaction", "deadlock",
                                                       "update conflicts with concurrent update"};

}  // namespace

// The checks run in a fixed order and the first hit wins, so a text that matches both the damaged
// and the lost-connection lists is reported as damaged; a text that matches nothing comes back
// unchanged.
std::string readableDatabaseText(const std::string& driverText) {
  if (holdsAny(driverText, DAMAGED_TEXTS))
    return "The database file is damaged: some of its pages cannot be read.\n"
           "Firebird's gfix can check it (gfix -v -full on the file); a backup copy of the database can "
           "replace it.";
  if (holdsAny(driverText, CONNECTION_LOST_TEXTS))
    return "The connection to the database was lost (a network or server failure).";
  if (holdsAny(driverText, CONFLICT_TEXTS))
    return "Another user changed the same data at the same time. Please try again.";
  if (holds(driverText, "string right truncation") || holds(driverText, "string truncation")) {
    // The limit is shown only when the driver's text states it; otherwise the sentence ends
    // without it.
    const auto length = captured(driverText, R"(expected length (\d+))");
    return "A text is longer than the database holds in its field" +
           (length.empty() ? std::string() : " (at most " + length + " characters)") + ".";
  }
  if (holds(driverText, "violation of PRIMARY or UNIQUE KEY") ||
      holds(driverText, "attempt to store duplicate"))
    return "The database holds this entry already: a value that must be unique is repeated" +
           within("table", captured(driverText, R"re(on table "([^"]+)")re")) + ".";
  if (holds(driverText, "violation of FOREIGN KEY"))
    return "The entry refers to data that the database does not hold, or other data still refer to it" +
           within("table", captured(driverText, R"re(on table "([^"]+)")re")) + ".";
  if (holds(driverText, "violates CHECK constraint") || holds(driverText, "validation error for column"))
    return "The database does not accept a value of this entry" +
           within("column", unquoted(captured(driverText, "validation error for column ([^,]+),"))) + ".";
  return driverText;
}

// what() carries the readable text, while driverText_ keeps the raw driver message so callers can
// still test its wording.
DbError::DbError(const std::string& driverText)
    : std::runtime_error(readableDatabaseText(driverText)), driverText_(driverText) {}

// The caller's text is shown as given, skipping the translation, but the raw driver text is still
// kept.
DbError::DbError(const std::string& driverText, const std::string& shownText)
    : std::runtime_error(shownText), driverText_(driverText) {}

}  // namespace velta::db
