// The calculation manager.
#include "calc_manager_form.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "data_list_form.h"
#include "data_window_form.h"
#include "grid_utilities.h"
#include "installation_paths.h"
#include "recipe_setup_form.h"
#include "requester_form.h"
#include "row_buttons.h"
#include "side_window_layout.h"
#include "user_messages.h"
#include "velta_db/run_types.h"

namespace velta {

TfrmCalcManager::TfrmCalcManager(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("frmCalcManager");
  setWindowTitle(QStringLiteral("Calculations in Progress"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  sgdRecipes = new QTableWidget(0, 4, this);
  sgdRecipes->setObjectName("sgdRecipes");
  sgdRecipes->setHorizontalHeaderLabels({QStringLiteral("Calculations in progress"), QStringLiteral("Name"),
                                         QStringLiteral("Description"), QString()});
  sgdRecipes->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgdRecipes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgdRecipes->verticalHeader()->hide();
  sgdRecipes->verticalHeader()->setDefaultSectionSize(20);
  sgdRecipes->horizontalHeader()->setStretchLastSection(false);
  connect(sgdRecipes, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { rowDoubleClicked(row); });
  layout->addWidget(sgdRecipes);
  setGeometry(sideWindowLayout().calcManager);
}

TfrmCalcManager::~TfrmCalcManager() {
  // The set-up windows belong to the main window as windows, but live no longer than the manager that
  // lists them and that they report to.
  for (int row = 0; row < sgdRecipes->rowCount(); ++row) delete setUpWindow(row);
}

QWidget* TfrmCalcManager::windowsOwner() {
  return parentWidget() != nullptr ? parentWidget() : this;
}

void TfrmCalcManager::showEvent(QShowEvent* event) {
  const int width = this->width();
  sgdRecipes->setColumnWidth(0, 300);
  sgdRecipes->setColumnWidth(1, 200);
  sgdRecipes->setColumnWidth(2, std::max(100, width - 300 - 200 - 30 - 50));
  sgdRecipes->setColumnWidth(3, 30);
  QWidget::showEvent(event);
}

TfrmRecipeSetUp* TfrmCalcManager::setUpWindow(int row) const {
  return dynamic_cast<TfrmRecipeSetUp*>(cellObject(*sgdRecipes, row, 0));
}

int TfrmCalcManager::rowOf(const QWidget* setUpWindow) const {
  for (int row = 0; row < sgdRecipes->rowCount(); ++row) {
    if (this->setUpWindow(row) == setUpWindow) return row;
  }
  return -1;
}

bool TfrmCalcManager::addCalculation(TfrmRecipeSetUp* window, const QString& caption) {
  Implemented = window->Implemented();
  if (!Implemented) {
    window->deleteLater();
    return false;
  }
  RecipeRow = sgdRecipes->rowCount();
  sgdRecipes->insertRow(RecipeRow);
  setCellText(*sgdRecipes, RecipeRow, 0, caption);
  setCellObject(*sgdRecipes, RecipeRow, 0, window);
  setCellText(*sgdRecipes, RecipeRow, 1, window->RunName());
  setCellText(*sgdRecipes, RecipeRow, 2, window->RunDescription());
  auto* button = new QPushButton;
  button->setObjectName("btnDelete");
  setDeletePicture(*button);
  button->setFixedHeight(20);
  button->setToolTip(QStringLiteral("Delete this assessment"));
  connect(button, &QPushButton::clicked, this, [this, button] { deleteButtonClicked(button); });
  sgdRecipes->setCellWidget(RecipeRow, 3, button);
  if (dataList_ != nullptr) CenterFormOnWindow(*window, *dataList_->DataWindow());
  window->showNormal();
  return true;
}

void TfrmCalcManager::MakeNewRecipe(TfrmDataList* Sender) {
  if (!ConfirmCloseOpenForms() || Sender == nullptr) return;
  EndPointID = Sender->ChosenCalcType.EndpointID;
  MethodID = Sender->ChosenCalcType.MethodID;
  if (EndPointID == -1 || MethodID == -1) return;
  if (CalculationCount() >= MAX_CALCULATIONS) {
    ui::userMessages().showWarning(
        QStringLiteral("Please close some existing recipes \r\nbefore starting a new one."));
    return;
  }
  std::string caption;
  const QString title = db::GetRunTypeCaption(EndPointID, MethodID, caption)
                            ? QString::fromStdString(caption)
                            : QStringLiteral("New calculation");
  addCalculation(TfrmRecipeSetUp::Make(windowsOwner(), this, EndPointID, MethodID), title);
}

void TfrmCalcManager::LoadRecipe(const TAssessment& ToLoad) {
  if (CalculationCount() >= MAX_CALCULATIONS) {
    ui::userMessages().showWarning(
        QStringLiteral("Please close some existing calculations \r\nbefore starting a new one."));
    return;
  }
  const QString caption =
      QStringLiteral("Loaded (") + QString::fromStdString(ToLoad.Name) + QStringLiteral(")");
  addCalculation(TfrmRecipeSetUp::Load(ToLoad.ID, windowsOwner(), this), caption);
}

void TfrmCalcManager::CheckUp(QObject* Sender) {
  CheckUpRecipe(Sender);
}

void TfrmCalcManager::FinishUp(QObject* sender) {
  auto* recipe = dynamic_cast<TRecipe*>(sender);
  if (recipe == nullptr) return;
  if (FinishUpRecipe(*recipe) && dataList_ != nullptr) {
    dataList_->DataWindowRefresh(dataList_->DataWindow());
    dataList_->DataWindow()->selectRun(recipe->AmtID);  // the new run's place, when its type is on view
  }
}

void TfrmCalcManager::DeleteRecipeRow(int row) {
  TfrmRecipeSetUp* window = setUpWindow(row);
  setCellObject(*sgdRecipes, row, 0, nullptr);
  sgdRecipes->removeRow(row);  // the delete button goes once its own click has returned
  if (window != nullptr) {
    window->hide();
    window->deleteLater();  // with its recipe, requesters and their forms
  }
}

void TfrmCalcManager::DeleteRecipes() {
  for (int row = sgdRecipes->rowCount() - 1; row >= 0; --row) {
    TfrmRecipeSetUp* window = setUpWindow(row);
    if (window == nullptr || window->Recipe == nullptr) continue;
    // A recipe whose step is still running goes when that step has returned (RecipeIdle).
    if (window->Recipe->DeleteMePlease && !window->Recipe->Busy()) DeleteRecipeRow(row);
  }
}

void TfrmCalcManager::DeleteAll() {
  for (int row = sgdRecipes->rowCount() - 1; row >= 0; --row) {
    TfrmRecipeSetUp* window = setUpWindow(row);
    if (window != nullptr && window->Recipe != nullptr && window->Recipe->Busy()) {
      window->Recipe->DeleteMePlease = true;
      window->hide();
      continue;
    }
    DeleteRecipeRow(row);
  }
}

void TfrmCalcManager::NameChanged(QWidget* setUpWindow, const QString& name, const QString& description) {
  const int row = rowOf(setUpWindow);
  if (row < 0) return;
  setCellText(*sgdRecipes, row, 1, name);
  setCellText(*sgdRecipes, row, 2, description);
}

bool TfrmCalcManager::ConfirmCloseOpenForms() {
  bool result = true;
  for (int row = 0; row < sgdRecipes->rowCount(); ++row) {
    TfrmRecipeSetUp* window = setUpWindow(row);
    if (window == nullptr || !window->isVisible() || window->Recipe == nullptr) continue;
    if (result) {
      for (auto* component : window->Recipe->RecipeComps) {
        auto* requester = dynamic_cast<TRequester*>(component);
        if (requester == nullptr || requester->Form == nullptr || !requester->Form->isVisible()) continue;
        if (ui::userMessages().messageDlg(QStringLiteral("Any changes made to the open form will be lost."),
                                          ui::DialogType::Warning,
                                          ui::DialogButtons::OkCancel) == ui::DialogResult::Ok) {
          if (auto* form = dynamic_cast<TRequesterForm*>(requester->Form)) {
            form->btnCancelClick();
          } else {
            requester->Form->close();
          }
        } else {
          result = false;
        }
      }
    }
    if (result) window->hide();
  }
  return result;
}

void TfrmCalcManager::deleteButtonClicked(QWidget* button) {
  for (int row = 0; row < sgdRecipes->rowCount(); ++row) {
    if (sgdRecipes->cellWidget(row, 3) != button) continue;
    TfrmRecipeSetUp* window = setUpWindow(row);
    if (window != nullptr && window->Recipe != nullptr && window->Recipe->Busy()) {
      ui::userMessages().showInformation(
          QStringLiteral("The calculation is running: it can be closed when its step has finished."));
      return;
    }
    if (ui::userMessages().confirm(QStringLiteral("Close Calculation Set Up Window?"))) DeleteRecipeRow(row);
    return;
  }
}

void TfrmCalcManager::rowDoubleClicked(int row) {
  TfrmRecipeSetUp* window = setUpWindow(row);
  if (window == nullptr) return;
  if (window->isVisible()) {
    window->raise();
    window->activateWindow();
    const auto buttons = window->sgdParameters->cellWidget(0, 0);
    if (buttons != nullptr && !buttons->isEnabled() && window->Recipe != nullptr) {
      const int index = window->OpenFormIndex;
      if (auto* requester = dynamic_cast<TRequester*>(window->Recipe->RecipeComps[index]);
          requester && requester->Form)
        requester->Form->raise();
    }
  } else if (ConfirmCloseOpenForms()) {
    window->showNormal();
  }
}

}  // namespace velta
