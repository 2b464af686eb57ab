// Test support: database copies with chosen rows, changed through a connection of their own.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "recording_user_messages.h"
#include "temp_database.h"

namespace velta::db::testing {

// The version of this build's program, in the form the main window passes.
inline constexpr const char* PROGRAM_VERSION = "2.1.0.0";

// Runs statements on the database file through a private connection (each one committing by itself).
void runStatements(const std::filesystem::path& file, const std::initializer_list<std::string>& statements);

// A count read with a private connection: the first column of the first row.
long long countOf(const std::filesystem::path& file, const std::string& select);

// The first column of every row of a select, as texts, read with a private connection.
std::vector<std::string> textsOf(const std::filesystem::path& file, const std::string& select);

// Makes the copy into a database of schema 2.1.0, as the version before this one left it: identifier
// sequences, no names kept unique by the database.
void makeSchemaTwoOneZero(const std::filesystem::path& file);

// The identifier sequences that stand below the highest identifier their table holds, by name; count
// runs a select on the database under test.
std::vector<std::string> sequencesBehindTheirTables(
    const std::function<long long(const std::string&)>& count);

// Makes the copy into a database of schema 2.0, as earlier versions built it: key_pool a counter table
// (ahead of the stored rows, as after deleted runs: project 4, run 9), no identifier sequences, no names
// kept unique by the database; one project ("Old project", 3), run ("Old run", 6) and user site ("Old
// site", 40, X04) of its own.
void makeEarlierVersion(const std::filesystem::path& file);

// Adds to a database of schema 2.0 (makeEarlierVersion) rows whose names repeat earlier rows' names,
// compared upper-cased: project 4 "OLD PROJECT", site 41 " old site", run 7 "OLD RUN" (of type 2 in
// project 3, as run 6 "Old run" now is); run 8 "Old run" of type 3 in project 3 repeats nothing.
void addRepeatedNames(const std::filesystem::path& file);

// Adds count projects, sites and runs (each run in one project, its amt_projects row beside it) to a
// database of schema 2.0, identifiers above the database's own; every tenth name repeats the name of the
// row nine before it, upper-cased, so that an upgrade marks count / 10 of each.
void addManyRows(const std::filesystem::path& file, long long count);

// What a program killed during its upgrade leaves in the database: the upgrade's mark (an exception and a
// trigger on every new attachment), saying that the upgrade shut the database down. The statements, and
// their run on a file (which a test then shuts down to single-user mode, as the upgrade did).
extern const std::vector<std::string> UPGRADES_MARK;
void placeUpgradesMark(const std::filesystem::path& file);

// The mark as a program killed after its upgrade brought the database back online leaves it (or a
// removal that failed): it no longer says that the upgrade shut the database down.
void leaveMarkOnline(const std::filesystem::path& file);

// The mark as an earlier build of this version left it: its trigger refused every attachment that did
// not skip the database's triggers while the database was shut down or frozen, whoever did it.
extern const std::vector<std::string> EARLIER_BUILDS_MARK;
void leaveEarlierBuildsMark(const std::filesystem::path& file);

// One of the engine's tools (isql-fb, gfix, nbackup), its input written to it, in the environment given
// (which says where its engine keeps its lock files and how it logs in): its exit code (-1 when it did
// not finish within two minutes or crashed) and what it printed.
std::pair<int, std::string> engineTool(
    const QString& program, const QStringList& arguments, const QByteArray& input = {},
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// gfix on the file through the embedded engine, logged in as SYSDBA: its exit code and what it printed.
std::pair<int, std::string> gfix(
    const std::filesystem::path& file, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// A plain client logged in as SYSDBA that runs the database's triggers (an earlier program, or the
// administrator's interactive tool) storing the project into the database (a file, or a server's
// database name) and committing it: "" when it did, else what it printed.
std::string plainClientRefusal(
    const std::string& database, int project,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Another process (the interactive SQL tool) holding the database file open until destroyed.
class FileHolder {
 public:
  explicit FileHolder(const std::filesystem::path& file);
  ~FileHolder();
  bool holding() const { return holding_; }

 private:
  QProcess tool_;
  bool holding_ = false;
};

// A fresh copy of the database opened through the layer, with the user messages recorded.
class OpenDatabaseTest : public ::testing::Test {
 protected:
  OpenDatabaseTest();
  ~OpenDatabaseTest() override;

  // Runs one statement on the open connection; gives the changed-row count.
  int exec(const std::string& sql);
  // The first column of the first row of a select on the open connection, as a whole number.
  long long count(const std::string& select);

  // A test nuclide (identifiers from 9001, element "Testium"), made when missing; gives its nuclide_id.
  int testNuclide(const std::string& name, int ispct = 0);
  // A run made through the catalogue, in the project; gives its amt_id.
  int makeRun(const std::string& name, int typeId, int projectId = 1);
  // An amt_nuclides row of a run.
  void addRunNuclide(int amtId, int nuclideId, int isDischarged, double rate, double depVel = 0.001);
  // The run's stored result text, and the run's text replaced by another.
  std::string storedText(int amtId);
  void replaceStoredText(int amtId, const std::string& text);
  // The run's text replaced by its own with another id (9999999) on its first line, then by the next run's
  // whole text: each time read raises DamagedResultText that says whose results the text holds.
  void expectTextsOfAnotherRunToldAsDamaged(int amtId, int nextAmtId, const std::function<void()>& read);

  velta::testing::TempDatabase database;
  ui::RecordingUserMessages messages;

 private:
  std::unique_ptr<ui::ScopedUserMessages> installed_;
};

}  // namespace velta::db::testing
