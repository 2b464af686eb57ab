// Status codes of the individual-dose libraries, one table for all nine (iFail).
//
// 0 is a complete result; 21 and 22 are warnings after which the results are complete; every other code
// stops the calculation. A library never clears a code it was given, and the first stop is never
// overwritten by a later step.
#pragma once

#include <cstdint>

// Marks an exported C entry point; everything else in the libraries stays hidden.
#define INDOSE_ENTRY extern "C" __attribute__((visibility("default")))

namespace velta::dose {

enum IndoseStatus : std::int32_t {
  INDOSE_OK = 0,
  INDOSE_TARGET_BEYOND_TABLE = 1,          // an interpolation target lay beyond the plume table
  INDOSE_DISTANCE_NOT_FOUND = 2,           // a receptor distance is not among the stack's distinct distances
  INDOSE_NO_AIR_CONCENTRATION = 3,         // a nuclide's air concentration is nowhere above 1e-35
  INDOSE_NO_REACHABLE_RECEPTOR = 5,        // every receptor lies beyond the last usable plume distance
  INDOSE_RAISED_TO_100M = 21,              // warning: a stack-receptor distance under 100 m was set to 100 m
  INDOSE_RAISED_TO_FIRST_PLUME = 22,       // warning: a receptor nearer than the first plume distance
  INDOSE_MISSING_ARRAY = 30,               // an argument pointer is null
  INDOSE_NEGATIVE_COUNT = 31,              // a count is below zero
  INDOSE_STACK_LIST_BEYOND_CAPACITY = 32,  // a stack lists more nuclides than are discharged
  INDOSE_STACK_NUCLIDE_NOT_DISCHARGED = 33,
  INDOSE_RELEASE_HEIGHT_OUT_OF_RANGE = 34,
  INDOSE_DUPLICATE_NUCLIDE = 35,         // a name twice in the discharged list or in one stack's list
  INDOSE_TOO_MANY_PLUME_DAUGHTERS = 36,  // a nuclide parents more than two plume daughter entries
  INDOSE_DEPOSITED_LISTS_DIFFER = 38,    // the food-chain and deposited-beta lists are not one list
  INDOSE_NO_SECTORS = 39,                // no wind sector or no meteorological category
  INDOSE_BAD_FLAG = 40,                  // a specific-activity flag other than 0 or 1
  INDOSE_BAD_PLUME_DISTANCES = 41,       // plume distances not positive and strictly ascending
  INDOSE_ARRAYS_TOO_LARGE = 42,          // the counts give arrays beyond what can be addressed
  INDOSE_INDEX_OUT_OF_RANGE = 43,        // an index argument points outside the array it indexes
  INDOSE_VALUE_NOT_FINITE = 44,          // a real input is NaN or infinite
  INDOSE_INTERNAL_FAILURE = 99,          // work storage could not be obtained, or another internal failure
};

struct IndoseStatusEntry {
  std::int32_t code;
  const char* name;
  const char* text;
};

inline constexpr IndoseStatusEntry INDOSE_STATUS_TABLE[] = {
    {INDOSE_OK, "INDOSE_OK", "complete"},
    {INDOSE_TARGET_BEYOND_TABLE, "INDOSE_TARGET_BEYOND_TABLE", "interpolation target beyond the plume table"},
    {INDOSE_DISTANCE_NOT_FOUND, "INDOSE_DISTANCE_NOT_FOUND",
     "receptor distance not among distinct distances"},
    {INDOSE_NO_AIR_CONCENTRATION, "INDOSE_NO_AIR_CONCENTRATION", "no air concentration above 1e-35"},
    {INDOSE_NO_REACHABLE_RECEPTOR, "INDOSE_NO_REACHABLE_RECEPTOR",
     "all plume distances are less than the stack to receptor distance"},
    {INDOSE_RAISED_TO_100M, "INDOSE_RAISED_TO_100M", "a receptor closer than 100 m was set to 100 m"},
    {INDOSE_RAISED_TO_FIRST_PLUME, "INDOSE_RAISED_TO_FIRST_PLUME",
     "a receptor closer than the first plume distance was set to it"},
    {INDOSE_MISSING_ARRAY, "INDOSE_MISSING_ARRAY", "an argument array is missing"},
    {INDOSE_NEGATIVE_COUNT, "INDOSE_NEGATIVE_COUNT", "a count is negative"},
    {INDOSE_STACK_LIST_BEYOND_CAPACITY, "INDOSE_STACK_LIST_BEYOND_CAPACITY",
     "a stack lists more nuclides than are discharged"},
    {INDOSE_STACK_NUCLIDE_NOT_DISCHARGED, "INDOSE_STACK_NUCLIDE_NOT_DISCHARGED",
     "a stack nuclide is not in the discharged list"},
    {INDOSE_RELEASE_HEIGHT_OUT_OF_RANGE, "INDOSE_RELEASE_HEIGHT_OUT_OF_RANGE",
     "a release-height index lies outside the plume tables"},
    {INDOSE_DUPLICATE_NUCLIDE, "INDOSE_DUPLICATE_NUCLIDE", "a nuclide name is listed twice"},
    {INDOSE_TOO_MANY_PLUME_DAUGHTERS, "INDOSE_TOO_MANY_PLUME_DAUGHTERS",
     "a nuclide has more than two plume daughters"},
    {INDOSE_DEPOSITED_LISTS_DIFFER, "INDOSE_DEPOSITED_LISTS_DIFFER",
     "the food-chain and deposited-beta nuclide lists differ"},
    {INDOSE_NO_SECTORS, "INDOSE_NO_SECTORS", "no wind sector or no meteorological category"},
    {INDOSE_BAD_FLAG, "INDOSE_BAD_FLAG", "a specific-activity flag is neither 0 nor 1"},
    {INDOSE_BAD_PLUME_DISTANCES, "INDOSE_BAD_PLUME_DISTANCES",
     "plume distances are not positive and ascending"},
    {INDOSE_ARRAYS_TOO_LARGE, "INDOSE_ARRAYS_TOO_LARGE", "the counts give arrays too large to address"},
    {INDOSE_INDEX_OUT_OF_RANGE, "INDOSE_INDEX_OUT_OF_RANGE", "an index lies outside its array"},
    {INDOSE_VALUE_NOT_FINITE, "INDOSE_VALUE_NOT_FINITE", "an input value is not a finite number"},
    {INDOSE_INTERNAL_FAILURE, "INDOSE_INTERNAL_FAILURE", "internal failure (work storage)"},
};

// Warnings leave the results complete; the calculation goes on only while the status is 0, 21 or 22.
inline bool indoseMayContinue(std::int32_t status) {
  return status == INDOSE_OK || status == INDOSE_RAISED_TO_100M || status == INDOSE_RAISED_TO_FIRST_PLUME;
}

// Records a code without ever overwriting a stop: a warning may replace a warning, a stop replaces a
// warning, and nothing replaces a stop.
inline void indoseReport(std::int32_t& iFail, std::int32_t code) {
  if (code != INDOSE_OK && indoseMayContinue(iFail)) iFail = code;
}

}  // namespace velta::dose
