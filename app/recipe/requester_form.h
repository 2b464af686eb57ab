// The protocol by which an input form owned by a requester drives its recipe: OK validates through
// the requester and advances the stepping, Cancel stops a run, Back steps back, closing gives the
// set-up window's buttons back. TfrmReqTemplate and the model-run picker follow it.
#pragma once

#include <QWidget>

namespace velta {

class TRecipe;
class TRequester;

// An input form whose OK and Cancel commands the framework can press (Run mode, and the manager
// closing open forms).
class TRequesterForm {
 public:
  virtual ~TRequesterForm() = default;
  virtual void btnOKClick() = 0;
  virtual void btnCancelClick() = 0;
};

// The requester that owns the form when that requester belongs to a recipe; else nullptr.
TRequester* formRequester(const QWidget& form);
TRecipe* formRecipe(const QWidget& form);

// OK: outside a recipe or in Mode 0 the form closes; else Process: True marks the requester done,
// closes the form, colours its button blue and reports to CheckUp; False shows the form again.
void requesterFormOK(QWidget& form);
// Cancel: in Run the recipe returns to Mode 0 at Index 0; the form closes.
void requesterFormCancel(QWidget& form);
// Back: the requester's Back is set, the form closes and CheckUp steps back.
void requesterFormBack(QWidget& form);
// Back is offered in Mode 1 on a requester that is not the recipe's first component.
bool requesterFormBackEnabled(const QWidget& form);
// The form's requester is shown as not yet accepted (maroon) in the set-up window; outside a recipe
// nothing happens.
void requesterFormPending(const QWidget& form);
// The form closed: the set-up window's requester buttons are enabled again.
void requesterFormClosed(const QWidget& form);

}  // namespace velta
