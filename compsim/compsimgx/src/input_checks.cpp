// Input checks: capacities, flags, indices, decay constants and the order of the change times.
#include "input_checks.h"

#include <cmath>

#include "compsim_failure.h"

namespace velta::compsim {
namespace {

[[noreturn]] void invalid(const std::string& what) {
  throw CompsimFailure(COMPSIM_INVALID_INPUT, what);
}

void checkRange(const std::vector<int>& values, std::size_t count, int high, const char* name,
                const char* bound) {
  for (std::size_t i = 0; i < count && i < values.size(); ++i) {
    if (values[i] < 1 || values[i] > high) {
      invalid(std::string(name) + "[" + std::to_string(i) + "] = " + std::to_string(values[i]) +
              " lies outside 1 … " + bound + " (" + std::to_string(high) + ")");
    }
  }
}

void checkAscending(const std::vector<double>& times, const char* name) {
  for (std::size_t i = 1; i < times.size(); ++i) {
    if (times[i] < times[i - 1]) {
      throw CompsimFailure(COMPSIM_TIMES_NOT_ASCENDING,
                           std::string(name) + "[" + std::to_string(i) + "] lies before " + name + "[" +
                               std::to_string(i - 1) + "]: change times must be in ascending order");
    }
  }
}

// Whole days of a time are taken as doubles everywhere (report times, grid, events), so any finite time
// is used as it is.
void checkTimes(const std::vector<double>& times, const char* name) {
  for (std::size_t i = 0; i < times.size(); ++i) {
    if (!std::isfinite(times[i])) {
      invalid(std::string(name) + "[" + std::to_string(i) + "] is not a finite time");
    }
  }
}

}  // namespace

void checkInput(const CompsimInput& input, const CompsimVariant& variant) {
  const auto& s = input.scalars;
  const auto& capacity = variant.capacity;
  if (s.NoChain < 1) invalid("NoChain must be at least 1");
  if (s.NoComp < 1) invalid("NoComp must be at least 1");
  const long long states = static_cast<long long>(s.NoChain) * s.NoComp;
  if (states > capacity.maxStates) {
    throw CompsimFailure(COMPSIM_CAPACITY_EXCEEDED, "NoChain × NoComp = " + std::to_string(states) +
                                                        " exceeds the capacity of " +
                                                        std::to_string(capacity.maxStates) + " states");
  }
  if (s.NoSou > capacity.maxSources) {
    throw CompsimFailure(COMPSIM_CAPACITY_EXCEEDED, "NoSou = " + std::to_string(s.NoSou) +
                                                        " exceeds the capacity of " +
                                                        std::to_string(capacity.maxSources) + " sources");
  }
  if (static_cast<long long>(s.NoOutTime) * (s.NoYearsDisch + 1LL) > capacity.maxBlockEntries) {
    throw CompsimFailure(COMPSIM_CAPACITY_EXCEEDED, "NoOutTime × (NoYearsDisch + 1) exceeds " +
                                                        std::to_string(capacity.maxBlockEntries) + " times");
  }
  if (s.Conv != 0 && s.Conv != 1) invalid("Conv = " + std::to_string(s.Conv) + " is neither 0 nor 1");
  if (s.OutOption < 1 || s.OutOption > 3) {
    invalid("OutOption = " + std::to_string(s.OutOption) + " is none of 1, 2, 3");
  }
  for (int n = 0; n < s.NoChain; ++n) {
    const double decay = input.Decay[n];
    // With Conv 1 the sources are divided by the decay constant: a stable member cannot be converted.
    if (!(decay >= 0) || (s.Conv == 1 && decay == 0)) {
      invalid("Decay[" + std::to_string(n) + "] must be " +
              (s.Conv == 1 ? "above 0 with Conv 1" : "at least 0"));
    }
  }
  checkRange(input.NucSou, input.NucSou.size(), s.NoChain, "NucSou", "NoChain");
  checkRange(input.CompSou, input.CompSou.size(), s.NoComp, "CompSou", "NoComp");
  checkRange(input.OutComp, input.OutComp.size(), s.NoComp, "OutComp", "NoComp");
  checkRange(input.CompFrom, input.CompFrom.size(), s.NoComp, "CompFrom", "NoComp");
  checkRange(input.CompTo, input.CompTo.size(), s.NoComp, "CompTo", "NoComp");
  if (variant.setToZeroEvents && s.SetInvToZero != 0) {
    checkRange(input.ToDi_ChgInvTime2, static_cast<std::size_t>(s.NoSetComp), s.NoComp, "ToDi_ChgInvTime2",
               "NoComp");
  }
  if (!std::isfinite(s.InitTime)) invalid("InitTime is not a finite time");
  checkTimes(input.ChgTranTime, "ChgTranTime");
  checkTimes(input.ChgSouTime, "ChgSouTime");
  checkTimes(input.ChgInvTime, "ChgInvTime");
  checkTimes(input.OutTime, "OutTime");
  checkAscending(input.ChgTranTime, "ChgTranTime");
  checkAscending(input.ChgSouTime, "ChgSouTime");
  checkAscending(input.ChgInvTime, "ChgInvTime");
}

}  // namespace velta::compsim
