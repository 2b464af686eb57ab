// The solver progress window.
#include "compsim_running_form.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velta {

TfrmCompsimRunning::TfrmCompsimRunning(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmCompsimRunning");
  setWindowTitle("Compsim");
  setFixedSize(344, 272);
  setWindowModality(Qt::ApplicationModal);

  lblHeader = new QLabel("Compsim", this);
  QFont bold = lblHeader->font();
  bold.setBold(true);
  lblHeader->setFont(bold);
  lblKillingAdvice =
      new QLabel("COMPSIMEXE.EXE can be stopped in the Task Manager separately to VELTA", this);
  lblKillingAdvice->setWordWrap(true);
  lblMethodAuthors = new QLabel(
      "Stiff integration: implicit Runge-Kutta method Radau IIA of order 5, "
      "after E. Hairer and G. Wanner.",
      this);
  lblMethodAuthors->setWordWrap(true);
  lblMethodReference = new QLabel(
      "Solving Ordinary Differential Equations II: Stiff and "
      "Differential-Algebraic Problems, Springer.",
      this);
  lblMethodReference->setWordWrap(true);
  BitBtnKill = new QPushButton("Stop", this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHeader);
  layout->addWidget(lblKillingAdvice);
  layout->addWidget(lblMethodAuthors);
  layout->addWidget(lblMethodReference);
  layout->addStretch();
  layout->addWidget(BitBtnKill, 0, Qt::AlignHCenter);

  connect(BitBtnKill, &QPushButton::clicked, this, &TfrmCompsimRunning::BitBtnKillClick);
}

void TfrmCompsimRunning::BitBtnKillClick() {
  AMemo.requestStop();
}

}  // namespace velta
