// One run of the solver on a call file's contents, in the order of the driver: report times, inputs,
// grid, integration, results.
#include <new>

#include "compartment_system.h"
#include "compsim_core.h"
#include "compsim_failure.h"
#include "input_checks.h"
#include "interval_integration.h"
#include "report_times.h"
#include "results.h"
#include "time_grid.h"

namespace velta::compsim {

CompsimSolution solveCompsim(const CompsimInput& input, const CompsimVariant& variant) {
  CompsimSolution solution;
  const auto& capacity = variant.capacity;
  try {
    checkInput(input, variant);
    const auto& s = input.scalars;
    auto reportTimes =
        computeReportTimes(variant.reportTimes, input.OutTime, s.NoYearsDisch, capacity.maxReportTimes);
    solution.ToTime = std::move(reportTimes.ToTime);
    solution.warnings = std::move(reportTimes.warnings);
    if (2LL * s.NoChain * s.NoOut * static_cast<long long>(reportTimes.NewTimes.size()) >
        capacity.maxBlockEntries) {
      throw CompsimFailure(
          COMPSIM_CAPACITY_EXCEEDED,
          "2 × NoChain × NoOut × Newntime exceeds " + std::to_string(capacity.maxBlockEntries) + " values");
    }
    const auto prepared = prepareInputs(input);
    auto build = buildTimeGrid(s.InitInvFlag, s.InitTime, input.ChgTranTime, input.ChgSouTime,
                               input.ChgInvTime, reportTimes.AllNewTimes, reportTimes.NewTimes);
    solution.AllNewTimes = std::move(reportTimes.AllNewTimes);
    solution.NewTimes = std::move(reportTimes.NewTimes);
    if (build.status != COMPSIM_SUCCESS) {
      solution.status = build.status;
      solution.message = std::to_string(build.status - COMPSIM_TIMES_BEFORE_START + 1) +
                         " list(s) of change or report times start before InitTime";
      return solution;
    }
    solution.grid = std::move(build.grid);
    auto integration = integrateIntervals(input, prepared, solution.grid, variant);
    solution.warnings.insert(solution.warnings.end(), integration.warnings.begin(),
                             integration.warnings.end());
    if (integration.status != COMPSIM_SUCCESS) {
      solution.status = integration.status;
      solution.message = integration.message;
      return solution;
    }
    fillResults(input, prepared, integration.stores, variant.timeIntegrals, solution);
  } catch (const CompsimFailure& failure) {
    solution.status = failure.status;
    solution.message = failure.what();
  } catch (const std::bad_alloc&) {
    solution.status = COMPSIM_CAPACITY_EXCEEDED;
    solution.message = "not enough memory for the system";
  } catch (const std::exception& e) {
    solution.status = COMPSIM_INTERNAL_FAILURE;
    solution.message = e.what();
  }
  return solution;
}

}  // namespace velta::compsim
