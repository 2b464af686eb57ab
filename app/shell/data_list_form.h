// The navigation window "Data List": the tree of what can be calculated (roots "Models" and
// "EVALOR", end points under them, methods under the end points) and the list of open viewers (at
// most ten). Selecting a node lists its stored runs in the data window; double-clicking (or Enter on)
// a leaf starts a new calculation of that kind in the calculation manager.
#pragma once

#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

namespace velta {

class TfrmDataWindow;
class TfrmCalcManager;

struct TCalcType {
  int MethodID = -1;
  int EndpointID = -1;
};

inline constexpr int MAX_VIEWERS = 10;

enum class ViewerKind { Results, Inputs };
// Creates a viewer window on a stored run; installed by the viewers' room. Without one, opening a
// viewer tells that it is not available in this version.
using ViewerMaker = std::function<QWidget*(ViewerKind kind, int AssessmentID, QWidget* owner)>;
void setViewerMaker(ViewerMaker maker);

class TfrmDataList : public QWidget {
 public:
  TfrmDataList(QWidget* owner, TfrmCalcManager* calcManager);

  // The path of the selected node: names (the run types' screen names, not the captions shown) from the
  // root down, then one empty text.
  QStringList SelectedNode;
  TCalcType ChosenCalcType;

  void NewNode();
  // Points the data window at the selected node and lists its runs.
  void DataWindowRefresh(TfrmDataWindow* DWForm);
  // Selects the first node with this text (its first child when it has children) and starts it.
  void StartTreeNode(const QString& nodeText);
  // The double-click action on the selected node: a leaf under a root starts a calculation.
  void startSelectedCalculation();
  // Builds the tree again from the open database (also after Connect).
  void RebuildTree();
  void focusTree();

  // Viewers: at most ten, each listed with a close button.
  void CreateNewResultViewer(int AssessmentID, const QString& Name);
  void CreateNewInputViewer(int AssessmentID, const QString& Name);
  void closeViewerButtonClicked(QWidget* button);
  int ViewerCount() const { return sgdResults->rowCount(); }

  TfrmDataWindow* DataWindow() const { return dataWindow_; }
  TfrmCalcManager* CalcManager() const { return calcManager_; }
  QTreeWidget* tvwDataList;
  QTableWidget* sgdResults;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void openViewer(ViewerKind kind, int AssessmentID, const QString& Name);

  TfrmCalcManager* calcManager_;
  TfrmDataWindow* dataWindow_;
};

}  // namespace velta
