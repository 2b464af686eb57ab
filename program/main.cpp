// VELTAProj: the splash while the database opens, the main window, the project dialog, the message loop.
#include <QApplication>
#include <QPointer>
#include <optional>

#include "action_boundary.h"
#include "installation_paths.h"
#include "installation_settings.h"
#include "installed_recipes.h"
#include "main_menu_form.h"
#include "splash_form.h"
#include "termination_request.h"
#include "termination_signals.h"
#include "velta_db/database_connection.h"
#include "viewer_maker.h"
#include "xml_input_command.h"

int main(int argc, char* argv[]) {
  // Before any thread starts: a request to end reaches the event loop, never a thread of the database engine.
  velta::ui::TerminationSignals::blockInEveryThread();
  // Every event runs inside the one boundary of user actions: no exception ends the program.
  velta::TVeltaApplication application(argc, argv);
  // The installation is found from the executable's own folder, never from the current folder.
  velta::setProgramBinFolder(QCoreApplication::applicationDirPath().toStdString());
  velta::registerInstalledRecipes(velta::recipeFactory());
  velta::viewers::installViewers();
  velta::installXmlInputLoader();

  QPointer<velta::TDBsplash> splash = new velta::TDBsplash;
  splash->showNow();

  QApplication::setApplicationName(QStringLiteral("VELTA"));
  QApplication::setApplicationDisplayName(QStringLiteral("VELTA"));

  const auto settings = velta::installationSettings(velta::programBinFolder());
  velta::MainMenuOptions options;
  if (argc > 1) options.commandLineFile = QString::fromLocal8Bit(argv[1]);
  options.debugKeySequence = QString::fromStdString(settings.debugKeySequence);
  options.opener = &velta::db::OpenDatabase;

  // A request to end (SIGTERM from the session or a kill, SIGINT) is answered in whichever event loop runs,
  // the start-up's dialogs included.
  const velta::ui::TerminationSignals termination([](int) { velta::EndOnTerminationRequest(); });

  velta::TfrmMainMenu mainMenu(std::move(options));
  if (mainMenu.endRequested()) {
    if (splash) splash->close();
    return 0;
  }
  mainMenu.show();
  if (splash) splash->close();
  mainMenu.mniOpenExecute();
  if (mainMenu.endRequested()) return 0;
  return application.exec();
}
