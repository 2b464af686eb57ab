// The private test server, its database copy and the user processes.
#include "test_server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <filesystem>
#include <stdexcept>

#include "installation_settings.h"
#include "temp_database.h"

namespace velta::db::testing {
namespace {

const QString SERVER_SCRIPT = QStringLiteral(VELTA_TEST_SERVER_SCRIPT);
const QString SAVER = QStringLiteral(VELTA_SHARED_SAVER);

QString scriptOutput(QProcess& process) {
  return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

}  // namespace

// On any failure the constructor records failure_ and returns with port_ still 0, so running()
// says false and ServerSuite's SetUp stops each test with that text.
TestServer::TestServer() {
  if (!folder_.isValid()) {
    failure_ = "no temporary folder";
    return;
  }
  // The password the program itself logs in with: its installation setting beside the saver.
  password_ = installationSettings(std::filesystem::path(SAVER.toStdString()).parent_path()).databasePassword;
  // The database sits in a data folder inside the temporary folder, so addDatabase can put its
  // copies beside it and all of them go with the folder.
  const auto data = std::filesystem::path(folder_.path().toStdString()) / "data";
  std::filesystem::create_directories(data);
  file_ = (data / "VELTA.fdb").string();
  std::filesystem::copy_file(velta::testing::stagedInstallation() / "database" / "VELTA.fdb", file_);

  QProcess script;
  script.setProcessChannelMode(QProcess::SeparateChannels);
  // The script gets the server's folder and this process's id as the owner; the same folder is
  // passed again to stop it.
  script.start(QStringLiteral("bash"),
               {SERVER_SCRIPT, QStringLiteral("start"), folder_.filePath(QStringLiteral("server")),
                QString::number(QCoreApplication::applicationPid())});
  // The password goes to the script on its standard input, and closing the write channel ends that
  // input.
  script.write(QByteArray::fromStdString(password_ + "\n"));
  script.closeWriteChannel();
  // A start that hangs past the guard fails just as a non-zero exit does, with the script's
  // standard error in the message.
  if (!script.waitForFinished(velta::testing::HANG_GUARD_MS) || script.exitCode() != 0) {
    failure_ = "the test server did not start: " +
               QString::fromLocal8Bit(script.readAllStandardError()).toStdString();
    return;
  }
  // The script prints only the port; toInt gives 0 for anything else, which the next line turns
  // into a failure.
  port_ = scriptOutput(script).toInt();
  if (port_ <= 0) failure_ = "the test server gave no port";
}

// Stop runs even when the start failed, and its result is not checked.
TestServer::~TestServer() {
  QProcess script;
  script.start(QStringLiteral("bash"),
               {SERVER_SCRIPT, QStringLiteral("stop"), folder_.filePath(QStringLiteral("server"))});
  script.waitForFinished(velta::testing::HANG_GUARD_MS);
}

std::filesystem::path TestServer::addDatabase(const std::string& fileName) const {
  // copy_file throws when the file already exists, so each name can be added once and never as
  // "VELTA.fdb".
  const auto file = std::filesystem::path(file_).parent_path() / fileName;
  std::filesystem::copy_file(velta::testing::stagedInstallation() / "database" / "VELTA.fdb", file);
  return file;
}

std::string TestServer::databaseName(const std::filesystem::path& file) const {
  return "127.0.0.1/" + std::to_string(port_) + ":" + (file.empty() ? file_ : file.string());
}

QSqlDatabase TestServer::connect(const QString& connectionName, const std::filesystem::path& file) const {
  QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
  database.setDatabaseName(QString::fromStdString(databaseName(file)));
  database.setUserName(QStringLiteral("sysdba"));
  database.setPassword(QString::fromStdString(password_));
  // A failed open throws with the driver's text instead of returning a closed connection.
  if (!database.open()) throw std::runtime_error(database.lastError().text().toStdString());
  return database;
}

long long TestServer::count(const std::string& select, const std::filesystem::path& file) const {
  const QString name = QStringLiteral("test server count");
  long long value = -1;
  {
    QSqlDatabase database = connect(name, file);
    QSqlQuery query(database);
    // A select that gives no row throws just as a failed one does.
    if (!query.exec(QString::fromStdString(select)) || !query.next())
      throw std::runtime_error(select + ": " + query.lastError().text().toStdString());
    value = query.value(0).toLongLong();
  }
  QSqlDatabase::removeDatabase(name);
  return value;
}

QProcess* TestServer::startSaver(const QStringList& arguments, const SaverStart& start) const {
  // The process has no parent: the caller owns it and deletes it after finish.
  auto* saver = new QProcess();
  saver->setProcessChannelMode(QProcess::MergedChannels);
  auto environment = QProcessEnvironment::systemEnvironment();
  // An atMs of 0 leaves the variable unset, so the user process starts its work at once.
  if (start.atMs > 0) environment.insert(QStringLiteral("VELTA_SAVER_START_AT"), QString::number(start.atMs));
  if (start.waits == OpenWaits::Unbounded)
    environment.insert(QStringLiteral("VELTA_SAVER_WAITS"), QStringLiteral("unbounded"));
  saver->setProcessEnvironment(environment);
  // The start time is kept on the process itself so that the static finish can measure the run.
  saver->setProperty("started", QVariant::fromValue(QDateTime::currentMSecsSinceEpoch()));
  // The database name always comes first, before the caller's arguments.
  saver->start(SAVER, QStringList{QString::fromStdString(databaseName(start.database))} + arguments);
  return saver;
}

SaverOutcome TestServer::finish(QProcess& saver, int hangMs) {
  SaverOutcome outcome;
  // A saver whose end an earlier wait saw is no longer running, and waiting for it again says false.
  const bool finished = saver.state() == QProcess::NotRunning ? saver.error() != QProcess::FailedToStart
                                                              : saver.waitForFinished(hangMs);
  // A hung process is killed, with a short wait for it to go.
  if (!finished) saver.kill(), saver.waitForFinished(5000);
  // The time counts from startSaver, so a start delayed by atMs is part of it.
  outcome.seconds =
      static_cast<double>(QDateTime::currentMSecsSinceEpoch() - saver.property("started").toLongLong()) /
      1000.0;
  // A killed or crashed process gives -1, as a hung one does.
  outcome.exitCode = finished && saver.exitStatus() == QProcess::NormalExit ? saver.exitCode() : -1;
  // The channels are merged, so these lines hold standard error as well.
  outcome.lines = QString::fromLocal8Bit(saver.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  return outcome;
}

QProcessEnvironment TestServer::loginEnvironment() const {
  auto environment = QProcessEnvironment::systemEnvironment();
  // The password travels in the environment, not on a command line other users can read.
  environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
  environment.insert(QStringLiteral("ISC_PASSWORD"), QString::fromStdString(password_));
  return environment;
}

std::pair<int, std::string> TestServer::gfix(const QStringList& arguments,
                                             const std::filesystem::path& file) const {
  QProcess gfix;
  gfix.setProcessChannelMode(QProcess::MergedChannels);
  gfix.setProcessEnvironment(loginEnvironment());
  gfix.start(QStringLiteral("gfix"), arguments + QStringList{QString::fromStdString(databaseName(file))});
  // A gfix that does not end within the guard gives -1 and no output of its own.
  if (!gfix.waitForFinished(velta::testing::HANG_GUARD_MS)) return {-1, "gfix did not finish"};
  return {gfix.exitCode(), QString::fromLocal8Bit(gfix.readAll()).trimmed().toStdString()};
}

std::pair<int, std::string> TestServer::validate() const {
  return gfix({QStringLiteral("-v"), QStringLiteral("-full")});
}

bool TestServer::setForcedWrites(bool on) const {
  return gfix({QStringLiteral("-write"), on ? QStringLiteral("sync") : QStringLiteral("async")}).first == 0;
}

bool TestServer::shutDownAlone(const std::filesystem::path& file) const {
  // -force 0 shuts down at once, without waiting for attachments to leave.
  return gfix({QStringLiteral("-shut"), QStringLiteral("single"), QStringLiteral("-force"),
               QStringLiteral("0")},
              file)
             .first == 0;
}

bool TestServer::bringOnline(const std::filesystem::path& file) const {
  return gfix({QStringLiteral("-online")}, file).first == 0;
}

}  // namespace velta::db::testing
