// Checks of an ATMINDMAIN call: everything that could make a later step read or write outside an array.
#include "input_checks.h"

#include <cmath>

#include "argument_checks.h"
#include "fixed_text.h"

namespace velta::dose {

namespace {

bool finite(const double* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    if (!std::isfinite(values[i])) return false;
  return true;
}

// Every real input is finite: a NaN coefficient or rate would come back as NaN doses with status 0.
// The arrays are known to be present and of their sizes when this runs.
bool allInputsFinite(const Counts& n, const InputArrays& in) {
  const std::size_t plume = static_cast<std::size_t>(n.ndists) * n.ncat * n.fullnum * n.nhite;
  const std::size_t plumeDau = static_cast<std::size_t>(n.ndists) * n.ncat * n.numDaugh * n.nhite;
  const std::size_t habits = static_cast<std::size_t>(n.nage) * n.nRec;
  const auto z = [](auto count) { return static_cast<std::size_t>(count); };
  const struct {
    const double* values;
    std::size_t count;
  } arrays[] = {
      {in.receptorBearings, z(n.nRec)},
      {in.stackBearings, z(n.nStack)},
      {in.receptorDistances, z(n.nRec)},
      {in.stackDistances, z(n.nStack)},
      {in.metStartAngle, 1},
      {in.metValues, z(n.ncat) * n.nsect},
      {in.airConc, plume},
      {in.depRate, plume},
      {in.clGammaRate, plume},
      {in.airConcDau, plumeDau},
      {in.depRateDau, plumeDau},
      {in.clGammaRateDau, plumeDau},
      {in.cloudBeta, z(n.numDepCB)},
      {in.aerol, z(n.ntim) * n.numDepR},
      {in.aerolDau, z(n.ntim) * n.numDaughR},
      {in.terrad, z(n.ntim) * n.numDepG},
      {in.depBeta, z(n.ntim) * n.numDepDB},
      {in.delay, z(n.npathf)},
      {in.depositedDecayRate, z(n.numDepDB)},
      {in.agrimoDecayRate, z(n.numDaughF)},
      {in.foodContam, z(n.npathf) * n.ntim * n.numDepF},
      {in.foodContamDau, z(n.npathf) * n.ntim * n.numDaughF},
      {in.milkProdDep, z(n.numDepF)},
      {in.milkProdDau, z(n.numDaughF)},
      {in.ingestionRate, z(n.nage) * n.npathf * n.nRec},
      {in.inhalationRate, z(n.nage)},
      {in.dcIng, z(n.nage) * n.fullnum},
      {in.dcInh, z(n.nage) * n.fullnum},
      {in.dcInhAerol, z(n.nage) * n.numDaughR},
      {in.dcIngVirev, z(n.nage) * n.numDaugh},
      {in.dcIngAgrimo, z(n.nage) * n.numDaughF},
      {in.dcInhDaughters, z(n.nage) * n.numDaugh},
      {in.occupancy, habits},
      {in.indoorFrac, habits},
      {in.cloudLF, habits},
      {in.depositedLF, habits},
      {in.cloudBetaLF, habits},
      {in.depBetaLF, habits},
      {in.inhaleLF, habits},
  };
  for (const auto& array : arrays)
    if (!finite(array.values, array.count)) return false;
  // A stack's discharges are read up to its own nuclide count.
  for (int s = 0; s < n.nStack; ++s)
    if (!finite(in.indiDischarges + z(s) * n.fullnum, z(in.stackNuclideCount[s]))) return false;
  return true;
}

}  // namespace

DoseSizes doseSizes(const Counts& n) {
  bool overflow = false;
  const std::int64_t slots = std::int64_t{n.nStack} + 1;
  return {
      elementCount({slots, n.nage, n.fullnum, std::int64_t{n.npath} + n.npathf, n.ntim, n.nRec}, overflow),
      elementCount({slots, n.nage, n.numDaugh, std::int64_t{n.npath} + n.npathf, n.ntim, n.nRec}, overflow),
      elementCount({slots, n.nage, n.numDaughF, n.npathf, n.ntim, n.nRec}, overflow),
      elementCount({slots, n.nage, n.numDaughR, n.ntim, n.nRec}, overflow)};
}

std::int32_t checkInputs(const Counts& n, const InputArrays& in) {
  EntryCheck check;
  for (int c :
       {n.nRec, n.nStack, n.nsect, n.fullnum, n.numDepF, n.numDaugh, n.numDaughR, n.numDaughF, n.numDepG,
        n.numDepR, n.numDepDB, n.numDepCB, n.ndists, n.ncat, n.npath, n.npathf, n.ntim, n.nhite, n.nage})
    check.count(c);
  if (!check.ok()) return check.status();
  if (n.nsect < 1 || n.ncat < 1) return INDOSE_NO_SECTORS;

  bool overflow = false;
  const std::int64_t slots = std::int64_t{n.nStack} + 1;
  const std::size_t names = NUCLIDE_NAME_LENGTH;
  const std::size_t plume = elementCount({n.ndists, n.ncat, n.fullnum, n.nhite}, overflow);
  const std::size_t plumeDau = elementCount({n.ndists, n.ncat, n.numDaugh, n.nhite}, overflow);
  const std::size_t habits = elementCount({n.nage, n.nRec}, overflow);
  // The name texts, the work storage (mask, slot tables, per-stack blocks) and the model tables.
  elementCount({static_cast<std::int64_t>(names), n.fullnum, n.nStack}, overflow);
  elementCount({n.npathf, n.ntim, std::int64_t{n.numDepF} + n.numDaughF}, overflow);
  elementCount({n.ntim, std::int64_t{n.numDepR} + n.numDaughR + n.numDepG + n.numDepDB}, overflow);
  elementCount({n.nage, n.npathf, n.nRec}, overflow);
  elementCount({n.nage, std::int64_t{n.fullnum} + n.numDaugh + n.numDaughF + n.numDaughR}, overflow);
  elementCount({n.nRec, n.nRec, n.nStack}, overflow);
  elementCount({slots, std::int64_t{n.fullnum} + n.numDaugh + n.numDaughF, std::int64_t{n.npath} + n.npathf,
                n.ntim, n.nRec},
               overflow);
  elementCount({n.nRec, n.nRec, n.ntim, std::int64_t{n.npath} + n.npathf,
                std::int64_t{n.fullnum} + n.numDaugh + n.numDaughF},
               overflow);
  const DoseSizes doses = doseSizes(n);
  elementCount(
      {slots, n.nage, std::int64_t{n.fullnum} + n.numDaugh, std::int64_t{n.npath} + n.npathf, n.ntim, n.nRec},
      overflow);
  if (overflow) return INDOSE_ARRAYS_TOO_LARGE;

  check.array(in.receptorBearings, n.nRec).array(in.receptorDistances, n.nRec);
  check.array(in.stackBearings, n.nStack).array(in.stackDistances, n.nStack).scalar(in.metStartAngle);
  check.array(in.stackNuclideCount, n.nStack).array(in.stackHeightIndices, n.nStack);
  check.array(in.indiDischargedNuclides, names * n.fullnum * n.nStack);
  check.array(in.dischargedNuclides, names * n.fullnum).array(in.depNucF, names * n.numDepF);
  check.array(in.depNucG, names * n.numDepG).array(in.depNucR, names * n.numDepR);
  check.array(in.depNucDB, names * n.numDepDB).array(in.cloudNuclides, names * n.numDepCB);
  check.array(in.virevDaughters, names * n.numDaugh).array(in.virevParents, names * n.numDaugh);
  check.array(in.agrimoParents, names * n.numDaughF).array(in.aerolParents, names * n.numDaughR);
  check.array(in.metValues, static_cast<std::size_t>(n.ncat) * n.nsect);
  for (const double* p : {in.airConc, in.depRate, in.clGammaRate}) check.array(p, plume);
  for (const double* p : {in.airConcDau, in.depRateDau, in.clGammaRateDau}) check.array(p, plumeDau);
  check.array(in.distances, n.ndists).array(in.cloudBeta, n.numDepCB);
  check.array(in.aerol, static_cast<std::size_t>(n.ntim) * n.numDepR);
  check.array(in.aerolDau, static_cast<std::size_t>(n.ntim) * n.numDaughR);
  check.array(in.terrad, static_cast<std::size_t>(n.ntim) * n.numDepG);
  check.array(in.depBeta, static_cast<std::size_t>(n.ntim) * n.numDepDB);
  check.array(in.delay, n.npathf)
      .array(in.depositedDecayRate, n.numDepDB)
      .array(in.agrimoDecayRate, n.numDaughF);
  check.array(in.foodContam, static_cast<std::size_t>(n.npathf) * n.ntim * n.numDepF);
  check.array(in.foodContamDau, static_cast<std::size_t>(n.npathf) * n.ntim * n.numDaughF);
  check.array(in.specActNuc, n.fullnum)
      .array(in.indiDischarges, static_cast<std::size_t>(n.fullnum) * n.nStack);
  check.array(in.nonFoodPath, PATHWAY_CODE_LENGTH * n.npath)
      .array(in.foodPath, PATHWAY_CODE_LENGTH * n.npathf);
  check.array(in.milkProdDep, n.numDepF).array(in.milkProdDau, n.numDaughF);
  check.array(in.ingestionRate, static_cast<std::size_t>(n.nage) * n.npathf * n.nRec);
  check.array(in.inhalationRate, n.nage);
  check.array(in.dcIng, static_cast<std::size_t>(n.nage) * n.fullnum);
  check.array(in.dcInh, static_cast<std::size_t>(n.nage) * n.fullnum);
  check.array(in.dcInhAerol, static_cast<std::size_t>(n.nage) * n.numDaughR);
  check.array(in.dcIngVirev, static_cast<std::size_t>(n.nage) * n.numDaugh);
  check.array(in.dcIngAgrimo, static_cast<std::size_t>(n.nage) * n.numDaughF);
  check.array(in.dcInhDaughters, static_cast<std::size_t>(n.nage) * n.numDaugh);
  for (const double* p :
       {in.occupancy, in.indoorFrac, in.cloudLF, in.depositedLF, in.cloudBetaLF, in.depBetaLF, in.inhaleLF})
    check.array(p, habits);
  check.array(in.recipeTimes, n.ntim);
  check.array(in.doses, doses.doses).array(in.dosesP, doses.dosesP);
  check.array(in.dosesF, doses.dosesF).array(in.dosesR, doses.dosesR);
  if (!check.ok()) return check.status();

  for (int s = 0; s < n.nStack; ++s)
    if (in.stackNuclideCount[s] < 0 || in.stackNuclideCount[s] > n.fullnum)
      return INDOSE_STACK_LIST_BEYOND_CAPACITY;
  if (n.fullnum > 0 || n.numDaugh > 0) {
    if (!allWithin(in.stackHeightIndices, n.nStack, 1, n.nhite)) return INDOSE_RELEASE_HEIGHT_OUT_OF_RANGE;
  }
  if (!allWithin(in.specActNuc, n.fullnum, 0, 1)) return INDOSE_BAD_FLAG;
  for (int i = 0; i < n.ndists; ++i) {
    if (!(in.distances[i] > 0.0) || (i > 0 && !(in.distances[i] > in.distances[i - 1])))
      return INDOSE_BAD_PLUME_DISTANCES;
  }
  return allInputsFinite(n, in) ? INDOSE_OK : INDOSE_VALUE_NOT_FINITE;
}

std::int32_t checkNames(const Counts& n, const ConvertedNames& names) {
  const std::size_t len = NUCLIDE_NAME_LENGTH;
  const TextList discharged{names.discharged.data(), n.fullnum, len};
  for (int i = 2; i <= n.fullnum; ++i)
    if (discharged.find(discharged.at(i)) != i) return INDOSE_DUPLICATE_NUCLIDE;
  // Each stack's own list (column s of the (fullnum, No_Stack) names): distinct, and all discharged.
  for (int s = 1; s <= n.nStack; ++s) {
    const int count = names.stackNuclideCount[s - 1];
    const TextList stackList{names.indiDischarged.data() + static_cast<std::size_t>(s - 1) * n.fullnum * len,
                             count, len};
    for (int i = 1; i <= count; ++i) {
      if (stackList.find(stackList.at(i)) != i) return INDOSE_DUPLICATE_NUCLIDE;
    }
    for (int i = 1; i <= count; ++i)
      if (discharged.find(stackList.at(i)) == 0) return INDOSE_STACK_NUCLIDE_NOT_DISCHARGED;
  }
  // The index maps hold two plume daughter entries per parent.
  const TextList parents{names.virevParents.data(), n.numDaugh, len};
  for (int i = 1; i <= n.fullnum; ++i) {
    int daughters = 0;
    for (int w = 1; w <= n.numDaugh; ++w) daughters += sameName(parents.at(w), discharged.at(i)) ? 1 : 0;
    if (daughters > 2) return INDOSE_TOO_MANY_PLUME_DAUGHTERS;
  }
  // One decay-rate array is read by food-chain position and by deposited-beta position.
  if (n.numDepF > 0) {
    if (n.numDepF != n.numDepDB) return INDOSE_DEPOSITED_LISTS_DIFFER;
    const TextList depF{names.depF.data(), n.numDepF, len}, depDB{names.depDB.data(), n.numDepDB, len};
    for (int i = 1; i <= n.numDepF; ++i)
      if (!sameName(depF.at(i), depDB.at(i))) return INDOSE_DEPOSITED_LISTS_DIFFER;
  }
  return INDOSE_OK;
}

}  // namespace velta::dose
