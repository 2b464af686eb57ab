// One answer per leave. Leaving a box or a grid cell runs the form's check of what it holds; a check
// that shows a message hands the focus to the message while it is on show, so that the form's box (or
// the cell's editor) is left once more. That second leave is none of the user's: while a check answers,
// no other leave is checked, and the focus taken by the check's message reaches no widget of the form
// (no edit finishes, no cell editor commits again). Every leave check of the program runs through here.
#pragma once

#include <functional>
#include <type_traits>

class QLineEdit;
class QWidget;

namespace velta::ui {

// Runs Check as the answer to a leave, unless another leave is being answered now: then nothing runs
// and the leave counts as accepted. Gives Check's verdict: true when the text stands as typed (it may be
// written again in its format), false when the check refused it or put another text in its place.
bool answerLeave(const std::function<bool()>& Check);
// The same for a check that gives no verdict.
template <class Check>
requires std::is_void_v<std::invoke_result_t<Check&>>
void answerLeave(Check&& Run) {
  answerLeave(std::function<bool()>([&Run] {
    Run();
    return true;
  }));
}

// From now on Check answers every leave of Box, whether its text changed or not: the focus moving from
// Box to another control of its window (Tab, a click), and Enter in Box. An Enter whose check refused or
// replaced the text ends in Box: it does not also press the window's default button, and the focus
// stays where the check put it. Another window becoming active leaves Box only when something was typed
// into it since its last answer.
void checkEveryLeave(QLineEdit& Box, std::function<bool()> Check);

// From now on Check answers the focus leaving Area (Area or any widget inside it, a grid's cell editor
// among them) for another control of its window; another window becoming active leaves nothing. Enter is
// left to the form.
void checkAreaLeave(QWidget& Area, std::function<void()> Check);

}  // namespace velta::ui
