// Driving the five collective-dose libraries over one call.
#include "collective_run.h"

#include <algorithm>
#include <limits>

#include "coldose_extinh.h"
#include "coldose_food.h"
#include "coldose_nucmap.h"
#include "coldose_rings.h"
#include "coldose_tables.h"
#include "name_conversions.h"

namespace velta::dose::collective {
namespace {

constexpr std::int32_t NAME_LENGTH = 8;  // characters of a nuclide name
constexpr std::int32_t CODE_LENGTH = 3;  // characters of a grid or food code

int count(std::int32_t dimension) {
  return dimension > 0 ? dimension : 0;
}

// Elements of an array with these extents; beyond 2^31 throws std::length_error.
std::size_t elements(std::initializer_list<long long> extents) {
  long long product = 1;
  for (const long long e : extents) {
    if (e > 0 && product > std::numeric_limits<std::int32_t>::max() / e) {
      throw std::length_error("the dimensions give work arrays beyond 2^31 elements");
    }
    product *= e > 0 ? e : 0;
  }
  return static_cast<std::size_t>(product);
}

// The maps hold two plume and two food-chain daughter entries per parent: refuse a call with more.
void checkDaughterCapacity(const std::string& nuclides, int fullnum, const std::string& parents, int entries,
                           const char* kind) {
  for (int i = 0; i < fullnum; ++i) {
    const std::string name = nuclides.substr(static_cast<std::size_t>(i) * NAME_LENGTH, NAME_LENGTH);
    int n = 0;
    for (int e = 0; e < entries; ++e) {
      if (parents.compare(static_cast<std::size_t>(e) * NAME_LENGTH, NAME_LENGTH, name) == 0) ++n;
    }
    if (n > 2) {
      throw RunRefused(COLDOSE_TOO_MANY_DAUGHTERS, "nuclide \"" + name + "\" has " + std::to_string(n) + " " +
                                                       kind + " daughter entries; at most 2 are possible");
    }
  }
}

}  // namespace

CollectResults runCollective(CollectCall& call) {
  CollectDimensions& d = call.dims;
  const int nNuc = count(d.fullnum), nDaugh = count(d.NumDaugh), nDaughF = count(d.NumDaughF);
  const int nDaughR = count(d.NumDaughR), nPath = count(d.npath), nPathF = count(d.npathf);
  const int nTim = count(d.ntim), nBand = count(d.nband);

  // Names, codes and flags as the libraries take them.
  const std::string fullnuc = codesToText(call.fullnuc.data(), NAME_LENGTH, d.fullnum);
  const std::string daughNuc = codesToText(call.DaughNuc.data(), NAME_LENGTH, d.NumDaugh);
  const std::string parent = codesToText(call.Parent.data(), NAME_LENGTH, d.NumDaugh);
  const std::string parentF = codesToText(call.ParentF.data(), NAME_LENGTH, d.NumDaughF);
  const std::string parentR = codesToText(call.ParentR.data(), NAME_LENGTH, d.NumDaughR);
  const std::string depNucF = codesToText(call.DepNucF.data(), NAME_LENGTH, d.NumDepF);
  const std::string depNucG = codesToText(call.DepNucG.data(), NAME_LENGTH, d.NumDepG);
  const std::string depNucR = codesToText(call.DepNucR.data(), NAME_LENGTH, d.NumDepR);
  const std::string depNucDB = codesToText(call.DepNucDB.data(), NAME_LENGTH, d.NumDepDB);
  const std::string depNucCB = codesToText(call.DepNucCB.data(), NAME_LENGTH, d.NumDepCB);
  const std::string gridnam = codesToText(call.gridnam.data(), CODE_LENGTH, d.ngrid);
  const std::string foodpath = codesToText(call.foodpath.data(), CODE_LENGTH, d.npathf);
  std::vector<std::int32_t> ispct(static_cast<std::size_t>(nNuc));
  CODES_TO_LOGICAL(call.ispct.data(), ispct.data(), nNuc);

  checkDaughterCapacity(fullnuc, nNuc, parent, nDaugh, "plume");
  checkDaughterCapacity(fullnuc, nNuc, parentF, nDaughF, "food-chain");

  CollectResults results;
  std::int32_t ifail = 0;
  const auto keep = [&](const char* entry) {
    if (ifail != 0) results.status = ifail, results.statusSource = entry;
  };

  std::vector<std::int32_t> pitemBand(static_cast<std::size_t>(count(d.npts)), 0);
  READP_ITEM(&ifail, &d.ndists, call.dospt.data(), &d.npts, call.dp_item.data(), &d.nband, call.band.data(),
             pitemBand.data());
  keep("READP_ITEM");

  const std::size_t one = elements({nNuc}), two = elements({nNuc, 2});
  std::vector<std::int32_t> depF(one), depG(one), depR(one), depDB(one), cloud(one), aerolParent(one);
  std::vector<std::int32_t> virevDaughter(two), agrimoParent(two), daughterDepF(two), daughterDepG(two),
      daughterDepR(two), daughterDepDB(two), daughterCloud(two);
  std::vector<std::int32_t> daughterParent(static_cast<std::size_t>(nDaugh)),
      agrimoDaughterParent(static_cast<std::size_t>(nDaughF)),
      aerolDaughterParent(static_cast<std::size_t>(nDaughR));
  ORDERNUCS(fullnuc.data(), &d.fullnum, &d.NumDepF, &d.NumDaugh, &d.NumDaughF, &d.NumDaughR, &d.NumDepG,
            &d.NumDepR, &d.NumDepDB, &d.NumDepCB, depNucCB.data(), daughNuc.data(), depNucF.data(),
            depNucG.data(), depNucR.data(), depNucDB.data(), parent.data(), parentF.data(), parentR.data(),
            depF.data(), virevDaughter.data(), agrimoParent.data(), aerolParent.data(), daughterDepF.data(),
            depG.data(), depR.data(), depDB.data(), daughterDepG.data(), daughterDepR.data(),
            daughterDepDB.data(), cloud.data(), daughterCloud.data(), daughterParent.data(),
            agrimoDaughterParent.data(), aerolDaughterParent.data(), NAME_LENGTH, NAME_LENGTH, NAME_LENGTH,
            NAME_LENGTH, NAME_LENGTH, NAME_LENGTH, NAME_LENGTH, NAME_LENGTH, NAME_LENGTH, NAME_LENGTH);

  // The category frequencies of a sector are weighted by the number of sectors.
  for (double& f : call.freq) f *= static_cast<double>(d.nsect);

  // The deposited-beta step reads decay rates at deposited-beta positions, while the call lists them for
  // the food-chain nuclides: positions beyond that list take a decay rate of 0.
  std::vector<double> decayAtBetaPositions = call.decayrate;
  if (decayAtBetaPositions.size() < static_cast<std::size_t>(count(d.NumDepDB))) {
    decayAtBetaPositions.resize(static_cast<std::size_t>(count(d.NumDepDB)), 0.0);
  }

  std::vector<double> extInh(elements({nTim, nPath, nBand, nNuc})),
      extInhP(elements({nTim, nPath, nBand, nDaugh})), extInhR(elements({nTim, nBand, nDaughR}));
  ifail = 0;
  EXINDS(&ifail, fullnuc.data(), &d.fullnum, &d.npath, &d.ntim, pitemBand.data(), call.freq.data(),
         call.dospt.data(), &d.nsect, call.ndistlp.data(), call.ndistup.data(), &d.npts, call.dp_item.data(),
         call.pop.data(), &d.NumDaugh, &d.NumDaughR, &d.NumDepG, &d.NumDepR, &d.NumDepDB, &d.NumDepCB,
         call.rstor.data(), call.rstor_d.data(), call.dgstor.data(), call.dbstor.data(), call.betstr.data(),
         &call.scalars.inhrate, call.dosinh.data(), call.dosinh_d.data(), call.dosinh_dre.data(),
         virevDaughter.data(), depG.data(), daughterDepG.data(), depR.data(), daughterDepR.data(),
         aerolParent.data(), depDB.data(), daughterDepDB.data(), cloud.data(), daughterCloud.data(),
         call.aircnc.data(), call.deprat.data(), call.clgam.data(), call.aircnc_d.data(),
         call.deprat_d.data(), call.clgam_d.data(), &d.ndists, &d.ncat, &d.nband, extInh.data(),
         extInhP.data(), extInhR.data(), call.Out_times.data(), decayAtBetaPositions.data(), NAME_LENGTH);
  keep("EXINDS");

  std::vector<double> food(elements({nTim, nPathF, nBand, nNuc})),
      foodP(elements({nTim, nPathF, nBand, nDaugh})), foodF(elements({nTim, nPathF, nBand, nDaughF}));
  ifail = 0;
  FOODOSE(&ifail, call.delay.data(), &d.fullnum, ispct.data(), &d.npathf, &d.ntim, gridnam.data(),
          foodpath.data(), call.milk_prod_factor.data(), call.milk_prod_factor_d.data(), &d.npts,
          call.dp_item.data(), &d.nsect, call.ndistl.data(), call.ndistu.data(), call.p_item.data(),
          call.dospt.data(), call.foodconc.data(), call.dosing.data(), call.dosing_dpl.data(),
          call.dosing_dfm.data(), call.freq.data(), call.aircnc.data(), call.deprat.data(), &d.ndists,
          &d.ncat, pitemBand.data(), &d.nband, &d.ngrid, &d.NumDepF, &d.NumDaughF, &d.NumDaugh,
          call.foodconc_d.data(), call.aircnc_d.data(), call.deprat_d.data(), depF.data(),
          virevDaughter.data(), daughterDepF.data(), agrimoParent.data(), call.decayrate.data(),
          call.decayrate_d.data(), food.data(), foodP.data(), foodF.data(), CODE_LENGTH, CODE_LENGTH);
  keep("FOODOSE");

  const int nAll = nPath + nPathF;
  results.risks.assign(elements({nTim, 2}), 0.0);
  results.tdoses.resize(elements({nNuc, nAll, nBand, nTim}));
  results.tdosesdpl.resize(elements({nDaugh, nAll, nBand, nTim}));
  results.tdosesdfm.resize(elements({nDaughF, nPathF, nBand, nTim}));
  results.tdosesdre.resize(elements({nDaughR, nBand, nTim}));
  CollectScalars& s = call.scalars;
  ifail = 0;
  COLLTABS(&ifail, daughterParent.data(), agrimoDaughterParent.data(), aerolDaughterParent.data(),
           extInh.data(), extInhP.data(), extInhR.data(), food.data(), foodP.data(), foodF.data(),
           &d.NumDaugh, &d.NumDaughF, &d.NumDaughR, &d.fullnum, &d.npath, &d.npathf, call.discharge.data(),
           &s.cldgam_f, &s.depgam_f, &s.ind_occ, &d.ntim, &d.nband, results.risks.data(), s.Risk_Factors,
           results.tdoses.data(), results.tdosesdpl.data(), results.tdosesdfm.data(),
           results.tdosesdre.data(), &s.cldbet, &s.depbet, &s.inhale);
  keep("COLLTABS");
  return results;
}

}  // namespace velta::dose::collective
