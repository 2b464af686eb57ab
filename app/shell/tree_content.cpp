// Reading the navigation tree from the database.
#include "tree_content.h"

#include <QString>
#include <QStringList>
#include <array>

#include "velta_db/run_types.h"

namespace velta {

std::string TreeCaption(const std::string& screenName) {
  static const std::array<QString, 5> MODEL_NAMES = {"Agrimo", "Aerol", "Pelago", "Terrad", "Virev"};
  QStringList words = QString::fromStdString(screenName).split(QLatin1Char(' '));
  for (qsizetype w = 1; w < words.size(); ++w) {
    QString& word = words[w];
    if (word.size() > 1 && word == word.toUpper()) continue;  // an abbreviation
    word = word.toLower();
    for (const QString& model : MODEL_NAMES)
      if (word == model.toLower()) word = model;
  }
  return words.join(QLatin1Char(' ')).toStdString();
}

std::optional<std::vector<TreeEndpoint>> readTreeContent() {
  TStringArray names;
  TIntArray ids;
  TBoolArray isModel;
  if (!db::GetEndpointTypes(names, ids, isModel)) return std::nullopt;
  std::vector<TreeEndpoint> endpoints;
  for (std::size_t i = 0; i < names.size() && i < ids.size(); ++i) {
    TreeEndpoint endpoint{names[i], ids[i], i < isModel.size() && isModel[i], {}};
    TStringArray methodNames;
    TIntArray methodIds;
    if (db::GetEndpointInputTypes(names[i], false, false, false, methodNames, methodIds)) {
      for (std::size_t m = 0; m < methodNames.size() && m < methodIds.size(); ++m)
        endpoint.methods.push_back({methodNames[m], methodIds[m]});
    }
    endpoints.push_back(std::move(endpoint));
  }
  return endpoints;
}

}  // namespace velta
