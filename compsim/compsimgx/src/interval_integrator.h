// One grid interval of the linear system dY/dt = A·Y + S (and dZ/dt = Y) handed to the stiff integrator.
//
// The exact form (the default): the Jacobian is the rate matrix A itself, supplied to the integrator; the
// states are held in the narrowest order (state_order.h) and A in band storage when its band is narrow;
// the time integrals go first with the integrator's shift structure (Z' = Y), so that its matrices have
// the order of the inventories alone. The difference-quotient form is the slow one: the Jacobian formed by
// difference quotients over the full matrix of all equations in the file's order, with the right-hand side
// compsimRhs. Both solve the same equations to the same tolerance.
#pragma once

#include <memory>
#include <vector>

#include "compartment_system.h"
#include "radau5.h"

namespace velta::compsim {

class IntervalIntegrator {
 public:
  IntervalIntegrator(JacobianForm form, int NoChain, int NoComp);
  ~IntervalIntegrator();

  // y: the inventories, then (with the integrals) the time integrals, each in the file's state order;
  // integrated from `from` to `to` [d] in place. Returns the integrator's status.
  int integrate(const RateModel& model, double from, double to, std::vector<double>& y);

  // The integrator's counts of the last interval: accepted steps and Newton iterations (linear solves).
  int acceptedSteps() const { return iwork_.size() > 19 ? iwork_[16] : 0; }
  int newtonIterations() const { return iwork_.size() > 19 ? iwork_[19] : 0; }

 private:
  // One RADAU5 call over [from, to] [d] with this system's settings: band storage when `banded` (else full),
  // the first `shift` components eliminated by the shift structure, the Jacobian by difference quotients when
  // jac is null.
  int callRadau5(Radau5Rhs rhs, Radau5Jac jac, double* userReals, int shift, bool banded, int lower,
                 int upper, double from, double to, double* y, int n);

  JacobianForm form_;
  int NoChain_, NoComp_;
  std::vector<double> work_, inner_;
  std::vector<int> iwork_;
  // The order and the reordered matrix of the last interval, kept while the rate matrix stays the same.
  struct Ordered;
  std::unique_ptr<Ordered> ordered_;
};

}  // namespace velta::compsim
