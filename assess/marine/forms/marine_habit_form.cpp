// The frame shared by the habit forms of the marine individual dose.
#include "marine_habit_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "recipe.h"
#include "seafood_ingestion_rules.h"
#include "user_messages.h"

namespace velta::marine {

TfrmMarineHabitTemplate::TfrmMarineHabitTemplate(TRequester* AOwner) : TfrmReqTemplate(AOwner) {
  // The no-model panel and pnlmain share one column; pnlmain takes the spare height, and
  // ShowMainFor keeps only one of them visible.
  auto* layout = new QVBoxLayout(clientArea());
  pnlNoModel = new QLabel(QString::fromUtf8(NO_MODEL_TEXT), clientArea());
  pnlNoModel->setObjectName("pnlNoModel");
  pnlNoModel->setAlignment(Qt::AlignCenter);
  layout->addWidget(pnlNoModel);
  pnlmain = new QWidget(clientArea());
  pnlmain->setObjectName("pnlmain");
  layout->addWidget(pnlmain, 1);
  auto* main = new QVBoxLayout(pnlmain);
  main->setContentsMargins(0, 0, 0, 0);
  auto* ages = new QHBoxLayout;
  pclAdultChildInfa = new QTabWidget(pnlmain);
  pclAdultChildInfa->setObjectName("pclAdultChildInfa");
  // One tick box and one tab per age, added in INGESTION_AGES order, so an age's tab index equals
  // its index in ckAge and tbsAge.
  for (int a = 0; a < 3; ++a) {
    const QString age = QString::fromUtf8(INGESTION_AGES[a]);
    ckAge[a] = new QCheckBox(age, pnlmain);
    ckAge[a]->setObjectName("ck" + age);
    ages->addWidget(ckAge[a]);
    tbsAge[a] = new QWidget;
    tbsAge[a]->setObjectName("tbs" + age);
    pclAdultChildInfa->addTab(tbsAge[a], age);
    connect(ckAge[a], &QCheckBox::toggled, this, [this, a] { ckAgeClick(a); });
    ckAgeClick(a);  // no age ticked yet: no tab
  }
  ages->addStretch(1);
  main->addLayout(ages);
  main->addWidget(pclAdultChildInfa, 1);
  // Hidden at the start, so NoModelShowing is false until ShowMainFor gets "" or "error".
  pnlNoModel->hide();
}

void TfrmMarineHabitTemplate::ckAgeClick(int Age) {
  // Hiding a tab leaves the age's boxes and their texts in place; GetPaths skips an unticked age.
  pclAdultChildInfa->setTabVisible(Age, ckAge[Age]->isChecked());
}

void TfrmMarineHabitTemplate::ShowMainFor(const std::string& LocationName) {
  const bool model = !LocationName.empty() && LocationName != "error";
  pnlmain->setVisible(model);
  pnlNoModel->setVisible(!model);
}

void TfrmMarineHabitTemplate::btnOKClick() {
  // Read before the base OK runs, so the pending mark follows the panel as it stood when OK was
  // pressed.
  const bool noModel = NoModelShowing();
  TfrmReqTemplate::btnOKClick();
  if (noModel) requesterFormPending(*this);
}

void TfrmMarineHabitTemplate::focusBox(QLineEdit* Box, int Age) {
  // The default -1 leaves the current tab in front.
  if (Age >= 0) pclAdultChildInfa->setCurrentIndex(Age);
  FocusedBox = Box;
  Box->setFocus();
}

void TfrmMarineHabitTemplate::showLeaveMessage(QLineEdit* Box, const std::string& Text, bool Warning,
                                               bool Focus) {
  if (Focus) focusBox(Box);
  const QString text = QString::fromStdString(Text);
  if (Warning)
    ui::userMessages().showWarning(text);
  else
    ui::userMessages().showMessage(text);
}

}  // namespace velta::marine
