// The grid import.
#include "grid_import.h"

#include <QApplication>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <fstream>

#include "grid_file.h"
#include "hourglass_cursor.h"
#include "import_progress.h"
#include "user_messages.h"
#include "velta_db/database_info.h"
#include "velta_db/user_data_interface.h"
#include "velta_db/user_data_queries.h"

namespace velta {
namespace {

struct Required {
  const char* code;
  const char* message;
};
const Required REQUIRED[] = {
    {"POP", "Need population grid file"},     {"CMT", "Need cow meat grid file"},
    {"CLR", "Need cow liver grid file"},      {"MLK", "Need milk grid file"},
    {"SMT", "Need sheep meat grid file"},     {"SLR", "Need sheep liver grid file"},
    {"GRN", "Need grain grid file"},          {"GVG", "Need green vegetables grid file"},
    {"RVG", "Need root vegetables grid file"}};

void warn(const QString& text) {
  ui::userMessages().showWarning(text);
}

// The state of one import across its files.
class GridImport {
 public:
  GridImport(const GridSite& site, std::string label, ui::ImportProgress& progress)
      : site_(site), label_(std::move(label)), progress_(progress) {}

  // File number of count; false when the import must end at once (nothing committed).
  bool importFile(const QString& path, int number, int count);
  TStringArray& codes() { return codes_; }

 private:
  // Reads one file, checking its counts against the import's; false when the import must end.
  bool readFile(GridFileReader& reader, bool& faulty);
  // The sector records, shown as they are read.
  bool readSectors(GridFileReader& reader);
  void store(const QString& path, int kind, const GridFileReader& reader);
  // The work still to come after reading (or storing) this file: every later file holds as many sectors
  // and cells as this one, as the import requires.
  ui::WorkList laterWork(const GridFileReader& reader, bool storing) const;

  GridSite site_;
  std::string label_;
  ui::ImportProgress& progress_;
  QString fileName_;    // of the file being imported, without its folder
  int filesAfter_ = 0;  // of the import, after the file being imported
  TStringArray codes_;  // sorted, each once
  int stored_ = 0;
  int distanceSet_ = -1;
  int distanceCount_ = -1;
  int sectorSet_ = -1;
  int sectorCount_ = -1;
};

bool GridImport::readFile(GridFileReader& reader, bool& faulty) {
  if (!reader.readHeader()) {
    faulty = true;
    return true;
  }
  // The distance set of the import comes with the first file that gets this far.
  if (distanceSet_ == -1) {
    distanceSet_ = db::NextDistanceSetId(reader.DistanceCount);
    if (distanceSet_ == -1) {
      ui::userMessages().showMessage(QStringLiteral("Error finding New distance set ID"));
      return false;
    }
    distanceCount_ = reader.DistanceCount;
  } else if (reader.DistanceCount != distanceCount_) {
    warn(QStringLiteral("Number of distances must match with previous grids"));
    faulty = true;
    return true;
  }
  if (site_.UserSupplied != 2) {
    if (sectorSet_ == -1) {
      sectorSet_ = site_.SectorSetID;
      sectorCount_ = db::GetSectorCount(sectorSet_);
    }
  } else if (sectorSet_ == -1) {
    // The first file of a site with only its placeholder grid sets the sector count of a new set: its
    // records are read first, so that a declared count stores nothing before the file has shown it.
    if (!readSectors(reader)) {
      faulty = true;
      return true;
    }
    sectorSet_ = db::CreateSectorSet(site_.SiteName, reader.SectorCount);
    sectorCount_ = db::GetSectorCount(sectorSet_);
    return true;
  }
  if (reader.SectorCount != sectorCount_) {
    warn(QStringLiteral("Number of sectors must match with previous grids"));
    faulty = true;
    return true;
  }
  if (!readSectors(reader)) faulty = true;
  return true;
}

ui::WorkList GridImport::laterWork(const GridFileReader& reader, bool storing) const {
  const std::int64_t cells = static_cast<std::int64_t>(reader.SectorCount) * reader.DistanceCount;
  return {{QStringLiteral("sectors"), static_cast<std::int64_t>(reader.SectorCount) * filesAfter_},
          {QStringLiteral("cells"), cells * (filesAfter_ + (storing ? 0 : 1))}};
}

bool GridImport::readSectors(GridFileReader& reader) {
  progress_.stage(QStringLiteral("Reading ") + fileName_, reader.SectorCount, QStringLiteral("sectors"),
                  laterWork(reader, false));
  return reader.readSectors([this](int sectors) { progress_.advance(sectors); });
}

void GridImport::store(const QString& path, int kind, const GridFileReader& reader) {
  if (site_.UserSupplied == 2 && stored_ == 0 && !db::DeleteDummyPopGrids(site_.SiteID))
    warn(QStringLiteral("Error, deleting dummy grid file"));
  progress_.stage(QStringLiteral("Storing ") + fileName_,
                  static_cast<std::int64_t>(reader.SectorCount) * reader.DistanceCount,
                  QStringLiteral("cells"), laterWork(reader, true));
  if (!db::CreateGrid(reader.Values, reader.Distances, sectorSet_, reader.SectorCount, distanceSet_,
                      reader.DistanceCount, site_.SiteName, site_.SiteID, kind, stored_ > 0, label_,
                      [this](std::int64_t cells) { progress_.advance(cells); })) {
    warn(QStringLiteral("Could not input ") + path + QStringLiteral(" into database"));
    return;
  }
  ++stored_;
  codes_.push_back(gridCode(path));
  std::sort(codes_.begin(), codes_.end());
}

bool GridImport::importFile(const QString& path, int number, int count) {
  progress_.file(number, count);
  filesAfter_ = count - number;
  const auto kind = gridKind(path);
  // A second file of a kind already stored is refused: the grid would be stored twice.
  if (!kind || std::count(codes_.begin(), codes_.end(), gridCode(path)) > 0) {
    warn(QStringLiteral("File ") + path + QStringLiteral(" not accepted"));
    warn(path + QStringLiteral(" skipped"));
    return true;
  }
  fileName_ = QFileInfo(path).fileName();
  std::ifstream in(path.toStdString());
  GridFileReader fileReader(in);
  bool faulty = false;
  if (!in) {
    ui::userMessages().showError(QStringLiteral("Cannot open file ") + path +
                                 QStringLiteral("\n\rInput/Ouput error, make sure input is a text file"));
    faulty = true;
  } else {
    if (!readFile(fileReader, faulty)) return false;
    switch (fileReader.error()) {
      case GridFileReader::Error::None:
      case GridFileReader::Error::Ended:
        break;
      case GridFileReader::Error::Read:
        ui::userMessages().showError(QString::fromStdString(fileReader.errorMessage()) +
                                     QStringLiteral("\n\rInput/Ouput error, make sure input is a text file"));
        break;
      case GridFileReader::Error::Conversion:
        ui::userMessages().showError(QString::fromStdString(fileReader.errorMessage()) +
                                     QStringLiteral("\n\rConversion error, make sure input is a text file"));
        break;
      default:
        warn(QString::fromStdString(fileReader.errorMessage()));
    }
  }
  if (faulty || distanceSet_ == -1 || sectorSet_ == -1) {
    warn(QStringLiteral("Error with Grid file ") + path);
    return true;
  }
  store(path, *kind, fileReader);
  return true;
}

}  // namespace

std::string gridCode(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  if (name.size() < 7)
    return name.left(std::max<qsizetype>(0, name.size() - 4)).right(3).toUpper().toStdString();
  return name.mid(name.size() - 7, 3).toUpper().toStdString();
}

std::optional<int> gridKind(const QString& path) {
  if (QFileInfo(path).fileName().size() != 7) return std::nullopt;
  const std::string code = gridCode(path);
  for (int kind = 0; kind < db::GRID_KIND_COUNT; ++kind)
    if (code == db::GridKindCode(kind)) return kind;
  return std::nullopt;
}

QString gridFilesText() {
  QStringList names;
  for (const auto& required : REQUIRED) names << QString::fromLatin1(required.code) + QStringLiteral(".COL");
  const QString last = names.takeLast();
  return QStringLiteral("Choose all the grid files of the site at once in the open dialog: ") +
         names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last +
         QStringLiteral(" (MPR.COL and FRT.COL may be added). F1 describes their format.");
}

QStringList CheckRequiredGridFiles(const QStringList& paths) {
  QStringList missing;
  for (const auto& required : REQUIRED) {
    const bool chosen = std::any_of(paths.begin(), paths.end(),
                                    [&](const QString& path) { return gridCode(path) == required.code; });
    if (!chosen) missing << QString::fromLatin1(required.message);
  }
  return missing;
}

bool ImportGridFiles(const GridSite& site, const QStringList& paths, const std::string& TargetPopulation) {
  if (!db::BeginGridImport()) {
    ui::userMessages().showError(QStringLiteral("Connection not found"));
    return false;
  }
  TStringArray codes;
  {
    // Cancel, and a request to end the program, reach the import between its steps; either rolls back
    // everything the import stored.
    ui::ImportProgress progress(QApplication::activeModalWidget(), QStringLiteral("Importing grid files"));
    GridImport import(site, TargetPopulation, progress);
    const ui::HourglassCursor hourglass;
    try {
      for (int k = 0; k < paths.size(); ++k) {
        if (!import.importFile(paths[k], k + 1, static_cast<int>(paths.size()))) {
          db::CancelGridImport();
          return false;
        }
      }
    } catch (const ui::ImportCancelled&) {
      db::CancelGridImport();
      warn(QStringLiteral("Grid data not entered"));
      return false;
    } catch (const std::exception& error) {
      db::CancelGridImport();
      ui::userMessages().showError(QString::fromStdString(error.what()));
      return false;
    }
    codes = import.codes();
  }
  if (db::EndGridImport(codes)) {
    ui::userMessages().showInformation(QStringLiteral("Grid data entered into database"));
    return true;
  }
  warn(QStringLiteral("Grid data not entered"));
  return false;
}

}  // namespace velta
