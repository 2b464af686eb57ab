// Damaged result texts whose counts multiply, and a read of one under a memory cap.
#include "damaged_texts.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <new>
#include <sstream>

#include "velta_db/aerol_queries.h"
#include "velta_db/agrimo_queries.h"
#include "velta_db/atmos_queries.h"
#include "velta_db/blob_helpers.h"
#include "velta_db/pelago_queries.h"
#include "velta_db/river_queries.h"
#include "velta_db/terrad_queries.h"
#include "velta_db/virev_queries.h"

namespace velta::db::testing {
namespace {

// Line end of the written texts; the cases that end lines in LF alone write their own.
const std::string EOL = "\r\n";

// Opens path in binary so CR LF pairs reach the reader untouched, and hands the stream to read;
// serves the readers that take a stream.
void fromStream(const std::string& path, const std::function<void(std::istream&)>& read) {
  std::ifstream in(path, std::ios::binary);
  read(in);
}

// Chains of one member for the food-chain text: "55 -1 -1 -1".
std::string foodChainText(bool variable) {
  // A variable run adds the lines between the times and the foods list.
  const std::string times =
      variable ? "1 1" + EOL + EOL + "1" + EOL + EOL + "1 365" + EOL + EOL + "1 365" + EOL : "1 1" + EOL;
  return "5" + EOL + "3000" + EOL + Repeated("55 -1 -1 -1 " + EOL, 3000) + "0" + EOL + EOL + times + EOL +
         "3000" + EOL + Repeated("Milk" + EOL, 3000) + EOL + " 1" + EOL + EOL;
}

// A chain of one member, 5000 times (or one time and 5000 result times), no organs and 5000
// layers: 25,000,000 rows declared against one line of 5000 values.
std::string depositedGammaText(bool variable) {
  const std::string times =
      variable ? CountedLine(1, "1") + CountedLine(5000, "365") : CountedLine(5000, "1");
  return "1" + EOL + "Cs-137" + EOL + "1" + EOL + "Cs-137" + EOL + times + "0" + EOL + "5000" + EOL +
         Repeated(" 1", 5000) + EOL;
}

// 1000 chains with only their first slot named and 10000 times, against a single value.
std::string resuspensionText(bool variable) {
  const std::string times =
      variable ? CountedLine(1, "1") + "1" + EOL + CountedLine(10000, "365") : CountedLine(10000, "1");
  return "5" + EOL + "1000" + EOL + Repeated("Cs-137" + EOL + "-1" + EOL + "-1" + EOL + "-1" + EOL, 1000) +
         times + "  1.000E+000" + EOL;
}

// One chain of 3000 members, one time, 3000 compartments and all eight media flagged, against one
// value.
std::string pelagoText() {
  return "1" + EOL + "3000" + EOL + Repeated("Cs-137" + EOL, 3000) + CountedLine(1, "365") +
         CountedLine(3000, "3") + "1 1 1 1 1 1 1 1 " + EOL + "1.00E+0  " + EOL;
}

// The seven nuclide lists of an atmospheric dose text: one discharged nuclide, no daughters.
std::string atmosNuclideLists() {
  // The discharged list holds one nuclide; the six lists after it are empty.
  return "1 55" + EOL + Repeated("0" + EOL, 6);
}

// Reads the number after field in /proc/self/status, in kB: a line "VmRSS:   1234 kB" gives 1234,
// as std::stol skips the spaces and stops at " kB". A field not found gives 0.
long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = field;
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
  return 0;
}

void writeAll(int fd, const std::string& text) {
  // write may take only part of the text; the loop goes on from where it stopped and gives up on
  // an error or a write of nothing.
  for (std::size_t done = 0; done < text.size();) {
    const auto written = ::write(fd, text.data() + done, text.size() - done);
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

// The parent parses four lines, outcome as an integer, peak, seconds and processor seconds, then
// takes the rest as the message, which may itself hold line ends. Closing fd ends the parent's
// read loop.
void report(int fd, CappedRead::Outcome outcome, long peakKb, double seconds, double processorSeconds,
            const std::string& message) {
  writeAll(fd, std::to_string(static_cast<int>(outcome)) + "\n" + std::to_string(peakKb) + "\n" +
                   std::to_string(seconds) + "\n" + std::to_string(processorSeconds) + "\n" + message);
  ::close(fd);
}

// [s] the processor time this process has used, its system time included.
double processorSeconds(const rusage& used) {
  // tv_usec is in microseconds.
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(used.ru_utime) + seconds(used.ru_stime);
}

double processorSecondsSoFar() {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  return processorSeconds(used);
}

// Runs in the forked child and ends it with _exit, never returning: sets up the read, caps address
// space and processor time, measures the read and writes one report to fd.
[[noreturn]] void runChild(int fd, const std::function<std::function<void()>()>& prepare,
                           std::size_t capBytes) {
  // The threads that a read starts (a shown window draws through a pool of them) share one memory pool
  // instead of each mapping 64 MB of address space of its own, which the cap would count.
  mallopt(M_ARENA_MAX, 1);
  std::function<void()> read;
  try {
    // Setup runs before the caps and before measuring starts, so what it takes is not charged to
    // the read; a throw here is reported as OtherError.
    read = prepare();
  } catch (const std::exception& error) {
    report(fd, CappedRead::Outcome::OtherError, 0, 0, 0,
           std::string("the read was not set up: ") + error.what());
    // _exit leaves without running the destructors and exit handlers that the forked copy of the
    // test process would otherwise run.
    _exit(0);
  }
  // The address-space cap is what the child has mapped now plus capBytes, so it bounds the read's
  // growth: with 300000 kB mapped and 128 MB, the cap is 307200000 + 134217728 bytes.
  const rlim_t cap = static_cast<rlim_t>(statusKb("VmSize:")) * 1024 + capBytes;
  const rlimit limit{cap, cap};
  setrlimit(RLIMIT_AS, &limit);
  const double usedBefore = processorSecondsSoFar();
  // RLIMIT_CPU counts all processor time of the process, so the limit is what is used already plus
  // READ_PROCESSOR_CAP; the extra second covers the fraction the cast drops. Passing the limit
  // raises SIGXCPU, which the parent reports as OtherError.
  const rlim_t seconds = static_cast<rlim_t>(usedBefore) + 1 + READ_PROCESSOR_CAP;
  const rlimit processor{seconds, seconds};
  setrlimit(RLIMIT_CPU, &processor);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak resident memory starts again from here
  const long start = statusKb("VmRSS:");
  const auto began = std::chrono::steady_clock::now();
  // Processor time is counted from here, so neither the clear_refs write nor the VmRSS read is
  // charged to the read.
  const double processorBegan = processorSecondsSoFar();
  auto outcome = CappedRead::Outcome::Read;
  std::string message;
  // std::bad_alloc is caught ahead of std::exception, of which it is a kind, so an allocation the
  // cap refuses is told apart from other errors.
  try {
    read();
  } catch (const DamagedResultText& damaged) {
    outcome = CappedRead::Outcome::Damaged;
    message = damaged.what();
  } catch (const std::bad_alloc&) {
    outcome = CappedRead::Outcome::OutOfMemory;
    message = "std::bad_alloc";
  } catch (const std::exception& error) {
    outcome = CappedRead::Outcome::OtherError;
    message = error.what();
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
  const double processorTook = processorSecondsSoFar() - processorBegan;
  // Since the reset, VmHWM is the peak resident size, so subtracting the size at start leaves what
  // the read added.
  const long peak = statusKb("VmHWM:") - start;
  read = nullptr;  // what the read was set up with goes (a database copy is removed)
  report(fd, outcome, peak, took.count(), processorTook, message);
  _exit(0);
}

}  // namespace

// Declares empty arrays for each output of ReadVirevResultFile and passes 5 with the path; the
// arrays go when the call returns.
bool ReadPlumeFile(const std::string& path) {
  TIntArray categories, discharged, parents, daughters;
  TDoubleArray heights, distances;
  TFourDimDynArray air, deposition, gamma;
  return ReadVirevResultFile(path, 5, categories, heights, distances, discharged, parents, daughters, air,
                             deposition, gamma);
}

// variable picks the reader for a variable run.
bool ReadFoodChainFile(const std::string& path, bool variable) {
  AgrimoResultContent content;
  return variable ? ReadVarAgrimoResultFile(path, 5, content) : ReadAgrimoResultFile(path, 5, content);
}

bool ReadDepositedGammaFile(const std::string& path, bool variable) {
  TerradStoredResults results;
  return variable ? ReadVarTerradResultFile(path, results) : ReadTerradResultFile(path, results);
}

bool ReadResuspensionFile(const std::string& path, bool variable) {
  TTwoDimStringArray chains;
  TIntArray outputTimes, resultTimes;
  TThreeDimDynArray results;
  int years = 0;
  return variable ? ReadVarAerolResultFile(path, 5, chains, outputTimes, years, resultTimes, results)
                  : ReadAerolResultFile(path, 5, chains, outputTimes, results);
}

// True when the first concentration series holds exactly one entry, as in the one-value whole
// texts of the tests.
bool ReadMarineCompartmentsFile(const std::string& path, int seriesLength) {
  PelagoResultText text;
  ParsePelagoResultText(path, seriesLength, text);
  return text.Concentrations[0].size() == 1;
}

// As ReadMarineCompartmentsFile, through the values reader.
bool ReadMarineCompartmentValuesFile(const std::string& path, int seriesLength) {
  PelagoResultValues text;
  ReadPelagoResultValues(path, seriesLength, text);
  return text.Values[0].size() == 1;
}

bool ReadDynamicRiverFile(const std::string& path) {
  TIntArray ids, times;
  int sections = 0;
  TThreeDimDynArray filtered, suspended, bed, fish, treated;
  return ReadRiverDynamicText(path, ids, times, sections, filtered, suspended, bed, fish, treated);
}

bool ReadRiverDoseFile(const std::string& path) {
  RiverEvalorResults text;
  return ReadRiverEvalorText(path, text);
}

// One chain of members members, one time, no organs and one layer: both soil blocks are one row of
// members values, the dose blocks only line ends.
std::string DepositedGammaLongChain(std::size_t members) {
  const std::string values = Repeated("1 ", members) + EOL + EOL;
  return "1" + EOL + "Cs-137" + EOL + std::to_string(members) + EOL + Repeated("Cs-137" + EOL, members) +
         CountedLine(1, "1") + "0" + EOL + "1" + EOL + values + values + EOL + EOL + EOL;
}

// One chain of one member, times times, no organs and no layers: only the two dose blocks of times
// line ends each hold anything.
std::string DepositedGammaManyTimes(std::size_t times) {
  return "1" + EOL + "Cs-137" + EOL + "1" + EOL + "Cs-137" + EOL + CountedLine(times, "1") + "0" + EOL + "0" +
         EOL + EOL + EOL + Repeated(EOL, times) + EOL + Repeated(EOL, times);
}

// chains chains of one member and one time; each soil block has chains x layers rows of one value,
// each dose block chains rows of organs values.
std::string DepositedGammaManyChains(std::size_t chains, std::size_t organs, std::size_t layers) {
  const std::string soil = Repeated("1 " + EOL, chains * layers) + EOL;
  const std::string doses = Repeated(Repeated("1 ", organs) + EOL, chains);
  return std::to_string(chains) + EOL + Repeated("Cs-137" + EOL + "1" + EOL + "Cs-137" + EOL, chains) +
         CountedLine(1, "1") + std::to_string(organs) + EOL + Repeated("effective" + EOL, organs) +
         std::to_string(layers) + EOL + soil + soil + doses + EOL + doses;
}

// Declares lineEnds / 4 chains and follows them with lineEnds empty lines, four per chain: 1000000
// gives 250000 chains whose members have no names.
std::string ResuspensionOfLineEnds(int runId, std::size_t lineEnds) {
  return std::to_string(runId) + EOL + std::to_string(lineEnds / 4) + EOL + Repeated(EOL, lineEnds);
}

// Four lines of nameLine per chain and nothing after, so a reader runs out where the times are
// due.
std::string ResuspensionOfNames(int runId, std::size_t chains, const std::string& nameLine) {
  return std::to_string(runId) + EOL + std::to_string(chains) + EOL + Repeated(nameLine, 4 * chains);
}

// chains chains of one member, one time, one compartment numbered compartment, the first medium
// flagged, and one value line per chain.
std::string MarineCompartmentsOfOneMemberChains(std::size_t chains, int compartment) {
  return std::to_string(chains) + EOL + Repeated("1" + EOL + "Cs-137" + EOL, chains) + CountedLine(1, "365") +
         CountedLine(1, std::to_string(compartment)) + "1 0 0 0 0 0 0 0 " + EOL +
         Repeated("1.00E+0  " + EOL, chains);
}

// CountedLine(3, "1") is "3 1 1 1" and a line end; a count of 0 leaves "0" and the line end.
std::string CountedLine(std::size_t count, const std::string& item) {
  return std::to_string(count) + Repeated(" " + item, count) + EOL;
}

std::string Repeated(const std::string& text, std::size_t count) {
  std::string all;
  // Reserving the whole size up front lets the loop append without regrowing.
  all.reserve(text.size() * count);
  for (std::size_t i = 0; i < count; ++i) all += text;
  return all;
}

bool ReadRiverScreeningFile(const std::string& path) {
  TIntArray ids;
  TDoubleArray unfiltered, filtered, bed, fish;
  return ReadRiverScreeningText(path, ids, unfiltered, filtered, bed, fish);
}

void ReadIndiDoseFile(const std::string& path) {
  fromStream(path, [](std::istream& in) {
    IndiDoseLists lists;
    IndiDoseBlocks blocks;
    ReadIndiDoseText(in, 0, lists, blocks);
  });
}

void ReadCollDoseFile(const std::string& path) {
  fromStream(path, [](std::istream& in) {
    CollDoseText text;
    ReadCollDoseText(in, text);
  });
}

namespace {

// An individual dose text of one age group (id 3) with no food: its head up to the nuclide lists, then
// the given lists and stack lines. Each receptor has a pathway and a food line.
std::string indiDoseHead(std::size_t times, std::size_t pathways, std::size_t receptors,
                         std::size_t stackSlots) {
  // times, then "0 " for no foods, pathways, a single age group 3, receptors and stack slots, then
  // a "0" pathway line and a "0" food line per receptor.
  return "5" + EOL + CountedLine(times, "1") + "0 " + EOL + CountedLine(pathways, "1") + CountedLine(1, "3") +
         std::to_string(receptors) + EOL + std::to_string(stackSlots) + EOL +
         Repeated("0" + EOL + "0" + EOL, receptors);
}

}  // namespace

// scale multiplies each count both in the text and in its expected reason, so one table serves
// small and scaled-up runs; DamagedTexts takes it at scale 1.
std::vector<DamagedText> HollowTexts(std::size_t scale) {
  using namespace std::placeholders;
  // k scales a count for writing, n for quoting in names and reasons: with scale 2, n(2000) is
  // "4000".
  const auto k = [scale](std::size_t count) { return count * scale; };
  const auto n = [scale](std::size_t count) { return std::to_string(count * scale); };
  return {
      {"plume: 3 blocks x 0 nuclides x " + n(2000) + " distances x " + n(2000) + " categories x " + n(2000) +
           " heights",
       "5" + EOL + Repeated(CountedLine(k(2000), "1"), 3) + Repeated("0" + EOL, 3), ReadPlumeFile,
       "its counts ask for a table of " + n(2000) + " x " + n(2000) + " x " + n(2000) + " without values"},
      {"deposited gamma: " + n(2000) + " chains of 0 members x " + n(100) + " layers x " + n(100) + " times",
       n(2000) + EOL + Repeated("Cs-137" + EOL + "0" + EOL, k(2000)) + CountedLine(k(100), "1") + "0" + EOL +
           n(100) + EOL + Repeated(EOL, k(200)),
       std::bind(ReadDepositedGammaFile, _1, false), "chain 1 has no members."},
      {"deposited gamma: " + n(2000) + " chains of one member x 0 layers x " + n(100) + " times x 0 organs",
       n(2000) + EOL + Repeated("Cs-137" + EOL + "1" + EOL + "Cs-137" + EOL, k(2000)) +
           CountedLine(k(100), "1") + "0" + EOL + "0" + EOL + Repeated(EOL, k(200)),
       std::bind(ReadDepositedGammaFile, _1, false),
       "its counts ask for " + n(2000) + " x " + n(100) + " empty rows"},
      {"marine compartments: 1 medium x " + n(3000) + " chains of 0 members x " + n(2000) +
           " compartments x " + n(2000) + " times",
       n(3000) + EOL + Repeated("0" + EOL, k(3000)) + CountedLine(k(2000), "1") + CountedLine(k(2000), "3") +
           "1 0 0 0 0 0 0 0 " + EOL,
       std::bind(ReadMarineCompartmentsFile, _1, -1), "chain 1 has no members."},
      {"dynamic river: 5 media x 0 nuclides x " + n(4000) + " sections x " + n(4000) + " times, then " +
           n(4000) + " values",
       "0 " + EOL + CountedLine(k(4000), "10") + n(4000) + EOL + Repeated("1 ", k(4000)) + EOL,
       ReadDynamicRiverFile,
       "its counts ask for a table of " + n(4000) + " x " + n(4000) + " without values"},
      {"river dose: 4 pathways x 0 sections x 3 ages x " + n(3000) + " nuclides x " + n(3000) + " times",
       "dynamic" + EOL + "1 1 1 1 " + EOL + "0" + EOL + CountedLine(k(3000), "55") +
           CountedLine(k(3000), "10"),
       ReadRiverDoseFile, "it has no river sections."},
      {"atmospheric individual dose: 2 stack slots x 1 age group x 0 nuclides x " + n(1000) + " pathways x " +
           n(1000) + " times x " + n(1000) + " receptors",
       indiDoseHead(k(1000), k(1000), k(1000), 2) + Repeated("0" + EOL, 7) + EOL, ReadIndiDoseFile,
       "its counts ask for a table of " + n(1000) + " x " + n(1000) + " x " + n(1000) + " without values"},
      {"atmospheric individual dose: " + n(3000) + " stack slots x 1 age group x 1 nuclide x 0 pathways" +
           " and foods x " + n(3000) + " times x " + n(3000) + " receptors",
       indiDoseHead(k(3000), 0, k(3000), k(3000)) + CountedLine(1, "55") + Repeated("0" + EOL, 6) +
           Repeated(" 55" + EOL, k(3000) - 1),
       ReadIndiDoseFile, "its dose lines hold no values"},
      {"atmospheric collective dose: 0 nuclides x 6 pathways x " + n(3000) + " bands x " + n(3000) + " times",
       "5" + EOL + CountedLine(k(3000), "1") + "0 " + EOL + CountedLine(k(3000), "1.000e+02") +
           Repeated("0" + EOL, 7),
       ReadCollDoseFile,
       "its counts ask for a table of 6 x " + n(3000) + " x " + n(3000) + " without values"},
      {"atmospheric collective dose: " + n(3000) + " food-chain daughters x 0 foods x " + n(3000) +
           " bands x " + n(3000) + " times",
       "5" + EOL + CountedLine(k(3000), "1") + "0 " + EOL + CountedLine(k(3000), "1.000e+02") +
           Repeated("0" + EOL, 3) + CountedLine(k(3000), "55") + CountedLine(k(3000), "55") +
           Repeated("0" + EOL, 2),
       ReadCollDoseFile,
       "its counts ask for a table of 6 x " + n(3000) + " x " + n(3000) + " without values"},
  };
}

// Hand-made texts, each with its reader and the reason it must give, or none when the reader must
// read it.
std::vector<DamagedText> DamagedTexts() {
  using namespace std::placeholders;
  const std::string multiplied = "its counts ask for ";  // the reason when counts multiply past the text
  const std::string none;                                // no reason: the text reads as holding no values
  std::vector<DamagedText> texts = {
      {"plume: 3 blocks x 1 nuclide x 1200 distances x 1200 categories x 1200 heights",
       "5" + EOL + CountedLine(1200, "1.000e+02") + CountedLine(1200, "3.000e+01") + CountedLine(1200, "1") +
           CountedLine(1, "55") + "0" + EOL + "0" + EOL + "1.000e+00 " + EOL,
       ReadPlumeFile, multiplied},
      // 3 x 65536^4 is 0 in 64 bits: a product taken without a guard would let the arrays be sized.
      {"plume: 3 blocks x 65536 nuclides x 65536 distances x 65536 categories x 65536 heights",
       "5" + EOL + CountedLine(65536, "1") + CountedLine(65536, "1") + CountedLine(65536, "1") +
           CountedLine(65536, "55") + "0" + EOL + "0" + EOL + "1 " + EOL,
       ReadPlumeFile, multiplied},
      {"food chain: 3000 foods x 3000 chains", foodChainText(false), std::bind(ReadFoodChainFile, _1, false),
       multiplied},
      {"variable food chain: 3000 foods x 3000 chains", foodChainText(true),
       std::bind(ReadFoodChainFile, _1, true), multiplied},
      {"deposited gamma: 5000 layers x 5000 times of a chain of one member", depositedGammaText(false),
       std::bind(ReadDepositedGammaFile, _1, false), multiplied},
      {"variable deposited gamma: 5000 layers x 5000 result times of a chain of one member",
       depositedGammaText(true), std::bind(ReadDepositedGammaFile, _1, true), multiplied},
      {"resuspension: 1000 chains x 4 members x 10000 times", resuspensionText(false),
       std::bind(ReadResuspensionFile, _1, false), multiplied},
      {"variable resuspension: 1000 chains x 4 members x 10000 result times", resuspensionText(true),
       std::bind(ReadResuspensionFile, _1, true), multiplied},
      {"marine compartments: 8 media x 3000 members x 3000 compartments", pelagoText(),
       std::bind(ReadMarineCompartmentsFile, _1, -1), multiplied},
      {"variable marine compartments: 8 media x 3000 members x 3000 compartments of no solver times",
       pelagoText(), std::bind(ReadMarineCompartmentsFile, _1, 0), multiplied},
      {"dynamic river: 5 media x 2000 nuclides x 2000 sections x 2000 times",
       CountedLine(2000, "55") + CountedLine(2000, "10") + "2000" + EOL + Repeated("1 ", 2000) + EOL,
       ReadDynamicRiverFile, multiplied},
      {"river dose: 4 pathways x 2000 sections x 3 ages x 2000 nuclides x 2000 times",
       "dynamic" + EOL + "1 1 1 1 " + EOL + "2000" + EOL + CountedLine(2000, "55") + CountedLine(2000, "10") +
           "1.00E+0 " + EOL,
       ReadRiverDoseFile, multiplied},
      {"deposited gamma: a chain of 100000 members x 1 layer x 1 time x 0 organs",
       DepositedGammaLongChain(100000), std::bind(ReadDepositedGammaFile, _1, false),
       "chain 1 has 100000 members, more than a run's chain has (100)."},
      {"deposited gamma: a chain of 1 member x 0 layers x 100000 times x 0 organs",
       DepositedGammaManyTimes(100000), std::bind(ReadDepositedGammaFile, _1, false), none},
      {"resuspension: 250000 chains of 4 line ends", ResuspensionOfLineEnds(5, 1000000),
       std::bind(ReadResuspensionFile, _1, false), "chain 1 has a member without a name."},
      {"variable resuspension: 250000 chains of 4 line ends", ResuspensionOfLineEnds(5, 1000000),
       std::bind(ReadResuspensionFile, _1, true), "chain 1 has a member without a name."},
      {"atmospheric individual dose: 3000 age groups x 3000 receptors",
       "5" + EOL + CountedLine(1, "1") + "0 " + EOL + "0 " + EOL + CountedLine(3000, "1") + "3000" + EOL +
           "1" + EOL + Repeated("0" + EOL, 3000),
       ReadIndiDoseFile, multiplied},
      {"atmospheric collective dose: 1 nuclide x 5 pathways x 3000 bands x 3000 times",
       "5" + EOL + CountedLine(3000, "1") + "0 " + EOL + CountedLine(3000, "1.000e+02") +
           atmosNuclideLists() + "1.000e+00 " + EOL,
       ReadCollDoseFile, multiplied},
      {"deposited gamma: 100000 chains of one member x 1 layer x 1 time x 0 organs",
       DepositedGammaManyChains(100000, 0, 1), std::bind(ReadDepositedGammaFile, _1, false), none, false,
       2 * FEW},
      {"deposited gamma: 100000 chains of one member x 0 layers x 1 time x 1 organ",
       DepositedGammaManyChains(100000, 1, 0), std::bind(ReadDepositedGammaFile, _1, false), none, false,
       2 * FEW},
      {"resuspension: 250000 chains of one-letter names and nothing after them",
       ResuspensionOfNames(5, 250000, "a" + EOL), std::bind(ReadResuspensionFile, _1, false),
       "the text ends where a value is due."},
      {"resuspension: 250000 chains of one-letter names on lines ending in LF",
       ResuspensionOfNames(5, 250000, "a\n"), std::bind(ReadResuspensionFile, _1, false),
       "the text ends where a value is due."},
      {"resuspension: 250000 chains of \"-1\" names", ResuspensionOfNames(5, 250000, "-1" + EOL),
       std::bind(ReadResuspensionFile, _1, false), "the text ends where a value is due."},
      {"variable resuspension: 250000 chains of one-letter names", ResuspensionOfNames(5, 250000, "a" + EOL),
       std::bind(ReadResuspensionFile, _1, true), "the text ends where a value is due."},
      {"river dose: 4 pathways x 0 sections x 1 nuclide x 1 time",
       "dynamic" + EOL + "1 1 1 1 " + EOL + "0" + EOL + "1 55 " + EOL + "1 1 " + EOL, ReadRiverDoseFile,
       "it has no river sections."},
      {"marine compartments for the viewer: 400000 chains of one member x 1 compartment x 1 time",
       MarineCompartmentsOfOneMemberChains(400000, 32), std::bind(ReadMarineCompartmentValuesFile, _1, -1),
       none},
  };
  // The hollow texts join at scale 1.
  for (auto& hollow : HollowTexts(1)) texts.push_back(std::move(hollow));
  return texts;
}

// Returns why the read went beyond its allowance, or an empty string when it stayed within it.
std::string BeyondBounds(std::size_t textBytes, const CappedRead& read, long few, long ownKb) {
  // few KB per whole KB of text plus ownKb: a 10 MB text with few 4 is allowed 40960 KB + ownKb,
  // and bytes short of a whole KB add nothing.
  const long memoryKb = few * static_cast<long>(textBytes / 1024) + ownKb;
  // A floor of PROCESSOR_FLOOR seconds plus SECONDS_PER_MB per MB of text, whatever the time on
  // the clock.
  const double seconds = PROCESSOR_FLOOR + SECONDS_PER_MB * static_cast<double>(textBytes) / (1 << 20);
  std::string beyond;
  if (read.peakGrowthKb > memoryKb)
    beyond +=
        "took " + std::to_string(read.peakGrowthKb) + " KB, more than " + std::to_string(memoryKb) + " KB; ";
  if (read.processorSeconds > seconds)
    beyond += "took " + std::to_string(read.processorSeconds) + " s of processor time, more than " +
              std::to_string(seconds) + " s";
  return beyond;
}

CappedRead ReadUnderMemoryCap(const std::function<void()>& read, std::size_t capBytes) {
  // The read needs no setup, so the preparer hands it back as it is; the reference to read holds
  // because the child calls the preparer before this call returns.
  return ReadPreparedUnderMemoryCap([&read] { return read; }, capBytes);
}

CappedRead ReadPreparedUnderMemoryCap(const std::function<std::function<void()>()>& prepare,
                                      std::size_t capBytes) {
  // The child writes its report into pipeEnds[1], the parent reads it from pipeEnds[0].
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {CappedRead::Outcome::OtherError, "no pipe to the child", 0};
  const pid_t child = ::fork();
  if (child < 0) return {CappedRead::Outcome::OtherError, "no child process", 0};
  // In the child, runChild never returns.
  if (child == 0) {
    ::close(pipeEnds[0]);
    runChild(pipeEnds[1], prepare, capBytes);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char buffer[4096];
  // Reads until the child closes its end, which report does just before _exit.
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  // waitpid reaps the child and gives its status.
  int status = 0;
  ::waitpid(child, &status, 0);
  // Ended by SIGXCPU: the processor limit set in runChild was passed.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU)
    return {CappedRead::Outcome::OtherError,
            "the read took more than " + std::to_string(READ_PROCESSOR_CAP) + " s of processor time", 0};
  // Ended by another signal, or gone without a report.
  if (!WIFEXITED(status) || report.empty())
    return {CappedRead::Outcome::OtherError, "the reading process ended abnormally", 0};
  std::istringstream lines(report);
  int outcome = 0;
  CappedRead result;
  lines >> outcome >> result.peakGrowthKb >> result.seconds >> result.processorSeconds;
  // Skips the line end after the processor seconds.
  lines.ignore(1);
  // '\0' as delimiter takes the rest of the report, line ends included, as the message.
  std::getline(lines, result.message, '\0');
  result.outcome = static_cast<CappedRead::Outcome>(outcome);
  return result;
}

}  // namespace velta::db::testing
