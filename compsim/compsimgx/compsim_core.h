// The compartment solver core shared by COMPSIMGX and its variants: the call file, the compartment system
// with its decay chain, the time grid, the interval integration and the result file.
//
// Times are in days, rates and decay constants per day. Arrays are indexed from 1 in the descriptions and
// stored flat with the first index running fastest. State index: chain member n (1 … NoChain) in
// compartment c (1 … NoComp) is k = (n − 1)·NoComp + c.
//
// Order of use: status table, variants, structs, then readCallFile → solveCompsim → resultFileText and
// writeResultFile (gridListingText when iDisc is 3), or runCompsimInFolder for all of it. Nothing here
// prints; the programs turn a status into their exit code and one line on standard error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velta::compsim {

// ---- Status -------------------------------------------------------------------------------------------
// 0 success; −1 … −5 the integrator's failure in an interval (the first failure ends the run); 9 … 12 change
// or report times before InitTime (9 for one list, one more for each further list); 20 and up: the call file
// or its contents refused before anything was computed, or the result could not be written.
enum CompsimStatus {
  COMPSIM_SUCCESS = 0,
  COMPSIM_INTEGRATOR_INVALID_INPUT = -1,
  COMPSIM_INTEGRATOR_TOO_MANY_STEPS = -2,
  COMPSIM_INTEGRATOR_STEP_TOO_SMALL = -3,
  COMPSIM_INTEGRATOR_SINGULAR_MATRIX = -4,
  COMPSIM_INTEGRATOR_INTERNAL_FAILURE = -5,
  COMPSIM_TIMES_BEFORE_START = 9,  // … 12
  COMPSIM_CALL_FILE_MISSING = 20,
  COMPSIM_CALL_FILE_UNREADABLE = 21,  // short, a value of the wrong type, a label or count out of step
  COMPSIM_CAPACITY_EXCEEDED = 22,
  COMPSIM_INVALID_INPUT = 23,  // a flag, index or decay constant the run cannot use
  COMPSIM_TIMES_NOT_ASCENDING = 24,
  COMPSIM_RESULT_NOT_FINITE = 25,
  COMPSIM_RESULT_FILE_FAILED = 26,
  COMPSIM_INTERNAL_FAILURE = 27,
};

struct CompsimStatusRow {
  int code;
  const char* name;
  const char* text;
};

// The row of a status (9 … 12 share one row), or the row of COMPSIM_INTERNAL_FAILURE for an unknown code.
const CompsimStatusRow& compsimStatusRow(int code);

// Exit code of a console solver for a status: 0, the status itself when positive, 100 − status when
// negative (−3 gives 103).
int compsimExitCode(int status);

// ---- Variants -----------------------------------------------------------------------------------------
// Sizes a solver refuses beyond (COMPSIM_CAPACITY_EXCEEDED). Every array is sized from the counts; these
// bound the integrator's matrices (which grow with the square of the states when no order of the states
// makes the rate matrix banded) and absurd counts.
struct CompsimCapacity {
  int maxStates = 100;              // NoChain·NoComp
  int maxSources = 100;             // NoSou
  long maxBlockEntries = 10000000;  // entries of any one block, report times, result values
  long maxReportTimes = 200000;     // distinct report times: each is a stop of the integrator
};

// How the report times follow from the output times.
enum class ReportTimeRule {
  FoodChainYears,  // COMPSIMGX: per discharge year, with the days kept for the food chain (120, 150, 364.9)
  WholeYears,      // COMPSIMEXE: per discharge year for output times of at least 365 days only
  OutputTimes,     // the solver libraries: the output times themselves, sorted
};

// Key words of the result file that differ between the solver programs.
struct ResultFileKeys {
  const char* timeCount = "Newntime";  // line 7 and the OutVal head
  const char* timeList = "NewTimes";   // line 8
};

// How the integrator receives the Jacobian of the linear system dY/dt = A·Y + S. ExactRateMatrix: A itself,
// in band storage when an order of the states makes it narrow, with the time integrals eliminated from the
// integrator's matrices. DifferenceQuotients: formed by difference quotients over the full matrix of all
// equations, much slower on large systems; the results agree within the integrator's tolerance.
enum class JacobianForm { ExactRateMatrix, DifferenceQuotients };

// What differs between the builds of the solver: capacity and interface, never the method.
struct CompsimVariant {
  const char* programName = "COMPSIMGX";
  CompsimCapacity capacity;
  ReportTimeRule reportTimes = ReportTimeRule::FoodChainYears;
  bool timeIntegrals = true;      // false: inventories only (N = NoState), every integral reported as 0
  bool setToZeroEvents = true;    // false: the event lists are neither read nor applied
  bool chgInvPlaceholder = true;  // NoChgInv 0 may come with the one entry "ChgInvTime[0]"; false: exactly
                                  // NoChgInv entries
  ResultFileKeys keys;
  JacobianForm jacobian = JacobianForm::ExactRateMatrix;
};

// ---- Call file ----------------------------------------------------------------------------------------
// The 21 scalars in file order (and in the order of the arguments of COMPSIM). The 16-bit scalars of the
// file are range-checked when read and held as int.
struct CompsimScalars {
  int EvxTypeFlag = 0;   // 0: integrals from InitTime; otherwise over each grid interval
  int NoYearsDisch = 0;  // discharge years
  int NoChain = 0;       // chain members
  int Conv = 0;          // 1: sources and inventories given as activity
  int NoComp = 0;        // compartments
  int NoChgTran = 0;     // transfer-rate change times
  int NoChgSou = 0;      // source change times
  int NoSou = 0;         // sources
  int InitInvFlag = 0;   // 1: an initial inventory is given (grid listing only)
  int NoChgInv = 0;      // inventory-addition times
  int NoOutTime = 0;     // output times
  int OutOption = 0;     // 1 inventories, 2 time integrals, 3 both
  int NoOut = 0;         // output compartments
  int iDisc = 0;         // 3: write the grid listing "fort.8"
  int iFail = 0;         // read, not used: every run starts from 0
  int iNeg = 0;          // read, not used
  int NoSetComp = 0;     // set-inventory-to-zero events (16-bit in the file)
  int SetInvToZero = 0;  // not 0: the event lists are used (16-bit)
  int NoOutVal = 0;      // replaced by the value OutOption implies (16-bit)
  int InpNoTran = 0;     // input transfers (16-bit)
  double InitTime = 0;   // start of the integration [d]
};

// Everything the call file carries. Sizes equal the counts of the scalars (the reader checks them).
struct CompsimInput {
  CompsimScalars scalars;
  std::vector<double> Decay;          // [NoChain] decay constants [1/d]
  std::vector<double> ChgTranTime;    // [NoChgTran] [d], ascending
  std::vector<double> ChgSouTime;     // [NoChgSou] [d], ascending
  std::vector<int> NucSou;            // [NoSou] chain member of each source
  std::vector<int> CompSou;           // [NoSou] compartment of each source
  std::vector<double> ChgInvTime;     // [NoChgInv] [d], ascending
  std::vector<double> OutTime;        // [NoOutTime] [d]
  std::vector<int> OutComp;           // [NoOut]
  std::vector<int> CompFrom;          // [InpNoTran]
  std::vector<int> CompTo;            // [InpNoTran]
  std::vector<int> SetToZeroComp;     // [NoComp] when the file carries that block (marine runs), else empty
  std::vector<int> ToDi_ChgInvTime1;  // [NoSetComp + 1] whole-day event times, when SetInvToZero ≠ 0
  std::vector<int> ToDi_ChgInvTime2;  // [NoSetComp + 1] compartment of each event
  std::vector<double> InpSou;         // [NoSou × (NoChgSou + 1)] source rates [amount/d], source fastest
  std::vector<double> InpInitInv;     // [(NoChgInv + 1) × NoState] inventory rows, row fastest
  std::vector<double> InpTranRate;    // [InpNoTran × (NoChgTran + 1) × NoChain] [1/d], transfer fastest
};

// A call file that could not be read: the status and a message naming the line.
struct CallFileRead {
  int status = COMPSIM_SUCCESS;
  std::string message;
  CompsimInput input;
};

// Reads "compsim_call.csv" (or any call file): three skipped lines, 21 labelled scalar lines, then the
// blocks, each an empty line, a header line and one labelled entry line per element. Every label, every
// header name and every count a header carries is checked against the scalars. The event lists' entries
// are skipped when SetInvToZero is 0 or the variant applies no events.
CallFileRead readCallFile(const std::filesystem::path& file, const CompsimVariant& variant = {});

// The same from the 21 scalars already read (the driver COMPSIM receives them as arguments).
CallFileRead readCallFileScalars(const std::filesystem::path& file);
CallFileRead readCallFileBlocks(const std::filesystem::path& file, const CompsimScalars& scalars,
                                const CompsimVariant& variant = {});

// ---- Solving ------------------------------------------------------------------------------------------
// One grid time and its attributes (index p = 1 … NoGrid in the descriptions).
struct GridPoint {
  double time = 0;       // [d], strictly ascending over the grid
  int tranPer = 1;       // transfer period in effect from this time
  int souPer = 1;        // source period in effect from this time
  bool tranChg = false;  // the transfer rates are (re)loaded here (the start and transfer change times)
  bool invAdd = false;   // an inventory is added here (listing only)
  int reportIdx = 0;     // position in NewTimes (1 …), 0 when not a report time
};

struct CompsimSolution {
  int status = COMPSIM_SUCCESS;
  std::string message;                // what failed, for the status line
  std::vector<std::string> warnings;  // output times merged or dropped, events that never fired
  std::vector<double> ToTime;         // [(NoYearsDisch + 1) × NoOutTime], year fastest
  std::vector<double> AllNewTimes;    // distinct times of every ToTime row, ascending (all enter the grid)
  std::vector<double> NewTimes;       // report times of the result file, ascending (OutputTimes: the
                                      // sorted output times, repeats included)
  std::vector<GridPoint> grid;        // empty when the grid check failed
  std::vector<double> OutVal;         // [2 × NoChain × NoOut × Newntime], slot fastest
  int NoOutVal = 0;
  int iNeg = 0;  // 1 when a reported value was cut to zero
};

CompsimSolution solveCompsim(const CompsimInput& input, const CompsimVariant& variant = {});

// ---- Files --------------------------------------------------------------------------------------------
// The result text (CR LF line ends) and the file; writeResultFile returns false when the file could not
// be written whole (a partial file is removed).
std::string resultFileText(const CompsimInput& input, const CompsimSolution& solution,
                           const ResultFileKeys& keys = {});
bool writeResultFile(const std::filesystem::path& file, const std::string& text);

// The grid listing ("fort.8") of a built grid.
std::string gridListingText(const std::vector<GridPoint>& grid);

// A whole run in a work folder: removes the old result file, reads the call file, solves, writes the grid
// listing when asked and the result file on success. Returns the status and its message.
struct FolderRun {
  int status = COMPSIM_SUCCESS;
  std::string message;
  std::vector<std::string> warnings;
  int iNeg = 0;
  int NoOutVal = 0;
};

inline constexpr const char* CALL_FILE_NAME = "compsim_call.csv";
inline constexpr const char* RESULT_FILE_NAME = "compsim_output.txt";
inline constexpr const char* GRID_LISTING_NAME = "fort.8";

FolderRun runCompsimInFolder(const std::filesystem::path& folder, const CompsimVariant& variant = {});

// The same with the scalars given (the driver COMPSIM): the blocks are read from the call file.
FolderRun runCompsimInFolder(const std::filesystem::path& folder, const CompsimScalars& scalars,
                             const CompsimVariant& variant = {});

}  // namespace velta::compsim
