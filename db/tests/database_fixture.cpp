// Private connections and a second process for the database tests.
#include "database_fixture.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

#include "hang_guard.h"
#include "upgrade_mark.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/catalogue.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"

namespace velta::db::testing {
namespace {

// The one fixed name that withConnection adds and removes, so its calls must not nest.
const QString FIXTURE_CONNECTION = QStringLiteral("fixture");

// Opens a private QIBASE connection to the file as sysdba, runs work on it and returns work's
// result, so work must return a value. The guard is declared before the handle, so on return or
// any throw the handle is destroyed first and the connection name is removed last.
template <typename Work>
auto withConnection(const std::filesystem::path& file, Work work) {
  struct Remove {
    ~Remove() { QSqlDatabase::removeDatabase(FIXTURE_CONNECTION); }
  } remove;
  QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), FIXTURE_CONNECTION);
  database.setDatabaseName(QString::fromStdString(file.string()));
  database.setUserName(QStringLiteral("sysdba"));
  // An open failure throws with the driver's text, and the guard still removes the connection.
  if (!database.open()) throw std::runtime_error(database.lastError().text().toStdString());
  auto result = work(database);
  database.close();
  // Drops the last handle before the guard removes the connection.
  database = QSqlDatabase();
  return result;
}

}  // namespace

// Runs the statements in order on one connection. The first failure throws with the statement in
// front of the driver text, and the statements after it are not run.
void runStatements(const std::filesystem::path& file, const std::initializer_list<std::string>& statements) {
  withConnection(file, [&](QSqlDatabase& database) {
    for (const auto& statement : statements) {
      QSqlQuery query(database);
      if (!query.exec(QString::fromStdString(statement))) {
        throw std::runtime_error(statement + ": " + query.lastError().text().toStdString());
      }
    }
    // A dummy value, because withConnection returns whatever work returns.
    return 0;
  });
}

long long countOf(const std::filesystem::path& file, const std::string& select) {
  return withConnection(file, [&](QSqlDatabase& database) {
    QSqlQuery query(database);
    // An empty result is an error too, even when lastError carries no text.
    if (!query.exec(QString::fromStdString(select)) || !query.next()) {
      throw std::runtime_error(select + ": " + query.lastError().text().toStdString());
    }
    return query.value(0).toLongLong();
  });
}

// Collects the first column of every row as text; a select with no rows gives an empty vector.
std::vector<std::string> textsOf(const std::filesystem::path& file, const std::string& select) {
  return withConnection(file, [&](QSqlDatabase& database) {
    QSqlQuery query(database);
    if (!query.exec(QString::fromStdString(select)))
      throw std::runtime_error(select + ": " + query.lastError().text().toStdString());
    std::vector<std::string> texts;
    while (query.next()) texts.push_back(query.value(0).toString().toStdString());
    return texts;
  });
}

// Takes a current database back to the 2.1.0 structure and then stamps that version. Each of the
// three groups runs on its own connection, in the order shown.
void makeSchemaTwoOneZero(const std::filesystem::path& file) {
  runStatements(file, {"drop index uq_projects_name", "drop index uq_sites_name", "drop index uq_amt_name"});
  runStatements(file, {"alter table projects drop name_repeated", "alter table sites drop name_repeated",
                       "alter table amt drop project_id, drop name_repeated"});
  runStatements(file, {"update version_info set version = '2.1.0'"});
}

// Returns the names of sequences whose current value is below the highest identifier in their
// table, i.e. sequences that would hand out a value already in use. The count callback runs one
// select and returns its first value. For example, projects holding id 3 with project_id_seq at 2
// gives -1, and the sequence is listed. A value equal to the maximum gives 0 and is not listed. An
// empty table counts as 0.
std::vector<std::string> sequencesBehindTheirTables(
    const std::function<long long(const std::string&)>& count) {
  // Each sequence's current value less the highest identifier it has handed out that its table holds.
  struct Sequence {
    const char* name;
    const char* lead;
  };
  // For site codes only X plus two digits count. With X00 to X04 the highest number is 4, plus 1
  // is 5, so site_code_seq at 5 passes and at 4 is behind.
  const Sequence sequences[] = {
      {"project_id_seq", "select gen_id(project_id_seq, 0) - coalesce(max(project_id), 0) from projects"},
      {"amt_id_seq", "select gen_id(amt_id_seq, 0) - coalesce(max(amt_id), 0) from amt"},
      {"site_id_seq", "select gen_id(site_id_seq, 0) - coalesce(max(site_id), 0) from sites"},
      // The value is the number of the last user code handed out (X00, X01, ...) plus 1.
      {"site_code_seq",
       "select gen_id(site_code_seq, 0) - coalesce(max(cast(substring(trim(code) from 2) as integer)) + 1, 0)"
       " from sites where trim(code) similar to 'X[0-9][0-9]'"},
      {"compartment_id_seq",
       "select gen_id(compartment_id_seq, 0) - coalesce(max(compartment_id), 0) from marine_compartment"},
      {"pop_grid_id_seq", "select gen_id(pop_grid_id_seq, 0) - coalesce(max(pop_grid_id), 0) from pop_grids"},
      {"agrimo_grid_id_seq",
       "select gen_id(agrimo_grid_id_seq, 0) - coalesce(max(grid_id), 0) from agrimo_grids"},
      {"sector_set_id_seq",
       "select gen_id(sector_set_id_seq, 0) - coalesce(max(sector_set_id), 0) from pop_grid_sector_sets"},
      {"distance_set_id_seq",
       "select gen_id(distance_set_id_seq, 0) - coalesce(max(distance_set_id), 0) from "
       "pop_grid_distance_sets"},
      {"met_id_seq", "select gen_id(met_id_seq, 0) - coalesce(max(met_id), 0) from met_data_files"},
  };
  std::vector<std::string> behind;
  for (const auto& sequence : sequences)
    if (count(sequence.lead) < 0) behind.emplace_back(sequence.name);
  return behind;
}

// Builds a 2.0.1 file on top of 2.1.0. The key_pool view becomes a table that a trigger limits to
// one row by raising ex_single_row_table. Rows with fixed identifiers are added (project 3, run 6,
// site 40 with code X04, key_pool 4 and 9), and the minimum program version is set to 2.0.0.0.
// Finally it drops the same ten sequences that sequencesBehindTheirTables checks.
void makeEarlierVersion(const std::filesystem::path& file) {
  makeSchemaTwoOneZero(file);
  runStatements(file, {"drop view key_pool",
                       "create table key_pool (project_id integer not null, amt_id integer not null)",
                       "create trigger key_pool_one_row for key_pool active before insert position 0 as begin"
                       " if (exists (select 1 from key_pool)) then exception ex_single_row_table; end"});
  runStatements(file,
                {"insert into key_pool (project_id, amt_id) values (4, 9)",
                 "insert into projects (project_id, name) values (3, 'Old project')",
                 "insert into amt (amt_id, name, amt_type_id, complete) values (6, 'Old run', 2, 1)",
                 "insert into sites (site_id, name, code, country_id, is_coastal, user_supplied)"
                 " values (40, 'Old site', 'X04', 36, 0, 1)",
                 "update version_info set version = '2.0.1', minimum_exe_major = 2, minimum_exe_minor = 0,"
                 " minimum_exe_release = 0, minimum_exe_build = 0"});
  // Each drop runs on its own connection.
  for (const char* sequence :
       {"project_id_seq", "amt_id_seq", "site_id_seq", "site_code_seq", "compartment_id_seq",
        "pop_grid_id_seq", "agrimo_grid_id_seq", "sector_set_id_seq", "distance_set_id_seq", "met_id_seq"})
    runStatements(file, {std::string("drop sequence ") + sequence});
}

// Adds names that differ from makeEarlierVersion's rows only by case or a leading space, and puts
// runs 6, 7 and 8 into project 3. It relies on project 3 and run 6 from makeEarlierVersion already
// being there.
void addRepeatedNames(const std::filesystem::path& file) {
  runStatements(file, {"insert into projects (project_id, name) values (4, 'OLD PROJECT')",
                       "insert into sites (site_id, name, code, country_id, is_coastal, user_supplied)"
                       " values (41, ' old site', 'X05', 36, 0, 1)",
                       "insert into amt (amt_id, name, amt_type_id, complete) values (7, 'OLD RUN', 2, 1)",
                       "insert into amt (amt_id, name, amt_type_id, complete) values (8, 'Old run', 3, 1)",
                       "insert into amt_projects (amt_id, project_id) values (6, 3)",
                       "insert into amt_projects (amt_id, project_id) values (7, 3)",
                       "insert into amt_projects (amt_id, project_id) values (8, 3)"});
}

// Three execute blocks each insert count rows: projects and runs with id 1000+i, sites with id
// 100000+i and no code. Every tenth name is the upper-cased name of i-9; i=10 gives 'PROJECT 1',
// repeating 'Project 1'. Run i goes to project 1000+i-mod(i,10)+(mod=0 ? 0 : 10)-9. So i=1 and
// i=10 both give 1001, and i=11 and i=20 give 1011. Each project thus holds ten runs, two of which
// differ in name only by case.
void addManyRows(const std::filesystem::path& file, long long count) {
  const std::string n = std::to_string(count);
  const std::string repeated = "iif(mod(:i, 10) = 0, upper(:stem || (:i - 9)), :stem || :i)";
  const std::string loop = "execute block as declare i integer = 1; declare stem varchar(20) = ";
  runStatements(
      file,
      {loop + "'Project '; begin while (i <= " + n +
           ") do begin insert into projects (project_id, name) values " + "(1000 + :i, " + repeated +
           "); i = i + 1; end end",
       loop + "'Site '; begin while (i <= " + n +
           ") do begin insert into sites (site_id, name, country_id, " +
           "is_coastal, user_supplied) values (100000 + :i, " + repeated + ", 36, 0, 1); i = i + 1; end end",
       // The runs of one project repeat each other's names: the project of run i is the project of the
       // ten it belongs to.
       loop + "'Run '; begin while (i <= " + n + ") do begin insert into amt (amt_id, name, amt_type_id, " +
           "complete) values (1000 + :i, " + repeated +
           ", 2, 1); insert into amt_projects (amt_id, project_id) " +
           "values (1000 + :i, 1000 + :i - mod(:i, 10) + iif(mod(:i, 10) = 0, 0, 10) - 9); i = i + 1; end "
           "end"});
}

// Taken once, at static initialisation, from markShutDownStatements.
const std::vector<std::string> UPGRADES_MARK = markShutDownStatements();

// An exception plus a connect trigger that refuses every connection while the database reports a
// shutdown mode or backup state other than 0.
const std::vector<std::string> EARLIER_BUILDS_MARK = {
    "create exception upgrade_under_way 'an upgrade is under way'",
    "create trigger upgrade_under_way on connect as begin if (exists (select 1 from mon$database where "
    "mon$shutdown_mode <> 0 or mon$backup_state <> 0)) then exception upgrade_under_way; end"};

namespace {

// Runs each statement on its own connection, unlike one runStatements call, which shares a single
// connection.
void runEach(const std::filesystem::path& file, const std::vector<std::string>& statements) {
  for (const auto& statement : statements) runStatements(file, {statement});
}

}  // namespace

void placeUpgradesMark(const std::filesystem::path& file) {
  runEach(file, UPGRADES_MARK);
}

void leaveMarkOnline(const std::filesystem::path& file) {
  runEach(file, placeMarkStatements());
}

void leaveEarlierBuildsMark(const std::filesystem::path& file) {
  runEach(file, EARLIER_BUILDS_MARK);
}

// Runs a program with the given environment, with its error output merged into its normal output.
// It writes the input and then closes stdin, so the tool sees the end of its input. A wait beyond
// HANG_GUARD_MS gives -1 and a "did not finish" text. A crash gives -1 with whatever was printed.
std::pair<int, std::string> engineTool(const QString& program, const QStringList& arguments,
                                       const QByteArray& input, const QProcessEnvironment& environment) {
  QProcess tool;
  tool.setProcessEnvironment(environment);
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(program, arguments);
  tool.write(input);
  tool.closeWriteChannel();
  if (!tool.waitForFinished(velta::testing::HANG_GUARD_MS))
    return {-1, program.toStdString() + " did not finish"};
  return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, tool.readAll().toStdString()};
}

// The caller's arguments come first, then -user SYSDBA and the file; no input is sent.
std::pair<int, std::string> gfix(const std::filesystem::path& file, const QStringList& arguments,
                                 const QProcessEnvironment& environment) {
  return engineTool(QStringLiteral("gfix"),
                    arguments + QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                            QString::fromStdString(file.string())},
                    {}, environment);
}

// Tries to insert a project through isql-fb. With -bail, the first error ends the tool with a
// non-zero exit code. An accepted insert gives an empty string; otherwise the result is the tool's
// output followed by " (refused)". Project 5 is named 'Plain client 5'.
std::string plainClientRefusal(const std::string& database, int project,
                               const QProcessEnvironment& environment) {
  const auto [code, printed] = engineTool(
      QStringLiteral("isql-fb"),
      {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
       QString::fromStdString(database)},
      QByteArray::fromStdString("insert into projects (project_id, name) values (" + std::to_string(project) +
                                ", 'Plain client " + std::to_string(project) + "');\ncommit;\n"),
      environment);
  return code == 0 ? std::string() : printed + " (refused)";
}

// Keeps an isql-fb session with the file open for the object's lifetime. holding_ is set only once
// the tool has answered a query. A failed start, an early exit or the deadline leaves holding_
// unchanged.
FileHolder::FileHolder(const std::filesystem::path& file) {
  tool_.setProcessChannelMode(QProcess::MergedChannels);
  tool_.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"),
                                          QStringLiteral("sysdba"), QString::fromStdString(file.string())});
  if (!tool_.waitForStarted(velta::testing::HANG_GUARD_MS)) return;
  // The tool has the file open once it answers a statement. Under a loaded machine (many tests starting
  // embedded engines at once) the first answer can take several seconds, so wait for the answer itself.
  tool_.write("select 'holding' from rdb$database;\n");
  QByteArray output;
  QDeadlineTimer deadline(velta::testing::HANG_GUARD_MS);
  // Reads for at most one second at a time, so an exited tool ends the loop and the deadline is
  // checked often.
  while (!deadline.hasExpired() && tool_.state() == QProcess::Running) {
    tool_.waitForReadyRead(1000);
    output += tool_.readAll();
    // Searches everything gathered so far, since the answer can arrive split across reads.
    if (output.contains("holding")) {
      holding_ = true;
      break;
    }
  }
}

FileHolder::~FileHolder() {
  // Closing stdin lets the tool end on its own; it is killed only after 5 seconds.
  tool_.closeWriteChannel();
  if (!tool_.waitForFinished(5000)) {
    tool_.kill();
    tool_.waitForFinished(2000);
  }
}

OpenDatabaseTest::OpenDatabaseTest() {
  // Installed before the open, so messages given while the database opens are captured.
  installed_ = std::make_unique<ui::ScopedUserMessages>(messages);
  OpenDatabase(database.path().string(), PROGRAM_VERSION, 2, 0);
}

OpenDatabaseTest::~OpenDatabaseTest() {
  CloseDatabase();
}

// Returns whatever execute() returns; replaceStoredText treats this as the number of rows changed.
int OpenDatabaseTest::exec(const std::string& sql) {
  auto query = NewQuery();
  query.setSql(sql);
  return query.execute();
}

long long OpenDatabaseTest::count(const std::string& select) {
  auto query = NewQuery();
  query.setSql(select);
  query.open();
  // A select with no row throws instead of giving a value.
  if (query.eof()) throw std::runtime_error("no row: " + select);
  return query.value(std::size_t{0}).toLongLong();
}

// Makes sure the test element 9001 exists. An existing nuclide is returned by name whatever its
// ispct. Otherwise the nuclide is inserted with the next id above 9000: 9001 when none exists,
// then 9002.
int OpenDatabaseTest::testNuclide(const std::string& name, int ispct) {
  if (count("select count(*) from element where element_id = 9001") == 0) {
    exec("insert into element (element_id, name, code, atomic_number) values (9001, 'Testium', 'Qx', 999)");
  }
  auto query = NewQuery();
  query.setSql("select nuclide_id from nuclide where name = :name");
  query.setParam("name", name);
  query.open();
  if (!query.eof()) return query.asInteger(std::size_t{0});
  const int id =
      static_cast<int>(count("select coalesce(max(nuclide_id), 9000) from nuclide where nuclide_id > 9000")) +
      1;
  // The same query object is reused with new SQL and parameters.
  query.setSql("insert into nuclide (nuclide_id, name, element_id, ispct) values (:id, :name, 9001, :ispct)");
  query.setParam("id", id);
  query.setParam("name", name);
  query.setParam("ispct", ispct);
  query.execute();
  return id;
}

int OpenDatabaseTest::makeRun(const std::string& name, int typeId, int projectId) {
  // CreateRun sets amtId; a false return throws instead of returning -1.
  int amtId = -1;
  if (!CreateRun(amtId, name, "made by a test", projectId, typeId, PROGRAM_VERSION)) {
    throw std::runtime_error("the run " + name + " could not be made");
  }
  return amtId;
}

std::string OpenDatabaseTest::storedText(int amtId) {
  auto query = NewQuery();
  query.setSql("select output from amt_output where amt_id = :amt");
  query.setParam("amt", amtId);
  query.open();
  // A missing row and an empty text both give an empty string.
  return query.eof() ? std::string() : query.asBlob("output").toStdString();
}

void OpenDatabaseTest::replaceStoredText(int amtId, const std::string& text) {
  auto query = NewQuery();
  query.setSql("update amt_output set output = :text where amt_id = :amt");
  query.setBlobParam("text", QByteArray::fromStdString(text));
  query.setParam("amt", amtId);
  // On failure the fatal assertion leaves only this function; the calling test goes on.
  ASSERT_EQ(query.execute(), 1);
}

// Stores two wrong texts for run amtId in turn: first its own text with everything before the
// first "\r\n" replaced by 9999999, then run nextAmtId's whole text. Each time, read must throw
// DamagedResultText naming 9999999 or nextAmtId. The own text must contain "\r\n", otherwise
// substr throws std::out_of_range. The second wrong text stays stored afterwards.
void OpenDatabaseTest::expectTextsOfAnotherRunToldAsDamaged(int amtId, int nextAmtId,
                                                            const std::function<void()>& read) {
  const std::string own = storedText(amtId);
  const std::pair<std::string, int> cases[] = {{"9999999" + own.substr(own.find("\r\n")), 9999999},
                                               {storedText(nextAmtId), nextAmtId}};
  for (const auto& [text, named] : cases) {
    SCOPED_TRACE(named);
    replaceStoredText(amtId, text);
    try {
      read();
      ADD_FAILURE() << "another run's text was shown";
    } catch (const DamagedResultText& damaged) {
      EXPECT_EQ(damaged.what(), "The stored results of this run are damaged: it holds the results of run " +
                                    std::to_string(named) + ".");
    }
  }
}

// Adds one nuclide row for a run, with the given discharge flag, discharge rate and deposition
// velocity.
void OpenDatabaseTest::addRunNuclide(int amtId, int nuclideId, int isDischarged, double rate, double depVel) {
  auto query = NewQuery();
  query.setSql(
      "insert into amt_nuclides (amt_id, nuclide_id, is_discharged, discharge_rate, dep_vel) "
      "values (:amt, :nuc, :dis, :rate, :dep)");
  query.setParam("amt", amtId);
  query.setParam("nuc", nuclideId);
  query.setParam("dis", isDischarged);
  query.setParam("rate", rate);
  query.setParam("dep", depVel);
  query.execute();
}

}  // namespace velta::db::testing
