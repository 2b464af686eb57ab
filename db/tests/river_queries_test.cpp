// River model run queries on a copy of the bundled database: the result texts, the stores of
// screening and dynamic runs, their readers for the viewer, the dose assessment and the input forms,
// the default rivers and the element values.
#include "velta_db/river_queries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "database_fixture.h"
#include "river_samples.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/catalogue.h"
#include "velta_db/river_interface.h"

namespace velta::db {
namespace {

using testing::OpenDatabaseTest;

// The first two are nuclide ids and the last two element ids. ElementIDs follow the nuclide order,
// so caesium goes with Cs-137.
constexpr int SR90 = 22, CS137 = 55, STRONTIUM = 38, CAESIUM = 23;

class RiverQueriesTest : public OpenDatabaseTest {
 protected:
  // Folder handed to the viewer and assessment readers; the screening test checks that no result
  // text is left in it.
  std::string workFolder() const { return (database.folder() / "temp").string(); }

  // Inputs and results line up by index with NuclideIDs. Depth, Width, Distance, DilutionFactor
  // and EffluentFlow are left unset, which is stored as the simple screening model.
  static RiverScreeningRunRecord screeningRun() {
    RiverScreeningRunRecord r;
    r.Inputs.NuclideIDs = {CS137, SR90};
    r.Inputs.DischargeRates = {2e9, 1.23456e10};
    r.Inputs.ElementIDs = {CAESIUM, STRONTIUM};
    r.Inputs.Kds = {2000, 1000};
    r.Inputs.KPrimes = {0, 0};
    r.Inputs.FishCFs = {2000, 60};
    r.FlowRate = 1;
    r.SSL = 1e-5;
    r.Unfiltered = {1.5e-8, 2.5e-8};
    r.Filtered = {1.4e-8, 2.4e-8};
    r.BedSediment = {1.3e-8, 2.3e-8};
    // The stored results are multiplied by the discharge rate in the viewer, e.g. fish Cs-137
    // 1.2e-8 × 2e9 = 24. The assessment reader returns them as stored, e.g. 2.3e-8.
    r.Fish = {1.2e-8, 2.2e-8};
    return r;
  }

  // Two sections, times 1.4 and 10 years; every value distinct so that a misplaced index shows.
  static RiverDynamicRunRecord dynamicRun() { return testing::sampleRiverDynamicRun({1.4, 10}); }

  // Amt type 6 is a screening run and 14 a dynamic one; the run summaries report them as
  // "Screening" and "Dynamic".
  int storeScreening(const RiverScreeningRunRecord& record, const std::string& name = "screen") {
    int id = -1;
    EXPECT_TRUE(CreateRunAndStore(id, name, "", 1, 6, testing::PROGRAM_VERSION, [&](VeltaQuery& q, int amt) {
      return StoreRiverScreeningRunInternal(q, amt, record);
    }));
    return id;
  }
  int storeDynamic(const RiverDynamicRunRecord& record, const std::string& name = "dynamic") {
    int id = -1;
    EXPECT_TRUE(CreateRunAndStore(id, name, "", 1, 14, testing::PROGRAM_VERSION, [&](VeltaQuery& q, int amt) {
      return StoreRiverDynamicRunInternal(q, amt, record);
    }));
    return id;
  }
};

TEST(RiverResultTexts, ScreeningAndDynamicLayouts) {
  // Four significant digits and a three-digit exponent, padded to 14 characters: "1.235E+003" has
  // 10 characters plus 4 spaces, and with the minus sign "-2.500E-012" has 11 plus 3.
  EXPECT_EQ(RiverNumberText(1234.5), "1.235E+003    ");
  EXPECT_EQ(RiverNumberText(-2.5e-12), "-2.500E-012   ");

  // A header line with the count and ids, then one line per nuclide with its four media values: 3
  // lines for 2 nuclides.
  const auto screening = RiverScreeningText({5, 12}, {1, 2}, {3, 4}, {5, 6}, {7, 8});
  EXPECT_EQ(screening.substr(0, screening.find("\r\n")), "2 5 12 ");
  EXPECT_EQ(std::count(screening.begin(), screening.end(), '\n'), 3);

  const TThreeDimDynArray one(1, TTwoDimDoubleArray(1, TDoubleArray(2, 1.0)));
  const auto dynamic = RiverDynamicText({7}, {1.4, 10}, 1, one, one, one, one, one);
  // The second line starts with the time count, and 1.4 is written as the whole year 1.
  EXPECT_EQ(dynamic.substr(0, dynamic.find("\r\n", dynamic.find("\r\n") + 2)), "1 7 \r\n2  1 10");
}

// A text that ends where a value is due, or holds something else there, is damaged; a missing file is
// no text at all.
TEST(RiverResultTexts, ParsersRefuseShortOrMissingFiles) {
  const auto file = std::filesystem::temp_directory_path() / "river_short_text.txt";
  const struct {
    const char* name;
    std::string text;
    std::string reason;
  } cases[] = {
      {"ends in the values", "2 5 12\n1 2 3 4\n5 6 7", "the text ends where a value is due."},
      {"a count far beyond the values", "99999999 1", "the count 99999999 is more than the text holds."},
      {"a value that is none", "1 5\n1 x 3 4\n", "\"x\" stands where a number is due."},
      {"an identifier that is none", "1 5.5\n1 2 3 4\n", "\"5.5\" stands where a whole number is due."},
  };
  TIntArray ids;
  TDoubleArray a, b, c, d;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Binary mode writes the case text byte for byte, with no line end conversion.
    std::ofstream(file, std::ios::binary) << row.text;
    try {
      // Every damaged case throws DamagedResultText, whose message adds the reason to a fixed
      // opening, instead of returning false.
      ReadRiverScreeningText(file.string(), ids, a, b, c, d);
      ADD_FAILURE() << "a damaged text was read";
    } catch (const DamagedResultText& damaged) {
      EXPECT_EQ(damaged.what(), "The stored results of this run are damaged: " + row.reason);
    }
    // The file is deleted after reading even when reading threw.
    EXPECT_FALSE(std::filesystem::exists(file));  // removed after reading
  }
  // With no file, the reader returns false instead of throwing.
  EXPECT_FALSE(ReadRiverScreeningText(file.string(), ids, a, b, c, d));
}

TEST_F(RiverQueriesTest, ScreeningRunStoresItsInputsAndScaledResults) {
  const int run = storeScreening(screeningRun());
  // The simple model leaves the extended characteristics null and reads back as such.
  EXPECT_EQ(count("select count(*) from river_amt where amt_id = " + std::to_string(run) +
                  " and depth is null and dilution_factor is null and effluent_flow is null"),
            1);
  TRivScreenModelChar chars;
  TStringArray elements;
  TDoubleArray kds, cfs;
  // Depth stored as null reads back as 0, and element names come from ElementIDs in the stored
  // order.
  ASSERT_TRUE(ReadRiverScreeningInputs(run, chars, elements, kds, cfs));
  EXPECT_EQ(chars.TypeModel, "Simple screening model");
  EXPECT_EQ(chars.MeanFlowRate, 1);
  EXPECT_EQ(chars.Depth, 0);
  EXPECT_EQ(elements, (TStringArray{"Caesium", "Strontium"}));
  EXPECT_EQ(kds, (TDoubleArray{2000, 1000}));
  EXPECT_EQ(cfs, (TDoubleArray{2000, 60}));

  TStringArray nuclides, media;
  TTwoDimDoubleArray values;
  ASSERT_TRUE(ReadRiverScreeningForViewer(run, workFolder(), nuclides, values, media));
  // Column captions show each nuclide with its discharge rate to three significant digits, so
  // 1.23456e10 becomes 1.23E+10.
  EXPECT_EQ(nuclides, (TStringArray{"Cs-137 (2.00E+9 Bq/y)", "Sr-90 (1.23E+10 Bq/y)"}));
  EXPECT_EQ(media.front(), "Unfiltered water (Bq/m3)");
  EXPECT_NEAR(values[0][1], 2.5e-8 * 1.23456e10, 1e-3 * 2.5e-8 * 1.23456e10);  // text holds 4 digits
  EXPECT_NEAR(values[3][0], 1.2e-8 * 2e9, 1e-12);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(workFolder()) / (std::to_string(run) + ".txt")));

  TDoubleArray bed, fish, water;
  // The flags select bed, fish and water: fish is false and stays empty, and the water value
  // returned is the filtered one (2.4e-8), not the unfiltered.
  ASSERT_TRUE(ReadRiverScreeningForEvalor(run, workFolder(), {SR90}, true, false, true, bed, fish, water));
  EXPECT_NEAR(bed[0], 2.3e-8, 1e-20);
  EXPECT_TRUE(fish.empty());
  EXPECT_NEAR(water[0], 2.4e-8, 1e-20);
  // Nuclide id 1 is not in the run, so the whole call fails with the message below.
  EXPECT_FALSE(ReadRiverScreeningForEvalor(run, workFolder(), {SR90, 1}, true, true, true, bed, fish, water));
  EXPECT_EQ(messages.texts().back(),
            "Not all nuclides found in selected model. (ReadRiverScreeningForEvalorInternal)");
  TThreeDimDynArray f, t, fi, b;
  // A screening run is refused by the dynamic reader.
  EXPECT_FALSE(ReadRiverDynamicForEvalor(run, workFolder(), {SR90}, {1}, true, true, true, f, t, fi, b));
  EXPECT_EQ(messages.texts().back(),
            "AmtID is not a valid dynamic river model id (ReadRiverDynamicForEvalorInternal)");
}

TEST_F(RiverQueriesTest, ExtendedScreeningCharacteristicsChooseTheModelText) {
  auto record = screeningRun();
  // Depth, width and distance alone select the complete mixing text. Adding a dilution factor and
  // an effluent flow below selects the plain extended model.
  record.Depth = 2;
  record.Width = 30;
  record.Distance = 100;
  TRivScreenModelChar chars;
  TStringArray elements;
  TDoubleArray kds, cfs;
  ASSERT_TRUE(ReadRiverScreeningInputs(storeScreening(record, "mixing"), chars, elements, kds, cfs));
  EXPECT_EQ(chars.TypeModel, "Extended screening model with complete mixing");
  record.DilutionFactor = 10;
  record.EffluentFlow = 0.5;
  ASSERT_TRUE(ReadRiverScreeningInputs(storeScreening(record, "effluent"), chars, elements, kds, cfs));
  EXPECT_EQ(chars.TypeModel, "Extended screening model");
  EXPECT_EQ(chars.EffluentFlowRate, 0.5);
}

TEST_F(RiverQueriesTest, AStoreThatFailsLeavesNothingOfTheRun) {
  // The nuclides are written before the element coefficients are found not to fit.
  auto record = screeningRun();
  // One Kd fewer than nuclides makes the store fail after rows were written; the counts show those
  // rows are undone with the run.
  record.Inputs.Kds.pop_back();
  const auto runsBefore = count("select count(*) from amt");
  const auto nuclideRowsBefore = count("select count(*) from amt_nuclides");
  int id = -1;
  EXPECT_FALSE(CreateRunAndStore(
      id, "broken", "", 1, 6, testing::PROGRAM_VERSION,
      [&](VeltaQuery& q, int amt) { return StoreRiverScreeningRunInternal(q, amt, record); }));
  EXPECT_EQ(count("select count(*) from amt"), runsBefore);
  EXPECT_EQ(count("select count(*) from amt_nuclides"), nuclideRowsBefore);
}

TEST_F(RiverQueriesTest, DynamicRunStoresSectionsTimesAndResults) {
  const int run = storeDynamic(dynamicRun());
  // A screening run has no section row and reports 0 sections.
  EXPECT_EQ(GetSectionCount(run), 2);
  EXPECT_EQ(GetSectionCount(storeScreening(screeningRun())), 0);
  int treatment = -1;
  EXPECT_TRUE(GetRiverWaterTreatment(run, treatment));
  // The sample run's treatment 1 is listed as "Coagulation" in the run summaries.
  EXPECT_EQ(treatment, 1);

  int sections = 0;
  double density = 0;
  TRiverSections stored;
  TStringArray elements;
  TDoubleArray kds, kps, cfs;
  ASSERT_TRUE(ReadRiverDynamicInputs(run, sections, density, treatment, stored, elements, kds, kps, cfs));
  EXPECT_EQ(stored, dynamicRun().Sections);
  EXPECT_EQ(density, 2.6);
  EXPECT_EQ(kps, (TDoubleArray{0.05, 0.01}));
  TDoubleArray factors;
  // The third argument receives the element names, matched to one factor each.
  ASSERT_TRUE(ReadRiverTreatmentFactors(run, treatment, elements, factors));
  EXPECT_EQ(factors, (TDoubleArray{0.5, 0.25}));

  // Times are whole years in the text: 1.4 is read as 1.
  TTwoDimDoubleArray values;
  TStringArray times, columns;
  double rate = 0;
  // The medium name matches regardless of case. With a single nuclide, the table is
  // values[time][section] and the rate returned is that nuclide's discharge, 2e9 for Sr-90.
  ASSERT_TRUE(ReadRiverDynamicForViewer(run, workFolder(), "fIsH", "Sr-90", values, times, columns, rate));
  EXPECT_EQ(times, (TStringArray{"1", "10"}));
  EXPECT_EQ(columns, (TStringArray{"Section 1", "Section 2"}));
  EXPECT_EQ(rate, 2e9);
  EXPECT_NEAR(values[1][1], 4e-9 * (2 + 10 + 100) * 2e9, 1e-3 * 4e-9 * 112 * 2e9);

  ASSERT_TRUE(
      ReadRiverDynamicForViewer(run, workFolder(), "Treated water", "All", values, times, columns, rate));
  ASSERT_EQ(columns.size(), 2u * 5u);
  EXPECT_EQ(columns[0], "Section 1");
  EXPECT_EQ(columns[2], "Cs-137 (1.00E+9 Bq/y)");
  EXPECT_EQ(columns[5], "Section 2");
  EXPECT_EQ(values[0][0], -1);
  EXPECT_EQ(values[0][4], -1);
  EXPECT_NEAR(values[0][5 + 3], 5e-9 * (2 + 10) * 2e9, 1e-3 * 5e-9 * 12 * 2e9);

  // Sediment is not one of the media this viewer knows, so it fails with the message below.
  EXPECT_FALSE(ReadRiverDynamicForViewer(run, workFolder(), "sediment", "All", values, times, columns, rate));
  EXPECT_EQ(messages.texts().back(), "Could not find results for sediment");

  TThreeDimDynArray filtered, treated, fish, bed;
  // Only the requested time 10 is returned; with the bed flag false, the bed array stays empty.
  ASSERT_TRUE(ReadRiverDynamicForEvalor(run, workFolder(), {SR90}, {10}, false, true, true, filtered, treated,
                                        fish, bed));
  EXPECT_TRUE(bed.empty());
  EXPECT_NEAR(treated[0][1][0], 5e-9 * 112, 1e-3 * 5e-9 * 112);
  EXPECT_NEAR(filtered[0][0][0], 1e-9 * 102, 1e-3 * 1e-9 * 102);
  // Every requested time must be an output time of the run; 5 is not, so the call fails.
  EXPECT_FALSE(ReadRiverDynamicForEvalor(run, workFolder(), {SR90}, {5}, false, true, true, filtered, treated,
                                         fish, bed));
  EXPECT_EQ(messages.texts().back(),
            "Not all times found in selected model. (ReadRiverDynamicForEvalorInternal)");
}

TEST_F(RiverQueriesTest, DefaultRiversAndRunsToStartFrom) {
  const int run = storeDynamic(dynamicRun(), "A stored river");
  TDefaultRivers rivers;
  // The bundled default river comes first with its flag true, then stored dynamic runs by id and
  // name with the flag false.
  ASSERT_TRUE(ReadRiverChoices(rivers));
  ASSERT_EQ(rivers.size(), 2u);
  EXPECT_EQ(rivers[0], (TDefaultRiver{1, "Example River", true}));
  EXPECT_EQ(rivers[1], (TDefaultRiver{run, "A stored river", false}));

  double density = 0;
  TRiverSections sections;
  // The flag selects the default river tables; with false, the id is a stored run's, as in the
  // next call.
  ASSERT_TRUE(ReadRiverSections(1, true, density, sections));
  EXPECT_EQ(density, 2.6);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[2].WCV, 70);
  EXPECT_EQ(sections[0].Length, 5000);
  ASSERT_TRUE(ReadRiverSections(run, false, density, sections));
  EXPECT_EQ(sections, dynamicRun().Sections);

  // Section numbers that do not run 1 .. n are refused rather than placed out of range.
  exec(
      "update river_default_river_sections set section_number = 7 where river_id = 1 and section_number = 3");
  // With a section numbered 7 among three, the reader fails instead of writing past the array. An
  // unknown river id also fails.
  EXPECT_FALSE(ReadRiverSections(1, true, density, sections));
  EXPECT_FALSE(ReadRiverSections(424242, true, density, sections));
}

TEST_F(RiverQueriesTest, RunsWithNuclidesHoldEveryGivenNuclide) {
  auto both = screeningRun();
  const int screening = storeScreening(both, "both");
  auto csOnly = dynamicRun();
  csOnly.Inputs.NuclideIDs = {CS137};
  csOnly.Inputs.DischargeRates = {1};
  for (auto* m : {&csOnly.Filtered, &csOnly.Suspended, &csOnly.BedSediment, &csOnly.Fish, &csOnly.Treated})
    m->pop_back();
  const int dynamic = storeDynamic(csOnly, "cs only");

  TRiverModelSummaries runs;
  // Only runs holding every given nuclide are listed: the dynamic run lacks Sr-90.
  ASSERT_TRUE(ReadRiverRunsWithNuclide(2, {CS137, SR90}, runs));
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].ID, screening);
  EXPECT_EQ(runs[0].TreatmentType, "-");
  EXPECT_EQ(runs[0].ModelType, "Screening");
  const auto filtered = count("select count(*) from system_nuclide_filter");

  // An empty nuclide list lists both runs. The count of system_nuclide_filter rows checked below
  // shows the reader leaves that table as it found it.
  ASSERT_TRUE(ReadRiverRunsWithNuclide(2, {}, runs));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].ID, dynamic);
  EXPECT_EQ(runs[1].TreatmentType, "Coagulation");
  EXPECT_EQ(runs[1].ModelType, "Dynamic");
  // The date is formatted as eight characters.
  EXPECT_EQ(runs[1].Date.size(), 8u);  // dd/mm/yy
  EXPECT_EQ(count("select count(*) from system_nuclide_filter"), filtered);

  ASSERT_TRUE(ReadRiverRunsWithNuclide(1, {CS137}, runs));
  EXPECT_EQ(runs.size(), 1u);
  // Nuclide id 1 is in no run, and the call returns false.
  EXPECT_FALSE(ReadRiverRunsWithNuclide(0, {CS137, SR90, 1}, runs));
}

TEST_F(RiverQueriesTest, ElementValuesByTheFormLabels) {
  // Caesium's coefficients are set here so that each label's value is known; sand_filt_val is
  // null.
  exec(
      "update element set sed_dist_coef = 1234, schaeffers_sed_coef = 0.5, coag_treat_val = 0.3, "
      "sand_filt_val = null where element_id = 23");
  struct Case {
    const char* label;
    bool found;
    double value;
  } cases[] = {{"Kd (m3/t)", true, 1234},
               {"kd (m3/t)", true, 1234},
               {"K prime (1/m)", true, 0.5},
               {"Fish CF (m3/t)", true, 2000},
               {"Coag", true, 0.3},
               {"Sand", false, -1},
               {"Kd", false, -1}};
  // Labels match regardless of case ("kd (m3/t)"), "Coag" and "Sand" pick the treatment values,
  // and "Kd" alone is not found. The null sand value gives false with value -1, as does an unknown
  // label.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    double value = 0;
    EXPECT_EQ(GetRiverElementValue(CAESIUM, c.label, value), c.found);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(RiverQueriesTest, TreatmentFactorsOfARunWithoutTreatment) {
  auto record = dynamicRun();
  // Treatment 0 stores a run without water treatment.
  record.WaterTreatment = 0;
  const int run = storeDynamic(record);
  int treatment = -1;
  TStringArray names;
  TDoubleArray factors;
  ASSERT_TRUE(ReadRiverTreatmentFactors(run, treatment, names, factors));
  EXPECT_EQ(treatment, 0);
  // Without treatment, the reader returns a single "BLANK" name with factor -1 instead of one
  // factor per element.
  EXPECT_EQ(names, (TStringArray{"BLANK"}));
  EXPECT_EQ(factors, (TDoubleArray{-1}));
}

}  // namespace
}  // namespace velta::db
