// What the navigation tree holds, read from the database: the end points (run types that are not
// models) in the database's order, each under "Models" or "EVALOR", with its methods (the run types
// that feed it, those serving all pathways for an assessment end point).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velta {

struct TreeMethod {
  std::string screenName;
  int id = -1;
};

struct TreeEndpoint {
  std::string screenName;
  int id = -1;
  bool isModel = false;  // under "Models", else under "EVALOR"
  std::vector<TreeMethod> methods;
};

// How the tree shows a run type's screen name: in one style, sentence case ("Variable Marine Collective
// Dose" shows as "Variable marine collective dose"), the model names (Agrimo, Aerol, Pelago, Terrad,
// Virev) and words written all in capitals kept. Display only: the screen name stays the node's key.
std::string TreeCaption(const std::string& screenName);

// Nothing when the end points cannot be read (no database, or none listed).
std::optional<std::vector<TreeEndpoint>> readTreeContent();

}  // namespace velta
