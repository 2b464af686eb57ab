// Plume results weighted by a meteorological data file: for each distance the value in each wind
// sector, N x sum over the stability categories of (plume value x frequency of category and sector).
#pragma once

#include <string>
#include <vector>

#include "velta_types.h"

namespace velta::viewers {

// Number of sectors of a file: 180 / start angle [degrees], rounded; 0 for a start angle not above 0.
int SectorCount(double StartAngle);
// The list item of a met data file: id, ":  ", description, "   (", sectors, " Sectors)".
std::string MetFileItem(int MetID, const std::string& Description, double StartAngle);
// The file identifier of a list item: the number before the first ":"; -1 when there is none.
int MetIDOfItem(const std::string& Item);

// The grid of the met tab. Rows: 0 title, 1 scheme line, 2 "Distance(m)" / " Sector ", 3 sector
// numbers 1 … N from column 1, 4… one per plume row heading in column 0 with its sector values. The grid
// ends with its last sector and its last heading (N + 1 columns, plume row headings + 4 rows): the
// empty columns and row that a grid of N + 5 columns and headings + 5 rows would add are left out.
struct MetWeightedTable {
  std::vector<TStringArray> rows;  // [row][column], every row as wide as the grid
  std::string error;               // non-empty when the frequencies do not fit the plume table
};

// The rows set before the frequencies are read: title, scheme line and the captions row (two columns).
// It is the whole grid when the frequencies cannot be read.
MetWeightedTable MetCaptionRows(const std::string& Title, const std::string& SchemeItem);

// Plume data is [stability category][row]; Frequencies [stability category][sector - 1]. A heading that
// is empty or holds "Bq/y" (a nuclide caption row) leaves its sector cells empty. A file without sectors
// gives only the caption rows; a file whose category count differs from the plume table's gives the
// rows up to the sector numbers; `error` then says why.
MetWeightedTable WeightByMetData(const std::string& Title, const std::string& SchemeItem,
                                 const TStringArray& RowHeadings, const TTwoDimDoubleArray& PlumeData,
                                 const TTwoDimDoubleArray& Frequencies, int Sectors);

// The weighted value of one row and sector (sector from 1).
double WeightedSectorValue(const TTwoDimDoubleArray& PlumeData, const TTwoDimDoubleArray& Frequencies,
                           std::size_t Row, int Sector, int Sectors);

// The plume title used on the met tab: the template of the result type, cut before "%nuc" for "All".
std::string MetTabTitle(int Variant, const std::string& Nuclide, const std::string& Height, double Discharge);

}  // namespace velta::viewers
