// The earlier databases and the kills of a traced upgrade.
#include "kill_plan.h"

#include <QFile>

#include "database_fixture.h"

namespace velta::db::testing {

void makeEarlier(const std::filesystem::path& file, Earlier earlier) {
  if (earlier == Earlier::TwoZero) {
    makeEarlierVersion(file);
    addRepeatedNames(file);
    return;
  }
  makeSchemaTwoOneZero(file);
  runStatements(file,
                {std::string("alter database add difference file '") + ADMINISTRATORS_DIFFERENCE_FILE + "'"});
  // Each added name differs from an earlier one only by letter case or a leading space, which is
  // why the KEPT_ROWS checks compare with upper and trim.
  runStatements(file, {"insert into projects (project_id, name) values (3, 'Old project')",
                       "insert into projects (project_id, name) values (4, 'OLD PROJECT')",
                       "insert into amt (amt_id, name, amt_type_id, complete) values (6, 'Old run', 2, 1)",
                       "insert into amt (amt_id, name, amt_type_id, complete) values (7, 'OLD RUN', 2, 1)",
                       "insert into amt_projects (amt_id, project_id) values (6, 3)",
                       "insert into amt_projects (amt_id, project_id) values (7, 3)",
                       "insert into sites (site_id, name, code, country_id, is_coastal, user_supplied)"
                       " values (40, 'Old site', 'X04', 36, 0, 1)",
                       "insert into sites (site_id, name, code, country_id, is_coastal, user_supplied)"
                       " values (41, ' old site', 'X05', 36, 0, 1)"});
}

// Project ids from 900000 up are left out of the first count, so a plain client's
// PLAIN_CLIENTS_PROJECT (900001) does not change it.
const std::vector<std::string> KEPT_ROWS = {
    "select count(*) from projects where project_id < 900000",
    "select count(*) from sites",
    "select count(*) from amt",
    "select count(*) from amt_projects",
    "select count(*) from projects where project_id in (3, 4) and upper(name) = 'OLD PROJECT'",
    "select count(*) from amt where amt_id in (6, 7) and upper(name) = 'OLD RUN'",
    "select count(*) from sites where site_id in (40, 41) and upper(trim(name)) = 'OLD SITE'",
};

// For example, call 12 with a delay of 500 gives "call 12, 500 us into it"; with delay -1 it gives
// "call 12".
std::string Kill::name() const {
  return "call " + std::to_string(call) + (delayUs < 0 ? "" : ", " + std::to_string(delayUs) + " us into it");
}

// A trace that cannot be opened gives no calls. Lines with fewer than two fields, such as the
// empty one after the last newline, are skipped.
std::vector<Call> tracedCalls(const std::filesystem::path& trace) {
  std::vector<Call> calls;
  QFile file(QString::fromStdString(trace.string()));
  if (!file.open(QIODevice::ReadOnly)) return calls;
  int statements = 0;
  bool selectsOnly = true;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const auto fields = line.trimmed().split(' ');
    if (fields.size() < 2) continue;
    Call call;
    call.number = fields[0].toLong();
    call.kind = fields[1].toStdString();
    if (fields.last().startsWith('@')) call.growth = fields.last().mid(1).toLongLong();
    // "3 attach shutdown @120" gives the word "shutdown". "3 attach @120" has the growth as its
    // third field and gets no word.
    if (call.kind == "attach" && !fields.value(2).startsWith('@')) call.word = fields.value(2).toStdString();
    if (call.kind == "execute") {
      // An execution traced without a word takes its growth field as the word, so it never counts
      // as a select.
      call.word = fields.value(2).toStdString();
      ++statements;
      selectsOnly = selectsOnly && call.word == "select";
    }
    if (call.kind == "commit") {
      call.statements = statements;
      call.lookup = statements == 1 && selectsOnly;
    }
    // Statements and selectsOnly are reset by every call that is not an execution. A commit
    // therefore counts only the executions directly before it. For example, "5 execute select"
    // then "6 commit" is a lookup with one statement.
    if (call.kind != "execute") {
      statements = 0;
      selectsOnly = true;
    }
    calls.push_back(call);
  }
  return calls;
}

std::vector<Kill> killsOf(const std::vector<Call>& calls, Moments moments,
                          const std::vector<long>& delaysUs) {
  std::vector<Kill> kills;
  bool upgrading = false;
  for (const auto& call : calls) {
    // Once the first detach is seen, upgrading stays true. The detach itself can be killed.
    upgrading = upgrading || call.kind == "detach";
    if (!upgrading) continue;
    if (moments == Moments::AfterEachCall) {
      kills.push_back({call.number, -1});
    } else if (call.kind == "commit" && !call.lookup) {
      // Each commit that is not a lookup gets one kill for each delay, in the order the delays are
      // given.
      for (const long delay : delaysUs) kills.push_back({call.number, delay});
    }
  }
  return kills;
}

Left leftBy(const std::vector<Call>& calls, const Kill& kill) {
  // Only a kill as the call returns can be placed against the attaches and commits.
  if (kill.delayUs >= 0) return Left::Either;
  // The calls that leave the shutdown untold as they return: from the attach that shuts the database
  // down to the commit after it (exclusive), and from the last commit before the attach that brings it
  // online to that attach (exclusive).
  long untoldFrom = -1, untoldTo = -1, lastCommit = -1;
  for (const auto& call : calls) {
    // A later shutdown attach replaces untoldFrom. untoldTo is set only at the first commit after
    // a shutdown.
    if (call.kind == "attach" && call.word == "shutdown") untoldFrom = call.number;
    if (call.kind == "commit" && untoldFrom >= 0 && untoldTo < 0) untoldTo = call.number;
    if (call.kind == "attach" && call.word == "online") {
      // lastCommit is inclusive. Killed as that commit returns, the word is already gone while the
      // database is still shut down.
      if (kill.call >= lastCommit && kill.call < call.number) return Left::AnUntoldShutdown;
    }
    if (call.kind == "commit") lastCommit = call.number;
  }
  // If the trace has no shutdown attach, both bounds stay -1 and nothing falls between them. For
  // example, with a shutdown attach at 20 and a commit at 24, kills at calls 20 to 23 are untold.
  return kill.call >= untoldFrom && kill.call < untoldTo ? Left::AnUntoldShutdown : Left::ForTheNextOpen;
}

std::vector<long long> roomsInsideEachCommit(const std::vector<Call>& calls) {
  std::vector<long long> rooms;
  bool upgrading = false;
  for (std::size_t c = 0; c + 1 < calls.size(); ++c) {
    upgrading = upgrading || calls[c].kind == "detach";
    // Growth is traced as each call begins. The next call's growth minus this one's is what the
    // commit wrote. For example, 1000 then 1600 gives a room of 1300.
    const long long wrote = calls[c + 1].growth - calls[c].growth;
    if (upgrading && calls[c].kind == "commit" && wrote > 0) rooms.push_back(calls[c].growth + wrote / 2);
  }
  return rooms;
}

bool shutDownUntold(const std::string& database, const QProcessEnvironment& environment) {
  const auto [code, printed] = engineTool(
      QStringLiteral("isql-fb"),
      {QStringLiteral("-q"), QStringLiteral("-nodbtriggers"), QStringLiteral("-user"),
       QStringLiteral("SYSDBA"), QString::fromStdString(database)},
      "select 'untold: ' || iif(mon$shutdown_mode = 2 and not exists (select 1 from rdb$triggers where "
      "rdb$trigger_name = 'UPGRADE_UNDER_WAY' and rdb$description is not null), 'yes', 'no') from "
      "mon$database;\n",
      environment);
  // A failing tool, or output without the marker, counts as not untold.
  return code == 0 && printed.find("untold: yes") != std::string::npos;
}

namespace {

QProcessEnvironment withKillSwitch() {
  // Setting LD_PRELOAD replaces any preload the test itself was given.
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VELTA_KILL_SWITCH));
  return environment;
}

}  // namespace

QProcessEnvironment tracing(const std::filesystem::path& trace) {
  auto environment = withKillSwitch();
  environment.insert(QStringLiteral("VELTA_KILL_TRACE"), QString::fromStdString(trace.string()));
  return environment;
}

QProcessEnvironment killing(const Kill& kill) {
  auto environment = withKillSwitch();
  environment.insert(QStringLiteral("VELTA_KILL_AT"), QString::number(kill.call));
  // Without the delay variable the kill switch reads -1 and kills as the call returns.
  if (kill.delayUs >= 0)
    environment.insert(QStringLiteral("VELTA_KILL_DELAY_US"), QString::number(kill.delayUs));
  return environment;
}

QProcessEnvironment onAFullDisk(QProcessEnvironment environment, const std::filesystem::path& folder,
                                long long room) {
  // As the program sees its files: every link in the path followed.
  environment.insert(QStringLiteral("VELTA_DISK_FOLDER"),
                     QString::fromStdString(std::filesystem::weakly_canonical(folder).string()));
  // The room is counted against growth beyond the folder's size when the program began, not
  // against its full size.
  environment.insert(QStringLiteral("VELTA_DISK_ROOM"), QString::number(room));
  return environment;
}

QProcess* startOpener(const QStringList& arguments, const QProcessEnvironment& environment) {
  auto* opener = new QProcess;
  opener->setProcessEnvironment(environment);
  opener->setProcessChannelMode(QProcess::MergedChannels);
  // The shell gets VELTA_OPENER as $0 and the arguments as $@, and exits with the program's code.
  // A SIGKILL therefore shows up as KILLED (137). Merged channels let readAll return stdout and
  // stderr together.
  opener->start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"), QStringLiteral("\"$0\" \"$@\"; exit $?"),
                            QStringLiteral(VELTA_OPENER)} +
                    arguments);
  return opener;
}

}  // namespace velta::db::testing
