// Test support for upgrades killed at any moment: the earlier databases, the calls of a traced upgrade
// and the kills planned from them, and the opening program started with the kill switch
// (kill_switch.cpp) preloaded.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

namespace velta::db::testing {

// The schema the earlier version left.
enum class Earlier { TwoZero, TwoOneZero };

// The earlier database: schema 2.0 as earlier versions built it, or 2.1.0 with rows above its
// sequences and a difference file named by its administrator (ADMINISTRATORS_DIFFERENCE_FILE, for
// incremental backups); either way with repeated names (project 4, run 7, site 41 repeat 3, 6 and 40),
// and key_pool counters above the stored rows in 2.0 (project 4, run 9).
void makeEarlier(const std::filesystem::path& file, Earlier earlier);
inline constexpr const char* ADMINISTRATORS_DIFFERENCE_FILE = "/var/backups/velta/VELTA.fdb.delta";

// Selects of what the earlier database holds, row by row where it matters: each must count the same
// after the upgrade.
extern const std::vector<std::string> KEPT_ROWS;

// The project that a plain client (another program, not this version) tries to store into a database
// left by a killed upgrade, before this version opens it again.
inline constexpr int PLAIN_CLIENTS_PROJECT = 900001;

// Where the kills fall.
enum class Moments { AfterEachCall, InsideEachCommit };

// A call of the opening program, as the kill switch numbers it.
struct Call {
  long number = 0;
  std::string kind;      // attach, detach, execute, commit
  std::string word;      // of an execution: the first word of its statement; of an attach: "shutdown"
                         // when it shuts the database down, "online" when it brings it online
  int statements = 0;    // of a commit: the statements of its transaction
  bool lookup = false;   // of a commit: its transaction was one select
  long long growth = 0;  // how much the files of a full disk had grown as the call began [bytes]
};

struct Kill {
  long call = 0;
  long delayUs = -1;  // < 0: as the call returns
  std::string name() const;
};

// The exit code of a program killed by SIGKILL, as the shell that started it gives it.
inline constexpr int KILLED = 128 + 9;

// The calls that the kill switch traced into the file.
std::vector<Call> tracedCalls(const std::filesystem::path& trace);

// The kills of a traced upgrade: after each call from the moment the opener lets go of its first
// connection (before, the database is as it was), or delaysUs into each commit from then on but those
// of the selects with which the upgrade looks for a step.
std::vector<Kill> killsOf(const std::vector<Call>& calls, Moments moments, const std::vector<long>& delaysUs);

// What a kill leaves for the next open.
enum class Left {
  ForTheNextOpen,  // an upgrade the next open finishes by itself, or an online database
  // A single-user shutdown that nothing says the upgrade made: a kill between the attach that shut the
  // database down and the commit of the mark that says so, or between the commit that takes that word
  // away and the attach that brings the database online. The next open waits for it as for its
  // administrator's; once he has brought it online, the next open finishes the upgrade.
  AnUntoldShutdown,
  Either,  // a kill a moment into a commit: which of the two depends on how far the program got
};
Left leftBy(const std::vector<Call>& calls, const Kill& kill);

// Every parts-th item from the part-th on: the kills (or rooms) shared among tests that ctest runs side by
// side.
template <typename Item>
std::vector<Item> partOf(const std::vector<Item>& items, int part, int parts) {
  std::vector<Item> shared;
  for (std::size_t i = static_cast<std::size_t>(part); i < items.size(); i += static_cast<std::size_t>(parts))
    shared.push_back(items[i]);
  return shared;
}

// The rooms left on a full disk that make a traced upgrade fail inside each commit from the moment the
// opener lets go of its first connection: half-way through what the commit wrote.
std::vector<long long> roomsInsideEachCommit(const std::vector<Call>& calls);

// Whether the database (a file, or a server's database name) is shut down to single-user mode with
// nothing saying that an upgrade shut it down, read by the engine's interactive tool, which skips the
// database's triggers, logged in as the environment says.
bool shutDownUntold(const std::string& database, const QProcessEnvironment& environment);

// The environment of a program with the kill switch preloaded: tracing into the file, or killed as the
// kill says.
QProcessEnvironment tracing(const std::filesystem::path& trace);
QProcessEnvironment killing(const Kill& kill);
// The environment with the folder on a full disk: its files may grow by room bytes together.
QProcessEnvironment onAFullDisk(QProcessEnvironment environment, const std::filesystem::path& folder,
                                long long room);

// Starts the opening program (velta_shared_saver) with the arguments through a shell that waits for it,
// so that a killed program is reaped at once as its parent on a desktop would reap it (an engine of
// another process may wait for a program that is gone until then). The caller owns the process.
QProcess* startOpener(const QStringList& arguments, const QProcessEnvironment& environment);

}  // namespace velta::db::testing
