// The calculation set-up window.
#include "recipe_setup_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "blank_text.h"
#include "installed_pictures.h"
#include "program_state.h"
#include "recipe_factory.h"
#include "text_entry_grid.h"
#include "user_messages.h"
#include "velta_db/catalogue.h"
#include "velta_db/run_types.h"

namespace velta {
namespace {

// The actions of F1 ... F9, which open the requester forms of rows 0 ... 8 on their own.
const char* const ACTION_NAMES[9] = {"actPressOne",   "actPressTwo",   "actPressThree",
                                     "actPressFour",  "actPressFive",  "actPressSix",
                                     "actPressSeven", "actPressEight", "actPressNine"};

XmlInputLoader& xmlInputLoader() {
  static XmlInputLoader loader;
  return loader;
}

// Name row: at most 23 characters; description row: at most 150 (typed or pasted).
class RunTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    auto* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->setMaxLength(index.row() == 0 ? RUN_NAME_LIMIT : RUN_DESCRIPTION_LIMIT);
    return editor;
  }
};

QString cellOf(const QTableWidget& grid, int row, int col) {
  const auto* item = grid.item(row, col);
  return item == nullptr ? QString() : item->text();
}

constexpr int BUTTON_ROW_HEIGHT = 25;  // [px] a requester button's row; the window grows by it

}  // namespace

void setXmlInputLoader(XmlInputLoader loader) {
  xmlInputLoader() = std::move(loader);
}

QString wholeCharactersWithin(const QString& text, int limit) {
  QString cut = text.left(limit);
  if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
  return cut;
}

QString checkRunNameAndDescription(PassKind kind, const QString& name, const QString& description,
                                   int AmtTypeID) {
  if (ui::isBlankText(name) || ui::isBlankText(description)) {
    return kind == PassKind::StepThrough
               ? QStringLiteral("Please complete Assessment Name and Description")
               : QStringLiteral("Unable to continue without Assessment Name and Description.");
  }
  if (!db::RunNameIsFree(name.toStdString(), CurrentProjectID, AmtTypeID))
    return QStringLiteral("An assessment with this name already exists, please try a different name.");
  return {};
}

TReqButton::TReqButton(QWidget* AOwner, int RowNo, int ReqIndex)
    : QPushButton(AOwner), Row(RowNo), RequesterIndex(ReqIndex) {
  QFont bold = font();
  bold.setBold(true);
  bold.setPointSize(10);
  setFont(bold);
}

TfrmRecipeSetUp::TfrmRecipeSetUp(QWidget* AOwner, CalcManagerLink* manager)
    : QWidget(AOwner, Qt::Window), manager_(manager) {
  setObjectName("frmRecipeSetUp");
  setWindowTitle(QStringLiteral("Calculation Set Up"));

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  imgRecipeImage = new QLabel(this);
  imgRecipeImage->setObjectName("imgRecipeImage");
  imgRecipeImage->setFixedSize(50, 50);
  imgRecipeImage->setScaledContents(true);
  top->addWidget(imgRecipeImage, 0, Qt::AlignTop);

  sgdComment = new TextEntryGrid(2, 2, this);  // Tab goes from the name to the description, past their labels
  sgdComment->setObjectName("sgdComment");
  sgdComment->horizontalHeader()->hide();
  sgdComment->verticalHeader()->hide();
  auto* runTexts = new RunTextDelegate(sgdComment);
  sgdComment->setItemDelegateForColumn(1, runTexts);
  // Enter stores the texts and moves to the other row.
  connect(
      runTexts, &QAbstractItemDelegate::closeEditor, this,
      [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
        if (hint != QAbstractItemDelegate::SubmitModelCache) return;
        storeRunTexts();
        sgdComment->setCurrentCell(sgdComment->currentRow() == 0 ? 1 : 0, 1);
      },
      Qt::QueuedConnection);
  sgdComment->setColumnWidth(0, 100);
  sgdComment->setColumnWidth(1, 229);
  sgdComment->setRowHeight(0, 24);
  sgdComment->setRowHeight(1, 24);
  sgdComment->setFixedHeight(52);
  sgdComment->setMinimumWidth(335);
  for (int row = 0; row < 2; ++row) {
    auto* heading = new QTableWidgetItem(row == 0 ? QStringLiteral("Name") : QStringLiteral("Description"));
    heading->setFlags(Qt::ItemIsEnabled);
    sgdComment->setItem(row, 0, heading);
    sgdComment->setItem(row, 1, new QTableWidgetItem);
  }
  sgdComment->setCurrentCell(0, 1);
  // Every change is stored at once (cut to its limit) and shown in the manager's row.
  connect(sgdComment, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (item->column() == 1) storeRunTexts();
  });
  top->addWidget(sgdComment, 1);
  layout->addLayout(top);

  sgdParameters = new QTableWidget(1, 1, this);
  sgdParameters->setObjectName("sgdParameters");
  sgdParameters->horizontalHeader()->hide();
  sgdParameters->verticalHeader()->hide();
  sgdParameters->horizontalHeader()->setStretchLastSection(true);
  sgdParameters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgdParameters->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgdParameters->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(sgdParameters);

  // A standard bar with its percentage: an empty bar without text looks like an empty text box.
  pgbrCalc = new QProgressBar(this);
  pgbrCalc->setObjectName("pgbrCalc");
  pgbrCalc->setValue(0);
  layout->addWidget(pgbrCalc);
  lblCalcStatus = new QLabel(this);
  lblCalcStatus->setObjectName("lblCalcStatus");
  layout->addWidget(lblCalcStatus);
  lblStored = new QLabel(this);
  lblStored->setObjectName("lblStored");
  lblStored->setWordWrap(true);
  layout->addWidget(lblStored);
  lbWarning = new QLabel(this);
  lbWarning->setObjectName("lbWarning");
  layout->addWidget(lbWarning);

  auto* buttons = new QHBoxLayout;
  BitBtnLoad = new QPushButton(QStringLiteral("&Load"), this);
  BitBtnLoad->setObjectName("BitBtnLoad");
  BitBtnLoad->setToolTip(QStringLiteral("Load inputs via XML file"));
  BitBtnLoad->hide();
  btnStep = new QPushButton(QStringLiteral("&Step Through"), this);
  btnStep->setObjectName("btnStep");
  btnRun = new QPushButton(QStringLiteral("&Run"), this);
  btnRun->setObjectName("btnRun");
  btnCancel = new QPushButton(QStringLiteral("&Close"), this);
  btnCancel->setObjectName("btnCancel");
  buttons->addWidget(BitBtnLoad);
  buttons->addStretch(1);
  buttons->addWidget(btnStep);
  buttons->addWidget(btnRun);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  connect(btnStep, &QPushButton::clicked, this, [this] { btnStepClick(); });
  connect(btnRun, &QPushButton::clicked, this, [this] { btnRunClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { requestClose(); });
  connect(BitBtnLoad, &QPushButton::clicked, this, [this] { BitBtnLoadClick(); });

  for (int tag = 0; tag < 9; ++tag) {
    auto* action = new QAction(this);
    action->setObjectName(ACTION_NAMES[tag]);
    connect(action, &QAction::triggered, this, [this, tag] { reqButtonClicked(tag); });
    addAction(action);
  }
  // The keys are taken wherever the focus is in this window, before the widget holding it acts on them.
  qApp->installEventFilter(this);
  resize(420, 200);
}

TfrmRecipeSetUp::~TfrmRecipeSetUp() = default;

TfrmRecipeSetUp* TfrmRecipeSetUp::Make(QWidget* AOwner, CalcManagerLink* manager, int EndpointID,
                                       int MethodID) {
  auto* window = new TfrmRecipeSetUp(AOwner, manager);
  std::string caption;
  const bool hasCaption = db::GetRunTypeCaption(EndpointID, MethodID, caption);
  if (hasCaption) window->setWindowTitle(QString::fromStdString(caption));
  int runType = -1;
  db::ResolveRunType(EndpointID, MethodID, runType);  // its output is used whatever its result

  window->origin_ = {runType, false, EndpointID, MethodID};
  RecipeFactory::Outcome outcome;
  window->Recipe = window->makeRecipe(outcome);
  if (window->Recipe == nullptr) {
    window->implemented_ = false;
    if (outcome == RecipeFactory::Outcome::NotBuilt) {
      ui::userMessages().showInformation(RecipeFactory::notAvailableText(
          hasCaption ? QString::fromStdString(caption) : QStringLiteral("This calculation")));
    }
    return window;
  }
  window->Initialise();
  return window;
}

TfrmRecipeSetUp* TfrmRecipeSetUp::Load(int AssessmentID, QWidget* AOwner, CalcManagerLink* manager) {
  auto* window = new TfrmRecipeSetUp(AOwner, manager);
  TAssessment run;
  if (!db::GetAssessment(AssessmentID, run)) {
    ui::userMessages().showMessage(QStringLiteral("Unable to find the chosen assessment in the database."));
    window->implemented_ = false;
    return window;
  }
  window->origin_ = {run.TypeID, true, run.TypeID, run.TypeID};
  RecipeFactory::Outcome outcome;
  window->Recipe = window->makeRecipe(outcome);
  if (window->Recipe == nullptr) {
    window->implemented_ = false;
    if (outcome == RecipeFactory::Outcome::NotBuilt) {
      ui::userMessages().showMessage(RecipeFactory::notAvailableText(
          QStringLiteral("Re-opening a ") + QString::fromStdString(run.Type_Name) + QStringLiteral(" run")));
    } else {
      ui::userMessages().showMessage(QStringLiteral("Not yet available"));
    }
    return window;
  }
  window->Initialise();
  window->setRunTexts(QString::fromStdString(run.Name), QString::fromStdString(run.Description));
  window->setWindowTitle(QStringLiteral("Loaded (") + QString::fromStdString(run.Name) + QStringLiteral(")"));
  try {
    window->Recipe->LoadAssessment(AssessmentID);
  } catch (const std::exception& error) {
    ui::userMessages().showError(QString::fromStdString(error.what()));
  }
  return window;
}

void TfrmRecipeSetUp::Initialise() {
  // The recipe names its picture as delivered ("atmos.bmp"); the installation holds our drawing of it.
  imgRecipeImage->setPixmap(installedPixmap(Recipe->RecipeImage, imgRecipeImage->size()));
  const int type = Recipe->AmtTypeID;
  BitBtnLoad->setVisible(DebugShowXMLLoad && type != 7 && type != 8 && !(type >= 36 && type <= 38));

  sgdParameters->setRowCount(0);
  for (int index = 0; index < static_cast<int>(Recipe->RecipeComps.size()); ++index) {
    auto* requester = dynamic_cast<TRequester*>(Recipe->RecipeComps[index]);
    if (requester == nullptr) continue;
    const int row = sgdParameters->rowCount();
    sgdParameters->setRowCount(row + 1);
    sgdParameters->setRowHeight(row, BUTTON_ROW_HEIGHT);
    auto* button = new TReqButton(nullptr, row, index);
    button->setObjectName(QStringLiteral("reqButton%1").arg(row));
    button->setText(requester->TypeName);
    connect(button, &QPushButton::clicked, this, [this, row] { reqButtonClicked(row); });
    sgdParameters->setCellWidget(row, 0, button);
  }
  if (sgdParameters->rowCount() == 0) sgdParameters->setRowCount(1);
  sgdParameters->setFixedHeight(sgdParameters->rowCount() * BUTTON_ROW_HEIGHT + 4);
  ColourButtons();
  adjustSize();
  ownRequesterForms();
}

void TfrmRecipeSetUp::ownRequesterForms() {
  // The forms belong to the window that owns this one (the main window), as this window does: the
  // window manager keeps a program's owned windows above their owner, whichever of its other windows is
  // clicked or closed, instead of letting them fall behind it.
  QWidget* owner = parentWidget();
  if (owner == nullptr || Recipe == nullptr) return;
  for (auto* component : Recipe->RecipeComps) {
    auto* requester = dynamic_cast<TRequester*>(component);
    if (requester == nullptr || requester->Form == nullptr || requester->Form->parentWidget() != nullptr)
      continue;
    requester->Form->setParent(owner, requester->Form->windowFlags() | Qt::Window);
  }
}

std::vector<TReqButton*> TfrmRecipeSetUp::requesterButtons() const {
  std::vector<TReqButton*> buttons;
  for (int row = 0; row < sgdParameters->rowCount(); ++row) {
    if (auto* button = dynamic_cast<TReqButton*>(sgdParameters->cellWidget(row, 0)))
      buttons.push_back(button);
  }
  return buttons;
}

void TfrmRecipeSetUp::EnableButtons() {
  for (auto* button : requesterButtons()) button->setEnabled(true);
}

void TfrmRecipeSetUp::ColourButtons() {
  if (Recipe == nullptr) return;
  for (auto* button : requesterButtons()) {
    const auto* requester = dynamic_cast<TRequester*>(Recipe->RecipeComps[button->RequesterIndex]);
    if (requester == nullptr) continue;
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, requester->ButtonColour);
    button->setPalette(palette);
  }
}

void TfrmRecipeSetUp::setRunTexts(const QString& name, const QString& description) {
  const QSignalBlocker blocker(sgdComment);
  sgdComment->item(0, 1)->setText(name.left(RUN_NAME_LIMIT));
  sgdComment->item(1, 1)->setText(description.left(RUN_DESCRIPTION_LIMIT));
  storeRunTexts();
}

void TfrmRecipeSetUp::storeRunTexts() {
  const QString name = cellOf(*sgdComment, 0, 1);
  const QString description = cellOf(*sgdComment, 1, 1);
  const QString cutName = wholeCharactersWithin(name, RUN_NAME_LIMIT);
  const QString cutDescription = wholeCharactersWithin(description, RUN_DESCRIPTION_LIMIT);
  if (cutName != name || cutDescription != description) {
    const QSignalBlocker blocker(sgdComment);
    sgdComment->item(0, 1)->setText(cutName);
    sgdComment->item(1, 1)->setText(cutDescription);
  }
  if (manager_ != nullptr) manager_->NameChanged(this, RunName(), RunDescription());
}

QString TfrmRecipeSetUp::RunName() const {
  return cellOf(*sgdComment, 0, 1);
}

QString TfrmRecipeSetUp::RunDescription() const {
  return cellOf(*sgdComment, 1, 1);
}

bool TfrmRecipeSetUp::startPass(PassKind kind) {
  if (Recipe == nullptr) return false;
  if (Recipe->Busy()) return false;  // a step of this calculation is still running
  storeRunTexts();
  const QString problem = checkRunNameAndDescription(kind, RunName(), RunDescription(), Recipe->AmtTypeID);
  if (problem.isEmpty()) return true;
  if (kind == PassKind::StepThrough && problem.startsWith(QStringLiteral("Please"))) {
    ui::userMessages().showError(problem);
  } else {
    ui::userMessages().showInformation(problem);
  }
  return false;
}

void TfrmRecipeSetUp::btnStepClick() {
  if (!startPass(PassKind::StepThrough)) return;
  lblCalcStatus->clear();  // the previous pass's "Run Complete" does not belong to this one
  lblStored->clear();
  try {
    Recipe->BlankCalculators();
    Recipe->Done = false;  // a new pass: the last one's Save no longer counts
    Recipe->Mode = 1;
    Recipe->Index = 0;
    Recipe->Next();
  } catch (const std::exception& error) {
    ui::userMessages().showError(QString::fromStdString(error.what()));
  }
  if (Recipe->Done) {
    btnStep->setText(QStringLiteral("&Step Through"));
    pgbrCalc->setValue(pgbrCalc->minimum());
  } else {
    btnStep->setText(QStringLiteral("&Continue"));
  }
}

void TfrmRecipeSetUp::btnRunClick() {
  if (!startPass(PassKind::Run)) return;
  lblCalcStatus->clear();
  lblStored->clear();
  btnRun->setEnabled(false);
  btnStep->setEnabled(false);
  btnCancel->setEnabled(false);
  try {
    Recipe->BlankCalculators();
    pgbrCalc->setValue(0);
    Recipe->Done = false;
    Recipe->Mode = 2;
    Recipe->Index = 0;
    Recipe->Next();
  } catch (const std::exception& error) {
    ui::userMessages().showError(QString::fromStdString(error.what()));
  }
  btnRun->setEnabled(true);
  btnStep->setEnabled(true);
  btnCancel->setEnabled(true);
  btnCancel->setFocus();
}

void TfrmRecipeSetUp::reqButtonClicked(int row) {
  if (Recipe == nullptr || Recipe->Busy()) return;
  const auto buttons = requesterButtons();
  if (row < 0 || row >= static_cast<int>(buttons.size())) return;
  TReqButton* button = buttons[row];
  Recipe->Mode = 3;
  Recipe->Index = 0;
  btnStep->setText(QStringLiteral("&Step Through"));
  OpenFormIndex = button->RequesterIndex;
  for (auto* each : buttons) each->setEnabled(false);
  auto* requester = Recipe->RecipeComps[button->RequesterIndex];
  requester->Activate();
  if (auto* form = dynamic_cast<TRequester*>(requester)->Form) form->showNormal();
}

void TfrmRecipeSetUp::requestClose() {
  if (Recipe != nullptr && Recipe->Busy()) {
    ui::userMessages().showInformation(
        QStringLiteral("The calculation is running: it can be closed when its step has finished."));
    return;
  }
  if (!ui::userMessages().confirm(QStringLiteral("Close Calculation Set Up Window?"))) return;
  if (Recipe != nullptr) Recipe->DeleteMePlease = true;
  if (manager_ != nullptr) {
    manager_->DeleteRecipes();
  } else {
    hide();
    deleteLater();
  }
}

void TfrmRecipeSetUp::BitBtnLoadClick() {
  if (Recipe == nullptr || Recipe->Busy()) return;
  const auto& loader = xmlInputLoader();
  if (!loader) {
    ui::userMessages().showInformation(
        QStringLiteral("Loading inputs from an XML file is not available in this version."));
    return;
  }
  XmlInputChoice choice;
  if (!loader(*this, Recipe->AmtTypeID, choice) || !choice.document) return;
  // The file is read into a new, idle calculation, as into a new window: whatever an earlier file or
  // the user gave is gone (a second file would otherwise add its nuclides to the first one's and keep
  // what it does not name), no form shows out of turn and no OK is pressed for the user. A
  // step-through under way starts again from the first form, showing what was loaded.
  const bool stepping = Recipe->Mode == 1 && btnStep->text() == QStringLiteral("&Continue");
  for (auto* comp : Recipe->RecipeComps) {
    auto* requester = dynamic_cast<TRequester*>(comp);
    if (requester == nullptr) continue;
    requester->ButtonColour = REQUESTER_PENDING;
    if (requester->Form != nullptr) requester->Form->hide();
  }
  RecipeFactory::Outcome outcome;
  if (TRecipe* fresh = makeRecipe(outcome)) {
    delete Recipe;  // not busy (checked above): no step of it is on the way
    Recipe = fresh;
    ownRequesterForms();
  }
  Recipe->Mode = 0;
  Recipe->Index = 0;
  PassFinished();
  EnableButtons();
  ColourButtons();
  setRunTexts(choice.name, choice.description);
  Recipe->Done = false;
  try {
    Recipe->LoadFromXMLFile(*choice.document);
  } catch (const std::exception& error) {
    ui::userMessages().showError(QString::fromStdString(error.what()));
    return;
  }
  if (stepping) btnStepClick();
}

TRecipe* TfrmRecipeSetUp::makeRecipe(RecipeFactory::Outcome& outcome) {
  TRecipe* recipe = recipeFactory().create(origin_.runType, origin_.forLoad, this, outcome);
  if (recipe == nullptr) return nullptr;
  recipe->setParent(this);
  recipe->AmtID = origin_.amtID;
  recipe->AmtModel = origin_.amtModel;
  return recipe;
}

void TfrmRecipeSetUp::UpdateStatus(const QString& Caption) {
  lblCalcStatus->setText(Caption);
  lblCalcStatus->repaint();
}

void TfrmRecipeSetUp::SetProgress(int minimum, int maximum, int position) {
  pgbrCalc->setRange(minimum, maximum);
  pgbrCalc->setValue(position);
}

void TfrmRecipeSetUp::ShowSetUpNormal() {
  showNormal();
}

void TfrmRecipeSetUp::RunStored(const QString& text) {
  lblStored->setText(text);
}

void TfrmRecipeSetUp::PassFinished() {
  btnStep->setText(QStringLiteral("&Step Through"));
  pgbrCalc->setValue(pgbrCalc->minimum());
}

void TfrmRecipeSetUp::RecipeIdle() {
  // A close that came while the step ran is carried out once control is back in the event loop.
  if (Recipe != nullptr && Recipe->DeleteMePlease && manager_ != nullptr) {
    QTimer::singleShot(0, this, [this] { manager_->DeleteRecipes(); });
  }
}

namespace {

// F1 ... F9 without modifiers: the row of the requester button they open, else -1.
int functionKeyRow(const QKeyEvent& key) {
  if (key.modifiers() != Qt::NoModifier) return -1;
  const int row = key.key() - Qt::Key_F1;
  return row >= 0 && row < 9 ? row : -1;
}

}  // namespace

bool TfrmRecipeSetUp::eventFilter(QObject* watched, QEvent* event) {
  // F1 ... F9 pressed anywhere in this window open the forms, ahead of the widget with the focus (a grid
  // would start editing its cell on F2) and of the program's help key, which the override holds back.
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  const auto* widget = qobject_cast<QWidget*>(watched);
  const int row = functionKeyRow(*static_cast<QKeyEvent*>(event));
  if (row < 0 || widget == nullptr || widget->window() != this) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
  } else if (auto* action = findChild<QAction*>(ACTION_NAMES[row])) {
    action->trigger();
  }
  return true;
}

void TfrmRecipeSetUp::closeEvent(QCloseEvent* event) {
  event->ignore();  // the manager releases the window after the confirmation
  requestClose();
}

}  // namespace velta
