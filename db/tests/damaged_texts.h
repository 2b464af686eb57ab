// Small stored result texts whose counts multiply to far more values than they hold, or whose zero counts
// would let other counts size rows that are never filled, one or more per reader, and a read of such a
// text in a child process whose memory and processor time are capped, with the peak memory and the time,
// on the clock and of the processor, the read took. Shared by the readers' test and the benchmark of their
// memory and time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace velta::db::testing {

// What a read of a text may take: FEW times the text's size in memory beyond what the child's streams and
// messages take whatever the text, and processor time of a few seconds and more in proportion to its
// length. Processor time, not the time on the clock: a loaded machine makes a read wait rather than work
// more. Yet it makes it work somewhat more too (shared caches, a slower clock: a read of 1 s took 1.3 s
// beside the database tests), so the bound lies far above what any read takes and far below what the
// faults it guards against took (reads through rows never filled, 23 to 74 s): only growth of that kind
// can break it. The benchmarks print the exact times.
inline constexpr long FEW = 8;
inline constexpr long OWN_KB = 2048;            // [KB] the child's own allocations for any read
inline constexpr double SECONDS_PER_MB = 1.0;   // [s] far more processor time than a read of a text takes
inline constexpr double PROCESSOR_FLOOR = 5.0;  // [s] what any read may take, its child's start included

struct DamagedText {
  std::string name;                              // the reader and what its counts ask for
  std::string text;                              // the stored result text
  std::function<void(const std::string&)> read;  // reads the text from the work file at the path given
  // How the reader answers: the start of the reason it gives for the damage, or empty when the text is
  // read as one that holds no values.
  std::string reason;
  // The reader may read the text or find it damaged, for any reason: what counts is that it answers, within
  // a few times the text's size and in processor time in proportion to its length.
  bool eitherAnswer = false;
  // The multiple of the text's size its read may take: twice FEW for a text mostly of short rows, each held
  // in arrays of 24 bytes and more that the text backs with a few bytes.
  long few = FEW;
};

// The damaged texts of every reader that parses a work file: plume, food chain, deposited gamma,
// resuspension, marine compartment, river screening, dynamic river and river dose, atmospheric
// individual and collective dose.
std::vector<DamagedText> DamagedTexts();

// Texts whose zero counts leave rows without values: nothing may be sized below a zero, the empty rows
// above it count against the text, and lines that hold nothing are not read one by one. Their counts are
// scale times those of the texts among DamagedTexts, so that a text scale times as long declares far more
// empty rows yet must be read in about scale times the time.
std::vector<DamagedText> HollowTexts(std::size_t scale);

// The readers of the texts, each of the work file at path (of run 5 where a run is named), with the
// reader's answer.
bool ReadPlumeFile(const std::string& path);
bool ReadFoodChainFile(const std::string& path, bool variable);
bool ReadDepositedGammaFile(const std::string& path, bool variable);
bool ReadResuspensionFile(const std::string& path, bool variable);
// True when the first medium holds one chain.
bool ReadMarineCompartmentsFile(const std::string& path, int seriesLength);
// The same text read for the results viewer, each medium's values in one array: true when the first
// medium holds one value.
bool ReadMarineCompartmentValuesFile(const std::string& path, int seriesLength);
bool ReadRiverScreeningFile(const std::string& path);
bool ReadDynamicRiverFile(const std::string& path);
bool ReadRiverDoseFile(const std::string& path);
void ReadIndiDoseFile(const std::string& path);
void ReadCollDoseFile(const std::string& path);

// Deposited-gamma texts mostly of rows without values, whose tables in the results viewer are far larger
// than the text: a chain of members members output at one time in one layer, and a chain of one member
// output at times times in no layer; neither has an organ, so each dose row is a line end.
std::string DepositedGammaLongChain(std::size_t members);
std::string DepositedGammaManyTimes(std::size_t times);
// A deposited-gamma text of chains chains of one member output at one time, with organs organs and layers
// layers: in the results viewer its dose table has a row per chain (with an organ), and its list of
// nuclides an item per chain.
std::string DepositedGammaManyChains(std::size_t chains, std::size_t organs, std::size_t layers);
// A resuspension text of run runId whose chains are lineEnds line ends, four to a chain.
std::string ResuspensionOfLineEnds(int runId, std::size_t lineEnds);
// A resuspension text of run runId that holds chains chains of names alone, four to a chain, each name
// line as given (its line end included), and nothing after them.
std::string ResuspensionOfNames(int runId, std::size_t chains, const std::string& nameLine);

// A marine compartment text of chains chains of one member each (Cs-137), output at one time (365 days) in
// the one compartment given, of unfiltered seawater only: each chain a member line and a line of one value.
std::string MarineCompartmentsOfOneMemberChains(std::size_t chains, int compartment);

// "n item item … item" and its line end: a count and that many items.
std::string CountedLine(std::size_t count, const std::string& item);
// The same text repeated count times.
std::string Repeated(const std::string& text, std::size_t count);

struct CappedRead {
  enum class Outcome { Damaged, OutOfMemory, Read, OtherError } outcome = Outcome::OtherError;
  std::string message;          // what the read raised
  long peakGrowthKb = 0;        // the peak resident memory of the read over the child's at its start [KB]
  double seconds = 0;           // [s] the read's time on the clock
  double processorSeconds = 0;  // [s] the processor time the read used, its system time included
};

// How the read of a text of textBytes went beyond the bounds above, with few for FEW and ownKb for OWN_KB;
// empty when it did not.
std::string BeyondBounds(std::size_t textBytes, const CappedRead& read, long few = FEW, long ownKb = OWN_KB);

// The processor time a capped read may take [s]: a reader that loops over rows it never fills is stopped
// there.
inline constexpr int READ_PROCESSOR_CAP = 60;

// Runs read in a child process whose address space may grow by at most capBytes beyond what it maps at
// its start, so that a reader that sizes arrays before checking its counts fails there with
// std::bad_alloc and takes nothing from the rest of the machine; a read that takes more than
// READ_PROCESSOR_CAP of processor time is stopped (OtherError).
CappedRead ReadUnderMemoryCap(const std::function<void()>& read, std::size_t capBytes);
// The same for a read that needs what only the child may set up (a database it alone attaches): prepare
// runs in the child before the caps and gives the read, which keeps what it was set up with. A prepare
// that throws is an OtherError.
CappedRead ReadPreparedUnderMemoryCap(const std::function<std::function<void()>()>& prepare,
                                      std::size_t capBytes);

}  // namespace velta::db::testing
