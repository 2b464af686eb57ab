// Sediment equations, compartment list and transfer rates of a marine compartment run.
#include "pelago_system.h"

#include <cmath>

namespace velta::marine {
namespace {

// The values of one water compartment that the sediment equations take, user values through their
// defaults.
struct SedimentInputs {
  std::string name;
  // Every field takes the user value over its default, except the pore-water turnover, which
  // always comes from the defaults.
  double SR, D, SSL, DR, por, Rew, rho, Du, Dm, PWT;
};

template <typename Compartment>
SedimentInputs inputsOf(const Compartment& user, const Compartment& d) {
  return {d.Name,
          ValueOrDefault(user.SedimentationRate, d.SedimentationRate),
          ValueOrDefault(user.Depth, d.Depth),
          ValueOrDefault(user.SSL, d.SSL),
          ValueOrDefault(user.DiffusionRate, d.DiffusionRate),
          ValueOrDefault(user.SedPorosity, d.SedPorosity),
          ValueOrDefault(user.SedReworking, d.SedReworking),
          ValueOrDefault(user.SedimentDensity, d.SedimentDensity),
          ValueOrDefault(user.DepthSedUpper, d.DepthSedUpper),
          ValueOrDefault(user.DepthSedMid, d.DepthSedMid),
          d.PWTurnover};
}

// Rejects NaN, infinities, zero and negatives.
bool positive(double v) {
  return std::isfinite(v) && v > 0;
}

// The equations divide by these; anything else the database or the user gives is taken as it is.
void check(const SedimentInputs& in, PelagoProblems& problems) {
  // Porosity must be strictly between 0 and 1, because the equations divide by por and by (1 −
  // por).
  if (!(std::isfinite(in.por) && in.por > 0 && in.por < 1))
    problems.push_back("The sediment porosity of " + in.name + " must lie between 0 and 1.");
  if (!positive(in.Du) || !positive(in.Dm))
    problems.push_back("The sediment layer depths of " + in.name + " must be above 0.");
  if (!positive(in.D)) problems.push_back("The depth of " + in.name + " must be above 0.");
  if (!positive(in.rho)) problems.push_back("The sediment density of " + in.name + " must be above 0.");
}

// Fills row `row` of all five coefficient arrays with one value per element. The element count is
// taken from the first parameter row, so empty params leave the row empty.
void solveRow(const SedimentInputs& in, const TTwoDimDoubleArray& params, const TTwoDimDoubleArray& defaults,
              int kdParam, std::size_t row, PelagoSedimentation& r) {
  const std::size_t elements = params.empty() ? 0 : params[0].size();
  for (auto* l : {&r.Lambda1, &r.Lambda2, &r.Lambda3, &r.Lambda4, &r.Lambda5}) (*l)[row].assign(elements, 0.0);
  for (std::size_t e = 0; e < elements; ++e) {
    const double kd = ValueOrDefault(params[kdParam][e], defaults[kdParam][e]);
    const auto s = SolveSedimentEquations(in.SR, kd, in.D, in.SSL, in.DR, in.Du, in.PWT, in.por, in.Rew, in.rho, in.Dm);
    r.Lambda1[row][e] = s.Lambda1;
    r.Lambda2[row][e] = s.Lambda2;
    r.Lambda3[row][e] = s.Lambda3;
    r.Lambda4[row][e] = s.Lambda4;
    r.Lambda5[row][e] = s.Lambda5;
  }
}

}  // namespace

// For example, with Kd = 0 the pore-water fraction f is 1, so Lambda3 reduces to DR/Du², Lambda5
// to 0, and Lambda1 to DR/(Du·D) + PWT·por·Du/D.
SedimentCoefficients SolveSedimentEquations(double SR, double Kd, double D, double SSL, double DR, double Du,
                                            double PWT, double por, double Rew, double rho, double Dm) {
  const double u = (Kd * SSL + 1) * D;
  const double f = 1 / (Kd * rho * (1 - por) / por + 1);  // fraction of sediment activity in pore water
  SedimentCoefficients s;
  s.Lambda1 = SR * Kd / u + DR / (Du * u) + PWT * por * Du / u + Rew * rho * Kd * (1 - por) / u;
  s.Lambda2 = DR * f / (Du * Du * por) + PWT * f + (1 - f) * Rew / Du;
  s.Lambda3 = (1 - f) * SR / (rho * Du * (1 - por)) + DR * f / (Du * Du);
  s.Lambda4 = f * DR / (Du * Dm);
  s.Lambda5 = (1 - f) * SR / ((1 - por) * Dm * rho);
  return s;
}

// All compartments are checked first and every problem is collected, so the coefficients are
// computed only when all inputs pass. There are R+1 rows, regional ones in model order and the
// local one last.
PelagoProblems EvaluateSedimentation(const TPelagoModelData& Data, const TPelagoNuclides& Nucs,
                                     PelagoSedimentation& Result) {
  TTwoDimDoubleArray params, defaults;
  Nucs.GetElementDepParamValues(params);
  Nucs.GetElementDepParamValueDefaults(defaults);
  const std::size_t R = Data.DefaultRegionalCompartments.size();
  if (Data.RegionalCompartments.size() != R) return {"The regional compartments do not match the marine model."};

  std::vector<SedimentInputs> inputs;
  PelagoProblems problems;
  for (std::size_t i = 0; i < R; ++i) {
    // Only compartments with OnFloor equal to 1 get sediment; the others keep an empty row and a
    // false flag.
    if (Data.DefaultRegionalCompartments[i].OnFloor != 1) continue;
    inputs.push_back(inputsOf(Data.RegionalCompartments[i], Data.DefaultRegionalCompartments[i]));
    check(inputs.back(), problems);
  }
  const auto local = inputsOf(Data.LocalCompartment, Data.DefaultLocalCompartment);
  check(local, problems);
  if (!problems.empty()) return problems;

  PelagoSedimentation r;
  for (auto* l : {&r.Lambda1, &r.Lambda2, &r.Lambda3, &r.Lambda4, &r.Lambda5}) l->assign(R + 1, {});
  r.RequiresSedimentEquations.assign(R + 1, false);
  // inputs holds only the floor compartments, in model order, so next walks them in step with this
  // loop.
  std::size_t next = 0;
  for (std::size_t i = 0; i < R; ++i) {
    const auto& d = Data.DefaultRegionalCompartments[i];
    if (d.OnFloor != 1) continue;
    r.RequiresSedimentEquations[i] = true;
    solveRow(inputs[next++], params, defaults,
             d.IsCoastal ? TPelagoNuclides::CoastalKD : TPelagoNuclides::DeepKD, i, r);
  }
  r.RequiresSedimentEquations[R] = true;  // the local compartment always has sediment
  solveRow(local, params, defaults, TPelagoNuclides::CoastalKD, R, r);
  Result = std::move(r);
  return {};
}

// Example: with 2 regional compartments, all outputs, and sediment for the second and local ones,
// the names run R1, R2, Local, then three sediment boxes at 3–5 and three at 6–8. This gives
// SedBoxIndex [-1,3,6], OutputCompartments [1,2,3,4,7] and OutputSedBoxIndex [-1,3,4].
PelagoCompartmentList CompileCompartments(const TPelagoModelData& Data, const TBoolArray& RequiresSediment) {
  PelagoCompartmentList c;
  const int R = static_cast<int>(Data.RegionalCompartments.size());
  for (int i = 0; i < R; ++i) {
    c.CompartmentNames.push_back(Data.RegionalCompartments[i].Name);
    if (Data.RegionalCompartments[i].OutputCompartment) {
      c.OutputCompartments.push_back(i + 1);
      ++c.OutputWaterBoxCount;
    }
  }
  c.CompartmentNames.push_back(Data.LocalCompartment.Name);
  c.LocalCompartmentIndex = R;
  if (Data.LocalCompartment.OutputCompartment) {
    c.OutputCompartments.push_back(R + 1);
    ++c.OutputWaterBoxCount;
  }
  for (int j = 0; j <= R; ++j) {
    // A RequiresSediment shorter than R+1 leaves the compartments past its end without sediment.
    if (j < static_cast<int>(RequiresSediment.size()) && RequiresSediment[j]) {
      c.SedBoxIndex.push_back(static_cast<int>(c.CompartmentNames.size()));
      const std::string name = c.CompartmentNames[j];  // a copy: the list grows below
      c.CompartmentNames.push_back("UpperSed " + name);
      c.CompartmentNames.push_back("MiddleSed " + name);
      c.CompartmentNames.push_back("DeepSed " + name);
    } else {
      c.SedBoxIndex.push_back(-1);
    }
  }
  for (int k = 0; k < c.OutputWaterBoxCount; ++k) {
    const int j = c.OutputCompartments[k] - 1;
    if (c.SedBoxIndex[j] >= 0) {
      // The upper sediment box becomes an output after all the water outputs. OutputSedBoxIndex
      // records its position so that ProcessConcentrations can find the inventory.
      c.OutputCompartments.push_back(c.SedBoxIndex[j] + 1);
      c.OutputSedBoxIndex.push_back(static_cast<int>(c.OutputCompartments.size()) - 1);
    } else {
      c.OutputSedBoxIndex.push_back(-1);
    }
  }
  return c;
}

// Every input is checked before any rate is built, and every problem is collected. The water
// exchanges have one value each, the sediment transfers one per element, and all rates end per
// day.
PelagoProblems CalculateTransferRates(const TPelagoModelData& Data, const PelagoSedimentation& Sedimentation,
                                      const PelagoCompartmentList& Compartments, PelagoTransfers& Result) {
  const auto regionalVolume = [&](int number) {
    const auto i = static_cast<std::size_t>(number - 1);
    return ValueOrDefault(Data.RegionalCompartments[i].Volume, Data.DefaultRegionalCompartments[i].Volume);
  };
  const int R = static_cast<int>(Data.RegionalCompartments.size());
  PelagoProblems problems;
  for (int n = 1; n <= R; ++n)
    if (!positive(regionalVolume(n)))
      problems.push_back("The volume of " + Data.DefaultRegionalCompartments[n - 1].Name + " must be above 0.");
  const double localVolume = ValueOrDefault(Data.LocalCompartment.Volume, Data.DefaultLocalCompartment.Volume);
  if (!positive(localVolume))
    problems.push_back("The volume of " + Data.DefaultLocalCompartment.Name + " must be above 0.");
  if (Data.TransferRates.size() != Data.DefaultTransferRates.size())
    problems.push_back("The volumetric exchange rates do not match the marine model.");
  for (const auto& t : Data.TransferRates)
    if (t.CompFrom < 1 || t.CompFrom > R || t.CompTo < 1 || t.CompTo > R)
      problems.push_back("A volumetric exchange names a compartment outside the marine model.");
  if (!problems.empty()) return problems;

  PelagoTransfers r;
  const auto add = [&r](int from, int to, TDoubleArray rates) {
    r.CompFrom.push_back(from);
    r.CompTo.push_back(to);
    r.Rate.push_back(std::move(rates));
  };
  for (std::size_t i = 0; i < Data.TransferRates.size(); ++i) {
    const auto& t = Data.TransferRates[i];
    // The rate is divided by the volume of the source compartment; for example, 3.65e9 / 1e9 =
    // 3.65 per year, which becomes 0.01 per day below.
    add(t.CompFrom, t.CompTo, {ValueOrDefault(t.Rate, Data.DefaultTransferRates[i].Rate) / regionalVolume(t.CompFrom)});
  }
  const int local = Compartments.LocalCompartmentIndex + 1;
  const int regional = Data.LocalCompsRegCompNumber();
  const double exchange = ValueOrDefault(Data.LocalCompartment.VolumetricExchangeRate,
                                         Data.DefaultLocalCompartment.VolumetricExchangeRate);
  // The local exchange runs both ways with the same volumetric rate, each direction divided by its
  // own source volume.
  add(local, regional, {exchange / localVolume});
  add(regional, local, {exchange / regionalVolume(regional)});
  for (int i = 0; i <= R; ++i) {
    if (Compartments.SedBoxIndex[i] == -1) continue;
    const int w = i + 1, U = Compartments.SedBoxIndex[i] + 1;
    // Water to upper sediment and back, then upper to middle and back, then middle to deep; the
    // deep box has no outward transfer.
    add(w, U, Sedimentation.Lambda1[i]);
    add(U, w, Sedimentation.Lambda2[i]);
    add(U, U + 1, Sedimentation.Lambda3[i]);
    add(U + 1, U, Sedimentation.Lambda4[i]);
    add(U + 1, U + 2, Sedimentation.Lambda5[i]);
  }
  for (auto& rates : r.Rate)
    for (double& v : rates) v /= 365.0;  // per year to per day
  Result = std::move(r);
  return {};
}

}  // namespace velta::marine
