// The recipe factory: the one place that maps a run type to its recipe class. The table lists every
// run type of the system with its class, the type its constructor is given and whether a new
// calculation (Make) or a stored run (Load) may use it. Each model room plugs its recipes in with
// registerRecipe, from a function
//     void register<Room>Recipes(velta::RecipeFactory& factory);
// declared in its door header "<room>_recipes.h" (the program calls it at start, see
// program/installed_recipes.cpp). A listed type whose recipe is not registered answers "not available in
// this version".
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace velta {

class TRecipe;
class RecipeHost;

// Creates a recipe for the set-up window AOwner with TypeID as the constructor's second argument.
// The factory calls BlankCalculators on the new recipe afterwards (two-phase set-up).
using RecipeMaker = std::function<TRecipe*(RecipeHost* AOwner, int TypeID)>;

struct RecipeFactoryRow {
  int runType;
  const char* className;
  int typePassed;     // the constructor's second argument (-1: the recipe sets its type itself)
  bool make;          // a new calculation may use the row
  bool load;          // a stored run may be re-opened through the row
  RecipeMaker maker;  // empty until the model room registers it
};

class RecipeFactory {
 public:
  enum class Outcome { Created, NotListed, NotBuilt };

  // Fills in the maker of a listed run type; false (and nothing changes) for a type the table does
  // not list.
  bool registerRecipe(int runType, RecipeMaker maker);
  // Removes every maker (tests).
  void clearMakers();

  const RecipeFactoryRow* row(int runType) const;
  const std::vector<RecipeFactoryRow>& rows() const { return rows_; }

  // The recipe of runType for a new calculation (forLoad false) or a stored run (true), with its
  // calculators created; nullptr with the reason otherwise.
  TRecipe* create(int runType, bool forLoad, RecipeHost* AOwner, Outcome& outcome) const;

  // The message of a listed type whose recipe is not built: "<calculation> is not available in this version."
  static QString notAvailableText(const QString& calculation);

  RecipeFactory();

 private:
  std::vector<RecipeFactoryRow> rows_;
};

// The program's one factory.
RecipeFactory& recipeFactory();

}  // namespace velta
