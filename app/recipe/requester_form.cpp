// The requester protocol of input forms.
#include "requester_form.h"

#include "recipe.h"
#include "warning_collector.h"

namespace velta {

TRequester* formRequester(const QWidget& form) {
  auto* requester = dynamic_cast<TRequester*>(form.property("veltaRequester").value<QObject*>());
  if (requester == nullptr || requester->Recipe() == nullptr) return nullptr;
  return requester;
}

TRecipe* formRecipe(const QWidget& form) {
  const TRequester* requester = formRequester(form);
  return requester == nullptr ? nullptr : requester->Recipe();
}

void requesterFormOK(QWidget& form) {
  // The requester's checks and the steps it starts show their warnings once, together.
  CollectedWarnings warnings;
  TRequester* requester = formRequester(form);
  TRecipe* recipe = requester == nullptr ? nullptr : requester->Recipe();
  if (recipe == nullptr || recipe->Mode == 0) {
    form.close();
    return;
  }
  if (!requester->Process()) {
    form.showNormal();  // the input stays; the pass waits for the user
    form.raise();
    return;
  }
  requester->Done = true;
  form.close();
  requester->ButtonColour = REQUESTER_ACCEPTED;
  if (auto* host = recipe->Host()) host->ColourButtons();
  if (auto* manager = recipe->Manager()) manager->CheckUp(requester);
}

void requesterFormPending(const QWidget& form) {
  TRequester* requester = formRequester(form);
  if (requester == nullptr) return;
  requester->ButtonColour = REQUESTER_PENDING;
  if (auto* host = requester->Recipe()->Host()) host->ColourButtons();
}

void requesterFormCancel(QWidget& form) {
  if (TRecipe* recipe = formRecipe(form)) {
    if (recipe->Mode == 2) {
      recipe->Mode = 0;
      recipe->Index = 0;
    }
  }
  form.close();
}

void requesterFormBack(QWidget& form) {
  TRequester* requester = formRequester(form);
  if (requester == nullptr) return;
  requester->Back = true;
  form.close();
  if (auto* manager = requester->Recipe()->Manager()) manager->CheckUp(requester);
}

bool requesterFormBackEnabled(const QWidget& form) {
  const TRequester* requester = formRequester(form);
  if (requester == nullptr) return false;
  const TRecipe* recipe = requester->Recipe();
  return recipe->Mode == 1 && !recipe->RecipeComps.empty() && recipe->RecipeComps.front() != requester;
}

void requesterFormClosed(const QWidget& form) {
  if (const TRecipe* recipe = formRecipe(form)) {
    if (auto* host = recipe->Host()) host->EnableButtons();
  }
}

}  // namespace velta
