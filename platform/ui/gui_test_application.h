// For GUI tests: the one application object that widgets need, created on first use and kept for
// the whole test program (tests run offscreen through QT_QPA_PLATFORM).
#pragma once

#include <QApplication>
#include <filesystem>
#include <system_error>

namespace velta::ui {

// Without XDG_RUNTIME_DIR Qt makes "runtime-<user>" in the temporary folder and leaves it there; a test
// program run from the build (VELTA_BUILD_DIR) keeps its runtime files in the build's "test-runtime".
inline void keepRuntimeFilesInTheBuild() {
  const QByteArray build = qgetenv("VELTA_BUILD_DIR");
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || build.isEmpty()) return;
  const auto folder = std::filesystem::path(build.toStdString()) / "test-runtime";
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, failed);  // Qt wants 0700
  if (!failed) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder.string()));
}

inline QApplication& guiTestApplication() {
  // Offscreen unless the environment chose a platform (CTest sets it; a test run by hand may not).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  keepRuntimeFilesInTheBuild();
  static int argc = 1;
  static char name[] = "velta-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: its clean-up at exit would run after other libraries' statics (Qt SQL's
  // connection list among them) are gone.
  // A test that made the program's own application object first keeps it.
  static QApplication* application = [] {
    auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance());
    return existing != nullptr ? existing : new QApplication(argc, argv);
  }();
  return *application;
}

}  // namespace velta::ui
