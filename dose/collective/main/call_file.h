// "collect_call.csv": the collective-dose program's call file, as the main program writes it.
//
// Text records read by position: 3 title records; 18 dimension records, 7 scalar records and the 2 risk
// factors, each a label, a comma and the value; then 49 array blocks, each an empty record, a head record (key, comma, element
// count) and one record per element (key[index], comma, value), first index fastest. Labels are not read;
// the element count of every block follows from the dimensions and must equal the head record's count.
// The record before a head is empty, an element record's label is the block's key and an index, and
// only empty records may follow the last block. Numbers are read with the full stop whatever the locale;
// lines may end in CR LF or LF, the last one in neither.
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace velta::dose::collective {

// The non-food pathways (cloud gamma, cloud beta, inhalation, deposited gamma, deposited beta,
// resuspension): the largest npath a call may give.
inline constexpr std::int32_t NON_FOOD_PATHWAYS = 6;

// A call file that cannot be used: its text names the line and what is wrong with it.
class CallFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The eighteen dimensions in file order; a dimension below 0 counts as 0 wherever arrays are sized.
struct CollectDimensions {
  std::int32_t ndists = 0, ngrid = 0, npts = 0, nband = 0, nsect = 0, ncat = 0, fullnum = 0, ntim = 0,
               npath = 0, npathf = 0, NumDaugh = 0, NumDaughF = 0, NumDaughR = 0, NumDepF = 0, NumDepG = 0,
               NumDepR = 0, NumDepDB = 0, NumDepCB = 0;
};

// The seven scalars and the two risk factors in file order.
struct CollectScalars {
  double inhrate = 0;   // breathing rate for inhalation
  double ind_occ = 0;   // fraction of time indoors
  double cldgam_f = 0;  // indoor location factor, cloud gamma
  double depgam_f = 0;  // indoor location factor, deposited gamma
  double cldbet = 0;    // indoor factor, cloud beta
  double depbet = 0;    // indoor factor, deposited beta
  double inhale = 0;    // indoor factor, inhalation
  double Risk_Factors[2] = {0, 0};  // risk per unit collective dose [1/Sv]; risks = total dose x factor
};

// The whole call; arrays flat, first index fastest, names and codes still as integer character codes
// (8 per nuclide name, 3 per grid or food code), flags as 0/1.
struct CollectCall {
  CollectDimensions dims;
  CollectScalars scalars;
  std::vector<double> dospt;
  std::vector<std::int32_t> gridnam;
  std::vector<double> dp_item, p_item;
  std::vector<std::int32_t> ndistl, ndistu, ndistlp, ndistup;
  std::vector<double> pop, band, freq;
  std::vector<std::int32_t> fullnuc, DaughNuc, Parent, ParentF, ParentR, DepNucF, DepNucG, DepNucR, DepNucDB,
      DepNucCB;
  std::vector<double> dosing, dosing_dpl, dosing_dfm, dosinh, dosinh_d, dosinh_dre;
  std::vector<double> aircnc, deprat, clgam, aircnc_d, deprat_d, clgam_d;
  std::vector<double> rstor, rstor_d, dgstor, dbstor, betstr, foodconc, foodconc_d;
  std::vector<double> decayrate, decayrate_d, delay;
  std::vector<std::int32_t> ispct;
  std::vector<double> milk_prod_factor, milk_prod_factor_d;
  std::vector<std::int32_t> foodpath;
  std::vector<double> discharge, Out_times;
};

// Reads the call file; throws CallFileError for a record that is missing, out of place, has no comma or
// whose value is not a number of its kind, for a block whose head count differs from the dimensions'
// count, and for npath beyond NON_FOOD_PATHWAYS. Throws
// std::length_error when the dimensions give more elements than can be addressed.
CollectCall readCollectCall(std::istream& in);

}  // namespace velta::dose::collective
