// The navigation window: tree of end points and methods, and the list of open viewers.
#include "data_list_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "calc_manager_form.h"
#include "data_window_form.h"
#include "grid_utilities.h"
#include "hourglass_cursor.h"
#include "installation_paths.h"
#include "program_state.h"
#include "row_buttons.h"
#include "side_window_layout.h"
#include "tree_content.h"
#include "user_messages.h"

namespace velta {
namespace {

constexpr int ENDPOINT_ROLE = Qt::UserRole + 1;
constexpr int METHOD_ROLE = Qt::UserRole + 2;
constexpr int NAME_ROLE = Qt::UserRole + 3;

ViewerMaker& viewerMaker() {
  static ViewerMaker maker;
  return maker;
}

// A node shows its caption and keeps its name (a run type's screen name) as its key.
QTreeWidgetItem* newNode(const std::string& name, int endpoint, int method) {
  auto* node = new QTreeWidgetItem(QStringList{QString::fromStdString(TreeCaption(name))});
  node->setData(0, NAME_ROLE, QString::fromStdString(name));
  node->setData(0, ENDPOINT_ROLE, endpoint);
  node->setData(0, METHOD_ROLE, method);
  return node;
}

QString nodeName(const QTreeWidgetItem& node) {
  return node.data(0, NAME_ROLE).toString();
}

QTreeWidgetItem* findNode(QTreeWidgetItem* node, const QString& text) {
  if (nodeName(*node) == text) return node;
  for (int i = 0; i < node->childCount(); ++i) {
    if (auto* found = findNode(node->child(i), text)) return found;
  }
  return nullptr;
}

}  // namespace

void setViewerMaker(ViewerMaker maker) {
  viewerMaker() = std::move(maker);
}

TfrmDataList::TfrmDataList(QWidget* owner, TfrmCalcManager* calcManager)
    : QWidget(owner, Qt::Window), calcManager_(calcManager) {
  setObjectName("frmDataList");
  setWindowTitle(QStringLiteral("Data List"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  tvwDataList = new QTreeWidget(splitter);
  tvwDataList->setObjectName("tvwDataList");
  tvwDataList->setHeaderHidden(true);
  sgdResults = new QTableWidget(0, 2, splitter);
  sgdResults->setObjectName("sgdResults");
  sgdResults->setHorizontalHeaderLabels({QStringLiteral("Active viewers:"), QString()});
  sgdResults->setSelectionBehavior(QAbstractItemView::SelectRows);
  sgdResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgdResults->verticalHeader()->hide();
  sgdResults->verticalHeader()->setDefaultSectionSize(20);
  sgdResults->horizontalHeader()->setStretchLastSection(false);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 1);
  layout->addWidget(splitter);
  setGeometry(sideWindowLayout().navigation);
  sgdResults->setColumnWidth(1, 30);
  sgdResults->setColumnWidth(0, std::max(60, width() - 40 - 30));

  connect(tvwDataList, &QTreeWidget::currentItemChanged, this, [this] { DataWindowRefresh(dataWindow_); });
  connect(tvwDataList, &QTreeWidget::itemDoubleClicked, this, [this] { startSelectedCalculation(); });
  connect(sgdResults, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (auto* viewer = qobject_cast<QWidget*>(cellObject(*sgdResults, row, 0))) {
      viewer->showNormal();
      viewer->raise();
    }
  });

  dataWindow_ = new TfrmDataWindow(this);
  if (calcManager_ != nullptr) calcManager_->setDataList(this);
  RebuildTree();
}

void TfrmDataList::RebuildTree() {
  const QSignalBlocker blocker(tvwDataList);
  tvwDataList->clear();
  const auto content = readTreeContent();
  if (!content) ui::userMessages().showError(QStringLiteral("Unable to retrieve TreeView from database"));
  auto* models = newNode("Models", -1, -1);
  auto* evalor = newNode("EVALOR", -1, -1);
  tvwDataList->addTopLevelItem(models);
  tvwDataList->addTopLevelItem(evalor);
  if (content) {
    for (const auto& endpoint : *content) {
      auto* node = newNode(endpoint.screenName, endpoint.id, -1);
      (endpoint.isModel ? models : evalor)->addChild(node);
      for (const auto& method : endpoint.methods)
        node->addChild(newNode(method.screenName, endpoint.id, method.id));
    }
  }
  tvwDataList->setCurrentItem(models);
  DataWindowRefresh(dataWindow_);
}

void TfrmDataList::NewNode() {
  SelectedNode.clear();
  for (auto* node = tvwDataList->currentItem(); node != nullptr; node = node->parent())
    SelectedNode.prepend(nodeName(*node));
  SelectedNode << QString();
}

void TfrmDataList::DataWindowRefresh(TfrmDataWindow* DWForm) {
  if (DWForm == nullptr) return;
  NewNode();
  DWForm->Implemented = true;
  const QString projectCaption = QString::fromStdString(CurrentProjectName) + QStringLiteral(": ");
  const auto* node = tvwDataList->currentItem();
  const bool underRoot =
      SelectedNode.size() > 2 && (SelectedNode[0] == "EVALOR" || SelectedNode[0] == "Models");
  if (underRoot && node != nullptr) {
    // The caption shows the nodes as the tree does.
    DWForm->FormTitle = QString::fromStdString(TreeCaption(SelectedNode[1].toStdString()));
    if (SelectedNode.size() > 3 && !SelectedNode[2].isEmpty())
      DWForm->FormTitle +=
          QStringLiteral(" - ") + QString::fromStdString(TreeCaption(SelectedNode[2].toStdString()));
    DWForm->setWindowTitle(projectCaption + DWForm->FormTitle);
    DWForm->Endpoint = node->data(0, ENDPOINT_ROLE).toInt();
    DWForm->Method = node->data(0, METHOD_ROLE).toInt();
    DWForm->FieldNo = 4;
    DWForm->FieldOrder = {0, 1, 2, 3};
    DWForm->FieldNames = {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Description"),
                          QStringLiteral("Date")};
  } else {
    DWForm->Endpoint = -1;
    DWForm->Method = -1;
    DWForm->FormTitle.clear();
    DWForm->setWindowTitle(projectCaption);
    DWForm->Implemented = false;
  }
  DWForm->RefreshGrid();
}

void TfrmDataList::startSelectedCalculation() {
  const ui::HourglassCursor hourglass;
  const auto* node = tvwDataList->currentItem();
  if (node == nullptr || node->childCount() > 0) return;
  NewNode();
  if (SelectedNode.isEmpty() || (SelectedNode[0] != "EVALOR" && SelectedNode[0] != "Models")) return;
  if (calcManager_ == nullptr) return;
  calcManager_->show();
  showNormal();
  ChosenCalcType.MethodID = node->data(0, METHOD_ROLE).toInt();
  ChosenCalcType.EndpointID = node->data(0, ENDPOINT_ROLE).toInt();
  calcManager_->MakeNewRecipe(this);
}

void TfrmDataList::StartTreeNode(const QString& nodeText) {
  for (int i = 0; i < tvwDataList->topLevelItemCount(); ++i) {
    if (auto* found = findNode(tvwDataList->topLevelItem(i), nodeText)) {
      tvwDataList->setCurrentItem(found->childCount() > 0 ? found->child(0) : found);
      startSelectedCalculation();
      return;
    }
  }
}

void TfrmDataList::focusTree() {
  activateWindow();
  tvwDataList->setFocus();
}

void TfrmDataList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && tvwDataList->hasFocus()) {
    startSelectedCalculation();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfrmDataList::CreateNewResultViewer(int AssessmentID, const QString& Name) {
  openViewer(ViewerKind::Results, AssessmentID, Name);
}

void TfrmDataList::CreateNewInputViewer(int AssessmentID, const QString& Name) {
  openViewer(ViewerKind::Inputs, AssessmentID, Name);
}

void TfrmDataList::openViewer(ViewerKind kind, int AssessmentID, const QString& Name) {
  if (ViewerCount() >= MAX_VIEWERS) {
    ui::userMessages().showWarning(
        QStringLiteral("Please close some existing viewers \r\nbefore opening a new one."));
    return;
  }
  const auto& maker = viewerMaker();
  QWidget* viewer = maker ? maker(kind, AssessmentID, this) : nullptr;
  if (viewer == nullptr) {
    ui::userMessages().showInformation(
        kind == ViewerKind::Results ? QStringLiteral("The results viewer is not available in this version.")
                                    : QStringLiteral("The input viewer is not available in this version."));
    return;
  }
  const int row = sgdResults->rowCount();
  sgdResults->insertRow(row);
  setCellText(*sgdResults, row, 0, Name);
  setCellObject(*sgdResults, row, 0, viewer);
  auto* button = new QPushButton;
  button->setObjectName("btnCloseViewer");
  setDeletePicture(*button);
  button->setFixedHeight(20);
  button->setToolTip(kind == ViewerKind::Results ? QStringLiteral("Close this results viewer")
                                                 : QStringLiteral("Close this Inputs viewer"));
  connect(button, &QPushButton::clicked, this, [this, button] { closeViewerButtonClicked(button); });
  sgdResults->setCellWidget(row, 1, button);
  viewer->show();
  if (kind == ViewerKind::Inputs) CenterFormOnWindow(*viewer, *dataWindow_);
}

void TfrmDataList::closeViewerButtonClicked(QWidget* button) {
  for (int row = 0; row < sgdResults->rowCount(); ++row) {
    if (sgdResults->cellWidget(row, 1) != button) continue;
    if (auto* viewer = qobject_cast<QWidget*>(cellObject(*sgdResults, row, 0))) {
      viewer->close();
      viewer->deleteLater();
    }
    setCellObject(*sgdResults, row, 0, nullptr);
    sgdResults->removeRow(row);  // the button goes once its own click has returned
    return;
  }
}

}  // namespace velta
