// The compartment system of a marine compartment run, without windows: the sediment equations (five
// transfer coefficients per sediment-bearing water compartment and element, per year), the compartment
// list (water compartments, then three sediment layers under each sediment-bearing one) with its output
// compartments, and the transfers between compartments (per day).
//
// Water compartment positions 0..R-1 are the regional compartments in order, position R the local one.
#pragma once

#include <string>
#include <vector>

#include "pelago_model_data.h"
#include "pelago_nuclides.h"
#include "velta_types.h"

namespace velta::marine {

// What a calculation step refuses with; empty when it may go on.
using PelagoProblems = std::vector<std::string>;

struct SedimentCoefficients {
  double Lambda1 = 0;  // water column to upper sediment [1/y]
  double Lambda2 = 0;  // upper sediment to water column
  double Lambda3 = 0;  // upper to middle sediment
  double Lambda4 = 0;  // middle to upper sediment
  double Lambda5 = 0;  // middle to deep sediment
};

// One compartment and one element: SR sedimentation rate [t/m2/y], Kd [m3/t], D water depth [m], SSL
// [t/m3], DR diffusion rate [m2/y], Du and Dm upper and middle layer depths [m], PWT pore-water turnover
// [1/y], por porosity, Rew reworking rate [1/y], rho sediment density [t/m3].
SedimentCoefficients SolveSedimentEquations(double SR, double Kd, double D, double SSL, double DR, double Du,
                                            double PWT, double por, double Rew, double rho, double Dm);

struct PelagoSedimentation {
  TTwoDimDoubleArray Lambda1, Lambda2, Lambda3, Lambda4, Lambda5;  // [water compartment][element]; empty rows
  TBoolArray RequiresSedimentEquations;                            // without sediment
};

// The sediment coefficients of every water compartment. Values the equations divide by (porosity
// strictly between 0 and 1; layer depths, water depth and density above 0) are checked first: a
// compartment whose values would divide by zero is named in the problems and nothing is computed.
PelagoProblems EvaluateSedimentation(const TPelagoModelData& Data, const TPelagoNuclides& Nucs,
                                     PelagoSedimentation& Result);

struct PelagoCompartmentList {
  TStringArray CompartmentNames;  // compartment number = position + 1
  int LocalCompartmentIndex = -1;
  TIntArray SedBoxIndex;        // [water compartment]: position of its upper sediment, -1 none
  TIntArray OutputSedBoxIndex;  // [output water compartment]: position in OutputCompartments, -1 none
  TIntArray OutputCompartments; // 1-based numbers: output water compartments, then their upper sediments
  int OutputWaterBoxCount = 0;
};

PelagoCompartmentList CompileCompartments(const TPelagoModelData& Data, const TBoolArray& RequiresSediment);

struct PelagoTransfers {
  TIntArray CompFrom, CompTo;  // 1-based compartment numbers
  TTwoDimDoubleArray Rate;     // [transfer]: one value (water exchange) or one per element [1/d]
};

// Water exchanges of the model, local to regional and back, then five sediment transfers per
// sediment-bearing water compartment. A compartment volume that is not above 0 is named in the problems.
PelagoProblems CalculateTransferRates(const TPelagoModelData& Data, const PelagoSedimentation& Sedimentation,
                                      const PelagoCompartmentList& Compartments, PelagoTransfers& Result);

}  // namespace velta::marine
