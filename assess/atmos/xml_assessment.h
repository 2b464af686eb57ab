// Reading an atmospheric assessment from its validated XML input file ("AtmInd.xsd", "AtmColl.xsd" and
// their variable forms): one function per requester section, in the order the recipe's LoadFromXMLFile
// calls them once it has found the file's site in the database. Paths are below the document element.
// Numbers are read with the full stop whatever the locale. A value that is not a number, or a file
// without what a section needs, throws std::runtime_error with the message to show; what was read
// before stays.
//
//   supporting models  ReadSupportingModelsXML (site, runs, release height, output times, years)
//   stacks             ReadStacksXML                       (individual)
//   stack discharges   ReadIndiDischargesXML / ReadCollDischargesXML, or for types 41 and 42
//                      ReadVarDischargesXML (yearly tabs, the nuclides also added to the stacks' lists)
//   receptors          ReadReceptorsXML                    (individual)
//   pathways           ReadPathwaysXML                     (individual)
//   ingestion          ReadIngestionXML                    (individual)
//   occupancy          ReadOccupancyXML
//   delays             ReadDelaysXML
//   met data           ReadMetXML
//   populations        ReadPopulationsXML                  (collective)
#pragma once

#include <string>

#include "assessment_inputs.h"
#include "atmos_pathways.h"
#include "atmos_records.h"
#include "receptors.h"
#include "stacks.h"
#include "velta_types.h"
#include "xml_document.h"

namespace velta::atmos {

// Site (trimmed), the runs of "models/model" (each also a model of Pathways when given), the collective
// release height, the output times in file order, and the years of discharge with empty yearly tabs:
// 1 for the constant types; for 41 and 42 the years the file holds (yearly elements per stack), or
// fewer when the chosen runs allow fewer.
void ReadSupportingModelsXML(const xml::XmlDocument& XMLdoc, TAtmosDoseInputs& A, TAtmosPathways* Pathways);

// The stack set reduced to one stack, then one stack per "stacks/stack" with its name, distance,
// bearing and release height; the yearly tabs follow the stacks.
void ReadStacksXML(const xml::XmlDocument& XMLdoc, TAtmosDoseInputs& A);

// Each stack's "discharge/nuclide" entries; a nuclide the chosen runs do not allow is shown
// (" is not in the models and will not be discharged.") and skipped.
void ReadIndiDischargesXML(const xml::XmlDocument& XMLdoc, TStacks& Stacks);
// "discharge/nuclide" into the first stack.
void ReadCollDischargesXML(const xml::XmlDocument& XMLdoc, TStacks& Stacks);
// The yearly discharges of the variable types into the yearly tabs, at most the years of discharge per
// stack: individual from each "stacks/stack/vardisch/yeardisch", collective from "vardisch/yeardisch"
// (one stack). An entry is taken when the nuclide exists and its amount is above 1.0E-30; an allowed one
// also joins its stack's discharges (with the first amount read), any other is shown and skipped.
void ReadVarDischargesXML(const xml::XmlDocument& XMLdoc, TAtmosDoseInputs& A);

// The receptor set reduced to one receptor, then one per "receptors/receptor" with name, distance and
// bearing.
void ReadReceptorsXML(const xml::XmlDocument& XMLdoc, TReceptors& Receptors);

// Selects the pathways "pathways/path" names. A file that lists pathways gets exactly those; a file
// without the list keeps the selection as it is.
void ReadPathwaysXML(const xml::XmlDocument& XMLdoc, TAtmosPathways& Pathways);

// The foods each receptor's consumers eat ("ingestion/consumer"), the rate type found by comparing the
// rate with the age group's default critical and average rates; the habits are marked as loaded. An
// unknown age ends the reading of ingestion data.
void ReadIngestionXML(const xml::XmlDocument& XMLdoc, TReceptors& Receptors);

// The age groups' breathing rates ("inhalation/rate") and each receptor's occupancy and location
// factors ("locationfactors/occupant"). An unknown age ends the reading; a negative breathing rate
// throws "Inhalation rate not valid.".
void ReadOccupancyXML(const xml::XmlDocument& XMLdoc, TReceptors& Receptors);

// The food delays in file order, as food codes and days; the collective assessments skip "Fruit".
void ReadDelaysXML(const xml::XmlDocument& XMLdoc, bool Individual, TStringArray& Codes,
                   TDoubleArray& Delays);

// The met file "met/id", when the file names one.
void ReadMetXML(const xml::XmlDocument& XMLdoc, TStacks& Stacks);

// The population grid named by "population" among the site's grids: Populations becomes that grid
// (type Other). Gives its position in the site's grid list, -1 when the file names none that matches.
int ReadPopulationsXML(const xml::XmlDocument& XMLdoc, const std::string& Site, TPopulationGrid& Populations);

}  // namespace velta::atmos
