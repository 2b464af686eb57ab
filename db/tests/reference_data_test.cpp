// Reference data readers on a copy of the bundled database.
#include "velta_db/reference_data.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "database_fixture.h"
#include "velta_db/data_module.h"
#include "velta_db/database_connection.h"
#include "velta_db/reference_data_queries.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;
using Kind = ui::RecordingUserMessages::Kind;

class ReferenceData : public OpenDatabaseTest {};

TEST_F(ReferenceData, AgesFoodsAndRates) {
  TStringArray ages;
  TDoubleArray rates;
  ASSERT_TRUE(GetAges(ages));
  EXPECT_EQ(ages, (TStringArray{"Adult", "Child", "Infant"}));
  ASSERT_TRUE(GetInhalationRates(ages, rates));
  EXPECT_EQ(rates, (TDoubleArray{8100, 5600, 1900}));  // [m3/y], the age table's defaults

  TStringArray foods;
  EXPECT_TRUE(GetFoodsInternal(SharedQuery(), "river", foods));
  EXPECT_EQ(foods, (TStringArray{"Drinking Water", "Freshwater Fish"}));
  EXPECT_TRUE(GetAtmosFoods(foods));
  EXPECT_EQ(foods.size(), 10u);
  EXPECT_FALSE(GetFoodsInternal(SharedQuery(), "nuclide; --", foods));  // only the three food tables
}

TEST_F(ReferenceData, IngestionRatesByEnvironment) {
  TStringArray ages, foods;
  TIngestionRates rates;
  ASSERT_TRUE(GetIngestionRates("Marine", ages, foods, rates));
  EXPECT_EQ(ages, (TStringArray{"Adult", "Child", "Infant"}));
  EXPECT_EQ(foods, (TStringArray{"crustaceans", "fish", "molluscs", "seaweed"}));
  ASSERT_EQ(rates.size(), 3u);
  EXPECT_EQ(rates[0][1], (TIngestionRate{15.0, 100.0}));  // adult fish: average, critical [kg/y]
  EXPECT_EQ(rates[2][3], (TIngestionRate{0.02, 0.2}));    // infant seaweed

  EXPECT_FALSE(GetIngestionRates("marine", ages, foods, rates));  // the environment's case counts

  // A marine food without rates is left out of the foods.
  exec("insert into marine_food (food_id, name) values (99, 'whelks')");
  ASSERT_TRUE(GetIngestionRates("Marine", ages, foods, rates));
  EXPECT_EQ(foods.size(), 4u);

  // Age blocks that do not hold the same foods are refused instead of being matched by position.
  exec("delete from marine_ing_rates where food = 'fish' and age_id = 1");
  EXPECT_FALSE(GetIngestionRates("Marine", ages, foods, rates));

  ASSERT_TRUE(GetIngestionRates("Atmospheric", ages, foods, rates));
  EXPECT_EQ(foods.size(), 10u);
  ASSERT_TRUE(GetIngestionRates("River", ages, foods, rates));
  EXPECT_EQ(foods, (TStringArray{"Drinking Water", "Freshwater Fish"}));
}

TEST_F(ReferenceData, CountriesStartWithTheWorld) {
  TCountries countries;
  ASSERT_TRUE(GetCountries(countries, "marine"));
  ASSERT_GE(countries.size(), 6u);
  EXPECT_EQ(countries[0].Name, "World");
  EXPECT_EQ(countries[1].Name, "EU12");  // then the other groups by name
  EXPECT_TRUE(countries[1].Is_group);
  for (const auto& country : countries) EXPECT_TRUE(country.ForMarine) << country.Name;
  const auto austria =
      std::find_if(countries.begin(), countries.end(), [](const TCountry& c) { return c.Name == "Austria"; });
  EXPECT_EQ(austria, countries.end());  // land-locked: not shown for the sea

  TCountries all;
  ASSERT_TRUE(GetCountries(all, "any"));
  EXPECT_EQ(all.size(), static_cast<std::size_t>(count("select count(*) from country")));
  TCountry belgium;
  GetCountryInternal(SharedQuery(), " Belgium ", belgium);
  EXPECT_EQ(belgium, (TCountry{"Belgium", true, false, true, true, false, true, true}));
}

TEST_F(ReferenceData, DoseCoefficientTableMarksAMissingValueOnce) {
  // ICRP-72 ingestion coefficients of Cs-137 [Sv/Bq]: adult 1.3e-8, child (10 y) 1.0e-8.
  exec("update dose_coefficients set ingestion = null where nuclide_id = 55 and age_id = 1");
  TTwoDimDoubleArray table;
  ASSERT_TRUE(GetIngestionDoseCoefficients({"Adult", "Child", "Infant"}, {"Cs-137", "Sr-90"}, table));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_DOUBLE_EQ(table[0][0], 1.3e-8);
  EXPECT_DOUBLE_EQ(table[1][0], 1.0e-8);
  EXPECT_EQ(table[2][0], -1.0);
  EXPECT_GT(table[2][1], 0.0);
  EXPECT_EQ(messages.texts(), QStringList{"No infant ingestion dose coefficient found for Cs-137."});
  EXPECT_EQ(messages.count(Kind::Warning), 1);

  messages.clear();
  ASSERT_TRUE(GetInhalationDoseCoefficients({"Adult"}, {"Cs-137", "Xx-1"}, table));
  EXPECT_DOUBLE_EQ(table[0][0], 4.6e-9);
  EXPECT_EQ(table[0][1], -1.0);
  EXPECT_EQ(messages.texts(), QStringList{"No adult inhalation dose coefficient found for Xx-1."});

  // A nuclide name is a bound value, never SQL text.
  messages.clear();
  ASSERT_TRUE(GetIngestionDoseCoefficients({"Adult"}, {"x') or (1=1"}, table));
  EXPECT_EQ(table[0][0], -1.0);
}

// A member without a coefficient of its own is missing and warned of, however short-lived it is next to
// an ancestor in the list: Ba-137m (2.55 min) after Cs-137, Bi-211 (2.1 min) and Tl-207 (4.8 min) after
// Pb-211 (36 min), Xe-131m (11.8 d) after I-131 (8.0 d); once for each age group that lacks it.
TEST_F(ReferenceData, DoseCoefficientTableWarnsOfEveryMemberWithoutItsOwn) {
  TTwoDimDoubleArray table;
  ASSERT_TRUE(GetInhalationDoseCoefficients({"Adult", "Infant"},
                                            {"Cs-137", "Ba-137m", "Pb-211", "Bi-211", "Tl-207"}, table));
  for (const auto& row : table) {
    EXPECT_GT(row[0], 0.0);
    EXPECT_EQ(row[1], -1.0);
    EXPECT_GT(row[2], 0.0);
    EXPECT_EQ(row[3], -1.0);
    EXPECT_EQ(row[4], -1.0);
  }
  EXPECT_EQ(messages.texts(), (QStringList{"No adult inhalation dose coefficient found for Ba-137m.",
                                           "No adult inhalation dose coefficient found for Bi-211.",
                                           "No adult inhalation dose coefficient found for Tl-207.",
                                           "No infant inhalation dose coefficient found for Ba-137m.",
                                           "No infant inhalation dose coefficient found for Bi-211.",
                                           "No infant inhalation dose coefficient found for Tl-207."}));

  messages.clear();
  ASSERT_TRUE(GetIngestionDoseCoefficients({"Adult"}, {"I-131", "Xe-131m"}, table));
  EXPECT_EQ(messages.texts(), QStringList{"No adult ingestion dose coefficient found for Xe-131m."});
}

// A noble gas has no ingestion or inhalation coefficient in the bundled database: discharged itself,
// each age group's missing coefficient is warned of, as any other.
TEST_F(ReferenceData, DoseCoefficientTableWarnsOfNobleGases) {
  for (const bool ingestion : {true, false}) {
    const std::string kind = ingestion ? "ingestion" : "inhalation";
    SCOPED_TRACE(kind);
    messages.clear();
    TTwoDimDoubleArray table;
    const TStringArray nuclides{"Rn-222", "Cs-137", "Kr-85"};
    ASSERT_TRUE(ingestion ? GetIngestionDoseCoefficients({"Adult", "Infant"}, nuclides, table)
                          : GetInhalationDoseCoefficients({"Adult", "Infant"}, nuclides, table));
    QStringList expected;
    for (const char* age : {"adult", "infant"})
      for (const char* gas : {"Rn-222", "Kr-85"})
        expected << QString::fromStdString("No " + std::string(age) + " " + kind +
                                           " dose coefficient found for " + gas + ".");
    for (std::size_t age = 0; age < 2; ++age) {
      EXPECT_EQ(table[age][0], -1.0);
      EXPECT_GT(table[age][1], 0.0);
      EXPECT_EQ(table[age][2], -1.0);
    }
    EXPECT_EQ(messages.texts(), expected);
    EXPECT_EQ(messages.count(Kind::Warning), 4);
  }
}

TEST_F(ReferenceData, RiskFactorsAndDefaultOutputTimes) {
  double other = 0, all = 0;
  EXPECT_TRUE(GetRiskFactors(other, all));
  EXPECT_DOUBLE_EQ(all, 5.7e-2);
  EXPECT_DOUBLE_EQ(other, 5.5e-2);

  TDoubleArray times;
  EXPECT_TRUE(GetDefaultOutputTimes(times));
  EXPECT_EQ(times, (TDoubleArray{1, 5, 10, 20, 50, 100}));
  exec("delete from default_output_times");
  EXPECT_FALSE(GetDefaultOutputTimes(times));
  EXPECT_TRUE(times.empty());

  CloseDatabase();
  EXPECT_FALSE(GetDefaultOutputTimes(times));
  TCountries countries;
  EXPECT_FALSE(GetCountries(countries, "marine"));
}

}  // namespace
}  // namespace velta::db
