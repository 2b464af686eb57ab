// Deposited-gamma and resuspension texts that are mostly rows without values, a marine compartment text of
// many chains, and the results viewer opened on one of them in a child process whose memory and
// processor time are capped. Shared by the viewers' tests and the benchmark of their memory and time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "damaged_texts.h"

namespace velta::viewers::testing {

struct ViewerText {
  std::string name;  // the run type and what the text's counts declare
  int runType = 5;   // 5 deposited gamma, 4 resuspension, 1 marine compartments
  // the run's stored result text, of the run id given; empty keeps the text the run was stored with
  std::function<std::string(int)> text;
  bool soilConcentrations = false;  // shown as soil concentrations after the first screen
  int gridRows = 0;                 // the rows of the grid then shown
  bool damaged = false;             // the viewer refuses the text as damaged instead
};

// The run's own small text (what the viewer takes for any text), a chain of 100,000 x scale members,
// 100,000 x scale output times and 100,000 x scale chains, all without organs, 100,000 x scale chains with
// an organ and without layers (whose first table has a row for each chain), and a resuspension text whose
// chains are 4 x scale MB of line ends.
std::vector<ViewerText> HollowViewerTexts(std::size_t scale);

// The run's own small marine compartment text, and a text of 400,000 x scale chains of one member, whose
// first table in the viewer has a row for each.
std::vector<ViewerText> ManyChainViewerTexts(std::size_t scale);

// The viewer opened as the program opens it, shown at the size of the screen and drawn, on a run of the
// text's type whose stored text is replaced, in a child that sets up its own application and database
// copy before its memory and processor time are capped: Read when the viewer shows the grid expected, or
// refuses the text with a message that its results are damaged.
db::testing::CappedRead OpenViewerUnderMemoryCap(const ViewerText& text, std::size_t capBytes);

// Each text opened under a cap of 512 MB: shown, or refused as damaged, as the text says, within few times
// its size beyond what the viewer takes for the run's own text (the first of the texts) and in processor
// time in proportion to its size.
void ExpectOpenedWithinBounds(const std::vector<ViewerText>& texts, long few);

}  // namespace velta::viewers::testing
