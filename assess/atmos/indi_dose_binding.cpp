// Handing the gathered arrays to ATMINDMAIN.
#include "indi_dose_binding.h"

#include <algorithm>
#include <stdexcept>

#include "array_conversions.h"
#include "atmindmain.h"
#include "call_arrays.h"

namespace velta::atmos {
namespace {

// Narrows a container size to the int used for the library's counts.
int count(std::size_t n) {
  return static_cast<int>(n);
}

TDoubleArray zeros(std::size_t n) {
  return TDoubleArray(n, 0.0);
}

}  // namespace

// Flattens the gathered arrays into contiguous buffers sized by the counts below and checks the
// arrays that are passed through directly. It then calls ATMINDMAIN once and unflattens the four
// dose buffers into Doses. It returns the library status, or throws std::invalid_argument for a
// short array.
int CalcAtmosIndiDose(const TIndiDoseCall& call, TIndiDoses& Doses) {
  const TDischargeInfo& d = call.discharges;
  const TReceptorInfo& r = call.receptors;
  // These three flags choose between real supporting results and zero buffers of the same length,
  // so the library receives the same array sizes either way.
  const bool resuspension = call.pathways.GetModelTypeUsed(TAtmosModel::Aerol);
  const bool depositedGamma = call.pathways.GetModelTypeUsed(TAtmosModel::Terrad);
  const bool foodChain = call.pathways.GetModelTypeUsed(TAtmosModel::Agrimo);

  const std::int32_t No_Rec = count(r.Receptor_Distances.size());
  const std::int32_t No_Stack = count(d.Stack_Distances.size());
  // The sector count comes from the first category's row. With no met values, both nsect and ncat
  // are 0.
  const std::int32_t nsect = call.met.Met_Values.empty() ? 0 : count(call.met.Met_Values[0].size());
  const std::int32_t ncat = count(call.met.Met_Values.size());
  const std::int32_t fullnum = count(d.DischargedNuclides.size());
  const std::int32_t NumDep = count(d.DepositedNuclides.size());  // one list for every deposited use
  const std::int32_t NumDaugh = count(d.VirevDaughters.size());
  const std::int32_t NumDaughR = count(d.AerolParents.size());
  const std::int32_t NumDaughF = count(d.AgrimoParents.size());
  const std::int32_t NumDepCB = count(d.CloudNuclides.size());
  const std::int32_t ndists = count(call.plume.Distances.size());
  const std::int32_t npath = count(r.NonFoodPath.size());
  const std::int32_t npathf = count(r.FoodPath.size());
  const std::int32_t ntim = count(call.recipeTimes.size());
  const std::int32_t NHITE = count(d.StackHeights.size());
  // The age group count is taken from the inhalation dose coefficient rows, and the receptor and
  // coefficient arrays below are flattened to it.
  const std::int32_t nage = count(d.DC_Inh.size());

  TIntArray dischargedCodes;
  // Each stack's discharged names become fixed-width character codes, NAME_WIDTH codes per name.
  StringArray2DToCharCodes(d.IndiDischargedNuclides, fullnum, No_Stack, NAME_WIDTH, dischargedCodes);
  const TIntArray discharged = CharCodes(d.DischargedNuclides), deposited = CharCodes(d.DepositedNuclides),
                  cloud = CharCodes(d.CloudNuclides), virevDaughters = CharCodes(d.VirevDaughters),
                  virevParents = CharCodes(d.VirevParents), agrimoParents = CharCodes(d.AgrimoParents),
                  aerolParents = CharCodes(d.AerolParents), nonFood = CharCodes(r.NonFoodPath, CODE_WIDTH),
                  food = CharCodes(r.FoodPath, CODE_WIDTH);
  TIntArray specificActivity;
  // Converted from bools to an integer array for the library.
  BoolsToIntArray(d.Spec_Act_Nuc, specificActivity);

  const TDoubleArray met = Flat2(call.met.Met_Values, ncat, nsect);
  const TVirevData& v = call.plume;
  // The plume arrays are flattened over distances, categories, nuclides and stack heights. The
  // daughter arrays use NumDaugh in place of fullnum.
  const TDoubleArray airConc = Flat4(v.AirConc_I, ndists, ncat, fullnum, NHITE),
                     depRate = Flat4(v.DepRate_I, ndists, ncat, fullnum, NHITE),
                     clGamma = Flat4(v.ClGammaRate_I, ndists, ncat, fullnum, NHITE),
                     airConcDau = Flat4(v.AirConcDau_I, ndists, ncat, NumDaugh, NHITE),
                     depRateDau = Flat4(v.DepRateDau_I, ndists, ncat, NumDaugh, NHITE),
                     clGammaDau = Flat4(v.ClGammaRateDau_I, ndists, ncat, NumDaugh, NHITE);
  const TSupportingResults& s = call.supporting;
  const std::size_t perTime = static_cast<std::size_t>(ntim);
  // For example, without Aerol, with ntim 3 and NumDep 4, a zero buffer of 12 values is passed.
  const TDoubleArray aerol = resuspension ? Flat2(s.Aerol, ntim, NumDep) : zeros(perTime * NumDep);
  const TDoubleArray aerolDau = resuspension ? Flat2(s.AerolDau, ntim, NumDaughR) : zeros(perTime * NumDaughR);
  const TDoubleArray terrad = depositedGamma ? Flat2(s.Terrad, ntim, NumDep) : zeros(perTime * NumDep);
  const TDoubleArray depBeta = Flat2(d.Dep_Beta, ntim, NumDep);
  const std::size_t perFoodTime = static_cast<std::size_t>(npathf) * perTime;
  const TDoubleArray foodContam =
      foodChain ? Flat3(s.FoodContam, npathf, ntim, NumDep) : zeros(perFoodTime * NumDep);
  const TDoubleArray foodContamDau =
      foodChain ? Flat3(s.FoodContamDau, npathf, ntim, NumDaughF) : zeros(perFoodTime * NumDaughF);
  const TDoubleArray discharges = Flat2(d.IndiDischarges, fullnum, No_Stack);
  const TDoubleArray ingestion = Flat3(r.IngestionRate, nage, npathf, No_Rec);
  const TDoubleArray dcIng = Flat2(d.DC_Ing, nage, fullnum), dcInh = Flat2(d.DC_Inh, nage, fullnum),
                     dcInhAerol = Flat2(d.DC_Inh_Aerol, nage, NumDaughR),
                     dcIngVirev = Flat2(d.DC_Ing_Virev, nage, NumDaugh),
                     dcIngAgrimo = Flat2(d.DC_Ing_Agrimo, nage, NumDaughF),
                     dcInhDaughters = Flat2(d.DC_Inh_Daughters, nage, NumDaugh);
  const TDoubleArray occupancy = Flat2(r.Occupancy, nage, No_Rec), indoor = Flat2(r.IndoorFrac, nage, No_Rec),
                     cloudLF = Flat2(r.CloudLF, nage, No_Rec), depositedLF = Flat2(r.DepositedLF, nage, No_Rec),
                     cloudBetaLF = Flat2(r.CloudBetaLF, nage, No_Rec),
                     depBetaLF = Flat2(r.DepBetaLF, nage, No_Rec), inhaleLF = Flat2(r.InhaleLF, nage, No_Rec);

  // The library reads every array to the length its counts give: refuse short ones before the call.
  const auto need = [](std::size_t have, std::size_t want, const char* what) {
    // Throwing here ends the function before ATMINDMAIN runs, so in this case no status is
    // returned and Doses is untouched.
    if (have < want) throw std::invalid_argument(std::string("individual dose: ") + what + " is too short");
  };
  // These arrays are passed by data pointer without flattening, so only their lengths can be
  // checked here.
  need(d.Stack_Bearings.size(), No_Stack, "Stack_Bearings");
  need(d.Stack_Nuclide_Count.size(), No_Stack, "Stack_Nuclide_Count");
  need(d.StackHeightIndicies.size(), No_Stack, "StackHeightIndicies");
  need(r.Receptor_Bearings.size(), No_Rec, "Receptor_Bearings");
  need(d.Cloud_Beta.size(), NumDepCB, "Cloud_Beta");
  need(r.Delay.size(), npathf, "Delay");
  need(d.DepositedD_DecayRate.size(), NumDep, "DepositedD_DecayRate");
  need(d.AgrimoD_DecayRate.size(), NumDaughF, "AgrimoD_DecayRate");
  need(d.MilkProdDep.size(), NumDep, "MilkProdDep");
  need(d.MilkProdDau.size(), NumDaughF, "MilkProdDau");
  need(specificActivity.size(), fullnum, "Spec_Act_Nuc");
  need(r.InhalationRate.size(), nage, "InhalationRate");

  // One slot per stack plus one more. For example, 2 stacks give 3 slots.
  const std::size_t slots = static_cast<std::size_t>(No_Stack) + 1;
  // For example, 3 slots, 2 ages, 4 times and 5 receptors give 120 values per slot, before
  // multiplying by nuclides and pathways.
  const std::size_t perSlot = slots * nage * static_cast<std::size_t>(ntim) * No_Rec;
  // Doses and dosesP cover all pathways, dosesF covers only food pathways, and dosesR has no
  // pathway dimension.
  TDoubleArray doses(perSlot * fullnum * (npath + npathf)), dosesP(perSlot * NumDaugh * (npath + npathf)),
      dosesF(perSlot * NumDaughF * npathf), dosesR(perSlot * NumDaughR);

  std::int32_t iFail = 0;
  // The argument order must match the library's declaration exactly. NumDep and the deposited
  // codes are passed for several deposited arguments, and every buffer is a local that stays alive
  // through the call.
  ATMINDMAIN(&iFail, &No_Rec, &No_Stack, r.Receptor_Bearings.data(), d.Stack_Bearings.data(),
             r.Receptor_Distances.data(), d.Stack_Distances.data(), &nsect, &call.met.MetStartAngle, &fullnum,
             d.Stack_Nuclide_Count.data(), &NumDep, &NumDaugh, &NumDaughR, &NumDaughF, &NumDep, &NumDep,
             &NumDep, &NumDepCB, dischargedCodes.data(), discharged.data(), deposited.data(), deposited.data(),
             deposited.data(), deposited.data(), cloud.data(), virevDaughters.data(), virevParents.data(),
             agrimoParents.data(), aerolParents.data(), &ndists, &ncat, &npath, &npathf, &ntim, met.data(),
             airConc.data(), depRate.data(), clGamma.data(), airConcDau.data(), depRateDau.data(),
             clGammaDau.data(), d.StackHeightIndicies.data(), &NHITE, v.Distances.data(), d.Cloud_Beta.data(),
             aerol.data(), aerolDau.data(), terrad.data(), depBeta.data(), r.Delay.data(),
             d.DepositedD_DecayRate.data(), d.AgrimoD_DecayRate.data(), foodContam.data(),
             foodContamDau.data(), specificActivity.data(), discharges.data(), nonFood.data(), food.data(),
             d.MilkProdDep.data(), d.MilkProdDau.data(), &nage, ingestion.data(), r.InhalationRate.data(),
             dcIng.data(), dcInh.data(), dcInhAerol.data(), dcIngVirev.data(), dcIngAgrimo.data(),
             dcInhDaughters.data(), occupancy.data(), indoor.data(), cloudLF.data(), depositedLF.data(),
             doses.data(), dosesP.data(), dosesF.data(), dosesR.data(), cloudBetaLF.data(), depBetaLF.data(),
             inhaleLF.data(), call.recipeTimes.data());
  // A status that gives no results returns at once, leaving Doses as it was.
  if (!IndiDoseStatusGivesResults(iFail)) return iFail;

  const int slotCount = No_Stack + 1;
  // Unflattened with the same counts used to size each buffer, with slots first.
  UnflattenDoubleArray6D(doses, slotCount, nage, fullnum, npath + npathf, ntim, No_Rec, Doses.Doses);
  UnflattenDoubleArray6D(dosesP, slotCount, nage, NumDaugh, npath + npathf, ntim, No_Rec, Doses.Doses_P);
  UnflattenDoubleArray6D(dosesF, slotCount, nage, NumDaughF, npathf, ntim, No_Rec, Doses.Doses_F);
  // Without Aerol, the resuspension doses are zeroed before unflattening, whatever the library
  // wrote to them.
  if (!resuspension) std::fill(dosesR.begin(), dosesR.end(), 0.0);
  UnflattenDoubleArray5D(dosesR, slotCount, nage, NumDaughR, ntim, No_Rec, Doses.Doses_R);
  return iFail;
}

// Status 0 gives an empty string, 21 and 22 give distance-adjustment notes, and 5 gives the Virev
// distance error. Any other value gives a generic message with the number; for example, 7 ends in
// "iFail = 7".
std::string IndiDoseStatusMessage(int iFail) {
  switch (iFail) {
    case 0:
      return {};
    case 21:
      return "At least one receptor point is less than 100 m from a stack. This distance will be set to 100 m.";
    case 22:
      return "At least one receptor point is less than the minimum distance available in VIREV from a stack. "
             "This distance will be set to the minimum VIREV distance";
    case 5:
      return "Error in dose calculation, aborting on iFail = 5\r\nAll Virev distances are less than stack to "
             "receptor distance.";
    default:
      return "Error in dose calculation, aborting on\r\niFail = " + std::to_string(iFail);
  }
}

}  // namespace velta::atmos
