// Reading and checking a soil-concentration file as "Check compatibility" and OK do: every number read,
// every member name checked against the nuclides of the database. The largest file a run takes, 1,000
// chains of 100 names (Cs-137 and Ba-137m in turn) with one box and one output time, is read whole; two
// larger files, one chain of 1,000,000 names (2,000,000 values, about 14 MB) and 100,000 chains of Cs-137
// and Ba-137m (about 2.5 MB), are refused on their counts before a name is read. Each reports its size
// and the statements one read ran.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_terrad_conc_file
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "../bench_database.h"
#include "terrad_conc_file.h"
#include "velta_db/statement_count.h"

namespace {

using namespace velta;
namespace fs = std::filesystem;

// One output time (1 y), two depths (one box, 0 to 0.1 m), a deposition rate of 2 Bq/m2/s.
constexpr const char* HEADER_AFTER_CHAINS = " 1 1 2 0 0.1 2\n";

struct SoilFile {
  fs::path path;
  explicit SoilFile(const std::string& text) {
    path =
        fs::temp_directory_path() / ("velta-soil-bench-" + std::to_string(std::random_device()()) + ".txt");
    std::ofstream(path, std::ios::binary) << text;
  }
  ~SoilFile() {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
  SoilFile(const SoilFile&) = delete;
  SoilFile& operator=(const SoilFile&) = delete;
};

std::string longChains(int chains, int names) {
  std::string text = std::to_string(chains) + HEADER_AFTER_CHAINS;
  for (int c = 0; c < chains; ++c) {
    text += std::to_string(names) + "\n";
    for (int m = 0; m < names; ++m) text += m % 2 == 0 ? "Cs-137\n" : "Ba-137m\n";
    for (int v = 0; v < 2 * names; ++v) text += "1 ";
    text += "\n";
  }
  return text;
}

std::string manyShortChains(int chains) {
  std::string text = std::to_string(chains) + HEADER_AFTER_CHAINS;
  for (int c = 0; c < chains; ++c) text += "2\nCs-137\nBa-137m\n1 1 1 1\n";
  return text;
}

// Reads the file over and over; taken, it holds chains of names members each; refused, its message holds
// refusal.
void readAndCheck(benchmark::State& state, const std::string& text, std::size_t chains, std::size_t names,
                  const std::string& refusal = {}) {
  int argc = 1;
  char arg0[] = "bench_terrad_conc_file";
  char* argv[] = {arg0};
  QCoreApplication application(argc, argv);
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("the database copy did not open");
    return;
  }
  const SoilFile file(text);
  db::CountStatements(true);
  for (auto _ : state) {
    models::SoilConcentrationFile contents;
    const auto message = models::ReadSoilConcentrationFile(file.path, contents);
    if (!refusal.empty()) {
      if (message.find(refusal) == std::string::npos) {
        state.SkipWithError(("the file was not refused on its count: " + message).c_str());
        break;
      }
      continue;
    }
    if (!message.empty() || contents.DecayChain.size() != chains ||
        contents.DecayChain.front().size() != names) {
      state.SkipWithError(("the file was not taken: " + message).c_str());
      break;
    }
    benchmark::DoNotOptimize(contents.Values);
  }
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["statements_per_read"] =
      static_cast<double>(db::StatementsRun()) /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  db::CountStatements(false);
}

void BM_ThousandChainsOfAHundredNames(benchmark::State& state) {
  readAndCheck(state, longChains(1000, 100), 1000, 100);
}
void BM_OneChainOfAMillionNames(benchmark::State& state) {
  readAndCheck(state, longChains(1, 1000000), 0, 0, "Chain 1 lists 1000000 members");
}
void BM_HundredThousandChains(benchmark::State& state) {
  readAndCheck(state, manyShortChains(100000), 0, 0, "The file lists 100000 chains");
}
BENCHMARK(BM_ThousandChainsOfAHundredNames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneChainOfAMillionNames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HundredThousandChains)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
