// The years-of-discharge form.
#include "years_of_discharge_form.h"

#include <QHBoxLayout>

#include "list_entry.h"
#include "user_messages.h"

namespace velta {

TfrmYearsOfDischarge::TfrmYearsOfDischarge(TRequester* AOwner, QWidget* parent)
    : TfrmReqTemplate(AOwner, parent) {
  setObjectName("frmYearsOfDischarge");
  setWindowTitle(QStringLiteral("Years of Discharge history"));
  resize(300, 150);
  lblYears = new QLabel(QStringLiteral("Years of Discharge"), clientArea());
  txtYears = new QLineEdit(QStringLiteral("1"), clientArea());
  txtYears->setObjectName("txtYears");
  auto* layout = new QHBoxLayout(clientArea());
  layout->addWidget(lblYears);
  layout->addWidget(txtYears);
  ToolBar1->hide();
}

void TfrmYearsOfDischarge::showEvent(QShowEvent* event) {
  previousNumber = WholeNumberOr1(txtYears->text().toStdString());
  TfrmReqTemplate::showEvent(event);
  ToolBar1->hide();  // this form never offers its tool bar
}

void TfrmYearsOfDischarge::btnOKClick() {
  const auto check = VerifyNumber(txtYears->text().toStdString(), previousNumber);
  txtYears->setText(QString::number(check.value));
  if (check.accepted) previousNumber = check.value;
  if (!check.warning.empty()) ui::userMessages().showWarning(QString::fromStdString(check.warning));
  if (check.accepted) TfrmReqTemplate::btnOKClick();
}

void TfrmYearsOfDischarge::btnCancelClick() {
  txtYears->setText(QString::number(previousNumber));
  TfrmReqTemplate::btnCancelClick();
}

}  // namespace velta
