// A private Firebird 3 server on 127.0.0.1 for the tests and the benchmark of several users saving at
// once, with a copy of the built database on it and the users as separate processes of
// velta_shared_saver. Started by scripts/firebird-test-server.sh with this process as its owner, so that
// it stops when the object goes and also when the process ends another way.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "hang_guard.h"
#include "velta_db/database_connection.h"

namespace velta::db::testing {

// How a user process is started: on which database (empty: the server's first one), when its work
// starts (milliseconds since the epoch; 0: at once), so that several users act at the same moment, and
// how long its open waits for other programs.
struct SaverStart {
  std::filesystem::path database;
  long long atMs = 0;
  OpenWaits waits = OpenWaits::Bounded;
};

// What one user process printed and how it ended.
struct SaverOutcome {
  int exitCode = -1;     // -1: it did not finish
  QStringList lines;     // its standard output, line by line
  double seconds = 0.0;  // from start to end [s]
};

class TestServer {
 public:
  TestServer();  // starts the server and puts a fresh copy of the built database on it
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  bool running() const { return port_ > 0; }
  const std::string& failure() const { return failure_; }

  // A fresh copy of the built database beside the first one, under the file name, not yet opened by
  // the server (so that a test may still change it through a connection of its own): its path.
  std::filesystem::path addDatabase(const std::string& fileName) const;

  // The database (the first one, or the file given) as the program names it on a server:
  // "127.0.0.1/<port>:<file>".
  std::string databaseName(const std::filesystem::path& file = {}) const;

  // The environment in which the engine's tools log in to the server as SYSDBA with its password.
  QProcessEnvironment loginEnvironment() const;
  // A connection of the test's own (SYSDBA with the server's password), opened; nothing of the layer.
  QSqlDatabase connect(const QString& connectionName, const std::filesystem::path& file = {}) const;
  // The first column of the first row of a select, on a connection of the test's own.
  long long count(const std::string& select, const std::filesystem::path& file = {}) const;

  // Runs velta_shared_saver with the arguments after the database name; startSaver leaves it running,
  // finish waits for its end (killing it when it has not ended within hangMs: hung).
  QProcess* startSaver(const QStringList& arguments, const SaverStart& start = {}) const;
  static SaverOutcome finish(QProcess& saver, int hangMs = velta::testing::HANG_GUARD_MS);

  // gfix -v -full on the database through the server: its exit code and output (empty when the
  // database is sound).
  std::pair<int, std::string> validate() const;
  // Forced writes (every commit flushed to the disk, as delivered) on or off, through gfix: true when set.
  bool setForcedWrites(bool on) const;
  // The database (the first one, or the file given) shut down to single-user mode through the server,
  // as an upgrade shuts it down: true when done.
  bool shutDownAlone(const std::filesystem::path& file = {}) const;
  // The database (the first one, or the file given) brought online through the server, as its
  // administrator does: true when done.
  bool bringOnline(const std::filesystem::path& file = {}) const;

 private:
  std::pair<int, std::string> gfix(const QStringList& arguments,
                                   const std::filesystem::path& file = {}) const;

  QTemporaryDir folder_;
  std::string password_;
  std::string file_;
  int port_ = 0;
  std::string failure_;
};

// A suite of tests that share one server: started before its first test, stopped after its last.
template <typename Base = ::testing::Test>
class ServerSuite : public Base {
 protected:
  static void SetUpTestSuite() { server = new TestServer(); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(server->running()) << server->failure(); }

  inline static TestServer* server = nullptr;
};

}  // namespace velta::db::testing
