// Which kind of stored run a viewer shows: the run type worked out from the run's type name and
// environment, the selectors the results viewer offers for it and the dose-type label.
#pragma once

#include <string>

namespace velta::viewers {

// The results viewer's run type: the stored type, then every matching (type name, environment) row in
// order, a later match winning. Comparisons are exact.
int ResultsViewerRunType(int StoredTypeID, const std::string& TypeName, const std::string& TypeEnv);
// The input viewer's run type (its own table of names, which differs from the results viewer's).
int InputViewerRunType(int StoredTypeID, const std::string& TypeName, const std::string& TypeEnv);

// True for the run types the input viewer has a table for (its builders of every family).
bool IsInputViewerType(int RunType);

// The selectors the results viewer shows for a run type.
struct SelectorSet {
  bool known = false;  // False for a type the viewer does not list
  bool age = false, population = false, stack = false, receptor = false, time = false, riverSection = false;
  bool first = false, second = false, third = false;
  bool timeCaptionedOutputTime = false;  // types 41 and 42 caption the time group "Select Output Time"
  bool hidesSite = false;                // river dose assessments
  std::string doseTypeLabel;             // empty: the run's type name
};
SelectorSet ResultsSelectorsFor(int RunType);

// Model runs have no chart tab; only plume runs have the tab weighted by meteorological data.
bool HasChartTab(int RunType);
bool HasMetTab(int RunType);

// Individual when the dose-type label ends with "individual dose" (any case): the run type names of the
// individual assessments and the river viewer's "Individual Dose".
bool IsIndividualAssessment(const std::string& DoseTypeLabel);

}  // namespace velta::viewers
