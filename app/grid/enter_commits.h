// Enter in a grid cell commits the typed value as Tab does. By itself the cell editor hands its text to
// the grid only after Enter has been handled, so a grid that moves on with Enter would move on with the
// old value and drop the typed one.
#pragma once

class QAbstractItemView;

namespace velta {

// From now on Enter in an editor of the view first puts the typed text into the cell and closes the
// editor, then reaches the view as a key press of its own, so that the form's Enter handling (moving
// on, checking the row) sees the value typed.
void CommitTypedValueOnEnter(QAbstractItemView& View);

}  // namespace velta
