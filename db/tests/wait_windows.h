// Test support: the wait windows (platform/ui/wait_notice.h) that show while a test's open runs.
#pragma once

#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace velta::db::testing {

// Looks for wait windows on show at every pass of the events that the open's waits answer (the window of
// a wait answers them from the moment it shows), and calls shown once for each window it finds; makes the
// widget application first.
class WaitWindows {
 public:
  explicit WaitWindows(std::function<void(QProgressDialog&)> shown = {});

  // The title and the text of each window, as it was first seen on show.
  const QStringList& seen() const { return seen_; }
  // True when a window whose text begins so was seen.
  bool sawTextStarting(const QString& start) const;

 private:
  void look();

  QTimer timer_;
  std::vector<QPointer<QProgressDialog>> known_;
  QStringList seen_;
  std::function<void(QProgressDialog&)> shown_;
};

// How a wait for a database that another program has to itself begins its text.
inline const QString HELD_WINDOW_TEXT = QStringLiteral("Another program has the database to itself");

}  // namespace velta::db::testing
