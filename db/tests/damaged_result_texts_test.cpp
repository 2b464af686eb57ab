// Every reader of a stored result text refuses a text whose counts multiply to more values than it
// holds before it sizes anything, and a text with values after its last, as damaged.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "counted_texts.h"
#include "damaged_texts.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/pelago_queries.h"
#include "velta_db/river_queries.h"

namespace velta::db {
namespace {

using namespace velta::db::testing;

const std::string EOL = "\r\n";

class ResultTextFile : public ::testing::Test {
 protected:
  // The work file of a reader, holding text.
  std::string workFile(const std::string& text) const {
    const std::string path = (std::filesystem::path(folder_.path().toStdString()) / "5.txt").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string folder() const { return folder_.path().toStdString(); }

 private:
  QTemporaryDir folder_;
};

using DamagedTextTable = ResultTextFile;

// Each text is answered within a few times its size beyond what the child's streams and messages take
// whatever the text, and in processor time within a few seconds and in proportion to its length. A reader
// that sized its arrays before checking the product of its counts, or sized rows below a zero count, would
// ask for gigabytes: in a child allowed 128 MB more it fails with std::bad_alloc, and one that steps through
// lines it never fills, or through rows of a count that the text cannot back, runs out of processor time.
// A text that is all rows without values is read within twice FEW: each row is an array entry of 24 bytes
// that the text backs with a line end of 2 bytes, and a list of names holds a string of 32 bytes for each
// short line.
void expectAnsweredWithinBounds(const DamagedText& damaged, const CappedRead& read, long few = FEW) {
  EXPECT_EQ(BeyondBounds(damaged.text.size(), read, few), "");
}

// Each hand-made text of the table is answered as its row says: damaged with its reason, or read as one
// that holds no values.
TEST_F(DamagedTextTable, IsAnsweredWithinAFewTimesTheTextsSize) {
  constexpr std::size_t CAP = 128u << 20;
  for (const auto& damaged : DamagedTexts()) {
    SCOPED_TRACE(damaged.name);
    const std::string path = workFile(damaged.text);
    const CappedRead read = ReadUnderMemoryCap([&] { damaged.read(path); }, CAP);
    if (damaged.reason.empty()) {
      EXPECT_EQ(read.outcome, CappedRead::Outcome::Read) << read.message;
    } else {
      EXPECT_EQ(read.outcome, CappedRead::Outcome::Damaged) << read.message;
      EXPECT_EQ(read.message.rfind("The stored results of this run are damaged: " + damaged.reason, 0), 0u)
          << read.message;
      EXPECT_EQ(read.message.find(folder()), std::string::npos) << read.message;
    }
    expectAnsweredWithinBounds(damaged, read, damaged.few);
  }
}

// Every reader with each of its counts 0 in turn and 100,000 at every other: it reads the text or tells it
// damaged, once, whatever the counts declare.
TEST_F(DamagedTextTable, EachCountZeroWithTheOthersLargeIsAnswered) {
  constexpr std::size_t CAP = 128u << 20;
  for (const auto& damaged : ZeroLevelTexts(std::size_t{1} << 20)) {
    SCOPED_TRACE(damaged.name);
    const std::string path = workFile(damaged.text);
    const CappedRead read = ReadUnderMemoryCap([&] { damaged.read(path); }, CAP);
    EXPECT_TRUE(read.outcome == CappedRead::Outcome::Damaged || read.outcome == CappedRead::Outcome::Read)
        << read.message;
    expectAnsweredWithinBounds(damaged, read);
  }
}

// Every reader on texts of 1 and 10 MB that are mostly rows without values, written as its store writes
// them: read within a few times the text and in processor time in proportion to its length.
TEST_F(DamagedTextTable, TextsOfRowsWithoutValuesAreReadInProportionToTheirSize) {
  constexpr std::size_t CAP = 512u << 20;
  for (const std::size_t megabytes : {1, 10})
    for (const auto& rows : EmptyRowTexts(megabytes << 20)) {
      SCOPED_TRACE(rows.name);
      const std::string path = workFile(rows.text);
      const CappedRead read = ReadUnderMemoryCap([&] { rows.read(path); }, CAP);
      EXPECT_EQ(read.outcome, CappedRead::Outcome::Read) << read.message;
      expectAnsweredWithinBounds(rows, read, 2 * FEW);
    }
}

// A read is measured by the processor time it uses, not by its time on the clock: on a loaded machine a
// read waits for the processor without doing more work.
TEST(CappedReadTime, IsProcessorTimeNotTimeOnTheClock) {
  constexpr std::size_t CAP = 16u << 20;
  const CappedRead waiting =
      ReadUnderMemoryCap([] { std::this_thread::sleep_for(std::chrono::milliseconds(1500)); }, CAP);
  EXPECT_GE(waiting.seconds, 1.5);
  EXPECT_LT(waiting.processorSeconds, 0.5);
  const CappedRead working = ReadUnderMemoryCap(
      [] {
        const auto began = std::clock();
        while (static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC < 0.3) {
        }
      },
      CAP);
  EXPECT_GE(working.processorSeconds, 0.3);
}

// The processor time a read may take is a floor of several seconds and time in proportion to the text's
// length beyond it, whatever the time on the clock: a loaded machine's slower reads stay far below it and
// the faults it guards against far above.
TEST(CappedReadTime, IsBoundedByAFloorOfSecondsAndTimeInProportionToTheText) {
  struct Case {
    const char* name;
    std::size_t textBytes;
    double processorSeconds;
    bool beyond;
  } cases[] = {
      {"a viewer's read of 0.6 MB that took 1.3 s on a loaded machine", 600u << 10, 1.3, false},
      {"a read of no text just within the floor", 0, PROCESSOR_FLOOR - 0.01, false},
      {"a read of no text just beyond the floor", 0, PROCESSOR_FLOOR + 0.01, true},
      {"a read of 10 MB within the floor and a second per MB", 10u << 20, PROCESSOR_FLOOR + 9.9, false},
      {"a read of 10 MB beyond them", 10u << 20, PROCESSOR_FLOOR + 10.1, true},
      {"the quickest fault guarded against: 23 s for a text of 22 KB", 22u << 10, 23, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CappedRead read;
    read.outcome = CappedRead::Outcome::Read;
    read.seconds = 100;  // on the clock of a loaded machine
    read.processorSeconds = c.processorSeconds;
    EXPECT_EQ(BeyondBounds(c.textBytes, read).empty(), !c.beyond) << BeyondBounds(c.textBytes, read);
  }
}

using ValuesAfterTheLast = ResultTextFile;

// Per run type, the smallest whole text of its reader: read whole it is fine, with one value more it is
// damaged.
TEST_F(ValuesAfterTheLast, AreDamageForEveryRunType) {
  using namespace std::placeholders;
  const auto plume = ReadPlumeFile;
  const auto foodChain = [](bool variable) { return std::bind(ReadFoodChainFile, _1, variable); };
  const auto depositedGamma = [](bool variable) { return std::bind(ReadDepositedGammaFile, _1, variable); };
  const auto resuspension = [](bool variable) { return std::bind(ReadResuspensionFile, _1, variable); };
  const auto marineCompartments = [](int series) { return std::bind(ReadMarineCompartmentsFile, _1, series); };
  const auto riverScreening = [](const std::string& path) {
    TIntArray ids;
    TDoubleArray unfiltered, filtered, bed, fish;
    return ReadRiverScreeningText(path, ids, unfiltered, filtered, bed, fish);
  };
  const auto riverDynamic = ReadDynamicRiverFile;
  const auto riverDose = ReadRiverDoseFile;
  const std::string chain = "1" + EOL + "Cs-137" + EOL + "-1" + EOL + "-1" + EOL + "-1" + EOL;
  const std::string depositedChain = "1" + EOL + "Cs-137" + EOL + "1" + EOL + "Cs-137" + EOL;
  const std::string depositedValues =
      "1" + EOL + "Skin" + EOL + "1" + EOL + Repeated(" 1.000E+000" + EOL + EOL, 3) + " 4.000E+000" + EOL;
  const std::string marineHead =
      "1" + EOL + "1" + EOL + "Cs-137" + EOL + "1 365 " + EOL + "1 3 " + EOL + "1 0 0 0 0 0 0 0 " + EOL;
  struct Case {
    const char* type;
    std::string text;
    std::function<bool(const std::string&)> read;
  } cases[] = {
      {"plume (2)",
       "5" + EOL + "1 1.000e+02 " + EOL + "1 3.000e+01 " + EOL + "1 1 " + EOL + "1 55" + EOL + "0" + EOL +
           "0" + EOL + "1.000e+00 " + EOL + EOL + "2.000e+00 " + EOL + EOL + "3.000e+00 " + EOL,
       plume},
      {"food chain (3)",
       "5" + EOL + "1" + EOL + "55 -1 -1 -1 " + EOL + "0" + EOL + EOL + "1 1" + EOL + EOL + "1" + EOL +
           "Milk" + EOL + EOL + " 1" + EOL + EOL,
       foodChain(false)},
      {"variable food chain (33)",
       "5" + EOL + "1" + EOL + "55 -1 -1 -1 " + EOL + "0" + EOL + EOL + "1 1" + EOL + EOL + "1" + EOL + EOL +
           "1 365" + EOL + EOL + "1 365" + EOL + EOL + "1" + EOL + "Milk" + EOL + EOL + " 1" + EOL + EOL,
       foodChain(true)},
      {"deposited gamma (5, 7)", depositedChain + "1 1" + EOL + depositedValues, depositedGamma(false)},
      {"variable deposited gamma (35)", depositedChain + "1 1" + EOL + "1 365" + EOL + depositedValues,
       depositedGamma(true)},
      {"resuspension (4)", "5" + EOL + chain + "1 1" + EOL + "  1.000E+000" + EOL + EOL, resuspension(false)},
      {"variable resuspension (34)",
       "5" + EOL + chain + "1 1" + EOL + "1" + EOL + "1 365" + EOL + "  1.000E+000" + EOL + EOL,
       resuspension(true)},
      {"marine compartments (1)", marineHead + "1.00E+0  " + EOL, marineCompartments(-1)},
      {"variable marine compartments (31)", marineHead + "1.00E+0  2.00E+0  " + EOL, marineCompartments(2)},
      {"river screening (6)",
       "1 55 " + EOL + "1.000E+000    2.000E+000    3.000E+000    4.000E+000    " + EOL, riverScreening},
      {"dynamic river (14)", "1 55 " + EOL + "1  10" + EOL + "1" + EOL + Repeated("1.000E+000    ", 5) + EOL,
       riverDynamic},
      {"river dose of a screening run (19)",
       "screening" + EOL + "1 0 0 0 " + EOL + "1" + EOL + "1 55 " + EOL + "1.00E+0 2.00E+0 3.00E+0 " + EOL,
       riverDose},
      {"river dose of a dynamic run (19)",
       "dynamic" + EOL + "1 0 0 0 " + EOL + "1" + EOL + "1 55 " + EOL + "1 10 " + EOL +
           Repeated("1.00E+0 " + EOL, 3),
       riverDose},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(c.read(workFile(c.text)));
    try {
      c.read(workFile(c.text + "5.000E+000 " + EOL));
      ADD_FAILURE() << "a value after the last was read";
    } catch (const DamagedResultText& damaged) {
      EXPECT_EQ(
          damaged.what(),
          std::string("The stored results of this run are damaged: \"5.000E+000\" follows the last value."));
    }
  }
}

// What a damaged text holds is quoted as printable text: unprintable bytes as escapes, at most 40
// characters and none of them cut in half, so that junk never reaches a message box.
TEST_F(ResultTextFile, QuotesOfADamagedTextArePrintable) {
  std::string junk = "\x01\xff";
  for (int i = 0; i < 50; ++i) junk += "\xc3\xa9";  // e acute, two bytes each
  const std::string quoted = "\"\\x01\\xff" + Repeated("\xc3\xa9", 29) + "...\"";  // 40 characters
  const std::string values = "1.000E+000 2.000E+000 3.000E+000 4.000E+000 ";
  const std::pair<std::string, std::string> cases[] = {
      {"1 55 " + EOL + junk + " " + EOL, quoted + " stands where a number is due."},
      {"1 55 " + EOL + values + junk + " " + EOL, quoted + " follows the last value."},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(reason);
    TIntArray ids;
    TDoubleArray unfiltered, filtered, bed, fish;
    try {
      ReadRiverScreeningText(workFile(text), ids, unfiltered, filtered, bed, fish);
      ADD_FAILURE() << "a damaged text was read";
    } catch (const DamagedResultText& damaged) {
      EXPECT_EQ(damaged.what(), "The stored results of this run are damaged: " + reason);
    }
  }
}

// The marine compartment reader says what is wrong in the text, not where its work file lies.
TEST_F(ResultTextFile, MarineCompartmentDamageNamesNoWorkFile) {
  const std::string head = "1" + EOL + "1" + EOL + "Cs-137" + EOL;
  const std::pair<std::string, std::string> cases[] = {
      {head + "1 365 " + EOL + "1 3 " + EOL + "1 0 0 0 0 0 0 0 " + EOL,
       "the text ends where a value is due."},
      {head + "1 365 " + EOL + "1 3 " + EOL + "1 0 0 0 0 0 0 0 " + EOL + "x ",
       "\"x\" stands where a number is due."},
      {"1" + EOL + "9999" + EOL + "Cs-137" + EOL, "the count 9999 is more than the text holds."},
      {"one" + EOL, "\"one\" stands where a count is due."},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(reason);
    PelagoResultText parsed;
    try {
      ParsePelagoResultText(workFile(text), -1, parsed);
      ADD_FAILURE() << "a damaged text was read";
    } catch (const DamagedResultText& damaged) {
      EXPECT_EQ(damaged.what(), "The stored results of this run are damaged: " + reason);
    }
  }
}

}  // namespace
}  // namespace velta::db
