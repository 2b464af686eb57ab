// Reading and checking a soil-concentration file as "Check compatibility" and OK do: every number read,
// every member name checked against the nuclides of the database. Two large files: one chain of
// 1,000,000 names (Cs-137 and Ba-137m in turn, 2,000,000 values) and 100,000 chains of Cs-137 and Ba-137m
// with one box and one output time (about 2.5 MB). Each reports its size and the statements one read ran.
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

std::string oneLongChain(int names) {
  std::string text = "1" + std::string(HEADER_AFTER_CHAINS) + std::to_string(names) + "\n";
  for (int m = 0; m < names; ++m) text += m % 2 == 0 ? "Cs-137\n" : "Ba-137m\n";
  for (int v = 0; v < 2 * names; ++v) text += "1 ";
  return text + "\n";
}

std::string manyShortChains(int chains) {
  std::string text = std::to_string(chains) + HEADER_AFTER_CHAINS;
  for (int c = 0; c < chains; ++c) text += "2\nCs-137\nBa-137m\n1 1 1 1\n";
  return text;
}

void readAndCheck(benchmark::State& state, const std::string& text, std::size_t chains, std::size_t names) {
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

void BM_OneChainOfAMillionNames(benchmark::State& state) {
  readAndCheck(state, oneLongChain(1000000), 1, 1000000);
}
void BM_HundredThousandChains(benchmark::State& state) {
  readAndCheck(state, manyShortChains(100000), 100000, 2);
}
BENCHMARK(BM_OneChainOfAMillionNames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HundredThousandChains)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
