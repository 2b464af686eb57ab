// The main window: menus and actions wired to the commands, the two states, start and closing.
#include "main_menu_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <memory>

#include "about_form.h"
#include "action_boundary.h"
#include "calc_manager_form.h"
#include "data_list_form.h"
#include "data_window_form.h"
#include "delete_site_form.h"
#include "file_dialogs.h"
#include "help_file.h"
#include "help_pages.h"
#include "help_window.h"
#include "installation_paths.h"
#include "main_menu_state.h"
#include "new_grids_form.h"
#include "new_met_form.h"
#include "new_site_form.h"
#include "nwp_form.h"
#include "program_state.h"
#include "project_dialogs.h"
#include "termination_signals.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/database_connection.h"
#include "velta_db/database_info.h"

namespace velta {

// Terrad, Agrimo, Aerol and Pelago take the free letters R, G, X and Z.
const StartAction START_ACTIONS[20] = {
    {"actVirevStart", "Ctrl+Alt+P", "Virev model"},
    {"actTerradStart", "Ctrl+Alt+R", "Terrad model"},
    {"actAgrimoStart", "Ctrl+Alt+G", "Agrimo model"},
    {"actAerolStart", "Ctrl+Alt+X", "Aerol model"},
    {"actPelagoStart", "Ctrl+Alt+Z", "Pelago model"},
    {"actRivScreenStart", "Ctrl+Alt+S", "Screening model"},
    {"actRivDynStart", "Ctrl+Alt+Y", "Dynamic model"},
    {"actAtmosIndStart", "Ctrl+Alt+I", "Atmospheric individual dose"},
    {"actAtmosColStart", "Ctrl+Alt+C", "Atmospheric collective dose"},
    {"actMarIndStart", "Ctrl+Alt+M", "Marine individual dose"},
    {"actMarColStart", "Ctrl+Alt+O", "Marine collective dose"},
    {"actRivAssStart", "Ctrl+Alt+V", "River individual dose"},
    {"actVariableTerradStart", "Ctrl+Alt+E", "Variable Terrad model"},
    {"actVariableAgrimoStart", "Ctrl+Alt+H", "Variable Agrimo model"},
    {"actVariableAerolStart", "Ctrl+Alt+T", "Variable Aerol model"},
    {"actVariableAtmosIndiStart", "Ctrl+Alt+A", "Variable atmospheric individual dose"},
    {"actVariableAtmosCollStart", "Ctrl+Alt+B", "Variable atmospheric collective dose"},
    {"actVariableMarIndiStart", "Ctrl+Alt+N", "Variable Marine Individual Dose"},
    {"actVariableMarColStart", "Ctrl+Alt+L", "Variable Marine Collective Dose"},
    {"actVariablePelagoStart", "Ctrl+Alt+W", "Variable Pelago model"},
};

namespace {

// The menu strip's height is held between these [px].
constexpr int MIN_HEIGHT = 49;
constexpr int MAX_HEIGHT = 59;

}  // namespace

TfrmMainMenu::TfrmMainMenu(MainMenuOptions options, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      options_(std::move(options)),
      connector_(options_.opener, ui::userMessages(), ui::fileDialogs()),
      keySequence_(options_.debugKeySequence) {
  setObjectName("frmMainMenu");
  setFocusPolicy(Qt::StrongFocus);

  // A strip across the whole first screen, at its top.
  const auto screens = QGuiApplication::screens();
  const QRect monitor = screens.isEmpty() ? QRect(0, 0, 1024, 768) : screens.front()->geometry();
  setMinimumHeight(MIN_HEIGHT);
  setMaximumHeight(MAX_HEIGHT);
  setGeometry(0, monitor.top(), monitor.width(), MIN_HEIGHT);

  DebugModelFiles = false;
  DebugResultFiles = false;
  DebugShowXMLLoad = false;

  buildMenus();
  buildActions();
  qApp->installEventFilter(this);  // F1 in modal dialogs

  // Connected at start, the item keeps its caption "D&isconnect".
  if (connectDatabase() == ConnectOutcome::NotConnected) setConnectItem(false);
  if (endRequested_) return;  // no further window is shown: the program ends

  frmCalcManager = new TfrmCalcManager(this);
  frmDataList = new TfrmDataList(this, frmCalcManager);
  ShowNoProject();
}

TfrmMainMenu::~TfrmMainMenu() {
  if (!closed_) velta::db::CloseDatabase();
}

QAction* TfrmMainMenu::newAction(const char* name, const QString& caption) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  return action;
}

void TfrmMainMenu::buildMenus() {
  QMenu* project = menuBar()->addMenu(QStringLiteral("&Project"));
  project->setObjectName("mnuProject");
  QAction* item = newAction("mniNew", QStringLiteral("&New"));
  connect(item, &QAction::triggered, this, [this] { runCommand([this] { mniNewExecute(); }); });
  project->addAction(item);
  item = newAction("mniOpen", QStringLiteral("&Open/Delete"));
  item->setIconText(QStringLiteral("&Open"));  // the action's own caption
  connect(item, &QAction::triggered, this, [this] { runCommand([this] { mniOpenExecute(); }); });
  project->addAction(item);
  item = newAction("mniDetails", QStringLiteral("&Details"));
  connect(item, &QAction::triggered, this, [this] { runCommand([this] { mniDetailsExecute(); }); });
  project->addAction(item);
  item = newAction("mniClose", QStringLiteral("&Close"));
  connect(item, &QAction::triggered, this, [this] { runCommand([this] { mniCloseExecute(); }); });
  project->addAction(item);
  project->addSeparator();
  item = newAction("mniConnect", QStringLiteral("D&isconnect"));
  connect(item, &QAction::triggered, this, [this] { runCommand([this] { mniConnectExecute(); }); });
  project->addAction(item);
  project->addSeparator();
  item = newAction("mniExit", QStringLiteral("E&xit"));
  connect(item, &QAction::triggered, this, [this] { runCommand([this] { mniExitExecute(); }); });
  project->addAction(item);

  QMenu* newData = menuBar()->addMenu(QStringLiteral("&New data"));
  newData->setObjectName("mnuNewData");
  const auto addDialogItem = [this, newData](const char* name, const QString& caption, auto makeDialog) {
    QAction* dialogItem = newAction(name, caption);
    connect(dialogItem, &QAction::triggered, this, [this, makeDialog] {
      runCommand([this, makeDialog] {
        auto dialog = makeDialog(this);  // freed when the command returns, also when it raises
        runModal(*dialog);
      });
    });
    newData->addAction(dialogItem);
  };
  addDialogItem("mniNewSite", QStringLiteral("New &site"),
                [](QWidget* p) { return std::make_unique<TfrmNewSite>(p); });
  addDialogItem("mniNewGrid", QStringLiteral("New &grid data"),
                [](QWidget* p) { return std::make_unique<TfrmNewGrids>(p); });
  addDialogItem("mniNewMet", QStringLiteral("New &met data"),
                [](QWidget* p) { return std::make_unique<TfrmNewMet>(p); });
  addDialogItem("mniNewNWP", QStringLiteral("New met from &NWP"),
                [](QWidget* p) { return std::make_unique<TfrmNWP>(p); });
  addDialogItem("mniDeleteNewSite", QStringLiteral("&Delete new site"),
                [](QWidget* p) { return std::make_unique<TfrmDeleteNewSite>(p); });

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName("mnuHelp");
  item = newAction("mniVeltaHelp", QStringLiteral("&VELTA Help"));
  item->setShortcut(QKeySequence(Qt::Key_F1));
  item->setShortcutContext(Qt::ApplicationShortcut);
  connect(item, &QAction::triggered, this, [this] { runCommand([this] { mniHelpExecute(); }); });
  help->addAction(item);
  item = newAction("mniVELTA", QStringLiteral("&About VELTA"));
  item->setIconText(QStringLiteral("&VELTA"));  // the action's own caption
  connect(item, &QAction::triggered, this, [this] { runCommand([this] { mniVELTAExecute(); }); });
  help->addAction(item);
}

void TfrmMainMenu::buildActions() {
  // Shortcuts of the action list work while any window of the program is active.
  QAction* toTree = newAction("actNavToTree", QStringLiteral("Navigation tree"));
  toTree->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
  toTree->setShortcutContext(Qt::ApplicationShortcut);
  connect(toTree, &QAction::triggered, this, [this] {
    if (frmDataList != nullptr && frmDataList->isVisible()) frmDataList->focusTree();
  });
  addAction(toTree);
  QAction* toData = newAction("actNavtoData", QStringLiteral("Data window"));
  toData->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
  toData->setShortcutContext(Qt::ApplicationShortcut);
  connect(toData, &QAction::triggered, this, [this] {
    if (frmDataList != nullptr && frmDataList->isVisible()) frmDataList->DataWindow()->focusGrid();
  });
  addAction(toData);

  for (const auto& start : START_ACTIONS) {
    QAction* action = newAction(start.name, QString::fromLatin1(start.nodeText));
    action->setProperty("category", QStringLiteral("ModuleStart"));
    action->setShortcut(QKeySequence(QString::fromLatin1(start.shortcut)));
    action->setShortcutContext(Qt::ApplicationShortcut);
    const QString nodeText = QString::fromLatin1(start.nodeText);
    connect(action, &QAction::triggered, this, [this, nodeText] {
      runCommand([this, nodeText] {
        if (frmDataList != nullptr) frmDataList->StartTreeNode(nodeText);
      });
    });
    addAction(action);
  }
}

ConnectOutcome TfrmMainMenu::connectDatabase() {
  const QString startFolder = QString::fromStdString(databaseFolder().string()) + QStringLiteral("/");
  const auto outcome = connector_.ConnectDatabase(options_.commandLineFile, startFolder, this);
  if (outcome == ConnectOutcome::EndProgram) requestEnd();
  return outcome;
}

void TfrmMainMenu::setConnectItem(bool connected) {
  connectTag_ = connected ? 1 : 0;
  auto* item = findChild<QAction*>("mniConnect");
  item->setText(connected ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
}

void TfrmMainMenu::requestEnd() {
  endRequested_ = true;
  // At start the main routine sees the request; later the window closes, which ends the program.
  if (frmDataList != nullptr) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

int TfrmMainMenu::runModal(QDialog& dialog) {
  return dialog.exec();
}

void TfrmMainMenu::runCommand(const std::function<void()>& command) {
  // An error of a command is shown, what it left half-stored is rolled back, and the program goes on.
  guarded(command);
}

void TfrmMainMenu::applyProjectView(bool projectOpen) {
  const auto view = mainMenuView(projectOpen, CurrentProjectName);
  projectOpen_ = projectOpen;
  setWindowTitle(view.caption);
  findChild<QAction*>("mniClose")->setEnabled(view.projectCommandsEnabled);
  findChild<QAction*>("mniDetails")->setEnabled(view.projectCommandsEnabled);
  for (const auto& start : START_ACTIONS)
    findChild<QAction*>(start.name)->setEnabled(view.startActionsEnabled);
  frmCalcManager->DeleteAll();
}

void TfrmMainMenu::ShowProjectOpen() {
  applyProjectView(true);
  frmDataList->showNormal();
  frmDataList->show();
  frmDataList->DataWindow()->showNormal();
  frmDataList->DataWindow()->show();
  frmCalcManager->show();
  frmDataList->DataWindow()->RefreshGrid();
}

void TfrmMainMenu::ShowNoProject() {
  applyProjectView(false);
  frmDataList->DataWindow()->hide();
  frmDataList->hide();
  frmCalcManager->hide();
}

void TfrmMainMenu::mniNewExecute() {
  // A project that is not created leaves the open project as it was.
  const auto previousID = CurrentProjectID;
  const auto previousName = CurrentProjectName;
  TfrmOpenProject dialog(this);
  dialog.askNewProject = [this](QWidget* owner, const NewProjectInput& typed) {
    return askNewProjectIn(owner, typed, [this](QDialog& prompt) { return runModal(prompt); });
  };
  dialog.btnNewProjClick();
  if (dialog.result() == QDialog::Accepted) {
    ShowProjectOpen();
  } else {
    CurrentProjectID = previousID;
    CurrentProjectName = previousName;
  }
}

void TfrmMainMenu::mniOpenExecute() {
  TfrmOpenProject dialog(this);
  if (runModal(dialog) == QDialog::Accepted) ShowProjectOpen();
}

void TfrmMainMenu::mniDetailsExecute() {
  TProjects projects;
  velta::db::GetProjects(projects);
  const auto project = std::find_if(projects.begin(), projects.end(), [](const TProject& candidate) {
    return candidate.ID == CurrentProjectID;
  });
  if (project == projects.end()) return;
  TfrmProject dialog(this);
  dialog.LoadProjDetails(*project);
  if (runModal(dialog) == QDialog::Accepted) {
    setWindowTitle(QStringLiteral("VELTA: ") + QString::fromStdString(CurrentProjectName));
  }
}

void TfrmMainMenu::mniCloseExecute() {
  CurrentProjectID = NO_PROJECT;
  ShowNoProject();
}

void TfrmMainMenu::mniConnectExecute() {
  if (connectTag_ == 1) {
    mniCloseExecute();
    velta::db::CloseDatabase();
    setConnectItem(false);
    return;
  }
  const auto outcome = connectDatabase();
  if (outcome == ConnectOutcome::EndProgram) return;
  // Without an open database the item offers Connect, so that its caption tells the truth.
  setConnectItem(outcome == ConnectOutcome::Connected);
  // Another database may hold other end points and methods.
  frmDataList->RebuildTree();
  ShowNoProject();
  mniOpenExecute();
}

void TfrmMainMenu::mniExitExecute() {
  close();
}

void TfrmMainMenu::mniVELTAExecute() {
  std::optional<DatabaseVersionInfo> database;
  DatabaseVersionInfo info;
  if (velta::db::GetVersionInfo(info.version, info.description, info.status)) database = info;
  TfrmVeltaAbout about(database, this);
  frmAboutBox = &about;
  runModal(about);
  frmAboutBox = nullptr;
}

void TfrmMainMenu::mniHelpExecute() {
  showHelpFor(QApplication::activeWindow());
}

void TfrmMainMenu::showHelpFor(const QObject* window) {
  const auto bin = programBinFolder();
  const auto helpFile = findHelpFile(bin);
  if (!helpFile) {
    ui::userMessages().showError(missingHelpText(bin));
    return;
  }
  const QString path = QString::fromStdString(helpFile->string());
  // An HTML page is shown in the program's own window; other formats need the desktop's handler.
  const auto extension = helpFile->extension();
  if (extension == ".html" || extension == ".htm") {
    std::filesystem::path page = *helpFile;
    const QString topic = helpPageOf(window);
    std::error_code error;
    if (!topic.isEmpty() && std::filesystem::is_regular_file(bin / topic.toStdString(), error))
      page = bin / topic.toStdString();
    QWidget* modal = QApplication::activeModalWidget();
    THelpWindow* help = nullptr;
    if (modal != nullptr && modal != this) {
      help = new THelpWindow(modal);  // freed with the dialog, or when closed
      help->setAttribute(Qt::WA_DeleteOnClose);
    } else {
      if (frmHelp == nullptr) frmHelp = new THelpWindow(this);
      help = frmHelp;
    }
    if (help->ShowPage(page)) {
      help->showNormal();
      help->raise();
      help->activateWindow();
      return;
    }
  } else {
    bool opened = false;
    // The desktop's viewer is started from this thread and must not inherit its blocked signals.
    ui::TerminationSignals::withSignalsUnblocked(
        [&] { opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    if (opened) return;
  }
  ui::userMessages().showError(QStringLiteral("The help file ") + path +
                               QStringLiteral(" could not be opened."));
}

void TfrmMainMenu::HelpHelp() {
  mniHelpExecute();
}

void TfrmMainMenu::AppMinimize() {
  frmDataList->hide();
  frmDataList->DataWindow()->hide();
  frmCalcManager->hide();
}

void TfrmMainMenu::AppRestore() {
  showNormal();
  // The side windows belong to an open project; without one they stay hidden.
  if (!projectOpen_) return;
  frmCalcManager->showNormal();
  frmDataList->showNormal();
  frmDataList->DataWindow()->showNormal();
  frmDataList->DataWindow()->RefreshGrid();
}

void TfrmMainMenu::Keypress(QChar key) {
  switch (keySequence_.keyPress(key)) {
    case DebugKeySequence::Outcome::Matched:
      DebugModelFiles = true;
      DebugResultFiles = true;
      DebugShowXMLLoad = true;
      ui::userMessages().showMessage(QStringLiteral("Extra debug files produced."));
      break;
    case DebugKeySequence::Outcome::Overflow:
      ui::userMessages().beep();
      break;
    case DebugKeySequence::Outcome::Collecting:
      break;
  }
}

bool TfrmMainMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != this) {
      runCommand([this, modal] { showHelpFor(modal); });
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMainMenu::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.isEmpty()) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  for (const QChar key : text) Keypress(key);
}

void TfrmMainMenu::closeEvent(QCloseEvent* event) {
  if (!closed_ && frmCalcManager != nullptr) {
    closed_ = true;
    velta::db::CloseDatabase();
    frmCalcManager->DeleteAll();
    frmCalcManager->hide();
    frmDataList->DataWindow()->hide();
    frmDataList->hide();
  }
  event->accept();
  QCoreApplication::quit();
}

void TfrmMainMenu::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if (isMinimized()) {
      AppMinimize();
    } else if (change->oldState() & Qt::WindowMinimized) {
      AppRestore();
    }
  }
  QMainWindow::changeEvent(event);
}

}  // namespace velta
