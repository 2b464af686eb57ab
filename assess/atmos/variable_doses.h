// Doses of the variable-discharge assessments. The dose programs are linear in the discharge, so they run
// once with unit discharges at every elapsed time that occurs; the doses at the output times are then
// rebuilt as sums of yearly contributions, each year's discharge times the unit dose at the time elapsed
// since that year began.
#pragma once

#include "indi_dose_binding.h"
#include "indi_dose_inputs.h"
#include "velta_types.h"

namespace velta::atmos {

// The discharge years and elapsed times of a variable assessment (VariableTimes).
struct TYearlyTimes {
  const TIntArray& recipeTimes;         // [years]
  const TTwoDimInt64Array& AmtToTimes;  // [year][output time]
  const TInt64Array& AmtNTimes;         // the elapsed times the programs ran at
};

// True when the output time lies in the discharge years 1 to Years (within 0.01 of one of them).
bool InDischargeYears(double t, int Years);

// Yearly discharges [parent entry][s][y]: each entry takes the discharges of the row whose yearly name
// equals it exactly; 0 where no row of that name discharges in that year.
TThreeDimDynArray ParentDischarges(const TThreeDimDynArray& Discharges, const TThreeDimStringArray& Names,
                                   const TStringArray& Parents);

// Individual doses [slot][a][i][p][elapsed][r] with slot 0 the sum over stacks, rebuilt over the output
// times from the yearly discharges D [i][stack][year]. On the plume's own pathways (Codes[p] one of
// INH, CLG, CLB, DPB) and for H-3 and C-14 on every pathway the dose is that of the year ending at the
// output time (the unit dose at elapsed time 1), and 0 after the discharge years; every other dose sums
// the contributions of the years begun by then. An empty D gives Unit unchanged.
TSixDimDynArray CombineYearlyDoses(const TSixDimDynArray& Unit, const TThreeDimDynArray& D,
                                   const TStringArray& Names, const TStringArray& Codes, const TYearlyTimes& Times);
// Resuspension-daughter doses [slot][a][d][elapsed][r]: always summed.
TFiveDimDynArray CombineYearlyAerolDoses(const TFiveDimDynArray& Unit, const TThreeDimDynArray& D,
                                         const TYearlyTimes& Times);

// All four tables of a variable individual assessment; Doses_R is combined when Resuspension, else an
// all-zero table over the output times. NonFoodPath and FoodPath are the pathway codes of the tables.
void CombineYearlyIndiDoses(TIndiDoses& Doses, const TDischargeInfo& Discharges, const TStringArray& NonFoodPath,
                            const TStringArray& FoodPath, bool Resuspension, const TYearlyTimes& Times);

// Collective doses [i][p][b][elapsed] (or [i][b][elapsed]) rebuilt over the output times: every pathway
// sums the contributions of the years begun by then, D [i][year] the first stack's yearly discharge of
// the row's nuclide or parent. An empty D leaves the table unchanged.
TFourDimDynArray CombineYearlyCollDoses(const TFourDimDynArray& Unit, const TTwoDimDoubleArray& D,
                                        const TYearlyTimes& Times);
TThreeDimDynArray CombineYearlyCollDoses(const TThreeDimDynArray& Unit, const TTwoDimDoubleArray& D,
                                         const TYearlyTimes& Times);
// The four collective tables of a variable assessment, each row taking the first stack's yearly discharges
// of its nuclide (calcTDoses) or parent (plume, food-chain and resuspension daughters).
void CombineYearlyCollTables(TFourDimDynArray& calcTDoses, TFourDimDynArray& calcTDosesDpl,
                             TFourDimDynArray& calcTDosesDfm, TThreeDimDynArray& calcTDosesDre,
                             const TDischargeInfo& Discharges, const TYearlyTimes& Times);

}  // namespace velta::atmos
