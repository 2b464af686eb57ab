// One user of a shared database, for the tests and the benchmark of several users saving at once. Opens
// the database named first on the command line (a server path) through the database layer, as the
// program does, then:
//   runs <count> <tag> [<project>]   saves count plume runs, each one Save through the real store
//   sites <count> <tag>              adds count user sites as the new-site dialog does
//   projects <count> <tag>           creates count projects as the project dialog does
//   describe <project> <text>        saves a project's new description
//   rename-project <project> <name>  gives a project a new name, as the project dialog does
//   rename-run <amt_id> <name>       gives a run a new name, as the rename window does
//   open                             only opens it (an earlier database is upgraded on the way)
// Prints one line per stored item ("run <amt_id> <milliseconds>", "site <site_id> <code>", "project
// <project_id>", "described <project_id>", "renamed <id>", "opened <schema version> upgraded|as found");
// after its runs, "span <first start> <last end>" in milliseconds since the epoch. The first failure prints
// "failed " and its message on one line and ends with exit code 2; bad arguments end with 1.
//
// With VELTA_SAVER_START_AT set (milliseconds since the epoch), the work starts at that moment (the
// open too in the mode "open"), so that several users started one after another act at once. With
// VELTA_SAVER_WAITS=unbounded the open waits for other programs until they are done, however long that
// takes (OpenDatabaseWithWaits), instead of giving up after the program's own times.
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "program_version.h"
#include "recording_user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/catalogue_queries.h"
#include "velta_db/database_connection.h"
#include "velta_db/database_info.h"
#include "velta_db/facade_patterns.h"
#include "velta_db/user_data_interface.h"
#include "velta_db/virev_interface.h"

namespace {

using namespace velta;

// A plume run the size of a routine one: ten discharged nuclides and two daughters, the default
// distances and heights and the categories of the Hosker - Smith scheme; the results are made up (the
// store does not look at them).
db::VirevRunRecord plumeRun() {
  db::VirevRunRecord r;
  r.RoughnessID = 4;
  r.SchemeID = 2;
  db::GetDefaultDistances(r.Distances);
  db::GetDefaultReleaseHeights(r.Heights);
  TStringArray names;
  TIntArray maxWind, minWind, rain;
  db::GetMetCategories(r.SchemeID, r.Categories, names, r.WindSpeeds, maxWind, minWind, r.MixingDepths, rain);
  r.Discharged = {"Ar-41", "Co-60", "Cs-134", "Cs-137", "H-3", "I-131", "I-133", "Kr-85", "Sr-90", "Xe-133"};
  r.Daughters = {"Ba-137m", "Y-90"};
  r.Parents = {"Cs-137", "Sr-90"};
  r.DischargeRates.assign(r.Discharged.size(), 1e9);
  r.DepVels.assign(r.Discharged.size(), 1e-3);
  r.Washouts.assign(r.Discharged.size(), 1e-4);
  r.DaughterDepVels.assign(r.Daughters.size(), 1e-3);
  r.DaughterWashouts.assign(r.Daughters.size(), 1e-4);
  const std::size_t n = r.Discharged.size() + r.Daughters.size();
  TFourDimDynArray values(
      n, TThreeDimDynArray(r.Distances.size(),
                           TTwoDimDoubleArray(r.Categories.size(), TDoubleArray(r.Heights.size(), 0.0))));
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t d = 0; d < r.Distances.size(); ++d)
      for (std::size_t c = 0; c < r.Categories.size(); ++c)
        for (std::size_t h = 0; h < r.Heights.size(); ++h)
          values[a][d][c][h] = 1e-9 * static_cast<double>(1 + a + 7 * d + 13 * c + 17 * h);
  r.AirConc = values;
  r.DepRate = values;
  r.CloudGamma = values;
  return r;
}

int failed(const std::string& message) {
  std::string line = message;
  for (auto& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  std::cout << "failed " << line << std::endl;
  return 2;
}

std::string recorded(const ui::RecordingUserMessages& messages) {
  return messages.texts().join(QStringLiteral(" | ")).toStdString();
}

// Milliseconds since the epoch, comparable between the user processes.
long long epochMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Waits until the moment VELTA_SAVER_START_AT names, when it is set (at most a minute).
void waitForStart() {
  const char* at = std::getenv("VELTA_SAVER_START_AT");
  if (at == nullptr) return;
  const long long wait = std::min(std::atoll(at) - epochMs(), 60000LL);
  if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

int saveRuns(int count, const std::string& tag, int project, const ui::RecordingUserMessages& messages) {
  const auto run = plumeRun();
  const long long began = epochMs();
  for (int i = 1; i <= count; ++i) {
    const auto start = std::chrono::steady_clock::now();
    int amtId = -1;
    const bool stored = db::CreateRunAndStore(
        amtId, tag + " run " + std::to_string(i), "", project, 2, ProgramVersionText(),
        [&](db::VeltaQuery& query, int id) { return db::StoreNamedVirevRun(query, id, run); });
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!stored) return failed("run not stored: " + recorded(messages));
    std::cout << "run " << amtId << " " << took.count() << "\n";
  }
  std::cout << "span " << began << " " << epochMs() << "\n";
  return 0;
}

int addSites(int count, const std::string& tag, const ui::RecordingUserMessages& messages) {
  for (int i = 1; i <= count; ++i) {
    TNewSite site;
    site.SiteName = tag + " site " + std::to_string(i);
    site.CountryName = "United Kingdom";
    site.CountryID = db::GetCountryId(site.CountryName);
    if (site.CountryID < 0) return failed("no country " + site.CountryName);
    if (!db::NextSiteId(site.SiteID) || !db::NextUserSiteCode(site.SiteCode))
      return failed("no identifier or code for a new site");
    site.IsCoastal = false;
    if (!db::CreateSiteWithDummyPopGrid(site, 1, 1)) return failed("site not stored: " + recorded(messages));
    std::cout << "site " << site.SiteID << " " << site.SiteCode << "\n";
  }
  return 0;
}

int createProjects(int count, const std::string& tag) {
  for (int i = 1; i <= count; ++i) {
    const int id = db::CreateProject(tag + " project " + std::to_string(i), "");
    if (id < 0) return failed("project not created");
    std::cout << "project " << id << "\n";
  }
  return 0;
}

int reportOpen() {
  std::string version, description, status;
  if (!db::GetVersionInfo(version, description, status)) return failed("no version");
  std::cout << "opened " << version << (db::SchemaUpgradedOnOpen() ? " upgraded" : " as found") << "\n";
  return 0;
}

int describeProject(int project, const std::string& text) {
  if (!db::transactionFacade(
          [&](db::VeltaQuery& query) { return db::UpdateProjectInternal(query, true, text, project); }))
    return failed("description not stored");
  std::cout << "described " << project << "\n";
  return 0;
}

int renameProject(int project, const std::string& name, const ui::RecordingUserMessages& messages) {
  if (!db::transactionFacade(
          [&](db::VeltaQuery& query) { return db::UpdateProjectInternal(query, false, name, project); }))
    return failed("rename refused: " + recorded(messages));
  std::cout << "renamed " << project << "\n";
  return 0;
}

int renameRun(int amtId, const std::string& name, const ui::RecordingUserMessages& messages) {
  if (!db::RenameRun(amtId, name, "renamed")) return failed("rename refused: " + recorded(messages));
  std::cout << "renamed " << amtId << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::string mode = argc > 2 ? argv[2] : "";
  if (argc < 4 && !(argc == 3 && mode == "open")) {
    std::cerr << "usage: velta_shared_saver <database> runs|sites|projects <count> <tag> [<project>]\n"
                 "       velta_shared_saver <database> describe|rename-project|rename-run <id> <text>\n"
                 "       velta_shared_saver <database> open\n";
    return 1;
  }
  const std::string database = argv[1];
  ui::RecordingUserMessages messages;
  ui::ScopedUserMessages scoped(messages);
  int result = 1;
  try {
    if (mode == "open") waitForStart();
    const char* waits = std::getenv("VELTA_SAVER_WAITS");
    db::OpenDatabaseWithWaits(database, ProgramVersionText(), 2, 0,
                              waits != nullptr && std::string(waits) == "unbounded" ? db::OpenWaits::Unbounded
                                                                                    : db::OpenWaits::Bounded);
    if (mode != "open") waitForStart();
    const int number = argc > 3 ? std::atoi(argv[3]) : 0;
    if (mode == "open") {
      result = reportOpen();
    } else if (mode == "describe") {
      result = describeProject(number, argc > 4 ? argv[4] : "");
    } else if (argc > 4 && mode == "rename-project") {
      result = renameProject(number, argv[4], messages);
    } else if (argc > 4 && mode == "rename-run") {
      result = renameRun(number, argv[4], messages);
    } else if (argc > 4 && mode == "runs") {
      result = saveRuns(number, argv[4], argc > 5 ? std::atoi(argv[5]) : 1, messages);
    } else if (argc > 4 && mode == "sites") {
      result = addSites(number, argv[4], messages);
    } else if (argc > 4 && mode == "projects") {
      result = createProjects(number, argv[4]);
    } else {
      std::cerr << "velta_shared_saver: unknown mode " << mode << "\n";
    }
  } catch (const std::exception& error) {
    result = failed(error.what());
  }
  std::cout.flush();
  db::CloseDatabase();
  return result;
}
