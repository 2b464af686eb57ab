// What every atmospheric dose assessment holds whatever its kind: the stacks with their chosen supporting
// runs, the output times, the food delays and, for the variable-discharge types, the years of discharge
// with one discharge tab per stack and year and the elapsed times at which the supporting runs are read.
#pragma once

#include <vector>

#include "stacks.h"
#include "velta_types.h"

namespace velta::atmos {

// Per stack, per year of discharge (index 0 is year 1), that year's discharges.
using TYearsStacksDisch = std::vector<TYearStack>;

// A copy of every tab, each built on Nuclides (the nuclides a tab may offer) and filled from its source.
TYearsStacksDisch CopyYearsStacksDisch(const TYearsStacksDisch& From, const TStringArray& Nuclides);

// The elapsed time [years] since the start of discharge year y + 1 at output time j (the year itself
// counting as 1; 0 when the output time lies before that year) in AmtToTimes[y][j], and the distinct
// positive elapsed times in ascending order in AmtNTimes.
void VariableTimes(const TIntArray& recipeTimes, int Years, TTwoDimInt64Array& AmtToTimes, TInt64Array& AmtNTimes);

struct TAtmosDoseInputs {
  explicit TAtmosDoseInputs(int EndPoint);

  int EndPoint;  // the run type stored
  TStacks recipeStacks;
  TIntArray recipeTimes;   // [years]
  TStringArray trdCodes;   // food codes of the delays
  TDoubleArray trdDelays;  // [days]
  int YearsDisch = 1;      // years of discharge; 1 for the constant types
  TInt64Array AmtNTimes;   // variable types: the distinct elapsed times [years]
  TTwoDimInt64Array AmtToTimes;  // variable types: [discharge year][output time] elapsed time, 0 before it
  TYearsStacksDisch VariableStackDis;

  bool IsVariable() const { return EndPoint == 41 || EndPoint == 42; }
  int NoYearsDischarge() const { return YearsDisch; }
  void setYearsDischarge(int Year) { YearsDisch = Year; }
  // Every stack gets YearsDisch empty tabs built on the nuclides the chosen runs allow.
  void SetVariableStackArraySize();
  void SetVariableTimes() { VariableTimes(recipeTimes, YearsDisch, AmtToTimes, AmtNTimes); }
  // The times the supporting runs are read at and the dose programs run for: the output times, or for the
  // variable types the elapsed times (SetVariableTimes first).
  TIntArray RunTimes() const;
};

// Accepting the stack discharges form: its stacks must pass DischargesValid (which shows the first
// failure) before anything of the recipe changes, so that a refused OK followed by Cancel loses nothing;
// then the recipe takes the stacks and copies of the form's yearly tabs.
bool AcceptStackDischarges(TAtmosDoseInputs& Recipe, const TStacks& FormStacks, const TYearsStacksDisch& FormTabs);

}  // namespace velta::atmos
