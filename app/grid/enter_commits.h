// Enter in a grid cell commits the typed value as Tab does. By itself the cell editor hands its text to
// the grid only after Enter has been handled, so a grid that moves on with Enter would move on with the
// old value and drop the typed one. A form that shows other values in its grid (another tab, a restored
// row) first commits the editor still open, which a click on a tab or a tool button leaves open. Forms
// hang their own Enter handling (checking a row, moving on, choosing a run) on a widget here too.
#pragma once

#include <functional>

class QAbstractItemView;
class QWidget;

namespace velta {

// From now on Enter in an editor of the view first puts the typed text into the cell and closes the
// editor, then reaches the view as a key press of its own, so that the form's Enter handling (moving
// on, checking the row) sees the value typed.
void CommitTypedValueOnEnter(QAbstractItemView& View);

// The text typed into the view's open cell editor goes into its cell and the editor closes, as leaving
// the cell does; nothing happens without an open editor. Widgets held in cells are not editors and are
// left alone.
void CommitOpenEditor(QAbstractItemView& View);

// What becomes of the Enter key once a form's handler has run.
enum class AfterEnter {
  KeyUsed,      // the key ends there: the widget does not act on it as well
  KeyPassedOn,  // the widget then handles the key as it does without the handler
};

// From now on Enter (either key) pressed on Widget first runs Handler. On a grid that commits on Enter
// the handler sees the typed value, as the key reaches the grid once the editor has closed.
void RunOnEnter(QWidget& Widget, AfterEnter Then, std::function<void()> Handler);

}  // namespace velta
