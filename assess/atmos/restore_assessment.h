// Re-opening a stored atmospheric assessment: one function per requester section, in the order the
// recipe's LoadAssessment calls them. Each fills the recipe's data (the landed assessment structs) and
// gives what the requester must show in its form. The recipe being restored is new: one stack
// "Stack 1" and, for the individual assessments, one receptor "Receptor 1".
//
//   supporting models  RestoreIndiSupportingModels / RestoreCollSupportingModels (also restores the
//                      stacks, their discharges, the receptors with their habits, the output times, the
//                      years of discharge and the met file: stacks, receptors, ingestion and occupancy
//                      have nothing of their own to restore)
//   stack discharges   RestoreYearlyDischarges             (yearly tabs of types 41 and 42)
//   pathways           RestoreIndiPathways
//   delays             RestoreFoodDelays
//   met data           nothing (the met file came with the supporting models)
//   populations        RestorePopulations
#pragma once

#include <string>

#include "coll_assessment.h"
#include "indi_assessment.h"

namespace velta::atmos {

// The model type a stored run's type stands for: a deposited-gamma run made from a soil-concentration
// file stands in for a deposited-gamma run; any other type is itself.
std::string SupportingModelType(const std::string& StoredType);

// The years of discharge the chosen runs other than the plume run allow: the smallest of theirs;
// NoLimit when none of them is chosen.
int RunsYearsOfDischarge(const TStacks& Stacks, int NoLimit);

// Site, supporting runs (each also a model of the pathways), output times, stacks with their discharges,
// receptors with their habits (marked as loaded), the years of discharge (the stored ones for type 41,
// else 1) with empty yearly tabs, the met file. False with Problem set, and nothing changed, when the run
// is not a stored assessment of A's type.
bool RestoreIndiSupportingModels(int Assessment_ID, TAtmosIndiAssessment& A, std::string& Problem);
// Site, supporting runs, output times, the first stack's release height and discharges, the adult
// occupancy of the collective receptor, the years of discharge (stored for type 42) with empty yearly
// tabs, the met file.
bool RestoreCollSupportingModels(int Assessment_ID, TAtmosCollAssessment& A, std::string& Problem);

// The stored yearly discharges of a variable assessment into its yearly tabs (nothing for the constant
// types). Needs the stacks and years restored first.
void RestoreYearlyDischarges(int Assessment_ID, TAtmosDoseInputs& A);
// Fresh tabs on the nuclides the chosen runs allow, holding Yearly [stack][year], for every stack and year
// the recipe holds; a tab without a year in Yearly stays as it is.
void SetYearlyDischarges(TAtmosDoseInputs& A, const TVariableStackDischarges& Yearly);

// The pathway selection is not stored with the run: it is read back from the stored doses. A pathway is
// selected when its name heads a column of the stored results of the first stack at the first output
// time, for some receptor and age group; "Ingestion" when some food's column holds a dose. The stored
// results list every selected pathway other than ingestion, so only an ingestion pathway whose foods
// all gave zero is lost. Needs the stacks, receptors and output times restored first.
void RestoreIndiPathways(int Assessment_ID, TAtmosIndiAssessment& A);

// The stored food delays of the individual or the collective food paths.
void RestoreFoodDelays(int Assessment_ID, bool Individual, TStringArray& Codes, TDoubleArray& Delays);

// The stored population grid, when the site still offers a grid of that name: Populations becomes
// that grid (type Other). Gives the grid's position in the site's grid list, -1 when none matched.
int RestorePopulations(int Assessment_ID, TAtmosCollAssessment& A);

}  // namespace velta::atmos
