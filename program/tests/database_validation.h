// The engine's full validation of a database file after a program has ended on it: its exit code and
// what it reports (nothing for a sound file).
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <utility>

#include "hang_guard.h"

inline std::pair<int, QString> validate(const QString& file) {
  QProcess gfix;
  gfix.setProcessChannelMode(QProcess::MergedChannels);
  auto environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
  gfix.setProcessEnvironment(environment);
  gfix.start(QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), file});
  if (!gfix.waitForFinished(velta::testing::HANG_GUARD_MS))
    return {-1, QStringLiteral("gfix did not finish")};
  return {gfix.exitCode(), QString::fromLocal8Bit(gfix.readAll()).trimmed()};
}
