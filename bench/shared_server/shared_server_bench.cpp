// N users (processes of velta_shared_saver) each saving 100 plume runs at the same moment through the
// real database layer on a private Firebird server on 127.0.0.1, for N = 1, 2, 4 and 8; and one user
// saving 100 runs on a copy of the database with the embedded engine. Counters: committed saves per
// second over all users, failed saves, and the median time of one save [ms]. The second argument is 1 for
// forced writes as delivered (each commit waits for the disk) and 0 without them (the database's own work).
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_shared_server
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QProcess>
#include <algorithm>
#include <memory>
#include <vector>

#include "temp_database.h"
#include "test_server.h"

namespace {

using velta::db::testing::SaverOutcome;
using velta::db::testing::TestServer;

constexpr int SAVES = 100;

// What the users printed: the save times [ms] ("run <amt_id> <ms>") and the time from the first save's
// start to the last save's end over all users ("span <start> <end>", epoch ms), so that starting the
// processes and opening the database do not count.
struct Saves {
  std::vector<double> times;
  int committed = 0;
  long long first = 0, last = 0;

  void add(const SaverOutcome& outcome) {
    for (const auto& line : outcome.lines) {
      const auto parts = line.split(QLatin1Char(' '));
      if (parts.size() != 3) continue;
      if (parts[0] == QLatin1String("run")) {
        times.push_back(parts[2].toDouble());
        ++committed;
      } else if (parts[0] == QLatin1String("span")) {
        const long long start = parts[1].toLongLong(), end = parts[2].toLongLong();
        first = first == 0 ? start : std::min(first, start);
        last = std::max(last, end);
      }
    }
  }
  double seconds() const { return static_cast<double>(last - first) / 1000.0; }
};

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

TestServer& server() {
  static TestServer shared;
  return shared;
}

void BM_SharedServerSaves(benchmark::State& state) {
  const int users = static_cast<int>(state.range(0));
  if (!server().running()) {
    state.SkipWithError(server().failure().c_str());
    return;
  }
  if (!server().setForcedWrites(state.range(1) == 1)) {
    state.SkipWithError("forced writes not set");
    return;
  }
  static int round = 0;
  for (auto _ : state) {
    ++round;
    std::vector<std::unique_ptr<QProcess>> savers;
    for (int u = 1; u <= users; ++u) {
      const QString tag = QStringLiteral("n%1-r%2-u%3").arg(users).arg(round).arg(u);
      savers.emplace_back(server().startSaver({QStringLiteral("runs"), QString::number(SAVES), tag}));
    }
    Saves saves;
    for (auto& saver : savers) saves.add(TestServer::finish(*saver, 600000));
    state.SetIterationTime(std::max(saves.seconds(), 1e-3));
    state.counters["saves_per_s"] = saves.committed / std::max(saves.seconds(), 1e-3);
    state.counters["failed"] = users * SAVES - saves.committed;
    state.counters["median_save_ms"] = median(saves.times);
  }
}
BENCHMARK(BM_SharedServerSaves)
    ->ArgsProduct({{1, 2, 4, 8}, {1, 0}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

void BM_EmbeddedSaves(benchmark::State& state) {
  for (auto _ : state) {
    velta::testing::TempDatabase database;
    if (state.range(0) == 0) {
      QProcess gfix;
      gfix.start(QStringLiteral("gfix"),
                 {QStringLiteral("-write"), QStringLiteral("async"), QStringLiteral("-user"),
                  QStringLiteral("SYSDBA"), QString::fromStdString(database.path().string())});
      if (!gfix.waitForFinished(60000) || gfix.exitCode() != 0) {
        state.SkipWithError("forced writes not switched off");
        return;
      }
    }
    QProcess saver;
    saver.setProcessChannelMode(QProcess::MergedChannels);
    saver.setProperty("started", QVariant::fromValue(QDateTime::currentMSecsSinceEpoch()));
    saver.start(QStringLiteral(VELTA_SHARED_SAVER),
                {QString::fromStdString(database.path().string()), QStringLiteral("runs"),
                 QString::number(SAVES), QStringLiteral("embedded")});
    Saves saves;
    saves.add(TestServer::finish(saver, 600000));
    state.SetIterationTime(std::max(saves.seconds(), 1e-3));
    state.counters["saves_per_s"] = saves.committed / std::max(saves.seconds(), 1e-3);
    state.counters["failed"] = SAVES - saves.committed;
    state.counters["median_save_ms"] = median(saves.times);
  }
}
BENCHMARK(BM_EmbeddedSaves)->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
