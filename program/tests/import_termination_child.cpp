// A grid import that the test asks to end: the program's answer to SIGTERM and SIGINT installed as in
// VELTAProj (closing allowed as long as a loaded machine may take), the database copy given as the first
// argument opened, a site made, and the grid files named by the other arguments imported for it.
// "storing" is written once the import's window shows cells stored; "imported" when it comes to an end by
// itself (exit code 3).
#include <QApplication>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>

#include "database_fixture.h"
#include "grid_import.h"
#include "hang_guard.h"
#include "recording_user_messages.h"
#include "termination_request.h"
#include "termination_signals.h"
#include "velta_db/database_connection.h"
#include "velta_db/user_data_interface.h"

int main(int argc, char* argv[]) {
  velta::ui::TerminationSignals::blockInEveryThread();
  QApplication application(argc, argv);
  const velta::ui::TerminationSignals termination(
      [](int) { velta::EndOnTerminationRequest(std::chrono::milliseconds(velta::testing::HANG_GUARD_MS)); });
  if (argc < 3) return 2;
  velta::ui::RecordingUserMessages messages;
  const velta::ui::ScopedUserMessages installed(messages);
  velta::db::OpenDatabase(argv[1], velta::db::testing::PROGRAM_VERSION, 2, 0);
  const velta::TNewSite site{3, "Hill", 14, "France", "X00", 0, false};
  if (!velta::db::CreateSiteWithDummyPopGrid(site, 1, 1)) return 2;

  // Looked at whenever the import lets events through, as its window's Cancel would be.
  QTimer announce;
  QObject::connect(&announce, &QTimer::timeout, [&announce] {
    static const QRegularExpression stored(QStringLiteral("^Storing .*: [1-9][0-9]* of "));
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QProgressDialog*>(window);
          dialog != nullptr && stored.match(dialog->labelText()).hasMatch()) {
        std::puts("storing");
        std::fflush(stdout);
        announce.stop();
      }
  });
  announce.start(0);
  QStringList paths;
  for (int a = 2; a < argc; ++a) paths << QString::fromLocal8Bit(argv[a]);
  velta::ImportGridFiles({"Hill", 3, 2, 1}, paths, "UK");
  std::puts("imported");
  return 3;
}
