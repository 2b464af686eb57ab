// The argument block of CompsimGeneralv2 and CompsimMar: checks, the core's solution, results back.
#include "argument_block.h"

#include <filesystem>
#include <fstream>

namespace velta::compsim {
namespace {

template <typename T>
bool readable(const T* array, long count) {
  return count <= 0 || array != nullptr;
}

template <typename T, typename From>
std::vector<T> copied(const From* array, long count) {
  if (count <= 0) return {};
  return std::vector<T>(array, array + count);
}

}  // namespace

void solveArgumentBlock(const CompsimVariant& variant, VELTA_COMPSIM_BLOCK_ARGUMENTS) {
  (void)NotRead29;
  (void)NotRead31;
  if (iFail == nullptr) return;
  try {
    if (!NoChain || !Conv || !NoComp || !InitTime || !NoChgTran || !NoChgSou || !NoSou || !InitInvFlag ||
        !NoChgInv || !NoOutTime || !OutOption || !NoOut || !iDisc || !NoSetComp || !NoOutVal || !InpNoTran ||
        !iNeg) {
      *iFail = COMPSIM_INVALID_INPUT;
      return;
    }
    CompsimInput in;
    auto& s = in.scalars;
    s.NoChain = *NoChain;
    s.Conv = *Conv;
    s.NoComp = *NoComp;
    s.InitTime = *InitTime;
    s.NoChgTran = *NoChgTran;
    s.NoChgSou = *NoChgSou;
    s.NoSou = *NoSou;
    s.InitInvFlag = *InitInvFlag;
    s.NoChgInv = *NoChgInv;
    s.NoOutTime = *NoOutTime;
    s.OutOption = *OutOption;
    s.NoOut = *NoOut;
    s.iDisc = *iDisc;
    s.NoSetComp = *NoSetComp;
    s.SetInvToZero = *NoSetComp > 0 ? 1 : 0;  // the block has no flag: events apply when there are any
    s.InpNoTran = *InpNoTran;
    const long counts[] = {s.NoChain,  s.NoComp,    s.NoChgTran, s.NoChgSou,  s.NoSou,
                           s.NoChgInv, s.NoOutTime, s.NoOut,     s.NoSetComp, s.InpNoTran};
    for (long count : counts) {
      if (count < 0) {
        *iFail = COMPSIM_INVALID_INPUT;
        return;
      }
    }
    // OutVal is zero whatever follows, refusals included, so a caller never reads a previous call's
    // values; only an extent beyond the capacity is left alone, as the caller's array need not hold it.
    const long long outValues = 2LL * s.NoChain * s.NoOut * s.NoOutTime;
    if (OutVal != nullptr && outValues <= variant.capacity.maxBlockEntries) {
      std::fill(OutVal, OutVal + outValues, 0.0);
    }
    // Capacities before any array is touched: the sizes below follow from the counts.
    const long states = static_cast<long>(s.NoChain) * s.NoComp;
    if (states > variant.capacity.maxStates || s.NoSou > variant.capacity.maxSources ||
        static_cast<long long>(s.NoOutTime) * s.NoOut * s.NoChain * 2 > variant.capacity.maxBlockEntries) {
      *iFail = COMPSIM_CAPACITY_EXCEEDED;
      return;
    }
    const long sources = static_cast<long>(s.NoSou) * (s.NoChgSou + 1);
    const long inventories = (s.NoChgInv + 1L) * states;
    const long rates = static_cast<long>(s.InpNoTran) * (s.NoChgTran + 1) * s.NoChain;
    const long events = s.NoSetComp > 0 ? s.NoSetComp + 1L : 0;
    if (!readable(Decay, s.NoChain) || !readable(ChgTranTime, s.NoChgTran) ||
        !readable(ChgSouTime, s.NoChgSou) || !readable(NucSou, s.NoSou) || !readable(CompSou, s.NoSou) ||
        !readable(InpSou, sources) || !readable(ChgInvTime, s.NoChgInv) || !readable(OutTime, s.NoOutTime) ||
        !readable(OutComp, s.NoOut) || !readable(OutVal, outValues) || !readable(InpInitInv, inventories) ||
        !readable(CompFrom, s.InpNoTran) || !readable(CompTo, s.InpNoTran) || !readable(InpTranRate, rates) ||
        !readable(ToDi_ChgInvTime1, events) || !readable(ToDi_ChgInvTime2, events)) {
      *iFail = COMPSIM_INVALID_INPUT;
      return;
    }
    in.Decay = copied<double>(Decay, s.NoChain);
    in.ChgTranTime = copied<double>(ChgTranTime, s.NoChgTran);
    in.ChgSouTime = copied<double>(ChgSouTime, s.NoChgSou);
    in.NucSou = copied<int>(NucSou, s.NoSou);
    in.CompSou = copied<int>(CompSou, s.NoSou);
    in.InpSou = copied<double>(InpSou, sources);
    in.ChgInvTime = copied<double>(ChgInvTime, s.NoChgInv);
    in.OutTime = copied<double>(OutTime, s.NoOutTime);
    in.OutComp = copied<int>(OutComp, s.NoOut);
    in.InpInitInv = copied<double>(InpInitInv, inventories);
    in.CompFrom = copied<int>(CompFrom, s.InpNoTran);
    in.CompTo = copied<int>(CompTo, s.InpNoTran);
    in.InpTranRate = copied<double>(InpTranRate, rates);
    in.ToDi_ChgInvTime1 = copied<int>(ToDi_ChgInvTime1, events);
    in.ToDi_ChgInvTime2 = copied<int>(ToDi_ChgInvTime2, events);

    const auto solution = solveCompsim(in, variant);
    *iFail = solution.status;
    *iNeg = solution.iNeg;
    if (solution.NoOutVal > 0) *NoOutVal = static_cast<short>(solution.NoOutVal);
    if (s.iDisc == 3 && !solution.grid.empty()) {
      std::ofstream(std::filesystem::current_path() / GRID_LISTING_NAME, std::ios::binary | std::ios::trunc)
          << gridListingText(solution.grid);
    }
    if (solution.status == COMPSIM_TIMES_NOT_ASCENDING || solution.status == COMPSIM_INVALID_INPUT ||
        solution.status == COMPSIM_CAPACITY_EXCEEDED) {
      return;  // refused before anything was computed: the caller's arrays stay as passed
    }
    // The output times come back sorted, as the results are indexed; with Conv 1 the sources and
    // inventories come back as amounts, divided by the decay constants (callers of the block rely on both).
    if (solution.NewTimes.size() == static_cast<std::size_t>(s.NoOutTime)) {
      std::copy(solution.NewTimes.begin(), solution.NewTimes.end(), OutTime);
    }
    if (s.Conv == 1) {
      for (int i = 0; i < s.NoSou; ++i) {
        for (int j = 0; j <= s.NoChgSou; ++j) InpSou[j * s.NoSou + i] /= Decay[NucSou[i] - 1];
      }
      const long rows = s.NoChgInv + 1L;
      for (long k = 0; k < states; ++k) {
        for (long j = 0; j < rows; ++j) InpInitInv[k * rows + j] /= Decay[k / s.NoComp];
      }
    }
    if (solution.status == COMPSIM_SUCCESS) std::copy(solution.OutVal.begin(), solution.OutVal.end(), OutVal);
  } catch (...) {
    *iFail = COMPSIM_INTERNAL_FAILURE;
  }
}

}  // namespace velta::compsim
