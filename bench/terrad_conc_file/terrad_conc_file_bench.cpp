// Reading and checking a soil-concentration file as "Check compatibility" and OK do: every number read,
// every member name checked against the nuclides of the database. The largest file a run takes, a chain
// headed by each nuclide of the database (no two chains may begin with the same one) of 100 names, the
// rest Cs-137 and Ba-137m in turn, with one box and one output time, is read whole. Three files that no
// run takes are refused before they are read whole: 1,000 such chains headed by the nuclides in turn
// (about 1.2 MB), refused where the first head comes round again; one chain of 1,000,000 names
// (2,000,000 values, about 14 MB) and 100,000 chains of Cs-137 and Ba-137m (about 2.5 MB), refused on
// their counts before a name is read. Each reports its size and the statements one read ran.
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
#include "velta_db/nuclides.h"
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

// Chains of names members each; the first member of chain c is heads[c % heads.size()] (Cs-137 when no
// heads are given).
std::string longChains(std::size_t chains, int names, const velta::TStringArray& heads = {}) {
  std::string text = std::to_string(chains) + HEADER_AFTER_CHAINS;
  for (std::size_t c = 0; c < chains; ++c) {
    text += std::to_string(names) + "\n";
    text += (heads.empty() ? std::string("Cs-137") : heads[c % heads.size()]) + "\n";
    for (int m = 1; m < names; ++m) text += m % 2 == 0 ? "Cs-137\n" : "Ba-137m\n";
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

// The names of the database's nuclides, by identifier from 1.
velta::TStringArray nuclideNames() {
  velta::TStringArray names;
  for (int id = 1;; ++id) {
    auto name = db::GetNuclideName(id);
    if (name.empty()) return names;
    names.push_back(std::move(name));
  }
}

// A file to read, made from the nuclides of the database: taken, it holds chains of names members each;
// refused, its message holds refusal.
struct BenchFile {
  std::string text;
  std::size_t chains = 0, names = 0;
  std::string refusal;
};

// Reads the file over and over.
void readAndCheck(benchmark::State& state, BenchFile (*make)(const velta::TStringArray& nuclides)) {
  int argc = 1;
  char arg0[] = "bench_terrad_conc_file";
  char* argv[] = {arg0};
  QCoreApplication application(argc, argv);
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("the database copy did not open");
    return;
  }
  const BenchFile made = make(nuclideNames());
  const SoilFile file(made.text);
  db::CountStatements(true);
  for (auto _ : state) {
    models::SoilConcentrationFile contents;
    const auto message = models::ReadSoilConcentrationFile(file.path, contents);
    if (!made.refusal.empty()) {
      if (message.find(made.refusal) == std::string::npos) {
        state.SkipWithError(("the file was not refused as it should be: " + message).c_str());
        break;
      }
      continue;
    }
    if (!message.empty() || contents.DecayChain.size() != made.chains ||
        contents.DecayChain.front().size() != made.names) {
      state.SkipWithError(("the file was not taken: " + message).c_str());
      break;
    }
    benchmark::DoNotOptimize(contents.Values);
  }
  state.counters["file_MB"] = static_cast<double>(made.text.size()) / 1e6;
  state.counters["statements_per_read"] =
      static_cast<double>(db::StatementsRun()) /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  db::CountStatements(false);
}

void BM_ChainPerNuclideOfAHundredNames(benchmark::State& state) {
  readAndCheck(state, [](const velta::TStringArray& nuclides) {
    return BenchFile{longChains(nuclides.size(), 100, nuclides), nuclides.size(), 100, {}};
  });
}
void BM_ThousandChainsOfAHundredNames(benchmark::State& state) {
  readAndCheck(state, [](const velta::TStringArray& nuclides) {
    return BenchFile{longChains(1000, 100, nuclides), 0, 0,
                     "Chain " + std::to_string(nuclides.size() + 1) + " begins with " + nuclides.front()};
  });
}
void BM_OneChainOfAMillionNames(benchmark::State& state) {
  readAndCheck(state, [](const velta::TStringArray&) {
    return BenchFile{longChains(1, 1000000), 0, 0, "Chain 1 lists 1000000 members"};
  });
}
void BM_HundredThousandChains(benchmark::State& state) {
  readAndCheck(state, [](const velta::TStringArray&) {
    return BenchFile{manyShortChains(100000), 0, 0, "The file lists 100000 chains"};
  });
}
BENCHMARK(BM_ChainPerNuclideOfAHundredNames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThousandChainsOfAHundredNames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneChainOfAMillionNames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HundredThousandChains)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
