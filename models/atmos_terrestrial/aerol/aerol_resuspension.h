// The resuspension computation of the AEROL run, windowless: closed forms over the exponential integral
// for the activity resuspended from a deposit that grows at a constant rate, per chain member and time.
//
// Times T are days since the deposition began; decay rates are per day. Results are per unit deposition
// rate (the run's rate is stored beside them).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "calculation_problems.h"
#include "velta_types.h"

namespace velta {
class TNuclideHandler;
}

namespace velta::models {

inline constexpr double AEROL_SECONDS_PER_YEAR = 31536000.0;  // 365 d x 86400 s

// E1(x) + ln x: the polynomial approximation 5.1.53 of Abramowitz and Stegun without its -ln x term for
// 0 <= x <= 1, the rational approximation 5.1.56 plus ln x above 1; 0 for x < 0.
double ExpIntegralPlusLn(double x);

// 31536000 x 86400 x the integral over the deposit age s from 0 to T [d] of exp(-lambda s) K(s), with the
// resuspension weight K(s) = 1.2E-6 below one day and 1.2E-6/s + 1E-9 from one day on. lambda = 0 takes
// the limits of the closed form.
double ResuspensionIntegral(double lambda, double T);

// The same for a slow daughter (lambdaD) growing in from its deposited parent (lambdaP):
// lambdaD / (lambdaD - lambdaP) x (R(lambdaP, T) - R(lambdaD, T)); equal decay rates take the limit form
// (the weight lambda s exp(-lambda s)).
double DaughterResuspensionIntegral(double lambdaP, double lambdaD, double T);

// One chosen nuclide: member names (0 the nuclide, 1 and 2 its fast daughters, 3 its slow daughter; empty
// when absent), decay rates [1/d] and whether each member deposits.
struct AerolChain {
  std::array<std::string, 4> names;
  std::array<double, 4> lambda{};
  std::array<bool, 4> deposits{};
};

// The chains of the chosen nuclides from the database: decay rates and deposition. A member without a
// decay rate is refused by name.
Problems GatherAerolChains(const TNuclideHandler& nuclides, std::vector<AerolChain>& chains);

// [chain][member][time]: R for members 0 to 2, Q from member 0 for member 3; zero for absent members,
// members 0 to 2 that do not deposit, and the slow daughter of a nuclide that does not deposit.
TThreeDimDynArray AerolResults(const std::vector<AerolChain>& chains, const TDoubleArray& timesDays);

// Every output time [d] less whole years 0 .. YearsDischarge - 1, kept when above 0, distinct, ascending.
TDoubleArray BuildDischargeTimes(const TDoubleArray& outputTimesDays, int YearsDischarge);

// The values at the discharge times; for an individual assessment each time after the first gives the
// increase over the year before, 0 once a member's yearly increase has stopped.
TThreeDimDynArray VarAerolResults(const std::vector<AerolChain>& chains, const TDoubleArray& dischargeTimes,
                                  bool individual);

// The member names of each chain, as the store takes them.
TTwoDimStringArray AerolNuclideNames(const std::vector<AerolChain>& chains);

// The debug listing "results.txt": the times, then one line per present member.
void WriteAerolListing(const std::filesystem::path& file, const TDoubleArray& times,
                       const std::vector<AerolChain>& chains, const TThreeDimDynArray& values);

}  // namespace velta::models
