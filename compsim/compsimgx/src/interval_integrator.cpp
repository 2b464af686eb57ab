// The integrator's view of one interval: state order, matrix storage, right-hand side and Jacobian.
#include "interval_integrator.h"

#include <algorithm>

#include "radau5.h"
#include "state_order.h"

namespace velta::compsim {
namespace {

// Fixed settings of every interval: a fresh start with a small first step [d] and scalar tolerances
// (absolute on the scaled amounts).
constexpr double FIRST_STEP = 1e-6;
constexpr double TOLERANCE = 1e-4;
constexpr int PARAMETER_ENTRIES = 20;
// Band storage is used when the band holds at most this fraction of the full matrix's columns.
constexpr int BAND_GAIN = 4;

// The system in the integrator's order, handed to the routines below through USER_REALS.
struct OrderedSystem {
  int states = 0;       // M
  int inventoryAt = 0;  // offset of the inventories in the integrator's vector (M when Z goes first)
  int integralAt = 0;   // offset of the time integrals (−1 without)
  bool banded = false;
  int lower = 0, upper = 0;
  std::vector<int> colStart, rowOf;  // A by columns in the integrator's order, 1-based rows and columns
  std::vector<double> valueOf;
  std::vector<int> souIdx;  // 1-based, in the integrator's order
  std::vector<double> souRate;
};

void orderedRhs(const int* n, const double*, const double* y, double* f, double* userReals, int*) {
  const auto& s = *reinterpret_cast<const OrderedSystem*>(userReals);
  const double* inv = y + s.inventoryAt;
  double* fInv = f + s.inventoryAt;
  std::fill(f, f + *n, 0.0);
  for (int c = 1; c <= s.states; ++c) {
    const double yc = inv[c - 1];
    for (int e = s.colStart[c - 1]; e < s.colStart[c]; ++e) fInv[s.rowOf[e] - 1] += s.valueOf[e] * yc;
  }
  for (std::size_t u = 0; u < s.souIdx.size(); ++u) fInv[s.souIdx[u] - 1] += s.souRate[u];
  if (s.integralAt >= 0) std::copy(inv, inv + s.states, f + s.integralAt);
}

// ∂f/∂y: A in the inventory columns. With the integrals first (shift structure) only the inventory rows are
// asked for and the integral columns are 0; band storage puts A(r, c) in row r − c + upper + 1.
void orderedJacobian(const int* n, const double*, const double*, double* jac, const int* ldJac,
                     double* userReals, int*) {
  const auto& s = *reinterpret_cast<const OrderedSystem*>(userReals);
  const long ld = *ldJac;
  std::fill(jac, jac + ld * *n, 0.0);
  for (int c = 1; c <= s.states; ++c) {
    double* column = jac + (s.inventoryAt + c - 1) * ld;
    for (int e = s.colStart[c - 1]; e < s.colStart[c]; ++e) {
      const int r = s.rowOf[e];
      column[s.banded ? r - c + s.upper : r - 1] = s.valueOf[e];
    }
  }
}

// A's entries regrouped by their columns in the new order, rows ascending within a column.
void orderEntries(const RateModel& model, const StateOrder& order, OrderedSystem& s) {
  const int m = model.NoState;
  struct Entry {
    int col, row;
    double value;
  };
  std::vector<Entry> entries;
  entries.reserve(model.valueOf.size());
  for (int c = 1; c <= m; ++c) {
    for (int e = model.colStart[c - 1]; e < model.colStart[c]; ++e)
      entries.push_back({order.position[c - 1], order.position[model.rowOf[e] - 1], model.valueOf[e]});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
  s.colStart.assign(static_cast<std::size_t>(m) + 1, 0);
  s.rowOf.clear();
  s.valueOf.clear();
  for (const auto& e : entries) {
    ++s.colStart[e.col];
    s.rowOf.push_back(e.row);
    s.valueOf.push_back(e.value);
  }
  for (int c = 1; c <= m; ++c) s.colStart[c] += s.colStart[c - 1];
  s.states = m;
  s.lower = order.lower;
  s.upper = order.upper;
}

void orderSources(const RateModel& model, const StateOrder& order, OrderedSystem& s) {
  s.souIdx.clear();
  s.souRate.clear();
  for (std::size_t u = 0; u < model.SouIdx.size(); ++u) {
    const int k = model.SouIdx[u];
    if (k < 1 || k > model.NoState) continue;
    s.souIdx.push_back(order.position[k - 1]);
    s.souRate.push_back(model.SouRate[u]);
  }
}

}  // namespace

struct IntervalIntegrator::Ordered {
  std::vector<int> colStart, rowOf;  // the rate matrix these were made from
  std::vector<double> valueOf;
  StateOrder order;
  OrderedSystem system;
};

IntervalIntegrator::IntervalIntegrator(JacobianForm form, int NoChain, int NoComp)
    : form_(form), NoChain_(NoChain), NoComp_(NoComp) {}

IntervalIntegrator::~IntervalIntegrator() = default;

int IntervalIntegrator::callRadau5(Radau5Rhs rhs, Radau5Jac jac, double* userReals, int shift, bool banded,
                                   int lower, int upper, double from, double to, double* y, int n) {
  // The order of the iteration matrices: N less the leading components of the shift structure.
  const int reduced = n - shift;
  int jacLower = banded ? lower : reduced;
  int jacUpper = banded ? upper : reduced;
  const long ldJ = banded ? lower + upper + 1L : reduced;
  const long ldE = banded ? 2L * lower + upper + 1 : reduced;
  const long lwork = 12L * n + PARAMETER_ENTRIES + n * ldJ + 3L * reduced * ldE;
  const long liwork = velta::integrator::radau5MinimumLiwork(reduced);
  if (static_cast<long>(work_.size()) < lwork) work_.resize(static_cast<std::size_t>(lwork));
  if (static_cast<long>(iwork_.size()) < liwork) iwork_.resize(static_cast<std::size_t>(liwork));
  std::fill(work_.begin(), work_.begin() + PARAMETER_ENTRIES, 0.0);
  std::fill(iwork_.begin(), iwork_.begin() + PARAMETER_ENTRIES, 0);
  iwork_[8] = shift;  // SHIFT_COUNT, and SHIFT_STEP the same
  iwork_[9] = shift;
  // The rates and sources are constant within an interval, so the interval runs on its own clock from 0.
  // The integrator's smallest step is relative to its clock (a step of 0.1·|H| ≤ |X|·UROUND stops it):
  // an interval starting at a date of millions of years would refuse even its first step of 1e-6 d.
  double x = 0.0;
  const double xEnd = to - from;
  double h = FIRST_STEP;
  double relTol = TOLERANCE;
  double absTol = TOLERANCE;
  const int tolKind = 0, jacKind = jac ? 1 : 0, masKind = 0, outputKind = 0;
  int masLower = n, masUpper = n;
  const int lworkArg = static_cast<int>(work_.size());
  const int liworkArg = static_cast<int>(iwork_.size());
  int status = 0;
  RADAU5(&n, rhs, &x, y, &xEnd, &h, &relTol, &absTol, &tolKind, jac, &jacKind, &jacLower, &jacUpper, nullptr,
         &masKind, &masLower, &masUpper, nullptr, &outputKind, work_.data(), &lworkArg, iwork_.data(),
         &liworkArg, userReals, nullptr, &status);
  return status;
}

int IntervalIntegrator::integrate(const RateModel& model, double from, double to, std::vector<double>& y) {
  const int m = model.NoState;
  const int n = static_cast<int>(y.size());
  if (form_ == JacobianForm::DifferenceQuotients) {
    // The file's order, (Y, Z), the full Jacobian by difference quotients.
    return callRadau5(compsimRhs, nullptr, modelAsUserReals(model), 0, false, 0, 0, from, to, y.data(), n);
  }
  const bool integrals = n > m;
  if (!ordered_ || ordered_->colStart != model.colStart || ordered_->rowOf != model.rowOf ||
      ordered_->valueOf != model.valueOf) {
    if (!ordered_) ordered_ = std::make_unique<Ordered>();
    ordered_->colStart = model.colStart;
    ordered_->rowOf = model.rowOf;
    ordered_->valueOf = model.valueOf;
    ordered_->order = narrowestStateOrder(model, NoChain_, NoComp_);
    orderEntries(model, ordered_->order, ordered_->system);
  }
  const StateOrder& order = ordered_->order;
  OrderedSystem& system = ordered_->system;
  orderSources(model, order, system);
  // The integrals first, Z_k' = Y_k: the integrator's shift structure with SHIFT_COUNT = SHIFT_STEP = M
  // eliminates them from its matrices, which then have the order M of the inventories.
  system.inventoryAt = integrals ? m : 0;
  system.integralAt = integrals ? 0 : -1;
  system.banded = (order.lower + order.upper + 1) * BAND_GAIN <= m;

  inner_.resize(static_cast<std::size_t>(n));
  for (int k = 1; k <= m; ++k) {
    const int p = order.position[k - 1] - 1;
    inner_[system.inventoryAt + p] = y[k - 1];
    if (integrals) inner_[system.integralAt + p] = y[m + k - 1];
  }
  const int status =
      callRadau5(orderedRhs, orderedJacobian, reinterpret_cast<double*>(&system), integrals ? m : 0,
                 system.banded, order.lower, order.upper, from, to, inner_.data(), n);
  for (int k = 1; k <= m; ++k) {
    const int p = order.position[k - 1] - 1;
    y[k - 1] = inner_[system.inventoryAt + p];
    if (integrals) y[m + k - 1] = inner_[system.integralAt + p];
  }
  return status;
}

}  // namespace velta::compsim
