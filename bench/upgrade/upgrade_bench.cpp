// The first open of a database of schema 2.0 by this version, which upgrades it to 2.1.1, for databases
// of N runs, N projects and N sites (N = 20,000 and 200,000), with every tenth name repeating an earlier
// one (upper-cased) so that the upgrade marks them; and an open of the upgraded database, which only looks
// whether a sequence stands behind its table. The time is the whole open [s]; filling the database is
// not timed. Run from the build folder: bench/bench_upgrade
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "database_fixture.h"
#include "program_version.h"
#include "recording_user_messages.h"
#include "temp_database.h"
#include "velta_db/database_connection.h"

namespace {

using namespace velta;

double secondsToOpen(const std::filesystem::path& file) {
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages scoped(messages);
  const auto began = std::chrono::steady_clock::now();
  db::OpenDatabase(file.string(), ProgramVersionText(), 2, 0);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
  db::CloseDatabase();
  return took.count();
}

void BM_UpgradeOnFirstOpen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    velta::testing::TempDatabase database;
    db::testing::makeEarlierVersion(database.path());
    db::testing::addManyRows(database.path(), state.range(0));
    state.ResumeTiming();
    const double upgrade = secondsToOpen(database.path());
    state.PauseTiming();
    state.counters["upgrade_s"] = upgrade;
    state.counters["open_after_s"] = secondsToOpen(database.path());
    state.counters["repeated_runs"] = static_cast<double>(
        db::testing::countOf(database.path(), "select count(*) from amt where name_repeated = 1"));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UpgradeOnFirstOpen)->Arg(20000)->Arg(200000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
