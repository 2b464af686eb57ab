// Importing user data: a grid file of 1,000 sectors by 10,000 distances (ten million cells) read token by
// token and stored in the import's transaction, and a met data file of 36 sectors by the 8 categories of
// scheme 1 parsed, checked and stored.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_new_data
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <random>

#include "../bench_database.h"
#include "grid_file.h"
#include "met_input_file.h"
#include "number_format.h"
#include "velta_db/database_info.h"
#include "velta_db/user_data_interface.h"
#include "velta_db/velta_query.h"

namespace {

using namespace velta;
namespace fs = std::filesystem;

// A grid file in a temporary folder, every sector holding a value at every distance.
struct GridFile {
  fs::path path;
  GridFile(int sectors, int distances) {
    path =
        fs::temp_directory_path() / ("velta-grid-bench-" + std::to_string(std::random_device()()) + ".COL");
    std::ofstream out(path);
    out << "Benchmark population grid\n# " << distances << "\n";
    for (int d = 1; d <= distances; ++d) out << 100 * d << (d % 10 == 0 ? "\n" : " ");
    out << "\n" << sectors << "\n";
    for (int s = 1; s <= sectors; ++s) {
      out << "1 " << distances << "\n";
      for (int d = 1; d <= distances; ++d) out << (s + d) % 97 + 0.5 << (d % 10 == 0 ? "\n" : " ");
      out << "\n";
    }
  }
  ~GridFile() {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
};

void BM_GridImport(benchmark::State& state) {
  const int sectors = static_cast<int>(state.range(0));
  const int distances = static_cast<int>(state.range(1));
  const GridFile file(sectors, distances);
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("the database copy did not open");
    return;
  }
  for (auto _ : state) {
    std::ifstream in(file.path);
    GridFileReader reader(in);
    if (!reader.readHeader() || !reader.readSectors()) {
      state.SkipWithError(("the grid file was refused: " + reader.errorMessage()).c_str());
      break;
    }
    db::BeginGridImport();
    bool stored = false;
    try {
      const int distanceSet = db::NextDistanceSetId(reader.DistanceCount);
      const int sectorSet = db::CreateSectorSet("Benchmark site", reader.SectorCount);
      stored = db::CreateGrid(reader.Values, reader.Distances, sectorSet, reader.SectorCount, distanceSet,
                              reader.DistanceCount, "Benchmark site", 1, 0, false, "UK");
    } catch (const db::DbError& error) {
      state.SkipWithError(("the database refused the grid: " + error.driverText()).c_str());
    }
    state.PauseTiming();
    db::CancelGridImport();  // every iteration stores into the same database as the first
    state.ResumeTiming();
    if (!stored) {
      state.SkipWithError("the grid was not stored");
      break;
    }
  }
  state.counters["cells"] = static_cast<double>(sectors) * distances;
}
BENCHMARK(BM_GridImport)->Args({100, 1000})->Args({1000, 10000})->Unit(benchmark::kSecond)->Iterations(1);

// Scheme 1 with 36 sectors: every frequency 1/288.
TStringArray metText(int sectors) {
  TStringArray lines = {"Benchmark met data", "1",
                        std::to_string(sectors) + ", " + format::formatRoundTrip(360.0 / sectors / 2),
                        "A, B, C, D, E, F, C Rain, D Rain"};
  for (int c = 0; c < 8; ++c) {
    std::string line;
    for (int k = 0; k < sectors; ++k) line += format::formatRoundTrip(1.0 / (8 * sectors)) + " ";
    lines.push_back(line);
  }
  return lines;
}

void BM_MetFileStore(benchmark::State& state) {
  const TStringArray text = metText(static_cast<int>(state.range(0)));
  bench::BenchDatabase database;
  if (!database.open()) {
    state.SkipWithError("the database copy did not open");
    return;
  }
  for (auto _ : state) {
    if (!SaveMetFileToDB(text)) {
      state.SkipWithError("the met data file was not stored");
      break;
    }
  }
}
BENCHMARK(BM_MetFileStore)->Arg(36)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
