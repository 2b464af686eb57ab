// Importing user data: a grid file of 1,000 sectors by 1,000 and by 10,000 distances (up to ten million
// cells) read token by token and stored in the import's transaction, timed beside the database engine's
// own insert of the same rows; and a met data file of 36 sectors by the 8 categories of scheme 1 parsed,
// checked and stored.
// Run from the build folder: VELTA_BUILD_DIR=<build> bench/bench_new_data
#include <benchmark/benchmark.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "../bench_database.h"
#include "grid_file.h"
#include "met_input_file.h"
#include "number_format.h"
#include "temp_database.h"
#include "velta_db/data_module.h"
#include "velta_db/database_info.h"
#include "velta_db/user_data_interface.h"
#include "velta_db/velta_query.h"

namespace {

using namespace velta;
namespace fs = std::filesystem;

// The value of sector s at distance d in the benchmark's grids: the same in the file and in the engine's
// own insert.
double cellValue(int s, int d) {
  return (s + d) % 97 + 0.5;
}

// A grid file in a temporary folder, every sector holding a value at every distance.
struct GridFile {
  fs::path path;
  // zeros: every sector record holds no value (first distance 1, last 0), so every cell is 0.
  GridFile(int sectors, int distances, bool zeros) {
    path =
        fs::temp_directory_path() / ("velta-grid-bench-" + std::to_string(std::random_device()()) + ".COL");
    std::ofstream out(path);
    out << "Benchmark population grid\n# " << distances << "\n";
    for (int d = 1; d <= distances; ++d) out << 100 * d << (d % 10 == 0 ? "\n" : " ");
    out << "\n" << sectors << "\n";
    for (int s = 1; s <= sectors; ++s) {
      if (zeros) {
        out << "1 0\n";
        continue;
      }
      out << "1 " << distances << "\n";
      for (int d = 1; d <= distances; ++d) out << cellValue(s, d) << (d % 10 == 0 ? "\n" : " ");
      out << "\n";
    }
  }
  ~GridFile() {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The program's import of one population grid into a fresh copy of the database: the file read token by
// token, the distance set, the sector set and the cells stored, the transaction committed [s]. Nothing
// when it failed (why in failure).
std::optional<double> programImport(const GridFile& file, std::string& failure) {
  bench::BenchDatabase database;
  if (!database.open()) {
    failure = "the database copy did not open";
    return std::nullopt;
  }
  const auto start = std::chrono::steady_clock::now();
  std::ifstream in(file.path);
  GridFileReader reader(in);
  if (!reader.readHeader() || !reader.readSectors()) {
    failure = "the grid file was refused: " + reader.errorMessage();
    return std::nullopt;
  }
  db::BeginGridImport();
  try {
    const int distanceSet = db::NextDistanceSetId(reader.DistanceCount);
    const int sectorSet = db::CreateSectorSet("Benchmark site", reader.SectorCount);
    if (!db::CreateGrid(reader.Values, reader.Distances, sectorSet, reader.SectorCount, distanceSet,
                        reader.DistanceCount, "Benchmark site", 1, 0, false, "UK")) {
      failure = "the grid was not stored";
      db::CancelGridImport();
      return std::nullopt;
    }
    db::CommitTransaction();
  } catch (const db::DbError& error) {
    failure = "the database refused the grid: " + error.driverText();
    db::CancelGridImport();
    return std::nullopt;
  }
  return secondsSince(start);
}

// The engine's own insert of the same cells into the same table of a fresh copy, with nothing of ours
// between: one script for the interactive SQL tool in which a block makes every row inside the engine
// (row, primary key and the foreign key's index of the one grid), then the commit [s]. Its transaction
// keeps no undo log, as the program's import does not.
std::optional<double> engineInsert(int sectors, int distances, bool zeros, std::string& failure) {
  const testing::TempDatabase database;
  const fs::path script = database.folder() / "engine_insert.sql";
  {
    std::ofstream out(script);
    out << "set term ^;\n"
           "set transaction read committed record_version no auto undo^\n"
           "insert into pop_grids (pop_grid_id, name, site_id, sector_set_id, distance_set_id, "
           "user_supplied) "
           "values (900, 'Benchmark site Population UK', 1, 1, 1, 1)^\n"
           "execute block as declare d integer = 1; declare s integer;\n"
           "begin\n"
           "  while (d <= "
        << distances
        << ") do begin\n"
           "    s = 1;\n"
           "    while (s <= "
        << sectors
        << ") do begin\n"
           "      insert into pop_grid_populations (pop_grid_id, distance_number, sector_number, "
           "distance_set_id, sector_set_id, population) values (900, :d, :s, 1, 1, "
        << (zeros ? "0" : "mod(:s + :d, 97) + 0.5")
        << ");\n"
           "      s = s + 1;\n"
           "    end\n"
           "    d = d + 1;\n"
           "  end\n"
           "end^\n"
           "commit^\n";
  }
  QProcess isql;
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
  isql.setProcessEnvironment(environment);
  isql.setProcessChannelMode(QProcess::MergedChannels);
  const auto start = std::chrono::steady_clock::now();
  isql.start(QStringLiteral("isql-fb"),
             {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-i"),
              QString::fromStdString(script.string()), QString::fromStdString(database.path().string())});
  if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
    failure = "the engine's insert failed: " + QString::fromLocal8Bit(isql.readAll()).toStdString();
    return std::nullopt;
  }
  return secondsSince(start);
}

// The program's import beside the engine's own insert of the same rows, each into a fresh copy of the
// database, one after the other on the same machine: the ratio is the figure that counts.
void BM_GridImportBesideEngine(benchmark::State& state) {
  const int sectors = static_cast<int>(state.range(0));
  const int distances = static_cast<int>(state.range(1));
  const bool zeros = state.range(2) != 0;
  const GridFile file(sectors, distances, zeros);
  double program = 0, engine = 0;
  for (auto _ : state) {
    std::string failure;
    const auto programSeconds = programImport(file, failure);
    const auto engineSeconds =
        programSeconds ? engineInsert(sectors, distances, zeros, failure) : std::nullopt;
    if (!engineSeconds) {
      state.SkipWithError(failure.c_str());
      break;
    }
    program += *programSeconds;
    engine += *engineSeconds;
    state.SetIterationTime(*programSeconds);
  }
  state.counters["cells"] = static_cast<double>(sectors) * distances;
  state.counters["program_s"] = program / static_cast<double>(state.iterations());
  state.counters["engine_s"] = engine / static_cast<double>(state.iterations());
  state.counters["program_to_engine"] = engine > 0 ? program / engine : 0;
}
// Sectors, distances, and 1 for a grid of zeros (a file of a few kilobytes).
BENCHMARK(BM_GridImportBesideEngine)
    ->Args({1000, 1000, 0})
    ->Args({1000, 10000, 0})
    ->Args({3600, 5555, 1})
    ->Unit(benchmark::kSecond)
    ->UseManualTime()
    ->Iterations(1);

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
