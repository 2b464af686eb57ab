// The small window shown while a console solver runs, with the Stop button that ends the run. Its memo is
// the channel through which Stop reaches the runner: pass AMemo to RunHiddenProgram or RunSolverProgram,
// once for every run shown through the window; each run's console output collects in AMemo.output.
//
// While shown it is application-modal, so that no other window of the program can close or delete the
// calculation whose solver is running: the runner processes events for the whole run.
#pragma once

#include <QWidget>

#include "hidden_process.h"

class QLabel;
class QPushButton;

namespace velta {

class TfrmCompsimRunning : public QWidget {
 public:
  explicit TfrmCompsimRunning(QWidget* owner = nullptr);

  process::ProgressMemo AMemo;  // hidden: Stop sets its flag; console output collects apart

  QLabel* lblHeader;
  QLabel* lblKillingAdvice;
  QLabel* lblMethodAuthors;
  QLabel* lblMethodReference;
  QPushButton* BitBtnKill;

  void BitBtnKillClick();
};

}  // namespace velta
