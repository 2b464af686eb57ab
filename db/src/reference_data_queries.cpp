// Reference tables of the dose assessments.
#include "velta_db/reference_data_queries.h"

#include <QString>
#include <algorithm>

#include "query_values.h"
#include "velta_db/blob_helpers.h"
#include "warning_reports.h"

namespace velta::db {
namespace {

std::string lowerCase(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

}  // namespace

bool GetAgesInternal(VeltaQuery& query, TStringArray& Ages) {
  query.setSql("select age from age order by age");
  query.open();
  Ages.clear();
  for (; !query.eof(); query.next()) Ages.push_back(trimmed(query.asString(std::size_t{0})));
  query.close();
  return !Ages.empty();
}

bool GetInhalationRatesInternal(VeltaQuery& query, TStringArray& Ages, TDoubleArray& Rates) {
  query.setSql("select age, inhalation_rate from age order by age");
  query.open();
  Ages.clear();
  Rates.clear();
  for (; !query.eof(); query.next()) {
    Ages.push_back(trimmed(query.asString(std::size_t{0})));
    Rates.push_back(query.asDouble(std::size_t{1}));
  }
  query.close();
  return !Ages.empty();
}

bool GetFoodsInternal(VeltaQuery& query, const std::string& Environment, TStringArray& Foods) {
  // The table name comes from this fixed list, never from the caller's text.
  const auto environment = trimmed(Environment);
  if (environment != "atmos" && environment != "marine" && environment != "river") return false;
  query.setSql("select name from " + environment + "_food order by name");
  query.open();
  Foods.clear();
  for (; !query.eof(); query.next()) Foods.push_back(trimmed(query.asString(std::size_t{0})));
  query.close();
  return !Foods.empty();
}

bool GetIngestionRatesInternal(VeltaQuery& query, const std::string& Environment, TStringArray& Ages,
                               TStringArray& Foods, TIngestionRates& Rates) {
  std::string from;
  std::string where = "where food.food_id = ing.food_id and a.age_id = ing.age_id";
  if (Environment == "Atmospheric") {
    from = "from atmos_food food, age a, atmos_ing_rates ing";
  } else if (Environment == "River") {
    from = "from river_food food, age a, river_ing_rates ing";
  } else if (Environment == "Marine") {
    from = "from marine_food food, age a, marine_ing_rates ing";
    where = "where food.name = ing.food and a.age_id = ing.age_id";
  } else {
    return false;
  }
  query.clear();
  query.add("select food.name, a.age, ing.critical_rate, ing.average_rate");
  query.add(from);
  query.add(where);
  query.add("order by a.age, food.name");
  query.open();

  // Age blocks in order; every block must hold the foods of the first, in the same order, so that
  // rates are never matched to the wrong food.
  TStringArray ages;
  TTwoDimStringArray foodsByAge;
  TIngestionRates rates;
  for (; !query.eof(); query.next()) {
    const auto age = trimmed(query.asString(std::size_t{1}));
    if (ages.empty() || ages.back() != age) {
      ages.push_back(age);
      foodsByAge.emplace_back();
      rates.emplace_back();
    }
    foodsByAge.back().push_back(trimmed(query.asString(std::size_t{0})));
    rates.back().push_back(TIngestionRate{query.asDouble(std::size_t{3}), query.asDouble(std::size_t{2})});
  }
  query.close();
  if (ages.size() != 3) return false;
  for (const auto& foods : foodsByAge) {
    if (foods != foodsByAge.front()) return false;
  }
  Ages = ages;
  Foods = foodsByAge.front();
  Rates = rates;
  return true;
}

void GetCountriesInternal(VeltaQuery& query, TCountries& Countries, const std::string& Environment) {
  if (Environment == "atmospheric") {
    query.setSql("SELECT name FROM country WHERE display_atmospheric = 1 ");
  } else if (Environment == "marine") {
    query.setSql("SELECT name FROM country WHERE display_marine = 1 ");
  } else {
    query.setSql("SELECT name FROM country ");
  }
  query.add("ORDER BY is_group DESC, name");
  query.open();
  TStringArray names;
  for (; !query.eof(); query.next()) names.push_back(query.asString(std::size_t{0}));
  query.close();

  Countries.clear();
  for (const auto& name : names) {
    TCountry country;
    GetCountryInternal(query, name, country);
    if (country.Name == "World") {
      Countries.insert(Countries.begin(), country);
    } else {
      Countries.push_back(country);
    }
  }
}

void GetCountryInternal(VeltaQuery& query, const std::string& Name, TCountry& Country) {
  query.clear();
  query.add("SELECT is_eu27, is_eu25, is_eu12, is_group, display_atmospheric,");
  query.add("display_marine FROM country WHERE name = :country");
  query.setParam("country", trimmed(Name));
  query.open();
  Country = TCountry{};
  Country.Name = trimmed(Name);
  if (!query.eof()) {
    Country.Is_Eu27 = query.asInteger("is_eu27") == 1;
    Country.Is_Eu25 = query.asInteger("is_eu25") == 1;
    Country.Is_Eu12 = query.asInteger("is_eu12") == 1;
    Country.Is_group = query.asInteger("is_group") == 1;
    Country.ForAtmos = query.asInteger("display_atmospheric") == 1;
    Country.ForMarine = query.asInteger("display_marine") == 1;
  }
  query.close();
}

bool GetDoseCoefficientTableInternal(VeltaQuery& query, const TStringArray& Ages, bool IsIngestion,
                                     const TStringArray& Nuclides, TTwoDimDoubleArray& Table) {
  const std::string kind = IsIngestion ? "ingestion" : "inhalation";
  Table.assign(Ages.size(), TDoubleArray(Nuclides.size(), -1.0));
  for (std::size_t age = 0; age < Ages.size(); ++age) {
    struct Row {
      std::string name;
      bool held;
      double value;
    };
    std::vector<Row> rows;
    if (!Nuclides.empty()) {
      query.clear();
      query.add("select n.name, d." + kind + " ");
      // The unary plus keeps the database from using an index on age_id.
      query.add(
          "from nuclide n, dose_coefficients d where n.nuclide_id = d.nuclide_id and +d.age_id = "
          "(select age_id from age where age = :age)");
      query.add("and n.name in " + ParameterListText(query, "nuc", Nuclides));
      query.setParam("age", Ages[age]);
      query.open();
      for (; !query.eof(); query.next()) {
        rows.push_back({trimmed(query.asString(std::size_t{0})), !query.isNull(std::size_t{1}),
                        query.asDouble(std::size_t{1})});
      }
      query.close();
    }
    for (std::size_t nuc = 0; nuc < Nuclides.size(); ++nuc) {
      const auto found = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
        return row.held && row.name == trimmed(Nuclides[nuc]);
      });
      if (found != rows.end()) {
        Table[age][nuc] = found->value;
        continue;
      }
      ui::reportWarning(
          "No " + lowerCase(Ages[age]) + " " + kind + " dose coefficient found for " + Nuclides[nuc] + ".",
          Nuclides[nuc]);
    }
  }
  return true;
}

bool GetRiskFactorsInternal(VeltaQuery& query, double& Other, double& All) {
  query.setSql("select cancer_type, risk_factor from health_detriment");
  query.open();
  for (int row = 0; row < 2 && !query.eof(); ++row, query.next()) {
    if (trimmed(query.asString(std::size_t{0})) == "All") {
      All = query.asDouble(std::size_t{1});
    } else {
      Other = query.asDouble(std::size_t{1});
    }
  }
  query.close();
  return true;
}

bool GetDefaultOutputTimesInternal(VeltaQuery& query, TDoubleArray& Times) {
  query.clear();
  query.add("select *");
  query.add("from default_output_times");
  query.add("order by output_time");
  query.open();
  Times.clear();
  for (; !query.eof(); query.next()) Times.push_back(query.asDouble(std::size_t{0}));
  query.close();
  return !Times.empty();
}

}  // namespace velta::db
