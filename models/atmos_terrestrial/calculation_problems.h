// What a calculation step refuses: every windowless function that can refuse returns the list of problems
// (texts for the user); empty means done. A calculator that gets problems shows them and does not report
// completion, so the calculation stops at that step and nothing is saved.
#pragma once

#include <string>
#include <vector>

namespace velta::models {

using Problems = std::vector<std::string>;

// Shows the problems as one message, a line each.
void showProblems(const Problems& problems);

}  // namespace velta::models
