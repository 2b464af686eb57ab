// Managing and renaming a stored run.
#include "run_management.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

#include "blank_text.h"
#include "calc_manager_form.h"
#include "data_list_form.h"
#include "data_window_form.h"
#include "program_state.h"
#include "recipe_setup_form.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"

namespace velta {
namespace {

QString cell(const QTableWidget& grid, int row) {
  const auto* item = grid.item(row, 1);
  return item == nullptr ? QString() : item->text();
}

}  // namespace

bool RunTypeCanBeLoaded(int typeID) {
  static const int LOADABLE[] = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 14, 19, 31, 33, 34, 35, 39, 40, 41, 42};
  return std::find(std::begin(LOADABLE), std::end(LOADABLE), typeID) != std::end(LOADABLE);
}

TfrmManageResults::TfrmManageResults(TfrmDataList* ToBeOwner, int CalculationID,
                                     const QString& CalculationName)
    : QDialog(ToBeOwner), CalcName(CalculationName), CalcDBID(CalculationID), MainCalcuList(ToBeOwner) {
  setObjectName("frmManageResults");
  setWindowTitle(QStringLiteral("Manage Calculation '") + CalculationName + QStringLiteral("'"));
  auto* layout = new QVBoxLayout(this);
  QString opening = QStringLiteral("Opening Calculation '") + CalculationName + QStringLiteral("'");
  if (opening.size() >= 40) opening = opening.left(35) + QStringLiteral("...'");
  lblOpening = new QLabel(opening, this);
  lblOpening->setObjectName("lblOpening");
  lblOpening->setAlignment(Qt::AlignHCenter);
  layout->addWidget(lblOpening);
  auto* question = new QLabel(QStringLiteral("What would you like to do?"), this);
  question->setAlignment(Qt::AlignHCenter);
  layout->addWidget(question);
  auto* buttons = new QHBoxLayout;
  const auto button = [this, buttons](const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    buttons->addWidget(b);
    return b;
  };
  btnResults = button("btnResults", QStringLiteral("&Results Viewer"));
  btnInputs = button("btnInputs", QStringLiteral("&Input Viewer"));
  btnDelete = button("btnDelete", QStringLiteral("&Delete"));
  btnRename = button("btnRename", QStringLiteral("Re&name"));
  btnLoad = button("btnLoad", QStringLiteral("&Load"));
  btnCancel = button("btnCancel", QStringLiteral("&Cancel"));
  layout->addLayout(buttons);

  TAssessment run;
  btnLoad->setEnabled(db::GetAssessment(CalcDBID, run) && RunTypeCanBeLoaded(run.TypeID));

  // Each command closes the dialog after its action.
  const auto after = [this](void (TfrmManageResults::*command)()) {
    return [this, command] {
      (this->*command)();
      accept();
    };
  };
  connect(btnResults, &QPushButton::clicked, this, after(&TfrmManageResults::btnResultsClick));
  connect(btnInputs, &QPushButton::clicked, this, after(&TfrmManageResults::btnInputsClick));
  connect(btnDelete, &QPushButton::clicked, this, after(&TfrmManageResults::btnDeleteClick));
  connect(btnRename, &QPushButton::clicked, this, after(&TfrmManageResults::btnRenameClick));
  connect(btnLoad, &QPushButton::clicked, this, after(&TfrmManageResults::btnLoadClick));
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmManageResults::btnResultsClick() {
  MainCalcuList->CreateNewResultViewer(CalcDBID, CalcName);
}

void TfrmManageResults::btnInputsClick() {
  MainCalcuList->CreateNewInputViewer(CalcDBID, CalcName);
}

void TfrmManageResults::btnDeleteClick() {
  MainCalcuList->DataWindow()->RequestAssessmentDelete(CalcDBID);
}

void TfrmManageResults::btnRenameClick() {
  MainCalcuList->DataWindow()->CreateNewRenameForm(CalcDBID, CalcName);
}

void TfrmManageResults::btnLoadClick() {
  TAssessment run;
  if (!db::GetAssessment(CalcDBID, run)) {
    ui::userMessages().showWarning(
        QStringLiteral("Unable to find the chosen assessment in the database.\r\nUnable to load run."));
    return;
  }
  if (auto* manager = MainCalcuList->CalcManager()) {
    manager->show();
    manager->LoadRecipe(run);
  }
}

TfrmRename::TfrmRename(TfrmDataWindow* owner, const TAssessment& run)
    : QWidget(owner, Qt::Window), AssessmentInfo(run), dataWindow_(owner) {
  setObjectName("frmRename");
  setWindowTitle(QStringLiteral("Rename Run"));
  auto* layout = new QVBoxLayout(this);
  sgdNames = new TextEntryGrid(2, 2, this);
  sgdNames->setObjectName("sgdNames");
  sgdNames->horizontalHeader()->hide();
  sgdNames->verticalHeader()->hide();
  sgdNames->setColumnWidth(0, 80);
  sgdNames->setColumnWidth(1, 300);
  for (int row = 0; row < 2; ++row) {
    auto* heading = new QTableWidgetItem(row == 0 ? QStringLiteral("Name") : QStringLiteral("Description"));
    heading->setFlags(Qt::ItemIsEnabled);
    sgdNames->setItem(row, 0, heading);
  }
  sgdNames->setItem(0, 1, new QTableWidgetItem(QString::fromStdString(run.Name)));
  sgdNames->setItem(1, 1, new QTableWidgetItem(QString::fromStdString(run.Description)));
  connect(sgdNames, &QTableWidget::itemChanged, this, [this](QTableWidgetItem*) { cutTexts(); });
  layout->addWidget(sgdNames);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName("btnOK");
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName("btnCancel");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
  resize(420, 140);
}

void TfrmRename::setTexts(const QString& name, const QString& description) {
  sgdNames->item(0, 1)->setText(name);
  sgdNames->item(1, 1)->setText(description);
}

void TfrmRename::cutTexts() {
  const QSignalBlocker blocker(sgdNames);
  const QString name = cell(*sgdNames, 0);
  const QString description = cell(*sgdNames, 1);
  const QString cutName = wholeCharactersWithin(name, RENAME_NAME_LIMIT);
  const QString cutDescription = wholeCharactersWithin(description, RENAME_DESCRIPTION_LIMIT);
  if (cutName != name) sgdNames->item(0, 1)->setText(cutName);
  if (cutDescription != description) sgdNames->item(1, 1)->setText(cutDescription);
}

bool TfrmRename::btnOKClick() {
  auto& messages = ui::userMessages();
  try {
    cutTexts();
    const QString name = ui::withoutBlankEnds(cell(*sgdNames, 0));  // as the catalogue stores it
    const QString description = cell(*sgdNames, 1);
    const QString oldName = QString::fromStdString(AssessmentInfo.Name);
    const QString oldDescription = QString::fromStdString(AssessmentInfo.Description);
    if (ui::isBlankText(name) || ui::isBlankText(description)) {
      messages.showInformation(QStringLiteral("Unable to continue without Assessment Name and Description."));
      return false;
    }
    if (name.compare(oldName, Qt::CaseInsensitive) == 0 &&
        description.compare(oldDescription, Qt::CaseInsensitive) == 0) {
      messages.showMessage(QStringLiteral("No Change in Name or Description"));
      return false;
    }
    if (!messages.confirm(QStringLiteral("This will rename the assessment '") + oldName +
                          QStringLiteral(":  ") + oldDescription + QStringLiteral("'") +
                          QStringLiteral(" as '") + name + QStringLiteral(":  ") + description +
                          QStringLiteral("', Continue?")))
      return false;
    // The run's own name in other letter case is no clash with itself; the database still refuses a
    // name another run of the type holds.
    const bool ownName = name.compare(oldName, Qt::CaseInsensitive) == 0;
    if (!ownName && !db::RunNameIsFree(name.toStdString(), CurrentProjectID, AssessmentInfo.TypeID)) {
      messages.showInformation(
          QStringLiteral("An assessment with this name already exists, please try a different name."));
      return false;
    }
    if (!db::RenameRun(AssessmentInfo.ID, name.toStdString(), description.toStdString())) {
      messages.showMessage(QStringLiteral("Could not rename the selected assessment."));
      return false;
    }
    if (dataWindow_ != nullptr) dataWindow_->RefreshGrid();
    messages.showMessage(QStringLiteral("Assessment renamed."));
    close();
    deleteLater();
    return true;
  } catch (const std::invalid_argument&) {
    messages.showMessage(QStringLiteral("Convert Error"));
  } catch (const std::exception& error) {
    messages.showMessage(QStringLiteral("Exception message = ") + QString::fromStdString(error.what()));
  }
  return false;
}

}  // namespace velta
