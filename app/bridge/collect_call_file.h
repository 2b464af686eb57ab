// "collect_call.csv": the call file of the collective-dose program coldose_main, which reads it record by
// record and checks every block's count against its dimensions. Lines end in CR LF; full stop.
//
//   "variables passed to atm main coll", empty line, "Single integer/double variables:"
//   18 dimension lines "key," value; 7 scalar lines "key," value in 0.00E+0; the two risk factors
//   "Risk_Factors[0]," and "Risk_Factors[1]," value in 0.000E+0
//   49 blocks: an empty line, the head "key , " count ("aircnc, " count for block 28), then one line
//   "key[i], " value per element; integers plain, reals in 0.000E+0 (Out_times too).
//
// The reals keep the described precision (3 significant digits for the scalars, 4 for the arrays).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "arrays.h"

namespace velta {

// The arguments of one collective-dose call, every array already flat (first index fastest), names as
// character codes (8 per nuclide, 3 per grid or food code). The other side is coldose_main's call reader.
struct TAtmosCollectCall {
  int ndists = 0, ngrid = 0, npts = 0, nband = 0, nsect = 0, ncat = 0, fullnum = 0, ntim = 0, npath = 0,
      npathf = 0, NumDaugh = 0, NumDaughF = 0, NumDaughR = 0, NumDepF = 0, NumDepG = 0, NumDepR = 0,
      NumDepDB = 0, NumDepCB = 0;
  double inhrate = 0, ind_occ = 0, cldgam_f = 0, depgam_f = 0, cldbet = 0, depbet = 0, inhale = 0;
  std::array<double, 2> Risk_Factors{};  // risk per unit collective dose, "Other" then "All" [1/Sv]
  TDoubleArray dospt;                                       // (ndists)
  TIntArray gridnam;                                        // (3, ngrid)
  TDoubleArray dp_item;                                     // (npts)
  TDoubleArray p_item;                                      // (nsect, npts, ngrid)
  TIntArray ndistl, ndistu;                                 // (nsect, ngrid)
  TIntArray ndistlp, ndistup;                               // (nsect)
  TDoubleArray pop;                                         // (nsect, npts)
  TDoubleArray band;                                        // (nband)
  TDoubleArray freq;                                        // (ncat, nsect)
  TIntArray fullnuc;                                        // (8, fullnum)
  TIntArray DaughNuc, Parent;                               // (8, NumDaugh)
  TIntArray ParentF;                                        // (8, NumDaughF)
  TIntArray ParentR;                                        // (8, NumDaughR)
  TIntArray DepNucF, DepNucG, DepNucR, DepNucDB, DepNucCB;  // (8, NumDepF) … (8, NumDepCB)
  TDoubleArray dosing, dosing_dpl, dosing_dfm;              // (fullnum), (NumDaugh), (NumDaughF)
  TDoubleArray dosinh, dosinh_d, dosinh_dre;                // (fullnum), (NumDaugh), (NumDaughR)
  TDoubleArray aircnc, deprat, clgam;                       // (ndists, ncat, fullnum)
  TDoubleArray aircnc_d, deprat_d, clgam_d;                 // (ndists, ncat, NumDaugh)
  TDoubleArray rstor;                                       // (ntim, NumDepR)
  TDoubleArray rstor_d;                                     // (ntim, NumDaughR)
  TDoubleArray dgstor;                                      // (ntim, NumDepG)
  TDoubleArray dbstor;                                      // (ntim, NumDepDB)
  TDoubleArray betstr;                                      // (NumDepCB)
  TDoubleArray foodconc;                                    // (npathf, ntim, NumDepF)
  TDoubleArray foodconc_d;                                  // (npathf, ntim, NumDaughF)
  TDoubleArray decayrate;                                   // (NumDepF)
  TDoubleArray decayrate_d;                                 // (NumDaughF)
  TDoubleArray delay;                                       // (npathf)
  TIntArray ispct;                                          // (fullnum)
  TDoubleArray milk_prod_factor;                            // (NumDepF)
  TDoubleArray milk_prod_factor_d;                          // (NumDaughF)
  TIntArray foodpath;                                       // (3, npathf)
  TDoubleArray discharge;                                   // (fullnum)
  TIntArray Out_times;                                      // (ntim), written as reals
};

// The whole text of the call file. Throws std::invalid_argument, naming the array, when a dimension is
// negative or an array's length differs from what its dimensions give, before anything is written.
std::string AtmosCollectCallText(const TAtmosCollectCall& call);

// Writes "collect_call.csv" into the run folder "atmos" (created when missing; "debug" must exist) and
// gives its path. Throws as AtmosCollectCallText, or when the folder or file cannot be made.
std::filesystem::path WriteAtmosCollectCall(const TAtmosCollectCall& call);

}  // namespace velta
