// TfrmRecipeSetUp "Calculation Set Up": the window of one calculation in progress. It owns the
// recipe its factory created, shows the recipe's picture, the run's name (at most 23 characters) and
// description (at most 150), one button per requester, a progress bar and a status line, and the
// commands Step Through, Run, Close and, in the debug mode, "&Load" (inputs from an XML file).
#pragma once

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "recipe.h"
#include "recipe_factory.h"

namespace velta {

inline constexpr int RUN_NAME_LIMIT = 23;          // characters of a new run's name
inline constexpr int RUN_DESCRIPTION_LIMIT = 150;  // characters of its description

// Where "&Load" takes its inputs: shows the XML load dialog for run type AmtTypeID and, on OK, gives
// the file's name, description and document. Installed by the XML loading room; without one "&Load"
// tells that loading is not available in this version.
struct XmlInputChoice {
  QString name;
  QString description;
  std::shared_ptr<const xml::XmlDocument> document;
};
using XmlInputLoader = std::function<bool(QWidget& parent, int AmtTypeID, XmlInputChoice& choice)>;
void setXmlInputLoader(XmlInputLoader loader);

// At most limit characters of text (UTF-16 units, as the edits count them), never ending in half of a
// character that takes two: a cut that would split one stops before it.
QString wholeCharactersWithin(const QString& text, int limit);

// The checks before a pass: empty text when the pass may start, else the message to show. A name or
// description of blanks only is none.
enum class PassKind { StepThrough, Run };
QString checkRunNameAndDescription(PassKind kind, const QString& name, const QString& description,
                                   int AmtTypeID);

// The button of one requester, in its row of the requester grid.
class TReqButton : public QPushButton {
 public:
  TReqButton(QWidget* AOwner, int RowNo, int ReqIndex);
  int Row;
  int RequesterIndex;
};

class TfrmRecipeSetUp : public QWidget, public RecipeHost {
 public:
  // A new calculation of the end point and method chosen in the navigation tree. Implemented() is
  // false when the factory created no recipe (the manager then removes the window).
  static TfrmRecipeSetUp* Make(QWidget* AOwner, CalcManagerLink* manager, int EndpointID, int MethodID);
  // A stored run, re-opened with its inputs.
  static TfrmRecipeSetUp* Load(int AssessmentID, QWidget* AOwner, CalcManagerLink* manager);
  ~TfrmRecipeSetUp() override;

  bool Implemented() const { return implemented_; }
  TRecipe* Recipe = nullptr;
  int OpenFormIndex = 0;

  // Commands.
  void btnStepClick();
  void btnRunClick();
  void requestClose();  // "&Close" and the close box: confirmation, then the manager removes the window
  void BitBtnLoadClick();
  void reqButtonClicked(int row);  // a requester button, or F1..F9 for rows 0..8
  void EnableButtons() override;
  void ColourButtons() override;

  // The name and description as stored (cut to their limits).
  void setRunTexts(const QString& name, const QString& description);
  void storeRunTexts();

  // RecipeHost.
  void UpdateStatus(const QString& Caption) override;
  void SetProgress(int minimum, int maximum, int position) override;
  void ShowSetUpNormal() override;
  void PassFinished() override;
  void RecipeIdle() override;
  QString RunName() const override;
  QString RunDescription() const override;
  CalcManagerLink* Manager() const override { return manager_; }
  QLabel* WarningLabel() const override { return lbWarning; }
  void RunStored(const QString& text) override;

  QLabel* imgRecipeImage;
  QTableWidget* sgdComment;
  QTableWidget* sgdParameters;
  QProgressBar* pgbrCalc;
  QLabel* lblCalcStatus;
  QLabel* lblStored;  // where the last saved run is, until the next pass
  QLabel* lbWarning;
  QPushButton* btnStep;
  QPushButton* btnRun;
  QPushButton* btnCancel;
  QPushButton* BitBtnLoad;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // F1 ... F9, wherever the focus is in the window: the requester forms of rows 0 ... 8.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TfrmRecipeSetUp(QWidget* AOwner, CalcManagerLink* manager);
  void Initialise();  // lays the window out for its recipe (second phase of both constructors)
  bool startPass(PassKind kind);
  std::vector<TReqButton*> requesterButtons() const;
  // The requesters' forms become windows of this window's owner.
  void ownRequesterForms();

  // The recipe the factory makes for origin_, owned by this window and given its end point or stored
  // type and method: the window's first, and a fresh one for each file loaded later, which replaces
  // whatever the recipe held as a first load into a new window does. nullptr when the factory makes
  // none (outcome says why).
  TRecipe* makeRecipe(RecipeFactory::Outcome& outcome);

  CalcManagerLink* manager_;
  bool implemented_ = true;
  // How the window's recipe was made: the factory's run type and row, and the end point or stored type
  // (AmtID) and method (AmtModel) given to it.
  struct RecipeOrigin {
    int runType = -1;
    bool forLoad = false;
    int amtID = -1;
    int amtModel = -1;
  } origin_;
};

}  // namespace velta
