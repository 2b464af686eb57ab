// The yearly combination of unit doses of the variable-discharge assessments.
#include "variable_doses.h"

#include <cctype>
#include <cmath>
#include <type_traits>

#include "atmos_pathways.h"

namespace velta::atmos {
namespace {

// One pair of an output time j and a discharge year y begun by then, with the index e of its elapsed
// time among the times the programs ran at; years ascending for each output time.
struct Match {
  // j indexes T.recipeTimes (the output time), y indexes T.AmtToTimes (the discharge year), and e
  // indexes T.AmtNTimes, which is also the elapsed-time axis of every unit table.
  std::size_t j, y, e;
};

// Output times form the outer loop and years the inner one, so each output time's pairs are
// contiguous and in ascending year order. Only the first equal entry of AmtNTimes is used.
// Example: AmtToTimes[0..2][j] = 3, 2, 1 with AmtNTimes {1,2,3} gives (j,0,2), (j,1,1), (j,2,0).
std::vector<Match> matches(const TYearlyTimes& T) {
  std::vector<Match> found;
  for (std::size_t j = 0; j < T.recipeTimes.size(); ++j)
    for (std::size_t y = 0; y < T.AmtToTimes.size(); ++y) {
      // A year with no entry for this output time, or a zero or negative elapsed time, gives no
      // pair. An elapsed time not found in AmtNTimes gives none either.
      if (j >= T.AmtToTimes[y].size() || T.AmtToTimes[y][j] <= 0) continue;
      for (std::size_t e = 0; e < T.AmtNTimes.size(); ++e)
        if (T.AmtNTimes[e] == T.AmtToTimes[y][j]) {
          found.push_back({j, y, e});
          break;
        }
    }
  return found;
}

// Lengths are compared first, then each character through std::tolower. The cast to unsigned char
// keeps negative char values out of tolower.
bool sameWithoutCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// H-3 and C-14 are taken up and lost within the year: only the year ending at the output time counts.
bool withinYearNuclide(const std::string& name) {
  // Case is ignored but the hyphen is not: "h-3" matches, "H3" does not.
  return sameWithoutCase(name, "C-14") || sameWithoutCase(name, "H-3");
}

// Any out-of-range index reads as 0, so a stack, year or row missing from the discharges adds
// nothing. Callers pass slot s as stack s - 1.
double yearly(const TThreeDimDynArray& D, std::size_t i, std::size_t s, std::size_t y) {
  return i < D.size() && s < D[i].size() && y < D[i][s].size() ? D[i][s][y] : 0.0;
}

double yearly(const TTwoDimDoubleArray& D, std::size_t i, std::size_t y) {
  return i < D.size() && y < D[i].size() ? D[i][y] : 0.0;
}

// [t][r] tables over the output times, all 0, as wide as the unit table's.
TTwoDimDoubleArray zeroTimes(const TTwoDimDoubleArray& unit, std::size_t times) {
  // Only the elapsed axis changes length. Example: a unit table of 5 elapsed rows by 3 receptors
  // with 4 output times becomes 4 rows of 3 zeros.
  return TTwoDimDoubleArray(times, TDoubleArray(unit.empty() ? 0 : unit[0].size(), 0.0));
}

// Slot 0 := the sum of the stack slots.
template <typename Table>
void sumSlots(Table& R) {
  // With a single slot, slot 0 stays as it is. With slots {0,1,2}, slot 0 becomes a copy of slot 1
  // and then has slot 2 added.
  if (R.empty()) return;
  R[0] = R.size() > 1 ? R[1] : R[0];
  for (std::size_t s = 2; s < R.size(); ++s) {
    // The lambda passes itself as `self` so that it can recurse. It descends through the nested
    // vectors until it reaches a double.
    auto add = [](auto& self, auto& to, const auto& from) -> void {
      if constexpr (std::is_same_v<std::decay_t<decltype(to)>, double>) {
        to += from;
      } else {
        // Only the overlapping length is added; extra elements on either side are left as they
        // are.
        for (std::size_t k = 0; k < to.size() && k < from.size(); ++k) self(self, to[k], from[k]);
      }
    };
    add(add, R[0], R[s]);
  }
}

// [i][stack][y] -> the first stack's [i][y].
TTwoDimDoubleArray byYear(const TThreeDimDynArray& D) {
  TTwoDimDoubleArray out;
  // Row[0] is the first stack. A row with no stacks gives an empty year list, which `yearly` then
  // reads as 0.
  for (const auto& row : D) out.push_back(row.empty() ? TDoubleArray() : row[0]);
  return out;
}

}  // namespace

// Example: t = 3 with Years = 5 is true; t = 6 or t = 2.5 is false; Years <= 0 is always false.
bool InDischargeYears(double t, int Years) {
  for (int k = 1; k <= Years; ++k)
    if (std::fabs(t - k) < 0.01) return true;
  return false;
}

TThreeDimDynArray ParentDischarges(const TThreeDimDynArray& Discharges, const TThreeDimStringArray& Names,
                                   const TStringArray& Parents) {
  // The stack and year counts come from the first row only, and every output entry gets that
  // shape.
  const std::size_t S = Discharges.empty() ? 0 : Discharges[0].size();
  const std::size_t Y = S == 0 ? 0 : Discharges[0][0].size();
  TThreeDimDynArray out(Parents.size(), TTwoDimDoubleArray(S, TDoubleArray(Y, 0.0)));
  // Names are compared case-sensitively. If two rows carry a parent's name in the same stack and
  // year, the later row's discharge is kept. A repeated parent entry gets its own copy of the
  // discharges.
  for (std::size_t i = 0; i < Discharges.size() && i < Names.size(); ++i)
    for (std::size_t s = 0; s < S && s < Names[i].size(); ++s)
      for (std::size_t y = 0; y < Y && y < Names[i][s].size(); ++y)
        for (std::size_t l = 0; l < Parents.size(); ++l)
          if (Parents[l] == Names[i][s][y]) out[l][s][y] = yearly(Discharges, i, s, y);
  return out;
}

TSixDimDynArray CombineYearlyDoses(const TSixDimDynArray& Unit, const TThreeDimDynArray& D,
                                   const TStringArray& Names, const TStringArray& Codes, const TYearlyTimes& T) {
  // In this case the elapsed axis is not converted to output times.
  if (D.empty()) return Unit;
  // This is the number of discharge years; it bounds InDischargeYears.
  const int years = static_cast<int>(T.AmtToTimes.size());
  const std::vector<Match> pairs = matches(T);
  // The copy only supplies the shape. Every [elapsed][r] table, slot 0 included, becomes zeros
  // over the output times, and sumSlots fills slot 0 at the end.
  TSixDimDynArray R = Unit;
  for (auto& slot : R)
    for (auto& age : slot)
      for (auto& row : age)
        for (auto& byTime : row) byTime = zeroTimes(byTime, T.recipeTimes.size());
  // Slot 0 is skipped here; slot s reads stack s - 1 of D.
  for (std::size_t s = 1; s < R.size(); ++s)
    for (std::size_t a = 0; a < R[s].size(); ++a)
      for (std::size_t i = 0; i < R[s][a].size(); ++i)
        for (std::size_t p = 0; p < R[s][a][i].size(); ++p) {
          // Both tests are guarded, so pathways or rows beyond Codes or Names fall back to
          // summing.
          const bool latestYearOnly = (p < Codes.size() && TAtmosPathways::GetIsVirevPath(Codes[p])) ||
                                      (i < Names.size() && withinYearNuclide(Names[i]));
          const TTwoDimDoubleArray& unit = Unit[s][a][i][p];
          TTwoDimDoubleArray& result = R[s][a][i][p];
          // Latest-year entries are overwritten pair after pair, so the last pair of each output
          // time wins, and with ascending years that is the latest year begun. Example: yearly
          // discharges 10, 20, 30 and unit doses a, b, c at elapsed 3, 2, 1 give 10a+20b+30c when
          // summed, and 30c for latest-year-only (0 if time 3 lies outside the discharge years).
          for (const Match& m : pairs) {
            const double discharge = yearly(D, i, s - 1, m.y);
            const bool inYears = InDischargeYears(T.recipeTimes[m.j], years);
            for (std::size_t r = 0; r < result[m.j].size(); ++r) {
              const double u = unit[m.e][r] * discharge;
              if (latestYearOnly)
                result[m.j][r] = inYears ? u : 0.0;
              else
                result[m.j][r] += u;
            }
          }
        }
  // This must run after the stack slots are filled, since it replaces slot 0 with their sum.
  sumSlots(R);
  return R;
}

TFiveDimDynArray CombineYearlyAerolDoses(const TFiveDimDynArray& Unit, const TThreeDimDynArray& D,
                                         const TYearlyTimes& T) {
  if (D.empty()) return Unit;
  const std::vector<Match> pairs = matches(T);
  TFiveDimDynArray R = Unit;
  for (auto& slot : R)
    for (auto& age : slot)
      for (auto& byTime : age) byTime = zeroTimes(byTime, T.recipeTimes.size());
  for (std::size_t s = 1; s < R.size(); ++s)
    for (std::size_t a = 0; a < R[s].size(); ++a)
      for (std::size_t d = 0; d < R[s][a].size(); ++d)
        for (const Match& m : pairs) {
          // Row d reads D row d, so the daughter rows must line up with the parent entries that
          // ParentDischarges built.
          const double discharge = yearly(D, d, s - 1, m.y);
          for (std::size_t r = 0; r < R[s][a][d][m.j].size(); ++r)
            R[s][a][d][m.j][r] += Unit[s][a][d][m.e][r] * discharge;
        }
  sumSlots(R);
  return R;
}

void CombineYearlyIndiDoses(TIndiDoses& Doses, const TDischargeInfo& d, const TStringArray& NonFoodPath,
                            const TStringArray& FoodPath, bool Resuspension, const TYearlyTimes& T) {
  // Food codes follow the non-food ones, so pathway p of Doses and Doses_P is indexed in that
  // order.
  TStringArray codes = NonFoodPath;
  codes.insert(codes.end(), FoodPath.begin(), FoodPath.end());
  const auto& names = d.VariIndDischargedNuclides;
  // Rows take their own discharges directly. DischargedNuclides is used only for the H-3/C-14
  // test.
  Doses.Doses = CombineYearlyDoses(Doses.Doses, d.variIndiDischarges, d.DischargedNuclides, codes, T);
  // Rows take their parents' discharges in VirevParents order. The daughter names decide the
  // within-year rule.
  Doses.Doses_P = CombineYearlyDoses(Doses.Doses_P, ParentDischarges(d.variIndiDischarges, names, d.VirevParents),
                                     d.VirevDaughters, codes, T);
  // Food-chain daughters are indexed by FoodPath alone.
  Doses.Doses_F = CombineYearlyDoses(Doses.Doses_F, ParentDischarges(d.variIndiDischarges, names, d.AgrimoParents),
                                     d.AgrimoDaughters, FoodPath, T);
  if (Resuspension) {
    Doses.Doses_R = CombineYearlyAerolDoses(
        Doses.Doses_R, ParentDischarges(d.variIndiDischarges, names, d.AerolParents), T);
  } else {  // nothing resuspended: zeros, over the output times like the other tables
    for (auto& slot : Doses.Doses_R)
      for (auto& age : slot)
        for (auto& byTime : age) byTime = zeroTimes(byTime, T.recipeTimes.size());
  }
}

TFourDimDynArray CombineYearlyCollDoses(const TFourDimDynArray& Unit, const TTwoDimDoubleArray& D,
                                        const TYearlyTimes& T) {
  if (D.empty()) return Unit;
  const std::vector<Match> pairs = matches(T);
  TFourDimDynArray R = Unit;
  for (std::size_t i = 0; i < R.size(); ++i)
    for (std::size_t p = 0; p < R[i].size(); ++p)
      for (std::size_t b = 0; b < R[i][p].size(); ++b) {
        // The elapsed list is replaced by one zero per output time before the yearly sums are
        // added.
        R[i][p][b].assign(T.recipeTimes.size(), 0.0);
        // Example: discharges 10 and 20 in years 0 and 1, at unit elapsed values 2 and 1, give
        // 10·Unit[..][e for 2] + 20·Unit[..][e for 1].
        for (const Match& m : pairs) R[i][p][b][m.j] += Unit[i][p][b][m.e] * yearly(D, i, m.y);
      }
  return R;
}

TThreeDimDynArray CombineYearlyCollDoses(const TThreeDimDynArray& Unit, const TTwoDimDoubleArray& D,
                                         const TYearlyTimes& T) {
  if (D.empty()) return Unit;
  const std::vector<Match> pairs = matches(T);
  TThreeDimDynArray R = Unit;
  for (std::size_t i = 0; i < R.size(); ++i)
    for (std::size_t b = 0; b < R[i].size(); ++b) {
      // Same rebuild as the four-dimensional form, without the pathway axis.
      R[i][b].assign(T.recipeTimes.size(), 0.0);
      for (const Match& m : pairs) R[i][b][m.j] += Unit[i][b][m.e] * yearly(D, i, m.y);
    }
  return R;
}

void CombineYearlyCollTables(TFourDimDynArray& calcTDoses, TFourDimDynArray& calcTDosesDpl,
                             TFourDimDynArray& calcTDosesDfm, TThreeDimDynArray& calcTDosesDre,
                             const TDischargeInfo& d, const TYearlyTimes& T) {
  const auto parents = [&](const TStringArray& list) {
    // Each parent entry keeps only the first stack's yearly discharges.
    return byYear(ParentDischarges(d.variIndiDischarges, d.VariIndDischargedNuclides, list));
  };
  // The nuclide rows take their own discharges, again from the first stack only.
  calcTDoses = CombineYearlyCollDoses(calcTDoses, byYear(d.variIndiDischarges), T);
  calcTDosesDpl = CombineYearlyCollDoses(calcTDosesDpl, parents(d.VirevParents), T);
  calcTDosesDfm = CombineYearlyCollDoses(calcTDosesDfm, parents(d.AgrimoParents), T);
  calcTDosesDre = CombineYearlyCollDoses(calcTDosesDre, parents(d.AerolParents), T);
}

}  // namespace velta::atmos
