// What must hold of a database whose upgrade was stopped (killed, or failed on a full disk) once this
// version has opened it again, and how the tests start the programs that open it.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

#include "kill_plan.h"
#include "temp_database.h"

namespace velta::db::testing {

// An earlier database made for a test in a file of its own, and what it holds before the upgrade
// (KEPT_ROWS). This process's engine keeps its lock files apart from those of the programs the test starts
// (an engine in one process may wait for another process's program), in a folder that lasts as long as it.
struct EarlierDatabase {
  explicit EarlierDatabase(Earlier earlier);
  const std::filesystem::path& path() const { return made.path(); }
  velta::testing::TempDatabase made;
  std::vector<long long> before;
};

// The engine's lock and shared-memory files of a program kept in a folder of its own, apart from those of
// the other tests on the machine (an engine in one process may wait for another process's program).
QProcessEnvironment withLocksIn(QProcessEnvironment environment, const std::filesystem::path& folder);

// The opening program's arguments that only open the database file.
QStringList opening(const std::filesystem::path& file);

// The calls of one whole upgrade of a copy of the earlier database in a folder of its own below folder,
// with how much the upgrade had written at each.
std::vector<Call> tracedUpgrade(const std::filesystem::path& earlier, const std::filesystem::path& folder);

// The first column of a select on the layer's open database.
long long layerCount(const std::string& select);

// The engine's validation of the whole file: the complaints that are errors ("" when none).
std::string validationErrors(const std::filesystem::path& file);

// What must hold once an open has finished the upgrade, read and tried through the layer: the rows
// counted before (KEPT_ROWS), the project a plain client stored when it did, every sequence at or above
// its table, nothing of the upgrade's mark and guard left, its administrator's difference file given back
// (schema 2.1.0), a sound file; and a project, a run and a site save at once.
void expectFinishedAndWorking(const std::filesystem::path& file, const std::vector<long long>& before,
                              Earlier earlier, bool plainClientStored);

}  // namespace velta::db::testing
