// A grid import that the test asks to end: the program's answer to SIGTERM and SIGINT installed as in
// VELTAProj, the database copy given as the first argument opened, a site made, and the grid files named
// by the other arguments imported for it. "importing" is written once the import lets events through;
// "imported" when it comes to an end by itself (exit code 3).
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "database_fixture.h"
#include "grid_import.h"
#include "recording_user_messages.h"
#include "termination_request.h"
#include "termination_signals.h"
#include "velta_db/database_connection.h"
#include "velta_db/user_data_interface.h"

int main(int argc, char* argv[]) {
  velta::ui::TerminationSignals::blockInEveryThread();
  QApplication application(argc, argv);
  const velta::ui::TerminationSignals termination([](int) { velta::EndOnTerminationRequest(); });
  if (argc < 3) return 2;
  velta::ui::RecordingUserMessages messages;
  const velta::ui::ScopedUserMessages installed(messages);
  velta::db::OpenDatabase(argv[1], velta::db::testing::PROGRAM_VERSION, 2, 0);
  const velta::TNewSite site{3, "Hill", 14, "France", "X00", 0, false};
  if (!velta::db::CreateSiteWithDummyPopGrid(site, 1, 1)) return 2;

  QTimer announce;
  announce.setSingleShot(true);
  QObject::connect(&announce, &QTimer::timeout, [] {
    std::puts("importing");
    std::fflush(stdout);
  });
  announce.start(0);
  QStringList paths;
  for (int a = 2; a < argc; ++a) paths << QString::fromLocal8Bit(argv[a]);
  velta::ImportGridFiles({"Hill", 3, 2, 1}, paths, "UK");
  std::puts("imported");
  return 3;
}
