// The base classes of recipes and their components, and the stepping rules.
#include "recipe.h"

#include <QWidget>
#include <stdexcept>

#include "program_state.h"
#include "requester_form.h"
#include "user_messages.h"
#include "warning_collector.h"

namespace velta {

TRecipe::TRecipe(RecipeHost* AOwner, int TypeID) : AmtTypeID(TypeID), host_(AOwner) {
  // F1 in the calculation's windows opens the help page of its run type.
  setProperty("veltaRunType", TypeID);
}

TRecipe::~TRecipe() = default;

bool TRecipe::IsRequester(int index) const {
  return index >= 0 && index < static_cast<int>(RecipeComps.size()) &&
         dynamic_cast<TRequester*>(RecipeComps[index]) != nullptr;
}

void TRecipe::Next() {
  // Warnings of every step are shown once, in one list, when the outermost step returns.
  CollectedWarnings warnings;
  // The recipe is not freed while this chain runs (closing is refused or deferred while Busy), but a
  // guard keeps the bookkeeping safe in any case.
  QPointer<TRecipe> self(this);
  ++activeDepth_;
  const auto leave = [&] {
    if (!self) return;
    if (--activeDepth_ == 0 && host_ != nullptr) host_->RecipeIdle();
  };
  try {
    if (Index > RecipeCompCount - 1) {
      Done = true;
      if (auto* manager = Manager()) manager->FinishUp(this);
    } else {
      if (host_ != nullptr) host_->SetProgress(0, RecipeCompCount, Index);
      TRecipeComp* component =
          Index >= 0 && Index < static_cast<int>(RecipeComps.size()) ? RecipeComps[Index] : nullptr;
      if (component == nullptr) throw std::logic_error("The calculation has no component at this step.");
      const bool calculator = dynamic_cast<TCalculator*>(component) != nullptr;
      const int at = Index;
      const int mode = Mode;
      component->Activate();
      // A calculator that did not report has stopped the pass where it stands: nothing is saved.
      if (self && calculator && (mode == 1 || mode == 2) && Mode == mode && Index == at) passStopped();
    }
  } catch (...) {
    leave();
    throw;
  }
  leave();
}

void TRecipe::passStopped() {
  ReportCalculationStopped();
  if (host_ == nullptr) return;
  host_->UpdateStatus(QStringLiteral("Calculation stopped: nothing was saved"));
  host_->SetProgress(0, RecipeCompCount, 0);
}

void TRecipe::BlankCalculators() {
  FreeCalculators();
}

void TRecipe::LoadAssessment(int) {
  throw std::logic_error("This calculation cannot be re-opened from the database.");
}

void TRecipe::LoadFromXMLFile(const xml::XmlDocument&) {
  throw std::logic_error("This calculation cannot load its inputs from an XML file.");
}

void TRecipe::FreeCalculators() {
  for (std::size_t i = static_cast<std::size_t>(std::max(NumRequestors, 0)); i < RecipeComps.size(); ++i) {
    if (dynamic_cast<TCalculator*>(RecipeComps[i]) != nullptr) delete RecipeComps[i];
    RecipeComps[i] = nullptr;
  }
  RecipeComps.resize(static_cast<std::size_t>(std::max(RecipeCompCount, 0)), nullptr);
}

void TRecipe::UpdateStatus() {
  UpdateStatus(QStringLiteral("Saving results to database"));
}

void TRecipe::UpdateStatus(const QString& Caption) {
  if (host_ != nullptr) host_->UpdateStatus(Caption);
}

TRecipeComp::TRecipeComp(TRecipe* AOwner) {
  setParent(AOwner);
}

TRecipe* TRecipeComp::Recipe() const {
  return dynamic_cast<TRecipe*>(parent());
}

TRequester::TRequester(TRecipe* AOwner) : TRecipeComp(AOwner) {}

TRequester::~TRequester() {
  delete Form;
}

void TRequester::setForm(QWidget* form) {
  Form = form;
  if (Form == nullptr) return;
  Form->setProperty("veltaRequester", QVariant::fromValue(static_cast<QObject*>(this)));
  // The form's window may belong to the main window, which then frees it with its own windows.
  connect(Form, &QObject::destroyed, this, [this] { Form = nullptr; });
}

void TRequester::Activate() {
  const TRecipe* recipe = Recipe();
  if (recipe == nullptr || Form == nullptr) return;
  switch (recipe->Mode) {
    case 1:
    case 3:
      Form->showNormal();
      Form->raise();
      Form->activateWindow();
      break;
    case 2:
      if (auto* form = dynamic_cast<TRequesterForm*>(Form)) form->btnOKClick();
      break;
    default:
      break;
  }
}

TCalculator::TCalculator(TRecipe* AOwner) : TRecipeComp(AOwner) {}

void TCalculator::Activate() {
  if (const TRecipe* recipe = Recipe()) {
    if (auto* manager = recipe->Manager()) manager->CheckUp(this);
  }
}

void TCalculator::UpdateStatus(const QString& Caption) {
  if (TRecipe* recipe = Recipe()) recipe->UpdateStatus(Caption);
}

void CheckUpRecipe(QObject* Sender) {
  auto* component = dynamic_cast<TRecipeComp*>(Sender);
  if (component == nullptr) return;
  TRecipe* recipe = component->Recipe();
  if (recipe == nullptr) return;
  if (component->Done && recipe->Mode != 3) {
    component->Done = false;
    ++recipe->Index;
    recipe->Next();
    return;
  }
  if (component->Back) {
    component->Back = false;
    switch (recipe->Mode) {
      case 0:
      case 2:
        recipe->Index = 0;
        if (auto* host = recipe->Host()) host->ShowSetUpNormal();
        break;
      case 1:
        // Back to the nearest earlier requester; never below the first component.
        do {
          --recipe->Index;
        } while (recipe->Index >= 0 && !recipe->IsRequester(recipe->Index));
        if (recipe->Index < 0) recipe->Index = 0;
        recipe->Next();
        break;
      default:
        break;
    }
    return;
  }
  if (dynamic_cast<TCalculator*>(component) != nullptr) {
    ++recipe->Index;
    recipe->Next();
  }
  // Otherwise a requester accepted in Mode 3: it keeps Done and nothing advances.
}

QString storedRunText(const QString& name, const QString& project, int runId) {
  return QStringLiteral("Stored as ") + name + QStringLiteral(" in ") + project +
         QStringLiteral(": ID %1 in the data window.").arg(runId);
}

bool FinishUpRecipe(TRecipe& recipe) {
  if (CurrentProjectID == NO_PROJECT) {
    // A run stored without a project would never be listed again.
    recipe.Done = false;
  } else {
    try {
      recipe.Save();
    } catch (...) {
      // Nothing of the run was stored (the Save is one transaction): the status says so at once, and the
      // action's boundary shows what ended the Save.
      recipe.Done = false;
      ReportCalculationStopped();
      if (auto* host = recipe.Host()) host->UpdateStatus(QStringLiteral("Error saving results"));
      throw;
    }
  }
  auto* host = recipe.Host();
  if (recipe.Done) {
    if (host != nullptr) {
      host->UpdateStatus(QStringLiteral("Run Complete"));
      host->RunStored(
          storedRunText(host->RunName(), QString::fromStdString(CurrentProjectName), recipe.AmtID));
      host->PassFinished();
    }
    return true;
  }
  ReportCalculationStopped();
  if (host != nullptr) host->UpdateStatus(QStringLiteral("Error saving results"));
  return false;
}

}  // namespace velta
