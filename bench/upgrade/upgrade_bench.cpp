// The first open of a database of schema 2.0 by this version, which upgrades it to 2.1.1, for databases
// of N runs, N projects and N sites (N = 20,000 and 200,000), with every tenth name repeating an earlier
// one (upper-cased) so that the upgrade marks them; and an open of the upgraded database, which only looks
// whether a sequence stands behind its table. The time is the whole open [s]; filling the database is
// not timed. Run from the build folder: bench/bench_upgrade
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <string>

#include "database_fixture.h"
#include "program_version.h"
#include "recording_user_messages.h"
#include "temp_database.h"
#include "velta_db/database_connection.h"

namespace {

using namespace velta;

// N projects, sites and runs (each run in one project, its amt_projects row beside it), identifiers
// above the database's own; every tenth name repeats the name of the row nine before it, upper-cased.
void fill(const std::filesystem::path& file, long long rows) {
  const std::string n = std::to_string(rows);
  const std::string repeated = "iif(mod(:i, 10) = 0, upper(:stem || (:i - 9)), :stem || :i)";
  db::testing::runStatements(
      file,
      {"execute block as declare i integer = 1; declare stem varchar(20) = 'Project '; begin while (i <= " +
           n + ") do begin insert into projects (project_id, name) values (1000 + :i, " + repeated +
           "); i = i + 1; end end",
       "execute block as declare i integer = 1; declare stem varchar(20) = 'Site '; begin while (i <= " + n +
           ") do begin insert into sites (site_id, name, country_id, is_coastal, user_supplied) values "
           "(100000 + :i, " +
           repeated + ", 36, 0, 1); i = i + 1; end end",
       // Runs of one project repeat each other's names; the project of run i is project i - mod(i, 10).
       "execute block as declare i integer = 1; declare stem varchar(20) = 'Run '; begin while (i <= " + n +
           ") do begin insert into amt (amt_id, name, amt_type_id, complete) values (1000 + :i, " + repeated +
           ", 2, 1); insert into amt_projects (amt_id, project_id) values (1000 + :i, 1000 + :i - mod(:i, 10)"
           " + iif(mod(:i, 10) = 0, 0, 10) - 9); i = i + 1; end end"});
}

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
    fill(database.path(), state.range(0));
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

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
